#include "imposition/nup/turn_tumble_writer.h"

#include "engine/pdf_engine.h"
#include "imposition/common/corner_marks.h"
#include "imposition/common/description_fields.h"
#include "imposition/common/job_text.h"
#include "imposition/common/sheet_centre.h"
#include "imposition/nup/cut_marks.h"
#include "imposition/nup/nup_output.h"
#include "shared/drawing_helpers.h"
#include "shared/file_messages.h"
#include "shared/module1_state.h"
#include "shared/output_files.h"
#include "shared/run_progress.h"

#include <QFileInfo>

#include <vector>

namespace nup {

namespace {

class PairedWriter {
public:
    PairedWriter(const NupJob& job, PdfEngine& engine, RunProgress& progress, Pairing pairing)
        : job_(job), engine_(engine), progress_(progress), pairing_(pairing) {}

    NupResult run();

private:
    NupResult discard(const QString& message);
    bool read_page_sizes(int count, QString& message);
    void draw_sheet(int s, int sheet_count, const std::vector<int>& sheet);

    const NupJob& job_;
    PdfEngine& engine_;
    RunProgress& progress_;
    const Pairing pairing_;
    NupResult result_;
    QString in_name_;
    // Indexed by page number (entry 0 a placeholder): each page's turn as the
    // engine reports it, looked up by page and not by page entry, so a
    // repeated page turns like the original.
    std::vector<int> p_r_;
    double page_w_ = 0, page_h_ = 0;  // the common upright page size
    SheetFrame frame_;
    PairedLayout layout_;
    std::vector<int> p_p_;  // page of every page entry, fillers included
};

NupResult PairedWriter::run() {
    result_.pdf_out = output_files::output_path(job_.pdf_in, QStringLiteral("_ups.pdf"));
    in_name_ = QFileInfo(job_.pdf_in).fileName();

    // Nothing is begun for a job whose sheet or lengths cannot make an output.
    if (const QString refusal = nup::job_refusal(job_); !refusal.isEmpty()) {
        result_.message = refusal;
        return result_;
    }
    if (const QString refusal = output_files::replace_refusal(result_.pdf_out); !refusal.isEmpty()) {
        result_.message = refusal;
        return result_;
    }

    engine_.CreateNewPDF(result_.pdf_out);
    // An input the engine cannot open, or one without pages, would pass the
    // even test with a count of 0 and leave no page size to lay out.
    QString unreadable;
    const int count = open_input(engine_, job_.pdf_in, unreadable);
    if (count <= 0) return discard(unreadable);
    if (count % 2 == 1) return discard(QStringLiteral("Page count is not even."));

    progress_.set_phase(QStringLiteral("Reading page sizes."));
    progress_.set_progress(0, count);
    if (QString message; !read_page_sizes(count, message)) return discard(message);

    frame_ = sheet_frame(job_);
    layout_ = paired_layout(job_, frame_, page_w_, page_h_, pairing_);
    if (!layout_.fits) return discard(layout_.refusal.isEmpty() ? refusal_text(pairing_) : layout_.refusal);
    result_.ocol = layout_.ocol;
    result_.orow = layout_.orow;

    p_p_ = page_entries(count, layout_.cells(), job_.fill_blanks);
    const std::vector<std::vector<int>> ipage =
        sheet_sequence(static_cast<int>(p_p_.size()) - 1, layout_.ocol, layout_.orow, pairing_);
    const int sheet_count = static_cast<int>(ipage.size());

    progress_.set_phase(QStringLiteral("Laying out pages."));
    for (int s = 0; s < sheet_count; ++s) {
        progress_.set_progress(s, sheet_count - 1);
        draw_sheet(s, sheet_count, ipage[static_cast<size_t>(s)]);
    }

    progress_.set_phase(pairing_ == Pairing::turn ? QStringLiteral("Writing PDF.")
                                                  : QStringLiteral("Writing PDF"));
    progress_.set_progress(0, 0);
    return finish_output(engine_, result_);
}

NupResult PairedWriter::discard(const QString& message) { return discard_output(engine_, result_, message); }

// Every page must be the size of page 1, exactly: a front and its back are
// cut from the same cell.
bool PairedWriter::read_page_sizes(int count, QString& message) {
    p_r_.assign(1, 0);
    p_r_.reserve(static_cast<size_t>(count) + 1);
    for (int k = 1; k <= count; ++k) {
        const int t = engine_.ImportPage(k);
        if (t < 0) {
            message = file_messages::page_refused(engine_, k, in_name_, job_.unit);
            return false;
        }
        double w = engine_.GetTemplWidth(t), h = engine_.GetTemplHeight(t);
        const int r = engine_.GetInOrientation(k);
        if (r == 90 || r == 270) std::swap(w, h);
        p_r_.push_back(r);
        if (k == 1) {
            page_w_ = w;
            page_h_ = h;
        } else if (w != page_w_ || h != page_h_) {
            message = QStringLiteral("Pages ") + QString::number(k - 1) + QStringLiteral(" and ") +
                      QString::number(k) + QStringLiteral(" are of different sizes.");
            return false;
        }
    }
    return true;
}

void PairedWriter::draw_sheet(int s, int sheet_count, const std::vector<int>& sheet) {
    const PairedLayout& L = layout_;
    engine_.Append();
    engine_.SetColorSpace(PdfEngine::csDeviceCMYK);
    engine_.SetPageWidth(frame_.osx);
    engine_.SetPageHeight(frame_.osy);

    // One vertical line through the middle of the sheet's width, for work
    // and tumble as well.
    if (job_.sheet_centre)
        imposition::draw_sheet_centre(engine_, job_.cut_mark_color, frame_.osx, frame_.osy, 2, 1);
    if (!job_.job_desc.isEmpty()) {
        const QString text = imposition::expand_description(job_.job_desc, in_name_, s + 1, sheet_count);
        const double size = pairing_ == Pairing::turn ? job_.job_desc_size : 10;
        imposition::draw_job_text(engine_, text, Module1::default_font, size,
                                  imposition::job_text_origin(L.ocol, L.cw, L.ogx, L.plm, L.pbm));
    }

    const CutMarkStyle style = imposition::cut_mark_style(job_, frame_.bl, frame_.bll, frame_.blo);
    CutMarkGrid grid;
    grid.cw = L.cw;
    grid.ch = L.ch;
    grid.upright = L.upright;
    grid.ocol = L.ocol;
    grid.orow = L.orow;
    grid.back = false;  // every cell is marked as a front: both halves print on this side

    for (const PairedCell& c : paired_cells(L, sheet, p_p_, job_.flip_back, pairing_)) {
        if (c.page < 1) continue;
        int templ = engine_.ImportPage(c.page);
        const int own = p_r_[static_cast<size_t>(c.page)];
        if (own > 0) templ = engine_.RotateTemplate(templ, own, false);
        engine_.SaveGraphicState();
        engine_.TranslateCoords(c.x, c.y);
        Module1::page_rotate(engine_, c.turn.angle, L.w, L.h);
        engine_.PlaceTemplate(templ, 0, 0, L.w, L.h);
        engine_.RestoreGraphicState();
        if (job_.cut_marks) draw_cut_marks(engine_, style, grid, c.x, c.y, c.col, c.row);
    }

    if (job_.opa || job_.lmark)
        imposition::draw_opa(engine_, imposition::corner_mark_settings(job_, job_.sh_wd, job_.sh_ht));
}

}  // namespace

NupResult write_paired(const NupJob& job, PdfEngine& engine, RunProgress& progress, Pairing pairing) {
    return PairedWriter(job, engine, progress, pairing).run();
}

}  // namespace nup
