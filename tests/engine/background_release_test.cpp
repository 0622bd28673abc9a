// Freeing finished documents on the worker thread.
#include "engine/background_release.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Records, as it is destroyed, on which thread and in which order; a slow
// one takes its time, so a caller that did not wait would see it unfinished.
struct Tracer {
    struct Log {
        std::mutex mutex;
        std::vector<int> order;
        std::vector<std::thread::id> threads;
    };
    Tracer(Log& log, int id, std::chrono::milliseconds delay = 0ms) : log(&log), id(id), delay(delay) {}
    Tracer(Tracer&& other) noexcept
        : log(std::exchange(other.log, nullptr)), id(other.id), delay(other.delay) {}
    ~Tracer() {
        if (!log) return;
        std::this_thread::sleep_for(delay);
        std::lock_guard lock(log->mutex);
        log->order.push_back(id);
        log->threads.push_back(std::this_thread::get_id());
    }
    Log* log;
    int id;
    std::chrono::milliseconds delay;
};

size_t destroyed(Tracer::Log& log) {
    std::lock_guard lock(log.mutex);
    return log.order.size();
}

TEST(BackgroundRelease, FreesOffTheCallerInTheOrderHandedOverAndWaitReturnsWhenDone) {
    Tracer::Log log;
    BackgroundRelease release;
    BackgroundRelease::Batch batch;
    batch.add(Tracer(log, 1, 50ms));
    batch.add(Tracer(log, 2));
    release.release(std::move(batch));
    release.wait();
    ASSERT_EQ(destroyed(log), 2u);
    EXPECT_EQ(log.order, (std::vector<int>{1, 2}));  // a document before the files it drew from
    for (const auto& id : log.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(BackgroundRelease, AHandOverWaitsForThePreviousOneSoNoneQueueUp) {
    Tracer::Log log;
    BackgroundRelease release;
    for (int round = 1; round <= 3; ++round) {
        BackgroundRelease::Batch batch;
        batch.add(Tracer(log, round, 40ms));
        release.release(std::move(batch));
        // Everything handed over before this one is gone already.
        EXPECT_EQ(destroyed(log), size_t(round - 1)) << round;
    }
    release.wait();
    EXPECT_EQ(log.order, (std::vector<int>{1, 2, 3}));
}

TEST(BackgroundRelease, DestructionWaitsForWhatIsStillBeingFreed) {
    Tracer::Log log;
    {
        BackgroundRelease release;
        BackgroundRelease::Batch batch;
        batch.add(Tracer(log, 1, 80ms));
        release.release(std::move(batch));
    }
    EXPECT_EQ(destroyed(log), 1u);
    // An empty hand-over and a wait with nothing handed over do nothing.
    BackgroundRelease idle;
    idle.release(BackgroundRelease::Batch());
    idle.wait();
}

}  // namespace
