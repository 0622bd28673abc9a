// The content stream of the open page: operators, resource names, the
// graphics-state stack and path painting.
#include <cmath>
#include <numbers>

#include "engine/engine_impl.h"

void PdfEngine::Impl::addOps(std::string_view ops) {
    OpenPage& p = needPage();
    // Moves, saves and drawing cannot happen inside a path: an unpainted
    // path is dropped, as a reader would drop it.
    p.path.clear();
    p.pathOpen = false;
    p.content += ops;
}

void PdfEngine::Impl::addStateOps(std::string_view ops) {
    // Colours, widths and opacities only matter when the path is painted, so
    // they go before the path being built; callers may set a colour between
    // building a path and clipping or painting it.
    needPage().content += ops;
}

std::string PdfEngine::Impl::resourceName(const char* category, const std::string& key,
                                          QPDFObjectHandle obj) {
    OpenPage& p = needPage();
    const std::string fullKey = std::string(category) + key;
    auto it = p.names.find(fullKey);
    if (it != p.names.end()) return it->second;
    static const std::map<std::string, std::string> prefixes = {{"/XObject", "/X"},     {"/ExtGState", "/GS"},
                                                                {"/ColorSpace", "/CS"}, {"/Shading", "/Sh"},
                                                                {"/Font", "/F"},        {"/Pattern", "/P"}};
    const std::string name = prefixes.at(category) + std::to_string(p.nextName++);
    p.names.emplace(fullKey, name);
    p.resources[category][name] = obj;
    return name;
}

void PdfEngine::Impl::saveState() {
    OpenPage& p = needPage();
    addOps("q\n");
    p.saved.push_back(p.ctm);
    p.savedTextModes.push_back(textMode);
}

void PdfEngine::Impl::restoreState() {
    OpenPage& p = needPage();
    if (p.saved.empty()) throw EngineError("RestoreGraphicState without a matching SaveGraphicState");
    addOps("Q\n");
    p.ctm = p.saved.back();
    p.saved.pop_back();
    textMode = p.savedTextModes.back();  // Tr is part of the graphics state
    p.savedTextModes.pop_back();
}

void PdfEngine::Impl::concat(const engine::Matrix& m) {
    OpenPage& p = needPage();
    engine::Ops ops;
    ops.matrix(m).text(" cm\n");  // validates the numbers first
    addOps(ops.view());
    p.ctm = m * p.ctm;
}

void PdfEngine::Impl::pathOp(std::string_view ops) {
    OpenPage& p = needPage();
    p.path += ops;
    p.pathOpen = true;
}

// Paints the current path by one of the fill modes the callers use.
void PdfEngine::Impl::paint(int fillMode, bool close) {
    OpenPage& p = needPage();
    std::string_view op;
    switch (fillMode) {
        case PdfEngine::fmFill:
            op = close ? "h f\n" : "f\n";
            break;
        case PdfEngine::fmStroke:
            op = close ? "s\n" : "S\n";
            break;
        case PdfEngine::fmFillStroke:
            op = close ? "b\n" : "B\n";
            break;
        case PdfEngine::fmNoFill:
            op = close ? "h\n" : "";
            break;
        default:
            throw EngineError("unsupported fill mode " + std::to_string(fillMode));
    }
    if (!p.pathOpen) {
        if (fillMode == PdfEngine::fmNoFill) return;
        throw EngineError("there is no path to paint");
    }
    if (fillMode == PdfEngine::fmNoFill) {
        // Still building: the path stays open for more shapes or a clip.
        p.path += op;
        return;
    }
    p.content += p.path;
    p.content += op;
    p.path.clear();
    p.pathOpen = false;
}

void PdfEngine::Impl::clipPath(int clipMode, int fillMode) {
    OpenPage& p = needPage();
    if (clipMode != 0 && clipMode != 1)
        throw EngineError("unsupported clip mode " + std::to_string(clipMode));
    std::string_view op;
    switch (fillMode) {
        case PdfEngine::fmFill:
            op = "f\n";
            break;
        case PdfEngine::fmStroke:
            op = "S\n";
            break;
        case PdfEngine::fmFillStroke:
            op = "B\n";
            break;
        case PdfEngine::fmNoFill:
            op = "n\n";
            break;
        default:
            throw EngineError("unsupported fill mode " + std::to_string(fillMode));
    }
    if (!p.pathOpen) throw EngineError("ClipPath: there is no path");
    p.content += p.path;
    p.content += clipMode == 1 ? "W* " : "W ";
    p.content += op;
    p.path.clear();
    p.pathOpen = false;
}

// An elliptical arc as cubic Béziers of at most 90 degrees each.
void PdfEngine::Impl::ellipseArc(double cx, double cy, double rx, double ry, double a0, double a1,
                                 bool newSubpath) {
    engine::requireFinite({cx, cy, rx, ry, a0, a1});  // reject NaN before writing anything
    double sweep = a1 - a0;
    if (std::abs(sweep) > 360) sweep = sweep > 0 ? 360 : -360;
    const int segments = std::max(1, int(std::ceil(std::abs(sweep) / 90.0 - 1e-9)));
    const double step = sweep / segments * std::numbers::pi / 180.0;
    double t = a0 * std::numbers::pi / 180.0;
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    auto pt = [&](double a) { return std::make_pair(cx + rx * std::cos(a), cy + ry * std::sin(a)); };
    engine::Ops ops;
    auto [x0, y0] = pt(t);
    ops.num(x0, y0).text(newSubpath ? " m\n" : " l\n");
    for (int i = 0; i < segments; ++i) {
        const double t1 = t + step;
        auto [xs, ys] = pt(t);
        auto [xe, ye] = pt(t1);
        const double c1x = xs - k * rx * std::sin(t), c1y = ys + k * ry * std::cos(t);
        const double c2x = xe + k * rx * std::sin(t1), c2y = ye - k * ry * std::cos(t1);
        ops.num(c1x, c1y).num(c2x, c2y).num(xe, ye).text(" c\n");
        t = t1;
    }
    pathOp(ops.view());
}
