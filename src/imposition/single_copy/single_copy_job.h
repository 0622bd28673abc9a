#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Everything the single-copy writer needs from the "Impose Single Copy" form,
// read once when a run starts. The window fills it from its controls; tests
// and benchmarks build it directly. Each field carries the name of the control
// it comes from.
//
// Lengths are points: the window takes the number a length field's text
// begins with (Module1::val), converts it with Module1::points (absolute
// value) or, for `bleed_offset` only, Module1::spoints (signed), and stores the
// numeric value of the result. Colours are CMYK colour texts. Flags are the
// check boxes as ticked.
//
// A field that the form may leave blank is a std::optional: empty means the
// control's text was the empty text; any other text gives a value, the number
// the text begins with (0 when it begins with none).
struct SingleCopyJob {
    // The input PDF (absolute path). The run sets it for each file.
    QString pdf_in;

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
    // with; the painter takes its whole part.
    double fold_h = 0;
    double fold_v = 0;
    // `cut_mark_color`: the hidden field that `cut_color_picker` fills; CMYK
    // colour text, or a word such as "None" (no ink).
    QString cut_mark_color = QStringLiteral("0 0 0 1");
    // `sheet_centre` ("Sheet Centre Mark").
    bool sheet_centre = false;

    // Gaps between cells: `xg` (between columns), `yg` (between rows).
    double xg = 0;
    double yg = 0;

    // Scale: `scale_x`, `scale_y`, `percent`. With `percent` ticked the values
    // are the typed percentages (the numbers the texts begin with); otherwise
    // they are lengths in points (through Module1::points, so unsigned).
    std::optional<double> scale_x;
    std::optional<double> scale_y;
    bool percent = false;

    // Grid: `columns`, `rows` (empty = as many as the print area holds),
    // `auto_rotate`.
    std::optional<double> columns;
    std::optional<double> rows;
    bool auto_rotate = false;

    // Position of the block of cells: `left_margin`, `bottom_margin` (empty =
    // centred on the sheet), `centre_page`, `equal_margins`.
    std::optional<double> left_margin;
    std::optional<double> bottom_margin;
    bool centre_page = false;
    bool equal_margins = false;

    // Order and filling: `duplex`, `flip_back`, `repeat`, `page_wise`,
    // `cut_stack`.
    bool duplex = false;
    bool flip_back = false;
    bool repeat = false;
    bool page_wise = false;
    bool cut_stack = false;
    // `pages_per_stack`: sheet sides per stack file. A value below 1 counts
    // as an empty field (one file, no stack folder).
    std::optional<double> pages_per_stack;

    // Job text: `job_desc` as typed, with its description fields "[filename]",
    // "[date]", "[page]", "[pageof]"; written 10 points high in `font`.
    QString job_desc;
    // Module1::default_font when the run starts.
    QString font;

    // Corner marks: `opa` ("OPA"), `lmark` ("L Marks"), `s_margin` ("Side
    // Margin"), `t_margin` ("Top Margin"), `w_margin` ("White Margin").
    bool opa = false;
    bool lmark = false;
    double s_margin = 0;
    double t_margin = 0;
    double w_margin = 0;
    // From `opa_dia` ("OPA Dia" / "Mark Length"): half the typed number,
    // halved BEFORE Module1::points converts and rounds it (5 mm gives 7.09,
    // so an L arm of 2 x 7.09 = 14.18 points).
    double opa_radius = 0;
};

// What one call of the writer hands back to the run.
struct SingleCopyResult {
    // True when the output is complete: the one file, or every stack file.
    bool ok = false;
    // The messages to show, in order (empty on success).
    QStringList messages;
    // The output file written last (or that was being written), absolute path.
    QString pdf_out;
    // The stack folder; empty when the job was not split.
    QString nf;
    // Number of stack files started in `nf`.
    int file_count = 0;
};
