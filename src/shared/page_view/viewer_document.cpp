#include "shared/page_view/viewer_document.h"

#include "engine/pdf_engine.h"
#include "shared/bounded_number.h"
#include "shared/file_messages.h"

#include <QFileInfo>
#include <QSizeF>

#include <cmath>
#include <utility>

namespace viewer_document {

namespace {

// The engine imports pages as they are stored; a page's rotation comes
// from the import file.
constexpr uint32_t kImportFlags = 0x80000000u;

QString resolution_text(double resolution) { return QString::number(resolution, 'g', 12); }

// The picture size in whole pixels, kept as doubles so that a size too large
// for an int is still seen as too large.
QSizeF exact_size(double width, double height, int orientation, double resolution) {
    if (!(resolution > 0) || !std::isfinite(resolution)) return {};
    if (orientation != 0 && orientation != 180) std::swap(width, height);
    const double scale = resolution / 72;
    return QSizeF(std::trunc(scale * width), std::trunc(scale * height));
}

}  // namespace

load_result load(PdfEngine& engine, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    load_result result;
    engine.CreateNewPDF(QString());
    engine.SetImportFlags(kImportFlags);
    // The file's pages as they stand: none is copied or decoded until it is
    // shown, so a long file opens as fast as a short one, and a page that
    // cannot be read is refused when it is shown, not the whole file.
    if (engine.OpenImportFile(path, 0, QString()) < 0 || engine.ViewImportFile() < 0) {
        // Read before the document is closed, which forgets why the file was refused.
        result.message = file_messages::open_refused(engine, name);
        close(engine);
        return result;
    }
    result.page_count = engine.GetPageCount();
    if (result.page_count < 1) {
        close(engine);
        result.page_count = 0;
        result.message = file_messages::no_pages(name);
        return result;
    }
    result.ok = true;
    return result;
}

void close(PdfEngine& engine) {
    engine.CloseFile();
    engine.FreePDF();
}

QString loaded_caption(int page_count) {
    if (page_count == 1) return QStringLiteral("PDF Loaded - 1 page");
    return QStringLiteral("PDF Loaded - %1 pages").arg(page_count);
}

QSize picture_size(double width, double height, int orientation, double resolution) {
    const QSizeF size = exact_size(width, height, orientation, resolution);
    if (!(size.width() >= 1 && size.height() >= 1) || size.width() * size.height() > kMaxPicturePixels)
        return {};
    return QSize(Module1::bounded_int(size.width(), 1), Module1::bounded_int(size.height(), 1));
}

render_result render_page(PdfEngine& engine, const QString& path, int page, double resolution,
                          QImage* on_show) {
    render_result result;
    if (!(resolution > 0) || !std::isfinite(resolution)) {
        result.message = QStringLiteral("The resolution must be a number above 0.");
        return result;
    }
    const double w = engine.GetPageWidth(page);
    const double h = engine.GetPageHeight(page);
    if (!(w > 0 && h > 0)) {
        result.message = file_messages::no_page_size(page, QFileInfo(path).fileName());
        return result;
    }
    const QSizeF size = exact_size(w, h, engine.GetInOrientation(page), resolution);
    if (!(size.width() >= 1 && size.height() >= 1)) {
        result.message = QStringLiteral("A resolution of %1 dpi is too low to show page %2.")
                             .arg(resolution_text(resolution))
                             .arg(page);
        return result;
    }
    if (size.width() * size.height() > kMaxPicturePixels) {
        result.message = QStringLiteral("A resolution of %1 dpi is too high to show page %2.")
                             .arg(resolution_text(resolution))
                             .arg(page);
        return result;
    }
    result.picture = engine.RenderPagePicture(page, Module1::bounded_int(size.width(), 1),
                                              Module1::bounded_int(size.height(), 1), 2, on_show);
    if (!result.picture.isNull()) return result;
    // The page's content, checked as every run checks it, says whether the
    // page itself is at fault.
    if (engine.ImportPage(page) < 0) {
        result.message = file_messages::page_unreadable(page, QFileInfo(path).fileName());
    } else {
        result.message = QStringLiteral("Unable to show page %1.").arg(page);
    }
    return result;
}

}  // namespace viewer_document
