/*
 * Keeps finished pages in a temporary file and reads them back in order. add writes a fixed Head
 * record and then the box, resources and content bytes, leaving out any of the three that equals
 * the page before, and remembers where each record starts. Writes go through an OutputFile on a
 * duplicated descriptor. size and readAll flush that writer first, then read with pread at the
 * stored offsets, so reading never moves the writer's file position. The destructor drops the
 * writer before removing the file.
 */
#include "engine/page_spill.h"

#include "engine/engine_impl.h"  // EngineError

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

namespace {
// 1 << 20 is 1048576 bytes. It is both the writer's buffer size and the size of readAll's read
// window.
constexpr size_t kPiece = size_t(1) << 20;  // read back and written in pieces of this size
}

std::unique_ptr<PageSpill> PageSpill::create(const QString& folder, OutputFile::RoomGiver giveRoom) {
    std::unique_ptr<PageSpill> spill(new PageSpill());
    // QTemporaryFile replaces the XXXXXX with a unique part. The leading dot keeps the name hidden
    // in listings.
    spill->file_.setFileTemplate(QDir(folder).filePath(QStringLiteral(".ov-XXXXXX.spill")));
    if (!spill->file_.open()) return nullptr;
    // Its own writer on the same file: the pages go through a large buffer,
    // a system call per megabyte.
    const int fd = ::fcntl(spill->file_.handle(), F_DUPFD_CLOEXEC, 0);
    // Returning here drops the spill, and its destructor removes the file that was just opened.
    if (fd < 0) return nullptr;
    spill->out_ = std::make_unique<OutputFile>(fd, "the finished pages cannot be kept beside the output",
                                               kPiece, std::move(giveRoom));
    return spill;
}

// The writer is released first, so it holds nothing of the file when the file is removed.
PageSpill::~PageSpill() {
    out_.reset();
    file_.remove();
}

// end_ counts every byte handed to the writer, including bytes still in its buffer. The offsets
// are therefore file positions that are only readable after a flush.
void PageSpill::put(const void* data, size_t size) {
    out_->put(static_cast<const char*>(data), size);
    end_ += size;
}

// The first page never shares anything, because offsets_ is empty. Example: if page 2 has page 1's
// box but new content, same is 1 and boxLength is 0, so only the head, the resources and the
// content are written.
void PageSpill::add(const std::string& box, const std::string& resources, std::string_view content,
                    QSizeF size) {
    uint32_t same = 0;
    if (!offsets_.empty()) {
        if (box == lastBox_) same |= kSameBox;
        if (resources == lastResources_) same |= kSameResources;
        if (content == lastContent_) same |= kSameContent;
    }
    Head head{};
    head.width = size.width();
    head.height = size.height();
    head.same = same;
    head.boxLength = same & kSameBox ? 0 : uint32_t(box.size());
    head.resourcesLength = same & kSameResources ? 0 : uint32_t(resources.size());
    head.contentLength = same & kSameContent ? 0 : content.size();
    // The offset is taken before the head is put, so it points at the head.
    offsets_.push_back(end_);
    put(&head, sizeof head);
    put(box.data(), head.boxLength);
    put(resources.data(), head.resourcesLength);
    put(content.data(), size_t(head.contentLength));
    if (!(same & kSameBox)) lastBox_ = box;
    if (!(same & kSameResources)) lastResources_ = resources;
    // The content arrives as a view into the caller's memory, so it is copied here to outlive the
    // call.
    if (!(same & kSameContent)) lastContent_.assign(content);
}

// pread may return fewer bytes than asked, so the loop continues until size is 0. An interrupted
// call is retried. A 0 result means the file ended early and is an error, as is any other failure.
void PageSpill::read(void* data, size_t size, uint64_t at) {
    char* to = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::pread(out_->fd(), to, size, off_t(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw EngineError("the finished pages kept beside the output cannot be read back");
        to += got;
        at += uint64_t(got);
        size -= size_t(got);
    }
}

QSizeF PageSpill::size(size_t k) {
    // Without the flush, the page's bytes may still be in the writer's buffer and not in the file.
    out_->flush();
    Head head{};
    // at() throws std::out_of_range for any k of count() or above.
    read(&head, sizeof head, offsets_.at(k));
    return {head.width, head.height};
}

void PageSpill::readAll(
    const std::function<void(const Page&, const std::function<void(const ContentCopy&)>&)>& page) {
    out_->flush();
    // Read through one window: the records are small and come in order.
    std::vector<char> window(kPiece);
    uint64_t windowStart = 0, windowLength = 0;
    uint64_t at = 0;
    // Copies n bytes from position at either into to, or, when copy is given, to copy in pieces. A
    // position outside the window reloads it from there. Example: with the window at [0, 1048576)
    // and a record at 1048570, a 40-byte head takes 6 bytes, then the window reloads from 1048576
    // for the other 34.
    const auto take = [&](char* to, uint64_t n, const ContentCopy* copy) {
        while (n > 0) {
            if (at < windowStart || at >= windowStart + windowLength) {
                windowStart = at;
                // Near the end the window is shorter than kPiece. A length of 0 means a record
                // claims bytes past end_.
                windowLength = std::min<uint64_t>(window.size(), end_ - at);
                if (windowLength == 0)
                    throw EngineError("the finished pages kept beside the output end early");
                read(window.data(), size_t(windowLength), at);
            }
            const uint64_t piece = std::min(n, windowStart + windowLength - at);
            const char* from = window.data() + (at - windowStart);
            if (copy)
                (*copy)(std::string_view(from, size_t(piece)));
            else
                std::copy(from, from + piece, to), to += piece;
            at += piece;
            n -= piece;
        }
    };
    // One Page is reused. box and resources are resized for each record, and are empty where the
    // same flag left their length 0.
    Page p;
    for (size_t k = 0; k < offsets_.size(); ++k) {
        at = offsets_[k];
        Head head{};
        take(reinterpret_cast<char*>(&head), sizeof head, nullptr);
        p.same = head.same;
        p.box.resize(head.boxLength);
        take(p.box.data(), head.boxLength, nullptr);
        p.resources.resize(head.resourcesLength);
        take(p.resources.data(), head.resourcesLength, nullptr);
        p.contentLength = head.contentLength;
        bool copied = false;
        // The callback may call the copier it is given. The copier reads the content through take,
        // which advances at.
        page(p, [&](const ContentCopy& copy) {
            take(nullptr, head.contentLength, &copy);
            copied = true;
        });
        if (!copied) at += head.contentLength;
    }
}

}  // namespace engine
