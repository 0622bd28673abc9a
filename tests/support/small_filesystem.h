#pragma once

// A filesystem of a few megabytes of its own, mounted at a folder of its
// own and gone with it: a disk that really fills, for outputs and temporary
// files that must meet a full disk as the operator's would. A memory one
// (tmpfs), or an ext4 image on a loop device, which holds some blocks back
// from other users and some even from root, as the operator's disk does.
// Mounting takes the right to mount, which the project's test command has
// (it runs as root); without it, mounted() is false and why() says why, and
// the test or benchmark skips that case. Header-only, so the benchmarks use
// it as the tests do.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

class SmallFilesystem {
public:
    enum class Kind { tmpfs, ext4 };

    // `options`: more mount options of a tmpfs ("nr_inodes=16").
    explicit SmallFilesystem(uint64_t bytes, Kind kind = Kind::tmpfs, const std::string& options = {}) {
        if (!folder_.isValid()) {
            why_ = QStringLiteral("no temporary folder to mount it at");
            return;
        }
        if (kind == Kind::ext4) {
            mountImage(bytes);
            return;
        }
        const std::string all =
            "size=" + std::to_string(bytes) + ",mode=0700" + (options.empty() ? "" : ",") + options;
        if (::mount("ov-test", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    all.c_str()) != 0) {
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
    // Lets every user write in its top folder, for runs as an ordinary user.
    bool openToAll() const { return ::chmod(QFile::encodeName(path()).constData(), 01777) == 0; }
    // Fills it with a file of its own ("filler") until a write of the
    // running user finds no more room: as root on ext4, down to the blocks
    // the filesystem holds back even from root. Whatever the cause that
    // ended it, true only where it was the room.
    bool fillUp() {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        const std::vector<char> block(64 << 10, 'f');
        int error = 0;
        for (size_t size = block.size(); size > 0;) {
            if (::write(fd, block.data(), size) < 0) {
                if (errno != ENOSPC) {
                    error = errno;
                    break;
                }
                size /= 2;  // the last blocks a piece at a time
            }
        }
        // Written out, so that the room taken is the room counted.
        if (!error && ::fsync(fd) != 0 && errno != ENOSPC) error = errno;
        ::close(fd);
        return error == 0;
    }
    // Makes empty files ("empty-1", "empty-2", ...) until no more can be
    // made: a disk with room but no file left to make (a tmpfs mounted with
    // few "nr_inodes"). True only where it ended for want of room.
    bool fillFiles() {
        for (int n = 1;; ++n) {
            const QByteArray name = QFile::encodeName(file(QStringLiteral("empty-%1").arg(n)));
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) return errno == ENOSPC;
            ::close(fd);
        }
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
    // An ext4 image of `bytes` beside the mount folder, made with mke2fs and
    // mounted through a loop device; the image goes with the folder.
    void mountImage(uint64_t bytes) {
        if (!image_.isValid()) {
            why_ = QStringLiteral("no temporary folder for the image");
            return;
        }
        const QString image = QDir(image_.path()).filePath(QStringLiteral("disk.img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(bytes))) {
            why_ = QStringLiteral("no room for the image");
            return;
        }
        file.close();
        const auto run = [this](const QString& program, const QStringList& args) {
            // The system's own tools, also where the path leaves them out.
            QString found = QStandardPaths::findExecutable(program);
            if (found.isEmpty()) found = QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin"});
            if (found.isEmpty()) {
                why_ = program + QStringLiteral(" is not installed");
                return false;
            }
            QProcess process;
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(found, args);
            if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0)
                return true;
            why_ = program + QStringLiteral(" failed: ") +
                   QString::fromLocal8Bit(process.readAll()).trimmed() + process.errorString();
            return false;
        };
        if (!run(QStringLiteral("mkfs.ext4"), {"-q", "-F", image})) return;
        if (!run(QStringLiteral("mount"), {"-o", "loop,nosuid,nodev", image, folder_.path()})) return;
        mounted_ = true;
        // ext4's own folder of lost files stays out of what the tests list.
        QDir(path()).rmdir(QStringLiteral("lost+found"));
    }

    struct statvfs stat() const {
        struct statvfs disk {};
        ::statvfs(QFile::encodeName(path()).constData(), &disk);
        return disk;
    }

    QTemporaryDir image_;
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};
