/*
 * Test fixture for the defaults window, built on ModuleWindowTest. Before any test opens the
 * window, it points the shared Module1 settings at fixed unit, font and style lists and at a
 * defaults file in a temporary folder. SetUp swaps the export and import file choosers for lambdas
 * that return export_answer and import_answer, and TearDown restores the previous choosers after
 * the base teardown. Helpers build record text, write and read raw file bytes, and read back the
 * window's list rows, its selection and the seven sheet lengths as text.
 */
#pragma once

// The paper-defaults window opened headless on a defaults file in a temporary
// folder, with its file dialogs and questions answered by the test.
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/up_down_arrows.h"
#include "paper_defaults/defaults_record.h"
#include "paper_defaults/defaults_window.h"
#include "shared/module1_state.h"
#include "support/module_window_fixture.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

class DefaultsWindowTest : public ModuleWindowTest<defaults> {
protected:
    DefaultsWindowTest() : ModuleWindowTest<defaults>(QStringLiteral("defaults")) {}

    void SetUp() override {
        ModuleWindowTest<defaults>::SetUp();
        // These globals are set after the base SetUp, so each test's window starts from the same
        // unit, font and style lists.
        Module1::unit_array = QStringList{"mm", "in", "cm", "pt"};
        Module1::fonts = QStringList{"Arial", "Courier", "DejaVu Sans"};
        Module1::font_types = QStringList{"Normal", "Bold", "Italic", "BoldItalic"};
        Module1::default_font = "Arial";
        // defaults_folder holds the path of the defaults file itself, not a folder.
        Module1::defaults_folder = folder.file("defaults.txt");
        // The lambdas capture this, so each answer is read when a chooser is called; a test can
        // set the answers after opening the window.
        previous_export_ = defaults::set_export_chooser([this](QWidget*) { return export_answer; });
        previous_import_ = defaults::set_import_chooser([this](QWidget*) { return import_answer; });
    }

    void TearDown() override {
        // Whatever the test left unsaved, the window goes.
        answers.clear();
        default_answer = true;
        ModuleWindowTest<defaults>::TearDown();
        // The choosers are restored only after the base teardown, so the lambdas that capture this
        // fixture stay installed while the window can still call them.
        defaults::set_export_chooser(previous_export_);
        defaults::set_import_chooser(previous_import_);
    }

public:
    // A sheet set of the seven lengths (sh_wd ... bleed_offset) in `unit`.
    static QString sheet_set(const QString& name, const QString& unit, const QStringList& lengths,
                             const QString& colour = "Black") {
        defaults_record::Values values;
        values.unit = unit;
        // Slot 4 is sh_wd; the first four slots belong to the plate fields.
        for (int i = 0; i < lengths.size(); ++i) values.lengths[size_t(4 + i)] = lengths[i];
        values.cut_mark_color = colour;
        return defaults_record::build(name, values);
    }
    static QString a4() {
        return sheet_set("A4", "mm", {"210.00", "297.00", "210.00", "297.00", "0.00", "1.00", "1.00"});
    }
    static QString plate(const QString& name) {
        defaults_record::Values values;
        values.plate = true;
        values.unit = "mm";
        // The four plate slots, in order: pl_wd, pl_ht, pl_o, pl_g.
        values.lengths = {"510.00", "400.00", "10.00", "12.00"};
        values.cut_mark_color = "Black";
        return defaults_record::build(name, values);
    }

protected:
    static QByteArray file_of(const QString& font_line, const QStringList& records) {
        // An empty font_line writes no font line at all, so the first record becomes the file's
        // first line.
        QByteArray bytes = font_line.isEmpty() ? QByteArray() : font_line.toUtf8() + "\r\n";
        for (const QString& record : records) bytes += record.toUtf8() + "\r\n";
        return bytes;
    }
    void write_file(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void write_defaults(const QStringList& records,
                        const QString& font_line = "default_font~Arial,Normal,10") {
        write_file(Module1::defaults_folder, file_of(font_line, records));
    }
    static QByteArray read_file(const QString& path) {
        QFile file(path);
        // A failed open gives a marker text, so a missing file never equals expected bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    // The names the list shows, top to bottom.
    QStringList rows(QTableWidget* list) const {
        QStringList names;
        // Takes column 0 of every row as the set name and expects each row to have an item there.
        for (int i = 0; i < list->rowCount(); ++i) names.append(list->item(i, 0)->text());
        return names;
    }
    static int selected(QTableWidget* list) {
        const auto chosen = list->selectionModel()->selectedRows();
        // Gives -1 when no row is selected, otherwise the row of the first selected entry.
        return chosen.isEmpty() ? -1 : chosen.first().row();
    }
    // The seven sheet lengths as shown.
    QStringList lengths() const {
        QStringList texts;
        for (const measure* field : {window_->sh_wd, window_->sh_ht, window_->prt_wd, window_->prt_ht,
                                     window_->bleed, window_->bleed_length, window_->bleed_offset}) {
            texts.append(field->text());
        }
        return texts;
    }
    // Closes as the close box does; true when the window went.
    bool close_window() {
        window_->close();
        // has_closed is false when a No answer to the unsaved-changes question kept the window
        // open.
        return window_->has_closed();
    }

    TempFolder folder;
    QString export_answer;
    QString import_answer;

private:
    defaults::FileChooser previous_export_;
    defaults::FileChooser previous_import_;
};
