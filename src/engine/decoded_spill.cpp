#include "engine/decoded_spill.h"

#include "engine/write_failure.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace engine {

namespace {

// The memory the system can still hand out, as /proc/meminfo tells it;
// nothing where it does not.
std::optional<uint64_t> memoryAvailable() {
    FILE* info = std::fopen("/proc/meminfo", "re");
    if (!info) return std::nullopt;
    char line[128];
    std::optional<uint64_t> found;
    while (std::fgets(line, sizeof line, info)) {
        unsigned long long kib = 0;
        if (std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1) {
            found = uint64_t(kib) << 10;
            break;
        }
    }
    std::fclose(info);
    return found;
}

}  // namespace

DecodedSpill::~DecodedSpill() {
    if (fd_ >= 0) ::close(fd_);
}

bool DecodedSpill::open() {
    if (fd_ >= 0) return true;
    if (stopped_) return false;
    // None where the temporary folder named is not there: not in the
    // working folder instead.
    const QString folder = QDir::tempPath();
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("ov-decoded-XXXXXX")));
    fd_ = folder.isEmpty() ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        stopped_ = true;
        return false;
    }
    // Nameless from now on: the file goes with the program, however it ends.
    ::unlink(name.constData());
    return true;
}

bool DecodedSpill::takes() { return !stopped_ && open(); }

uint64_t DecodedSpill::placeFor(uint64_t size) const {
    std::optional<std::pair<uint64_t, uint64_t>> best;
    for (const auto& [at, length] : holes_)
        if (length >= size && (!best || length < best->second)) best = std::pair(at, length);
    return best ? best->first : end_;
}

bool DecodedSpill::roomFor(uint64_t at, uint64_t size, uint64_t keepFree) const {
    // Past the size this process may write, a write fails (or, where the
    // signal keeps its default, ends the program): not tried.
    if (const std::optional<uint64_t> limit = fileSizeLimit(); limit && at + size > *limit) return false;
    // Holes were given back, so bytes written into one take room as bytes
    // written at the end do.
    struct statvfs disk {};
    if (::fstatvfs(fd_, &disk) != 0) return false;
    const uint64_t free = uint64_t(disk.f_bavail) * uint64_t(disk.f_frsize);
    if (free < size || free - size < keepFree) return false;
    // A filesystem kept in memory takes its room from the memory the budget
    // of decoded bytes is there to spare: only what the system has in
    // plenty goes there.
    struct statfs kind {};
    if (::fstatfs(fd_, &kind) == 0 && (kind.f_type == TMPFS_MAGIC || kind.f_type == RAMFS_MAGIC)) {
        const std::optional<uint64_t> memory = memoryAvailable();
        if (!memory || size > *memory / 2) return false;
    }
    return true;
}

std::optional<DecodedSpill::Place> DecodedSpill::put(std::string_view bytes, uint64_t keepFree) {
    if (!takes()) return std::nullopt;
    const uint64_t size = bytes.size();
    const uint64_t at = placeFor(size);
    if (!roomFor(at, size, keepFree)) {
        stopped_ = true;
        return std::nullopt;
    }
    uint64_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, size - done, off_t(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The room the failed write took is given back: a hole made
            // again, the end cut back to where it was.
            stopped_ = true;
            if (at + size > end_ && ::ftruncate(fd_, off_t(end_)) != 0) {
                // Left longer than it was: the end follows the file.
                struct stat info {};
                if (::fstat(fd_, &info) == 0) end_ = uint64_t(info.st_size);
            }
            const uint64_t written = std::min(at + done, end_);
            if (written > at)
                (void)::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(at),
                                  off_t(written - at));
            return std::nullopt;
        }
        done += uint64_t(n);
    }
    // Taken from the hole it went into, or from the end.
    if (const auto hole = holes_.find(at); hole != holes_.end()) {
        const uint64_t rest = hole->second - size;
        holes_.erase(hole);
        if (rest > 0) holes_[at + size] = rest;
    }
    end_ = std::max(end_, at + size);
    wanted_ += size;
    ++puts_;
    return Place{at, size};
}

bool DecodedSpill::read(const Place& place, uint64_t from, size_t size, char* into) const {
    if (fd_ < 0 || from > place.size || size > place.size - from) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, into + done, size - done, off_t(place.at + from + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void DecodedSpill::free(uint64_t at, uint64_t size) {
    if (size == 0 || at + size > end_) return;
    uint64_t begin = at, end = at + size;
    // Joined with the holes on either side.
    auto next = holes_.lower_bound(begin);
    if (next != holes_.begin()) {
        const auto before = std::prev(next);
        if (before->first + before->second == begin) {
            begin = before->first;
            holes_.erase(before);
        }
    }
    if (next != holes_.end() && next->first == end) {
        end = next->first + next->second;
        holes_.erase(next);
    }
    if (end == end_) {
        // At the end: the file is cut there.
        if (::ftruncate(fd_, off_t(begin)) == 0) {
            end_ = begin;
            return;
        }
    }
    holes_[begin] = end - begin;
    // The whole hole, not only the bytes freed now: a block the freed bytes
    // share with a hole beside them is free only now, and was kept when
    // that hole was punched.
    (void)::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(begin), off_t(end - begin));
}

void DecodedSpill::drop(const Place& place) {
    wanted_ -= std::min(wanted_, place.size);
    if (fd_ < 0) return;
    if (wanted_ == 0) {
        empty();
        return;
    }
    free(place.at, place.size);
}

void DecodedSpill::empty() {
    if (fd_ >= 0 && ::ftruncate(fd_, 0) == 0) {
        end_ = 0;
        holes_.clear();
    } else if (fd_ >= 0) {
        // Not cut: all of it one hole, its room handed back where it can be.
        (void)::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, off_t(end_));
        holes_.clear();
        if (end_ > 0) holes_[0] = end_;
    }
    wanted_ = 0;
}

void DecodedSpill::giveBack() {
    empty();
    stopped_ = true;
}

void DecodedSpill::restart() {
    empty();
    stopped_ = false;
}

std::optional<uint64_t> DecodedSpill::device() const { return deviceOf(fd_); }

}  // namespace engine
