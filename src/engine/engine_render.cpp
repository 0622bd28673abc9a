// Pictures of the output document's pages, drawn by the pictures plugin
// (pictures_plugin.h). A document that shows an import file as it stands is
// drawn from that file, but for the pages the plugin refuses there and
// every page of a file whose form it would take hours to build: those are
// drawn from the page alone (engine_view_snapshot.cpp). Any other document
// is drawn from a snapshot of the one page asked for, kept until the
// document changes or another page is asked for.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/form_tree.h"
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
    OvPicturesEveryPageOpens everyPageOpens = nullptr;
    bool loaded() const { return open && openFile && pageSize && render && close && everyPageOpens; }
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
            p.everyPageOpens =
                reinterpret_cast<OvPicturesEveryPageOpens>(dlsym(handle, kPicturesEveryPageOpens));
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

// One document of the plugin's and the bytes it is read from, if any.
struct PicturesDocument {
    QByteArray data;
    void* pdf = nullptr;
    PicturesDocument() = default;
    PicturesDocument(const PicturesDocument&) = delete;
    PicturesDocument& operator=(const PicturesDocument&) = delete;
    ~PicturesDocument() {
        if (pdf) picturesPlugin().close(pdf);
    }
    void open(const std::string& bytes) {
        data = QByteArray(bytes.data(), qsizetype(bytes.size()));
        pdf = picturesPlugin().open(&data);
    }
};

// What the plugin draws from: the viewed file, or a snapshot of one page of
// the document at one change of it.
struct RenderCache {
    const OutDoc* doc = nullptr;
    bool file = false;
    uint64_t generation = 0;
    int page = 0;
    PicturesDocument drawn;
    // The viewed file is drawn from as it stands where the plugin draws its
    // pages in good time. Where it does not, and for each page the plugin
    // refuses, page `alonePage` is drawn from `alone`, the page by itself.
    bool wholeFile = true;
    int alonePage = 0;
    std::unique_ptr<PicturesDocument> alone;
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

// Whether the plugin draws any page of the viewed file, opened as `pdf`, in
// good time. Drawing a page builds the file's form, whose fields are built
// once for each way they are reached, and each widget's page looked up
// again wherever the plugin refused a page: such files take it hours.
static bool drawsWholeFile(ImportSource& src, void* pdf) {
    if (!engine::hasFormFields(*src.pdf)) return true;
    return picturesPlugin().everyPageOpens(pdf) && engine::formIsATree(src);
}

// The plugin's document of page `page` of the viewed file alone, made once
// for as many pictures of that page as are asked for in a row.
void* PdfEngine::Impl::viewPageDocument(int page) {
    if (render->alone && render->alonePage == page) return render->alone->pdf;
    render->alone.reset();
    auto alone = std::make_unique<PicturesDocument>();
    alone->open(viewPageAlone(page));
    if (!alone->pdf) throw EngineError("RenderPagePicture: the page cannot be drawn");
    render->alone = std::move(alone);
    render->alonePage = page;
    return render->alone->pdf;
}

std::string PdfEngine::Impl::snapshot(int page) {
    if (!doc) throw EngineError("no document");
    finishPages();
    // A snapshot is a whole file: objects of the import file are copied in
    // from here on.
    resolveForWholeWrite();
    if (!doc->pages[size_t(page - 1)].isInitialized())
        throw EngineError("the page is kept beside the output being written and cannot be drawn");
    const OnePageTree one(*doc->pdf, doc->pages[size_t(page - 1)]);
    Pl_Buffer buffer("snapshot");
    QPDFWriter w(*doc->pdf);
    // Streams as they stand: the plugin decodes what it draws, and an image
    // is not inflated and deflated again for every picture of its page.
    w.setDecodeLevel(qpdf_dl_none);
    w.setCompressStreams(false);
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
                cache->drawn.pdf = pendingPictures->pdf.get();
            pendingPictures.reset();
            if (!cache->drawn.pdf) cache->drawn.pdf = plugin.openFile(&doc->view->path);
            if (cache->drawn.pdf && !drawsWholeFile(*doc->view, cache->drawn.pdf)) {
                // Not drawn from: its memory goes to the pages alone.
                plugin.close(cache->drawn.pdf);
                cache->drawn.pdf = nullptr;
                cache->wholeFile = false;
            }
        } else {
            cache->drawn.open(snapshot(page));
        }
        if (!cache->drawn.pdf && !file) throw EngineError("RenderPagePicture: the page cannot be drawn");
        cache->doc = doc.get();
        cache->file = file;
        cache->generation = generation;
        cache->page = page;
        render = cache;
    }
    void* pdf = render->drawn.pdf;
    int index = file ? page - 1 : 0;  // in the plugin's document
    double w = 0, h = 0;              // points, the page's rotation applied
    // A page of a file the plugin cannot draw as it stands, or that it
    // refuses in it, is drawn by itself. So is a page it finds no size for:
    // a CropBox wholly outside the MediaBox leaves the plugin nothing to
    // draw, where a reader shows the MediaBox, and so does every writer.
    const bool sized = pdf && (!file || render->wholeFile) && plugin.pageSize(pdf, index, &w, &h) &&
                       (!file || (w > 0 && h > 0));
    if (file && !sized) {
        pdf = viewPageDocument(page);
        index = 0;
        if (!plugin.pageSize(pdf, index, &w, &h))
            throw EngineError("RenderPagePicture: the page cannot be drawn");
    } else if (!sized) {
        throw EngineError("RenderPagePicture: the page has no size");
    }
    if (w <= 0 || h <= 0) throw EngineError("RenderPagePicture: the page has no size");
    // The page is drawable. In a viewer, what opening the file or the last
    // page freed goes back to the system before the picture is drawn; the
    // picture replaced is let go after that, so that the new one takes its
    // memory.
    if (file) engine::returnFreedMemory();
    if (replaced) *replaced = QImage();
    QImage image;
    if (!plugin.render(pdf, index, 72.0 * width / w, 72.0 * height / h, &image))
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
