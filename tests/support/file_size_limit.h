#pragma once

// Makes every file write of this process fail past `bytes` bytes while it
// lives: the write that crosses the limit returns an error (EFBIG) instead
// of ending the process, and a run tells its output too large. Tests run as
// any user, including one whom folder permissions do not stop, so this is
// how they make an output fail to be written.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    // keepSignal: the signal a write past the limit raises is left as the
    // program set it (the engine catches it; the default ends the process).
    enum Signal { ignoreSignal, keepSignal };
    explicit FileSizeLimit(rlim_t bytes, Signal signal = ignoreSignal) : signal_(signal) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        if (signal_ == ignoreSignal) old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        if (signal_ == ignoreSignal) std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    Signal signal_;
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
};
