/*
 * Reads one page of a PDF with qpdf and replays its content stream through a parser callback,
 * recording paths, shadings and graphics-state uses into a Painting. read opens the file, picks
 * the page by its one-based number, and hands the page's /Resources and the output to a Collector.
 * qpdf then feeds the Collector each operand and operator in stream order. Collector holds
 * operands until their operator arrives, tracks the current matrix with a q/Q stack, gathers
 * points into the path being built and flushes that path at each painting operator.
 */
#include "support/page_painting.h"

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QFile>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace page_painting {

// The box spans the smallest and largest x and y of the points. For example, (10,20) and (40,5)
// give QRectF(10,5,30,15). A path with no points gives a null rectangle.
QRectF Path::bounds() const {
    if (points.isEmpty()) return {};
    double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
    for (const QPointF& p : points) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

// Maps the first two /Coords entries through ctm: the first point of an axial shading, or the
// first centre of a radial one (x0 y0 r0 x1 y1 r1). With fewer than two entries it gives the
// origin.
QPointF Shading::start() const {
    return coords.size() >= 2 ? ctm.map(QPointF(coords[0], coords[1])) : QPointF();
}

// A radial shading skips the first radius at index 2 and takes indices 3 and 4. Any other type, or
// too short an array, gives the origin.
QPointF Shading::end() const {
    if (type == 2 && coords.size() >= 4) return ctm.map(QPointF(coords[2], coords[3]));
    if (type == 3 && coords.size() >= 5) return ctm.map(QPointF(coords[3], coords[4]));
    return {};
}

namespace {

// An item that is not a number reads as 0, so the list keeps the array's length. A value that is
// not an array gives an empty list.
QList<double> numbers(QPDFObjectHandle array) {
    QList<double> out;
    if (!array.isArray()) return out;
    for (int i = 0; i < array.getArrayNItems(); ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        out << (item.isNumber() ? item.getNumericValue() : 0.0);
    }
    return out;
}

class Collector : public QPDFObjectHandle::ParserCallbacks {
public:
    Collector(QPDFObjectHandle resources, Painting& out) : resources_(resources), out_(out) {}

    // Each operator uses the operands queued since the previous one and then clears them, so
    // operands never carry over to the next operator.
    void handleObject(QPDFObjectHandle obj) override {
        if (!obj.isOperator()) {
            operands_.push_back(obj);
            return;
        }
        const std::string op = obj.getOperatorValue();
        run(op);
        operands_.clear();
    }
    void handleEOF() override {}

private:
    // A missing or non-numeric operand reads as 0, so a short or malformed operator still runs.
    double num(size_t i) {
        return i < operands_.size() && operands_[i].isNumber() ? operands_[i].getNumericValue() : 0.0;
    }
    void add(double x, double y) { current_.points << ctm_.map(QPointF(x, y)); }

    void run(const std::string& op) {
        if (op == "q") {
            stack_.push_back(ctm_);
        } else if (op == "Q") {
            if (!stack_.empty()) {
                ctm_ = stack_.back();
                stack_.pop_back();
            }
        } else if (op == "cm") {
            // The new matrix is applied before the current one. For example, with ctm translating
            // by (100,0), "2 0 0 2 0 0 cm" then "10 10 m" stores (120,20).
            ctm_ = QTransform(num(0), num(1), num(2), num(3), num(4), num(5)) * ctm_;
        } else if (op == "m" || op == "l") {
            add(num(0), num(1));
        } else if (op == "c") {
            add(num(0), num(1));
            add(num(2), num(3));
            add(num(4), num(5));
        } else if (op == "v" || op == "y") {
            add(num(0), num(1));
            add(num(2), num(3));
        } else if (op == "re") {
            const double x = num(0), y = num(1), w = num(2), h = num(3);
            add(x, y);
            add(x + w, y);
            add(x + w, y + h);
            add(x, y + h);
        } else if (op == "W" || op == "W*") {
            // The clip is only marked; the path stays open until the paint operator that follows,
            // usually n.
            current_.clip = true;
        } else if (op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" || op == "b" ||
                   op == "b*" || op == "S" || op == "s" || op == "n") {
            // Every painting operator, n included, ends the path. Points added after the last
            // paint operator are never recorded.
            current_.paint = QString::fromStdString(op);
            out_.paths << current_;
            current_ = Path();
        } else if (op == "sh" && !operands_.empty() && operands_[0].isName()) {
            shading(operands_[0].getName());
        } else if (op == "gs" && !operands_.empty() && operands_[0].isName()) {
            gstate(operands_[0].getName());
        }
    }

    // Looks only in the page's resources. A missing dictionary or name gives null, and the callers
    // then record nothing.
    QPDFObjectHandle resource(const char* kind, const std::string& name) {
        if (!resources_.isDictionary()) return QPDFObjectHandle::newNull();
        QPDFObjectHandle dict = resources_.getKey(kind);
        return dict.isDictionary() ? dict.getKey(name) : QPDFObjectHandle::newNull();
    }

    void shading(const std::string& name) {
        QPDFObjectHandle sh = resource("/Shading", name);
        if (!sh.isDictionary()) return;
        Shading s;
        s.type = sh.getKey("/ShadingType").isInteger() ? int(sh.getKey("/ShadingType").getIntValue()) : 0;
        s.coords = numbers(sh.getKey("/Coords"));
        QPDFObjectHandle fn = sh.getKey("/Function");
        // /C0 and /C1 are read only when /Function is a single dictionary; an array of functions
        // leaves both lists empty.
        if (fn.isDictionary()) {
            s.c0 = numbers(fn.getKey("/C0"));
            s.c1 = numbers(fn.getKey("/C1"));
        }
        QPDFObjectHandle extend = sh.getKey("/Extend");
        s.extend = {false, false};
        // /Extend counts only with exactly two entries, and each entry is true only when it is a
        // boolean true.
        if (extend.isArray() && extend.getArrayNItems() == 2) {
            s.extend = {extend.getArrayItem(0).isBool() && extend.getArrayItem(0).getBoolValue(),
                        extend.getArrayItem(1).isBool() && extend.getArrayItem(1).getBoolValue()};
        }
        s.ctm = ctm_;
        out_.shadings << s;
    }

    void gstate(const std::string& name) {
        QPDFObjectHandle gs = resource("/ExtGState", name);
        if (!gs.isDictionary()) return;
        GState g;
        // Only numeric values replace the -1 defaults. A state with neither key is still recorded.
        if (gs.getKey("/ca").isNumber()) g.ca = gs.getKey("/ca").getNumericValue();
        if (gs.getKey("/CA").isNumber()) g.CA = gs.getKey("/CA").getNumericValue();
        out_.gstates << g;
    }

    QPDFObjectHandle resources_;
    Painting& out_;
    std::vector<QPDFObjectHandle> operands_;
    QTransform ctm_;
    std::vector<QTransform> stack_;
    Path current_;
};

}  // namespace

Painting read(const QString& path, int page) {
    Painting out;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (page < 1 || page > int(pages.size())) return out;
        QPDFPageObjectHelper helper = pages[size_t(page - 1)];
        // getAttribute also finds /Resources inherited from the page tree.
        Collector collector(helper.getAttribute("/Resources", false), out);
        helper.parseContents(&collector);
    } catch (const std::exception&) {
        return Painting();
    }
    return out;
}

}  // namespace page_painting
