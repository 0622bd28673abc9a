#include "engine/write_failure.h"

#include "engine/engine_impl.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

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
    const std::string told = error ? what + ": " + std::strerror(error) : what;
    const PdfEngine::WriteFailure cause = writeFailureOf(error);
    if (cause != PdfEngine::WriteFailure::none) throw WriteFailed(cause, told);
    throw EngineError(told);
}

std::optional<uint64_t> fileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return uint64_t(limit.rlim_cur);
}

int lostWriteError(int fd) {
    struct stat info {};
    const std::optional<uint64_t> limit = fileSizeLimit();
    if (limit && ::fstat(fd, &info) == 0 && uint64_t(info.st_size) >= *limit) return EFBIG;
    // A write fails for room with less than a block left to the writer (the
    // blocks a filesystem keeps for root are root's to write).
    struct statvfs disk {};
    if (::fstatvfs(fd, &disk) == 0) {
        const uint64_t blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
        if (blocks * uint64_t(disk.f_frsize) < (uint64_t(1) << 20)) return ENOSPC;
    }
    return 0;
}

void ignoreFileSizeSignal() {
    static const bool done = [] {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) != 0) return false;
        if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO)) return true;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
    }();
    (void)done;
}

std::optional<uint64_t> deviceOf(int fd) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
    return uint64_t(info.st_dev);
}

}  // namespace engine
