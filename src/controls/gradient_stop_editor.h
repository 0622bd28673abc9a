#pragma once

#include "shared/gradient_spec.h"

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The gradient editor of a module window: a two-column stop list ("Color",
// "Loc"), the "Linear" and "Radial" boxes and the angle menu / radius field
// that share one place beside their label. The window owns the controls (its
// form builds them); the editor keeps them consistent and reads them back.
//
// The editor is in one of four states: Off (one stop or none, both boxes
// unticked and disabled), Linear (label "Angle", the menu shown), Radial
// (label "Radius", the factor field shown) or Unchecked (both boxes enabled
// and unticked, the angle controls hidden). A second stop switches Off to
// Linear; deleting down to one stop switches any state to Off.
//
// Box and menu handlers run on changes made from code as well (Qt's toggled
// and currentIndexChanged), which the add and delete rules rely on.
class gradient_stop_editor : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QTableWidget* gradient_box = nullptr;
        QCheckBox* linear = nullptr;
        QCheckBox* radial = nullptr;
        QLabel* ang_rad_label = nullptr;
        QLineEdit* ang_rad = nullptr;
        QComboBox* ang_menu = nullptr;  // rows "0", "90", "180", "270"
    };

    gradient_stop_editor(const Controls& controls, QObject* parent);

    // "+": appends a stop of `color` and spreads the locations evenly from
    // "0.00" to "1" (typed locations are overwritten); a lone stop has none.
    void add_stop(const QString& color);
    // "-": removes the selected stop (nothing without a selection), spreads
    // the rest from "0.00" to "1.00" and selects the last one.
    void delete_stop();
    // "C": removes every stop; the boxes and angle controls stay as they are.
    void clear_stops();

    // The stops as the list shows them, in list order.
    QList<gradient_spec::Stop> stops() const;
    // Shows `stops` as they are (no spreading), e.g. a gradient read back
    // from a spec.
    void set_stops(const QList<gradient_spec::Stop>& stops);

    // Fills the gradient part of a spec from the editor: the two boxes, the
    // menu row, the angle or radius text and the stops.
    void fill(gradient_spec::Spec& spec) const;

    // The click rule of every stop list: a click in the "Loc" column opens
    // that cell for typing; a "Color" cell only selects its row. Always false,
    // so the list's own click handling goes on.
    static bool gradient_box_CellClick(QTableWidget* list, int row, int column);

    // The box and menu handlers.
    void linear_Action();
    void Radial_Action();
    void ang_menu_Change();

private:
    void append_row(const QString& color);
    void spread_locations(const QString& last);
    void set_boxes_for(int stop_count, bool with_angle_controls);
    void hide_angle_controls_when_unticked();

    Controls c_;
};
