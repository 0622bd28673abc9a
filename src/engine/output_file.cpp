/*
 * Keeps a buffered, failure-latching writer over a raw descriptor and a temporary file made beside
 * an output's target. OutputFile gathers put() bytes in its buffer and hands them to write(),
 * which retries interrupted calls and, where the disk has no room, asks the RoomGiver once per
 * call before failing. fail() records the error number, so every later put() or flush() throws the
 * same failure. OutputBeside creates the temporary file, hands its descriptor over once through
 * take(), and unlinks it on destruction unless replaceTarget() renamed it over the target.
 */
#include "engine/output_file.h"

#include "engine/engine_impl.h"  // EngineError
#include "engine/write_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

OutputFile::OutputFile(int fd, std::string what, size_t bufferBytes, RoomGiver giveRoom)
    : fd_(fd),
      what_(std::move(what)),
      buffer_(bufferBytes),
      giveRoom_(std::move(giveRoom)),
      device_(deviceOf(fd)) {}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

void OutputFile::fail(int error) {
    failure_ = error;
    throwWriteFailure(error, what_);
}

void OutputFile::write(const char* data, size_t size) {
    bool roomAsked = false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n > 0) {
            data += n;
            size -= size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing and tells nothing: the disk has no
        // more for it.
        const int error = n < 0 ? errno : ENOSPC;
        // Only a no-room failure, only once per write() call, and only where the device was noted
        // at construction; if giveRoom_ returns false, the failure is thrown.
        if (writeFailureOf(error) == PdfEngine::WriteFailure::noRoom && giveRoom_ && !roomAsked && device_) {
            // What was written of these bytes stands; the rest is tried
            // again once, in the room given back.
            roomAsked = true;
            if (giveRoom_(*device_)) continue;
        }
        fail(error);
    }
}

void OutputFile::put(const char* data, size_t size) {
    if (failure_) fail(failure_);
    if (fd_ < 0) throw EngineError(what_ + ": the file is closed");
    // A piece at least as large as the buffer is written directly, after the buffered bytes, so
    // their order holds: with a 4096-byte buffer, putting 5000 bytes flushes and then writes all
    // 5000.
    if (size >= buffer_.size()) {
        flush();
        write(data, size);
        return;
    }
    // With 4000 bytes used, a 200-byte piece does not fit in the 96 left, so the buffer is flushed
    // and the piece is copied to its start.
    if (size > buffer_.size() - used_) flush();
    std::copy(data, data + size, buffer_.begin() + std::ptrdiff_t(used_));
    used_ += size;
}

bool OutputFile::tryPut(const char* data, size_t size) noexcept {
    try {
        put(data, size);
        return true;
    } catch (...) {
        return false;
    }
}

void OutputFile::flush() {
    if (failure_) fail(failure_);
    if (used_ == 0) return;
    // Whatever happens, these bytes are not written again.
    const size_t used = std::exchange(used_, 0);
    write(buffer_.data(), used);
}

void OutputFile::close() {
    flush();
    // fd_ becomes -1 before the result is known, so the destructor never closes it a second time.
    const int closed = ::close(std::exchange(fd_, -1));
    if (closed != 0 && errno != EINTR) fail(errno);
}

bool OutputFile::restart() {
    // Both steps are needed: write() goes on from the current offset, so truncating alone would
    // leave a gap.
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
    used_ = 0;
    failure_ = 0;
    return true;
}

OutputBeside::OutputBeside(const QString& target) : target_(target) {
    const QFileInfo info(target);
    name_ = QFile::encodeName(QDir(info.absolutePath()).filePath(QStringLiteral(".ov-XXXXXX.pdf")));
    // The suffix length 4 keeps ".pdf" after the six replaced characters.
    fd_ = ::mkostemps(name_.data(), 4, O_CLOEXEC);
    if (fd_ < 0) throwWriteFailure(errno, "cannot write in the folder of " + target.toStdString());
}

OutputBeside::~OutputBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(name_.constData());
}

void OutputBeside::replaceTarget() {
    const QString target = QFileInfo(target_).absoluteFilePath();
    std::error_code ec;
    std::filesystem::rename(name_.toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) throwWriteFailure(ec.value(), "cannot replace " + target_.toStdString());
    kept_ = true;
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace engine
