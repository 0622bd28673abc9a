/*
 * Lays out and draws one text row of a variable-data job. write_var_text expands the row's text
 * for the page and splits it at "|". Unless the leading is zero, it wraps each paragraph to the
 * maximum width, then measures, fits and positions each line. Each line is drawn through draw_line
 * inside its own saved graphics state. draw_line sends gradient fills to write_gradient_line,
 * writes plain lines in one call, and colours character by character when a colour is random or
 * the row is a Text Kern row.
 */
#include "variable_data/vd_text_writer.h"

#include "engine/pdf_engine.h"
#include "shared/units.h"
#include "variable_data/vd_field_values.h"
#include "variable_data/vd_placeholders.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cmath>

namespace {

using namespace vd_field;

// Greedy wrap at spaces: a word never breaks, and one wider than the width
// stands alone on its line.
void wrap_paragraph(const QString& paragraph, double max_width, PdfEngine& engine, QStringList& lines) {
    // A paragraph that fits is kept whole, with its spaces untouched.
    if (engine.GetTextWidth(paragraph) <= max_width) {
        lines.append(paragraph);
        return;
    }
    const double space = engine.GetTextWidth(QStringLiteral(" "));
    QString current;
    double running = 0;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        const double w = engine.GetTextWidth(word);
        // A word that would push the running width past max_width starts a new line. The running
        // width includes a space after each word placed.
        if (w + running > max_width) {
            // Keeps an empty line out when the first word alone is too wide.
            if (!current.isEmpty()) lines.append(current);
            current = word;
            running = w + space;
        } else {
            current = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            running += space + w;
        }
    }
    if (!current.isEmpty()) lines.append(current);
}

// The characters of a line, one text each: a character outside the Basic
// Multilingual Plane is two UTF-16 units and stays whole.
QStringList characters(const QString& text) {
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        out.append(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return out;
}

QList<double> random_cmyk(QRandomGenerator& random) {
    QList<double> v;
    // bounded's upper limit is exclusive, so bounded(0, 11) gives 0 to 10. Cyan, magenta and
    // yellow fall in tenths from 0 to 1, and black from 0 to 0.3.
    for (int i = 0; i < 3; ++i) v.append(random.bounded(0, 11) / 10.0);
    v.append(random.bounded(0, 4) / 10.0);
    return v;
}

// Moves the origin to the line start: translate, turn, then shift back along
// the turned baseline by the line alignment.
void place_line(const VdTextLine& line, PdfEngine& engine) {
    engine.TranslateCoords(line.x, line.y);
    engine.RotateCoords(line.angle, 0, 0);
    // Only the first letter of Align counts. With a width of 100, 'C' moves back 50 and 'R' moves
    // back 100; any other letter leaves the line starting at its origin.
    const QChar a = first_letter(line.align);
    if (a == QLatin1Char('C'))
        engine.TranslateCoords(-line.width / 2, 0);
    else if (a == QLatin1Char('R'))
        engine.TranslateCoords(-line.width, 0);
}

void set_mode_opacity_width(const QString& fill, const QString& stroke, const QString& spec,
                            PdfEngine& engine) {
    // When both colours are none, no mode is set here; draw_line returns before that case reaches
    // this point.
    if (!is_none(fill) && is_none(stroke)) engine.SetTextDrawMode(PdfEngine::dmFill);
    if (is_none(fill) && !is_none(stroke)) engine.SetTextDrawMode(PdfEngine::dmStroke);
    if (!is_none(fill) && !is_none(stroke)) engine.SetTextDrawMode(PdfEngine::dmFillStroke);
    // Opacity and line width both come from the Color spec, the width from its third field.
    engine.SetExtGState(engine.CreateExtGState(opacity(spec)));
    engine.SetLineWidth(Module1::val(spec_field(spec, 3)));
}

void whole_line(const VdTextLine& line, PdfEngine& engine) {
    const QString fill = spec_field(line.spec, 1);
    const QString stroke = spec_field(line.spec, 2);
    if (!is_none(fill)) engine.SetFillColor(cmyk(fill));
    if (!is_none(stroke)) engine.SetStrokeColor(cmyk(stroke));
    place_line(line, engine);
    set_mode_opacity_width(fill, stroke, line.spec, engine);
    engine.WriteText(0, 0, line.text);
}

void per_character(const VdTextLine& line, PdfEngine& engine) {
    const QString fill = spec_field(line.spec, 1);
    const QString stroke = spec_field(line.spec, 2);
    place_line(line, engine);
    set_mode_opacity_width(fill, stroke, line.spec, engine);
    // The generator is seeded once per line from the global generator, so every character draws
    // fresh random colours.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    const QChar char_align = last_letter(line.align);
    double pen = 0;
    for (const QString& ch : characters(line.text)) {
        engine.SetFillColor(is_random(fill) ? random_cmyk(random) : cmyk(fill));
        engine.SetStrokeColor(is_random(stroke) ? random_cmyk(random) : cmyk(stroke));
        // Without kerning, the pen moves by each character's own width, so the line reads as if
        // written whole while the colours change per character.
        if (!line.kern) {
            engine.WriteText(pen, 0, ch);
            pen += engine.GetTextWidth(ch);
            continue;
        }
        // With kerning, the pen moves in fixed steps of kern_pitch, and the last letter of Align
        // places each character on its step. At pitch 10, a glyph 6 wide under 'C' starts at -3,
        // 7, 17. With any other letter nothing is written, but the pen still moves.
        if (char_align == QLatin1Char('L'))
            engine.WriteText(pen, 0, ch);
        else if (char_align == QLatin1Char('C'))
            engine.WriteText(pen - engine.GetTextWidth(ch) / 2, 0, ch);
        else if (char_align == QLatin1Char('R'))
            engine.WriteText(pen - engine.GetTextWidth(ch), 0, ch);
        pen += line.kern_pitch;
    }
}

void draw_line(const VdTextLine& line, PdfEngine& engine) {
    const QString fill = spec_field(line.spec, 1);
    const QString stroke = spec_field(line.spec, 2);
    // A fill spec beginning with Linear, in any case, takes the gradient path whatever the stroke
    // is.
    if (fill.left(6).compare(QLatin1String("Linear"), Qt::CaseInsensitive) == 0) {
        write_gradient_line(line, engine);
        return;
    }
    // No ink at all: drawing would leave text in whatever colour happens to
    // be in force, so such a field shows nothing.
    if (is_none(fill) && is_none(stroke)) return;
    // Only a line with fixed colours that is not kerned is written in one call.
    if (!is_random(fill) && !is_random(stroke) && !line.kern)
        whole_line(line, engine);
    else
        per_character(line, engine);
}

}  // namespace

// fabs makes a negative Kern cell give the same pitch as its positive.
double kern_pitch(const QString& kern_cell) {
    // The window keeps its lengths in millimetres while it is open, so the
    // pitch does not depend on the unit other windows prefer.
    return std::fabs(mm_length(kern_cell));
}

void write_var_text(const VdJob& job, const VdPageState& page, PdfEngine& engine) {
    const QStringList& row = job.rows[page.cr];
    const bool is_text = vd_cell(row, vd_col::Type).compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0;
    const QString font_cell = vd_cell(row, vd_col::Font);
    const double size = Module1::val(vd_cell(row, vd_col::Size));
    // The record is empty when no data source is chosen, so the per-line expansion below then runs
    // without one.
    const QString record = job.data.chosen() ? page_record(job, page) : QString();

    double max_width = mm_length(vd_cell(row, vd_col::MaxWd));
    // A zero maximum width wraps to the page width instead.
    if (max_width == 0) max_width = page.pw;
    double leading = mm_length(vd_cell(row, vd_col::Leading));
    // The font is set before wrapping, so wrap_paragraph measures words in the row's font and
    // size.
    engine.SetFont(font_name(font_cell), font_style(font_cell), size, true, 39);

    QStringList lines;
    const QString text = vd_cell(row, vd_col::Text);
    // An empty cell still yields one empty line, so the drawing loop runs once.
    if (text.isEmpty()) {
        lines.append(QString());
    } else {
        const QString expanded =
            job.data.filedata.isEmpty() ? text : get_text(job, page, text, page_record(job, page));
        const QStringList paragraphs = expanded.split(QLatin1Char('|'));
        // Zero leading means no wrapping: each paragraph becomes one line.
        if (leading == 0)
            lines = paragraphs;
        else
            for (const QString& paragraph : paragraphs) wrap_paragraph(paragraph, max_width, engine, lines);
    }

    const QString ycell = vd_cell(row, vd_col::Y);
    double y = edge_position(ycell, page.ph);
    // Negative leading stacks lines upward so that the last line lands on the cell's position.
    // With 3 lines and a leading of -5, y starts 10 higher.
    if (leading < 0) {
        leading = -leading;
        y += double(lines.size() - 1) * leading;
    }

    VdTextLine line;
    line.align = vd_cell(row, vd_col::Align);
    line.angle = Module1::val(vd_cell(row, vd_col::Angle));
    line.spec = vd_cell(row, vd_col::Color);
    line.kern = !is_text;
    line.kern_pitch = kern_pitch(vd_cell(row, vd_col::MaxWd));
    const double fit_width = mm_length(vd_cell(row, vd_col::MaxWd));
    for (const QString& piece : lines) {
        line.text = get_text(job, page, piece, record);
        line.x = edge_position(vd_cell(row, vd_col::X), page.pw);
        line.y = y;
        // The font is reset for each line, since fitting the previous line may have shrunk it.
        engine.SetFont(font_name(font_cell), font_style(font_cell), size, true, 39);
        line.size = size;
        if (is_text) {
            line.width = engine.GetTextWidth(line.text);
            if (fit_width > 0 && line.width > fit_width) {
                // Only a Text line wider than MaxWd shrinks: size 12 with a width of 300 against
                // 200 becomes 8.
                line.size = size * fit_width / line.width;
                engine.SetFont(font_name(font_cell), font_style(font_cell), line.size, true, 39);
                line.width = engine.GetTextWidth(line.text);
            }
        } else {
            // A Text Kern line spans from its first step to its last, so 5 characters at pitch 10
            // give 40.
            line.width = line.kern_pitch * double(characters(line.text).size() - 1);
        }
        // Keeps each line's translation, rotation, colours and draw mode from reaching the next
        // line.
        engine.SaveGraphicState();
        draw_line(line, engine);
        engine.RestoreGraphicState();
        y -= leading;
    }
}
