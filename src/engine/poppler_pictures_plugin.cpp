// The pictures plugin (see pictures_plugin.h): pages drawn by poppler.
#include <poppler-qt6.h>

#include "engine/pictures_plugin.h"

namespace {

// Takes ownership of a loaded document. A failed load or a locked document gives null, and the
// unique_ptr frees a locked one. release() passes ownership to the caller, which frees it through
// ov_pictures_close.
void* ready(std::unique_ptr<Poppler::Document> pdf) {
    if (!pdf || pdf->isLocked()) return nullptr;
    pdf->setRenderHint(Poppler::Document::Antialiasing, true);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return pdf.release();
}

}  // namespace

extern "C" {

// Default visibility keeps these calls exported under their C names, the names listed in
// pictures_plugin.h, so the engine can look them up in the loaded plugin.
__attribute__((visibility("default"))) void* ov_pictures_open(const QByteArray* data) {
    return ready(Poppler::Document::loadFromData(*data));
}

__attribute__((visibility("default"))) void* ov_pictures_open_file(const QString* path) {
    return ready(Poppler::Document::load(*path));
}

__attribute__((visibility("default"))) bool ov_pictures_page_size(void* document, int index, double* width,
                                                                  double* height) {
    auto page = static_cast<Poppler::Document*>(document)->page(index);
    // A null page means the index is out of range or the library could not open the page.
    if (!page) return false;
    const QSizeF size = page->pageSizeF();
    *width = size.width();
    *height = size.height();
    return true;
}

__attribute__((visibility("default"))) bool ov_pictures_render(void* document, int index, double xdpi,
                                                               double ydpi, QImage* out) {
    auto page = static_cast<Poppler::Document*>(document)->page(index);
    if (!page) return false;
    *out = page->renderToImage(xdpi, ydpi);
    // The image is replaced even when drawing fails; a null image then makes the result false.
    return !out->isNull();
}

__attribute__((visibility("default"))) bool ov_pictures_every_page_opens(void* document) {
    auto* pdf = static_cast<Poppler::Document*>(document);
    // Stops at the first page that does not open.
    for (int i = 0, n = pdf->numPages(); i < n; ++i)
        if (!pdf->page(i)) return false;
    return true;
}

__attribute__((visibility("default"))) void ov_pictures_close(void* document) {
    // Only for a handle from one of the open calls; it frees the document those calls released.
    delete static_cast<Poppler::Document*>(document);
}
}
