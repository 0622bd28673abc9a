#pragma once

#include "blank/blank_pdf_job.h"
#include "controls/module_window.h"

#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class measure;

// The blank-PDF module window: a page width and height in the preferred unit
// and a number of pages make a new PDF of blank pages, saved where the
// operator says. It takes no input files.
class blank_pdf : public module_window {
    Q_OBJECT

public:
    explicit blank_pdf(QWidget* parent = nullptr);

    measure* page_width() const { return page_width_; }
    measure* page_height() const { return page_height_; }
    QLineEdit* page_nos() const { return page_nos_; }
    QLabel* Label16() const { return label16_; }
    QLabel* Label17() const { return label17_; }
    QLineEdit* pdf_file() const { return pdf_file_; }
    QPushButton* action_button() const { return action_button_; }
    QProgressBar* progress() const { return progress_; }

    // The file of the latest run; empty after a cancelled save dialog.
    const QString& pdf_out() const { return pdf_out_; }

    BlankPdfForm form() const;

    void action_button_Action();
    void do_action();

protected:
    void Event_Open() override;
    void help_button_Action() override;

    // The save dialog: the chosen file, or empty when cancelled.
    virtual QString choose_output_file();

private:
    void build_form();

    measure* page_width_ = nullptr;
    measure* page_height_ = nullptr;
    QLineEdit* page_nos_ = nullptr;
    QLabel* label16_ = nullptr;
    QLabel* label17_ = nullptr;
    QLineEdit* pdf_file_ = nullptr;
    QPushButton* action_button_ = nullptr;
    QProgressBar* progress_ = nullptr;

    QString pdf_out_;
};
