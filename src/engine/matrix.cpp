/*
 * Computes with PDF affine matrices by first classing each map as the identity, a move, a diagonal
 * scale with a move, or general, then using the shortest formula that class allows in products,
 * moves, turns, inverses and rectangle mapping. The class is worked out from the six values on
 * each call, so it always matches them.
 */
#include "engine/matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// An absolute tolerance: 5e-13 counts as zero whatever the map's size.
bool nearZero(double v) { return std::fabs(v) <= 1e-12; }

}  // namespace

// Checked from the most general case down, so any shear or turn makes a map General even where its
// diagonal is 1.
Matrix::Kind Matrix::kind() const {
    if (!nearZero(b_) || !nearZero(c_)) return General;
    if (!nearZero(a_ - 1) || !nearZero(d_ - 1)) return Scale;
    if (!nearZero(e_) || !nearZero(f_)) return Translate;
    return None;
}

Matrix Matrix::operator*(const Matrix& m) const {
    const Kind other = m.kind();
    if (other == None) return *this;
    const Kind self = kind();
    if (self == None) return m;
    // The larger class of the two picks the formula: a move by (2,3) then a scale by 2 takes the
    // Scale case, giving e = 2*2 = 4 and f = 3*2 = 6.
    switch (std::max(self, other)) {
        case Translate:
            return {1, 0, 0, 1, e_ + m.e_, f_ + m.f_};
        case Scale:
            return {a_ * m.a_, 0, 0, d_ * m.d_, e_ * m.a_ + m.e_, f_ * m.d_ + m.f_};
        default:
            return {a_ * m.a_ + b_ * m.c_, a_ * m.b_ + b_ * m.d_,        c_ * m.a_ + d_ * m.c_,
                    c_ * m.b_ + d_ * m.d_, e_ * m.a_ + f_ * m.c_ + m.e_, e_ * m.b_ + f_ * m.d_ + m.f_};
    }
}

// The move comes first, so it is added through this map's linear part: under a scale by 2,
// translate(1,0) adds 2 to e.
Matrix& Matrix::translate(double dx, double dy) {
    switch (kind()) {
        case None:
            e_ = dx;
            f_ = dy;
            break;
        case Translate:
            e_ += dx;
            f_ += dy;
            break;
        case Scale:
            e_ += dx * a_;
            f_ += dy * d_;
            break;
        case General:
            e_ += dx * a_ + dy * c_;
            f_ += dy * d_ + dx * b_;
            break;
    }
    return *this;
}

Matrix& Matrix::rotate(double degrees) {
    if (degrees == 0 || !std::isfinite(degrees)) return *this;
    // Quarter turns exactly.
    double sin = 0, cos = 0;
    // Only these four angles are taken exactly. Others go through sin and cos; at 90, sin = 1 and
    // cos = 0 map (1,0) to (0,1).
    if (degrees == 90 || degrees == -270) {
        sin = 1;
    } else if (degrees == 270 || degrees == -90) {
        sin = -1;
    } else if (degrees == 180) {
        cos = -1;
    } else {
        const double r = degrees * std::numbers::pi / 180;
        sin = std::sin(r);
        cos = std::cos(r);
    }
    // The turn [cos sin; -sin cos] is multiplied in front. Under None and Translate the linear
    // part is the identity, so it becomes the turn itself and e, f stay.
    switch (kind()) {
        case None:
        case Translate:
            a_ = cos;
            b_ = sin;
            c_ = -sin;
            d_ = cos;
            break;
        case Scale: {
            const double a = a_;
            a_ = cos * a;
            b_ = sin * d_;
            c_ = -sin * a;
            d_ = cos * d_;
            break;
        }
        case General: {
            const double a = cos * a_ + sin * c_, b = cos * b_ + sin * d_;
            const double c = -sin * a_ + cos * c_, d = -sin * b_ + cos * d_;
            a_ = a;
            b_ = b;
            c_ = c;
            d_ = d;
            break;
        }
    }
    return *this;
}

Matrix Matrix::inverted(bool* invertible) const {
    Matrix back;
    bool ok = true;
    switch (kind()) {
        case None:
            break;
        case Translate:
            back.e_ = -e_;
            back.f_ = -f_;
            break;
        // For a = 2 and e = 4, back has a = 0.5 and e = -2: 1 maps to 6, and back to 1.
        case Scale:
            ok = !nearZero(a_) && !nearZero(d_);
            if (ok) {
                back.a_ = 1. / a_;
                back.d_ = 1. / d_;
                back.e_ = -e_ * back.a_;
                back.f_ = -f_ * back.d_;
            }
            break;
        case General: {
            const double det = a_ * d_ - c_ * b_;
            ok = !nearZero(det);
            if (ok) {
                const double k = 1 / det;
                back = {d_ * k, -b_ * k, -c_ * k, a_ * k, (c_ * f_ - d_ * e_) * k, (b_ * e_ - a_ * f_) * k};
            }
            break;
        }
    }
    if (invertible) *invertible = ok;
    return ok ? back : Matrix();
}

QRectF Matrix::mapRect(const QRectF& r) const {
    const Kind k = kind();
    if (k < Scale) return r.translated(e_, f_);
    if (k == Scale) {
        double x = a_ * r.x() + e_, y = d_ * r.y() + f_;
        double w = a_ * r.width(), h = d_ * r.height();
        // A negative scale flips the rectangle. With a = -1, x = 1 and width 2, x becomes -1 and w
        // becomes -2, then 2 and -3, which spans the mapped edges -3 and -1.
        if (w < 0) {
            w = -w;
            x -= w;
        }
        if (h < 0) {
            h = -h;
            y -= h;
        }
        return QRectF(x, y, w, h);
    }
    // Under shear or a turn, the four mapped corners are bounded.
    const auto map = [&](double x, double y) { return QPointF(a_ * x + c_ * y + e_, b_ * x + d_ * y + f_); };
    const QPointF p[4] = {map(r.left(), r.top()), map(r.right(), r.top()), map(r.left(), r.bottom()),
                          map(r.right(), r.bottom())};
    double x0 = p[0].x(), x1 = x0, y0 = p[0].y(), y1 = y0;
    for (const QPointF& q : p) {
        x0 = std::min(x0, q.x());
        x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y());
        y1 = std::max(y1, q.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

}  // namespace engine
