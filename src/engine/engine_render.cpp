// Pictures of the output document's pages, drawn by the pictures plugin
// (pictures_plugin.h). A document that shows an import file as it stands is
// drawn from that file; any other is drawn from a snapshot of the one page
// asked for, kept until the document changes or another page is asked for.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/pdf_engine.h"
#include "engine/pictures_plugin.h"
#include "engine/viewer_memory.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include <QByteArray>

#include <dlfcn.h>

#include <filesystem>
#include <future>

namespace {

struct PicturesPlugin {
    OvPicturesOpen open = nullptr;
    OvPicturesOpenFile openFile = nullptr;
    OvPicturesPageSize pageSize = nullptr;
    OvPicturesRender render = nullptr;
    OvPicturesClose close = nullptr;
    bool loaded() const { return open && openFile && pageSize && render && close; }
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
            p.openFile = reinterpret_cast<OvPicturesOpenFile>(dlsym(handle, kPicturesOpenFile));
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

// Only the page asked for is reachable from the catalog while it stands,
// so a writer given the document writes that page and what it uses.
class OnePageTree {
public:
    OnePageTree(QPDF& pdf, QPDFObjectHandle page) : tree_(pdf.getRoot().getKey("/Pages")) {
        kids_ = tree_.getKey("/Kids");
        count_ = tree_.getKey("/Count");
        auto one = QPDFObjectHandle::newArray();
        one.appendItem(page);
        tree_.replaceKey("/Kids", one);
        tree_.replaceKey("/Count", QPDFObjectHandle::newInteger(1));
    }
    ~OnePageTree() {
        tree_.replaceKey("/Kids", kids_);
        tree_.replaceKey("/Count", count_);
    }
    OnePageTree(const OnePageTree&) = delete;
    OnePageTree& operator=(const OnePageTree&) = delete;

private:
    QPDFObjectHandle tree_, kids_, count_;
};

}  // namespace

// What the plugin draws from: the viewed file, or a snapshot of one page of
// the document at one change of it.
struct RenderCache {
    const OutDoc* doc = nullptr;
    bool file = false;
    uint64_t generation = 0;
    int page = 0;
    QByteArray data;
    void* pdf = nullptr;  // the plugin's document
    RenderCache() = default;
    RenderCache(const RenderCache&) = delete;
    RenderCache& operator=(const RenderCache&) = delete;
    ~RenderCache() {
        if (pdf) picturesPlugin().close(pdf);
    }
};

// A file being opened by the pictures plugin on a helper thread. Dropped
// untaken, it waits for the opening and closes what it opened.
struct PendingPictures {
    QString path;
    std::future<void*> pdf;
    PendingPictures() = default;
    PendingPictures(const PendingPictures&) = delete;
    PendingPictures& operator=(const PendingPictures&) = delete;
    ~PendingPictures() {
        if (!pdf.valid()) return;
        try {
            if (void* opened = pdf.get()) picturesPlugin().close(opened);
        } catch (...) {
            // Nothing was opened, so nothing is left to close.
        }
    }
};

void PdfEngine::Impl::preparePictures(const QString& path) {
    pendingPictures.reset();
    auto pending = std::make_shared<PendingPictures>();
    pending->path = path;
    pending->pdf = std::async(std::launch::async, [path]() -> void* {
        const PicturesPlugin& plugin = picturesPlugin();
        return plugin.loaded() ? plugin.openFile(&path) : nullptr;
    });
    pendingPictures = std::move(pending);
}

std::string PdfEngine::Impl::snapshot(int page) {
    if (!doc) throw EngineError("no document");
    finishPages();
    // A snapshot is a whole file: objects of the import file are copied in
    // from here on.
    resolveForWholeWrite();
    const OnePageTree one(*doc->pdf, doc->pages[size_t(page - 1)]);
    Pl_Buffer buffer("snapshot");
    QPDFWriter w(*doc->pdf);
    w.setOutputPipeline(&buffer);
    w.write();
    auto data = buffer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

QImage PdfEngine::Impl::renderPage(int page, int width, int height, QImage* replaced) {
    if (!doc || page < 1 || page > pageCount()) throw EngineError("RenderPagePicture: no such page");
    if (width < 1 || height < 1 || double(width) * height > 400e6)
        throw EngineError("RenderPagePicture: no picture can have that size");
    const PicturesPlugin& plugin = picturesPlugin();
    if (!plugin.loaded()) throw EngineError("the page pictures plugin is missing");
    const bool file = bool(doc->view);
    // A page of the viewed file that ImportPage would refuse is not drawn
    // either: the picture would show a page cut short.
    if (file) checkViewPage(page - 1);
    const bool kept = render && render->doc == doc.get() && render->file == file &&
                      (file || (render->generation == generation && render->page == page));
    if (!kept) {
        auto cache = std::make_shared<RenderCache>();
        if (file) {
            // Opened already, or being opened, where the file was opened for import.
            if (pendingPictures && pendingPictures->path == doc->view->path)
                cache->pdf = pendingPictures->pdf.get();
            pendingPictures.reset();
            if (!cache->pdf) cache->pdf = plugin.openFile(&doc->view->path);
        } else {
            const std::string bytes = snapshot(page);
            cache->data = QByteArray(bytes.data(), qsizetype(bytes.size()));
            cache->pdf = plugin.open(&cache->data);
        }
        if (!cache->pdf) throw EngineError("RenderPagePicture: the page cannot be drawn");
        cache->doc = doc.get();
        cache->file = file;
        cache->generation = generation;
        cache->page = page;
        render = cache;
    }
    const int index = file ? page - 1 : 0;  // in the plugin's document
    double w = 0, h = 0;                    // points, the page's rotation applied
    if (!plugin.pageSize(render->pdf, index, &w, &h) || w <= 0 || h <= 0)
        throw EngineError("RenderPagePicture: the page has no size");
    // The page is drawable. In a viewer, what opening the file or the last
    // page freed goes back to the system before the picture is drawn; the
    // picture replaced is let go after that, so that the new one takes its
    // memory.
    if (file) engine::returnFreedMemory();
    if (replaced) *replaced = QImage();
    QImage image;
    if (!plugin.render(render->pdf, index, 72.0 * width / w, 72.0 * height / h, &image))
        throw EngineError("RenderPagePicture: the page cannot be drawn");
    if (image.width() != width || image.height() != height)
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The public call, here beside the picture it returns: a program that never
// asks for a picture links neither this nor the graphics library.
QImage PdfEngine::RenderPagePicture(int page, int width, int height, int, QImage* replaced) {
    d->error.clear();
    try {
        return d->renderPage(page, width, height, replaced);
    } catch (const std::exception& e) {
        d->error = QString::fromUtf8(e.what());
    } catch (...) {
        d->error = QStringLiteral("unknown error");
    }
    return {};
}
