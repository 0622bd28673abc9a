#include "engine/font_subset.h"

#include <hb-subset.h>
#include <hb.h>

#include <QList>

#include <optional>

#include "engine/font_cmap.h"

namespace {

// The face reduced to `glyphs` with HarfBuzz. Glyph ids stay where they were
// (the content streams already hold them), so the dropped glyphs leave empty
// slots that cost a few bytes each. Layout tables go: nothing in a PDF reads them.
std::optional<std::string> subsetFont(const FontFace& face, const std::map<uint32_t, std::u32string>& used) {
    const std::string& bytes = face.fileBytes();
    if (bytes.empty()) return std::nullopt;
    hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* source = hb_face_create(blob, static_cast<unsigned>(face.faceIndex()));
    hb_blob_destroy(blob);

    std::optional<std::string> result;
    if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
        hb_set_t* glyphs = hb_subset_input_glyph_set(input);
        hb_set_add(glyphs, 0);
        for (const auto& [glyph, text] : used) {
            hb_set_add(glyphs, glyph);
            // Keep a cmap entry for the characters that actually reach their own
            // glyph; some viewers look at the embedded cmap when they extract.
            if (glyph != 0 && text.size() == 1) hb_set_add(hb_subset_input_unicode_set(input), text[0]);
        }
        hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (hb_tag_t tag :
             {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
              HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'), HB_TAG('J', 'S', 'T', 'F'),
              HB_TAG('D', 'S', 'I', 'G'), HB_TAG('M', 'A', 'T', 'H')})
            hb_set_add(drop, tag);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);

        if (hb_face_t* subset = hb_subset_or_fail(source, input)) {
            hb_blob_t* out = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char* data = hb_blob_get_data(out, &length);
            if (data && length > 0) result = std::string(data, length);
            hb_blob_destroy(out);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(source);
    return result;
}

// The bare 'CFF ' table of face `index` of an OpenType file.
std::optional<std::string> cffTable(const std::string& openType, unsigned index) {
    hb_blob_t* blob = hb_blob_create(openType.data(), static_cast<unsigned>(openType.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, index);
    hb_blob_destroy(blob);
    hb_blob_t* table = hb_face_reference_table(face, HB_TAG('C', 'F', 'F', ' '));
    unsigned length = 0;
    const char* data = hb_blob_get_data(table, &length);
    std::optional<std::string> result;
    if (data && length > 0) result = std::string(data, length);
    hb_blob_destroy(table);
    hb_face_destroy(face);
    return result;
}

// /W array: runs of consecutive CIDs share one width list.
QPDFObjectHandle widthArray(const FontFace& face, const std::map<uint32_t, std::u32string>& used) {
    std::map<uint32_t, int> widths;  // by CID
    for (const auto& entry : used) {
        const double width = face.advanceUnits(entry.first) * 1000.0 / face.unitsPerEm();
        widths.emplace(face.cidFor(entry.first), static_cast<int>(width + 0.5));
    }
    QPDFObjectHandle w = QPDFObjectHandle::newArray();
    QPDFObjectHandle run;
    long next = -1;
    for (const auto& [cid, width] : widths) {
        if (static_cast<long>(cid) != next) {
            run = QPDFObjectHandle::newArray();
            w.appendItem(QPDFObjectHandle::newInteger(cid));
            w.appendItem(run);
        }
        run.appendItem(QPDFObjectHandle::newInteger(width));
        next = static_cast<long>(cid) + 1;
    }
    return w;
}

// The text each CID stands for, for the ToUnicode map.
std::map<uint32_t, std::u32string> textByCid(const FontFace& face,
                                             const std::map<uint32_t, std::u32string>& used) {
    std::map<uint32_t, std::u32string> byCid;
    for (const auto& [glyph, text] : used) byCid.emplace(face.cidFor(glyph), text);
    return byCid;
}

QPDFObjectHandle nameOf(const std::string& name) { return QPDFObjectHandle::newName("/" + name); }

}  // namespace

FontSubset::FontSubset(std::shared_ptr<const FontFace> face) : face_(std::move(face)) {
    if (!face_) face_ = FontFace::resolve(QString(), 0);
}

std::string FontSubset::encode(const QString& text) {
    std::string out;
    const auto codes = text.toUcs4();
    out.reserve(static_cast<size_t>(codes.size()) * 2);
    for (char32_t code : codes) {
        const uint32_t glyph = face_->glyphFor(code);
        const uint32_t cid = face_->cidFor(glyph);
        out.push_back(static_cast<char>((cid >> 8) & 0xff));
        out.push_back(static_cast<char>(cid & 0xff));
        used_.try_emplace(glyph, std::u32string(1, code));
    }
    return out;
}

std::string FontSubset::subsetTag() const {
    // Derived from the face and the glyphs, so the same subset always gets the
    // same tag and two different subsets of one face in a document do not clash.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    for (QChar c : face_->postscriptName()) mix(c.unicode());
    for (const auto& entry : used_) mix(entry.first + 0x10000u);
    std::string tag(6, 'A');
    for (char& c : tag) {
        c = static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

QPDFObjectHandle FontSubset::write(QPDF& doc) const {
    const FontFace& face = *face_;
    const std::string postscript = face.postscriptName().toStdString();
    const std::string baseFont = subsetTag() + "+" + postscript;
    const FontFace::Descriptor d = face.descriptor();

    QPDFObjectHandle descriptor = QPDFObjectHandle::newDictionary();
    descriptor.replaceKey("/Type", nameOf("FontDescriptor"));
    descriptor.replaceKey("/FontName", nameOf(baseFont));
    // Symbolic: the glyphs are reached by id, never through a standard encoding.
    int flags = 4;
    if (d.fixedPitch) flags |= 1;
    if (d.serif) flags |= 2;
    if (face.isItalic()) flags |= 64;
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(flags));
    QPDFObjectHandle bbox = QPDFObjectHandle::newArray();
    for (int v : d.bbox) bbox.appendItem(QPDFObjectHandle::newInteger(v));
    descriptor.replaceKey("/FontBBox", bbox);
    descriptor.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(d.italicAngle));
    descriptor.replaceKey("/Ascent", QPDFObjectHandle::newInteger(d.ascent));
    descriptor.replaceKey("/Descent", QPDFObjectHandle::newInteger(d.descent));
    descriptor.replaceKey("/CapHeight", QPDFObjectHandle::newInteger(d.capHeight));
    descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(d.stemV));

    // CFF outlines go into the PDF inside their OpenType file: the writer's
    // output is PDF 1.6 at least, which is where FontFile3 /OpenType begins.
    // A CID-keyed CFF goes in bare instead (CIDFontType0C): readers agree
    // that its CIDs lead to glyphs through its charset only there, while some
    // take the CIDs of an OpenType wrapper for glyph ids.
    const bool cff = face.hasCffOutlines();
    const bool cidKeyed = face.isCidKeyed();
    std::optional<std::string> program = subsetFont(face, used_);
    unsigned programFace = 0;
    // A face HarfBuzz cannot subset is embedded whole, as long as it is a
    // single-face file; a face from a collection cannot stand alone that way,
    // though its CFF table can.
    if (!program && (face.faceIndex() == 0 || cidKeyed) && !face.fileBytes().empty()) {
        program = face.fileBytes();
        programFace = static_cast<unsigned>(face.faceIndex());
    }
    if (program && cidKeyed) program = cffTable(*program, programFace);
    if (program) {
        QPDFObjectHandle file = QPDFObjectHandle::newStream(&doc, *program);
        if (cff) {
            file.getDict().replaceKey("/Subtype", nameOf(cidKeyed ? "CIDFontType0C" : "OpenType"));
            descriptor.replaceKey("/FontFile3", file);
        } else {
            file.getDict().replaceKey("/Length1",
                                      QPDFObjectHandle::newInteger(static_cast<long long>(program->size())));
            descriptor.replaceKey("/FontFile2", file);
        }
    }

    const FontFace::CharacterCollection collection = face.characterCollection();
    QPDFObjectHandle systemInfo = QPDFObjectHandle::newDictionary();
    systemInfo.replaceKey("/Registry", QPDFObjectHandle::newString(collection.registry));
    systemInfo.replaceKey("/Ordering", QPDFObjectHandle::newString(collection.ordering));
    systemInfo.replaceKey("/Supplement", QPDFObjectHandle::newInteger(collection.supplement));

    QPDFObjectHandle cidFont = QPDFObjectHandle::newDictionary();
    cidFont.replaceKey("/Type", nameOf("Font"));
    cidFont.replaceKey("/Subtype", nameOf(cff ? "CIDFontType0" : "CIDFontType2"));
    cidFont.replaceKey("/BaseFont", nameOf(baseFont));
    cidFont.replaceKey("/CIDSystemInfo", systemInfo);
    cidFont.replaceKey("/FontDescriptor", doc.makeIndirectObject(descriptor));
    cidFont.replaceKey("/DW", QPDFObjectHandle::newInteger(1000));
    cidFont.replaceKey("/W", widthArray(face, used_));
    // A CIDFontType0 reaches its glyphs through the font program itself.
    if (!cff) cidFont.replaceKey("/CIDToGIDMap", nameOf("Identity"));

    QPDFObjectHandle descendants = QPDFObjectHandle::newArray();
    descendants.appendItem(doc.makeIndirectObject(cidFont));

    QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
    font.replaceKey("/Type", nameOf("Font"));
    font.replaceKey("/Subtype", nameOf("Type0"));
    font.replaceKey("/BaseFont", nameOf(baseFont));
    font.replaceKey("/Encoding", nameOf("Identity-H"));
    font.replaceKey("/DescendantFonts", descendants);
    font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&doc, toUnicodeCMap(textByCid(face, used_))));
    return doc.makeIndirectObject(font);
}
