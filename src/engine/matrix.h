#pragma once

// A PDF matrix: the affine map [a b c d e f] of a "cm" operator, points as
// row vectors (x' = a x + c y + e, y' = b x + d y + f). The engine's own, so
// that a program which only writes PDFs needs no graphics library. It
// computes as the GUI toolkit's transform does, the products and inverses of
// plain moves and scales by their short ways, so an output drawn through
// either gives the same numbers.

#include <QRectF>

namespace engine {

class Matrix {
public:
    Matrix() = default;  // the identity
    Matrix(double a, double b, double c, double d, double e, double f)
        : a_(a), b_(b), c_(c), d_(d), e_(e), f_(f) {}

    static Matrix fromTranslate(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Matrix fromScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    double m11() const { return a_; }
    double m12() const { return b_; }
    double m21() const { return c_; }
    double m22() const { return d_; }
    double dx() const { return e_; }
    double dy() const { return f_; }

    // This map, then `then`.
    Matrix operator*(const Matrix& then) const;
    // A move by (dx, dy) and a turn by `degrees` (counterclockwise), each
    // done before this map.
    Matrix& translate(double dx, double dy);
    Matrix& rotate(double degrees);
    // The map back; the identity, with `invertible` false, for a map that
    // flattens the plane.
    Matrix inverted(bool* invertible = nullptr) const;
    // The smallest upright rectangle holding the mapped `r`.
    QRectF mapRect(const QRectF& r) const;

    bool isIdentity() const { return kind() == None; }  // within 1e-12
    bool operator==(const Matrix&) const = default;

private:
    // What the map does, the least first: the short ways of computing
    // depend on it. Values within 1e-12 of the identity's count as them.
    enum Kind { None, Translate, Scale, General };
    Kind kind() const;

    double a_ = 1, b_ = 0, c_ = 0, d_ = 1, e_ = 0, f_ = 0;
};

}  // namespace engine
