#include "engine/background_release.h"

#include <system_error>

void BackgroundRelease::Batch::destroy() {
    // In the order handed over: a document before the import files it drew
    // from, so each goes when its last user has gone.
    for (auto& item : items_) item.reset();
    items_.clear();
}

BackgroundRelease::~BackgroundRelease() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundRelease::release(Batch batch) {
    if (batch.empty()) return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    pending_ = std::move(batch);
    busy_ = true;
    lock.unlock();
    if (worker_.joinable()) {
        changed_.notify_all();
        return;
    }
    // Started once the batch is in place, so the worker finds it at its first
    // look. Only this thread starts or joins the worker.
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        lock.lock();
        Batch here = std::move(pending_);
        pending_ = Batch();
        lock.unlock();
        here.destroy();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void BackgroundRelease::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundRelease::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (!busy_) return;  // stopping, nothing left
        Batch batch = std::move(pending_);
        pending_ = Batch();
        lock.unlock();
        batch.destroy();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
