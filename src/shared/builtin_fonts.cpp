/*
 * Ties each of eight built-in faces to an installed TrueType file. On first request, it builds the
 * PDF texts needed to embed that face: the font dictionary, its descriptor and the compressed font
 * program as upper-case hex. kFaces and kLayouts are both indexed by the face's enum value, so
 * their rows must stay in enum order. Names are looked up in kFaces without regard to case.
 * builtin_font reads a file only when its face is first asked for and keeps the result, a read
 * error included, for later calls.
 */
#include "shared/builtin_fonts.h"

#include "engine/builtin_font_program.h"

#include <QByteArray>

#include <array>

namespace Module1 {

namespace {

// Face enum, the name the operator uses, and the file the program is read from.
struct FaceFile {
    BuiltinFace face;
    const char* face_name;
    const char* file;
};

// The dictionary layout and classification of each face. The Open Sans faces
// keep their established names; the serif faces embed Liberation Serif (the
// metric-compatible free face), so they are named after the face they carry.
struct FaceLayout {
    // A null name or family is taken from the program read from the file.
    const char* base_font;  // nullptr: the embedded program's PostScript name
    const char* font_name;
    const char* family;  // nullptr: the embedded program's family name
    // The character range is passed to the program reader and written into the dictionary; the
    // widths array covers it.
    int first_char;
    int last_char;
    int flags;
    int italic_angle;
    int font_weight;
    int stem_v;
    bool trailing_cr;  // the serif programs end with one more CR
};

// The first four rows give fixed names. The last four take their names and family from the
// embedded program and use a narrower range starting at 32.
constexpr std::array<FaceLayout, 8> kLayouts = {{
    {"OpenSans", "OpenSans", "Open Sans", 0, 255, 32, 0, 400, 84, false},
    {"OpenSans-Italic", "OpenSans,Italic", "Open Sans", 0, 255, 96, -12, 400, 84, false},
    {"OpenSans-Bold", "OpenSans,Bold", "Open Sans", 0, 255, 32, 0, 700, 148, false},
    {"OpenSans-BoldItalic", "OpenSans,BoldItalic", "Open Sans", 0, 255, 96, -12, 700, 144, false},
    {nullptr, nullptr, nullptr, 32, 174, 34, 0, 400, 80, true},
    {nullptr, nullptr, nullptr, 32, 169, 98, -17, 400, 72, true},
    {nullptr, nullptr, nullptr, 32, 169, 34, 0, 700, 136, true},
    {nullptr, nullptr, nullptr, 32, 169, 98, -17, 700, 124, true},
}};

constexpr std::array<FaceFile, 8> kFaces = {{
    {BuiltinFace::OpenSans, "OpenSans-Regular", "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"},
    {BuiltinFace::OpenSans_Italic, "OpenSans-Italic",
     "/usr/share/fonts/truetype/open-sans/OpenSans-Italic.ttf"},
    {BuiltinFace::OpenSans_Bold, "OpenSans-Bold", "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf"},
    {BuiltinFace::OpenSans_BoldItalic, "OpenSans-Bold Italic",
     "/usr/share/fonts/truetype/open-sans/OpenSans-BoldItalic.ttf"},
    {BuiltinFace::TimesRoman, "TimesRoman-Regular",
     "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"},
    {BuiltinFace::TimesRoman_Italic, "TimesRoman-Italic",
     "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf"},
    {BuiltinFace::TimesRoman_Bold, "TimesRoman-Bold",
     "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"},
    {BuiltinFace::TimesRoman_BoldItalic, "TimesRoman-Bold Italic",
     "/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf"},
}};

// Indexes by the enum value without checking entry.face, which relies on kFaces being in enum
// order.
const FaceFile& file_of(BuiltinFace face) { return kFaces[size_t(face)]; }

}  // namespace

QStringList builtin_face_names() {
    QStringList names;
    // Names come out in kFaces order.
    for (const FaceFile& entry : kFaces) names.append(QString::fromLatin1(entry.face_name));
    return names;
}

// A case-insensitive match, so "opensans-bold" finds the bold face; an unknown name gives nullopt.
std::optional<BuiltinFace> builtin_face(const QString& face_name) {
    for (const FaceFile& entry : kFaces)
        if (face_name.compare(QLatin1String(entry.face_name), Qt::CaseInsensitive) == 0) return entry.face;
    return std::nullopt;
}

QString builtin_font_file(BuiltinFace face) { return QString::fromLatin1(file_of(face).file); }

namespace {

QString text_or(const char* fixed, const QString& fallback) {
    return fixed ? QString::fromLatin1(fixed) : fallback;
}

// A PDF literal string: backslash, parentheses escaped.
QString literal(QString text) {
    // Backslashes are escaped first; otherwise the backslashes added before parentheses would be
    // doubled again. For example, "a(b" becomes "(a\(b)".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('('), QLatin1String("\\("));
    text.replace(QLatin1Char(')'), QLatin1String("\\)"));
    return QLatin1Char('(') + text + QLatin1Char(')');
}

// A PDF name has no blanks; the PostScript names of the installed faces have
// none either, but a name is never allowed to break the dictionary.
QString name_text(QString name) {
    name.remove(QLatin1Char(' '));
    return name;
}

BuiltinFontTexts build(BuiltinFace face) {
    const FaceFile& entry = file_of(face);
    const FaceLayout& layout = kLayouts[size_t(face)];
    const BuiltinFontProgram font =
        read_builtin_font_program(QString::fromLatin1(entry.file), layout.first_char, layout.last_char);
    BuiltinFontTexts texts;
    // A failed read returns only the error, and builtin_font caches it like any other result.
    if (!font.error.isEmpty()) {
        texts.error = font.error;
        return texts;
    }
    const QString base_font = name_text(text_or(layout.base_font, font.postscript_name));
    const QString font_name = name_text(text_or(layout.font_name, font.postscript_name));
    const QString family = text_or(layout.family, font.family_name);

    QStringList widths;
    for (int width : font.widths) widths.append(QString::number(width));
    // "*FX1* 0 R" and "*FX2* 0 R" stand where the descriptor and font-file references belong; this
    // code leaves the markers as they are. Each .arg fills the lowest-numbered marker still
    // present, so the two-argument call fills %2 and %3.
    texts.dictionary = QStringLiteral(
                           "<</Subtype/TrueType/FontDescriptor *FX1* 0 R/LastChar %1/Widths[%2]"
                           "/BaseFont/%3/FirstChar %4/Encoding/WinAnsiEncoding/Type/Font>>")
                           .arg(layout.last_char)
                           .arg(widths.join(QLatin1Char(' ')), base_font)
                           .arg(layout.first_char);

    // The chain fills %1 through %14 in order, so a new entry must go at its number's place in the
    // chain.
    texts.descriptor =
        QStringLiteral(
            "<</StemV %1/FontName/%2/FontFile2 *FX2* 0 R/FontStretch/Normal/FontWeight %3/Flags %4"
            "/Descent %5/FontBBox[%6 %7 %8 %9]/Ascent %10/FontFamily%11/CapHeight %12/XHeight %13"
            "/Type/FontDescriptor/ItalicAngle %14>>")
            .arg(layout.stem_v)
            .arg(font_name)
            .arg(layout.font_weight)
            .arg(layout.flags)
            .arg(font.descent)
            .arg(font.bbox[0])
            .arg(font.bbox[1])
            .arg(font.bbox[2])
            .arg(font.bbox[3])
            .arg(font.ascent)
            .arg(literal(family))
            .arg(font.cap_height)
            .arg(font.x_height)
            .arg(layout.italic_angle);

    // qCompress puts the uncompressed size in front of a plain zlib stream.
    const QByteArray compressed = qCompress(font.program, 9).mid(4);
    // Length is the compressed size and Length1 the size of the font program before compression,
    // as the FlateDecode stream requires.
    QByteArray object = "<</Length " + QByteArray::number(compressed.size()) +
                        "/Filter/FlateDecode/Length1 " + QByteArray::number(font.program.size()) +
                        ">>stream\r\n";
    object += compressed;
    object += "\rendstream\rendobj";
    // The last four layout rows add one more CR after endobj.
    if (layout.trailing_cr) object += '\r';
    // The whole object, header through endobj, is handed over as upper-case hex.
    texts.program_hex = QString::fromLatin1(object.toHex().toUpper());
    return texts;
}

}  // namespace

const BuiltinFontTexts& builtin_font(BuiltinFace face) {
    // Built on first use: the programs are large and most runs need none.
    static std::array<std::optional<BuiltinFontTexts>, 8> cache;
    std::optional<BuiltinFontTexts>& texts = cache[size_t(face)];
    if (!texts) texts = build(face);
    return *texts;
}

}  // namespace Module1
