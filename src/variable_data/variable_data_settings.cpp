// Save and Load of the window's settings: the field list, numbering, colour
// editor and page selection in a small text file.
#include "controls/color_picker.h"
#include "controls/message_box.h"
#include "controls/page_list.h"
#include "shared/units.h"
#include "variable_data/variable_data_window.h"
#include "variable_data/vd_settings_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

void variable_data::save_settings_Action() {
    VdSettings settings;
    settings.rows = field_rows();
    settings.num_start = num_start->text();
    settings.digits = digits->text();
    settings.prefix_text = prefix_text->text();
    settings.suffix_text = suffix_text->text();
    settings.font_name = font_name->currentIndex();
    settings.text_color_picker = text_color_picker->currentIndex();
    settings.text_col = text_col->text();
    settings.fill_opacity = fill_opacity->text();
    settings.stroke_color_picker = stroke_color_picker->currentIndex();
    settings.stroke_col = stroke_col->text();
    settings.stroke_width = stroke_width->text();
    // Each of the four page-mode slots is stored as a flag; a radio button the form does not have
    // is stored as unchecked rather than dereferenced.
    for (int i = 0; i < 4; ++i) settings.odd_even[i] = odd_even(i) && odd_even(i)->isChecked();
    settings.pg_no = pg_no->text();

    // A value the file cannot carry would load back cut: say so before the
    // operator picks a file.
    const QString refusal = settings_refusal(settings);
    if (!refusal.isEmpty()) {
        message_box::show(refusal, this);
        return;
    }
    // The save dialog proposes "variable_data.txt"; an empty path means the operator cancelled,
    // and nothing is written.
    const QString path = choose_text_file(true, QStringLiteral("variable_data.txt"));
    if (path.isEmpty()) return;
    const QString failure = write_settings_file(path, settings);
    if (!failure.isEmpty()) message_box::show(failure, this);
}

// Any read status other than Ok shows the reader's message and leaves the form untouched, so a bad
// file never half-applies.
void variable_data::load_settings_Action() {
    const QString path = choose_text_file(false, QString());
    if (path.isEmpty()) return;
    const VdSettingsRead read = read_settings_file(path);
    if (read.status != VdSettingsRead::Ok) {
        message_box::show(read.message, this);
        return;
    }
    // While var_add is set, the editors' change handlers run as the fields are filled but do not
    // write back into row crow.
    var_add = true;
    // Keys are lowercased before matching, so "Num_Start" and "num_start" set the same field; a
    // key that matches no branch in apply_setting is ignored.
    for (const Module1::ScriptItem& item : read.items) apply_setting(item.key.toLower(), item.value);
    // After loading, the last row becomes the current row, e.g. three loaded rows select row 2.
    if (variable_box->rowCount() > 0) {
        crow = variable_box->rowCount() - 1;
        variable_box->selectRow(crow);
        // The editors show the row they now act on, so the next colour or
        // font change does not overwrite it with the stored editor values.
        load_row(crow);
    }
    var_add = false;
}

// The "variable_box" key replaces the whole field list with the rows parsed from its value. The
// listed names fill the line edit of the same name, and a control that is not a QLineEdit is
// skipped. Names not listed here fall to the single-control branches below.
void variable_data::apply_setting(const QString& key, const QString& value) {
    if (key == QLatin1String("variable_box")) {
        variable_box->setRowCount(0);
        for (const QStringList& cells : settings_rows(value)) append_row(cells);
        return;
    }
    const QString field_keys[] = {"num_start",    "digits",       "prefix_text", "suffix_text",
                                  "text_col",     "fill_opacity", "stroke_col",  "stroke_opacity",
                                  "stroke_width", "pg_no",        "pg_qty"};
    for (const QString& name : field_keys) {
        if (key == name) {
            if (auto* field = qobject_cast<QLineEdit*>(control(name))) field->setText(value);
            return;
        }
    }
    if (key == QLatin1String("of_pages")) {
        // Only the exact value "1" ticks the box; any other value, including "true", clears it.
        of_pages->setChecked(value == QLatin1String("1"));
    } else if (key == QLatin1String("font_name")) {
        const int row = Module1::decode_popup(value);
        // An index outside the font list becomes -1, which leaves no font selected rather than a
        // wrong one.
        font_name->setCurrentIndex(row >= 0 && row < font_name->count() ? row : -1);
    } else if (key == QLatin1String("text_color_picker")) {
        text_color_picker->set_color(QStringLiteral("None"));
    } else if (key == QLatin1String("stroke_color_picker")) {
        // A value beginning "Linear" in any letter case selects the gradient entry; otherwise the
        // decoded index is used, and an out-of-range index leaves the picker as it was.
        if (value.left(6).compare(QLatin1String("Linear"), Qt::CaseInsensitive) == 0) {
            stroke_color_picker->set_color(QStringLiteral("Gradient"));
        } else {
            const int row = Module1::decode_popup(value);
            if (row >= 0 && row < stroke_color_picker->count()) stroke_color_picker->setCurrentIndex(row);
        }
    } else if (key == QLatin1String("odd_even")) {
        // The value is a comma list such as "0,1,0,0", which checks slot 1. Slots that are missing
        // or not "1" are left as they are rather than cleared.
        const QStringList flags = value.split(QLatin1Char(','));
        for (int i = 0; i < 4; ++i) {
            if (flags.value(i) == QLatin1String("1") && odd_even(i)) odd_even(i)->setChecked(true);
        }
    }
}
