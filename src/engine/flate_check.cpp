#include "engine/flate_check.h"

#include "engine/engine_impl.h"  // first of the qpdf headers: it sets them up

#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_Flate.hh>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

namespace {

// Threads beside the caller's: the machine is shared with the operator's
// other work, and a batch of pages gains little from more.
constexpr unsigned kMaxHelpers = 3;

// Streams per thread below which sharing a batch costs more than it saves.
constexpr size_t kStreamsPerThread = 4;

}  // namespace

bool inflates(const std::string& raw) {
    try {
        Pl_Discard discard;
        Pl_Flate inflate("check content", &discard, Pl_Flate::a_inflate);
        inflate.write(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
        inflate.finish();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Helper threads that run one shared job at a time beside the caller.
class FlateChecker::Crew {
public:
    explicit Crew(unsigned helpers) {
        for (unsigned i = 0; i < helpers; ++i) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;  // fewer helpers; the caller's thread does the rest
            }
        }
    }
    ~Crew() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        posted_.notify_all();
        for (auto& t : threads_) t.join();
    }

    // Has every helper run `job`; `wait` returns once all have finished it.
    void start(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            job_ = std::move(job);
            ++round_;
            busy_ = threads_.size();
        }
        posted_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return busy_ == 0; });
        job_ = nullptr;
    }

private:
    void serve() {
        uint64_t seen = 0;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [&] { return stopping_ || round_ != seen; });
                if (stopping_) return;
                seen = round_;
                job = job_;
            }
            job();
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) finished_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable posted_, finished_;
    std::function<void()> job_;
    uint64_t round_ = 0;
    size_t busy_ = 0;  // helpers still on this round's job
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

FlateChecker::FlateChecker() = default;
FlateChecker::~FlateChecker() = default;

// What the caller and the helpers share while a batch runs.
struct FlateChecker::Batch::Shared {
    std::mutex mutex;
    std::condition_variable more;  // a stream was added, or the batch closed
    std::vector<std::string> raws;
    // One byte per stream, not vector<bool>'s shared bits: threads write
    // neighbouring results at once.
    std::vector<unsigned char> ok;
    size_t added = 0, taken = 0;
    bool closed = false;
};

FlateChecker::Batch::Batch(FlateChecker& checker, size_t capacity)
    : shared_(std::make_unique<Shared>()), checker_(checker) {
    // Sized up front: a helper reads a stream while the next is added.
    shared_->raws.resize(capacity);
    shared_->ok.resize(capacity, 0);
    if (capacity < 2 * kStreamsPerThread) return;  // not worth sharing
    if (!checker_.crew_) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        checker_.crew_ = std::make_unique<Crew>(std::min(cores - 1, kMaxHelpers));
    }
    checker_.crew_->start([this] { consume(); });
    shared_out_ = true;
}

FlateChecker::Batch::~Batch() {
    if (!shared_out_) return;
    close();
    checker_.crew_->wait();
}

void FlateChecker::Batch::add(std::string raw) {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    if (s.added == s.raws.size()) throw std::logic_error("FlateChecker::Batch: more streams than announced");
    s.raws[s.added++] = std::move(raw);
    s.more.notify_one();
}

void FlateChecker::Batch::close() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
    }
    shared_->more.notify_all();
}

// Decodes streams as they are added until the batch is closed and none is
// left.
void FlateChecker::Batch::consume() {
    Shared& s = *shared_;
    for (;;) {
        size_t i = 0;
        {
            std::unique_lock lock(s.mutex);
            s.more.wait(lock, [&] { return s.taken < s.added || s.closed; });
            if (s.taken == s.added) return;
            i = s.taken++;
        }
        s.ok[i] = inflates(s.raws[i]) ? 1 : 0;
    }
}

std::vector<bool> FlateChecker::Batch::results() {
    close();
    consume();  // the caller's thread takes its share of what is left
    if (shared_out_) {
        checker_.crew_->wait();
        shared_out_ = false;
    }
    const Shared& s = *shared_;
    return std::vector<bool>(s.ok.begin(), s.ok.begin() + std::ptrdiff_t(s.added));
}

}  // namespace engine
