#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The eight built-in font faces the variable-data field list offers. Each face
// is three texts: the font dictionary, the font descriptor ("*FX1*" and
// "*FX2*" stand for the object numbers of the descriptor and of the program)
// and the font program stream object as upper-case hex text. They are built
// from the installed font files the first time a face is asked for and kept.
namespace Module1 {

enum class BuiltinFace {
    OpenSans,
    OpenSans_Italic,
    OpenSans_Bold,
    OpenSans_BoldItalic,
    TimesRoman,
    TimesRoman_Italic,
    TimesRoman_Bold,
    TimesRoman_BoldItalic,
};

struct BuiltinFontTexts {
    QString dictionary;   // text 1
    QString descriptor;   // text 2
    QString program_hex;  // text 3
    // Empty texts and a reason when the face's font file is missing or broken.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The face names as the field list shows them, in face order
// ("OpenSans-Regular", ..., "TimesRoman-Bold Italic").
QStringList builtin_face_names();
// The face of a field-list face name (letter case ignored).
std::optional<BuiltinFace> builtin_face(const QString& face_name);
// The installed font file a face is built from.
QString builtin_font_file(BuiltinFace face);
// The three texts of a face, built on first use and cached.
const BuiltinFontTexts& builtin_font(BuiltinFace face);

// The 24 texts by their global names: prefix + "_1", "_2", "_3".
#define OV_BUILTIN_FACE_TEXTS(prefix)                                                           \
    inline const QString& prefix##_1() { return builtin_font(BuiltinFace::prefix).dictionary; } \
    inline const QString& prefix##_2() { return builtin_font(BuiltinFace::prefix).descriptor; } \
    inline const QString& prefix##_3() { return builtin_font(BuiltinFace::prefix).program_hex; }
OV_BUILTIN_FACE_TEXTS(OpenSans)
OV_BUILTIN_FACE_TEXTS(OpenSans_Italic)
OV_BUILTIN_FACE_TEXTS(OpenSans_Bold)
OV_BUILTIN_FACE_TEXTS(OpenSans_BoldItalic)
OV_BUILTIN_FACE_TEXTS(TimesRoman)
OV_BUILTIN_FACE_TEXTS(TimesRoman_Italic)
OV_BUILTIN_FACE_TEXTS(TimesRoman_Bold)
OV_BUILTIN_FACE_TEXTS(TimesRoman_BoldItalic)
#undef OV_BUILTIN_FACE_TEXTS

}  // namespace Module1
