#pragma once

// The finished pages of a long output, kept in a temporary file beside it
// rather than as objects in memory: a run of a million pages would otherwise
// hold every page until the file is written. Each page is kept as what its
// dictionary needs (its MediaBox and resources as PDF text, their references
// to the document's own objects) and its content stream as deflated bytes.
// A page alike to the one before it (same box, same resources, same content)
// notes only that, and the writer gives both one object
// (spilled_document_writer.cpp).
//
// The file is removed with the spill, whatever happened. Where its disk has
// no more room for a page, the room the engine's set-aside decoded streams
// take there is given back first (`giveRoom`).

#include "engine/output_file.h"

#include <QSizeF>
#include <QString>
#include <QTemporaryFile>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PageSpill {
public:
    // What a spilled page shares with the page spilled before it.
    enum Same : uint32_t { kSameBox = 1, kSameResources = 2, kSameContent = 4 };

    // A spill in `folder`, or nothing where no file can be made there.
    static std::unique_ptr<PageSpill> create(const QString& folder, OutputFile::RoomGiver giveRoom = {});
    ~PageSpill();
    PageSpill(const PageSpill&) = delete;
    PageSpill& operator=(const PageSpill&) = delete;

    // Keeps a finished page. Throws EngineError (WriteFailed for room or
    // size) where the file cannot take it; the spill is then unusable.
    void add(const std::string& box, const std::string& resources, std::string_view content, QSizeF size);
    size_t count() const { return offsets_.size(); }
    // The size of spilled page `k` (in the order spilled).
    QSizeF size(size_t k);

    // One page as read back.
    struct Page {
        uint32_t same = 0;
        std::string box, resources;  // empty where the same as before
        uint64_t contentLength = 0;
    };
    // Reads every page in order: `page` gets each, and may copy its content
    // bytes, in pieces, through the `content` call it is handed.
    using ContentCopy = std::function<void(std::string_view piece)>;
    void readAll(
        const std::function<void(const Page&, const std::function<void(const ContentCopy&)>&)>& page);

    QString fileName() const { return file_.fileName(); }

private:
    PageSpill() = default;
    struct Head {
        double width, height;
        uint32_t same;
        uint32_t boxLength, resourcesLength;
        uint32_t unused;
        uint64_t contentLength;
    };
    void put(const void* data, size_t size);
    void read(void* data, size_t size, uint64_t at);

    QTemporaryFile file_;
    std::unique_ptr<OutputFile> out_;  // its own descriptor of the same file
    uint64_t end_ = 0;                 // bytes written so far
    std::vector<uint64_t> offsets_;    // where each page's record starts
    // The page before, to see what the next one shares with it.
    std::string lastBox_, lastResources_, lastContent_;
};

}  // namespace engine
