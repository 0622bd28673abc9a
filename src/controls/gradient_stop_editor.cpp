/*
 * Keeps a two-column stop table and the linear and radial controls in step. Add and delete edit
 * rows, set_boxes_for switches the boxes by row count, and the box handlers swap the angle menu
 * and radius field under the shared label. The constructor wires the handlers to Qt's toggled and
 * currentIndexChanged signals, so the setChecked and setCurrentIndex calls made here run them too;
 * ticking Linear unticks Radial, which runs Radial_Action in turn. Colours sit in read-only cells
 * and locations in editable text cells, and stops() reads both back as strings without parsing
 * them.
 */
#include "controls/gradient_stop_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

enum Column { kColor = 0, kLoc = 1 };

// Every cell is selectable and enabled, but only location cells are editable, so the colour text
// of a row is set only by append_row.
QTableWidgetItem* cell(const QString& text, bool editable) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// A missing item reads as empty text, so rows with an unset cell still read back.
QString text_of(const QTableWidget* list, int row, int column) {
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

gradient_stop_editor::gradient_stop_editor(const Controls& controls, QObject* parent)
    : QObject(parent), c_(controls) {
    connect(c_.linear, &QCheckBox::toggled, this, [this] { linear_Action(); });
    connect(c_.radial, &QCheckBox::toggled, this, [this] { Radial_Action(); });
    connect(c_.ang_menu, &QComboBox::currentIndexChanged, this, [this] { ang_menu_Change(); });
    connect(c_.gradient_box, &QTableWidget::cellClicked, this,
            [this](int row, int column) { gradient_box_CellClick(c_.gradient_box, row, column); });
}

void gradient_stop_editor::append_row(const QString& color) {
    QTableWidget* list = c_.gradient_box;
    // The location starts empty; spread_locations fills it in when the caller runs it afterwards.
    const int row = list->rowCount();
    list->insertRow(row);
    list->setItem(row, kColor, cell(color, false));
    list->setItem(row, kLoc, cell(QString(), true));
}

// Spaces every row but the last evenly from 0 and gives the last row `last`. With four rows the
// step is 1/3, so the rows read 0.00, 0.33, 0.67 and then `last`. Fewer than two rows are left
// untouched.
void gradient_stop_editor::spread_locations(const QString& last) {
    QTableWidget* list = c_.gradient_box;
    const int n = list->rowCount();
    if (n < 2) return;
    const double step = 1.0 / (n - 1);
    double sum = 0;
    for (int row = 0; row < n - 1; ++row) {
        list->setItem(row, kLoc, cell(QString::number(sum, 'f', 2), true));
        sum += step;
    }
    list->setItem(n - 1, kLoc, cell(last, true));
}

void gradient_stop_editor::set_boxes_for(int stop_count, bool with_angle_controls) {
    if (stop_count > 1) {
        if (!c_.linear->isEnabled() && !c_.radial->isEnabled()) {
            // A new gradient starts linear at angle 0. A box left ticked while
            // disabled is set up again, as a fresh tick would.
            if (c_.linear->isChecked()) {
                linear_Action();
            } else {
                c_.linear->setChecked(true);
            }
        }
        c_.linear->setEnabled(true);
        c_.radial->setEnabled(true);
        // Only add passes true; delete never re-enables the angle controls.
        if (with_angle_controls) {
            c_.ang_menu->setEnabled(true);
            c_.ang_rad->setEnabled(true);
        }
    } else {
        // Unticking both boxes runs their handlers, and the second one hides the angle controls
        // once neither box is ticked.
        c_.linear->setChecked(false);
        c_.radial->setChecked(false);
        c_.linear->setEnabled(false);
        c_.radial->setEnabled(false);
        if (with_angle_controls) {
            c_.ang_menu->setEnabled(false);
            c_.ang_rad->setEnabled(false);
        }
    }
}

void gradient_stop_editor::add_stop(const QString& color) {
    append_row(color);
    const int n = c_.gradient_box->rowCount();
    set_boxes_for(n, true);
    // A third stop gives 0.00, 0.50 and "1"; delete writes "1.00" for the last stop instead.
    spread_locations(QStringLiteral("1"));
}

void gradient_stop_editor::delete_stop() {
    QTableWidget* list = c_.gradient_box;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // Only the first selected row is removed.
    list->removeRow(selected.first().row());
    const int n = list->rowCount();
    set_boxes_for(n, false);
    // Every location is blanked first because spread_locations skips a single row, so the lone
    // stop left after deleting from two ends with an empty location.
    for (int row = 0; row < n; ++row) list->setItem(row, kLoc, cell(QString(), true));
    spread_locations(QStringLiteral("1.00"));
    // Selecting the last row means a further "-" removes from the end.
    if (n > 0) list->selectRow(n - 1);
}

// Removes rows only; the columns, headings and both boxes keep their state.
void gradient_stop_editor::clear_stops() { c_.gradient_box->setRowCount(0); }

QList<gradient_spec::Stop> gradient_stop_editor::stops() const {
    QList<gradient_spec::Stop> result;
    const QTableWidget* list = c_.gradient_box;
    for (int row = 0; row < list->rowCount(); ++row) {
        result.append({text_of(list, row, kColor), text_of(list, row, kLoc)});
    }
    return result;
}

// Locations are copied as given, not spread, and set_boxes_for is not run, so the boxes keep their
// state.
void gradient_stop_editor::set_stops(const QList<gradient_spec::Stop>& stops) {
    clear_stops();
    for (const gradient_spec::Stop& stop : stops) {
        append_row(stop.color);
        c_.gradient_box->setItem(c_.gradient_box->rowCount() - 1, kLoc, cell(stop.location, true));
    }
}

void gradient_stop_editor::fill(gradient_spec::Spec& spec) const {
    spec.linear = c_.linear->isChecked();
    spec.radial = c_.radial->isChecked();
    // The menu row is stored as an index, -1 when no row is selected, beside the raw angle or
    // radius text.
    spec.ang_menu = c_.ang_menu->currentIndex();
    spec.ang_rad = c_.ang_rad->text();
    spec.stops = stops();
}

bool gradient_stop_editor::gradient_box_CellClick(QTableWidget* list, int row, int column) {
    // A click outside the Loc column or the row range does nothing. A missing location cell is
    // created first so editItem has an item to open.
    if (column != kLoc || row < 0 || row >= list->rowCount()) return false;
    if (!list->item(row, kLoc)) list->setItem(row, kLoc, cell(QString(), true));
    list->editItem(list->item(row, kLoc));
    return false;
}

void gradient_stop_editor::hide_angle_controls_when_unticked() {
    // Returns while either box is ticked, so the handler of the box being unticked never hides the
    // controls the other box has just shown.
    if (c_.linear->isChecked() || c_.radial->isChecked()) return;
    c_.ang_rad_label->hide();
    c_.ang_rad->hide();
    c_.ang_menu->hide();
}

void gradient_stop_editor::linear_Action() {
    if (c_.linear->isChecked()) {
        c_.radial->setChecked(false);
        c_.ang_rad_label->setText(QStringLiteral("Angle"));
        c_.ang_rad_label->show();
        c_.ang_rad->hide();
        c_.ang_menu->show();
        // setCurrentIndex runs ang_menu_Change on its own only when the row actually changes.
        c_.ang_menu->setCurrentIndex(0);
        // The menu may already stand on "0" (after Radial wrote its factor),
        // when selecting it changes nothing: the angle is copied here so the
        // gradient never keeps a radius factor as its angle.
        ang_menu_Change();
    }
    hide_angle_controls_when_unticked();
}

void gradient_stop_editor::Radial_Action() {
    if (c_.radial->isChecked()) {
        c_.linear->setChecked(false);
        c_.ang_menu->hide();
        // The menu goes back to row 0 before the factor is written. The row change copies "0" into
        // ang_rad, and writing "1.02" afterwards overwrites it.
        c_.ang_menu->setCurrentIndex(0);
        c_.ang_rad_label->setText(QStringLiteral("Radius"));
        c_.ang_rad_label->show();
        c_.ang_rad->setText(QStringLiteral("1.02"));
        c_.ang_rad->show();
        c_.ang_rad->setEnabled(true);
    }
    hide_angle_controls_when_unticked();
}

void gradient_stop_editor::ang_menu_Change() {
    // A cleared menu (row -1) leaves the field as it is; otherwise the field copies the row text,
    // such as "90".
    if (c_.ang_menu->currentIndex() < 0) return;
    c_.ang_rad->setText(c_.ang_menu->currentText());
}
