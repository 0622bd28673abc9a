// The run inputs of the window: the data-file button and field-name popup,
// the page selection and the Start field.
#include "controls/color_picker.h"
#include "controls/message_box.h"
#include "controls/page_list.h"
#include "controls/pdf_run_support.h"
#include "shared/units.h"
#include "variable_data/variable_data_window.h"
#include "variable_data/vd_data_file.h"
#include "variable_data/vd_settings_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// data_button_Action compares the button's current caption with kSelectData, ignoring case, to
// choose between picking a file and clearing one.
const QString kSelectData = QStringLiteral("Select Data File");
const QString kClearData = QStringLiteral("Clear Data File");

// The chooser is created once, on first use, and set_text_file_chooser swaps it through the seam.
// The default opens the Qt file dialogs filtered to text files.
pdf_run::seam<variable_data::TextFileChooser>& text_file_chooser() {
    static pdf_run::seam<variable_data::TextFileChooser> chooser(
        [](QWidget* parent, bool save, const QString& proposed) {
            const QString filter = QStringLiteral("Text files (*.txt);;All files (*)");
            // Only a save dialog proposes a name. Cancelling either dialog gives an empty string,
            // which callers treat as no file chosen.
            return save ? QFileDialog::getSaveFileName(parent, QString(), proposed, filter)
                        : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
        });
    return chooser;
}

}  // namespace

QString variable_data::choose_text_file(bool save, const QString& proposed) {
    return (*text_file_chooser())(this, save, proposed);
}

variable_data::TextFileChooser variable_data::set_text_file_chooser(TextFileChooser chooser) {
    return text_file_chooser().set(std::move(chooser));
}

void variable_data::connect_files() {
    connect(data_button, &QPushButton::clicked, this, [this] { data_button_Action(); });
    connect(field_names, &QComboBox::currentIndexChanged, this, [this] { field_names_Change(); });
    connect(save_settings, &QPushButton::clicked, this, [this] { save_settings_Action(); });
    connect(load_settings, &QPushButton::clicked, this, [this] { load_settings_Action(); });
    connect(num_start, &QLineEdit::textChanged, this, [this] { num_start_TextChange(); });
    connect(pg_no, &QLineEdit::textChanged, this, [this] { pg_no_TextChange(); });
    // idToggled fires for the button turned off as well as the one turned on, so only the one
    // turned on runs the page action.
    connect(form_.radio_group("odd_even"), &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) odd_even_Action(id);
    });
}

void variable_data::set_page_mode(VdPageMode mode) {
    QRadioButton* button = odd_even(int(mode));
    if (!button) return;
    // Checking a button that is already checked emits no toggle, so the page fields are reset by a
    // direct call instead.
    if (button->isChecked())
        odd_even_Action(int(mode));
    else
        button->setChecked(true);
}

void variable_data::odd_even_Action(int index) {
    pg_label->hide();
    // Emptying pg_no runs pg_no_TextChange, which shows the quantity again. It must therefore come
    // before the hides below, or those fields would reappear.
    pg_no->setText(QString());
    // "Skip First Page" is only ever unticked: no run reads it, so it never
    // shows.
    first_page->setChecked(false);
    if (index != int(VdPageMode::Selected)) {
        qty_label->hide();
        pg_qty->hide();
        pg_no->setEnabled(false);
        return;
    }
    // Writing "1" again runs pg_no_TextChange, which shows and enables the quantity. The quantity
    // then defaults to the record count, or 1 when no data file is loaded.
    pg_no->setText(QStringLiteral("1"));
    pg_no->show();
    qty_label->show();
    pg_qty->setText(datacount > 0 ? QString::number(datacount) : QStringLiteral("1"));
    pg_qty->show();
    pg_no->setEnabled(true);
    pg_no->setFocus();
    pg_label->show();
}

void variable_data::pg_no_TextChange() {
    const QString text = pg_no->text();
    // A comma-separated page list gives its own pages, so a quantity has no meaning and is cleared
    // and hidden.
    if (text.contains(QLatin1Char(','))) {
        pg_qty->setText(QString());
        pg_qty->setEnabled(false);
        pg_qty->hide();
        qty_label->hide();
    } else {
        pg_qty->setEnabled(true);
        pg_qty->show();
        qty_label->show();
    }
    // One letter expands to a page pair. The new text contains a comma, so the nested change event
    // hides the quantity and matches no letter, which ends the recursion.
    if (text.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0)
        pg_no->setText(QStringLiteral("Right,Left"));
    else if (text.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0 ||
             text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
        pg_no->setText(QStringLiteral("Bottom,Top"));
}

// The form gives the button's place in window coordinates, though it lies
// on the first tab: only `place` keeps it there when the tab is laid out
// again.
void variable_data::move_data_button(int left) { place(data_button, left, 151, 115, 20); }

void variable_data::data_button_Action() {
    if (data_button->text().compare(kSelectData, Qt::CaseInsensitive) == 0) {
        move_data_button(725);
        select_datafile();
        return;
    }
    // Clearing forgets the file, its records and the count, then returns to all pages, which hides
    // the page-number fields.
    move_data_button(495);
    field_names->clear();
    field_names->hide();
    qty_label->hide();
    pg_qty->setText(QString());
    pg_qty->hide();
    data_button->setText(kSelectData);
    data_file.clear();
    filedata.clear();
    datacount = 0;
    set_page_mode(VdPageMode::All);
}

void variable_data::select_datafile() {
    // The old data is dropped before the dialog opens, so cancelling leaves no data file loaded.
    filedata.clear();
    head.clear();
    datacount = 0;
    data_file = choose_text_file(false, QString());
    if (data_file.isEmpty()) {
        field_names->hide();
        num_start->setFocus();
        return;
    }
    // Any questions choose_data_file has about the file are put to the operator as yes/no boxes.
    const VdDataChoice choice = choose_data_file(
        data_file, [this](const QString& question) { return message_box::ask_yes_no(question, this); });
    if (!choice.message.isEmpty()) {
        // An unreadable file ends as a cancelled choice: no data file.
        data_file.clear();
        field_names->hide();
        message_box::show(choice.message, this);
        num_start->setFocus();
        return;
    }
    head = choice.data.head;
    filedata = choice.data.filedata;
    // When Selected is already ticked, only the quantity is refreshed. set_page_mode would reset a
    // page number the operator typed back to "1".
    if (!filedata.isEmpty()) {
        datacount = int(filedata.size());
        if (odd_even(int(VdPageMode::Selected))->isChecked())
            pg_qty->setText(QString::number(datacount));
        else
            set_page_mode(VdPageMode::Selected);
    }
    {
        // Blocking signals keeps the refill from running field_names_Change. Entry 0, "Select
        // Field", is the placeholder that a Text cell click skips.
        const QSignalBlocker quiet(field_names);
        field_names->clear();
        field_names->addItem(QStringLiteral("Select Field"));
        field_names->addItems(head);
        field_names->setCurrentIndex(0);
    }
    field_names->show();
    data_button->setText(kClearData);
}

void variable_data::field_names_Change() {
    // A new file choice starts only when the chosen entry reads "Select Data File", in any case.
    if (field_names->currentText().compare(kSelectData, Qt::CaseInsensitive) == 0) select_datafile();
}

// Min. Digits grows with the Start text, so typed leading zeros are kept
// (0001, 0002, ...); it never shrinks while Start holds a number.
void variable_data::num_start_TextChange() {
    const QString start = num_start->text();
    if (start.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0) return;
    // Example: with Start "0001" and Min. Digits "3", the length 4 is greater, so the field
    // becomes "4". Emptying Start empties it, and the word "Data" leaves it alone.
    if (start.size() > Module1::val(digits->text()))
        digits->setText(QString::number(start.size()));
    else if (start.isEmpty())
        digits->setText(QString());
}
