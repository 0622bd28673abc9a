// The public drawing calls: shapes, colours, shadings, graphics states and
// text (pictures are placed from engine_image.cpp). Like pdf_engine.cpp,
// every call turns failures into a negative result.
#include <cmath>
#include <utility>

#include "engine/engine_impl.h"
#include "engine/pdf_engine.h"
#include "engine/public_call.h"

namespace {

using engine::run;

template <typename Fn>
int handle(PdfEngine::Impl& d, Fn fn) {
    int result = -1;
    const int ok = run(d, [&] { result = fn(); });
    return ok < 0 ? -1 : result;
}

void checkFillMode(int fillMode) {
    if (fillMode != PdfEngine::fmFill && fillMode != PdfEngine::fmStroke &&
        fillMode != PdfEngine::fmFillStroke && fillMode != PdfEngine::fmNoFill)
        throw EngineError("unsupported fill mode " + std::to_string(fillMode));
}

}  // namespace

// -------------------------------------------------------------------- shapes

int PdfEngine::Rectangle(double x, double y, double width, double height, int fillMode) {
    return run(*d, [&] {
        checkFillMode(fillMode);
        engine::Ops ops;
        d->pathOp(ops.num(x, y).num(width, height).text(" re\n").view());
        d->paint(fillMode, false);
    });
}

int PdfEngine::RoundRect(double x, double y, double width, double height, double radius, int fillMode) {
    return run(*d, [&] {
        checkFillMode(fillMode);
        // The rounded box covers the same area whatever the signs of the sides.
        const double x0 = std::min(x, x + width), y0 = std::min(y, y + height);
        const double w = std::abs(width), h = std::abs(height);
        // The radius is clamped to between 0 and half the shorter side, so the corner arcs can
        // never overlap: with w = 10, h = 4 and radius 5, r becomes 2 and both short ends become
        // half-circles. A negative radius becomes 0 and takes the plain "re" branch.
        const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
        engine::requireFinite({r});
        engine::Ops ops;
        if (r <= 0) {
            ops.num(x0, y0).num(w, h).text(" re\n");
        } else {
            // 0.5522847498 is the usual Bezier circle constant, so each control point lies r ×
            // 0.5523 from its arc end along the tangent. That puts it k from the box corner: r =
            // 10 gives k ≈ 4.48.
            const double k = r * (1 - 0.5522847498);
            const double x1 = x0 + w, y1 = y0 + h;
            // Starting at the bottom edge, the path runs along the bottom, then up the right side,
            // then along the top, then down the left side. Each straight edge is followed by one
            // quarter-circle "c", and the closing "h" joins back to the start.
            ops.num(x0 + r, y0).text(" m\n").num(x1 - r, y0).text(" l\n");
            ops.num(x1 - k, y0).num(x1, y0 + k).num(x1, y0 + r).text(" c\n");
            ops.num(x1, y1 - r).text(" l\n").num(x1, y1 - k).num(x1 - k, y1).num(x1 - r, y1).text(" c\n");
            ops.num(x0 + r, y1).text(" l\n").num(x0 + k, y1).num(x0, y1 - k).num(x0, y1 - r).text(" c\n");
            ops.num(x0, y0 + r).text(" l\n").num(x0, y0 + k).num(x0 + k, y0).num(x0 + r, y0).text(" c\nh\n");
        }
        d->pathOp(ops.view());
        d->paint(fillMode, false);
    });
}

// The sign of the radius is dropped, and a full 0–360 arc through ellipseArc gives the closed
// circle, which paint then fills or strokes as fillMode asks.
int PdfEngine::DrawCircle(double x, double y, double radius, int fillMode) {
    return run(*d, [&] {
        checkFillMode(fillMode);
        const double r = std::abs(radius);
        d->ellipseArc(x, y, r, r, 0, 360, true);
        d->paint(fillMode, true);
    });
}

// The box's width and height are halved into the two radii. No paint call follows, so the arc is
// only added to the current path.
int PdfEngine::DrawArcEx(double x, double y, double width, double height, double startAngle,
                         double endAngle) {
    return run(*d, [&] {
        d->ellipseArc(x, y, std::abs(width) / 2, std::abs(height) / 2, startAngle, endAngle, true);
    });
}

int PdfEngine::DrawChord(double x, double y, double width, double height, double startAngle, double endAngle,
                         int fillMode) {
    return run(*d, [&] {
        checkFillMode(fillMode);
        d->ellipseArc(x, y, std::abs(width) / 2, std::abs(height) / 2, startAngle, endAngle, true);
        d->paint(fillMode, true);
    });
}

int PdfEngine::Triangle(double x1, double y1, double x2, double y2, double x3, double y3, int fillMode) {
    return run(*d, [&] {
        checkFillMode(fillMode);
        engine::Ops ops;
        // The closing "h" adds the third side, so only the three corners need to be given.
        ops.num(x1, y1).text(" m\n").num(x2, y2).text(" l\n").num(x3, y3).text(" l\nh\n");
        d->pathOp(ops.view());
        d->paint(fillMode, true);
    });
}

// -------------------------------------------------------------------- colour

int PdfEngine::SetColorSpace(int code) {
    // The code is checked without run, so a bad code sets d->error directly, returns -1 and leaves
    // the current colour space as it was.
    if (code != csDeviceRGB && code != csDeviceCMYK && code != csDeviceGray && code != csImageOwn) {
        d->error = QStringLiteral("unsupported colour space code");
        return -1;
    }
    d->colorSpace = code;
    return 1;
}

int PdfEngine::GetColorSpace() const { return d->colorSpace; }

int PdfEngine::SetFillColor(double c, double m, double y, double k) {
    // The four values are always handed on as a four-element span.
    const double v[4] = {c, m, y, k};
    return SetFillColor(std::span<const double>(v));
}

int PdfEngine::SetFillColor(const QList<double>& values) {
    // The span points into the list's own storage, so it is only read while this call runs.
    return SetFillColor(std::span<const double>(values.constData(), size_t(values.size())));
}

int PdfEngine::SetFillColor(std::span<const double> values) {
    return run(*d, [&] {
        engine::Ops ops;
        // The last argument is false for fill colours and true for stroke colours, as the paired
        // Set…Color methods show. The operands built here are then added as graphics-state
        // operators.
        d->colorOperands(ops, values, false);
        d->addStateOps(ops.view());
    });
}

int PdfEngine::SetFillColor(uint32_t packed) {
    return run(*d, [&] {
        engine::Ops ops;
        d->packedOperands(ops, packed, false);
        d->addStateOps(ops.view());
    });
}

int PdfEngine::SetStrokeColor(double c, double m, double y, double k) {
    const double v[4] = {c, m, y, k};
    return SetStrokeColor(std::span<const double>(v));
}

int PdfEngine::SetStrokeColor(const QList<double>& values) {
    return SetStrokeColor(std::span<const double>(values.constData(), size_t(values.size())));
}

int PdfEngine::SetStrokeColor(std::span<const double> values) {
    return run(*d, [&] {
        engine::Ops ops;
        d->colorOperands(ops, values, true);
        d->addStateOps(ops.view());
    });
}

int PdfEngine::SetStrokeColor(uint32_t packed) {
    return run(*d, [&] {
        engine::Ops ops;
        d->packedOperands(ops, packed, true);
        d->addStateOps(ops.view());
    });
}

int PdfEngine::CreateSeparationCS(const QString& name, int altSpace, int altHandle, uint32_t cmyk) {
    return handle(*d, [&] {
        // Only a DeviceCMYK alternate with altHandle -1 is accepted. Anything else throws, and
        // handle turns that into -1 in place of a handle.
        if (altSpace != csDeviceCMYK || altHandle != -1)
            throw EngineError("a separation's alternate space must be DeviceCMYK");
        return d->createSeparation(name, cmyk);
    });
}

int PdfEngine::CreateDeviceNColorSpace(const QStringList& colorants, const QString& tintTransform,
                                       int altSpace, int altHandle) {
    return handle(*d, [&] {
        if (altSpace != csDeviceCMYK || altHandle != -1)
            throw EngineError("a DeviceN space's alternate space must be DeviceCMYK");
        return d->createDeviceN(colorants, tintTransform);
    });
}

int PdfEngine::AddDeviceNSeparations(int deviceN, const QStringList& names, const QList<int>& separations) {
    return run(*d, [&] { d->addDeviceNSeparations(deviceN, names, separations); });
}

int PdfEngine::SetFillColorSpaceTints(int colorSpace, const QList<double>& tints) {
    return run(*d, [&] { d->setColorSpaceTints(colorSpace, tints, false); });
}

int PdfEngine::SetStrokeColorSpaceTints(int colorSpace, const QList<double>& tints) {
    return run(*d, [&] { d->setColorSpaceTints(colorSpace, tints, true); });
}

// ------------------------------------------------------------------ shadings

int PdfEngine::CreateAxialShading(double sx, double sy, double ex, double ey, double sCenter, uint32_t sColor,
                                  uint32_t eColor, bool extend1, bool extend2) {
    return handle(*d, [&] {
        // sCenter must be exactly 1.0. Shading type 2 is the PDF axial type, and its four
        // coordinates are the start and end points.
        if (sCenter != 1.0) throw EngineError("only a shading centre of 1.0 is supported");
        const double coords[4] = {sx, sy, ex, ey};
        return d->createShading(2, coords, 4, sColor, eColor, extend1, extend2);
    });
}

int PdfEngine::CreateRadialShading(double sx, double sy, double r1, double ex, double ey, double r2,
                                   double sCenter, uint32_t sColor, uint32_t eColor, bool extend1,
                                   bool extend2) {
    return handle(*d, [&] {
        if (sCenter != 1.0) throw EngineError("only a shading centre of 1.0 is supported");
        // Type 3 is the PDF radial type, and both radii are clamped to 0 because PDF radial
        // shadings need radii that are not negative.
        const double coords[6] = {sx, sy, std::max(0.0, r1), ex, ey, std::max(0.0, r2)};
        return d->createShading(3, coords, 6, sColor, eColor, extend1, extend2);
    });
}

int PdfEngine::ApplyShading(int shading) {
    return run(*d, [&] { d->applyShading(shading); });
}

// --------------------------------------------------- extended graphics state

int PdfEngine::CreateExtGState(const PdfExtGState& state) {
    return handle(*d, [&] { return d->createExtGState(state); });
}

int PdfEngine::SetExtGState(int h) {
    return run(*d, [&] { d->setExtGState(h); });
}

int PdfEngine::SetGStateFlags(int flags, bool reset) {
    // Without reset, the flags are OR-ed into the current set: 0x1 with flags 0x4 gives 0x5. With
    // reset, they replace it, giving 0x4.
    d->gstateFlags = reset ? flags : (d->gstateFlags | flags);
    return 1;
}

int PdfEngine::SetUseTransparency(bool use) {
    d->useTransparency = use;
    return 1;
}

int PdfEngine::SetSaveNewImageFormat(bool newFormat) {
    d->saveNewImageFormat = newFormat;
    return 1;
}

int PdfEngine::SetJPEGQuality(int quality) {
    // The range is 1 to 100 inclusive. An out-of-range value sets d->error and keeps the previous
    // quality.
    if (quality < 1 || quality > 100) {
        d->error = QStringLiteral("JPEG quality must be 1 to 100");
        return -1;
    }
    d->jpegQuality = quality;
    return 1;
}

// ---------------------------------------------------------------------- text

int PdfEngine::SetFont(const QString& name, int style, double size, bool, int) {
    // The two unnamed trailing parameters are accepted and not used.
    return run(*d, [&] { d->setFont(name, style, size); });
}

QList<PdfFontSubstitution> PdfEngine::TakeFontSubstitutions() {
    // std::exchange hands back the collected list and leaves an empty one, so each substitution is
    // reported by only one call.
    return std::exchange(d->fontSubstitutions, {});
}

QList<PdfMissingGlyphs> PdfEngine::TakeMissingGlyphs() { return std::exchange(d->missingGlyphs, {}); }

double PdfEngine::GetTextWidth(const QString& text) const {
    // Without a current font the width is 0. Any exception also gives 0, without setting d->error,
    // so a 0 cannot tell a failure from an empty string.
    try {
        return d->font ? d->font->textWidth(text, d->fontSize) : 0.0;
    } catch (...) {
        return 0.0;
    }
}

double PdfEngine::GetAscent() const {
    try {
        // std::abs returns a magnitude whatever sign the font reports. GetDescent does the same,
        // so both values come back positive.
        return d->font ? std::abs(d->font->ascent(d->fontSize)) : 0.0;
    } catch (...) {
        return 0.0;
    }
}

double PdfEngine::GetDescent() const {
    try {
        return d->font ? std::abs(d->font->descent(d->fontSize)) : 0.0;
    } catch (...) {
        return 0.0;
    }
}

int PdfEngine::WriteText(double x, double y, const QString& text) {
    return run(*d, [&] { d->writeText(x, y, text); });
}

int PdfEngine::SetTextDrawMode(int mode) {
    // Only these six draw modes are accepted. Any other value sets d->error and keeps the current
    // text mode.
    if (mode != dmFill && mode != dmStroke && mode != dmFillStroke && mode != dmFillClip &&
        mode != dmStrokeClip && mode != dmClip) {
        d->error = QStringLiteral("unsupported text draw mode");
        return -1;
    }
    d->textMode = mode;
    return 1;
}
