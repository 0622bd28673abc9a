// The public calls: each one checks nothing itself, runs its worker in Impl
// and turns any failure into a negative result and an error text, so no
// exception ever reaches a writer.
#include "engine/pdf_engine.h"

#include <malloc.h>

#include <exception>

#include "engine/engine_impl.h"
#include "engine/public_call.h"
#include "engine/write_failure.h"

namespace {

using engine::guarded;

// Runs a value query and turns any exception into 0, the value the header gives for a bad handle
// or a missing page. The const size getters therefore never throw.
template <typename Fn>
double guardedValue(const PdfEngine::Impl& d, Fn fn) {
    try {
        return fn();
    } catch (...) {
        (void)d;
        return 0;
    }
}

// Clamps an ink amount to a byte. Example: -5 becomes 0, 300 becomes 255, 128 stays 128.
uint8_t clampByte(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// Writing a file deflates every page's content with its own zlib stream,
// whose ~300 KB of work memory is taken from the top of the heap and freed
// again. With glibc's default trim threshold (128 KB) each free hands that
// memory back to the system and the next stream faults it in afresh: a
// thousand sheets spent most of their writing time in page faults. Keeping
// up to 32 MB of freed memory in the process stops that thrash.
static void keepFreedHeap() {
    // A static local is set up once per process, so only the first engine object calls mallopt. 32
    // << 20 is 33554432 bytes. mallopt returns 1 on success, and that result is kept only to run
    // the call.
    static const bool tuned = [] { return mallopt(M_TRIM_THRESHOLD, 32 << 20) == 1; }();
    (void)tuned;
}

PdfEngine::PdfEngine() : d(std::make_unique<Impl>()) {
    keepFreedHeap();
    // An output or a set-aside file past the size this program may write
    // fails as a write, told as such: it does not end the program.
    engine::catchFileSizeSignal();
}

PdfEngine::~PdfEngine() = default;

// Packs cyan into the top byte down to black in the lowest. Example: CMYK(255, 0, 300, -1) clamps
// to 255, 0, 255, 0, giving 0xFF00FF00.
uint32_t PdfEngine::CMYK(int c, int m, int y, int k) {
    return uint32_t(clampByte(c)) << 24 | uint32_t(clampByte(m)) << 16 | uint32_t(clampByte(y)) << 8 |
           uint32_t(clampByte(k));
}

QString PdfEngine::GetErrorMessage() const { return d->error; }

QString PdfEngine::GetChangedImportFile() const { return d->changedImport; }

PdfEngine::ImportFailure PdfEngine::GetImportFailure() const { return d->importFailure; }

PdfEngine::PageFailure PdfEngine::GetPageFailure() const { return d->pageFailure; }

PdfEngine::WriteFailure PdfEngine::GetWriteFailure() const { return d->writeFailure; }

// ------------------------------------------------------------------ document

int PdfEngine::CreateNewPDF(const QString& path) {
    // createNewPDF returns nothing, so its success is reported as 1, as for the other void workers
    // below.
    return guarded(*d, true, [&] {
        d->createNewPDF(path);
        return 1;
    });
}

int PdfEngine::Append() {
    // append's own result, the new page's number, is passed through as the success value.
    return guarded(*d, true, [&] { return d->append(); });
}

int PdfEngine::EndPage() {
    return guarded(*d, true, [&] {
        d->endPage();
        return 1;
    });
}

int PdfEngine::SetPageWidth(double width) {
    return guarded(*d, true, [&] {
        // Each page-size setter passes the side it sets by pointer and null for the other.
        d->setPageSize(&width, nullptr);
        return 1;
    });
}

int PdfEngine::SetPageHeight(double height) {
    return guarded(*d, true, [&] {
        d->setPageSize(nullptr, &height);
        return 1;
    });
}

int PdfEngine::SetPageUserUnit(double unit) {
    return guarded(*d, true, [&] {
        d->setPageUserUnit(unit);
        return 1;
    });
}

int PdfEngine::SetPageSizeOfTemplate(int templ) {
    return guarded(*d, true, [&] {
        // The template handle is resolved inside the guard. The header makes an unknown handle an
        // error, so it ends as a negative result like any other failure.
        d->setPageSizeOf(d->needTemplate(templ));
        return 1;
    });
}

// pageCount is called directly, with no guard around it.
int PdfEngine::GetPageCount() const { return d->pageCount(); }

double PdfEngine::GetPageWidth() const {
    // The second argument of pageWidth selects the height when true. Page 0 asks for the open
    // page, or else the last one.
    return guardedValue(*d, [&] { return d->pageWidth(0, false); });
}

double PdfEngine::GetPageHeight() const {
    return guardedValue(*d, [&] { return d->pageWidth(0, true); });
}

double PdfEngine::GetPageWidth(int page) const {
    // Numbers below 1 answer 0 without calling the worker. This keeps 0 reserved for the
    // no-argument form's meaning of the open or last page.
    return page < 1 ? 0.0 : guardedValue(*d, [&] { return d->pageWidth(page, false); });
}

double PdfEngine::GetPageHeight(int page) const {
    return page < 1 ? 0.0 : guardedValue(*d, [&] { return d->pageWidth(page, true); });
}

int PdfEngine::CloseFile() {
    return guarded(*d, true, [&] {
        d->closeFile();
        return 1;
    });
}

int PdfEngine::FreePDF() {
    return guarded(*d, true, [&] {
        d->freePDF();
        return 1;
    });
}

// -------------------------------------------------------------------- import

int PdfEngine::OpenImportFile(const QString& path, int, const QString& password) {
    // The second parameter, passwordType, is unnamed, so it is ignored as the header says.
    return guarded(*d, false, [&] { return d->openImportFile(path, password); });
}

int PdfEngine::CloseImportFile() {
    return guarded(*d, false, [&] {
        d->closeImportFile();
        return 1;
    });
}

int PdfEngine::ReOpenImportFile(int handle) {
    return guarded(*d, false, [&] {
        d->reOpenImportFile(handle);
        // reOpenImportFile returns nothing, so the handle itself is the success result.
        return handle;
    });
}

int PdfEngine::SetImportFlags(uint32_t flags) {
    // The flags are only stored, with no check and no guard, and the result is always 1.
    d->importFlags = flags;
    return 1;
}

int PdfEngine::SetImportFlags2(uint32_t flags) {
    d->importFlags2 = flags;
    return 1;
}

int PdfEngine::SetUseGlobalImpFiles(bool global) {
    d->globalImports = global;
    return 1;
}

int PdfEngine::GetInPageCount() const {
    // The current import is looked up by its key. When no import matches, the count is 0 rather
    // than an error.
    auto it = d->imports.find(d->currentImport);
    return it == d->imports.end() ? 0 : int(it->second->pages.size());
}

std::int64_t PdfEngine::GetInObjectCount() const {
    auto it = d->imports.find(d->currentImport);
    if (it == d->imports.end()) return 0;
    try {
        // A failure while counting the import's objects gives 0, the same as having no import
        // file.
        return engine::importObjects(*it->second);
    } catch (...) {
        return 0;
    }
}

int PdfEngine::GetInOrientation(int page) const {
    try {
        // Any failure, a bad page or no import file, comes back as -1.
        return d->inOrientation(page);
    } catch (...) {
        return -1;
    }
}

int PdfEngine::ImportPage(int page) {
    return guarded(*d, false, [&] { return d->importPage(page); });
}

double PdfEngine::GetTemplWidth(int templ) const {
    return guardedValue(*d, [&] { return d->needTemplate(templ).width(); });
}

double PdfEngine::GetTemplHeight(int templ) const {
    return guardedValue(*d, [&] { return d->needTemplate(templ).height(); });
}

int PdfEngine::RotateTemplate(int templ, int angle, bool rotateCoords) {
    return guarded(*d, false, [&] {
        // Throwing inside the guard makes this refusal an ordinary negative result, with its text
        // kept as the error message.
        if (rotateCoords) throw EngineError("RotateTemplate: turning the coordinates is not supported");
        return d->rotateTemplate(templ, angle);
    });
}

int PdfEngine::PlaceTemplate(int templ, double x, double y, double width, double height) {
    return guarded(*d, true, [&] {
        d->placeTemplate(templ, x, y, width, height);
        return 1;
    });
}

int PdfEngine::PlaceTemplateEx(int templ, double x, double y, double width, double height) {
    // This has the same effect as PlaceTemplate and takes the same arguments.
    return PlaceTemplate(templ, x, y, width, height);
}

int PdfEngine::ImportPDFPage(int page, double sx, double sy) {
    return guarded(*d, true, [&] { return d->importPDFPage(page, sx, sy); });
}

int PdfEngine::ImportPDFFile(int destPage, double sx, double sy) {
    return guarded(*d, true, [&] { return d->importPDFFile(destPage, sx, sy); });
}

int PdfEngine::ViewImportFile() {
    return guarded(*d, true, [&] { return d->viewImportFile(); });
}

// ------------------------------------------------ coordinates and graphics state

int PdfEngine::TranslateCoords(double x, double y) {
    return guarded(*d, true, [&] {
        d->concat(engine::Matrix::fromTranslate(x, y));
        return 1;
    });
}

int PdfEngine::RotateCoords(double angle, double originX, double originY) {
    return guarded(*d, true, [&] {
        // The translate goes into m before the rotate, so the turn happens about the moved origin,
        // the order the header describes.
        engine::Matrix m;
        m.translate(originX, originY);
        m.rotate(angle);
        d->concat(m);
        return 1;
    });
}

int PdfEngine::SaveGraphicState() {
    return guarded(*d, true, [&] {
        d->saveState();
        return 1;
    });
}

int PdfEngine::RestoreGraphicState() {
    return guarded(*d, true, [&] {
        d->restoreState();
        return 1;
    });
}

// --------------------------------------------------------------------- paths

int PdfEngine::MoveTo(double x, double y) {
    return guarded(*d, true, [&] {
        engine::Ops ops;
        // Ops writes the two numbers followed by the m operator. The text goes to pathOp as part
        // of the path being built, not painted yet.
        d->pathOp(ops.num(x, y).text(" m\n").view());
        return 1;
    });
}

int PdfEngine::LineTo(double x, double y) {
    return guarded(*d, true, [&] {
        engine::Ops ops;
        d->pathOp(ops.num(x, y).text(" l\n").view());
        return 1;
    });
}

int PdfEngine::ClosePath(int fillMode) {
    return guarded(*d, true, [&] {
        // ClosePath paints with closing set to true. StrokePath below paints with fmStroke and no
        // closing.
        d->paint(fillMode, true);
        return 1;
    });
}

int PdfEngine::StrokePath() {
    return guarded(*d, true, [&] {
        d->paint(fmStroke, false);
        return 1;
    });
}

int PdfEngine::ClipPath(int clipMode, int fillMode) {
    return guarded(*d, true, [&] {
        d->clipPath(clipMode, fillMode);
        return 1;
    });
}

int PdfEngine::SetLineWidth(double width) {
    return guarded(*d, true, [&] {
        engine::Ops ops;
        // A negative width is taken as its size: SetLineWidth(-2) writes a width of 2.
        d->addStateOps(ops.num(std::abs(width)).text(" w\n").view());
        return 1;
    });
}
