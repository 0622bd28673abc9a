/*
 * Fills the combo box from a fixed table of twelve rows and keeps the names and colour texts in
 * two parallel lists, so one row index picks both. The Custom row's colour text is empty, so its
 * colour comes from the cmyk_values dialog instead.
 */
#include "controls/color_picker.h"

#include "controls/cmyk_values.h"
#include "shared/module1_state.h"

namespace {

struct Row {
    const char* name;
    const char* value;
};

// Red, Green and Blue are two-ink overprints; White is no ink at all. The
// Custom value is never given out: the dialog supplies it.
constexpr Row kRows[] = {
    {"Black", "0 0 0 1"}, {"White", "0 0 0 0"},     {"Red", "0 1 1 0"},     {"Green", "1 0 1 0"},
    {"Blue", "1 1 0 0"},  {"Cyan", "1 0 0 0"},      {"Magenta", "0 1 0 0"}, {"Yellow", "0 0 1 0"},
    {"Custom", ""},       {"Gradient", "Gradient"}, {"Random", "Random"},   {"None", "None"},
};

}  // namespace

color_picker::color_picker(QWidget* parent) : QComboBox(parent) { Event_Open(); }

color_picker::color_picker(const QString& name, QWidget* parent) : color_picker(parent) {
    setObjectName(name);
}

void color_picker::Event_Open() {
    // Clearing both lists first means a repeated call leaves twelve rows, not twenty-four.
    cname.clear();
    cvalue.clear();
    for (const Row& row : kRows) {
        cname.append(QString::fromLatin1(row.name));
        cvalue.append(QString::fromLatin1(row.value));
    }
    clear();
    addItems(cname);
    setCurrentIndex(0);
}

QString color_picker::color_value(int index) {
    if (index < 0 || index >= cname.size()) return "None";
    if (cname.at(index) == "Custom") {
        // Module1::cmyk is returned whether the dialog was accepted or cancelled; after a cancel
        // it is the colour stored before.
        cmyk_values dialog(window());
        dialog.exec();
        return Module1::cmyk;
    }
    return cvalue.at(index);
}

void color_picker::set_color(const QString& name) {
    for (int i = 0; i < cname.size(); ++i) {
        if (cname.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void color_picker::select_value(const QString& value) {
    for (int i = 0; i < cvalue.size(); ++i) {
        // Custom is skipped because its empty colour text could otherwise match; a value that no
        // named row has lands on Custom through the fallback below.
        if (i != kCustomRow && cvalue.at(i).compare(value, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(kCustomRow);
}
