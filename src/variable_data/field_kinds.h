#pragma once

#include <QString>
#include <QStringList>

// The twelve kinds of field row and what each kind means for the list: its
// column headings, the alignment popups it uses, the cells a new row starts
// with and the barcode text size that follows a symbol's width. Kind names are
// compared without regard to letter case, like every text of the list.
namespace field_kinds {

enum Kind {
    kText = 0,
    kTextKern,
    kJpeg,
    kCode128,
    kEan13,
    kUpcA,
    kCode39,
    kCodeI25,
    kQrCode,
    kLine,
    kRectangle,
    kCircle,
    kNoKind = -1,
};

// "Text", "Text Kern", ... "Circle": the rows of the kind popup, in order.
const QStringList& names();

// The kind a Type cell names; kNoKind for any other text.
Kind kind_of(const QString& type_cell);

// Code 128, EAN 13, UPC A, Code 39 and Code i25.
bool is_linear_barcode(Kind kind);
// Jpeg, QR Code, Rectangle and Circle place a corner or centre: their anchor
// code has a vertical letter.
bool has_vertical_anchor(Kind kind);

// The eleven headings joined by tabs. A row just added shows "Length" over a
// line's length and "Color" over a linear barcode's colours; a row selected
// or duplicated shows "Width" and "Bar Code Color".
enum class Headings { Selected, Added };
QString headings(Kind kind, Headings variant);

// The anchor code of a kind from the letters of the three alignment popups
// (m: mtext_align, h: htext_align, v: vtext_align); a Type cell naming no kind
// takes m alone.
QString anchor_code(Kind kind, const QString& m, const QString& h, const QString& v);

// The human-readable text size of an EAN 13 / UPC A symbol `width_cell` mm
// wide: its width in points / 95 modules x 7 x 1.35, rounded to a whole number.
QString ean_text_size(const QString& width_cell);

// `size_cell` with its first number (up to the first ",") replaced by `s`.
QString replace_first_size(const QString& size_cell, const QString& s);

// What a new row of `kind` starts with.
struct NewRow {
    QStringList cells;       // eleven cells; the Color cell left empty
    const char* text_color;  // colour names the colour popups take
    const char* stroke_color;
};

// `font` is the face and style as the font popups show them ("Arial*Normal");
// `face` the face alone (the linear barcodes keep no style); `anchor` the
// row's anchor code.
NewRow new_row(Kind kind, const QString& font, const QString& face, const QString& anchor);

}  // namespace field_kinds
