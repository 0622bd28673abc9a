/*
 * Serves qpdf's reads of an import file from eight 32 KB blocks kept in memory, each filled by
 * pread at a block-aligned offset. read and findAndSkipNextEOL take their bytes through blockAt,
 * which tries the block of the last read first and otherwise refills the block used least
 * recently, while reads of a block or more go straight through readFully. seek only moves pos_, so
 * nothing is read until bytes are asked for. After release, the next readFully opens the path
 * again, and open rejects it unless it is still the file noted at the first opening.
 */
#include "engine/block_file_input.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

BlockFileInput::BlockFileInput(const QString& path)
    : name_(path.toStdString()), path_(QFile::encodeName(path)) {
    open();
    // Taken once, here; SEEK_END and every limit on reading use this size from then on.
    size_ = qpdf_offset_t(noted_->size());
}

void BlockFileInput::open() {
    fd_ = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
    // Tells the first opening, which notes the file, from an opening after release, which must
    // match what was noted.
    const bool opened = noted_ != nullptr;
    if (!opened && fd_ >= 0) noted_ = engine::NotedFile::note(fd_);
    if (!noted_ || (opened && !noted_->isSame(fd_))) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        // Gone, or another file in its place: not the file read so far.
        if (opened) throw engine::InputChanged(QFile::decodeName(path_));
        throw std::runtime_error(name_ + ": cannot be read");
    }
}

void BlockFileInput::dropBlocks() {
    for (Block& b : blocks_) b = Block{};
}

void BlockFileInput::release() {
    dropBlocks();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

BlockFileInput::~BlockFileInput() {
    if (fd_ >= 0) ::close(fd_);
}

std::string const& BlockFileInput::getName() const { return name_; }

qpdf_offset_t BlockFileInput::tell() { return pos_; }

void BlockFileInput::seek(qpdf_offset_t offset, int whence) {
    qpdf_offset_t to = offset;
    if (whence == SEEK_CUR) {
        to = pos_ + offset;
    } else if (whence == SEEK_END) {
        to = size_ + offset;
    } else if (whence != SEEK_SET) {
        throw std::logic_error(name_ + ": invalid seek");
    }
    // A position past the end is allowed; read then returns 0.
    if (to < 0) throw std::runtime_error(name_ + ": seek before the beginning of the file");
    pos_ = to;
}

void BlockFileInput::rewind() { pos_ = 0; }

void BlockFileInput::unreadCh(char) {
    // Only steps back, so the byte is read again from the cache or the file; the character passed
    // is ignored.
    if (pos_ > 0) --pos_;
}

void BlockFileInput::readFully(qpdf_offset_t offset, char* to, size_t length) {
    // Opened again after a release: it must still be the file read.
    if (fd_ < 0) open();
    while (length > 0) {
        // pread leaves the descriptor's own offset alone; the position lives only in pos_.
        const ssize_t n = ::pread(fd_, to, length, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        // The file was shortened while open, or the disk failed.
        if (n <= 0) throw std::runtime_error(name_ + ": read error at offset " + std::to_string(offset));
        to += n;
        offset += n;
        length -= size_t(n);
    }
}

const BlockFileInput::Block& BlockFileInput::blockAt(qpdf_offset_t offset) {
    // Offset 70000 lies in block 2, which covers 65536..98303.
    const qpdf_offset_t index = offset / qpdf_offset_t(kBlockSize);
    ++clock_;
    if (blocks_[last_].index == index) {
        blocks_[last_].used = clock_;
        return blocks_[last_];
    }
    // Stops at a block already holding `index`; otherwise `slot` ends at the lowest `used`, which
    // an empty block (used 0) wins, ties going to the lower slot.
    size_t slot = 0;
    for (size_t i = 0; i < kBlocks; ++i) {
        if (blocks_[i].index == index) {
            slot = i;
            break;
        }
        if (blocks_[i].used < blocks_[slot].used) slot = i;
    }
    Block& b = blocks_[slot];
    if (b.index != index) {
        if (!b.bytes) b.bytes = std::make_unique<char[]>(kBlockSize);
        const qpdf_offset_t start = index * qpdf_offset_t(kBlockSize);
        // The last block is short: with size_ 100000, block 3 starts at 98304 and holds 1696
        // bytes.
        const size_t length = size_t(std::min<qpdf_offset_t>(qpdf_offset_t(kBlockSize), size_ - start));
        // If readFully throws, the block stays empty, so its partly filled bytes are never served.
        b.index = -1;  // not valid until the read succeeds
        readFully(start, b.bytes.get(), length);
        b.index = index;
        b.length = length;
    }
    b.used = clock_;
    last_ = slot;
    return b;
}

size_t BlockFileInput::read(char* buffer, size_t length) {
    if (pos_ >= size_) {
        last_offset = size_;
        return 0;
    }
    last_offset = pos_;
    // Clipped to what is left: at pos_ 99000 of 100000, a request for 4096 bytes gets 1000.
    length = size_t(std::min<qpdf_offset_t>(qpdf_offset_t(length), size_ - pos_));
    if (length >= kBlockSize) {
        // Big reads (images, fonts) go straight to the caller, not through
        // the cache they would only flush.
        readFully(pos_, buffer, length);
        pos_ += qpdf_offset_t(length);
        return length;
    }
    size_t done = 0;
    // A read across a block boundary takes its bytes from each block in turn.
    while (done < length) {
        const Block& b = blockAt(pos_);
        const size_t at = size_t(pos_ % qpdf_offset_t(kBlockSize));
        const size_t n = std::min(length - done, b.length - at);
        std::memcpy(buffer + done, b.bytes.get() + at, n);
        done += n;
        pos_ += qpdf_offset_t(n);
    }
    return length;
}

qpdf_offset_t BlockFileInput::findAndSkipNextEOL() {
    // As a buffer of the whole file would: the offset of the next CR or LF,
    // positioned after the run of line ends it starts; the end of the file
    // when there is none.
    if (pos_ >= size_) {
        last_offset = size_;
        pos_ = size_;
        return size_;
    }
    qpdf_offset_t found = -1;
    while (pos_ < size_) {
        const Block& b = blockAt(pos_);
        const size_t at = size_t(pos_ % qpdf_offset_t(kBlockSize));
        const char* start = b.bytes.get() + at;
        const char* end = b.bytes.get() + b.length;
        const char* p = start;
        // The first CR or LF is searched for only until one is found; after that each later block
        // only continues skipping line ends.
        if (found < 0) {
            while (p < end && *p != '\r' && *p != '\n') ++p;
            if (p < end) found = pos_ + (p - start);
        }
        if (found >= 0) {
            while (p < end && (*p == '\r' || *p == '\n')) ++p;
            pos_ += p - start;
            // A run of line ends can reach past the block; the scan then goes on in the next
            // block. For "ab\r\nc" read from 0 the result is 2, with pos_ left at 4.
            if (p < end) return found;
        } else {
            pos_ += p - start;
        }
    }
    return found >= 0 ? found : size_;
}
