#pragma once

// A file the engine writes (an output, or the finished pages kept beside a
// long one), through a buffer of its own and the system's write alone, so
// that a write the system refuses is known by its own error number: "not
// enough room on the disk" is told from a folder that cannot be written
// without guessing from what the disk has free, which a disk reckons
// differently for each user (ext4 holds blocks back even from root).
//
// Once a write failed, the file takes nothing more: every later write
// throws as the first did, so that a layer that let the first failure pass
// (a library that takes it for a stream it cannot decode) cannot go on
// writing after a gap.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class OutputFile {
public:
    // Asked where a write fails for room on the filesystem `device`:
    // whether room was given back there, so that the write is tried again.
    using RoomGiver = std::function<bool(uint64_t device)>;

    // Writes into the open file `fd`, which it owns from now on, in pieces
    // of `bufferBytes`; a failure is thrown with `what` and the system's
    // words for it. With `giveRoom`, a write that finds no room asks it for
    // room and is tried again where it gave some.
    OutputFile(int fd, std::string what, size_t bufferBytes, RoomGiver giveRoom = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Throws WriteFailed (room or size) or EngineError where the bytes
    // cannot be written.
    void put(const char* data, size_t size);
    void put(const std::string& text) { put(text.data(), text.size()); }
    // As put(), for a caller that may throw nothing (a destructor): false
    // where the bytes cannot be written, the failure kept as put() keeps it.
    bool tryPut(const char* data, size_t size) noexcept;
    // Everything put so far written into the file.
    void flush();
    // Everything written and the file closed; throws as put() does.
    void close();
    // Empty again, nothing failed, for a document written anew; false where
    // the file cannot be emptied (or is already closed).
    bool restart();

    // The open file, for reading back what was written (after flush()).
    int fd() const { return fd_; }
    // The error number of the write that failed; 0 while none did.
    int failure() const { return failure_; }
    // The filesystem the file stands on, noted when it was handed over.
    std::optional<uint64_t> device() const { return device_; }

private:
    void write(const char* data, size_t size);
    [[noreturn]] void fail(int error);

    int fd_ = -1;
    std::string what_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    RoomGiver giveRoom_;
    int failure_ = 0;
    std::optional<uint64_t> device_;
};

// The file a new output is written into, beside its target under a name of
// its own until it is complete: made at once, so that a folder that cannot
// take it is told by the system's own reason (no room, or no inode left,
// is room), and removed with this unless kept.
class OutputBeside {
public:
    // Throws WriteFailed for room, EngineError otherwise, where the folder
    // of `target` takes no new file.
    explicit OutputBeside(const QString& target);
    ~OutputBeside();
    OutputBeside(const OutputBeside&) = delete;
    OutputBeside& operator=(const OutputBeside&) = delete;

    const QByteArray& name() const { return name_; }
    // The open file, handed over once (to an OutputFile, which owns it).
    int take() { return std::exchange(fd_, -1); }
    // Moves it over its target; throws where it cannot. It is then no
    // longer removed.
    void replaceTarget();

private:
    QString target_;
    QByteArray name_;
    int fd_ = -1;
    bool kept_ = false;
};

}  // namespace engine
