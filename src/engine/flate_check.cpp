#include "engine/flate_check.h"

#include "engine/engine_impl.h"  // first of the qpdf headers: it sets them up

#include <qpdf/Pl_Discard.hh>
#include <qpdf/Pl_Flate.hh>

#include <algorithm>
#include <condition_variable>
#include <deque>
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

// Helper threads beside the caller that decode the batches handed to them,
// the oldest first, all of them on one batch until none of its streams is
// left.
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

    void post(Batch* batch) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(batch);
        }
        posted_.notify_all();
    }
    // Takes `batch` back: no helper starts on it any more, and those on it
    // have finished their streams.
    void retire(Batch* batch) {
        std::unique_lock lock(mutex_);
        queue_.erase(std::remove(queue_.begin(), queue_.end(), batch), queue_.end());
        finished_.wait(lock, [&] { return batch->helpers_ == 0; });
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            posted_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            Batch* batch = queue_.front();
            ++batch->helpers_;
            lock.unlock();
            batch->consume();
            lock.lock();
            // Done with: no stream of it is left to take.
            if (!queue_.empty() && queue_.front() == batch) queue_.pop_front();
            if (--batch->helpers_ == 0) finished_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable posted_, finished_;
    std::deque<Batch*> queue_;  // batches with streams left to take, oldest first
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
    shared_out_ = true;
    checker_.crew_->post(this);
}

FlateChecker::Batch::~Batch() {
    if (!shared_out_) return;
    next_ = raws_.size();  // dropped unread: the helpers stop at the streams in hand
    checker_.crew_->retire(this);
}

// Decodes streams, each taken by one thread only, until none is left.
void FlateChecker::Batch::consume() {
    for (size_t i = next_++; i < raws_.size(); i = next_++) ok_[i] = inflates(raws_[i]) ? 1 : 0;
}

std::vector<bool> FlateChecker::Batch::results() {
    consume();  // the caller's thread takes its share of what is left
    if (shared_out_) {
        checker_.crew_->retire(this);
        shared_out_ = false;
    }
    return std::vector<bool>(ok_.begin(), ok_.end());
}

}  // namespace engine
