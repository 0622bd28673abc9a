#pragma once

// Which file an import file's path named when the engine first read it. An
// import file the engine let go of (a long job keeps no descriptor per file)
// is opened again by its path when more of it is read; another file put in
// its place in between, even one of the same size, must not be read as if it
// were the same: the output would mix the two. The device and inode tell a
// file put in its place, the size and the modification time a file written
// over. A copy that puts the modification time back (cp -p, rsync -t,
// touch -r) leaves all four as they were; only the change time, which the
// kernel alone sets, still tells it.

#include <QString>

#include <cstdint>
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

// Thrown where an import file is found changed since it was read: the engine
// refuses to read on, and the public call reports the file (its path).
struct InputChanged : std::runtime_error {
    explicit InputChanged(const QString& changed)
        : std::runtime_error("the import file changed while it was in use: " + changed.toStdString()),
          path(changed) {}
    QString path;
};

}  // namespace engine
