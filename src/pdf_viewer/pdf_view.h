#pragma once

#include "controls/module_window.h"
#include "controls/pdf_run_support.h"

class viewer_panel;

// The PDF view module window: the page viewer alone on its window, measuring
// in the preferred unit (which it shows and never changes), with a Save
// Margins button that measuring margins enables.
class pdf_view : public module_window {
    Q_OBJECT

public:
    explicit pdf_view(QWidget* parent = nullptr);

    // The one window, created (and opened) on first use.
    static pdf_view* instance();

    // The open dialog of the select button, replaceable by tests.
    using FileChooser = pdf_run::FileChooser;
    static FileChooser set_file_chooser(FileChooser chooser);

    // The viewer: its controls, its page and its handlers.
    viewer_panel& panel() const { return *panel_; }

    void save_margins_Action() {}

protected:
    void Event_Open() override;
    void Event_Close() override;
    // The PDF view has no help of its own: it shows the variable-data help.
    void help_button_Action() override;

private:
    viewer_panel* panel_ = nullptr;
};
