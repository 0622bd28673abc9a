/*
 * Sorts the error number of a failed write into no room, too large or another cause, and throws
 * WriteFailed or EngineError to match; it also reads the process's file-size limit, installs a
 * do-nothing SIGXFSZ handler once, and finds the device an open file stands on.
 */
#include "engine/write_failure.h"

#include "engine/engine_impl.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

namespace engine {

PdfEngine::WriteFailure writeFailureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return PdfEngine::WriteFailure::noRoom;
        case EFBIG:
            return PdfEngine::WriteFailure::tooLarge;
        default:
            return PdfEngine::WriteFailure::none;
    }
}

void throwWriteFailure(int error, const std::string& what) {
    // Error 0 leaves `what` alone; any other error appends a colon and the system's wording for
    // that error.
    const std::string told = error ? what + ": " + std::strerror(error) : what;
    const PdfEngine::WriteFailure cause = writeFailureOf(error);
    if (cause != PdfEngine::WriteFailure::none) throw WriteFailed(cause, told);
    throw EngineError(told);
}

std::optional<uint64_t> fileSizeLimit() {
    rlimit limit{};
    // A failed query counts as no limit, just as RLIM_INFINITY does.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return uint64_t(limit.rlim_cur);
}

void catchFileSizeSignal() {
    static const bool done = [] {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) != 0) return false;
        // An ignored signal, any installed handler or an SA_SIGINFO handler is left as found and
        // counted as done.
        if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) return true;
        struct sigaction caught {};
        caught.sa_handler = [](int) {};
        sigemptyset(&caught.sa_mask);
        // A write it interrupts goes on, to fail with EFBIG on its own.
        caught.sa_flags = SA_RESTART;
        return ::sigaction(SIGXFSZ, &caught, nullptr) == 0;
    }();
    (void)done;
}

std::optional<uint64_t> deviceOf(int fd) {
    struct stat info {};
    // A negative descriptor gives nothing without calling fstat.
    if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
    return uint64_t(info.st_dev);
}

}  // namespace engine
