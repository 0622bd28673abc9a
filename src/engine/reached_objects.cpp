// The objects of a file an output reaches (input_copy.h): what a file whose
// pages the output mostly leaves out brings to it, as a copy would bring
// it, read straight from the file's bytes rather than through the parser,
// which would parse every object stream it touches whole.
#include "engine/input_copy.h"  // first: it sets up the qpdf headers

#include "engine/field_records.h"

namespace engine {

std::optional<std::vector<bool>> reachedObjects(ImportSource& src, const std::vector<QPDFObjGen>& roots) {
    const FileLayout& layout = *src.layout;
    QFile input(src.path);
    if (!input.open(QIODevice::ReadOnly)) return std::nullopt;
    FileWindow file(input);
    std::vector<bool> reached(layout.entries.size(), false);
    std::vector<QPDFObjGen> next;
    const auto reach = [&](QPDFObjGen og) {
        // A page is the output's to give (a page it takes) or none: not
        // followed. Nor is a reference to nothing.
        if (!layout.has(og) || layout.isPage(og) || reached[size_t(og.getObj())]) return;
        reached[size_t(og.getObj())] = true;
        next.push_back(og);
    };
    for (const QPDFObjGen& og : roots) reach(og);
    std::vector<ObjectRef> refs;
    while (!next.empty()) {
        const QPDFObjGen og = next.back();
        next.pop_back();
        refs.clear();
        const bool read = readObjectText(file, layout, src.objectStreams, {og.getObj(), og.getGen()},
                                         [&](std::string_view text) {
                                             PdfScanner s(text);
                                             return s.skipValue(&refs);
                                         });
        if (!read) return std::nullopt;
        for (const ObjectRef& ref : refs) reach(QPDFObjGen(ref.number, ref.generation));
    }
    return reached;
}

}  // namespace engine
