#pragma once

// Book-like A5 pages for the benchmarks' inputs: a running head, some forty
// lines of body text, a frame and a line drawing, so that an input's size
// per page is that of a real press page, not of an empty one.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>

#include "engine/pdf_engine.h"

namespace bench {

constexpr double kMm = 72.0 / 25.4;

// A line drawing of the kind press pages carry (maps, charts, outlined
// type): a thousand short segments with coordinates that do not repeat, some
// 10 KB of compressed content. Without it a page is only ~800 bytes, and a
// sheet's own marks (~430 bytes a sheet side) would outweigh every saving.
inline void draw_figure(PdfEngine& e, int page) {
    uint32_t seed = 2654435761u * uint32_t(page);
    auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
    };
    e.SetStrokeColor(1, 0.2, 0, 0);
    e.SetLineWidth(0.3);
    for (int stroke = 0; stroke < 20; ++stroke) {
        double x = next(60, 360), y = next(60, 500);
        e.MoveTo(x, y);
        for (int i = 0; i < 50; ++i) {
            x = std::clamp(x + next(-9, 9), 30.0, 390.0);
            y = std::clamp(y + next(-9, 9), 30.0, 560.0);
            e.LineTo(x, y);
        }
        e.StrokePath();
    }
}

// Appends page `page` of the book to the engine's document.
inline void append_book_page(PdfEngine& e, int page) {
    static const QStringList words =
        QStringLiteral(
            "press sheet plate ink margin gutter bleed trim fold signature proof colour register "
            "paper grain coated uncoated offset cyan magenta yellow black screen dot gain cut stack")
            .split(QLatin1Char(' '));
    e.Append();
    e.SetPageWidth(148 * kMm);
    e.SetPageHeight(210 * kMm);
    e.SetFillColor(0, 0, 0, 1);
    e.SetFont(QStringLiteral("DejaVu Sans"), 1280, 9);
    e.WriteText(40, 560, QStringLiteral("Chapter %1 - page %2").arg(page / 20 + 1).arg(page));
    for (int line = 0; line < 42; ++line) {
        QString text;
        for (int w = 0; w < 11; ++w) text += words[(page * 7 + line * 13 + w * 5) % words.size()] + ' ';
        e.WriteText(40, 530 - line * 11.5, text);
    }
    e.Rectangle(20, 20, 380, 555, PdfEngine::fmStroke);
    draw_figure(e, page);
}

}  // namespace bench
