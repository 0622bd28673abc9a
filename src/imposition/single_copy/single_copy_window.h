#pragma once

#include "imposition/common/imposition_window.h"
#include "imposition/single_copy/single_copy_job.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;

// The single-copy imposition window "Impose Single Copy" (window key
// "single_copy"). The operator sets the sheet and print area (or picks a sheet
// set), the grid, margins, marks, page order and job text, then drops PDFs on
// the run button or picks them after a click; every page of each input is
// placed once on a grid of sheets, into `<name>_single.pdf` beside it or, with
// a stack size, numbered files in a new folder.
//
// The imposition base holds the shared form and handlers; this window adds
// the page order (repeat, page wise, cut and stack), the manual layout, the
// automatic sheet size, its handler chains and its writer dispatch.
class single_copy : public imposition_window {
    Q_OBJECT

public:
    single_copy();

    // The one instance: created (form built, opening run) on first use and
    // gone once the window has closed.
    static single_copy* instance();

    // The form as a job for the writer (lengths in points); `pdf_in` is left
    // for the run to set per file.
    SingleCopyJob read_job() const;

    // The run: checks the sizes, imposes every entry of Module1::files in turn
    // and reports the result once.
    void do_action() override;

    // The controls of this window alone, by their form names.
    QLabel* Label40 = nullptr;

    QCheckBox* repeat = nullptr;
    QCheckBox* page_wise = nullptr;
    QCheckBox* cut_stack = nullptr;
    QLineEdit* pages_per_stack = nullptr;
    QLineEdit* layout = nullptr;

    QCheckBox* auto_sheet = nullptr;  // the hidden box `auto` ("Auto Sheet Size")

    // Handlers, by the control and event they answer.
    void rows_TextChange() override;
    void centre_page_Action() override;
    void duplex_Action() override;
    void set_names_Change() override;
    void plate_names_Change() override;
    void cut_marks_Action() override;
    void layout_TextChange();

    bool Label40_MouseDown(int x, int y) { return job_label_MouseDown(x, y); }

protected:
    void open_own_controls() override;
    // Choosing the row that is already selected still runs the chooser's
    // handler, as any choice does.
    void choose_cut_colour(const QString& name) override;
    void help_button_Action() override;
};
