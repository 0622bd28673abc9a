// Any bytes as the variable-data window's two files and a typed Skip: the
// part before the first NUL byte is a settings file taken in by the window's
// own Load, the part after it (when there is one) a data file taken in by its
// data-file button, and the part after a second NUL is typed into Skip. The
// window then runs on a two-page PDF, so every field row is drawn on every
// output page by its writer, with the data records and the numbering the
// files gave. Qty is held at 4 so one input writes a few pages. A refused
// numbering must leave no output; nothing else the run refuses is a fault.
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include <cstddef>
#include <cstdint>

#include "shared/units.h"
#include "variable_data/variable_data_window.h"
#include "variable_data/vd_placeholders.h"
#include "variable_data/vd_run.h"
#include "window_harness.h"

namespace {

// The run's input: two pages of different sizes.
QString input_pdf() {
    static const QString path = [] {
        const QString p = fuzz_window::work_folder().filePath(QStringLiteral("input.pdf"));
        PdfEngine& engine = *Module1::pdfo;
        engine.CreateNewPDF(p);
        for (const double width : {595.0, 842.0}) {
            engine.Append();
            engine.SetPageWidth(width);
            engine.SetPageHeight(1190 - width / 2);
            engine.EndPage();
        }
        if (engine.CloseFile() < 0) __builtin_trap();
        engine.FreePDF();
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_window::start_application();
    fuzz_window::reset_program_state();
    const QString input = input_pdf();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype first_nul = bytes.indexOf('\0');
    const QByteArray settings = first_nul < 0 ? bytes : bytes.left(first_nul);
    const QByteArray rest = first_nul < 0 ? QByteArray() : bytes.mid(first_nul + 1);
    const qsizetype second_nul = rest.indexOf('\0');
    const QByteArray data_file = second_nul < 0 ? rest : rest.left(second_nul);
    const QByteArray skip = second_nul < 0 ? QByteArray() : rest.mid(second_nul + 1);

    QStringList chosen{fuzz_window::write_file(QStringLiteral("settings.txt"), settings)};
    if (first_nul >= 0) chosen << fuzz_window::write_file(QStringLiteral("data.txt"), data_file);
    const auto previous_chooser =
        variable_data::set_text_file_chooser([&chosen](QWidget*, bool, const QString&) {
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
    // The data file's heading question: its first line is a heading when the
    // file's length is odd, so both readings are taken.
    const bool heading = data_file.size() % 2 == 1;
    {
        fuzz_window::Opened<variable_data> w(QStringLiteral("variable_data"),
                                             [heading](const QString&) { return heading; });
        w->load_settings_Action();
        if (first_nul >= 0) w->data_button_Action();
        if (second_nul >= 0) w->skip->setText(QString::fromUtf8(skip));
        if (Module1::val(w->pg_qty->text()) > 4) w->pg_qty->setText(QStringLiteral("4"));

        const VdJob job = w->read_job();
        const QString output = vd_output_path([&] {
            VdJob with_input = job;
            with_input.input_path = input;
            return with_input;
        }());
        QFile::remove(output);
        w->action_button_DropObject({input});
        if (!numbering_refusal(job.numbering).isEmpty() && QFile::exists(output)) __builtin_trap();
    }
    variable_data::set_text_file_chooser(previous_chooser);
    return 0;
}
