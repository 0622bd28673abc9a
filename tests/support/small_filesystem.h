#pragma once

// A filesystem of a few megabytes of its own (tmpfs), mounted at a folder
// of its own and gone with it: a disk that really fills, for outputs and
// temporary files that must meet a full disk as the operator's would.
// Mounting takes the right to mount, which the project's test command has
// (it runs as root); without it, mounted() is false and why() says why, and
// the test or benchmark skips that case. Header-only, so the benchmarks use
// it as the tests do.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class SmallFilesystem {
public:
    explicit SmallFilesystem(uint64_t bytes) {
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder to mount it at");
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("ov-test", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.c_str()) != 0) {
            why_ = QStringLiteral("a filesystem of its own cannot be mounted here: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallFilesystem() {
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool mounted() const { return mounted_; }
    // Why it could not be mounted.
    QString why() const { return why_; }
    QString path() const { return folder_.path(); }
    QString file(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    // The bytes still free on it, and those used.
    uint64_t freeBytes() const { return stat().f_bavail * stat().f_frsize; }
    uint64_t usedBytes() const {
        const struct statvfs disk = stat();
        return (disk.f_blocks - disk.f_bfree) * disk.f_frsize;
    }
    // Fills it with a file of its own ("filler") until `left` bytes stay free.
    bool fillUntil(uint64_t left) {
        const uint64_t free = freeBytes();
        if (free < left) return false;
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(64 << 10, 'f');
        uint64_t rest = free - left;
        while (rest > 0) {
            const ssize_t n = ::write(fd, block.data(), size_t(std::min<uint64_t>(rest, block.size())));
            if (n <= 0) break;
            rest -= uint64_t(n);
        }
        ::close(fd);
        return rest == 0;
    }

private:
    struct statvfs stat() const {
        struct statvfs disk {};
        ::statvfs(QFile::encodeName(path()).constData(), &disk);
        return disk;
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};
