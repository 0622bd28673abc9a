#include "engine/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// Candidates are only taken from the head of fontconfig's ranking: past that the
// faces have nothing to do with the name asked for, and the defaults follow.
constexpr int kRankedCandidates = 8;

quint32 bigEndian32(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 4 > bytes.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Whether face `index` of the file is OpenType with a 'CFF ' table. fontconfig
// calls bare CFF files and variable CFF2 fonts "CFF" as well; neither can be
// embedded as an OpenType font program, so the table directory decides.
bool readsAsOpenTypeCff(const QString& path, int index) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray head = file.read(12);
    qint64 offset = 0;
    if (head.startsWith("ttcf")) {
        const quint32 faces = bigEndian32(head, 8);
        if (index < 0 || quint32(index) >= faces) return false;
        if (!file.seek(12 + 4 * qint64(index))) return false;
        offset = bigEndian32(file.read(4), 0);
        if (!file.seek(offset)) return false;
        head = file.read(12);
    }
    if (!head.startsWith("OTTO") || head.size() < 12) return false;
    const int tables = (quint8(head[4]) << 8) | quint8(head[5]);
    const QByteArray directory = file.read(16 * qint64(tables));
    for (int t = 0; t < tables && 16 * (t + 1) <= directory.size(); ++t) {
        if (directory.mid(16 * t, 4) == QByteArrayLiteral("CFF ")) return true;
    }
    return false;
}

// Asked for each candidate face: the answer is kept per file, since the same
// faces come up again and again.
bool isOpenTypeCff(const QString& path, int index) {
    static std::mutex mutex;
    static std::map<std::pair<QString, int>, bool> known;
    std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(path, index);
    if (auto it = known.find(key); it != known.end()) return it->second;
    const bool cff = readsAsOpenTypeCff(path, index);
    known.emplace(key, cff);
    return cff;
}

QString fileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(file));
}

// Variable-font instances carry the named instance in the high bits; only the
// face number is ours to use.
int faceIndexOf(FcPattern* font) {
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return index & 0xffff;
}

// The outlines the writer embeds: TrueType (glyf) as a TrueType font program,
// CFF inside OpenType as an OpenType one. Type 1, bitmaps and the rest are not.
bool isEmbeddable(FcPattern* font) {
    FcBool outline = FcFalse;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) return false;
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    const char* kind = reinterpret_cast<const char*>(format);
    if (std::strcmp(kind, "TrueType") == 0) return true;
    if (std::strcmp(kind, "CFF") == 0) return isOpenTypeCff(fileOf(font), faceIndexOf(font));
    return false;
}

// The family name of a face as the lists show it: the English one where the
// face gives names in several languages, else the first.
QString familyOf(FcPattern* font) {
    FcChar8* name = nullptr;
    FcChar8* lang = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0)
            return QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

// Calls `take` with each face at the head of fontconfig's ranking for the
// family that the writer can embed, best first, until it answers false.
template <class Take>
void forRanked(const QString& family, int weight, bool italic, Take take) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return;
    const QByteArray name = family.toUtf8();
    if (!name.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, static_cast<int>(FcWeightFromOpenTypeDouble(weight)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    int taken = 0;
    for (int i = 0; fonts && i < fonts->nfont && taken < kRankedCandidates; ++i) {
        FcPattern* font = fonts->fonts[i];
        if (fileOf(font).isEmpty() || !isEmbeddable(font)) continue;
        ++taken;
        if (!take(font)) break;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
}

void appendRanked(std::vector<FontLocation>& out, const QString& family, int weight, bool italic) {
    forRanked(family, weight, italic, [&out](FcPattern* font) {
        out.push_back({fileOf(font), faceIndexOf(font)});
        return true;
    });
}

}  // namespace

std::vector<FontLocation> locateFont(const QString& family, int weight, bool italic) {
    std::vector<FontLocation> out;
    if (FcInit()) {
        appendRanked(out, family, weight, italic);
        appendRanked(out, QStringLiteral("DejaVu Sans"), 400, false);
        appendRanked(out, QStringLiteral("Liberation Sans"), 400, false);
    }
    // Without a working fontconfig the two default faces are looked for where
    // Debian installs them.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"}) {
        if (QFileInfo::exists(QString::fromLatin1(path))) out.push_back({QString::fromLatin1(path), 0});
    }
    return out;
}

QString matchedFamily(const QString& family) {
    QString matched;
    if (!FcInit()) return matched;
    forRanked(family, 400, false, [&matched](FcPattern* font) {
        matched = familyOf(font);
        return false;  // the first face is the one used
    });
    return matched;
}

QString substituteFamily(const QString& family) {
    // Compared as fontconfig matches family names: letter case and blanks ignored.
    const auto bare = [](QString name) { return name.remove(QLatin1Char(' ')).toCaseFolded(); };
    QString used;
    const QString asked = bare(family);
    if (asked.isEmpty() || !FcInit()) return used;
    forRanked(family.trimmed(), 400, false, [&](FcPattern* font) {
        FcChar8* name = nullptr;
        bool same = false;
        for (int i = 0; !same && FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            same = bare(QString::fromUtf8(reinterpret_cast<const char*>(name))) == asked;
        if (!same) used = familyOf(font);
        return false;  // the first face is the one used
    });
    return used;
}

QStringList embeddableFamilies() {
    QStringList families;
    if (!FcInit()) return families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FONTFORMAT, FC_OUTLINE, FC_FILE,
                                           FC_INDEX, static_cast<char*>(nullptr));
    FcFontSet* fonts = pattern && wanted ? FcFontList(nullptr, pattern, wanted) : nullptr;
    QSet<QString> seen;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        if (!isEmbeddable(font)) continue;
        const QString family = familyOf(font);
        if (family.isEmpty() || seen.contains(family.toCaseFolded())) continue;
        seen.insert(family.toCaseFolded());
        families.append(family);
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (wanted) FcObjectSetDestroy(wanted);
    if (pattern) FcPatternDestroy(pattern);
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return families;
}
