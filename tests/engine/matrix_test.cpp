// The engine's matrix gives the numbers Qt's transform gives for every
// operation the engine uses, so pages drawn before and after it moved off
// the graphics library carry the same operands.
#include <gtest/gtest.h>

#include <QTransform>

#include <vector>

#include "engine/matrix.h"

namespace {

// Pair holds one sample built twice from the same six operands, so each check compares the
// engine's result with Qt's for identical input.
struct Pair {
    const char* name;
    engine::Matrix ours;
    QTransform qt;
};

std::vector<Pair> samples() {
    // Operands go in Qt's order m11, m12, m21, m22, dx, dy; "flat" and "flat scale" have
    // determinant 0 (1*4 - 2*2, 0*3 - 0*0), so inversion must fail the same way.
    const auto both = [](const char* name, double a, double b, double c, double d, double e, double f) {
        return Pair{name, engine::Matrix(a, b, c, d, e, f), QTransform(a, b, c, d, e, f)};
    };
    return {
        both("identity", 1, 0, 0, 1, 0, 0),
        both("move", 1, 0, 0, 1, 12.5, -40),
        both("scale", 0.5, 0, 0, 2, 3, 4),
        both("mirror", -1, 0, 0, 1, 595, 0),
        both("quarter turn", 0, -1, 1, 0, 0, 842),
        both("turn and shear", 0.8, 0.6, -0.3, 1.2, 10, 20),
        both("nearly a move", 1 + 1e-14, 0, 0, 1, 5, 6),
        both("nearly a scale", 2, 1e-13, 0, 3, 0, 0),
        both("flat", 1, 2, 2, 4, 0, 0),
        both("flat scale", 0, 0, 0, 3, 1, 1),
    };
}

// EXPECT_DOUBLE_EQ accepts values within four ULPs, so last-bit rounding differences pass but any
// other difference fails.
void expectSame(const engine::Matrix& ours, const QTransform& qt) {
    EXPECT_DOUBLE_EQ(ours.m11(), qt.m11());
    EXPECT_DOUBLE_EQ(ours.m12(), qt.m12());
    EXPECT_DOUBLE_EQ(ours.m21(), qt.m21());
    EXPECT_DOUBLE_EQ(ours.m22(), qt.m22());
    EXPECT_DOUBLE_EQ(ours.dx(), qt.dx());
    EXPECT_DOUBLE_EQ(ours.dy(), qt.dy());
}

TEST(EngineMatrix, ProductsAndInversesAreQtsOwn) {
    const std::vector<Pair> all = samples();
    // Every ordered pair is multiplied (10 samples give 100 products), because a product depends
    // on the order of its factors.
    for (const Pair& x : all) {
        for (const Pair& y : all) {
            SCOPED_TRACE(std::string(x.name) + " then " + y.name);
            expectSame(x.ours * y.ours, x.qt * y.qt);
        }
        SCOPED_TRACE(x.name);
        bool ours = false, qt = false;
        // For singular samples both flags must come back false, and the matrices returned in that
        // case must still agree.
        const engine::Matrix back = x.ours.inverted(&ours);
        const QTransform qtBack = x.qt.inverted(&qt);
        EXPECT_EQ(ours, qt);
        expectSame(back, qtBack);
        EXPECT_EQ(x.ours.isIdentity(), x.qt.isIdentity());
    }
}

TEST(EngineMatrix, MovesTurnsAndRectanglesAreQtsOwn) {
    // The box runs from y 20 down to -130, so mapping must handle a negative height exactly as Qt
    // does.
    const QRectF box(10, 20, 300, -150);  // a height below 0 too
    for (const Pair& x : samples()) {
        SCOPED_TRACE(x.name);
        const QRectF ours = x.ours.mapRect(box), qt = x.qt.mapRect(box);
        EXPECT_DOUBLE_EQ(ours.left(), qt.left());
        EXPECT_DOUBLE_EQ(ours.top(), qt.top());
        EXPECT_DOUBLE_EQ(ours.width(), qt.width());
        EXPECT_DOUBLE_EQ(ours.height(), qt.height());
        for (const double degrees : {0.0, 90.0, -90.0, 180.0, 270.0, -270.0, 30.0, -45.5, 360.0}) {
            SCOPED_TRACE(degrees);
            // Fresh copies for each angle, so turns never build on the previous iteration's.
            engine::Matrix m = x.ours;
            QTransform q = x.qt;
            m.translate(7, -3).rotate(degrees);
            q.translate(7, -3).rotate(degrees);
            expectSame(m, q);
        }
    }
}

}  // namespace
