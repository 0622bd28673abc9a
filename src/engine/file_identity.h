#pragma once

// Which file an import file's path named when the engine first read it. An
// import file the engine let go of (a long job keeps no descriptor per file)
// is opened again by its path when more of it is read; another file put in
// its place in between, even one of the same size, must not be read as if it
// were the same: the output would mix the two. The device and inode tell a
// file put in its place, the size and the modification time a file written
// over. A copy that puts the modification time back (cp -p, rsync -t,
// touch -r) leaves all four as they were; only the change time, which the
// kernel alone sets, still tells it. The change time also moves where
// nothing was written (chmod, a hard link made by a backup or sync tool), so
// where it alone moved the file's bytes tell: they are compared with a
// digest of those the engine first opened.

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file open as `fd`; nothing for any other.
std::optional<FileIdentity> identityOf(int fd);
// The identity of the regular file at `path` now; nothing where there is none.
std::optional<FileIdentity> identityOf(const QString& path);

// The file an import file's path named when the engine first opened it: its
// identity and a digest of its bytes then. Shared by every reader of the
// file, so that a change time found moved over the same bytes is noted once
// and the file is not read whole again at each check.
class NotedFile {
public:
    // Notes the regular file open as `fd`, reading it whole for the digest;
    // nothing for any other file, or one that cannot be read whole.
    static std::shared_ptr<NotedFile> note(int fd);

    std::int64_t size() const { return size_; }
    // Whether the file open as `fd` (or at `path`) is still the noted file:
    // the same device, inode, size and modification time, and either the
    // same change time or the same bytes.
    bool isSame(int fd);
    bool isSame(const QString& path);

private:
    NotedFile(const FileIdentity& identity, std::uint64_t digest);
    bool isSame(int fd, const std::optional<FileIdentity>& found);

    std::mutex mutex_;
    FileIdentity identity_;  // its change time the last seen over the noted bytes
    const std::int64_t size_;
    const std::uint64_t digest_;
};

// Thrown where an import file is found changed since it was read: the engine
// refuses to read on, and the public call reports the file (its path).
struct InputChanged : std::runtime_error {
    explicit InputChanged(const QString& changed)
        : std::runtime_error("the import file changed while it was in use: " + changed.toStdString()),
          path(changed) {}
    QString path;
};

}  // namespace engine
