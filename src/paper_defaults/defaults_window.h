#pragma once

#include "controls/form_table.h"
#include "controls/module_window.h"
#include "paper_defaults/defaults_record.h"
#include "shared/defaults_reader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class color_picker;
class measure;
class up_down_arrows;

// The paper-defaults window "DEFAULTS" (window key "defaults"): the named
// sheet sets that the imposition windows offer, the plate records kept beside
// them and the default font, stored in the defaults file.
//
// The window edits the shared lists of Module1 in place (every add, replace,
// delete, move and import shows in an imposition window opened next); only
// "Save Defaults" and "Clear Defaults" write the file. The enabled state of
// "Save Defaults" is the mark of changes the file does not have yet.
//
// A change made from code runs the control's handler as the operator's own
// would, and only a real change does (Qt's change signals): the field helpers
// below set one another's fields and rely on both halves.
class defaults : public module_window {
    Q_OBJECT

public:
    defaults();
    ~defaults() override;

    // The one instance: created (form built, opening run) on first use and gone
    // once the window has closed.
    static defaults* instance();

    // Any control of the form by its name, the frame's own included.
    QWidget* control(const QString& name) const { return form_.control(name); }
    // The member `index` of `unit_label`; null for an index without a member.
    QLabel* unit_label(int index) const { return form_.unit_label(index); }

    // Seams for tests: the export's save dialog and the import's open dialog
    // (the chosen path, empty when cancelled). Each setter returns the previous
    // one; an empty function restores the real dialog.
    using FileChooser = std::function<QString(QWidget* parent)>;
    static FileChooser set_export_chooser(FileChooser chooser);
    static FileChooser set_import_chooser(FileChooser chooser);

    // The window's properties.
    QString start_unit;  // Module1::pref_unit as opening leaves it; closing restores it
    QString last_units;  // the window unit before the latest unit change
    QString default_style;
    double default_size = 0;

    // The controls the window's code works with, by their form names.
    QTableWidget* paper_names = nullptr;
    QTableWidget* plate_names = nullptr;
    up_down_arrows* UpDownArrows1 = nullptr;
    QPushButton* del_paper = nullptr;
    QPushButton* clear_button = nullptr;
    QPushButton* export_button = nullptr;
    QPushButton* import_button = nullptr;
    QComboBox* font_menu = nullptr;
    QComboBox* style_menu = nullptr;
    QLineEdit* font_size = nullptr;
    QComboBox* standard_sizes = nullptr;
    QLineEdit* set_name = nullptr;
    QComboBox* unit = nullptr;
    measure* sh_wd = nullptr;
    measure* sh_ht = nullptr;
    measure* prt_wd = nullptr;
    measure* prt_ht = nullptr;
    measure* bleed = nullptr;
    measure* bleed_length = nullptr;
    measure* bleed_offset = nullptr;
    color_picker* cut_color_picker = nullptr;
    QLineEdit* cut_mark_color = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* save_button = nullptr;
    QLineEdit* pl_wd = nullptr;
    QLineEdit* pl_ht = nullptr;
    QLineEdit* pl_o = nullptr;
    QLineEdit* pl_g = nullptr;

    // Handlers, by the control and event they answer.
    void save_button_Action();
    void set_name_TextChange();
    void paper_names_Change(QTableWidget* list);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void add_button_Action();
    void cut_color_picker_Change();
    void unit_Change();
    void del_paper_Action();
    void standard_sizes_Change();
    void pl_wd_TextChange();
    void clear_button_Action();
    void export_button_Action();
    void import_button_Action();
    void font_menu_Change();
    void style_menu_Change();
    void font_size_TextChange();

    // Methods.
    void load_defaults(const QString& name);
    bool save_defaults();
    void load_units();
    void read_defaults();
    void add_setting();
    // The form as the lengths of a record, in the window's unit.
    defaults_record::Values record_values() const;
    void load_new();
    void clear_fields();
    void disable_sheet();
    void enable_sheet();

protected:
    void Event_Open() override;
    bool Event_CancelClose(bool app_quitting) override;
    void Event_Close() override;
    void help_button_Action() override;

private:
    void find_controls();
    void connect_handlers();

    // The seven sheet lengths in the order the unit change converts them.
    QList<measure*> sheet_lengths() const;
    // The shared name list, record list and list box of one kind of record.
    struct kind_lists {
        QStringList& names;
        QStringList& records;
        QTableWidget* list;
    };
    kind_lists lists_of(bool plate) const;
    // Selects `row` of `list` and shows its set in the fields, also when the
    // row was selected already.
    void show_row(QTableWidget* list, int row);
    // Moves the set of row `from` to the neighbouring row `to`, keeps it
    // selected and marks the change.
    void move_set(int from, int to);
    // What Save writes and Export follows its header with.
    QByteArray defaults_body() const;
    // The font settings of a font line read from a file.
    void take_font(const Module1::FontLine& font);
    // Puts lists read from a file in place of the shared ones, rows included,
    // no row selected.
    void take_lists(const Module1::DefaultsLists& lists);
    // The unit the length fields are shown in: the caption of the unit labels.
    QString window_unit() const;

    form_controls form_;
};
