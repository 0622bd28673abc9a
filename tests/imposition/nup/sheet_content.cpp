/*
 * Reads one page of a written PDF with qpdf and boils its content stream down to the stroked
 * segments, filled-shape bounds and text matrices a test can check. Walker gets each token in
 * turn: numbers pile up as operands until an operator arrives. The operator then acts on a
 * graphics state that q and Q save and restore, and the operands are dropped. read opens the file,
 * picks the 1-based page and returns whatever Walker gathered.
 */
#include "sheet_content.h"

#ifndef POINTERHOLDER_TRANSITION
// Defined before any qpdf header is included, because those headers read it to choose their
// PointerHolder behaviour.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QFile>

#include <exception>
#include <vector>

namespace sheet_content {
namespace {

class Walker : public QPDFObjectHandle::ParserCallbacks {
public:
    explicit Walker(Sheet& out) : out_(out) {}

    void handleObject(QPDFObjectHandle obj) override {
        if (!obj.isOperator()) {
            // Names, strings and arrays count as 0, so later numbers keep their operand positions.
            operands_.push_back(obj.isNumber() ? obj.getNumericValue() : 0);
            return;
        }
        const std::string op = obj.getOperatorValue();
        // A missing operand reads as 0, so a short operand list never indexes past the end.
        auto arg = [&](size_t i) { return i < operands_.size() ? operands_[i] : 0.0; };
        if (op == "q") {
            stack_.push_back(state_);
        } else if (op == "Q") {
            if (!stack_.empty()) {
                state_ = stack_.back();
                stack_.pop_back();
            }
        } else if (op == "cm") {
            // In Qt's row-vector order this applies the new matrix before the old one: with ctm a
            // translation by (100, 0), "1 0 0 1 10 20 cm" sends the origin to (110, 20).
            state_.ctm = QTransform(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5)) * state_.ctm;
        } else if (op == "K" && operands_.size() == 4) {
            state_.stroke = {arg(0), arg(1), arg(2), arg(3)};
        } else if (op == "k" && operands_.size() == 4) {
            state_.fill = {arg(0), arg(1), arg(2), arg(3)};
        } else if (op == "m") {
            current_ = state_.ctm.map(QPointF(arg(0), arg(1)));
            points_.push_back(current_);
        } else if (op == "l") {
            const QPointF p = state_.ctm.map(QPointF(arg(0), arg(1)));
            // Only l adds a segment, so curves and rectangles add points for fill bounds but never
            // appear in a Stroke.
            segments_.push_back(QLineF(current_, p));
            points_.push_back(p);
            current_ = p;
        } else if (op == "c") {
            for (size_t i = 0; i + 1 < operands_.size(); i += 2)
                points_.push_back(state_.ctm.map(QPointF(arg(i), arg(i + 1))));
            current_ = points_.back();
        } else if (op == "re") {
            // mapRect gives the axis-aligned box of the transformed rectangle, so its two opposite
            // corners are enough for the fill bounds.
            const QRectF r = state_.ctm.mapRect(QRectF(arg(0), arg(1), arg(2), arg(3)));
            points_.push_back(r.topLeft());
            points_.push_back(r.bottomRight());
        } else if (op == "S" || op == "s") {
            // s closes the path in PDF, but no closing segment is added here.
            out_.strokes.push_back({segments_, state_.stroke});
            clear_path();
        } else if (op == "f" || op == "F" || op == "f*" || op == "b" || op == "B") {
            QRectF bounds;
            // A fill with no points gets a null QRectF.
            if (!points_.empty()) {
                double x0 = points_[0].x(), x1 = x0, y0 = points_[0].y(), y1 = y0;
                for (const QPointF& p : points_) {
                    x0 = std::min(x0, p.x());
                    x1 = std::max(x1, p.x());
                    y0 = std::min(y0, p.y());
                    y1 = std::max(y1, p.y());
                }
                bounds = QRectF(x0, y0, x1 - x0, y1 - y0);
            }
            out_.fills.push_back({bounds, state_.fill});
            clear_path();
        } else if (op == "n") {
            // n ends a path without painting it, for example after a clip, so clip rectangles
            // never turn into fills.
            clear_path();
        } else if (op == "Tj" || op == "TJ") {
            // The text matrix (Tm, Td) is not tracked, so a Text records only the ctm and the fill
            // colour in force.
            out_.texts.push_back({state_.ctm, state_.fill});
        }
        // Operands are dropped after every operator, including those ignored above.
        operands_.clear();
    }
    void handleEOF() override {}

private:
    struct State {
        QTransform ctm;
        // Both colours start as CMYK black until a K or k sets them.
        Cmyk stroke{0, 0, 0, 1};
        Cmyk fill{0, 0, 0, 1};
    };
    void clear_path() {
        segments_.clear();
        points_.clear();
    }

    Sheet& out_;
    State state_;
    std::vector<State> stack_;
    std::vector<double> operands_;
    QList<QLineF> segments_;
    std::vector<QPointF> points_;
    QPointF current_;
};

}  // namespace

Sheet read(const QString& path, int page) {
    Sheet sheet;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        // A page outside 1..count returns an empty Sheet.
        if (page < 1 || page > int(pages.size())) return sheet;
        Walker walker(sheet);
        pages[size_t(page - 1)].parseContents(&walker);
    } catch (const std::exception&) {
    }
    return sheet;
}

}  // namespace sheet_content
