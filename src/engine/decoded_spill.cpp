#include "engine/decoded_spill.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

DecodedSpill::~DecodedSpill() {
    if (fd_ >= 0) ::close(fd_);
}

bool DecodedSpill::open() {
    if (fd_ >= 0) return true;
    if (failed_) return false;
    // None where the temporary folder named is not there: not in the
    // working folder instead.
    const QString folder = QDir::tempPath();
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral("ov-decoded-XXXXXX")));
    fd_ = folder.isEmpty() ? -1 : ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        failed_ = true;
        return false;
    }
    // Nameless from now on: the file goes with the program, however it ends.
    ::unlink(name.constData());
    return true;
}

std::optional<DecodedSpill::Place> DecodedSpill::put(std::string_view bytes) {
    if (!open()) return std::nullopt;
    const Place place{end_, bytes.size()};
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(end_ + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // What was written stays past the end, unused, until the file is
            // emptied.
            if (wanted_ == 0 && ::ftruncate(fd_, 0) == 0) end_ = 0;
            return std::nullopt;
        }
        done += size_t(n);
    }
    end_ += bytes.size();
    wanted_ += bytes.size();
    return place;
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

void DecodedSpill::drop(const Place& place) {
    wanted_ -= std::min(wanted_, place.size);
    // Emptied once nothing in it is wanted: an engine that runs job after
    // job keeps no more on disk than its current job set aside.
    if (wanted_ == 0 && fd_ >= 0 && end_ > 0 && ::ftruncate(fd_, 0) == 0) end_ = 0;
}

}  // namespace engine
