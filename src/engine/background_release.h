#pragma once

// Destroys what a finished document leaves behind on a thread of its own.
// A thousand-page job builds millions of small PDF objects; freeing them
// takes a tenth of the run, time the operator would otherwise wait for after
// the file is already written.
//
// One long-lived worker frees one hand-over at a time. A hand-over while the
// previous one is still being freed waits for it first, so freed documents
// never pile up in memory, and `wait` lets a new document start only once
// the old one's memory is back.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class BackgroundRelease {
public:
    // Everything handed over at once; its members are destroyed in order.
    class Batch {
    public:
        template <typename T>
        void add(T&& value) {
            items_.push_back(std::make_shared<std::decay_t<T>>(std::forward<T>(value)));
        }
        bool empty() const { return items_.empty(); }
        void destroy();

    private:
        std::vector<std::shared_ptr<void>> items_;
    };

    BackgroundRelease() = default;
    ~BackgroundRelease();  // frees what is still handed over, then ends the worker
    BackgroundRelease(const BackgroundRelease&) = delete;
    BackgroundRelease& operator=(const BackgroundRelease&) = delete;

    // Destroys `batch` on the worker; where no thread can be started, here.
    void release(Batch batch);
    // Returns once everything handed over is destroyed.
    void wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    Batch pending_;
    bool busy_ = false;  // a batch is handed over and not yet destroyed
    bool stopping_ = false;
    std::thread worker_;
};
