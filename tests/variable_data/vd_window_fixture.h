#pragma once

#include "support/module_window_fixture.h"
#include "variable_data/variable_data_window.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <utility>

// The variable-data window opened fresh for each test with a known set of
// installed fonts, and ways to read its field list.
class VdWindowTest : public ModuleWindowTest<variable_data> {
protected:
    VdWindowTest() : ModuleWindowTest<variable_data>("variable_data") {}

    void SetUp() override {
        ModuleWindowTest<variable_data>::SetUp();
        Module1::fonts = {"Courier", "Arial", "Helvetica"};
        Module1::font_types = {"Normal", "Bold", "Italic", "BoldItalic"};
        Module1::default_font = "Arial";
    }

    static QStringList row(const variable_data& w, int r) {
        QStringList cells;
        for (int c = 0; c < w.variable_box->columnCount(); ++c) {
            const QTableWidgetItem* item = w.variable_box->item(r, c);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
    static QString cell(const variable_data& w, int r, int c) { return row(w, r).value(c); }

    static QStringList headings(const variable_data& w) {
        QStringList out;
        for (int c = 0; c < w.variable_box->columnCount(); ++c) {
            const QTableWidgetItem* item = w.variable_box->horizontalHeaderItem(c);
            out << (item ? item->text() : QString());
        }
        return out;
    }

    // Adds a row of `kind` as the operator does: choose the kind, press "+".
    static void add(variable_data& w, const QString& kind) {
        w.variable_type->setCurrentIndex(w.variable_type->findText(kind));
        w.PushButton1_Action();
    }

    // The editor of the cell open for typing at (r, c), or null.
    static QLineEdit* editor(const variable_data& w, int r, int c) {
        return qobject_cast<QLineEdit*>(w.variable_box->indexWidget(w.variable_box->model()->index(r, c)));
    }
    // The (row, column) of the one cell open for typing; (-1, -1) for none.
    static std::pair<int, int> open_cell(const variable_data& w) {
        for (int r = 0; r < w.variable_box->rowCount(); ++r)
            for (int c = 0; c < w.variable_box->columnCount(); ++c)
                if (editor(w, r, c)) return {r, c};
        return {-1, -1};
    }
};
