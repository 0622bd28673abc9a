/*
 * Turns text into a zint vector symbol and copies it out as a Vector. The symbol is created under
 * a unique_ptr whose deleter frees it on every return, set to Unicode input (plus the UTF-8 ECI
 * for QR codes that need it), encoded from the text's UTF-8 bytes, and its rectangle and string
 * lists are copied over.
 */
#include "barcode/barcode.h"

#include <zint.h>

#include <memory>

namespace barcode {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

constexpr int kEciUtf8 = 26;

// True for empty text; any character above 0xFF makes it false.
bool fits_latin1(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF) return false;
    return true;
}

}  // namespace

Vector encode(int symbology, const QString& text) {
    Vector result;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    // Left alone, the encoder would store Japanese text as Shift JIS with no
    // ECI, which readers following the standard take for ISO 8859-1.
    if (symbology == kQrCode && !fits_latin1(text)) symbol->eci = kEciUtf8;
    const QByteArray data = text.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Results below ZINT_ERROR are warnings and keep the symbol; a missing vector also counts as
    // failure, with the encoder's error text.
    if (status >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromUtf8(symbol->errtxt);
        return result;
    }
    result.ok = true;
    result.width = symbol->vector->width;
    // Both lists are linked through next until null; each string's own length is passed, so no
    // terminator is relied on.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        result.rectangles.append({r->x, r->y, r->width, r->height});
    for (const zint_vector_string* s = symbol->vector->strings; s; s = s->next)
        result.strings.append(QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length));
    return result;
}

}  // namespace barcode
