#pragma once

#include "controls/viewer_panel.h"

#include <QStringList>

#include <functional>

class QWidget;
class variable_data;

// The "PDF VIEW" tab of the variable-data window: the page viewer on the tab,
// where a press on the page also places the field being edited (row `crow`
// of the field list) at the measured point, so a field can be positioned by
// pointing at the page.
//
// The document stays open in the program's engine while the tab views it;
// the window closes it before a run and when it closes.
class vd_preview : public viewer_panel {
    Q_OBJECT

public:
    vd_preview(variable_data& window, QWidget* page);

    // Seam for tests: the open dialog of the select button.
    using FileChooser = std::function<QStringList(QWidget* parent)>;
    static FileChooser set_file_chooser(FileChooser chooser);

private:
    void copy_to_field_list();

    variable_data& vd_;
};
