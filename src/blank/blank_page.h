#pragma once

#include "blank/blank_pages_job.h"
#include "controls/module_window.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QProgressBar;
class page_list;
class pdf_drop_button;

// The blank-pages module window: four rows that say how many blank pages go
// at the beginning, at the end, after listed pages and after every group of
// pages; PDFs dropped on the run button, or chosen through it, get a copy with
// those blank pages beside them.
class blank_page : public module_window {
    Q_OBJECT

public:
    explicit blank_page(QWidget* parent = nullptr);

    pdf_drop_button* action_button() const { return action_button_; }
    QProgressBar* progress() const { return progress_; }
    QLineEdit* pdf_file() const { return pdf_file_; }
    QLineEdit* fblanks() const { return fblanks_; }
    QLineEdit* lblanks() const { return lblanks_; }
    QLineEdit* ablanks() const { return ablanks_; }
    page_list* pg_after() const { return pg_after_; }
    QLabel* vlabel1() const { return vlabel1_; }
    QLineEdit* vblanks() const { return vblanks_; }
    QLineEdit* vpage() const { return vpage_; }
    QLabel* vlabel2() const { return vlabel2_; }

    // The input of the latest run and the output written for it.
    const QString& pdf_in() const { return pdf_in_; }
    const QString& pdf_out() const { return pdf_out_; }

    // The form as the run reads it.
    BlankPagesForm form() const;

    void action_button_DropObject(const QStringList& paths);
    void action_button_Action();
    // The run over Module1::files.
    void do_action();

protected:
    void Event_Open() override;
    void help_button_Action() override;

    // The open dialog of the run button: the chosen files, none when cancelled.
    virtual QStringList choose_input_files();

private:
    void build_form();
    void connect_form();
    void start_run(const QStringList& inputs);

    void clear_interval_when_set(const QLineEdit* changed);
    void fblanks_TextChange();
    void lblanks_TextChange();
    void ablanks_TextChange();
    void vblanks_TextChange();
    void vpage_TextChange();

    pdf_drop_button* action_button_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* pdf_file_ = nullptr;
    QLineEdit* fblanks_ = nullptr;
    QLineEdit* lblanks_ = nullptr;
    QLineEdit* ablanks_ = nullptr;
    page_list* pg_after_ = nullptr;
    QLabel* vlabel1_ = nullptr;
    QLineEdit* vblanks_ = nullptr;
    QLineEdit* vpage_ = nullptr;
    QLabel* vlabel2_ = nullptr;

    QString pdf_in_;
    QString pdf_out_;
};
