/*
 * Finds a row's Kind from its Type cell text by the text's place in names(). From the kind it
 * derives the column headings, which alignment popups make up the anchor code, and the cells a new
 * row starts with. The enum values follow the order of names(), so Kind(i) and names().value(kind)
 * convert both ways, and kNoKind (-1) gives value() an empty name. EAN 13 and UPC A take their
 * text size from the symbol width through ean_text_size, and replace_first_size writes that size
 * into the first number of a Size cell.
 */
#include "variable_data/field_kinds.h"

#include "shared/bounded_number.h"
#include "shared/units.h"
#include "variable_data/vd_job.h"

#include <cmath>

namespace field_kinds {

const QStringList& names() {
    // The order must match the Kind enum: kind_of returns the index of the match as the Kind.
    static const QStringList kinds{"Text",    "Text Kern", "Jpeg",    "Code 128", "EAN 13",    "UPC A",
                                   "Code 39", "Code i25",  "QR Code", "Line",     "Rectangle", "Circle"};
    return kinds;
}

Kind kind_of(const QString& type_cell) {
    const QStringList& kinds = names();
    for (int i = 0; i < kinds.size(); ++i) {
        // The first case-insensitive match wins, so "text kern" and "TEXT KERN" both give
        // kTextKern.
        if (kinds.at(i).compare(type_cell, Qt::CaseInsensitive) == 0) return Kind(i);
    }
    return kNoKind;
}

bool is_linear_barcode(Kind kind) {
    return kind == kCode128 || kind == kEan13 || kind == kUpcA || kind == kCode39 || kind == kCodeI25;
}

bool has_vertical_anchor(Kind kind) {
    return kind == kJpeg || kind == kQrCode || kind == kRectangle || kind == kCircle;
}

QString headings(Kind kind, Headings variant) {
    // The kinds rename only slots 5, 6, 9 and 10 by index (Max.Wd, Leading, Size, Color), so these
    // eleven must stay in column order.
    QStringList h{"Type",    "X (mm)", "Y (mm)", "Align", "Angle", "Max.Wd",
                  "Leading", "Text",   "Font",   "Size",  "Color"};
    const bool added = variant == Headings::Added;
    switch (kind) {
        case kText:
        case kNoKind:
            break;
        case kTextKern:
            h[5] = "Kern";
            break;
        case kJpeg:
            // The comma operator sets all four headings in one statement.
            h[5] = "Width", h[6] = "Height", h[9] = "Radius", h[10] = "Outline";
            break;
        case kQrCode:
            h[5] = "Width", h[6] = "Height", h[9] = "S,B,G";
            break;
        case kCode128:
        case kEan13:
        case kUpcA:
        case kCode39:
        case kCodeI25:
            h[5] = "Width", h[6] = "Height", h[9] = "S,B,G";
            h[10] = added ? "Color" : "Bar Code Color";
            break;
        case kLine:
            // A line has no second measure: its Leading heading is a single space, so the column
            // shows no heading text.
            h[5] = added ? "Length" : "Width", h[6] = " ", h[10] = "Outline";
            break;
        case kRectangle:
            h[5] = "Width", h[6] = "Height", h[9] = "S,Rad", h[10] = "Outline";
            break;
        case kCircle:
            h[5] = "X-Axis", h[6] = "Y-Axis", h[10] = "Outline";
            break;
    }
    return h.join(QLatin1Char('\t'));
}

QString anchor_code(Kind kind, const QString& m, const QString& h, const QString& v) {
    // Text Kern joins the middle and horizontal letters, for example "T" and "C" give "TC". The
    // vertical kinds join middle and vertical, and every other kind takes the middle letter alone.
    if (kind == kTextKern) return m + h;
    if (has_vertical_anchor(kind)) return m + v;
    return m;
}

QString ean_text_size(const QString& width_cell) {
    const double points = Module1::val(Module1::mm(Module1::val(width_cell)));
    // With the 30 mm width a new barcode row starts with, and points at 72 per inch, this is about
    // 85.04 / 95 x 9.45 ≈ 8.46, which rounds to 8.
    return QString::number(Module1::bounded_whole(std::round(points / 95 * 7 * 1.35)));
}

QString replace_first_size(const QString& size_cell, const QString& s) {
    // Example: size "10,2,0" with s "8" gives "8,2,0"; a cell with no comma is replaced whole, so
    // "12" gives "8".
    const qsizetype comma = size_cell.indexOf(QLatin1Char(','));
    return comma < 0 ? s : s + size_cell.mid(comma);
}

NewRow new_row(Kind kind, const QString& font, const QString& face, const QString& anchor) {
    // X, Y and Angle are the same for every kind; so are the empty Text and
    // the two measures of most kinds.
    QStringList cells(vd_col::Count);
    // For kNoKind, value(-1) leaves the Type cell empty.
    cells[vd_col::Type] = names().value(kind);
    cells[vd_col::X] = "10";
    cells[vd_col::Y] = "10";
    cells[vd_col::Align] = anchor;
    cells[vd_col::Angle] = "0";
    cells[vd_col::MaxWd] = "30";
    cells[vd_col::Leading] = "30";
    cells[vd_col::Font] = font;
    // Black text and no stroke are the defaults; only the kinds that differ change them below.
    NewRow row{cells, "Black", "None"};
    QStringList& c = row.cells;
    switch (kind) {
        case kText:
        case kNoKind:
            // kNoKind starts as a plain text row: no width, leading 4, size 10.
            c[vd_col::MaxWd] = "", c[vd_col::Leading] = "4", c[vd_col::Size] = "10";
            break;
        case kTextKern:
            c[vd_col::MaxWd] = "5", c[vd_col::Leading] = "4", c[vd_col::Size] = "10";
            break;
        case kJpeg:
            c[vd_col::Size] = "0";
            row.text_color = "None";
            break;
        case kQrCode:
            // QR Code keeps Width and Height at 30 and lists three numbers under its S,B,G
            // heading.
            c[vd_col::Size] = "0,2,2";
            row.text_color = "None", row.stroke_color = "Black";
            break;
        case kLine:
            c[vd_col::Leading] = "", c[vd_col::Size] = "10";
            break;
        case kRectangle:
            c[vd_col::Size] = "10,2";
            break;
        case kCircle:
            c[vd_col::Size] = "0";
            break;
        case kEan13:
        case kUpcA:
        case kCode128:
        case kCode39:
        case kCodeI25:
            c[vd_col::Leading] = "10";
            // Linear barcodes get the bare face, with no "*style" part.
            c[vd_col::Font] = face;
            // A new EAN 13 row with the 30 mm width gets about "8,2,0"; the other linear barcodes
            // get "10,2,0".
            c[vd_col::Size] =
                (kind == kEan13 || kind == kUpcA ? ean_text_size(c[vd_col::MaxWd]) : QStringLiteral("10")) +
                ",2,0";
            row.stroke_color = "Black";
            break;
    }
    return row;
}

}  // namespace field_kinds
