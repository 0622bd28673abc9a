#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Barcodes and QR codes as vectors: the dark bars or modules as rectangles and
// the human-readable texts, in the encoder's own units, for a writer that
// scales and paints them itself.
namespace barcode {

// Symbology numbers the encoder knows them by.
enum Symbology { kCode128 = 20, kEan13 = 13, kUpcA = 34, kCode39 = 8, kInterleaved2of5 = 3, kQrCode = 58 };

// One bar or module: x from the symbol's left edge, y downward from its top.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Vector {
    bool ok = false;
    // Why the data could not be encoded (the encoder's own words).
    QString error;
    // Total width of the symbol, quiet zones and text included.
    float width = 0;
    // Bars left to right for linear symbols; modules row by row for QR codes.
    QList<Rect> rectangles;
    // The human-readable texts in reading order.
    QStringList strings;
};

// Encodes the characters of `text` with the encoder's default settings for
// `symbology`. The encoder is given text, not bytes: it stores each
// character in the symbology's own character set (ISO 8859-1 for Code 128 and
// QR codes). A QR code whose text goes beyond that set is marked as UTF-8
// (ECI 26), so every reader gets the same characters back. Characters the
// symbology cannot hold (Code 128 beyond ISO 8859-1, letters in EAN or UPC)
// are an error. A result the encoder marks as an error gives ok false and no
// bars; a warning still gives the symbol.
Vector encode(int symbology, const QString& text);

}  // namespace barcode
