// Pictures of the output document's pages, drawn by poppler from a snapshot
// of the document that is kept until the document changes.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler-qt6.h>

#include <QByteArray>

struct RenderCache {
    uint64_t generation = 0;
    const OutDoc* doc = nullptr;
    QByteArray data;
    std::unique_ptr<Poppler::Document> pdf;
};

std::string PdfEngine::Impl::snapshot() {
    if (!doc) throw EngineError("no document");
    finishPages();
    // A snapshot is a whole file: objects of the import file are copied in
    // from here on.
    engine::resolvePlaceholders(*doc);
    Pl_Buffer buffer("snapshot");
    QPDFWriter w(*doc->pdf);
    w.setOutputPipeline(&buffer);
    w.write();
    auto data = buffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

QImage PdfEngine::Impl::renderPage(int page, int width, int height) {
    if (!doc || page < 1 || page > int(doc->pages.size())) return {};
    if (width < 1 || height < 1 || double(width) * height > 400e6) return {};
    if (!render || render->generation != generation || render->doc != doc.get()) {
        auto cache = std::make_shared<RenderCache>();
        const std::string bytes = snapshot();
        cache->data = QByteArray(bytes.data(), qsizetype(bytes.size()));
        cache->pdf = Poppler::Document::loadFromData(cache->data);
        if (!cache->pdf || cache->pdf->isLocked()) return {};
        cache->pdf->setRenderHint(Poppler::Document::Antialiasing, true);
        cache->pdf->setRenderHint(Poppler::Document::TextAntialiasing, true);
        cache->generation = generation;
        cache->doc = doc.get();
        render = cache;
    }
    auto p = render->pdf->page(page - 1);
    if (!p) return {};
    const QSizeF size = p->pageSizeF();  // points, the page's rotation applied
    if (size.width() <= 0 || size.height() <= 0) return {};
    QImage image = p->renderToImage(72.0 * width / size.width(), 72.0 * height / size.height());
    if (image.isNull()) return {};
    if (image.width() != width || image.height() != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
