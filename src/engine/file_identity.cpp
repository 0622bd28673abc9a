#include "engine/file_identity.h"

#include <QFile>

#include <sys/stat.h>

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

}  // namespace engine
