/*
 * Lets the single-copy tests read back what the writer produced. basic_job gives a fixed starting
 * job. cell_labels lays out the same sheet the writer would and drops every numeric word found on
 * an output page into the grid cell under its centre. stroked_segments walks a page content stream
 * token by token, keeping the current transform through q, Q and cm, and gathers the line segments
 * of stroked paths for has_stroke to match; file_bytes reads a whole file.
 */
#include "single_copy_test_support.h"

#include "imposition/single_copy/sheet_layout.h"
#include "support/pdf_inspect.h"

#include <QFile>
#include <QTransform>

#include <cmath>

namespace single_copy_test {

SingleCopyJob basic_job(const QString& pdf_in) {
    // Only sizes, marks and font are set; every other field keeps its SingleCopyJob default.
    SingleCopyJob job;
    job.pdf_in = pdf_in;
    job.sh_wd = 440;
    job.sh_ht = 640;
    job.prt_wd = 420;
    job.prt_ht = 620;
    job.cut_marks = false;
    job.font = QStringLiteral("DejaVu Sans");
    return job;
}

std::vector<int> cell_labels(const QString& path, int page, const SingleCopyJob& job, double page_w,
                             double page_h) {
    using namespace single_copy_writer;
    const LayoutOutcome outcome = lay_out_sheet(job, sheet_lengths(job), page_w, page_h);
    // A refused layout yields an empty vector, which callers can tell apart from a grid of zeros.
    if (!outcome.layout) return {};
    const SheetLayout& s = *outcome.layout;
    std::vector<int> cells(static_cast<size_t>(s.cells()), 0);
    for (const pdf_inspect::TextBox& word : pdf_inspect::textBoxes(path, page)) {
        bool number = false;
        const int label = word.text.toInt(&number);
        if (!number) continue;
        const QPointF centre = word.box.center();
        // Column and row come from the cell pitch. With plm 10, cw 200 and no gap, a centre at x
        // 310 gives floor(300 / 200) = 1. A word whose centre falls in a gap counts for the cell
        // before it.
        const int c = static_cast<int>(std::floor((centre.x() - s.plm) / (s.cw + s.ogx)));
        const int r = static_cast<int>(std::floor((centre.y() - s.pbm) / (s.ch + s.ogy)));
        // Words outside the grid are dropped; a later word in the same cell replaces an earlier
        // one.
        if (c < 0 || c >= s.ocol || r < 0 || r >= s.orow) continue;
        cells[static_cast<size_t>(r * s.ocol + c)] = label;
    }
    return cells;
}

std::vector<Stroke> stroked_segments(const QByteArray& content) {
    std::vector<Stroke> strokes, path;
    QList<QTransform> saved;
    QTransform ctm;
    QList<double> operands;
    QPointF at;
    // simplified() collapses all whitespace to single blanks, so splitting on a blank yields the
    // tokens.
    for (const QByteArray& token : content.simplified().split(' ')) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            operands << value;
            continue;
        }
        if (token == "q") {
            saved << ctm;
        } else if (token == "Q" && !saved.isEmpty()) {
            ctm = saved.takeLast();
        } else if (token == "cm" && operands.size() >= 6) {
            const auto& o = operands;
            const qsizetype n = o.size();
            // The cm matrix is put before the current one, so it acts first and the saved
            // transform after it, as in PDF.
            ctm = QTransform(o[n - 6], o[n - 5], o[n - 4], o[n - 3], o[n - 2], o[n - 1]) * ctm;
        } else if (token == "m" && operands.size() >= 2) {
            at = ctm.map(QPointF(operands[operands.size() - 2], operands.last()));
        } else if (token == "l" && operands.size() >= 2) {
            const QPointF to = ctm.map(QPointF(operands[operands.size() - 2], operands.last()));
            path.push_back({at.x(), at.y(), to.x(), to.y()});
            at = to;
        } else if (token == "S") {
            // Only "S" keeps the gathered segments; the other painting operators listed drop them.
            strokes.insert(strokes.end(), path.begin(), path.end());
            path.clear();
        } else if (token == "n" || token == "f" || token == "B" || token == "b" || token == "s") {
            path.clear();
        }
        // Any operator, handled or not, ends its operand list, so the operands of "re" or "w"
        // never reach the next operator.
        operands.clear();
    }
    return strokes;
}

bool has_stroke(const std::vector<Stroke>& strokes, double x0, double y0, double x1, double y1) {
    for (const Stroke& s : strokes) {
        // Direction counts: the same segment drawn from the other end does not match.
        if (std::abs(s.x0 - x0) < 0.01 && std::abs(s.y0 - y0) < 0.01 && std::abs(s.x1 - x1) < 0.01 &&
            std::abs(s.y1 - y1) < 0.01)
            return true;
    }
    return false;
}

QByteArray file_bytes(const QString& path) {
    // A missing or unreadable file reads the same as an empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace single_copy_test
