// A page of the viewed file alone, for the pictures plugin to draw where
// drawing it from the file would fail or never end (engine_render.cpp). It
// is copied as a placed page is, its fields no part of it: the plugin then
// builds no form, which is where a damaged form costs it hours. What the
// plugin would refuse the page for, or draw otherwise than the writers
// place it, is left out.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

namespace {

// The most annotations the pictures plugin takes on one page: it refuses a
// page with more as damaged.
constexpr int kMostAnnotations = 10000;

// An annotation's keys that lead off the page: into the form's fields, to
// its page, to other annotations.
bool leadsOff(const std::string& key) {
    return key == "/Parent" || key == "/P" || key == "/Popup" || key == "/IRT";
}

}  // namespace

std::string PdfEngine::Impl::viewPageAlone(int page) {
    if (!doc || !doc->view) throw EngineError("no document views a file");
    const std::shared_ptr<ImportSource> src = doc->view;
    const int index = page - 1;
    // The view steps aside for a memory document of the one page, which
    // the engine's own calls make and write; it is back whatever happens.
    struct Aside {
        std::unique_ptr<OutDoc>& doc;
        std::unique_ptr<OutDoc> view;
        ~Aside() { doc.swap(view); }
    } aside{doc, std::move(doc)};
    doc = std::make_unique<OutDoc>();
    doc->pdf = std::make_unique<QPDF>();
    doc->pdf->emptyPDF();

    QPDFObjectHandle source = src->pageDict(index);
    auto made = QPDFObjectHandle::newDictionary();
    for (const auto& [key, value] : source.getDictAsMap()) {
        if (key == "/Parent" || key == "/B" || key == "/Annots" || value.isDirectNull()) continue;
        made.replaceKey(key, importValue(src, value));
    }
    // The box every writer places and a reader shows: a CropBox that misses
    // the MediaBox gives way to the MediaBox, which the plugin would not do.
    const QRectF visible = src->visibleBox(index);
    if (!visible.isEmpty()) made.replaceKey("/CropBox", engine::rectArray(visible));
    QPDFObjectHandle annots = source.getKey("/Annots");
    if (annots.isArray() && annots.getArrayNItems() <= kMostAnnotations) {
        auto alone = QPDFObjectHandle::newArray();
        for (auto& annot : annots.aitems()) {
            if (!annot.isDictionary()) continue;
            auto copy = QPDFObjectHandle::newDictionary();
            for (const auto& [key, value] : annot.getDictAsMap())
                if (!leadsOff(key) && !value.isDirectNull()) copy.replaceKey(key, importValue(src, value));
            alone.appendItem(doc->pdf->makeIndirectObject(copy));
        }
        made.replaceKey("/Annots", alone);
    }
    // Placed, not imported whole: the layers go with it, the form does not.
    doc->usedPages.emplace(src.get(), index);
    doc->pages.push_back(doc->pdf->makeIndirectObject(made));
    return snapshot(1);
}
