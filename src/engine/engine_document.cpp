// The output document: its life from CreateNewPDF to FreePDF, its pages and
// the writing of the file.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/output_file.h"
#include "engine/page_spill.h"

#include <qpdf/Buffer.hh>

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

namespace {

constexpr double kA4Width = 595.28;
constexpr double kA4Height = 841.89;

// An output of more pages than this keeps each page it draws, once
// finished, beside it (page_spill.h) rather than in memory, and is written
// from there: a run of a million pages then holds no more than one of a
// thousand. Below it, where the outputs of ordinary jobs stand, an output is
// written as it always was.
constexpr size_t kSpillFromPages = 1000;

// The output is written in pieces of this size: a few system calls for a
// file of megabytes.
constexpr size_t kOutputBuffer = size_t(256) << 10;

// The restores that close every save still open on a page, so its content
// stands on its own (an unfinished path is simply not part of it).
std::string_view openSaves(const OpenPage& page, std::string& spill) {
    static constexpr std::string_view kMany = "Q\nQ\nQ\nQ\nQ\nQ\nQ\nQ\n";
    const size_t n = page.saved.size() * 2;
    if (n <= kMany.size()) return kMany.substr(0, n);
    for (size_t i = 0; i < page.saved.size(); ++i) spill += "Q\n";
    return spill;
}

// The open page's resources as its dictionary holds them.
QPDFObjectHandle resourcesOf(const OpenPage& open) {
    auto resources = QPDFObjectHandle::newDictionary();
    for (const auto& [category, entries] : open.resources) {
        auto dict = QPDFObjectHandle::newDictionary();
        for (const auto& [name, obj] : entries) dict.replaceKey(name, obj);
        resources.replaceKey(category, dict);
    }
    return resources;
}

// The open page's content, its open saves closed, deflated. On a page of
// a unit other than the point it is drawn in points all the same, scaled to
// the page's units first.
std::shared_ptr<Buffer> deflatedContent(const OpenPage& open, engine::ContentDeflater& deflater) {
    std::string spill;
    const std::string_view restores = openSaves(open, spill);
    deflater.start();
    if (open.unit != 1) {
        const std::string scale = engine::fineNum(1 / open.unit);
        deflater.write(scale + " 0 0 " + scale + " 0 0 cm\n");
    }
    deflater.write(open.content);
    deflater.write(restores);
    return deflater.finish();
}

// Whether a page of these resources may be kept beside the output: each is
// one of the document's own objects (an object of an import file standing in
// unread is swapped for its copy through the page, which a spilled page no
// longer is), or a plain value.
bool spillable(const OutDoc& d, QPDFObjectHandle resources) {
    for (auto& [category, entries] : resources.ditems()) {
        if (!entries.isDictionary()) return false;
        for (auto& [name, obj] : entries.ditems()) {
            if (obj.isIndirect() ? d.placeholders.count(obj.getObjGen()) > 0
                                 : obj.isDictionary() || obj.isArray())
                return false;
        }
    }
    return true;
}

// Keeps a finished page beside the output; false where it must stay.
bool spillPage(OutDoc& d, QPDFObjectHandle box, QPDFObjectHandle resources, std::string_view content) {
    if (!spillable(d, resources)) return false;
    const QRectF rect = engine::toRect(box);
    d.spill->add(box.unparse(), resources.unparse(), content, rect.size());
    return true;
}

// What a file the engine writes asks for where its disk has no more room:
// the room the decoded streams set aside there take (`decoded`), which are
// decoded again where they are read again.
engine::OutputFile::RoomGiver roomOfSetAside(std::shared_ptr<engine::DecodedBudget> decoded) {
    return [decoded = std::move(decoded)](uint64_t device) { return decoded->giveBackRoom(device); };
}

// Starts keeping finished pages beside a long output, the pages Append made
// so far first. False where the output is short, in memory, or no spill can
// be made (the pages then stay in memory, as before). The pages take the
// room of the streams set aside in `decoded` where their disk has no more.
bool startSpill(OutDoc& d, const std::shared_ptr<engine::DecodedBudget>& decoded) {
    if (d.spill) return true;
    if (d.spillRefused || d.path.isEmpty() || d.pages.size() < kSpillFromPages) return false;
    d.spill = engine::PageSpill::create(QFileInfo(d.path).absolutePath(), roomOfSetAside(decoded));
    if (!d.spill) {
        d.spillRefused = true;
        return false;
    }
    // The pages Append made so far: every page but those imported whole.
    for (QPDFObjectHandle& page : d.pages) {
        // A page of a unit of its own stays: the spill keeps a box in points.
        if (!page.isInitialized() || d.importedFrom.count(page.getObjGen()) || page.hasKey("/UserUnit"))
            continue;
        QPDFObjectHandle contents = page.getKey("/Contents");
        const std::shared_ptr<Buffer> data = contents.getRawStreamData();
        const std::string_view bytes(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        if (!spillPage(d, page.getKey("/MediaBox"), page.getKey("/Resources"), bytes)) continue;
        // Its objects are no part of the output any more.
        d.pdf->replaceObject(contents.getObjGen(), QPDFObjectHandle::newNull());
        d.pdf->replaceObject(page.getObjGen(), QPDFObjectHandle::newNull());
        page = QPDFObjectHandle();
    }
    return true;
}

// A page kept as an object of the document, as Append makes it.
QPDFObjectHandle newPage(OutDoc& d) {
    auto page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", engine::sharedName(d, "/Page"));
    page.replaceKey("/MediaBox", engine::sharedRectArray(d, QRectF(0, 0, kA4Width, kA4Height)));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    page.replaceKey("/Contents", d.pdf->newStream(std::string()));
    return d.pdf->makeIndirectObject(page);
}

// Whatever way CloseFile leaves, the spill goes with it.
struct SpillRemoval {
    OutDoc& d;
    ~SpillRemoval() { d.spill.reset(); }
};

}  // namespace

OutDoc& PdfEngine::Impl::needDoc() {
    if (!doc) throw EngineError("no output document: CreateNewPDF was not called");
    if (doc->closed) throw EngineError("the output document is already closed");
    if (doc->view) throw EngineError("the document shows an import file as it stands and takes no changes");
    return *doc;
}

OpenPage& PdfEngine::Impl::needPage() {
    OutDoc& d = needDoc();
    if (!d.open) throw EngineError("no open page: Append was not called");
    return *d.open;
}

void PdfEngine::Impl::createNewPDF(const QString& path) {
    // The last document's memory is back before this one takes any.
    release.wait();
    auto fresh = std::make_unique<OutDoc>();
    fresh->pdf = std::make_unique<QPDF>();
    fresh->pdf->emptyPDF();
    fresh->path = path;
    doc = std::move(fresh);
    render.reset();
}

int PdfEngine::Impl::append() {
    OutDoc& d = needDoc();
    if (d.open) endPage();
    if (startSpill(d, decoded)) {
        // Made beside the output when it ends: no object here.
        d.pages.emplace_back();
    } else {
        d.pages.push_back(newPage(d));
    }
    OpenPage open;
    open.index = int(d.pages.size()) - 1;
    open.width = kA4Width;
    open.height = kA4Height;
    d.open = std::move(open);
    textMode = 0;
    return int(d.pages.size());
}

// Writes what the open page has so far into its dictionary. Called when the
// page ends and before a snapshot is rendered. The content is deflated here
// rather than when the file is written: the writer would do the same work
// later, and a document of many drawn pages (a variable-data run) holds a
// fifth of the bytes until then. The writer takes deflated streams as they
// are.
static void syncOpenPage(OutDoc& d, engine::ContentDeflater& deflater) {
    if (!d.open) return;
    const OpenPage& open = *d.open;
    QPDFObjectHandle page = d.pages[size_t(open.index)];
    if (!page.isInitialized()) return;  // to be spilled when it ends
    page.replaceKey("/MediaBox", engine::sharedRectArray(
                                     d, QRectF(0, 0, open.width / open.unit, open.height / open.unit)));
    if (open.unit != 1)
        page.replaceKey("/UserUnit", QPDFObjectHandle::newReal(engine::fineNum(open.unit)));
    else
        page.removeKey("/UserUnit");
    page.replaceKey("/Resources", resourcesOf(open));
    page.getKey("/Contents")
        .replaceStreamData(deflatedContent(open, deflater), engine::sharedName(d, "/FlateDecode"),
                           QPDFObjectHandle::newNull());
}

void PdfEngine::Impl::endPage() {
    OutDoc& d = needDoc();
    if (!d.open) throw EngineError("EndPage: no open page");
    QPDFObjectHandle& page = d.pages[size_t(d.open->index)];
    if (!page.isInitialized()) {
        const OpenPage& open = *d.open;
        const std::shared_ptr<Buffer> content = deflatedContent(open, deflater);
        const std::string_view bytes(reinterpret_cast<const char*>(content->getBuffer()), content->getSize());
        if (open.unit != 1 || !spillPage(d, engine::sharedRectArray(d, QRectF(0, 0, open.width, open.height)),
                                         resourcesOf(open), bytes))
            page = newPage(d);  // it stays, as any page of a short output
    }
    syncOpenPage(d, deflater);
    d.open.reset();
}

// Refuses a page side of `side` points in units of `unit` points that
// readers would not take. The document it was meant for is not written: a
// writer may well leave the size's result unread.
static void requirePageSide(double side, double unit) {
    if (engine::pageSideFits(side / unit)) return;
    char units[64];
    const auto written = std::to_chars(units, units + sizeof units, side / unit);
    throw PageRefused(
        PdfEngine::PageFailure::tooLarge,
        "a page side of " + std::string(units, written.ptr) + " units is larger than a PDF reader takes",
        true);
}

void PdfEngine::Impl::setPageSize(double* width, double* height) {
    OpenPage& p = needPage();
    for (double* v : {width, height}) {
        if (v && !(std::isfinite(*v) && *v > 0)) throw EngineError("a page size must be above 0");
    }
    // Only the side set is new: the other may be an input page's own.
    for (double* v : {width, height}) {
        if (v) requirePageSide(*v, p.unit);
    }
    if (width) p.width = *width;
    if (height) p.height = *height;
}

void PdfEngine::Impl::setPageSizeOf(const Template& t) {
    OpenPage& p = needPage();
    // Not checked against the largest side: the input page has this size
    // already, and ImportPage refused a box no output can hold.
    p.unit = t.unit;
    p.width = t.width();
    p.height = t.height();
}

void PdfEngine::Impl::setPageUserUnit(double unit) {
    OpenPage& p = needPage();
    if (!(std::isfinite(unit) && unit > 0)) throw EngineError("a page unit must be a number above 0");
    // A unit no number can hold makes a page no reader takes.
    if (unit > engine::kMaxContentNumber)
        throw PageRefused(PdfEngine::PageFailure::tooLarge, "a page unit is too large for a PDF reader",
                          true);
    requirePageSide(p.width, unit);
    requirePageSide(p.height, unit);
    p.unit = unit;
}

int PdfEngine::Impl::pageCount() const {
    if (!doc) return 0;
    return int(doc->view ? doc->view->pages.size() : doc->pages.size());
}

double PdfEngine::Impl::pageWidth(int page, bool height) const {
    if (doc && doc->view) {
        // The file's page as ImportPage would size it, the last when none is named.
        const int count = pageCount();
        const int index = page == 0 ? count - 1 : page - 1;
        if (index < 0 || index >= count) return 0;
        const QRectF box = doc->view->visibleBox(index);
        return (height ? box.height() : box.width()) * doc->view->userUnit(index);
    }
    if (!doc || doc->pages.empty()) return 0;
    if (page == 0 && doc->open) return height ? doc->open->height : doc->open->width;
    const int index = page == 0 ? int(doc->pages.size()) - 1 : page - 1;
    if (index < 0 || index >= int(doc->pages.size())) return 0;
    if (doc->open && doc->open->index == index) return height ? doc->open->height : doc->open->width;
    QPDFObjectHandle dict = doc->pages[size_t(index)];
    if (!dict.isInitialized()) {
        // Spilled: the k-th page without an object here is the k-th spilled.
        // Once the file is written the spill is gone, and its sizes with it.
        if (!doc->spill) return 0;
        const auto k = std::count_if(doc->pages.begin(), doc->pages.begin() + index,
                                     [](const QPDFObjectHandle& p) { return !p.isInitialized(); });
        const QSizeF size = doc->spill->size(size_t(k));
        return height ? size.height() : size.width();
    }
    const QRectF box =
        engine::visibleBox(engine::toRect(dict.getKey("/MediaBox")), engine::toRect(dict.getKey("/CropBox")));
    return (height ? box.height() : box.width()) * engine::userUnitOf(dict.getKey("/UserUnit"));
}

void PdfEngine::Impl::finishPages() {
    OutDoc& d = *doc;
    syncOpenPage(d, deflater);
    QPDFObjectHandle root = d.pdf->getRoot().getKey("/Pages");
    auto kids = QPDFObjectHandle::newArray();
    for (auto& page : d.pages) {
        if (!page.isInitialized()) continue;  // spilled: the page tree is written with them
        page.replaceKey("/Parent", root);
        kids.appendItem(page);
    }
    root.replaceKey("/Kids", kids);
    root.replaceKey("/Count", QPDFObjectHandle::newInteger(int64_t(kids.getArrayNItems())));
    d.pdf->updateAllPagesCache();
    carryOptionalContent();
    carryFormFields();
    engine::pointHeldLinks(d);
    carryDestinations();
    writeFonts();
}

void PdfEngine::Impl::writeFonts() {
    for (auto& [face, font] : doc->fonts) {
        QPDFObjectHandle written = font.subset->write(*doc->pdf);
        if (written.isIndirect()) written = written.shallowCopy();
        for (const auto& key : written.getKeys()) font.dict.replaceKey(key, written.getKey(key));
    }
}

void PdfEngine::Impl::closeFile() {
    if (!doc) throw EngineError("CloseFile: no output document");
    if (doc->closed) throw EngineError("CloseFile: the document is already closed");
    if (doc->view) {
        // Its pages are the file's, in memory only: nothing to finish or write.
        doc->closed = true;
        return;
    }
    if (doc->open) endPage();
    doc->closed = true;  // whatever happens below, this document takes no more pages
    const SpillRemoval spillRemoval{*doc};
    if (!doc->refusedNumber.empty()) {
        const std::string why = "the PDF was not written: " + doc->refusedNumber;
        if (doc->refusedPage != PdfEngine::PageFailure::none) throw PageRefused(doc->refusedPage, why);
        throw EngineError(why);
    }
    // The import files are read again as the output is finished and
    // written, those let go of by their paths: each must still be the file
    // that was read.
    if (!doc->path.isEmpty()) checkSourcesUnchanged();
    finishPages();
    if (doc->path.isEmpty()) return;  // a memory document is written nowhere
    // Written beside the target and moved over it only when complete, so a
    // failed write never leaves a half file or destroys an older one.
    engine::OutputBeside temp(doc->path);
    engine::OutputFile out(temp.take(), "writing the PDF failed: the file is incomplete", kOutputBuffer,
                           roomOfSetAside(decoded));
    writeOutputFile(out);
    temp.replaceTarget();
}

void PdfEngine::Impl::checkSourcesUnchanged() const {
    for (const auto& source : doc->sources) source->checkUnchanged();
}

void PdfEngine::Impl::freePDF() {
    // The picture cache goes here and first: it is the viewer's, and the
    // rendering library is kept to this thread.
    render.reset();
    pendingPictures.reset();
    // The document, the import files and the templates that keep them alive
    // are destroyed on the worker, the document first: once the file is
    // written nothing waits for them. Nothing here refers to them any more.
    checkAhead.forget();  // their pages will not be imported
    BackgroundRelease::Batch garbage;
    if (doc) doc->spill.reset();  // removed now, not whenever the worker gets to it
    if (doc) garbage.add(std::exchange(doc, nullptr));
    if (!templates.empty()) garbage.add(std::exchange(templates, {}));
    if (!imports.empty()) garbage.add(std::exchange(imports, {}));
    currentImport = -1;
    nextImport = 0;
    release.release(std::move(garbage));
}
