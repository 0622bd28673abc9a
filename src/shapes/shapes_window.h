#pragma once

#include "controls/form_table.h"
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"
#include "shapes/shapes_job.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableWidget;
class color_picker;
class gradient_stop_editor;
class measure;
class measure_n;
class page_list;
class pdf_drop_button;

// The shapes window "Add Shapes" (window key "shapes"). The operator sets one
// shape (line, box, circle, oval or triangle), its anchor, place, size and
// turn, repeated copies, fill and stroke colours with opacities or a gradient
// fill, and the pages it goes on; then drops PDFs on the run button or picks
// them after a click, and each gets `<name>_shapes.pdf` beside it.
//
// The settings live in the controls. Handlers keep the form consistent while
// the operator edits it, and run as well when code changes a control (Qt
// signals fire on a real change; where a handler must run on a selection
// that is already made, the window calls it itself). Lengths are typed in
// millimetres while the window is open, whatever the program's unit.
class shapes : public module_window {
    Q_OBJECT

public:
    shapes();
    ~shapes() override;

    // The one instance: created on first use, gone once the window has closed.
    static shapes* instance();

    QWidget* control(const QString& name) const;
    QRadioButton* line_box(int index) const;
    QRadioButton* odd_even(int index) const;

    // The form read as a job for the drawing (lengths in points).
    ShapesJob read_job() const;
    // The window's gradient and stroke settings as a gradient spec.
    QString get_gradient() const;

    // Handlers, public for tests that act as the operator.
    void action_button_DropObject(const QStringList& items);
    void action_button_Action();
    void do_action();
    void blank();

    // Seams for tests: the open dialog and the viewer of a finished output.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);
    using Viewer = pdf_run::Viewer;
    static Viewer set_viewer(Viewer viewer);

    // Working values the handlers pass to one another.
    int lbc = 0;
    int sindex = 0;
    QString ali;
    QStringList anchor_array;
    QStringList anchor_name;
    QString old_pref_unit;
    // The run: the input of the current file and its output.
    QString pdf_in;
    QString pdf_out;

    // The controls the window's code works with, by their form names.
    pdf_drop_button* action_button = nullptr;
    QProgressBar* progress = nullptr;
    QLineEdit* pdf_file = nullptr;
    color_picker* fill_color_picker = nullptr;
    color_picker* stroke_color_picker = nullptr;
    QLineEdit* fill_col = nullptr;
    QLineEdit* stroke_col = nullptr;
    QLineEdit* fill_opacity = nullptr;
    QLineEdit* stroke_opacity = nullptr;
    QSlider* fill_opacity_slider = nullptr;
    QSlider* stroke_opacity_slider = nullptr;
    QLineEdit* p_t = nullptr;
    QCheckBox* dash = nullptr;
    measure_n* p_x1 = nullptr;
    measure_n* p_y1 = nullptr;
    measure_n* p_x2 = nullptr;
    measure_n* p_y2 = nullptr;
    measure* p_r = nullptr;
    QLineEdit* p_a = nullptr;
    QLineEdit* r_n = nullptr;
    QLineEdit* r_x = nullptr;
    QLineEdit* r_y = nullptr;
    QLabel* rx_label = nullptr;
    QLabel* ry_label = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* type_def1 = nullptr;
    QLabel* type_def2 = nullptr;
    QLabel* type_def4 = nullptr;
    QComboBox* anchor = nullptr;
    page_list* pg_no = nullptr;
    QTableWidget* gradient_box = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QCheckBox* linear = nullptr;
    QCheckBox* Radial = nullptr;
    QLabel* ang_rad_label = nullptr;
    QLineEdit* ang_rad = nullptr;
    QComboBox* ang_menu = nullptr;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void help_button_Action() override;

private:
    void build_form();
    void connect_form();
    void select_member(QRadioButton* button, int index, void (shapes::*handler)(int));
    void select_kind(int index);
    void select_pages(int index);

    void line_box_Action(int index);
    void odd_even_Action(int index);
    void anchor_Change();
    void p_a_TextChange();
    void r_n_TextChange();
    void fill_color_picker_Change();
    void stroke_color_picker_Change();
    void opacity_TextChange(QLineEdit* field, QSlider* slider);
    void opacity_slider_ValueChanged(QSlider* slider, QLineEdit* field);

    form_controls form_;
    gradient_stop_editor* editor_ = nullptr;
    bool running_ = false;
    // Set while a text moves its slider, so the slider does not write back.
    bool syncing_opacity_ = false;
};
