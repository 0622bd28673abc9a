#include "engine/file_identity.h"

#include <QFile>

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace engine {

namespace {

std::optional<FileIdentity> identityOf(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    FileIdentity id;
    id.device = std::uint64_t(info.st_dev);
    id.inode = std::uint64_t(info.st_ino);
    id.size = std::int64_t(info.st_size);
    id.modifiedSeconds = std::int64_t(info.st_mtim.tv_sec);
    id.modifiedNanoseconds = std::int64_t(info.st_mtim.tv_nsec);
    id.changedSeconds = std::int64_t(info.st_ctim.tv_sec);
    id.changedNanoseconds = std::int64_t(info.st_ctim.tv_nsec);
    return id;
}

// A digest of the first `size` bytes of the file open as `fd`, read with
// pread so that the descriptor's offset stays where it was; nothing where
// they cannot all be read.
std::optional<std::uint64_t> digestOf(int fd, std::int64_t size) {
    std::vector<unsigned char> buffer(256 * 1024);
    uLong crc = crc32(0L, Z_NULL, 0);
    std::int64_t at = 0;
    while (at < size) {
        const size_t want = size_t(std::min<std::int64_t>(std::int64_t(buffer.size()), size - at));
        const ssize_t got = ::pread(fd, buffer.data(), want, off_t(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        crc = crc32(crc, buffer.data(), uInt(got));
        at += got;
    }
    return std::uint64_t(crc);
}

}  // namespace

std::optional<FileIdentity> identityOf(int fd) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
    return identityOf(info);
}

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return identityOf(info);
}

NotedFile::NotedFile(const FileIdentity& identity, std::uint64_t digest)
    : noted_{identity, digest}, identity_(identity) {}

std::shared_ptr<NotedFile> NotedFile::note(int fd) {
    const std::optional<FileIdentity> found = identityOf(fd);
    if (!found) return nullptr;
    const std::optional<std::uint64_t> digest = digestOf(fd, found->size);
    if (!digest) return nullptr;
    return std::shared_ptr<NotedFile>(new NotedFile(*found, *digest));
}

bool NotedFile::isSame(int fd) { return isSame(fd, identityOf(fd)); }

bool NotedFile::isSame(const QString& path) {
    // The bytes are read only where the identity moved and the size did not.
    const std::optional<FileIdentity> found = identityOf(path);
    {
        std::lock_guard lock(mutex_);
        if (!found || found == identity_) return found.has_value();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isSame(file.handle(), found);
}

bool NotedFile::isSame(int fd, const std::optional<FileIdentity>& found) {
    std::lock_guard lock(mutex_);
    if (!found || found->size != size()) return false;
    if (*found == identity_) return true;
    // Looked at again after the read below, so that the bytes compared are
    // those of the file the identity describes, not of one written meanwhile.
    if (digestOf(fd, size()) != noted_.digest || identityOf(fd) != found) return false;
    identity_ = *found;
    return true;
}

}  // namespace engine
