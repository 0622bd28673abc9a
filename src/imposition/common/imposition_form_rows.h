#pragma once

#include "controls/form_table.h"

#include <span>
#include <string_view>
#include <vector>

// The imposition forms as data in two parts: what each control is (its row:
// kind, caption or starting text, alignment, size, visibility and starting
// state) and where it stands (its place). The rows of the controls every
// imposition form has are kept here once; each window gives the rows of its
// own controls and the places of all its controls, in building order.
namespace imposition_form {

struct Row {
    // The control's name; for a shared caption label or unit label, which
    // each form names its own way, the name its places build it by.
    const char* key = "";
    form_table::Kind kind = form_table::Kind::Label;
    const char* caption = "";  // as stored: "&&" shows as "&"
    form_table::Align align = form_table::Align::Default;
    struct Size {
        int width = 0, height = 0;
    } size;
    form_table::Shown shown = form_table::Shown::Yes;
    unsigned flags = form_table::kNone;
};

// The rows of the controls both imposition forms have: keyed by the
// control's name, or for the caption labels and "mm" unit labels by what
// they are (`set_caption`, `mm`, ...). Two of them the shared handlers look
// for by what they are: `job_caption`, the label whose click opens the job
// text, and `scale_unit`, the unit label of the scale fields.
std::span<const Row> shared_rows();

// A window's own rows given as text, one control a line, words apart by
// blanks: name, kind, size (WxH), alignment, visibility, starting state, and
// the caption as the rest of the line. Kind, alignment and visibility are
// spelt as the form_table enumerators (`CheckBox`, `Right`, `Never`); the
// state is `-` or flags joined by '+' (`Ticked`, `OffPanel`, `JobGreen`, ...).
std::vector<Row> rows_from_text(std::string_view text);

// A form's controls, in building order, from its places (a screen row or so
// a line), entries apart by blanks or line ends, each a control and its place:
//   name left,top                  the row `name` (own rows first, then shared)
//   name=key left,top              a control called `name` built from row `key`
//   unit_label#3=mm left,top       member 3 of the control set `unit_label`
//   name left,top,width,height     the row, at this size instead of its own
// Places are in window coordinates. A malformed entry or row, or an unknown
// row, is a fault in the program's own tables and stops it at once.
std::vector<form_table::Control> place_controls(std::string_view places, std::span<const Row> own_rows);

// The control that `places` builds from the row `key`: its name and member
// index (-1 outside a control set); an empty name when none is.
struct Placed {
    std::string_view name;
    int index = -1;
};
Placed placed_from(std::string_view places, std::string_view key);

}  // namespace imposition_form
