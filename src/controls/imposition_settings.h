#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;
class color_picker;

// Setting handlers the imposition windows share word for word: the mark
// choice between OPA discs and L marks, the colour choosers that fill a
// colour-text field, the job-text editor behind the job label and the unit
// caption of the scale fields. Each window calls them from its own handlers,
// which keep the names the form gives them.
namespace imposition_settings {

// Ticks or clears a box and makes it usable or not in one go.
void set_box(QCheckBox* box, bool ticked, bool enabled);

// The OPA/L-mark block: the two exclusive boxes, the caption of the shared
// diameter/length field and the white-margin field only OPA discs have.
struct mark_choice {
    QCheckBox* opa = nullptr;
    QCheckBox* lmark = nullptr;
    QLabel* size_caption = nullptr;
    QLineEdit* white_margin = nullptr;

    // "OPA" changed: ticked, it clears L marks and gives the white margin its
    // default of 2 mm; either way the size field is a diameter.
    void opa_changed() const;
    // "L Marks" changed: ticked, it clears OPA and the white margin and makes
    // the size field a mark length; cleared, it restores the OPA defaults.
    void lmark_changed() const;
};

// The colour text of the chooser's selected row into `field`. A sheet set may
// name a colour the chooser lacks; it then selects no row and the field keeps
// the colour it had.
void copy_chosen_colour(color_picker* picker, QLineEdit* field);

// The job text edited in the "Text Input" dialog over `parent`: OK keeps the
// edited text, CANCEL the text the field had.
void edit_job_text(QWidget* parent, QLineEdit* job_desc);

// The gutter and margin block under "Equal Margins": ticked, gutters and
// margins are worked out by the writer, so the four fields are emptied and
// locked, inner marks are ticked and a centred page is cleared; cleared, the
// fields are usable again with the gutters emptied, and inner marks cleared.
struct gutter_block {
    QLineEdit* xg = nullptr;
    QLineEdit* yg = nullptr;
    QLineEdit* left_margin = nullptr;
    QLineEdit* bottom_margin = nullptr;
    QCheckBox* inner = nullptr;
    QCheckBox* centre_page = nullptr;

    void equal_margins_changed(bool ticked) const;
};

// The caption beside the scale fields says how their digits are read:
// percentages of the page, or lengths in the preferred unit.
void show_scale_unit(QLabel* caption, bool percent);

}  // namespace imposition_settings
