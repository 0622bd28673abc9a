// Pictures of the output document's pages, drawn by the pictures plugin
// (pictures_plugin.h) from a snapshot of the document that is kept until the
// document changes.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/pdf_engine.h"
#include "engine/pictures_plugin.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include <QByteArray>

#include <dlfcn.h>

#include <filesystem>

namespace {

struct PicturesPlugin {
    OvPicturesOpen open = nullptr;
    OvPicturesPageSize pageSize = nullptr;
    OvPicturesRender render = nullptr;
    OvPicturesClose close = nullptr;
    bool loaded() const { return open && pageSize && render && close; }
};

// The plugin, loaded once: from beside the program, else from where the
// build put it (programs and tests run from the build folder). It is never
// unloaded, as its documents may be freed at any time.
const PicturesPlugin& picturesPlugin() {
    static const PicturesPlugin plugin = [] {
        std::vector<std::filesystem::path> places;
        std::error_code ec;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (!ec) places.push_back(program.parent_path() / kPicturesPluginFile);
#ifdef OV_PICTURES_PLUGIN_DIR
        places.push_back(std::filesystem::path(OV_PICTURES_PLUGIN_DIR) / kPicturesPluginFile);
#endif
        for (const auto& place : places) {
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) continue;
            PicturesPlugin p;
            p.open = reinterpret_cast<OvPicturesOpen>(dlsym(handle, kPicturesOpen));
            p.pageSize = reinterpret_cast<OvPicturesPageSize>(dlsym(handle, kPicturesPageSize));
            p.render = reinterpret_cast<OvPicturesRender>(dlsym(handle, kPicturesRender));
            p.close = reinterpret_cast<OvPicturesClose>(dlsym(handle, kPicturesClose));
            if (p.loaded()) return p;
            dlclose(handle);
        }
        std::fprintf(stderr, "the page pictures plugin %s was not found beside the program\n",
                     kPicturesPluginFile);
        return PicturesPlugin{};
    }();
    return plugin;
}

}  // namespace

struct RenderCache {
    uint64_t generation = 0;
    const OutDoc* doc = nullptr;
    QByteArray data;
    void* pdf = nullptr;  // the plugin's document
    RenderCache() = default;
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;
    ~RenderCache() {
        if (pdf) picturesPlugin().close(pdf);
    }
};

std::string PdfEngine::Impl::snapshot() {
    if (!doc) throw EngineError("no document");
    finishPages();
    // A snapshot is a whole file: objects of the import file are copied in
    // from here on.
    resolveForWholeWrite();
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
    const PicturesPlugin& plugin = picturesPlugin();
    if (!plugin.loaded()) return {};
    if (!render || render->generation != generation || render->doc != doc.get()) {
        auto cache = std::make_shared<RenderCache>();
        const std::string bytes = snapshot();
        cache->data = QByteArray(bytes.data(), qsizetype(bytes.size()));
        cache->pdf = plugin.open(&cache->data);
        if (!cache->pdf) return {};
        cache->generation = generation;
        cache->doc = doc.get();
        render = cache;
    }
    double w = 0, h = 0;  // points, the page's rotation applied
    if (!plugin.pageSize(render->pdf, page - 1, &w, &h) || w <= 0 || h <= 0) return {};
    QImage image;
    if (!plugin.render(render->pdf, page - 1, 72.0 * width / w, 72.0 * height / h, &image)) return {};
    if (image.width() != width || image.height() != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The public call, here beside the picture it returns: a program that never
// asks for a picture links neither this nor the graphics library.
QImage PdfEngine::RenderPagePicture(int page, int width, int height, int) {
    try {
        return d->renderPage(page, width, height);
    } catch (const std::exception& e) {
        d->error = QString::fromUtf8(e.what());
    } catch (...) {
        d->error = QStringLiteral("unknown error");
    }
    return {};
}
