// Import files, templates (pages as form XObjects) and their placement, and
// whole pages copied into the output.
#include "engine/block_file_input.h"
#include "engine/destination_records.h"
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/field_records.h"
#include "engine/pdf_scanner.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

int normalisedRotation(int r) {
    r %= 360;
    if (r < 0) r += 360;
    return r / 90 * 90;
}

bool usable(double v) { return std::isfinite(v) && v > 0; }

// The import file as qpdf reads it: through a small cache of blocks, which
// answers qpdf's many seeks without a system call each (see BlockFileInput).
std::shared_ptr<BlockFileInput> openInput(const ImportSource& src) {
    try {
        return std::make_shared<BlockFileInput>(src.path);
    } catch (const std::exception&) {
        throw EngineError("the import file cannot be read: " + src.path.toStdString());
    }
}

// The file's catalog as written, where its layout is known: read straight
// from the file where it is written plainly, else as the parser reads it
// (that object alone), so that what the engine reads through it (the page
// tree, the form, the names) is still read from the bytes.
std::optional<engine::PlainDict> readCatalog(ImportSource& src) {
    QPDFObjectHandle root = src.pdf->getTrailer().getKey("/Root");
    if (!root.isIndirect()) return std::nullopt;
    engine::PlainDict catalog;
    if (engine::readPlainDict(src.bytes->window(), *src.layout, src.objectStreams,
                              {root.getObjGen().getObj(), root.getObjGen().getGen()}, catalog))
        return catalog;
    if (!root.isDictionary()) return std::nullopt;
    catalog = engine::PlainDict();
    if (!engine::scanPlainDict(root.unparseResolved(), catalog)) return std::nullopt;
    return catalog;
}

// Reads the pages straight from the file, where it is written plainly: its
// layout known, nothing repaired while reading it. False where the file's
// pages are to be read through the parser.
bool readRecords(ImportSource& src) {
    src.layout = engine::fileLayout(src);
    if (!src.layout) return false;
    auto bytes = std::make_unique<engine::SourceBytes>(src.path, src.input->noted());
    if (!bytes->isOpen()) return false;
    src.bytes = std::move(bytes);
    src.catalog = readCatalog(src);
    if (!src.catalog) return false;
    const std::optional<engine::ObjectRef> tree =
        engine::PdfScanner(src.catalog->value("/Pages")).reference();
    if (!tree) return false;
    std::optional<std::vector<engine::PageRecord>> records =
        engine::readPageRecords(src.bytes->window(), *src.layout, src.objectStreams, *tree);
    if (!records || records->empty() || src.repaired()) return false;
    src.pages.reserve(records->size());
    for (const engine::PageRecord& r : *records)
        src.pages.push_back(src.pdf->getObject(r.object.number, r.object.generation));
    src.records = std::move(*records);
    src.inheritedPushed = false;
    return true;
}

}  // namespace

void engine::readPages(ImportSource& src) {
    if (readRecords(src)) return;
    src.records.clear();
    src.pages.clear();
    src.inheritedPushed = true;
    src.pdf->pushInheritedAttributesToPage();
    for (auto& page : src.pdf->getAllPages()) src.pages.push_back(page);
    // Judged again on what the parser read of the pages: a file it repaired
    // is read through it alone. Any other keeps its bytes and catalog for
    // whatever else reads it, one value at a time.
    src.layout = engine::fileLayout(src);
    if (!src.layout) {
        src.bytes.reset();
        src.catalog.reset();
    }
}

namespace {

// The bytes of an import page's one plain content stream as they stand in
// the import file, read straight from it when the output is written.
class PlainContent : public QPDFObjectHandle::StreamDataProvider {
public:
    PlainContent(std::shared_ptr<ImportSource> source, const engine::ContentStream& stream)
        : StreamDataProvider(true), source_(std::move(source)), stream_(stream) {}
    bool provideStreamData(QPDFObjGen const&, Pipeline* out, bool, bool) override {
        const std::string data = source_->plainData(stream_);
        out->write(reinterpret_cast<const unsigned char*>(data.data()), data.size());
        out->finish();
        return true;
    }

private:
    std::shared_ptr<ImportSource> source_;  // the stream's file stays open while the output needs it
    engine::ContentStream stream_;
};

// The bytes of an import page's content stream as they stand in the import
// file, read when the output is written.
class ForeignContent : public QPDFObjectHandle::StreamDataProvider {
public:
    ForeignContent(std::shared_ptr<ImportSource> source, QPDFObjectHandle stream)
        : StreamDataProvider(true), source_(std::move(source)), stream_(std::move(stream)) {}
    bool provideStreamData(QPDFObjGen const&, Pipeline* out, bool suppress_warnings,
                           bool will_retry) override {
        return stream_.pipeStreamData(out, nullptr, 0, qpdf_dl_none, suppress_warnings, will_retry);
    }

private:
    std::shared_ptr<ImportSource> source_;  // the stream's file stays open while the output needs it
    QPDFObjectHandle stream_;
};

bool isBoxKey(const std::string& key) {
    return key == "/MediaBox" || key == "/CropBox" || key == "/BleedBox" || key == "/TrimBox" ||
           key == "/ArtBox";
}

}  // namespace

engine::Matrix Template::toTemplateBox() const {
    // The page's units made points first: placed at its size, a page of a
    // /UserUnit of its own prints as large as it is.
    const double bw = box.width() * unit, bh = box.height() * unit;
    engine::Matrix turn;
    switch (rotation) {
        case 90:
            turn = engine::Matrix(0, -1, 1, 0, 0, bw);
            break;
        case 180:
            turn = engine::Matrix(-1, 0, 0, -1, bw, bh);
            break;
        case 270:
            turn = engine::Matrix(0, 1, -1, 0, bh, 0);
            break;
        default:
            break;
    }
    return engine::Matrix::fromTranslate(-box.left(), -box.top()) * engine::Matrix::fromScale(unit, unit) *
           turn;
}

int PdfEngine::Impl::openImportFile(const QString& path, const QString& password) {
    // Whatever happens, the file asked for is the only candidate: on failure
    // no earlier file stays current.
    currentImport = -1;
    if (!globalImports) {
        for (auto& [handle, earlier] : imports) retire(std::move(earlier));
        imports.clear();
        nextImport = 0;
    }
    // A file closed or freed before is gone before this one is read.
    release.wait();
    // Whatever fails from here on leaves a file that cannot be read, unless
    // its cause is told below.
    importFailure = PdfEngine::ImportFailure::unreadable;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        importFailure = PdfEngine::ImportFailure::notFound;
        throw EngineError("the import file does not exist: " + path.toStdString());
    }
    if (!info.isFile()) throw EngineError("the import file is not a file: " + path.toStdString());

    auto src = std::make_shared<ImportSource>();
    src->path = info.absoluteFilePath();
    importOpening(src->path);
    src->pdf = std::make_shared<QPDF>();
    src->pdf->setSuppressWarnings(true);
    try {
        const QByteArray pw = password.toUtf8();
        const char* password = pw.isEmpty() ? nullptr : pw.constData();
        src->input = openInput(*src);
        // The streams of a file opened twice (combined with itself) are
        // decoded and set aside once for both.
        const std::shared_ptr<engine::NotedFile>& noted = src->input->noted();
        src->objectStreams.share(decoded, noted ? std::optional(noted->bytes()) : std::nullopt);
        src->pdf->processInputSource(src->input, password);
        engine::readPages(*src);
    } catch (const QPDFExc& e) {
        if (e.getErrorCode() == qpdf_e_password) {
            importFailure = PdfEngine::ImportFailure::needsPassword;
            throw EngineError("the import file needs a password: " + path.toStdString());
        }
        throw EngineError("the import file is not a readable PDF: " + std::string(e.what()));
    }
    // A sound file may have no pages: it opens, and its page count of 0
    // tells the caller so. One whose pages were lost to repair is damaged.
    if (src->pages.empty() && src->repaired())
        throw EngineError("the import file is not a readable PDF: " + path.toStdString());
    if (src->layout) engine::markPages(*src->layout, src->pages);
    src->dropOpeningReads();
    // A page without a usable MediaBox is refused when it is imported, not
    // the file: its other pages are sound.
    const int handle = nextImport++;
    imports[handle] = src;
    currentImport = handle;
    importFailure = PdfEngine::ImportFailure::none;
    return handle;
}

void PdfEngine::Impl::closeImportFile() {
    auto it = imports.find(currentImport);
    if (it == imports.end()) throw EngineError("CloseImportFile: no import file is open");
    std::shared_ptr<ImportSource> closed = std::move(it->second);
    imports.erase(it);
    currentImport = -1;
    if (imports.empty()) nextImport = 0;
    retire(std::move(closed));
}

void PdfEngine::Impl::retire(std::shared_ptr<ImportSource> closed) {
    // A file that templates or the output still draw from lives on with
    // them, closed and without its read caches until it is read again (a
    // job gathering thousands of files keeps neither a descriptor nor a
    // cache per file; the object streams decoded stay within the budget all
    // files share); one that nothing uses any more is destroyed on the
    // worker.
    if (closed.use_count() > 1) {
        closed->release();
        return;
    }
    BackgroundRelease::Batch garbage;
    garbage.add(std::move(closed));
    release.release(std::move(garbage));
}

void PdfEngine::Impl::reOpenImportFile(int handle) {
    if (!imports.count(handle)) throw EngineError("ReOpenImportFile: no open import file has that handle");
    currentImport = handle;
}

ImportSource& PdfEngine::Impl::needImport() const {
    auto it = imports.find(currentImport);
    if (it == imports.end()) throw EngineError("no import file is open");
    return *it->second;
}

int PdfEngine::Impl::inOrientation(int page) const {
    ImportSource& src = needImport();
    if (page < 1 || page > int(src.pages.size())) throw EngineError("no such import page");
    auto r = src.pageRotate(page - 1);
    if (!r.isNumber()) return 0;
    // Checked while still a double: a turn no int can hold is no real turn
    // (converting it would be undefined), and viewers show such a page unturned.
    const double turn = r.getNumericValue();
    if (!std::isfinite(turn) || std::fabs(turn) > 1e9) return 0;
    return normalisedRotation(int(turn));
}

int PdfEngine::Impl::importPage(int page) {
    auto it = imports.find(currentImport);
    if (it == imports.end()) throw EngineError("ImportPage: no import file is open");
    const std::shared_ptr<ImportSource>& src = it->second;
    if (page < 1 || page > int(src->pages.size()))
        throw EngineError("ImportPage: no such page " + std::to_string(page));
    const int index = page - 1;
    const QRectF box = src->visibleBox(index);
    if (box.isEmpty())
        throw PageRefused(PdfEngine::PageFailure::noSize,
                          "ImportPage: page " + std::to_string(page) + " has no page size");
    // A box no number of an output can hold could be neither the form's box
    // nor placed.
    const double unit = src->userUnit(index);
    if (!engine::boxWritable(box, unit))
        throw PageRefused(PdfEngine::PageFailure::tooLarge,
                          "ImportPage: page " + std::to_string(page) + " is too large for a PDF reader");
    // Checked once per source page, however often it is imported; each
    // output document that places it makes one form of it.
    if (!src->forms.count(index)) {
        checkAhead.reach(src, index);
        src->forms.emplace(index, engine::pageContent(*src, index, deflater));
    }
    Template t;
    t.source = src;
    t.page = index;
    t.box = box;
    t.unit = unit;
    const int handle = nextTemplate++;
    templates.emplace(handle, std::move(t));
    return handle;
}

const Template& PdfEngine::Impl::needTemplate(int handle) const {
    auto it = templates.find(handle);
    if (it == templates.end()) throw EngineError("no template has handle " + std::to_string(handle));
    return it->second;
}

int PdfEngine::Impl::rotateTemplate(int handle, int angle) {
    Template t = needTemplate(handle);
    if (angle % 90 != 0) throw EngineError("RotateTemplate: the angle must be a multiple of 90");
    t.rotation = normalisedRotation(t.rotation + angle % 360);
    const int fresh = nextTemplate++;
    templates.emplace(fresh, std::move(t));
    return fresh;
}

// Notes that `src` gives objects to the document, which keeps it open until
// the document is written.
static void noteSource(OutDoc& d, const std::shared_ptr<ImportSource>& src) {
    if (d.sourcesNoted.insert(src.get()).second) d.sources.push_back(src);
}

QPDFObjectHandle PdfEngine::Impl::localCopy(const std::shared_ptr<ImportSource>& src,
                                            QPDFObjectHandle foreign) {
    // Also while a closed document is made ready to be written.
    if (!doc) throw EngineError("no output document: CreateNewPDF was not called");
    OutDoc& d = *doc;
    const auto key = std::make_pair(static_cast<const QPDF*>(src->pdf.get()), foreign.getObjGen());
    auto it = d.copied.find(key);
    if (it != d.copied.end()) return it->second;
    noteSource(d, src);
    QPDFObjectHandle local;
    if (!keepsStandIns(*src)) {
        if (foreign.isNull()) return QPDFObjectHandle::newNull();  // a reference to nothing
        local = engine::copyForeign(*d.pdf, foreign, d.checkedCopies);
    } else if (src->layout->isPage(foreign.getObjGen())) {
        // A page not copied as a page is no part of the output; the copier
        // leaves such a reference null too.
        return QPDFObjectHandle::newNull();
    } else if (src->layout->has(foreign.getObjGen())) {
        // Stands in for the object, which is neither parsed nor copied here.
        local = d.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        d.placeholders.emplace(local.getObjGen(), OutDoc::Placeholder{src, foreign, {}, {}});
    } else if (foreign.isDictionary() || foreign.isArray()) {
        // Made while reading (an inherited attribute pushed down to the
        // pages): not in the file, so built here from what it holds.
        const bool array = foreign.isArray();
        local = d.pdf->makeIndirectObject(array ? QPDFObjectHandle::newArray()
                                                : QPDFObjectHandle::newDictionary());
        d.copied.emplace(key, local);  // first: it may refer to itself
        if (array) {
            for (auto& item : foreign.aitems()) local.appendItem(importValue(src, item));
        } else {
            for (const auto& [k, v] : foreign.getDictAsMap())
                if (!v.isDirectNull()) local.replaceKey(k, importValue(src, v));
        }
        return local;
    } else if (foreign.isNull()) {
        return QPDFObjectHandle::newNull();  // a reference to nothing
    } else {
        local = engine::copyForeign(*d.pdf, foreign, d.checkedCopies);
    }
    d.copied.emplace(key, local);
    return local;
}

bool PdfEngine::Impl::keepsStandIns(const ImportSource& src) const {
    return src.layout && doc && !doc->copyAll && !doc->copiedSources.count(&src);
}

QPDFObjectHandle PdfEngine::Impl::importValue(const std::shared_ptr<ImportSource>& src,
                                              QPDFObjectHandle value) {
    if (value.isIndirect()) return localCopy(src, value);
    if (value.isDictionary()) {
        // The entries as they stand: listing the keys would read every
        // object they refer to, to leave out those that are null.
        auto dict = QPDFObjectHandle::newDictionary();
        for (const auto& [k, v] : value.getDictAsMap())
            if (!v.isDirectNull()) dict.replaceKey(k, importValue(src, v));
        return dict;
    }
    if (value.isArray()) {
        auto array = QPDFObjectHandle::newArray();
        for (auto& item : value.aitems()) array.appendItem(importValue(src, item));
        return array;
    }
    // A number, name, string, boolean or null: made anew, as a value read
    // from one file may not stand in another (a name is the document's own).
    if (value.isBool()) return QPDFObjectHandle::newBool(value.getBoolValue());
    if (value.isInteger()) return QPDFObjectHandle::newInteger(value.getIntValue());
    if (value.isReal()) return QPDFObjectHandle::newReal(value.getRealValue());
    if (value.isName())
        return doc ? engine::sharedName(*doc, value.getName()) : QPDFObjectHandle::newName(value.getName());
    if (value.isString()) return QPDFObjectHandle::newString(value.getStringValue());
    return QPDFObjectHandle::newNull();
}

// The template's page as a form XObject of the output, made once per
// document straight in it: its content, the page's resources and group.
QPDFObjectHandle PdfEngine::Impl::outputForm(const Template& t) {
    OutDoc& d = needDoc();
    const auto key = std::make_pair(static_cast<const ImportSource*>(t.source.get()), t.page);
    auto found = d.forms.find(key);
    if (found != d.forms.end()) return found->second;
    noteSource(d, t.source);
    const PageContent& content = t.source->forms.at(t.page);
    QPDFObjectHandle form = d.pdf->newStream();
    if (content.joined) {
        form.replaceStreamData(content.joined, engine::sharedName(d, "/FlateDecode"),
                               QPDFObjectHandle::newNull());
    } else if (content.plain) {
        form.replaceStreamData(
            std::make_shared<PlainContent>(t.source, *content.plain),
            content.plain->flate ? engine::sharedName(d, "/FlateDecode") : QPDFObjectHandle::newNull(),
            QPDFObjectHandle::newNull());
    } else {
        QPDFObjectHandle stream = content.stream;
        QPDFObjectHandle own = stream.getDict();
        form.replaceStreamData(std::make_shared<ForeignContent>(t.source, content.stream),
                               importValue(t.source, own.getKey("/Filter")),
                               importValue(t.source, own.getKey("/DecodeParms")));
    }
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", engine::sharedName(d, "/XObject"));
    dict.replaceKey("/Subtype", engine::sharedName(d, "/Form"));
    dict.replaceKey("/BBox", engine::sharedRectArray(d, t.box));
    // Resources written in place in a page read straight from its file stay
    // text until the output is written.
    std::optional<QPDFObjectHandle> placed;
    if (const std::string* text = t.source->inlineResources(t.page))
        placed = inlinePlaceholder(t.source, *text);
    if (!placed) {
        const std::optional<QPDFObjectHandle> resources = t.source->pageResources(t.page);
        placed = resources ? importValue(t.source, *resources) : QPDFObjectHandle::newDictionary();
    }
    dict.replaceKey("/Resources", *placed);
    auto group = t.source->pageGroup(t.page);
    if (t.source->isDictionary(group)) dict.replaceKey("/Group", importValue(t.source, group));
    d.forms.emplace(key, form);
    return form;
}

// The text of a dictionary written in place in `src`, standing in the
// document for the copy it would otherwise become; nothing where it refers
// to what an output carrying the file would not keep as it stands (a page,
// an object the file does not have) or the document is already copying.
std::optional<QPDFObjectHandle> PdfEngine::Impl::inlinePlaceholder(const std::shared_ptr<ImportSource>& src,
                                                                   const std::string& text) {
    OutDoc& d = needDoc();
    if (d.copyAll || !src->layout || d.copiedSources.count(src.get())) return std::nullopt;
    std::vector<engine::ObjectRef> refs;
    engine::PdfScanner scan(text);
    if (!scan.skipValue(&refs)) return std::nullopt;
    for (const engine::ObjectRef& r : refs) {
        const QPDFObjGen og(r.number, r.generation);
        if (!src->layout->has(og) || src->layout->isPage(og)) return std::nullopt;
    }
    noteSource(d, src);
    QPDFObjectHandle local = d.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    d.placeholders.emplace(local.getObjGen(),
                           OutDoc::Placeholder{src, QPDFObjectHandle(), text, std::move(refs)});
    return local;
}

void PdfEngine::Impl::placeTemplate(int handle, double x, double y, double w, double h) {
    needPage();
    const Template& t = needTemplate(handle);
    const double tw = t.width(), th = t.height();
    if (!usable(tw) || !usable(th)) throw EngineError("the template has no size");
    engine::requireFinite({x, y, w, h});
    if (w == 0 && h == 0) {
        w = tw;
        h = th;
    } else if (w == 0) {
        w = std::abs(h) * tw / th;
    } else if (h == 0) {
        h = std::abs(w) * th / tw;
    }
    const engine::Matrix m = t.toTemplateBox() * engine::Matrix(w / tw, 0, 0, h / th, x, y);
    QPDFObjectHandle local = outputForm(t);
    doc->usedPages.emplace(t.source.get(), t.page);
    const std::string name = resourceName("/XObject", local.getObjGen().unparse(','), local);
    engine::Ops ops;
    ops.text("q ").matrix(m).text(" cm ").text(name).text(" Do Q\n");
    addOps(ops.view());
}

// Whether the annotation `annot` of `src` names its page (/P). Read straight
// from the file where it is written plainly: the widgets of a page of tens
// of thousands of fields, parsed into objects one by one, cost seconds and
// hundreds of megabytes.
bool engine::namesPage(ImportSource& src, QPDFObjectHandle annot) {
    if (src.layout && src.bytes && annot.isIndirect()) {
        const QPDFObjGen og = annot.getObjGen();
        engine::PlainDict dict;
        if (engine::readPlainDict(src.bytes->window(), *src.layout, src.objectStreams,
                                  {og.getObj(), og.getGen()}, dict)) {
            const std::string_view page = dict.value("/P");
            return !page.empty() && page != "null";
        }
    }
    return annot.isDictionary() && annot.hasKey("/P");
}

// The annotations of page `index` of `src`, where they may stay in the
// output as the file's objects, unread: the page read straight from the
// file, its /Annots an array of references to objects of the file that are
// no pages. Nothing otherwise.
static std::optional<std::vector<engine::ObjectRef>> standingAnnots(PdfEngine::Impl& e, ImportSource& src,
                                                                    int index) {
    if (!e.keepsStandIns(src)) return std::nullopt;
    std::optional<std::vector<engine::ObjectRef>> refs = src.annotRefs(index);
    if (!refs) return std::nullopt;
    for (const engine::ObjectRef& ref : *refs) {
        const QPDFObjGen og(ref.number, ref.generation);
        if (!src.layout->has(og) || src.layout->isPage(og)) return std::nullopt;
    }
    return refs;
}

// Refuses import page `page`, whose dictionary is `dict`, as a page of the
// output with its boxes scaled by `scale`, where readers would not take it:
// any box of numbers no output can hold, or, where `scaled` gives the page
// a size of the engine's making, a MediaBox side past the largest page. At
// its own size the page is as its file has it, whatever its size: the
// output asks no more of a reader than the input. The document is not
// written then: an import's result may go unread like any other.
static void requireReaderSize(QPDFObjectHandle dict, int page, const engine::Matrix& scale, bool scaled) {
    const QRectF media = scale.mapRect(engine::toRect(dict.getKey("/MediaBox")));
    bool fits = !scaled || (engine::pageSideFits(media.width()) && engine::pageSideFits(media.height()));
    for (const auto& [key, value] : dict.getDictAsMap())
        fits = fits && (!isBoxKey(key) || engine::boxWritable(scale.mapRect(engine::toRect(value))));
    if (!fits)
        throw PageRefused(PdfEngine::PageFailure::tooLarge,
                          "import page " + std::to_string(page) + " is larger than a PDF reader takes", true);
}

// A page of the current import file made ready to be a page of the output:
// copied once per document, then duplicated when the same page comes again.
static QPDFObjectHandle importedPage(PdfEngine::Impl& e, int page, double sx, double sy) {
    auto it = e.imports.find(e.currentImport);
    if (it == e.imports.end()) throw EngineError("no import file is open");
    const std::shared_ptr<ImportSource>& src = it->second;
    if (page < 1 || page > int(src->pages.size()))
        throw EngineError("no such import page " + std::to_string(page));
    if (!usable(sx) || !usable(sy)) throw EngineError("the scale must be above 0");
    const int index = page - 1;
    if (src->visibleBox(index).isEmpty())
        throw PageRefused(PdfEngine::PageFailure::noSize,
                          "import page " + std::to_string(page) + " has no page size");
    if (!src->checkedPages.count(index)) {
        // A page whose content cannot be read is refused, not copied into an
        // output that would then be damaged too. Pages placed in order were
        // decoded ahead on the checker's threads, as templates are; a page
        // drawn by one plain stream is decoded from its bytes where it
        // stands; any other through qpdf's filters.
        const PageRefused damaged(PdfEngine::PageFailure::unreadable,
                                  "the content of import page " + std::to_string(page) + " is damaged");
        e.checkAhead.reach(src, index);
        const std::optional<bool> checked = engine::contentVerdict(*src, index);
        if (checked && !*checked) throw damaged;
        if (!checked) {
            for (auto& stream : engine::pageContentStreams(src->pages[size_t(index)])) {
                Pl_Discard discard;
                bool ok = false;
                try {
                    ok = stream.pipeStreamData(&discard, 0, qpdf_dl_generalized, true, false);
                } catch (const std::exception&) {
                    ok = false;
                }
                if (!ok) throw damaged;
            }
        }
        src->plainAhead.erase(index);  // read for the check; a template of the page reads it again
        src->checkedPages.insert(index);
    }
    // Every import makes a page of its own; what it holds is copied once.
    // Without /Parent (the output's tree takes it) and /B (article beads
    // point into the source's threads); boxes are direct, for the scaling
    // below and the page size the engine reports.
    OutDoc& d = *e.doc;
    // Annotations that stand in the output as the file's numbers are listed
    // from the page as written, and the page's /Annots is left unparsed: an
    // index of tens of thousands of links would have the parser make an
    // object for each, kept as long as the file is open.
    std::optional<std::vector<engine::ObjectRef>> standing = standingAnnots(e, *src, index);
    if (standing) engine::readAsImported(*src, index, *standing);  // while its object streams stand read
    QPDFObjectHandle source = src->pageAsWritten(index, standing ? "/Annots" : "");
    const engine::Matrix scale = engine::Matrix::fromScale(sx, sy);
    const bool scaled = sx != 1.0 || sy != 1.0;
    requireReaderSize(source, page, scale, scaled);
    auto made = QPDFObjectHandle::newDictionary();
    for (const auto& [key, value] : source.getDictAsMap()) {
        if (key == "/Parent" || key == "/B" || key == "/Contents" || key == "/Annots" || value.isDirectNull())
            continue;
        const QRectF box = isBoxKey(key) ? engine::toRect(value) : QRectF();
        made.replaceKey(
            key, box.isEmpty() ? e.importValue(src, value) : engine::sharedRectArray(d, scale.mapRect(box)));
    }
    // Tested as written: a reference is not read here (copying it copies a
    // reference to nothing as null).
    QPDFObjectHandle old = source.getKey("/Contents");
    if (!scaled) {
        if (!old.isDirectNull()) made.replaceKey("/Contents", e.importValue(src, old));
    } else {
        auto contents = QPDFObjectHandle::newArray();
        contents.appendItem(d.pdf->newStream("q " + engine::matrixOperands(scale) + " cm\n"));
        if (old.isArray()) {
            for (auto& s : old.aitems()) contents.appendItem(e.importValue(src, s));
        } else if (old.isStream()) {
            contents.appendItem(e.importValue(src, old));
        }
        contents.appendItem(d.pdf->newStream("\nQ\n"));
        made.replaceKey("/Contents", contents);
    }
    noteSource(d, src);
    d.usedPages.emplace(src.get(), index);
    d.wholePages.emplace(src.get(), index);
    QPDFObjectHandle output = d.pdf->makeIndirectObject(made);
    d.importedFrom.emplace(output.getObjGen(), std::make_pair(src.get(), index));
    // The links the page holds in place are copied with it, their pages null
    // and their names the file's: changed as the output is finished, once
    // its pages and names are known.
    try {
        OutDoc::HeldLinks held;
        engine::heldLinkPlaces(source, src->pages[size_t(index)].getObjGen(), held.places, held.roots);
        if (!held.places.empty() || !held.roots.empty())
            d.heldLinks.emplace(output.getObjGen(), std::move(held));
    } catch (const std::exception&) {
        // A link that cannot be read stays as copied.
    }
    // An annotation that names its page (/P) names this one: the file's page
    // is no part of the output, and an action that looks for the page of its
    // annotation would find none.
    if (standing) {
        // Tens of thousands of widgets need no object each: the list keeps
        // their numbers, and whether each names its page is read as it is
        // written.
        if (!standing->empty()) {
            OutDoc::SourceChanges& changes = d.changes[src.get()];
            changes.pageOf.resize(std::max(changes.pageOf.size(), src->layout->entries.size()));
            for (const engine::ObjectRef& ref : *standing) changes.setPage(ref.number, output.getObjGen());
            QPDFObjectHandle list = d.pdf->makeIndirectObject(QPDFObjectHandle::newArray());
            d.lists[list.getObjGen()].parts.push_back({src, std::move(*standing), {}});
            output.replaceKey("/Annots", list);
        }
        return output;
    }
    QPDFObjectHandle annots = source.getKey("/Annots");
    if (annots.isArray()) {
        auto local = QPDFObjectHandle::newArray();
        for (auto& annot : annots.aitems()) {
            QPDFObjectHandle item = e.importValue(src, annot);
            auto standIn = item.isIndirect() ? d.placeholders.find(item.getObjGen()) : d.placeholders.end();
            if (standIn != d.placeholders.end() && standIn->second.text.empty())
                d.changes[src.get()].setPage(standIn->second.foreign.getObjGen().getObj(),
                                             output.getObjGen());
            else if (item.isDictionary() && engine::namesPage(*src, annot))
                item.replaceKey("/P", output);
            local.appendItem(item);
        }
        output.replaceKey("/Annots", local);
    } else if (!annots.isNull()) {
        output.replaceKey("/Annots", e.importValue(src, annots));
    }
    return output;
}

int PdfEngine::Impl::importPDFPage(int page, double sx, double sy) {
    OutDoc& d = needDoc();
    needImport();
    if (d.open) endPage();
    QPDFObjectHandle local = importedPage(*this, page, sx, sy);
    d.pages.push_back(local);
    return int(d.pages.size());
}

int PdfEngine::Impl::importPDFFile(int destPage, double sx, double sy) {
    OutDoc& d = needDoc();
    ImportSource& src = needImport();
    if (d.open) endPage();
    // Every page is made first, so a failure leaves the document as it was.
    std::vector<QPDFObjectHandle> made;
    for (int p = 1; p <= int(src.pages.size()); ++p) made.push_back(importedPage(*this, p, sx, sy));
    const size_t at = size_t(std::clamp(destPage - 1, 0, int(d.pages.size())));
    d.pages.insert(d.pages.begin() + std::ptrdiff_t(at), made.begin(), made.end());
    return int(made.size());
}

// The visible box of an import page, without touching its content.
static QRectF inPageBox(const PdfEngine::Impl& e, int page) {
    const ImportSource& src = e.needImport();
    if (page < 1 || page > int(src.pages.size())) throw EngineError("no such import page");
    return src.visibleBox(page - 1);
}

double PdfEngine::GetInPageWidth(int page) const {
    try {
        return inPageBox(*d, page).width() * d->needImport().userUnit(page - 1);
    } catch (...) {
        return -1;
    }
}

double PdfEngine::GetInPageHeight(int page) const {
    try {
        return inPageBox(*d, page).height() * d->needImport().userUnit(page - 1);
    } catch (...) {
        return -1;
    }
}

double PdfEngine::GetInPageUserUnit(int page) const {
    try {
        inPageBox(*d, page);  // a page of the current import file
        return d->needImport().userUnit(page - 1);
    } catch (...) {
        return -1;
    }
}
