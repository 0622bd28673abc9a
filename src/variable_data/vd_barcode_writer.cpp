#include "variable_data/vd_barcode_writer.h"

#include "barcode/barcode.h"
#include "engine/pdf_engine.h"
#include "shared/units.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_placeholders.h"

#include <algorithm>

namespace {

using namespace vd_field;

// The encoder draws ordinary EAN and UPC bars this many units tall; taller
// bars are guards, which reach below the others.
constexpr float kEanBarHeight = 100;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

void draw_bars(const barcode::Vector& v, int symbology, const Box& b, const QList<double>& colour,
               PdfEngine& engine) {
    const QList<barcode::Rect>& r = v.rectangles;
    const barcode::Rect& first = r.front();
    const barcode::Rect& last = r.back();
    const bool qr = symbology == barcode::kQrCode;
    const bool ean = symbology == barcode::kEan13 || symbology == barcode::kUpcA;
    double sx = 0, sy = 0, e = 0;
    if (qr) {
        sx = sy = v.width > 0 ? b.w / v.width : 0;
    } else {
        const float span = last.width + (last.x - first.x);
        sx = span > 0 ? b.w / span : 0;
        // UPC-A ends in a guard too, so the ordinary height is the encoder's
        // fixed one, not read from a bar near the end.
        const float ordinary = ean ? kEanBarHeight : r.value(r.size() >= 3 ? r.size() - 3 : 0).height;
        sy = ordinary > 0 ? b.h / ordinary : 0;
        e = first.height - kEanBarHeight;
    }
    engine.SetFillColor(colour);
    for (const barcode::Rect& bar : r) {
        const double px = b.x + double(float(bar.x - first.x)) * sx;
        double py = qr ? b.y + b.h - bar.y * sx : b.y + bar.y * sx;
        const double bw = bar.width * sx + 0.1;
        const double bh = bar.height * sy + 0.1;
        if (ean && bar.height > kEanBarHeight) py -= e * sy;
        engine.Rectangle(px, py, bw, qr ? -bh : bh, PdfEngine::fmFill);
    }
}

// The baseline of the human-readable text: EAN and UPC digits stand in
// their groups right under the bars, every other text as one line below the
// gap and the margin.
double text_baseline(int symbology, const Box& b, double s, double margin, double gap, PdfEngine& engine) {
    if (symbology == barcode::kEan13 || symbology == barcode::kUpcA) return b.y - s;
    return b.y - margin - gap - s + engine.GetDescent();
}

void draw_human_text(const QString& h, int symbology, const Box& b, double baseline, PdfEngine& engine) {
    auto centred_on = [&](const QString& piece, double at) {
        engine.WriteText(at - engine.GetTextWidth(piece) / 2, baseline, piece);
    };
    if (symbology == barcode::kEan13) {
        const QString first = h.mid(0, 1);
        engine.WriteText(b.x - engine.GetTextWidth(first), baseline, first);
        centred_on(h.mid(1, 6), b.x + b.w / 4);
        centred_on(h.mid(7, 6), b.x + 3 * b.w / 4);
    } else if (symbology == barcode::kUpcA) {
        const QString first = h.mid(0, 1);
        engine.WriteText(b.x - engine.GetTextWidth(first), baseline, first);
        centred_on(h.mid(1, 5), b.x + b.w / 4);
        centred_on(h.mid(6, 5), b.x + 3 * b.w / 4);
        engine.WriteText(b.x + b.w, baseline, h.mid(11, 1));
    } else {
        centred_on(h, b.x + b.w / 2);
    }
}

}  // namespace

void write_var_barcode(const VdJob& job, const VdPageState& page, PdfEngine& engine, int symbology,
                       const VdMessageSink& sink) {
    const QStringList& row = job.rows[page.cr];
    const QString record = job.data.chosen() ? page_record(job, page) : QString();
    QString t = get_text(job, page, vd_cell(row, vd_col::Text), record);
    if (symbology == barcode::kQrCode) t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    const barcode::Vector v = barcode::encode(symbology, t);
    if (!v.ok) {
        if (sink) sink(QStringLiteral("Failed to encode barcode : ") + t);
        return;
    }

    double x = edge_position(vd_cell(row, vd_col::X), page.pw);
    double y = edge_position(vd_cell(row, vd_col::Y), page.ph);
    engine.SaveGraphicState();
    const double angle = Module1::val(vd_cell(row, vd_col::Angle));
    if (angle != 0) {
        engine.TranslateCoords(x, y);
        engine.RotateCoords(angle, 0, 0);
        x = y = 0;
    }
    Box b{x, y, mm_length(vd_cell(row, vd_col::MaxWd)), mm_length(vd_cell(row, vd_col::Leading))};
    const QString align = vd_cell(row, vd_col::Align);
    const QChar h_letter = align.isEmpty() ? QChar() : align[0].toUpper();
    const QChar v_letter = align.size() < 2 ? QChar() : align[1].toUpper();
    if (h_letter == QLatin1Char('C'))
        b.x -= b.w / 2;
    else if (h_letter == QLatin1Char('R'))
        b.x -= b.w;
    if (v_letter == QLatin1Char('C'))
        b.y -= b.w / 2;
    else if (v_letter == QLatin1Char('T'))
        b.y -= b.w;

    const QString size = vd_cell(row, vd_col::Size);
    const double s = Module1::val(spec_field(size, 1));
    const double margin = mm_length(spec_field(size, 2));
    const double gap = mm_length(spec_field(size, 3));
    const QString spec = vd_cell(row, vd_col::Color);
    // The human-readable text is one line: a QR code's line breaks show as
    // spaces, since the font has no glyph for them.
    QString human = symbology == barcode::kQrCode ? t : v.strings.join(QString());
    human.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool writes_text = !human.isEmpty() && s > 0;
    double baseline = 0;
    if (writes_text) {
        engine.SetFont(font_name(vd_cell(row, vd_col::Font)), 1280, s, true, 2);
        baseline = text_baseline(symbology, b, s, margin, gap, engine);
    }
    if (margin > 0) {
        // The box reaches the margin beyond the symbol and its text on every
        // side: above the symbol, and below the lowest ink of the text, which
        // hangs the font's descent below its baseline.
        double bottom = b.y - margin - gap - s;
        if (writes_text) bottom = std::min(bottom, baseline - engine.GetDescent() - margin);
        engine.SetFillColor(0, 0, 0, 0);
        engine.Rectangle(b.x - margin, bottom, b.w + 2 * margin, b.y + b.h + margin - bottom,
                         PdfEngine::fmFill);
    }
    engine.SetExtGState(engine.CreateExtGState(opacity(spec)));
    if (!v.rectangles.isEmpty()) draw_bars(v, symbology, b, cmyk(spec_field(spec, 2)), engine);

    if (writes_text) {
        engine.SetFillColor(cmyk(spec_field(spec, 1)));
        draw_human_text(human, symbology, b, baseline, engine);
    }
    engine.RestoreGraphicState();
}
