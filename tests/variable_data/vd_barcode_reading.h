#pragma once

#include <QString>

// Reading back the symbols a writer drew: page 1 rendered at 300 dpi by
// pdftoppm and decoded by two readers. zbarimg is the reader operators meet
// most; it guesses the character set of QR byte data and cannot read the
// FNC4 shifts of Code 128. The second reader (zxing-cpp, when the tests were
// built with it) reads a QR code's byte data as ISO 8859-1 unless an ECI says
// otherwise, as the QR standard has it, and reads Code 128 in full.
namespace vd_barcode_reading {

// The page as a PNG file in `folder`; "" when pdftoppm failed.
QString render_300dpi(const QString& pdf, const QString& folder);

// What `zbarimg --raw` prints for the picture, its last line ending cut.
QString zbar(const QString& png);

struct Read {
    bool found = false;
    QString text;      // the characters, per the ECI or ISO 8859-1 without one
    bool eci = false;  // the symbol carries an ECI
};
// Null when the tests were built without the second reader.
bool have_strict_reader();
Read strict(const QString& png);

}  // namespace vd_barcode_reading
