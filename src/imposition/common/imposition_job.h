#pragma once

#include <QString>

#include <optional>

// The job fields every imposition window reads from the same controls: the
// sheet, the print area, bleed and cut marks, the grid, scale and position of
// the block of cells, the job text and the corner marks. Each window's job
// contains this record and adds its own layout boxes. Each field carries the
// name of the control it comes from.
//
// Lengths are points: the window takes the number a length field's text
// begins with, converts it with Module1::points (absolute value) or, for
// `bleed_offset` only, Module1::spoints (signed), and stores the numeric value
// of the result. Colours are CMYK colour texts. Flags are the check boxes as
// ticked.
//
// A field that the form may leave blank is a std::optional: empty means the
// control's text was the empty text; any other text (blanks included) gives a
// value, the number the text begins with (0 when it begins with none).
struct ImpositionJob {
    // The input PDF (absolute path); the output goes beside it.
    QString pdf_in;

    // The unit the form's lengths were typed in (Module1::pref_unit), in
    // which a refusal gives its bounds; points for a job made without a form.
    QString unit = QStringLiteral("pt");

    // Sheet and print area: `sh_wd`, `sh_ht`, `prt_wd`, `prt_ht`.
    double sh_wd = 0;
    double sh_ht = 0;
    double prt_wd = 0;
    double prt_ht = 0;

    // Cut marks: `cut_marks` ("Cut Marks"); `bleed`, `bleed_length` ("Cut
    // Mark") and `bleed_offset` ("offset", signed). The three lengths count
    // only while `cut_marks` is ticked.
    bool cut_marks = true;
    double bleed = 0;
    double bleed_length = 0;
    double bleed_offset = 0;
    // `inner` ("Inner"): marks on every side of every cell.
    bool inner = false;
    // `fold_h` ("Folds H") and `fold_v` ("V"): the number each text begins
    // with; cut to a whole count when the ticks are drawn.
    double fold_h = 0;
    double fold_v = 0;
    // `cut_mark_color`: the hidden field that `cut_color_picker` fills; the
    // CMYK text of the cut marks and the sheet-centre mark, or a word such as
    // "None" (no ink).
    QString cut_mark_color = QStringLiteral("0 0 0 1");
    // `sheet_centre` ("Sheet Centre Mark").
    bool sheet_centre = false;

    // Grid: `columns`, `rows` (counts; empty = as many as the print area
    // holds); gaps between cells `xg` (between columns), `yg` (between rows).
    std::optional<double> columns;
    std::optional<double> rows;
    double xg = 0;
    double yg = 0;

    // Scale: `scale_x`, `scale_y`, `percent`. With `percent` ticked the values
    // are the typed percentages, signed and unconverted; otherwise they are
    // lengths in points.
    std::optional<double> scale_x;
    std::optional<double> scale_y;
    bool percent = false;

    // `auto_rotate`: the grid of quarter-turned cells may win. Each window's
    // job sets its own default.
    bool auto_rotate = false;

    // Position of the block of cells: `left_margin`, `bottom_margin` (empty =
    // centred on the sheet), `centre_page` ("Center Individual page"),
    // `equal_margins` ("Equal Margins").
    std::optional<double> left_margin;
    std::optional<double> bottom_margin;
    bool centre_page = false;
    bool equal_margins = false;

    // Backs: `duplex` (each window's job sets its own default) and
    // `flip_back` ("Flip Back").
    bool duplex = false;
    bool flip_back = false;

    // Job text: `job_desc` as typed, with its description fields
    // "[filename]", "[date]", "[page]", "[pageof]".
    QString job_desc;

    // Corner marks: `opa` ("OPA"), `lmark` ("L Marks"), `s_margin` ("Side
    // Margin"), `t_margin` ("Top Margin"), `w_margin` ("White Margin").
    bool opa = false;
    bool lmark = false;
    double s_margin = 0;
    double t_margin = 0;
    double w_margin = 0;
    // From `opa_dia` ("OPA Dia" / "Mark Length"): half the typed number,
    // halved BEFORE Module1::points converts and rounds it (so 4 mm gives
    // 5.67, not 11.34 / 2).
    double opa_radius = 0;
};
