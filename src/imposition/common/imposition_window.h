#pragma once

#include "controls/form_table.h"
#include "controls/imposition_settings.h"
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"
#include "controls/sheet_size_fields.h"
#include "imposition/common/imposition_form_rows.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class color_picker;
class measure;
class pdf_drop_button;
struct ImpositionJob;

// The base of the imposition windows ("MULTIPLE COPIES", "Impose Single
// Copy"). It holds what every imposition form has and does alike: the
// controls of the run button, sheet-size block, bleed and cut marks, grid,
// scale, margins, job and plate text and corner marks (their rows kept once
// in imposition_form); the handlers that work the same in each window; the
// sheet-set and plate popups; the run's plumbing (busy flag, drops and clicks
// on the run button, the checks before a run, the open-dialog and viewer
// seams); the shared opening values; and the shared job fields read into an
// ImpositionJob.
//
// Each window adds its form_parts (its frame, the rows of its own controls,
// the place of every control, its focus order and texts), finds and connects
// its own controls, the handler chains that differ between windows (the pure
// virtual ones below, and overrides of the virtual ones), the opening values
// of its own controls, and its run: reading its job and handing it to its
// writers.
//
// The settings live in the controls: the handlers keep them consistent while
// the operator edits, and a run reads them into a job when it starts. A
// change made from code runs that control's handler at once, as an
// operator's change does (Qt's change signals fire only on a real change,
// which is exactly the rule the handler chains rely on).
class imposition_window : public module_window {
    Q_OBJECT

public:
    // A window's form as data: its frame, the texts the shared handlers
    // show, where each control stands and what the window's own controls are
    // (the shared ones come from imposition_form), and the keyboard focus
    // order.
    struct form_parts {
        module_window::frame frame;
        // The rows of this form's own controls and the places of every
        // control, in building order, as text (see imposition_form).
        std::string_view own_rows;
        std::string_view places;
        std::vector<const char*> focus_order;
        // The caption of the run button's open dialog.
        QString chooser_caption;
        // The print width of the built-in "Custom" sheet, e.g. "310.00mm".
        QString custom_print_width;

        // Every control in building order.
        std::vector<form_table::Control> controls() const {
            return imposition_form::place_controls(places, imposition_form::rows_from_text(own_rows));
        }
    };

    // Builds the form and finds the shared controls; the window then finds
    // its own controls and connects the handlers, the shared ones included.
    // `form` must outlive the window.
    explicit imposition_window(const form_parts& form);
    ~imposition_window() override;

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

    // The run: checks the sizes, imposes every entry of Module1::files and
    // reports the result.
    virtual void do_action() = 0;

    // Fill the set and plate popups; apply a sheet set (or "Custom").
    void init_defaults();
    void load_defaults(const QString& name);

    // The input of the current writer call and the output the run named last.
    QString pdf_in;
    QString pdf_out;

    // True while a run is under way: the window then takes no clicks, drops
    // or closing of its own.
    bool running() const { return running_; }

    // Seams for tests, shared by the imposition windows: the open dialog of
    // the run button (the chosen paths, empty when cancelled), and the viewer
    // that opens a finished output with the desktop's default application.
    // Each setter returns the previous one; an empty function restores the
    // real one.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);
    using Viewer = pdf_run::Viewer;
    static Viewer set_viewer(Viewer viewer);

    // The controls every imposition form has, by their form names.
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
    QCheckBox* sheet_centre = nullptr;
    QCheckBox* cut_marks = nullptr;
    QCheckBox* inner = nullptr;

    QLineEdit* rows = nullptr;
    QLineEdit* columns = nullptr;
    QLineEdit* scale_x = nullptr;
    QLineEdit* scale_y = nullptr;
    QCheckBox* percent = nullptr;
    measure* xg = nullptr;
    measure* yg = nullptr;
    measure* left_margin = nullptr;
    measure* bottom_margin = nullptr;
    QCheckBox* centre_page = nullptr;
    QCheckBox* equal_margins = nullptr;

    QCheckBox* duplex = nullptr;
    QCheckBox* flip_back = nullptr;
    QCheckBox* auto_rotate = nullptr;

    QLineEdit* job_desc = nullptr;
    QLineEdit* plate_desc = nullptr;
    QLineEdit* plate_desc_size = nullptr;
    color_picker* job_color_picker = nullptr;
    QLineEdit* job_color = nullptr;

    QCheckBox* opa = nullptr;
    QCheckBox* lmark = nullptr;
    QLabel* opalabel4 = nullptr;
    measure* opa_dia = nullptr;
    measure* s_margin = nullptr;
    measure* t_margin = nullptr;
    measure* w_margin = nullptr;

    QCheckBox* r_mark = nullptr;
    measure* r_offset = nullptr;
    QCheckBox* side_lay = nullptr;
    QCheckBox* sheet_outline = nullptr;

    // Handlers, by the control and event they answer.
    void action_button_DropObject(const QStringList& items);
    void action_button_Action();

    // Typed counts fix the grid, so the writer must not turn it on its own.
    virtual void rows_TextChange();
    void columns_TextChange() { rows_TextChange(); }
    virtual void centre_page_Action() = 0;
    void equal_margins_Action();
    void BevelButton1_Action();
    void percent_Action();
    virtual void duplex_Action() = 0;

    virtual void set_names_Change();
    virtual void plate_names_Change();

    virtual void cut_marks_Action() = 0;
    void cut_color_picker_Change();
    void job_color_picker_Change();
    void opa_Action();
    void lmark_Action();
    // The click on the job label: the job text in the "Text Input" dialog.
    bool job_label_MouseDown(int x, int y);

protected:
    // Connects the shared handlers; the window calls it from its constructor
    // before it finds and connects its own controls.
    void connect_shared_handlers();
    // A control of the form by its name and class.
    template <class T>
    T* named(const char* name) const {
        return control_as<T>(QString::fromLatin1(name));
    }

    // The shared opening: grid and mark fields, sheet sets, the bar; the
    // window's own values come in between (open_own_controls).
    void Event_Open() override;
    virtual void open_own_controls() = 0;
    bool Event_CancelClose(bool app_quitting) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The fields every job shares, read from the form.
    void read_shared_job(ImpositionJob& job) const;

    // The checks before a run: not running, sizes given, print area within
    // the sheet, the engine ready. False once the operator has been told.
    bool ready_to_run();
    bool sizes_given();
    // Opens a finished output in the viewer.
    void view_output(const QUrl& file);

    // Centring or equal margins: the writer works the gutters and margins
    // out, so the four fields are emptied and locked; cleared, they are usable
    // again with the gutters emptied.
    void set_gutters_worked_out(bool worked_out);
    // Applies the set chosen in the popup and gives its name; none with no
    // row chosen.
    std::optional<QString> apply_chosen_set();
    // With the plate "None": no plate text, side-lay mark or sheet outline
    // ever reaches the writer. False for any other plate.
    bool clear_plate();
    // Selects a colour by name in the cut-mark chooser.
    virtual void choose_cut_colour(const QString& name);

    sheet_size_fields sheet_fields() const;
    imposition_settings::mark_choice mark_choice() const;

    form_controls form_;
    bool running_ = false;

private:
    void find_shared_controls();

    const form_parts& parts_;
    QLabel* job_label_ = nullptr;
};
