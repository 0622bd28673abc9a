#pragma once

#include <QString>

#include <optional>

// Everything the sheetwise n-up writer needs from the "MULTIPLE COPIES" form,
// read once when the run starts. The window fills it; tests and benchmarks
// build it directly. Lengths are points (the window converts each field with
// Module1::points, or Module1::spoints where noted, and takes the numeric value
// of the result), colours are CMYK colour texts, flags are the check boxes.
//
// A field that may be left blank on the form is a std::optional: empty means
// the field's text was the empty text; any other text (blanks included) gives
// a value, the number the text begins with (0 when it begins with none).
struct NupJob {
    // The input PDF (absolute path); the output goes beside it.
    QString pdf_in;

    // Sheet and print area: `sh_wd`, `sh_ht`, `prt_wd`, `prt_ht`.
    double sheet_width = 0;
    double sheet_height = 0;
    double print_width = 0;
    double print_height = 0;

    // Cut marks: `cut_marks`, `bleed`, `bleed_length`, `bleed_offset` (the
    // offset through Module1::spoints, so it keeps its sign), `inner`.
    bool cut_marks = true;
    double bleed = 0;
    double bleed_length = 0;
    double bleed_offset = 0;
    bool inner = false;
    // `fold_h`, `fold_v`: the number each text begins with; cut to a whole
    // count when the ticks are drawn.
    double fold_h = 0;
    double fold_v = 0;
    // `cut_mark_color`: CMYK text of the cut marks and the sheet-centre mark.
    QString cut_mark_color = QStringLiteral("0 0 0 1");

    // Grid: `columns`, `rows` (counts; empty = as many as fit), `xg`, `yg`
    // (gutters), `auto_rotate`.
    std::optional<double> columns;
    std::optional<double> rows;
    double xg = 0;
    double yg = 0;
    bool auto_rotate = true;

    // Scale: `scale_x`, `scale_y`, `percent`. With `percent` ticked the values
    // are the typed percentages, signed and unconverted; otherwise they are
    // lengths in points.
    std::optional<double> scale_x;
    std::optional<double> scale_y;
    bool percent = false;

    // Position: `left_margin`, `bottom_margin` (empty = centred),
    // `centre_page` ("Center Individual page"), `equal_margins`.
    std::optional<double> left_margin;
    std::optional<double> bottom_margin;
    bool centre_page = false;
    bool equal_margins = false;

    // Layout boxes: `duplex`, `flip_back`, `head` ("Head-Head"), `mixed`
    // ("Mixed Layout"), `sheet_centre` ("Sheet Centre Mark").
    bool duplex = true;
    bool flip_back = false;
    bool head = false;
    bool mixed = false;
    bool sheet_centre = false;
    // `fill_blanks` ("Fill Blanks", shown while Work & Turn or Work & Tumble
    // is ticked): the work-and-turn and work-and-tumble writers fill the last
    // sheet's leftover cells by repeating the document from its first page
    // instead of leaving them empty. The sheetwise writer does not read it.
    bool fill_blanks = false;

    // Job text: `job_desc` as typed (with its description fields) and the
    // numeric value of `job_desc_size`. The font is Module1::default_font.
    QString job_desc;
    double job_desc_size = 10;

    // Corner marks: `opa`, `lmark`, `s_margin`, `t_margin`, `w_margin`.
    bool opa = false;
    bool lmark = false;
    double side_margin = 0;
    double top_margin = 0;
    double white_margin = 0;
    // Half of `opa_dia`: the typed number is halved BEFORE Module1::points
    // converts and rounds it (so 4 mm gives 5.67, not 11.34 / 2).
    double opa_radius = 0;
};

// What the writer hands back to the window.
struct NupResult {
    bool ok = false;
    // The message to show when `ok` is false; empty on success.
    QString message;
    // The output file (set as soon as it is known, also on failure).
    QString pdf_out;
    // Grid of the last sheet side, for the closing message: columns and rows,
    // and the cards per sheet side (main block plus the mixed layout's block).
    int ocol = 0;
    int orow = 0;
    int total = 0;
};
