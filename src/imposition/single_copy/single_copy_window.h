#pragma once

#include "controls/form_table.h"
#include "controls/imposition_settings.h"
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"
#include "controls/sheet_size_fields.h"
#include "imposition/single_copy/single_copy_job.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class color_picker;
class measure;
class pdf_drop_button;

// The single-copy imposition window "Impose Single Copy" (window key
// "single_copy"). The operator sets the sheet and print area (or picks a sheet
// set), the grid, margins, marks, page order and job text, then drops PDFs on
// the run button or picks them after a click; every page of each input is
// placed once on a grid of sheets, into `<name>_single.pdf` beside it or, with
// a stack size, numbered files in a new folder.
//
// The settings live in the controls: the handlers keep them consistent while
// the operator edits, and a run reads them into a SingleCopyJob when it
// starts. A change made from code runs that control's handler at once, as an
// operator's change does (Qt signals fire on a real change, which is the rule
// the handler chains rely on).
class single_copy : public module_window {
    Q_OBJECT

public:
    single_copy();
    ~single_copy() override;

    // The one instance: created (form built, opening run) on first use and
    // gone once the window has closed.
    static single_copy* instance();

    // Any control of the form by its name, the frame's own included; null for
    // an unknown name. A member of the caption set `unit_label` is reached
    // through unit_label().
    QWidget* control(const QString& name) const { return form_.control(name); }
    template <class T>
    T* control_as(const QString& name) const {
        return form_.control_as<T>(name);
    }
    // The member `index` of `unit_label`; null for an index without a member.
    QLabel* unit_label(int index) const { return form_.unit_label(index); }

    // The form as a job for the writer (lengths in points); `pdf_in` is left
    // for the run to set per file.
    SingleCopyJob read_job() const;

    // The run: checks the sizes, imposes every entry of Module1::files in turn
    // and reports the result once.
    void do_action();

    // Fill the set and plate popups; apply a sheet set (or "Custom").
    void init_defaults();
    void load_defaults(const QString& name);

    // The input of the current writer call and the output the run named last.
    QString pdf_in;
    QString pdf_out;

    // True while a run is under way: the window then takes no clicks, drops
    // or closing.
    bool running() const { return running_; }

    // Seams for tests: the open dialog of the run button (the chosen paths,
    // empty when cancelled) and the viewer that opens a finished output with
    // the desktop's default application. Each setter returns the previous
    // one; an empty function restores the real one.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);
    using Viewer = pdf_run::Viewer;
    static Viewer set_viewer(Viewer viewer);

    // The controls the window's code works with, by their form names.
    pdf_drop_button* action_button = nullptr;
    QProgressBar* progress = nullptr;
    QLineEdit* pdf_file = nullptr;

    QComboBox* set_names = nullptr;
    QComboBox* plate_names = nullptr;
    QLabel* plate_label = nullptr;
    measure* sh_wd = nullptr;
    measure* sh_ht = nullptr;
    measure* prt_wd = nullptr;
    measure* prt_ht = nullptr;
    QPushButton* BevelButton1 = nullptr;

    measure* bleed = nullptr;
    QLineEdit* fold_h = nullptr;
    QLineEdit* fold_v = nullptr;
    measure* bleed_length = nullptr;
    measure* bleed_offset = nullptr;
    color_picker* cut_color_picker = nullptr;
    QLineEdit* cut_mark_color = nullptr;

    QLineEdit* rows = nullptr;
    QLineEdit* columns = nullptr;
    QLineEdit* scale_x = nullptr;
    QLineEdit* scale_y = nullptr;
    QCheckBox* percent = nullptr;
    measure* xg = nullptr;
    measure* yg = nullptr;
    measure* left_margin = nullptr;
    measure* bottom_margin = nullptr;

    QCheckBox* sheet_centre = nullptr;
    QCheckBox* centre_page = nullptr;
    QCheckBox* equal_margins = nullptr;

    QLabel* Label40 = nullptr;
    QLineEdit* job_desc = nullptr;

    QCheckBox* repeat = nullptr;
    QCheckBox* page_wise = nullptr;
    QCheckBox* duplex = nullptr;
    QCheckBox* cut_stack = nullptr;
    QLineEdit* pages_per_stack = nullptr;
    QCheckBox* flip_back = nullptr;
    QCheckBox* auto_rotate = nullptr;
    QCheckBox* cut_marks = nullptr;
    QCheckBox* inner = nullptr;
    QLineEdit* layout = nullptr;

    QCheckBox* opa = nullptr;
    QCheckBox* lmark = nullptr;
    QLabel* opalabel4 = nullptr;
    measure* opa_dia = nullptr;
    measure* s_margin = nullptr;
    measure* t_margin = nullptr;
    measure* w_margin = nullptr;

    QCheckBox* auto_sheet = nullptr;  // the hidden box `auto` ("Auto Sheet Size")
    QCheckBox* r_mark = nullptr;
    measure* r_offset = nullptr;
    QCheckBox* side_lay = nullptr;
    QCheckBox* sheet_outline = nullptr;
    QLineEdit* plate_desc = nullptr;
    QLineEdit* plate_desc_size = nullptr;
    color_picker* job_color_picker = nullptr;
    QLineEdit* job_color = nullptr;

    // Handlers, by the control and event they answer.
    void action_button_DropObject(const QStringList& items);
    void action_button_Action();

    void columns_TextChange();
    void rows_TextChange();
    void centre_page_Action();
    void equal_margins_Action();
    void BevelButton1_Action();
    void percent_Action();

    void duplex_Action();
    void set_names_Change();
    void cut_color_picker_Change();
    void job_color_picker_Change();
    void cut_marks_Action();
    void layout_TextChange();
    void opa_Action();
    void lmark_Action();
    bool Label40_MouseDown(int x, int y);
    void plate_names_Change();

protected:
    void Event_Open() override;
    void help_button_Action() override;
    bool Event_CancelClose(bool app_quitting) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find_controls();
    void connect_handlers();

    bool sizes_given();
    // The sheet-size block of the form, for the shared sheet-set handling.
    sheet_size_fields sheet_fields() const;
    // The OPA/L-mark block of the form, for the shared mark-choice handling.
    imposition_settings::mark_choice mark_choice() const;
    // Selects a colour by name in the cut-mark chooser; choosing the row that
    // is already selected still runs the chooser's handler, as any choice does.
    void choose_cut_colour(const QString& name);

    form_controls form_;
    bool running_ = false;
};
