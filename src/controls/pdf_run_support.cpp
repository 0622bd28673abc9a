/*
 * Implements the run helpers of the module windows. window_progress forwards a writer's phase,
 * file name and progress to the run button, file field and bar it was given, and puts its
 * questions in a Yes/No box over the window. The free functions keep only the PDFs among dropped
 * items, open the PDF chooser in the desktop folder, check the shared engine before a run, and
 * hand a finished file to the desktop.
 */
#include "controls/pdf_run_support.h"

#include "controls/file_types.h"
#include "controls/message_box.h"
#include "shared/folders.h"
#include "shared/module1_state.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace pdf_run {

window_progress::window_progress(QWidget* window, QPushButton* run_button, QLineEdit* file_field,
                                 QProgressBar* bar, bool hide_without_progress)
    : window_(window),
      run_button_(run_button),
      file_field_(file_field),
      bar_(bar),
      hide_without_progress_(hide_without_progress) {}

void window_progress::set_phase(const QString& caption) {
    run_button_->setText(caption);
    run_button_->repaint();
}

void window_progress::set_file_name(const QString& name) {
    file_field_->setText(name);
    file_field_->repaint();
}

void window_progress::set_progress(int value, int maximum) {
    // A maximum of 0 or less always hides the bar; with hide_without_progress a value of 0 or less
    // also hides it, so (0, 10) hides the bar while (1, 10) shows 1 of 10.
    if (maximum <= 0 || (hide_without_progress_ && value <= 0)) {
        bar_->setValue(0);
        bar_->hide();
        return;
    }
    bar_->setMaximum(maximum);
    bar_->setValue(value);
    bar_->show();
    bar_->repaint();
}

bool window_progress::ask_yes_no(const QString& question) {
    return message_box::ask_yes_no(question, window_);
}

QStringList dropped_pdfs(const QStringList& items) {
    QStringList pdfs;
    for (const QString& item : items) {
        // Empty entries, which the drop button gives for items that are no local file, are skipped
        // before the type test.
        if (!item.isEmpty() && FileTypes1::Pdf().matches(item)) pdfs.append(item);
    }
    return pdfs;
}

QStringList choose_pdfs(QWidget* parent, const QString& caption) {
    return QFileDialog::getOpenFileNames(parent, caption, Module1::desktop_folder(),
                                         FileTypes1::Pdf().name_filter());
}

bool engine_ready(QWidget* window) {
    if (Module1::pdfo) return true;
    message_box::show(QStringLiteral("The PDF engine is not ready yet. Please try again in a moment."),
                      window);
    return false;
}

bool open_with_desktop(const QUrl& file) { return QDesktopServices::openUrl(file); }

}  // namespace pdf_run
