#pragma once

#include "controls/form_table.h"
#include "controls/imposition_settings.h"
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"
#include "controls/sheet_size_fields.h"
#include "imposition/nup/nup_job.h"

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
class QTimer;
class color_picker;
class measure;
class pdf_drop_button;

// The n-up imposition window "MULTIPLE COPIES" (window key "ups"). The operator
// sets a sheet and print area (or picks a sheet set), the grid, the marks and
// the layout mode, then drops PDFs on the run button or picks them after a
// click; each input is imposed into `<name>_ups.pdf` beside it.
//
// The settings live in the controls: the handlers keep them consistent while
// the operator edits, and a run reads them into a NupJob when it starts. As
// with the operator's own edits, a change made from code runs that control's
// handler at once (Qt's change signals fire only on a real change, which is
// exactly the rule the handler chains rely on).
class ups : public module_window {
    Q_OBJECT

public:
    ups();
    ~ups() override;

    // The one instance: created (form built, opening run) on first use and gone
    // once the window has closed.
    static ups* instance();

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

    // The form as a job for the writers (lengths in points), for `input`.
    NupJob read_job(const QString& input) const;

    // The run: checks the sizes, imposes every entry of Module1::files in turn
    // with the writer the layout boxes choose, and reports the result.
    void do_action();

    // Methods of the sheet-size sets: fill the set popup, apply a set.
    void init_defaults();
    void load_defaults(const QString& name);

    // What the run and the handlers keep between writer calls.
    QString pdf_in;
    QString pdf_out;
    int ocol = 0;
    int orow = 0;
    int total = 0;

    // True while a run is under way: the window then takes no clicks, drops or
    // closing of its own.
    bool running() const { return running_; }

    // Seams for tests: the open dialog of the run button (the chosen paths,
    // empty when cancelled), and the viewer that opens a finished output with
    // the desktop's default application. Each setter returns the previous one;
    // an empty function restores the real one.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);
    using Viewer = pdf_run::Viewer;
    static Viewer set_viewer(Viewer viewer);

    // The controls the window's own code works with, by their form names.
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

    QCheckBox* mixed = nullptr;
    QCheckBox* duplex = nullptr;
    QCheckBox* auto_rotate = nullptr;
    QCheckBox* flip_back = nullptr;
    QCheckBox* head = nullptr;
    QCheckBox* turn = nullptr;
    QCheckBox* tumble = nullptr;
    QCheckBox* fill_blanks = nullptr;

    QLabel* Label38 = nullptr;
    QLineEdit* job_desc = nullptr;
    QLineEdit* job_desc_size = nullptr;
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

    QTimer* Timer1 = nullptr;

    // Handlers, by the control and event they answer.
    void action_button_DropObject(const QStringList& items);
    void action_button_Action();

    void rows_TextChange();
    void columns_TextChange();
    void centre_page_Action();
    void equal_margins_Action();

    void mixed_Action();
    void turn_Action();
    void tumble_Action();
    void head_Action();
    void duplex_Action();

    void set_names_Change();
    void BevelButton1_Action();
    void percent_Action();
    void plate_names_Change();

    void cut_marks_Action();
    void cut_color_picker_Change();
    bool Label38_MouseDown(int x, int y);
    void opa_Action();
    void lmark_Action();
    void job_color_picker_Change();

protected:
    void Event_Open() override;
    void help_button_Action() override;
    bool Event_CancelClose(bool app_quitting) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_form();
    void find_controls();
    void connect_handlers();

    // The window's share of the run: the size checks and one file.
    bool sizes_given();
    // The sheet-size block of the form, for the shared sheet-set handling.
    sheet_size_fields sheet_fields() const;
    // The OPA/L-mark block of the form, for the shared mark-choice handling.
    imposition_settings::mark_choice mark_choice() const;
    void reset_run_button();
    // After a run that wrote `written` outputs, the last of them `last`.
    void show_result_message(const NupResult& last, int written);
    NupResult impose(const NupJob& job);

    // Both layout boxes share one handler, told which is which.
    void work_and_turn_or_tumble(QCheckBox* box, QCheckBox* other);

    form_controls form_;
    bool running_ = false;
};
