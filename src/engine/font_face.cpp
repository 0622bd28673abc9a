/*
 * Loads one face from a font file through FreeType and copies out everything later calls need:
 * names, outline kind, CIDs, the Unicode cmap, advance widths and descriptor metrics. The FreeType
 * face is then freed. resolve turns a family and style into a cache key and asks locateFont for
 * candidates. It loads the first candidate FreeType accepts, sharing faces by file and face index,
 * and falls back to an empty face. The accessors only read that data, so textWidth and the glyph
 * lookups need no lock.
 */
#include "engine/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_CID_H

#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/font_locator.h"

// Everything a face needs after loading. FreeType is used only while loading:
// the cmap and the advance widths are copied out, so a face is immutable and
// can be measured from any thread without locking.
struct FontFaceData {
    QString path;
    int index = 0;
    // The whole file: FreeType reads the face from this buffer, and fileBytes later hands it to
    // the subsetter.
    std::string bytes;
    QString postscript;
    QString family;
    bool bold = false;
    bool italic = false;
    bool trueType = false;
    bool cff = false;
    std::vector<uint32_t> cids;  // CID by glyph id, for a CID-keyed CFF face only
    // Keeps the Adobe/Identity/0 defaults unless readCids finds a registry and ordering.
    FontFace::CharacterCollection collection;
    int unitsPerEm = 1000;
    int ascender = 0;   // font units, hhea
    int descender = 0;  // font units, hhea, negative below the baseline
    std::unordered_map<char32_t, uint32_t> cmap;
    // Its size is the glyph count; each value is clamped to 0..65535.
    std::vector<uint16_t> advances;  // font units, by glyph id
    FontFace::Descriptor descriptor;
};

namespace {

// The static initialiser runs once even under concurrent first calls; on failure it stays null and
// every load returns null.
FT_Library freetype() {
    // One library for the process; FreeType libraries are not freed before exit
    // on purpose, since faces may be measured until the very end.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
        return lib;
    }();
    return library;
}

// With 2048 units per em, 1638 units gives 1638*1000/2048 = 799.8, rounded to 800.
int toThousandths(long units, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * 1000.0 / unitsPerEm));
}

// A null buffer asks FreeType only for the table's length; a missing table reports an error or a
// zero length.
bool hasTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// A CID-keyed CFF font program is reached by CID, not by glyph id: keep the
// CID of every glyph and the character collection the CIDs belong to.
void readCids(FT_Face face, FontFaceData& data) {
    FT_Bool cidKeyed = 0;
    // Only CFF faces that FreeType reports as CID-keyed get cids, so isCidKeyed stays false for
    // all others.
    if (!data.cff || FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) != 0 || !cidKeyed) return;
    const char* registry = nullptr;
    const char* ordering = nullptr;
    FT_Int supplement = 0;
    if (FT_Get_CID_Registry_Ordering_Supplement(face, &registry, &ordering, &supplement) == 0 && registry &&
        ordering) {
        data.collection.registry = registry;
        data.collection.ordering = ordering;
        data.collection.supplement = supplement;
    }
    // A negative glyph count is treated as zero.
    const auto glyphs = static_cast<FT_UInt>(std::max<FT_Long>(face->num_glyphs, 0));
    data.cids.resize(glyphs);
    for (FT_UInt glyph = 0; glyph < glyphs; ++glyph) {
        FT_UInt cid = glyph;
        // A glyph whose CID cannot be read keeps its own id as CID.
        if (FT_Get_CID_From_Glyph_Index(face, glyph, &cid) != 0) cid = glyph;
        data.cids[glyph] = cid;
    }
}

// Reads one face out of a font file; null when FreeType cannot open it.
std::unique_ptr<FontFaceData> load(const QString& path, int index) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    QByteArray raw = file.readAll();
    if (raw.isEmpty()) return nullptr;

    auto data = std::make_unique<FontFaceData>();
    data->path = path;
    data->index = index;
    // FreeType reads the face from this memory without copying it, so the bytes must sit in data
    // before the face is created.
    data->bytes.assign(raw.constData(), static_cast<size_t>(raw.size()));

    FT_Library lib = freetype();
    // The lock is held up to FT_Done_Face, so face creation and release never overlap across
    // threads.
    static std::mutex loadMutex;  // FT_Library is not safe for concurrent face creation
    std::lock_guard<std::mutex> lock(loadMutex);
    FT_Face face = nullptr;
    if (!lib || FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(data->bytes.data()),
                                   static_cast<FT_Long>(data->bytes.size()), index, &face) != 0)
        return nullptr;
    // Bitmap-only faces and a zero em size are rejected, so every later division by unitsPerEm has
    // a nonzero divisor.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }

    const char* ps = FT_Get_Postscript_Name(face);
    data->postscript = ps ? QString::fromLatin1(ps) : QString();
    data->family = face->family_name ? QString::fromUtf8(face->family_name) : QString();
    // With no PostScript name the family stands in, and blanks are dropped: "Foo Sans" becomes
    // "FooSans".
    if (data->postscript.isEmpty()) data->postscript = data->family;
    data->postscript.remove(QLatin1Char(' '));
    data->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    data->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    data->trueType = hasTable(face, TTAG_glyf);
    // A face counts as CFF only when it has no glyf table.
    data->cff = !data->trueType && hasTable(face, TTAG_CFF);
    readCids(face, *data);
    data->unitsPerEm = face->units_per_EM;
    data->ascender = face->ascender;
    data->descender = face->descender;

    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_UInt glyph = 0;
    // The walk ends when FreeType reports glyph 0, which means no further code; emplace keeps the
    // first glyph seen for a code.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(face, code, &glyph))
        data->cmap.emplace(static_cast<char32_t>(code), glyph);

    const auto glyphs = static_cast<FT_UInt>(face->num_glyphs);
    std::vector<FT_Fixed> advances(glyphs, 0);
    // FT_LOAD_NO_SCALE makes the advances plain font units, not scaled 16.16 values.
    if (glyphs > 0) FT_Get_Advances(face, 0, glyphs, FT_LOAD_NO_SCALE, advances.data());
    data->advances.reserve(glyphs);
    for (FT_Fixed a : advances)
        data->advances.push_back(static_cast<uint16_t>(std::clamp<FT_Fixed>(a, 0, 65535)));

    const int upem = data->unitsPerEm;
    FontFace::Descriptor& d = data->descriptor;
    d.ascent = toThousandths(face->ascender, upem);
    d.descent = toThousandths(face->descender, upem);
    d.bbox[0] = toThousandths(face->bbox.xMin, upem);
    d.bbox[1] = toThousandths(face->bbox.yMin, upem);
    d.bbox[2] = toThousandths(face->bbox.xMax, upem);
    d.bbox[3] = toThousandths(face->bbox.yMax, upem);
    // Cap height falls back to the ascent unless OS/2 version 2 or later gives a positive
    // sCapHeight.
    d.capHeight = d.ascent;
    d.fixedPitch = FT_IS_FIXED_WIDTH(face);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        if (os2->version >= 2 && os2->sCapHeight > 0) d.capHeight = toThousandths(os2->sCapHeight, upem);
        // The class sits in the high byte of sFamilyClass; classes 1 through 7 are the serif ones.
        const int familyClass = os2->sFamilyClass >> 8;
        d.serif = familyClass >= 1 && familyClass <= 7;
        // Heavier faces get a wider stem; the value only guides viewers' hinting.
        d.stemV = 10 + 220 * (std::max<int>(os2->usWeightClass, 50) - 50) / 900;
    }
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        d.italicAngle = static_cast<int>(std::lround(post->italicAngle / 65536.0));

    // Nothing keeps a FreeType face: every value the accessors need was copied above.
    FT_Done_Face(face);
    return data;
}

// Family is trimmed and case-folded and weight normalised before use, so equal requests share one
// entry.
struct CacheKey {
    QString family;
    int weight;
    bool italic;
    bool operator<(const CacheKey& o) const {
        return std::tie(family, weight, italic) < std::tie(o.family, o.weight, o.italic);
    }
};

}  // namespace

FontFace::FontFace(std::unique_ptr<FontFaceData> data) : d_(std::move(data)) {}
FontFace::~FontFace() = default;

std::shared_ptr<const FontFace> FontFace::resolve(const QString& family, int style) {
    // Weight lives in bits 20 and up; 0 there means the regular weight.
    const int weight = (style >> 20) & 0x3ff;
    const bool italic = (style & 1) != 0;
    const CacheKey key{family.trimmed().toCaseFolded(), weight == 0 ? 400 : std::clamp(weight, 100, 1000),
                       italic};

    static std::mutex cacheMutex;
    // Request cache; byFile lets different requests that land on the same file and face index
    // share one FontFace.
    static std::map<CacheKey, std::shared_ptr<const FontFace>> cache;
    static std::map<std::pair<QString, int>, std::shared_ptr<const FontFace>> byFile;
    // The lock spans the whole load, so concurrent resolves run one after another.
    std::lock_guard<std::mutex> lock(cacheMutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<const FontFace> face;
    // A candidate that fails to load is skipped, but only successes are recorded, so it is tried
    // again by later resolves with other keys.
    for (const FontLocation& location : locateFont(key.family, key.weight, italic)) {
        const auto fileKey = std::make_pair(location.path, location.index);
        if (auto it = byFile.find(fileKey); it != byFile.end()) {
            face = it->second;
            break;
        }
        if (auto data = load(location.path, location.index)) {
            face = std::make_shared<const FontFace>(std::move(data));
            byFile.emplace(fileKey, face);
            break;
        }
    }
    // The empty face keeps unitsPerEm 1000 and has no advances, so glyphFor gives 0 and every
    // width is 0.
    if (!face) {
        // No usable font file at all: an empty face measures everything as zero
        // rather than leaving the caller without a font.
        auto empty = std::make_unique<FontFaceData>();
        empty->postscript = QStringLiteral("Missing");
        empty->family = QStringLiteral("Missing");
        face = std::make_shared<const FontFace>(std::move(empty));
    }
    // Fallbacks are cached too, so a missing family is searched for only once.
    cache.emplace(key, face);
    return face;
}

QString FontFace::postscriptName() const { return d_->postscript; }
QString FontFace::familyName() const { return d_->family; }
QString FontFace::filePath() const { return d_->path; }
int FontFace::faceIndex() const { return d_->index; }
bool FontFace::isBold() const { return d_->bold; }
bool FontFace::isItalic() const { return d_->italic; }
bool FontFace::hasTrueTypeOutlines() const { return d_->trueType; }
bool FontFace::hasCffOutlines() const { return d_->cff; }
bool FontFace::isCidKeyed() const { return !d_->cids.empty(); }
// Past the cids table, including every face that is not CID-keyed, the glyph id is returned
// unchanged.
uint32_t FontFace::cidFor(uint32_t glyph) const { return glyph < d_->cids.size() ? d_->cids[glyph] : glyph; }
FontFace::CharacterCollection FontFace::characterCollection() const { return d_->collection; }
int FontFace::unitsPerEm() const { return d_->unitsPerEm; }
int FontFace::glyphCount() const { return static_cast<int>(d_->advances.size()); }
FontFace::Descriptor FontFace::descriptor() const { return d_->descriptor; }
const std::string& FontFace::fileBytes() const { return d_->bytes; }

uint32_t FontFace::glyphFor(char32_t code) const {
    auto it = d_->cmap.find(code);
    return it == d_->cmap.end() ? 0 : it->second;
}

int FontFace::advanceUnits(uint32_t glyph) const {
    return glyph < d_->advances.size() ? d_->advances[glyph] : 0;
}

double FontFace::textWidth(const QString& text, double size) const {
    long units = 0;
    // toUcs4 counts a surrogate pair once; characters the face lacks add glyph 0's advance. At
    // 2048 units per em, two 1024-unit glyphs at size 12 give 12 points.
    for (char32_t code : text.toUcs4()) units += advanceUnits(glyphFor(code));
    return static_cast<double>(units) * size / d_->unitsPerEm;
}

// With 2048 units per em and an ascender of 1900, size 10 gives about 9.28 points.
double FontFace::ascent(double size) const { return d_->ascender * size / d_->unitsPerEm; }
double FontFace::descent(double size) const { return d_->descender * size / d_->unitsPerEm; }
