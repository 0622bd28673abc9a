#include "engine/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <QFileInfo>

#include <cstring>

namespace {

// Candidates are only taken from the head of fontconfig's ranking: past that the
// faces have nothing to do with the name asked for, and the defaults follow.
constexpr int kRankedCandidates = 8;

bool isTrueTypeOutline(FcPattern* font) {
    FcBool outline = FcFalse;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) return false;
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    return std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
}

// Calls `take` with each face at the head of fontconfig's ranking for the
// family that has TrueType outlines, best first, until it answers false.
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
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        if (!isTrueTypeOutline(font)) continue;
        ++taken;
        if (!take(font, file)) break;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(pattern);
}

void appendRanked(std::vector<FontLocation>& out, const QString& family, int weight, bool italic) {
    forRanked(family, weight, italic, [&out](FcPattern* font, FcChar8* file) {
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // Variable-font instances carry the named instance in the high bits;
        // only the face number is ours to use.
        out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(file)), index & 0xffff});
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
    forRanked(family, 400, false, [&matched](FcPattern* font, FcChar8*) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
            matched = QString::fromUtf8(reinterpret_cast<const char*>(name));
        return false;  // the first face is the one used
    });
    return matched;
}
