// A memory document that shows one import file's pages as they stand: the
// document of the page viewers. Opening it copies and decodes nothing, so a
// file of thousands of pages is ready as soon as its page tree is read. A
// page is checked when it is drawn, and drawn by the pictures plugin from the
// file itself (engine_render.cpp): showing page n costs what drawing page n
// costs, whatever the file's length.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

int PdfEngine::Impl::viewImportFile() {
    OutDoc& d = needDoc();
    if (!d.path.isEmpty()) throw EngineError("ViewImportFile: the document is to be written to a file");
    if (!d.pages.empty()) throw EngineError("ViewImportFile: the document has pages already");
    auto it = imports.find(currentImport);
    if (it == imports.end()) throw EngineError("ViewImportFile: no import file is open");
    d.view = it->second;
    render.reset();
    return int(d.view->pages.size());
}

void PdfEngine::Impl::importOpening(const QString& path) {
    // Only the page viewers open a file into an empty memory document. The
    // rendering library's loading and its own reading of the file, which the
    // first picture waits for, go on beside the engine's reading of it. A
    // file that does not open is let go with the document.
    if (doc && doc->path.isEmpty() && !doc->closed && pageCount() == 0) preparePictures(path);
}

void PdfEngine::Impl::checkViewPage(int index) {
    // The check ImportPage makes, without its check of the pages after this
    // one: a viewer shows one page at a time, in no order.
    ImportSource& src = *doc->view;
    if (!src.forms.count(index)) src.forms.emplace(index, engine::pageContent(src, index, deflater));
}
