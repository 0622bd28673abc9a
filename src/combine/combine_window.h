#pragma once

#include "combine/combine_job.h"
#include "controls/form_table.h"
#include "controls/module_window.h"
#include "controls/pdf_run_support.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The "Combine PDF" window (window key "combine"). The operator lists PDFs
// by drop on the file list or through "Select files to combine", puts them in
// order, ticks at most one of ten option boxes and presses the run button:
// with no box ticked the listed files are concatenated; the boxes interleave
// them, append the last file to each, insert or put the second file into the
// first, merge the last file under or over the others, or join its one page
// to a side of theirs. Each run reports in one message and leaves the list
// empty with no box ticked.
class combine : public module_window {
    Q_OBJECT

public:
    combine();
    ~combine() override;

    // The one instance: created on first use, gone once the window has closed.
    static combine* instance();

    // Any control of the form by its name, the frame's own included.
    QWidget* control(const QString& name) const { return form_.control(name); }

    // The output of the latest writer (its last output when it writes
    // several), the operation code of the latest run (0 concatenation to
    // 6 side join) and the row the "-", "^" and "v" buttons act on.
    QString pdf_out;
    qint64 choice = 0;
    qint64 crow = 0;

    // Seams for tests: the open dialog of "Select files to combine" (the
    // chosen paths, empty when cancelled) and the viewer of a finished
    // output. Each setter returns the previous one; an empty function
    // restores the real one.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);
    using Viewer = pdf_run::Viewer;
    static Viewer set_viewer(Viewer viewer);

    QPushButton* action_button = nullptr;
    QProgressBar* progress = nullptr;
    QTableWidget* file_list = nullptr;
    QPushButton* PushButton1 = nullptr;  // "-"
    QPushButton* PushButton2 = nullptr;  // "^"
    QPushButton* PushButton3 = nullptr;  // "v"
    QPushButton* PushButton4 = nullptr;  // "Select files to combine"
    QPushButton* PushButton5 = nullptr;  // "C"
    QCheckBox* name_sort = nullptr;
    QCheckBox* odd_even = nullptr;
    QCheckBox* last_insert = nullptr;
    QLineEdit* after = nullptr;
    QLineEdit* replace_page = nullptr;
    QCheckBox* last_replace = nullptr;
    QCheckBox* back_ground = nullptr;
    QCheckBox* fore_ground = nullptr;
    QCheckBox* last_pdf = nullptr;
    QCheckBox* left_side = nullptr;
    QCheckBox* top_side = nullptr;
    QCheckBox* right_side = nullptr;
    QCheckBox* bottom_side = nullptr;

    // The listed files' paths, top row first.
    QStringList listed_files() const;

    // Handlers, by the control and event they answer.
    void action_button_Action();
    void file_list_DropObject(const QStringList& paths);
    bool file_list_CellClick(int row, int column);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    // Every option box's handler: keeps the boxes exclusive, refuses a tick
    // the listed files cannot serve and opens the page field of insert and
    // replace.
    void option_box_Action(QCheckBox* box);

    // The run of the run button.
    void do_action();
    // Unticks every option box and empties both page fields.
    void do_clear();

    // Shows the name of row `row` in bold: its file is in work.
    void mark_row(int row);

    // The operation the ticked box chooses, and the job of the current form.
    CombineOperation chosen_operation() const;
    CombineJob read_job() const;

protected:
    void Event_Open() override;
    void help_button_Action() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_form();
    void connect_handlers();
    void append_rows(const QStringList& paths);
    void sort_when_asked();
    void swap_rows(int a, int b);
    void reset_run_button();

    QList<QCheckBox*> option_boxes() const;

    form_controls form_;
    bool running_ = false;
};
