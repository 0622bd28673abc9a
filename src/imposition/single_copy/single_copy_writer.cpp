#include "imposition/single_copy/single_copy_writer.h"

#include "engine/pdf_engine.h"
#include "imposition/common/corner_marks.h"
#include "imposition/common/description_fields.h"
#include "imposition/common/job_limits.h"
#include "imposition/common/job_text.h"
#include "imposition/common/sheet_centre.h"
#include "imposition/single_copy/cut_marks.h"
#include "imposition/single_copy/output_names.h"
#include "imposition/single_copy/page_sequence.h"
#include "imposition/single_copy/sheet_layout.h"
#include "imposition/single_copy/sheet_list.h"
#include "shared/drawing_helpers.h"
#include "shared/file_messages.h"
#include "shared/folders.h"
#include "shared/output_files.h"
#include "shared/run_progress.h"
#include "shared/text_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <cstdio>

namespace single_copy_writer {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

class Writer {
public:
    Writer(const SingleCopyJob& job, PdfEngine& engine, RunProgress& progress)
        : job_(job), engine_(engine), progress_(progress) {
        pdf_in_ = QFileInfo(job.pdf_in).absoluteFilePath();
    }

    SingleCopyResult run();

private:
    bool choose_output();
    bool open_documents();
    bool read_page_sizes();
    bool fill_sequence();
    bool write_sheets();
    void place_cells(const SheetSide& side, int side_number);
    int template_of(int page);
    bool split_after(int side_number, int side_total);
    bool close_document();
    bool put_stacks_in_place();
    // The file the engine writes for stack file `number`: inside the staging
    // folder, which becomes the stack folder once every file is written.
    QString staged_stack_file(int number) const;

    // Ends the call with `message` (if any): the engine's documents dropped
    // unwritten and the staging folder with every stack file of this call
    // removed. An earlier output, or stack folder, stays as it was.
    SingleCopyResult abort(const QString& message = QString());
    QString in_name() const { return QFileInfo(pdf_in_).fileName(); }

    const SingleCopyJob& job_;
    PdfEngine& engine_;
    RunProgress& progress_;
    SingleCopyResult result_;
    QString pdf_in_;
    std::optional<int> stack_n_;
    // Stack files are written into a hidden folder beside the input and only
    // put in the place of the stack folder when the last one is written.
    std::unique_ptr<QTemporaryDir> staging_;
    bool replace_folder_ = false;  // the operator agreed to overwrite an earlier stack folder
    QString writing_;              // the file the open engine document goes to

    int in_page_count_ = 0;
    double page_w_ = 0, page_h_ = 0;
    std::vector<int> rotation_;  // each input page's own orientation, by page number
    std::vector<int> templ_;     // each input page, turned as displayed, by page number
    SheetLengths lengths_;
    SheetLayout layout_;
    CutMarkSettings marks_;  // the same for every side of the job
    PageSequence sequence_;
    int sides_ = 1;
};

SingleCopyResult Writer::abort(const QString& message) {
    if (!message.isEmpty()) result_.messages << message;
    output_files::drop_output(engine_);
    staging_.reset();  // removes the staging folder and what it holds
    result_.ok = false;
    return result_;
}

SingleCopyResult Writer::run() {
    // Nothing is begun for a job whose sheet or lengths cannot make an output.
    if (const QString refusal = imposition::job_refusal(job_); !refusal.isEmpty()) {
        result_.messages << refusal;
        return result_;
    }
    stack_n_ = stack_size(job_.pages_per_stack);
    // A stack of an odd number of sides would put a front in one file and its
    // back in the next, and turn the next stack's fronts as backs.
    if (job_.duplex && stack_n_ && *stack_n_ % 2 == 1) {
        return abort(QStringLiteral("With Duplex, Pages per Stack must be an even number of sheet sides."));
    }
    if (!choose_output()) return result_;

    // Nothing is touched before this: an earlier output is replaced only when
    // the new one is written.
    if (!stack_n_) {
        if (const QString refusal = output_files::replace_refusal(result_.pdf_out); !refusal.isEmpty()) {
            result_.messages << refusal;
            return result_;
        }
    }

    if (!open_documents() || !read_page_sizes()) return result_;

    lengths_ = sheet_lengths(job_);
    LayoutOutcome outcome = lay_out_sheet(job_, lengths_, page_w_, page_h_);
    if (!outcome.layout) return abort(outcome.message);
    layout_ = *outcome.layout;
    marks_ = {imposition::cut_mark_style(job_, lengths_.bl, lengths_.bll, lengths_.blo),
              layout_.cw,
              layout_.ch,
              layout_.ocol,
              layout_.orow,
              layout_.pmode};

    if (!fill_sequence() || !write_sheets()) return result_;

    progress_.set_phase(QStringLiteral("Wrting Imposed PDF"));
    if (!close_document()) return result_;
    engine_.FreePDF();
    if (stack_n_ && !put_stacks_in_place()) return result_;
    result_.ok = true;
    return result_;
}

bool Writer::choose_output() {
    result_.nf.clear();
    if (!stack_n_) {
        result_.pdf_out = single_output_path(pdf_in_);
        writing_ = result_.pdf_out;
        return true;
    }
    const QString folder = stack_folder_path(pdf_in_);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        // Never offer to delete a file of the folder's name.
        abort(QStringLiteral("Unable to create folder ") + native(folder) +
              QStringLiteral(": a file of that name exists."));
        return false;
    }
    if (info.exists()) {
        // Asked now, but the earlier folder goes only once the new stack
        // files are all written (put_stacks_in_place).
        if (!progress_.ask_yes_no(QStringLiteral("Over write ") + native(folder) + QStringLiteral(" ?"))) {
            abort();
            return false;
        }
        replace_folder_ = true;
    }
    staging_ = std::make_unique<QTemporaryDir>(info.dir().filePath(QStringLiteral(".ov-XXXXXX")));
    if (!staging_->isValid()) {
        abort(QStringLiteral("Unable to create folder ") + native(folder));
        return false;
    }
    result_.nf = folder;
    result_.pdf_out = stack_file_path(folder, pdf_in_, 1);
    writing_ = staged_stack_file(1);
    return true;
}

QString Writer::staged_stack_file(int number) const {
    return stack_file_path(staging_->path(), pdf_in_, number);
}

// The staging folder becomes the stack folder. An earlier stack folder is
// moved aside first and put back when the new one cannot take its place, so
// the operator has one or the other whole, never a mix.
bool Writer::put_stacks_in_place() {
    const QString folder = result_.nf;
    const QString aside = staging_->path() + QStringLiteral("-old");
    auto move = [](const QString& from, const QString& to) {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
    };
    // A staging folder is private to its maker; the stack folder is an
    // ordinary one, like any the operator makes.
    QFile::setPermissions(staging_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                QFile::ExeOther);
    if (replace_folder_ && QFileInfo::exists(folder) && !move(folder, aside)) {
        abort(QStringLiteral("Unable to delete ") + native(folder));
        return false;
    }
    if (!move(staging_->path(), folder)) {
        if (replace_folder_) move(aside, folder);
        abort(QStringLiteral("Unable to create folder ") + native(folder));
        return false;
    }
    staging_->setAutoRemove(false);
    staging_.reset();
    if (replace_folder_ && QFileInfo::exists(aside) && !Module1::del_folder(aside))
        result_.messages << QStringLiteral("Unable to delete ") + native(aside);
    return true;
}

bool Writer::open_documents() {
    if (engine_.CreateNewPDF(writing_) < 0) {
        abort(file_messages::unwritable(QFileInfo(result_.pdf_out).fileName()));
        return false;
    }
    if (engine_.OpenImportFile(pdf_in_, 0, QString()) < 0) {
        abort(file_messages::open_refused(engine_, in_name()));
        return false;
    }
    if (engine_.GetInPageCount() < 1) {
        abort(file_messages::no_pages(in_name()));
        return false;
    }
    in_page_count_ = engine_.GetInPageCount();
    return true;
}

bool Writer::read_page_sizes() {
    progress_.set_phase(QStringLiteral("Reading page sizes."));
    rotation_.assign(in_page_count_ + 1, 0);
    templ_.assign(in_page_count_ + 1, -1);
    for (int n = 1; n <= in_page_count_; ++n) {
        const int handle = engine_.ImportPage(n);
        if (handle < 0) {
            abort(file_messages::page_refused(engine_, n, in_name(), job_.unit));
            return false;
        }
        double w = engine_.GetTemplWidth(handle);
        double h = engine_.GetTemplHeight(handle);
        const int r = std::max(engine_.GetInOrientation(n), 0);
        if (r == 90 || r == 270) std::swap(w, h);
        if (n == 1) {
            page_w_ = w;
            page_h_ = h;
        } else if (w != page_w_ || h != page_h_) {
            abort(
                QStringLiteral("Cannot impose pages with different page sizes. Please use Scale of Resize "
                               "module to set it right."));
            return false;
        }
        rotation_[n] = r;
    }
    return true;
}

bool Writer::fill_sequence() {
    sequence_ = initial_sequence(in_page_count_);
    const int cells = layout_.cells();
    sides_ = job_.duplex ? 2 : 1;
    const int missing = missing_entries(static_cast<long long>(sequence_.size()), cells, sides_);
    const FillRule rule = fill_rule(job_.repeat, job_.page_wise);
    if (missing > 0 && rule == FillRule::blank &&
        !progress_.ask_yes_no(QStringLiteral("Add ") + QString::number(missing) +
                              QStringLiteral(" pages at end and proceed ?"))) {
        abort();
        return false;
    }
    if (auto refused = fill_last_sheet(sequence_, in_page_count_, cells, sides_, rule)) {
        abort(*refused);
        return false;
    }
    return true;
}

bool Writer::write_sheets() {
    const int cells = layout_.cells();
    const int side_count = static_cast<int>(sequence_.size() / cells);
    SheetOrder order;
    order.ocol = layout_.ocol;
    order.orow = layout_.orow;
    order.duplex = job_.duplex;
    order.cut_stack = job_.cut_stack;
    if (job_.cut_stack) order.stacks = plan_stacks(side_count, stack_n_);
    const SheetList sheets = build_sheet_list(sequence_, order);

    progress_.set_phase(QStringLiteral("Laying out pages."));
    result_.file_count = 1;
    const QString file_name = QFileInfo(pdf_in_).fileName();
    const QString date = Module1::current_date_string();
    const int side_total = static_cast<int>(sheets.size());
    const QPointF text_origin =
        imposition::job_text_origin(layout_.ocol, layout_.cw, layout_.ogx, layout_.plm, layout_.pbm);

    const imposition::CornerMarkSettings opa =
        imposition::corner_mark_settings(job_, lengths_.osx, lengths_.osy);

    for (int s = 1; s <= side_total; ++s) {
        engine_.Append();
        engine_.SetColorSpace(PdfEngine::csDeviceCMYK);
        engine_.SetPageWidth(lengths_.osx);
        engine_.SetPageHeight(lengths_.osy);
        if (job_.sheet_centre) {
            imposition::draw_sheet_centre(engine_, job_.cut_mark_color, lengths_.osx, lengths_.osy,
                                          layout_.ocol, layout_.orow);
        }
        if (!job_.job_desc.isEmpty()) {
            imposition::draw_job_text(
                engine_, imposition::expand_description(job_.job_desc, file_name, s, side_total, date),
                job_.font, 10.0, text_origin);
        }
        place_cells(sheets[s - 1], s);
        if (job_.opa || job_.lmark) imposition::draw_opa(engine_, opa);
        if (!split_after(s, side_total)) return false;
    }
    return true;
}

int Writer::template_of(int page) {
    if (templ_[page] < 0) {
        int handle = engine_.ImportPage(page);
        // Each page is turned by its own orientation, so that it shows as a
        // viewer displays it.
        if (rotation_[page] > 0) handle = engine_.RotateTemplate(handle, rotation_[page], false);
        templ_[page] = handle;
    }
    return templ_[page];
}

void Writer::place_cells(const SheetSide& side, int side_number) {
    // The quarter or half turns of this side's cells.
    const bool odd = side_number % 2 == 1;
    std::vector<int> turns;
    if (layout_.pmode == QLatin1String("p")) {
        if (!odd && job_.flip_back) turns = {180};
    } else if (job_.duplex) {
        if (odd)
            turns = {270};
        else if (job_.flip_back)
            turns = {90, 180};
        else
            turns = {90};
    } else {
        turns = job_.flip_back ? std::vector<int>{270, 180} : std::vector<int>{270};
    }

    size_t item = 0;
    double y = layout_.pbm;
    for (int r = 1; r <= layout_.orow; ++r) {
        double x = layout_.plm;
        for (int c = 1; c <= layout_.ocol; ++c, ++item) {
            const int page = item < side.size() ? side[item] : 0;
            if (page >= 1 && page <= in_page_count_) {
                const int handle = template_of(page);
                engine_.SaveGraphicState();
                engine_.TranslateCoords(x, y);
                for (int angle : turns) Module1::page_rotate(engine_, angle, layout_.page_w, layout_.page_h);
                engine_.PlaceTemplate(handle, 0, 0, layout_.page_w, layout_.page_h);
                engine_.RestoreGraphicState();
            }
            if (job_.cut_marks) draw_cut_marks(engine_, marks_, x, y, c, r);
            x += layout_.cw + layout_.ogx;
        }
        y += layout_.ch + layout_.ogy;
    }
}

bool Writer::split_after(int side_number, int side_total) {
    if (!stack_n_ || side_number % *stack_n_ != 0 || side_number == side_total) return true;
    if (!close_document()) return false;
    if (engine_.OpenImportFile(pdf_in_, 0, QString()) < 0) {
        abort(file_messages::open_refused(engine_, in_name()));
        return false;
    }
    ++result_.file_count;
    result_.pdf_out = stack_file_path(result_.nf, pdf_in_, result_.file_count);
    writing_ = staged_stack_file(result_.file_count);
    if (engine_.CreateNewPDF(writing_) < 0) {
        abort(file_messages::unwritable(QFileInfo(result_.pdf_out).fileName()));
        return false;
    }
    return true;
}

// Writes the open document; a single output replaces an earlier one only now
// that it is complete.
bool Writer::close_document() {
    if (engine_.CloseFile() < 0) {
        abort(file_messages::output_refused(engine_, QFileInfo(result_.pdf_out).fileName()));
        return false;
    }
    return true;
}

}  // namespace

SingleCopyResult write_pdf(const SingleCopyJob& job, PdfEngine& engine, RunProgress& progress) {
    return Writer(job, engine, progress).run();
}

}  // namespace single_copy_writer
