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

FlateChecker::Batch::Batch(FlateChecker& checker, std::vector<std::string> raws)
    : checker_(checker), raws_(std::move(raws)), ok_(raws_.size(), 0) {
    if (raws_.size() < 2 * kStreamsPerThread) return;  // not worth sharing
    if (!checker_.crew_) {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        checker_.crew_ = std::make_unique<Crew>(std::min(cores - 1, kMaxHelpers));
    }
    checker_.crew_->start([this] { consume(); });
    shared_out_ = true;
}

FlateChecker::Batch::~Batch() {
    if (!shared_out_) return;
    next_ = raws_.size();  // dropped unread: the helpers stop at the streams in hand
    checker_.crew_->wait();
}

// Decodes streams, each taken by one thread only, until none is left.
void FlateChecker::Batch::consume() {
    for (size_t i = next_++; i < raws_.size(); i = next_++) ok_[i] = inflates(raws_[i]) ? 1 : 0;
}

std::vector<bool> FlateChecker::Batch::results() {
    consume();  // the caller's thread takes its share of what is left
    if (shared_out_) {
        checker_.crew_->wait();
        shared_out_ = false;
    }
    return std::vector<bool>(ok_.begin(), ok_.end());
}

}  // namespace engine
