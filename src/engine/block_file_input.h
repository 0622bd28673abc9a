#pragma once

// An import file as qpdf reads it: through a small cache of blocks read with
// pread.
//
// qpdf reads a file object by object, seeking before each read. Through a
// stdio stream every seek drops the buffer and costs a system call; a cache of
// recent blocks answers almost all of them from memory instead. Unlike a
// mapping of the whole file, it keeps the memory the process holds for its
// input at a few hundred kilobytes whatever the file's size (a mapped file
// counts in full once read, and a 10,000-page input is read whole), and a
// file shortened by someone else while it is open fails the read with an
// error instead of killing the process with SIGBUS.

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/InputSource.hh>

#include "engine/file_identity.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class BlockFileInput : public InputSource {
public:
    // Opens `path` for reading; throws std::runtime_error when it cannot.
    explicit BlockFileInput(const QString& path);
    ~BlockFileInput() override;
    BlockFileInput(const BlockFileInput&) = delete;
    BlockFileInput& operator=(const BlockFileInput&) = delete;

    qpdf_offset_t size() const { return size_; }
    // The file as it was first opened.
    const std::shared_ptr<engine::NotedFile>& noted() const { return noted_; }

    // Closes the file and drops the blocks read, for a file kept only for
    // what may still be read of it now and then: the next read opens it
    // again, and fails (engine::InputChanged) where the path no longer names
    // the file first opened, unchanged.
    void release();
    // Drops the blocks read; the file stays open.
    void dropBlocks();

    qpdf_offset_t findAndSkipNextEOL() override;
    std::string const& getName() const override;
    qpdf_offset_t tell() override;
    void seek(qpdf_offset_t offset, int whence) override;
    void rewind() override;
    size_t read(char* buffer, size_t length) override;
    void unreadCh(char ch) override;

    static constexpr size_t kBlockSize = 32 * 1024;
    static constexpr size_t kBlocks = 8;

private:
    struct Block {
        qpdf_offset_t index = -1;  // block number in the file; -1: empty
        uint64_t used = 0;         // when it was last read, for evicting the oldest
        size_t length = 0;         // bytes held: a whole block, less at the end of the file
        std::unique_ptr<char[]> bytes;
    };

    // The block holding `offset` (below size_), read from the file if need be.
    const Block& blockAt(qpdf_offset_t offset);
    // Reads exactly `length` bytes at `offset`, or throws.
    void readFully(qpdf_offset_t offset, char* to, size_t length);
    // Opens the file; throws when it cannot, or when it is not the file
    // first opened (noted_ at the first opening).
    void open();

    std::string name_;
    QByteArray path_;
    int fd_ = -1;
    std::shared_ptr<engine::NotedFile> noted_;
    qpdf_offset_t size_ = 0;
    qpdf_offset_t pos_ = 0;
    uint64_t clock_ = 0;
    size_t last_ = 0;  // the block of the last read, tried first
    std::array<Block, kBlocks> blocks_;
};
