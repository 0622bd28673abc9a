#pragma once

#include "controls/form_table.h"
#include "controls/module_window.h"
#include "variable_data/field_kinds.h"
#include "variable_data/vd_job.h"

#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTableWidget;
class color_picker;
class gradient_stop_editor;
class page_list;
class pdf_drop_button;
class up_down_arrows;
class vd_preview;

// The variable-data window "Variable Data" (window key "variable_data"). The
// operator lists the fields laid on every output page (texts, images,
// barcodes, QR codes, lines, rectangles, circles) in `variable_box`, one row
// per field, sets each row's font, colours and gradient with the editors
// below the list, chooses numbering, pages and a data file, and drops a PDF
// on the run button.
//
// A row lives only in its eleven cells. The editors act on the current row
// `crow`; `var_add` is set while the window's own code fills the editors
// from a row, so their change handlers (which also run when code changes a
// control) do not write back. Every handler that writes into row `crow`
// first checks that the row exists. Lengths are millimetres while the window
// is open, whatever the program's unit.
class variable_data : public module_window {
    Q_OBJECT

public:
    variable_data();
    ~variable_data() override;

    // The one instance: created on first use, gone once the window has closed.
    static variable_data* instance();

    QWidget* control(const QString& name) const;
    // The "PDF VIEW" tab.
    vd_preview* preview() const { return preview_; }
    QRadioButton* odd_even(int index) const;

    // The form read as a run job (rows, numbering, pages, data, input).
    VdJob read_job() const;

    // Field list handlers, public for tests that act as the operator.
    bool variable_box_CellClick(int row, int column);
    void variable_box_CellTextChange(int row, int column);
    void PushButton1_Action();  // "+"
    void PushButton2_Action();  // "-"
    void PushButton3_Action();  // "New"
    void PushButton4_Action();  // "++"
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void font_name_Change();
    void font_type_Change();

    // Colours, opacity and gradients.
    void text_color_picker_Change();
    void stroke_color_picker_Change();
    void set_color();
    QString get_gradient() const;
    void disp_color(const QString& spec);
    void clear_gradient();
    void gr_add_Action();
    void gr_del_Action();
    void PushButton7_Action();
    bool gradient_box_CellClick(int row, int column);

    // The run button: the dropped or chosen PDFs become Module1::files.
    void action_button_DropObject(const QStringList& items);
    void action_button_Action();
    void do_action();

    // Data file, field names, page selection and settings.
    void data_button_Action();
    void select_datafile();
    void field_names_Change();
    void odd_even_Action(int index);
    void pg_no_TextChange();
    void num_start_TextChange();
    void save_settings_Action();
    void load_settings_Action();

    // Seam for tests: the text-file dialogs of the data file and the
    // settings (`save` for the save dialog, `proposed` its file name); ""
    // when cancelled.
    using TextFileChooser = std::function<QString(QWidget* parent, bool save, const QString& proposed)>;
    static TextFileChooser set_text_file_chooser(TextFileChooser chooser);

    // Seam for tests: the open dialog of the run button.
    using FileChooser = std::function<QStringList(QWidget* parent)>;
    static FileChooser set_file_chooser(FileChooser chooser);

    // Window properties the handlers share.
    int crow = -1;
    bool var_add = false;
    QString data_file;  // "" while no data file is chosen
    QStringList filedata;
    QStringList head;
    int datacount = 0;
    QString old_pref_unit;
    double cmax_w = 0;
    double cmax_h = 0;
    double z_value = 0;

    // The controls the window's code works with, by their form names.
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;
    QPushButton* PushButton3 = nullptr;
    QPushButton* PushButton4 = nullptr;
    QPushButton* save_settings = nullptr;
    QPushButton* load_settings = nullptr;
    QPushButton* data_button = nullptr;
    up_down_arrows* UpDownArrows1 = nullptr;
    QLineEdit* num_start = nullptr;
    QLineEdit* digits = nullptr;
    QLineEdit* skip = nullptr;
    QCheckBox* of_pages = nullptr;
    QLineEdit* prefix_text = nullptr;
    QLineEdit* suffix_text = nullptr;
    page_list* pg_no = nullptr;
    QLabel* qty_label = nullptr;
    QLineEdit* pg_qty = nullptr;
    QLabel* pg_label = nullptr;
    QCheckBox* first_page = nullptr;
    QLineEdit* pdf_file = nullptr;
    pdf_drop_button* action_button = nullptr;
    QProgressBar* progress = nullptr;
    QComboBox* variable_type = nullptr;
    QComboBox* mtext_align = nullptr;
    QComboBox* htext_align = nullptr;
    QComboBox* vtext_align = nullptr;
    QComboBox* field_names = nullptr;
    QTableWidget* variable_box = nullptr;
    QComboBox* font_name = nullptr;
    QComboBox* font_type = nullptr;
    color_picker* text_color_picker = nullptr;
    color_picker* stroke_color_picker = nullptr;
    QLabel* stroke_label = nullptr;
    QLineEdit* stroke_width = nullptr;
    QSlider* fill_opacity_slider = nullptr;
    QLineEdit* fill_opacity = nullptr;
    QSlider* stroke_opacity_slider = nullptr;
    QLineEdit* stroke_opacity = nullptr;
    QTableWidget* gradient_box = nullptr;
    QPushButton* PushButton7 = nullptr;
    QPushButton* gr_add = nullptr;
    QPushButton* gr_del = nullptr;
    QCheckBox* linear = nullptr;
    QCheckBox* Radial = nullptr;
    QLabel* ang_rad_label = nullptr;
    QLineEdit* ang_rad = nullptr;
    QComboBox* ang_menu = nullptr;
    QLineEdit* text_col = nullptr;
    QLineEdit* stroke_col = nullptr;

protected:
    void Event_Open() override;
    void Event_Close() override;
    void help_button_Action() override;

private:
    void build_form();
    void connect_form();
    void connect_colours();
    void connect_files();
    void set_page_mode(VdPageMode mode);
    void move_data_button(int left);
    QString choose_text_file(bool save, const QString& proposed);
    void apply_setting(const QString& key, const QString& value);

    // Row helpers of the field list.
    bool is_row(int row) const;
    QString cell(int row, int column) const;
    QList<QStringList> field_rows() const;  // every row, all its cells
    void set_cell(int row, int column, const QString& text);
    int append_row(const QStringList& cells);
    void open_cell(int row, int column);
    void set_headings(const QString& tab_joined);
    void load_row(int row);
    void write_font_cell();

    // Colour helpers.
    void opacity_TextChange(QLineEdit* field, QSlider* slider);
    void opacity_slider_ValueChanged(QSlider* slider, QLineEdit* field);
    void show_colour(QLineEdit* field, color_picker* picker, const QString& colour);
    void show_gradient(const QString& spec);

    form_controls form_;
    gradient_stop_editor* editor_ = nullptr;
    vd_preview* preview_ = nullptr;
    bool running_ = false;
};
