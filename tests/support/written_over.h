#pragma once

// A file written over in place as a copy that keeps times does it (cp -p,
// rsync -t, touch -r): the same inode, and the modification time put back,
// so that only the change time the kernel keeps tells it was written.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Writes `bytes` over the start of the file at `path` (its size stays where
// `bytes` is no longer), then sets its access and modification times back to
// what they were. The kernel's clock for change times moves in ticks of a
// few milliseconds: where it has not moved on since the file was last
// changed, the times are set again until it has, so that the file written
// over is one the kernel tells apart. False when it cannot be done.
inline bool writeOverKeepingTimes(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) return false;
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
    ::close(fd);
    if (!written) return false;
    const timespec times[2] = {before.st_atim, before.st_mtim};
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0) return false;
        struct stat after {};
        if (::stat(name.constData(), &after) != 0) return false;
        if (after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
            return false;
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
            return true;
        const timespec tick{0, 1'000'000};
        ::nanosleep(&tick, nullptr);
    }
    return false;
}

// Does `change` to the file at `path`, something that leaves its bytes as
// they are (its mode changed, a link made to it), once the kernel's clock
// for change times has moved on past the file's, so that its change time
// moves. False where it cannot be done or the change time stays.
inline bool changeKeepingBytes(const QString& path, const std::function<bool()>& change) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0) return false;
    const auto later = [&](const timespec& t) {
        return t.tv_sec > before.st_ctim.tv_sec ||
               (t.tv_sec == before.st_ctim.tv_sec && t.tv_nsec > before.st_ctim.tv_nsec);
    };
    for (int attempt = 0; attempt < 1000; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (later(now)) break;
        const timespec tick{0, 1'000'000};
        ::nanosleep(&tick, nullptr);
    }
    if (!change()) return false;
    struct stat after {};
    return ::stat(name.constData(), &after) == 0 && later(after.st_ctim);
}
