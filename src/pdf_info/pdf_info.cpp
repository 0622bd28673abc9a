/*
 * Builds the information window's first tab and runs one analysis for each chosen or dropped PDF.
 * Both the Select button and a drop store the path in pdf_in_, show its file name and call
 * analyze(). analyze() reads the file through the shared engine Module1::pdfo, keeps the result in
 * analysis_ only on success and passes it to display_pages() for the report text. The report box
 * and the object tree share one rectangle, and Event_Open shows the report and hides the tree.
 */
#include "pdf_info/pdf_info.h"

#include "controls/file_types.h"
#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "help/show_help.h"
#include "pdf_info/pdf_report.h"
#include "shared/module1_state.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTextOption>
#include <QTreeWidget>

namespace {

QLabel* make_label(module_window* window, const char* name, const QString& text, int left, int top, int width,
                   Qt::Alignment align, int point_size = 0) {
    auto* label = new QLabel(text, window->first_tab());
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    // With a point size given, the font drops one point at a time until the text fits `width` or
    // the size reaches 6; a size of 10 that is still too wide at 8 but fits at 7 ends at 7.
    if (point_size > 0) {
        QFont font = label->font();
        font.setPointSize(point_size);
        // Point sizes differ between platforms; the hint must stay whole.
        while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > width) {
            font.setPointSize(font.pointSize() - 1);
        }
        label->setFont(font);
    }
    window->place(label, left, top, width, 20);
    return label;
}

}  // namespace

pdf_info::pdf_info(QWidget* parent) : module_window({"pdf_info", "PDF Information", "PDF INFO"}, parent) {
    build_form();
    // A click on the drop button does nothing: it only takes drops.
    connect(action_button_, &pdf_drop_button::files_dropped, this,
            [this](const QStringList& paths) { action_button_DropObject(paths); });
    connect(select_button_, &QPushButton::clicked, this, [this] { PushButton16_Action(); });
}

void pdf_info::build_form() {
    QWidget* tab = first_tab();
    action_button_ = new pdf_drop_button("Analyze PDF", tab);
    action_button_->setObjectName("action_button");
    action_button_->setFocusPolicy(Qt::NoFocus);
    action_button_->setAutoDefault(false);
    place(action_button_, 252, 156, 396, 78);
    make_label(this, "Label11", "Drop pdf files in the above box or Select pdf files", 252, 237, 396,
               Qt::AlignHCenter, 10);
    make_label(this, "Label1", "PDF Filename", 231, 116, 100, Qt::AlignRight);
    pdf_file_ = new QLineEdit(tab);
    pdf_file_->setObjectName("pdf_file");
    pdf_file_->setEnabled(false);
    place(pdf_file_, 349, 116, 203, 22);
    select_button_ = new QPushButton("Select", tab);
    select_button_->setObjectName("PushButton16");
    select_button_->setAutoDefault(false);
    place(select_button_, 568, 117, 80, 20);
    make_label(this, "Label14", "PDF Properties", 252, 341, 396, Qt::AlignHCenter, 10);

    content_ = new QTextEdit(tab);
    content_->setObjectName("content");
    content_->setReadOnly(true);
    content_->setFocusPolicy(Qt::NoFocus);
    content_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(content_, 200, 373, 500, 165);
    // The report starts centred, and display_pages() switches it to left-aligned once a table
    // appears.
    set_report_alignment(Qt::AlignHCenter);

    objects_list_ = new QTreeWidget(tab);
    objects_list_->setObjectName("objects_list");
    objects_list_->setColumnCount(2);
    objects_list_->setHeaderLabels({"Object No.", "Color Space"});
    // The tree has the same place and size as content_, and Event_Open keeps it hidden.
    place(objects_list_, 200, 373, 500, 165);

    image_count_ = make_label(this, "image_count", QString(), 708, 482, 132, Qt::AlignLeft);
}

void pdf_info::Event_Open() {
    content_->show();
    objects_list_->hide();
}

void pdf_info::set_report_alignment(Qt::Alignment alignment) {
    // The document's default option aligns every paragraph, also those of
    // later reports.
    QTextOption option = content_->document()->defaultTextOption();
    option.setAlignment(alignment);
    content_->document()->setDefaultTextOption(option);
}

QString pdf_info::choose_file() {
    return QFileDialog::getOpenFileName(this, QString(), QString(),
                                        FileTypes1::dialog_filter(FileTypes1::All()));
}

void pdf_info::PushButton16_Action() {
    // pdf_in_ is overwritten even on a cancel, so it is then empty while the old report stays on
    // screen.
    pdf_in_ = choose_file();
    pdf_file_->clear();
    // A cancelled dialog leaves the last report where it is.
    if (pdf_in_.isEmpty()) return;
    pdf_file_->setText(QFileInfo(pdf_in_).fileName());
    analyze();
}

void pdf_info::action_button_DropObject(const QStringList& paths) {
    // The button takes PDF files only; the first of them is analysed.
    QString first;
    // Empty paths and non-PDF files are passed over; when none is left, the window stays as it
    // was.
    for (const QString& path : paths) {
        if (!path.isEmpty() && FileTypes1::Pdf().matches(path)) {
            first = path;
            break;
        }
    }
    if (first.isEmpty()) return;
    content_->show();
    content_->clear();
    // repaint() draws the cleared box at once, so the previous report is gone from the screen
    // while the new file is read.
    content_->repaint();
    pdf_in_ = first;
    pdf_file_->setText(QFileInfo(pdf_in_).fileName());
    analyze();
}

bool pdf_info::analyze() {
    // Without the shared engine there is nothing to read with, and the call ends without a
    // message.
    if (!Module1::pdfo) return false;
    const AnalysisResult result = ::analyze(pdf_in_, *Module1::pdfo);
    // The image count is emptied whether or not the analysis succeeds.
    image_count_->clear();
    if (!result.ok) {
        // No figures rather than the previous file's figures under this name.
        content_->clear();
        message_box::show(result.message, this);
        return false;
    }
    // Only a successful run replaces analysis_, so after a failure it still holds the last good
    // file's figures.
    analysis_ = result.analysis;
    display_pages();
    return true;
}

void pdf_info::display_pages() {
    // Once a table has been shown the area stays left-aligned while the window is open.
    if (report_has_table(analysis_)) set_report_alignment(Qt::AlignLeft);
    content_->setPlainText(::display_pages(analysis_, Module1::pref_unit));
}

void pdf_info::help_button_Action() { show_help(*this, "help_pdf_info"); }
