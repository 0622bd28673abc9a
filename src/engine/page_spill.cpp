#include "engine/page_spill.h"

#include "engine/engine_impl.h"  // EngineError
#include "engine/write_failure.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine {

namespace {
constexpr size_t kPiece = size_t(1) << 20;  // read back and written in pieces of this size
}

std::unique_ptr<PageSpill> PageSpill::create(const QString& folder) {
    std::unique_ptr<PageSpill> spill(new PageSpill());
    spill->file_.setFileTemplate(QDir(folder).filePath(QStringLiteral(".ov-XXXXXX.spill")));
    if (!spill->file_.open()) return nullptr;
    // Its own stream on the same file: the pages go through a large buffer
    // of ours, a system call per megabyte.
    spill->out_ = ::fdopen(::dup(spill->file_.handle()), "w+b");
    if (!spill->out_) return nullptr;
    spill->buffer_.resize(kPiece);
    std::setvbuf(spill->out_, spill->buffer_.data(), _IOFBF, spill->buffer_.size());
    return spill;
}

PageSpill::~PageSpill() {
    if (out_) std::fclose(out_);
    file_.remove();
}

void PageSpill::fail(int error) {
    failed_ = true;
    failure_ = error;
    throwWriteFailure(error, "the finished pages cannot be kept beside the output");
}

void PageSpill::put(const void* data, size_t size) {
    if (size && std::fwrite(data, 1, size, out_) != size) fail(errno);
    end_ += size;
}

void PageSpill::add(const std::string& box, const std::string& resources, std::string_view content,
                    QSizeF size) {
    if (failed_) throwWriteFailure(failure_, "the finished pages could not be kept beside the output");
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
    offsets_.push_back(end_);
    put(&head, sizeof head);
    put(box.data(), head.boxLength);
    put(resources.data(), head.resourcesLength);
    put(content.data(), size_t(head.contentLength));
    if (!(same & kSameBox)) lastBox_ = box;
    if (!(same & kSameResources)) lastResources_ = resources;
    if (!(same & kSameContent)) lastContent_.assign(content);
}

void PageSpill::flush() {
    if (failed_) throwWriteFailure(failure_, "the finished pages could not be kept beside the output");
    if (std::fflush(out_) != 0 || std::ferror(out_)) fail(errno);
}

void PageSpill::read(void* data, size_t size, uint64_t at) {
    char* to = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::pread(fileno(out_), to, size, off_t(at));
        if (got <= 0) {
            failed_ = true;
            throw EngineError("the finished pages kept beside the output cannot be read back");
        }
        to += got;
        at += uint64_t(got);
        size -= size_t(got);
    }
}

QSizeF PageSpill::size(size_t k) {
    flush();
    Head head{};
    read(&head, sizeof head, offsets_.at(k));
    return {head.width, head.height};
}

void PageSpill::readAll(
    const std::function<void(const Page&, const std::function<void(const ContentCopy&)>&)>& page) {
    flush();
    // Read through one window: the records are small and come in order.
    std::vector<char> window(kPiece);
    uint64_t windowStart = 0, windowLength = 0;
    uint64_t at = 0;
    const auto take = [&](char* to, uint64_t n, const ContentCopy* copy) {
        while (n > 0) {
            if (at < windowStart || at >= windowStart + windowLength) {
                windowStart = at;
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
        page(p, [&](const ContentCopy& copy) {
            take(nullptr, head.contentLength, &copy);
            copied = true;
        });
        if (!copied) at += head.contentLength;
    }
}

}  // namespace engine
