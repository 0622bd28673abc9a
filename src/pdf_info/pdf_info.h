#pragma once

#include "controls/module_window.h"
#include "pdf_info/page_analysis.h"

#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class pdf_drop_button;

// The PDF-information module window: one PDF, dropped on the big button or
// chosen with "Select", is analysed at once and its page count, page sizes
// and orientations are reported in the preferred unit. Nothing is written.
class pdf_info : public module_window {
    Q_OBJECT

public:
    explicit pdf_info(QWidget* parent = nullptr);

    pdf_drop_button* action_button() const { return action_button_; }
    QLineEdit* pdf_file() const { return pdf_file_; }
    QPushButton* PushButton16() const { return select_button_; }
    QTextEdit* content() const { return content_; }
    QLabel* image_count() const { return image_count_; }
    QTreeWidget* objects_list() const { return objects_list_; }

    // The file last chosen; empty when none is, or the dialog was cancelled.
    const QString& pdf_in() const { return pdf_in_; }
    // The latest analysis that succeeded.
    const PageAnalysis& analysis() const { return analysis_; }

    void PushButton16_Action();
    void action_button_DropObject(const QStringList& paths);
    // Analyses `pdf_in` and shows the report; false (after a message) when
    // the file cannot be read.
    bool analyze();
    void display_pages();

protected:
    void Event_Open() override;
    void help_button_Action() override;

    // The open dialog of "Select": the chosen file, or empty when cancelled.
    virtual QString choose_file();

private:
    void build_form();
    void set_report_alignment(Qt::Alignment alignment);

    pdf_drop_button* action_button_ = nullptr;
    QLineEdit* pdf_file_ = nullptr;
    QPushButton* select_button_ = nullptr;
    QTextEdit* content_ = nullptr;
    QLabel* image_count_ = nullptr;
    QTreeWidget* objects_list_ = nullptr;

    QString pdf_in_;
    PageAnalysis analysis_;
};
