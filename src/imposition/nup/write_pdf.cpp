/*
 * Writes the sheetwise n-up output. Writer::run checks the job and the output path before the
 * engine starts a file, then opens the input. read_page_sizes records each page's upright size in
 * pages_, and draw_sheet_side turns each page into one sheet side. The sheet frame and cut-mark
 * style are worked out once and shared by every side, while each page's layout is redone from its
 * own size. Any failure after the output is created goes through discard, so no partial file is
 * left.
 */
#include "imposition/nup/write_pdf.h"

#include "engine/pdf_engine.h"
#include "imposition/common/corner_marks.h"
#include "imposition/common/description_fields.h"
#include "imposition/common/job_text.h"
#include "imposition/common/sheet_centre.h"
#include "imposition/nup/cut_marks.h"
#include "imposition/nup/nup_cells.h"
#include "imposition/nup/nup_layout.h"
#include "imposition/nup/nup_output.h"
#include "imposition/nup/sheet_furniture.h"
#include "shared/drawing_helpers.h"
#include "shared/file_messages.h"
#include "shared/module1_state.h"
#include "shared/output_files.h"
#include "shared/run_progress.h"

#include <QFileInfo>

#include <vector>

namespace {

// A page's size as its template gives it, with w and h already swapped into upright order; r is
// the page's turn in degrees as the engine reports it.
struct PageSize {
    double w = 0, h = 0;
    int r = 0;
};

class Writer {
public:
    Writer(const NupJob& job, PdfEngine& engine, RunProgress& progress)
        : job_(job), engine_(engine), progress_(progress) {}

    NupResult run();

private:
    NupResult discard(const QString& message);
    bool read_page_sizes(int count, const QString& in_name, QString& message);
    void draw_sheet_side(int n, int count, int templ, const nup::PageLayout& layout);

    const NupJob& job_;
    PdfEngine& engine_;
    RunProgress& progress_;
    NupResult result_;
    std::vector<PageSize> pages_;  // index = page number; 0 is a placeholder
    nup::SheetFrame frame_;
    nup::CutMarkStyle style_;  // the same for every sheet of the job
};

NupResult Writer::run() {
    result_.pdf_out = output_files::output_path(job_.pdf_in, QStringLiteral("_ups.pdf"));
    const QString in_name = QFileInfo(job_.pdf_in).fileName();

    // Nothing is touched before this; an earlier output is replaced only when
    // the new one is written.
    // Nothing is begun for a job whose sheet or lengths cannot make an output.
    if (const QString refusal = nup::job_refusal(job_); !refusal.isEmpty()) {
        result_.message = refusal;
        return result_;
    }
    if (const QString refusal = output_files::replace_refusal(result_.pdf_out); !refusal.isEmpty()) {
        result_.message = refusal;
        return result_;
    }

    // From here on an output is open in the engine, so every early return goes through discard
    // rather than returning result_ directly.
    engine_.CreateNewPDF(result_.pdf_out);
    engine_.SetImportFlags(0x0FFFFFFEu | 0x80000000u);
    engine_.SetUseGlobalImpFiles(true);
    QString unreadable;
    const int count = nup::open_input(engine_, job_.pdf_in, unreadable);
    // A count of 0 or less means the input could not be opened; open_input has put the text to
    // show in unreadable.
    if (count <= 0) return discard(unreadable);

    progress_.set_phase(QStringLiteral("Reading page sizes."));
    progress_.set_progress(0, count);
    if (QString message; !read_page_sizes(count, in_name, message)) return discard(message);

    frame_ = nup::sheet_frame(job_);
    style_ = imposition::cut_mark_style(job_, frame_.bl, frame_.bll, frame_.blo);

    progress_.set_phase(QStringLiteral("Laying out pages."));
    progress_.set_progress(0, count);
    // Each page is imported again for its drawing template, and its layout comes from its own
    // upright size, so sides of one run can have different grids.
    for (int u = 1; u <= count; ++u) {
        progress_.set_progress(u, count);
        const int templ = engine_.ImportPage(u);
        const nup::PageLayout layout = nup::layout_page(job_, frame_, pages_[u].w, pages_[u].h);
        if (!layout.fits)
            return discard(layout.refusal.isEmpty() ? QStringLiteral("Sheet size is small.")
                                                    : layout.refusal);
        // These are overwritten on every page, so the result reports the grid of the last page,
        // which is what the closing message shows.
        result_.ocol = layout.ocol;
        result_.orow = layout.orow;
        result_.total = layout.total;
        draw_sheet_side(u, count, templ, layout);
    }

    progress_.set_phase(QStringLiteral("Writing PDF."));
    // A maximum of 0 hides the bar while the file is written.
    progress_.set_progress(0, 0);
    return nup::finish_output(engine_, result_);
}

NupResult Writer::discard(const QString& message) { return nup::discard_output(engine_, result_, message); }

// Records every page's upright size and turn, and checks that the two pages of
// each duplex sheet are of one size, before anything is drawn.
bool Writer::read_page_sizes(int count, const QString& in_name, QString& message) {
    // Element 0 stands for no page so that pages_[n] is page n; assign also drops sizes from any
    // earlier call.
    pages_.assign(1, PageSize{});
    pages_.reserve(static_cast<size_t>(count) + 1);
    double ref_w = 0, ref_h = 0;
    for (int n = 1; n <= count; ++n) {
        progress_.set_progress(n, count);
        const int t = engine_.ImportPage(n);
        // A page whose content cannot be read would otherwise pass as a page
        // of size 0 and end with a misleading "Sheet size is small.".
        if (t < 0) {
            message = file_messages::page_refused(engine_, n, in_name, job_.unit);
            return false;
        }
        PageSize p{engine_.GetTemplWidth(t), engine_.GetTemplHeight(t), engine_.GetInOrientation(n)};
        // Swapping here makes the duplex check and the layout work on sizes as a viewer shows
        // them: a 297 x 210 template turned by 90 is stored as 210 x 297.
        if (p.r == 90 || p.r == 270) std::swap(p.w, p.h);
        pages_.push_back(p);
        if (!job_.duplex) continue;
        // Each odd page sets the reference and the next even page must match it. With page 3 at
        // 210 x 297 and page 4 at 297 x 210, the run stops with "Pages 3 and 4 are of different
        // sizes.". A last odd page has no partner to check.
        if (n % 2 == 1) {
            ref_w = p.w;
            ref_h = p.h;
        } else if (p.w != ref_w || p.h != ref_h) {
            message = QStringLiteral("Pages ") + QString::number(n - 1) + QStringLiteral(" and ") +
                      QString::number(n) + QStringLiteral(" are of different sizes.");
            return false;
        }
    }
    return true;
}

void Writer::draw_sheet_side(int n, int count, int templ, const nup::PageLayout& L) {
    engine_.Append();
    engine_.SetColorSpace(PdfEngine::csDeviceCMYK);
    engine_.SetPageWidth(frame_.osx);
    engine_.SetPageHeight(frame_.osy);

    if (job_.sheet_centre)
        imposition::draw_sheet_centre(engine_, job_.cut_mark_color, frame_.osx, frame_.osy, L.ocol, L.orow);
    if (!job_.job_desc.isEmpty()) {
        // The job text is expanded with the input's file name, this side's page number n and the
        // page count.
        const QString text =
            imposition::expand_description(job_.job_desc, QFileInfo(job_.pdf_in).fileName(), n, count);
        imposition::draw_job_text(engine_, text, Module1::default_font, job_.job_desc_size,
                                  nup::job_text_origin(L));
    }

    // Show the page as a viewer displays it; the sizes are already upright.
    if (pages_[n].r > 0) templ = engine_.RotateTemplate(templ, pages_[n].r, false);

    const bool back = nup::is_back(n, job_.duplex);
    // The mark grid depends on whether this side is a back; it is worked out once per side and
    // used for every cell.
    const nup::CutMarkGrid grid = nup::cut_mark_grid(L, back);
    for (const nup::Cell& c : nup::sheet_cells(job_, frame_, L, n)) {
        // A cell's translation and turns are undone before the next cell and before its cut marks,
        // which get the cell corner passed in instead.
        engine_.SaveGraphicState();
        engine_.TranslateCoords(c.x, c.y);
        for (int i = 0; i < c.turn_count; ++i) Module1::page_rotate(engine_, c.turns[i].angle, L.w, L.h);
        engine_.PlaceTemplate(templ, 0, 0, L.w, L.h);
        engine_.RestoreGraphicState();
        if (job_.cut_marks) nup::draw_cell_marks(engine_, c.block, style_, grid, c.x, c.y, c.col, c.row);
    }

    if (job_.opa || job_.lmark)
        imposition::draw_opa(engine_, imposition::corner_mark_settings(job_, job_.sh_wd, job_.sh_ht));
}

}  // namespace

NupResult ups_write_pdf(const NupJob& job, PdfEngine& engine, RunProgress& progress) {
    return Writer(job, engine, progress).run();
}
