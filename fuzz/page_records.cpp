// Any bytes as a file whose page tree is read straight from its bytes: every
// "n g obj" found stands in the layout at its offset, and object 1 is taken
// as the page tree's root (2 where 1 gives nothing). Each page's boxes are
// checked for sense, its content streams and resources read where they
// stand. Nothing given up on is a fault; a crash, an overread or undefined
// behaviour is, and so is a stream said to lie outside the file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/page_records.h"

namespace {

QString workPath() {
    static QTemporaryDir dir;
    return QDir(dir.path()).filePath(QStringLiteral("in.pdf"));
}

// Where each "n g obj" starts, as a cross-reference would give it.
FileLayout layoutOf(std::string_view bytes) {
    FileLayout layout;
    layout.fileSize = qint64(bytes.size());
    layout.startxref = layout.carried = layout.fileSize;
    for (size_t at = bytes.find(" obj"); at != std::string_view::npos; at = bytes.find(" obj", at + 1)) {
        // Back over "g", a space and "n".
        size_t i = at;
        const auto digitsBefore = [&](size_t& k) {
            const size_t end = k;
            while (k > 0 && bytes[k - 1] >= '0' && bytes[k - 1] <= '9' && end - k < 6) --k;
            return k < end;
        };
        if (!digitsBefore(i) || i == 0 || bytes[i - 1] != ' ') continue;
        const int generation = std::atoi(std::string(bytes.substr(i, at - i)).c_str());
        size_t j = i - 1;
        if (!digitsBefore(j)) continue;
        const int number = std::atoi(std::string(bytes.substr(j, i - 1 - j)).c_str());
        if (number <= 0 || number > 4096) continue;
        if (layout.entries.size() <= size_t(number)) layout.entries.resize(size_t(number) + 1);
        layout.entries[size_t(number)] = {1, generation, qint64(j), 0};
    }
    layout.size = int(layout.entries.size());
    layout.pages.assign(layout.entries.size(), false);
    return layout;
}

void check(const engine::ContentStream& s, qint64 fileSize) {
    const engine::ObjectExtent& e = s.extent;
    if (e.begin < 0 || e.dataBegin < e.begin || e.dataLength < 0 || e.dataBegin + e.dataLength > e.end ||
        e.end > fileSize)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = workPath();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const FileLayout layout = layoutOf(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::SourceBytes bytes(path);
    if (!bytes.isOpen()) return 0;
    for (const int root : {1, 2}) {
        const auto pages = engine::readPageRecords(bytes.window(), layout, {root, 0});
        if (!pages) continue;
        for (const engine::PageRecord& page : *pages) {
            for (const QRectF& box : {page.media, page.crop, page.visibleBox()})
                if (box.width() < 0 || box.height() < 0) std::abort();
            for (const engine::ObjectRef& ref : page.contents)
                if (auto s = engine::readContentStream(bytes.window(), layout, ref)) check(*s, qint64(size));
            engine::ObjectStreams streams;
            if (page.resources) (void)engine::isPlainDictionary(bytes.peek(), layout, *page.resources, streams);
        }
        break;
    }
    return 0;
}
