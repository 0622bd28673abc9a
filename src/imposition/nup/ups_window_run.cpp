// The run of the n-up window: do_action imposes Module1::files one by one
// with the writer the layout boxes choose, keeping the operator informed on
// the button, the file field and the progress bar.
#include "imposition/nup/ups_window.h"

#include "controls/measure.h"
#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "controls/pdf_run_support.h"
#include "imposition/nup/write_pdf.h"
#include "imposition/nup/write_tumble.h"
#include "imposition/nup/write_turn.h"
#include "shared/file_messages.h"
#include "shared/font_messages.h"
#include "shared/module1_state.h"
#include "shared/output_files.h"
#include "shared/run_outputs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>

void ups::reset_run_button() {
    action_button->setText(QStringLiteral("Impose Pages"));
    QPalette pal = action_button->palette();
    pal.setColor(QPalette::ButtonText, pdf_drop_button::kIdleColor);
    action_button->setPalette(pal);
    action_button->repaint();
    progress->setValue(0);
    progress->hide();
}

NupResult ups::impose(const NupJob& job) {
    // The bar shows whenever a writer sets a maximum, even at 0.
    pdf_run::window_progress shown(this, action_button, pdf_file, progress, false);
    // The turn box wins when both are ticked.
    if (turn->isChecked()) return ups_write_turn(job, *Module1::pdfo, shown);
    if (tumble->isChecked()) return ups_write_tumble(job, *Module1::pdfo, shown);
    return ups_write_pdf(job, *Module1::pdfo, shown);
}

void ups::show_result_message(const NupResult& last, int written) {
    const QString out_name = QFileInfo(last.pdf_out).fileName();
    QString text;
    // The count is of the outputs written: an input left out of the run is
    // not one of them.
    if (written > 1) {
        text = QString::number(written) + QStringLiteral(" files imposed.");
    } else if (mixed->isChecked()) {
        text = out_name + QStringLiteral(" file created with ") + QString::number(total) +
               QStringLiteral(" cards.");
    } else {
        text = out_name + QStringLiteral(" file created with ") + QString::number(ocol) +
               QStringLiteral(" columns and ") + QString::number(orow) + QStringLiteral(" rows.");
    }
    message_box::show(text, this);
}

void ups::do_action() {
    if (!ready_to_run()) return;

    // A copy: a message box of the run must not let a new list in under us.
    const QStringList inputs = Module1::files;
    if (inputs.isEmpty()) return;
    const pdf_run::busy_flag run(running_);
    const QStringList clashes = run_outputs::clashes(
        inputs, [](const QString& in) { return output_files::output_path(in, QStringLiteral("_ups.pdf")); });
    int written = 0;
    NupResult last_written;
    // A job text in a font that is not installed, or with characters its
    // face cannot set, is said once for the run, whatever the engine was
    // asked before it.
    font_messages::take(*Module1::pdfo);
    const auto say_fonts = [this] {
        for (const QString& message : font_messages::take(*Module1::pdfo)) message_box::show(message, this);
    };
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        pdf_in = inputs.at(i);
        pdf_file->setText(QString());

        const QFileInfo input(pdf_in);
        if (!input.isFile()) {
            // Say which entry stopped the run instead of ending it in silence.
            reset_run_button();
            message_box::show(file_messages::not_found(input.fileName()), this);
            return;
        }
        pdf_file->setText(input.fileName());
        pdf_file->repaint();
        if (!clashes[i].isEmpty()) {
            message_box::show(clashes[i], this);
            continue;
        }

        const NupResult result = impose(read_job(input.absoluteFilePath()));
        pdf_out = result.pdf_out;
        if (!result.ok) {
            if (!result.message.isEmpty()) message_box::show(result.message, this);
            say_fonts();
            reset_run_button();
            return;
        }
        ocol = result.ocol;
        orow = result.orow;
        total = result.total;
        ++written;
        last_written = result;
        if (i == inputs.size() - 1) {
            // The operator reads the result with the bar already gone.
            progress->setValue(0);
            progress->hide();
            show_result_message(result, written);
        }
        reset_run_button();
    }
    if (written > 0 && !clashes.last().isEmpty()) show_result_message(last_written, written);
    say_fonts();
    pdf_file->setText(QString());

    if (Module1::view_imposed && !pdf_out.isEmpty() && QFileInfo::exists(pdf_out)) {
        view_output(QUrl::fromLocalFile(pdf_out));
    }
}
