#pragma once

// Which file an import file's path named when the engine first read it. An
// import file the engine let go of (a long job keeps no descriptor per file)
// is opened again by its path when more of it is read; another file put in
// its place in between, even one of the same size, must not be read as if it
// were the same: the output would mix the two. Yet much moves a file's
// identity without changing a byte of it: a touch, a chmod, a hard link made
// by a backup tool, an identical copy renamed over it by a sync client or an
// atomic save, the file written again with its own bytes. So the identity
// (device, inode, size, times) only tells where nothing moved; where anything
// but the size moved, the file's bytes tell: they are compared with a digest
// of those the engine first opened. A file of another size is another file.

#include <QString>

#include <compare>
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
    auto operator<=>(const FileIdentity&) const = default;
};

// A file's identity when it was noted and a digest of its bytes then: the
// same for two notes of one file that did not change in between.
struct NotedBytes {
    FileIdentity identity;
    std::uint64_t digest = 0;
    auto operator<=>(const NotedBytes&) const = default;
};

// The identity of the regular file open as `fd`; nothing for any other.
std::optional<FileIdentity> identityOf(int fd);
// The identity of the regular file at `path` now; nothing where there is none.
std::optional<FileIdentity> identityOf(const QString& path);

// The file an import file's path named when the engine first opened it: its
// identity and a digest of its bytes then. Shared by every reader of the
// file, so that an identity found moved over the same bytes is noted once
// and the file is not read whole again at each check.
class NotedFile {
public:
    // Notes the regular file open as `fd`, reading it whole for the digest;
    // nothing for any other file, or one that cannot be read whole.
    static std::shared_ptr<NotedFile> note(int fd);

    std::int64_t size() const { return noted_.identity.size; }
    // What was noted: the identity then and the digest of the bytes.
    const NotedBytes& bytes() const { return noted_; }
    // Whether the file open as `fd` (or at `path`) still holds the noted
    // bytes: the same identity, or the same size and digest.
    bool isSame(int fd);
    bool isSame(const QString& path);

private:
    NotedFile(const FileIdentity& identity, std::uint64_t digest);
    bool isSame(int fd, const std::optional<FileIdentity>& found);

    std::mutex mutex_;
    const NotedBytes noted_;
    FileIdentity identity_;  // the last seen over the noted bytes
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
