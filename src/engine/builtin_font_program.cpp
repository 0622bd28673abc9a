/*
 * Reads a TrueType file into memory and opens it with FreeType from those bytes. Each WinAnsi code
 * is mapped through win_ansi_to_unicode to a glyph, and that glyph's unscaled advance is converted
 * to 1000 units per em. The bounding box, OS/2 heights, post italic angle and names are then read.
 * FreeType is shut down before returning, and the bytes are kept as the program to embed.
 */
#include "engine/builtin_font_program.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace {

// Font units into thousandths of the em, half away from zero.
int to_glyph_space(double units, double units_per_em) {
    // With 2048 units per em, an advance of 1229 gives 600.1, so 600.
    return int(std::lround(units * 1000.0 / units_per_em));
}

}  // namespace

char32_t win_ansi_to_unicode(int code) {
    // 0x80..0x9F differ from Latin-1; the rest of 0..255 is Latin-1 itself.
    static const char32_t high[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    // The 0 returned here makes the caller give the code the width of .notdef.
    if (code < 0 || code > 255) return 0;
    if (code >= 0x80 && code <= 0x9F) return high[code - 0x80];
    return char32_t(code);
}

BuiltinFontProgram read_builtin_font_program(const QString& path, int first_code, int last_code) {
    BuiltinFontProgram result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot read the font file ") + path;
        return result;
    }
    const QByteArray bytes = file.readAll();

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        result.error = QStringLiteral("Cannot start the font reader");
        return result;
    }
    FT_Face face = nullptr;
    // FreeType reads from `bytes` directly, so they must outlive the face, which is done before
    // returning.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.constData()),
                           FT_Long(bytes.size()), 0, &face) != 0 ||
        !FT_IS_SFNT(face) || face->units_per_EM == 0) {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
        result.error = QStringLiteral("Not a TrueType font: ") + path;
        return result;
    }
    // Lets FT_Get_Char_Index below take Unicode code points.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const double em = face->units_per_EM;

    auto advance_of = [&](FT_UInt glyph) {
        FT_Fixed advance = 0;
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance);
        return to_glyph_space(double(advance), em);
    };
    // Glyph 0 is .notdef in a TrueType font.
    const int notdef_width = advance_of(0);
    for (int code = first_code; code <= last_code; ++code) {
        const char32_t unicode = win_ansi_to_unicode(code);
        const FT_UInt glyph = unicode ? FT_Get_Char_Index(face, unicode) : 0;
        result.widths.append(glyph ? advance_of(glyph) : notdef_width);
    }

    result.bbox[0] = to_glyph_space(face->bbox.xMin, em);
    result.bbox[1] = to_glyph_space(face->bbox.yMin, em);
    result.bbox[2] = to_glyph_space(face->bbox.xMax, em);
    result.bbox[3] = to_glyph_space(face->bbox.yMax, em);
    // Ascent and descent come from the head box, not from hhea or OS/2.
    result.ascent = result.bbox[3];
    result.descent = result.bbox[1];
    // FreeType reports an absent OS/2 table with version 0xFFFF; cap and x heights exist only from
    // version 2.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->version >= 2) {
        result.cap_height = to_glyph_space(os2->sCapHeight, em);
        result.x_height = to_glyph_space(os2->sxHeight, em);
    }
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
        result.italic_angle = double(post->italicAngle) / 65536.0;
    if (const char* name = FT_Get_Postscript_Name(face)) result.postscript_name = QString::fromLatin1(name);
    if (face->family_name) result.family_name = QString::fromUtf8(face->family_name);

    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The bytes are stored only on success, so a result carrying an error has no program.
    result.program = bytes;
    return result;
}
