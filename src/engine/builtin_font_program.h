#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the built-in font faces of the variable-data field list need from one
// TrueType file: its bytes, to embed whole, and its metrics in PDF glyph space
// (1000 units per em), so the font dictionary agrees with the program.
struct BuiltinFontProgram {
    QByteArray program;  // the font file, unchanged
    QString postscript_name;
    QString family_name;
    // Advance widths of the WinAnsi codes first_code..last_code, rounded; a
    // code the font has no glyph for gets the width of .notdef, which is what
    // a viewer draws for it.
    QList<int> widths;
    int ascent = 0;   // head yMax
    int descent = 0;  // head yMin (negative)
    int cap_height = 0;
    int x_height = 0;
    int bbox[4] = {0, 0, 0, 0};  // head xMin yMin xMax yMax
    double italic_angle = 0;     // post table, degrees
    QString error;               // empty on success
};

// Reads the font file at `path`; on failure only `error` is set.
BuiltinFontProgram read_builtin_font_program(const QString& path, int first_code, int last_code);

// The Unicode character WinAnsiEncoding gives `code`, or 0 for the five codes
// it leaves undefined (and codes outside 0..255).
char32_t win_ansi_to_unicode(int code);
