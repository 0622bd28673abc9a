#include "barcode/barcode.h"

#include <zint.h>

#include <memory>

namespace barcode {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

Vector encode(int symbology, const QByteArray& data) {
    Vector result;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    symbol->symbology = symbology;
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (status >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromUtf8(symbol->errtxt);
        return result;
    }
    result.ok = true;
    result.width = symbol->vector->width;
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        result.rectangles.append({r->x, r->y, r->width, r->height});
    for (const zint_vector_string* s = symbol->vector->strings; s; s = s->next)
        result.strings.append(QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length));
    return result;
}

}  // namespace barcode
