#include "engine/flate_check.h"

#include "engine/engine_impl.h"  // first of the qpdf headers: it sets them up

#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_Flate.hh>

#include <algorithm>
#include <atomic>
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
    size_t helpers() const { return threads_.size(); }

    // Runs `job` on every helper and on the caller's thread; returns when
    // all have finished it. The job shares out its work itself.
    void run(const std::function<void()>& job) {
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            ++round_;
            busy_ = threads_.size();
        }
        posted_.notify_all();
        job();
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return busy_ == 0; });
        job_ = nullptr;
    }

private:
    void serve() {
        uint64_t seen = 0;
        for (;;) {
            const std::function<void()>* job = nullptr;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [&] { return stopping_ || round_ != seen; });
                if (stopping_) return;
                seen = round_;
                job = job_;
            }
            (*job)();
            std::lock_guard lock(mutex_);
            if (--busy_ == 0) finished_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable posted_, finished_;
    const std::function<void()>* job_ = nullptr;
    uint64_t round_ = 0;
    size_t busy_ = 0;  // helpers still on this round's job
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

FlateChecker::FlateChecker() = default;
FlateChecker::~FlateChecker() = default;

std::vector<bool> FlateChecker::inflateAll(const std::vector<std::string>& raws) {
    // One byte per stream, not vector<bool>'s shared bits: threads write
    // neighbouring results at once.
    std::vector<unsigned char> ok(raws.size(), 0);
    std::atomic<size_t> next{0};
    const std::function<void()> work = [&] {
        for (size_t i = next++; i < raws.size(); i = next++) ok[i] = inflates(raws[i]) ? 1 : 0;
    };
    if (raws.size() < 2 * kStreamsPerThread) {
        work();
    } else {
        if (!crew_) {
            const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
            crew_ = std::make_unique<Crew>(std::min(cores - 1, kMaxHelpers));
        }
        crew_->run(work);
    }
    return std::vector<bool>(ok.begin(), ok.end());
}

}  // namespace engine
