/*
 * Maps the main window's module buttons to window keys, and window keys to accessors that return
 * each module window's single instance. module_buttons holds the fixed button list, and
 * find_module_button searches it by index. module_accessor looks the lower-cased key up in one
 * function-local table. scoped_module_accessor replaces an entry of that same table for its own
 * lifetime, then restores the previous entry or removes the key.
 */
#include "shell/module_table.h"

#include "blank/blank_page.h"
#include "blank/blank_pdf.h"
#include "combine/combine_window.h"
#include "controls/module_window.h"
#include "controls/single_instance.h"
#include "imposition/nup/ups_window.h"
#include "imposition/single_copy/single_copy_window.h"
#include "paper_defaults/defaults_window.h"
#include "pdf_info/pdf_info.h"
#include "pdf_viewer/pdf_view.h"
#include "photos/resize_photos.h"
#include "shapes/shapes_window.h"
#include "variable_data/variable_data_window.h"

#include <QHash>

namespace {

// The accessors of the module windows that are built, by window key (lower
// case). A module adds its line here when its window exists, e.g.
//   {"ups", [] { return static_cast<module_window*>(single_instance<ups>()); }},
QHash<QString, window_accessor>& accessors() {
    // Built on the first call; each lambda calls its class's accessor only when it is invoked, so
    // building the table creates no window. Keys must be written in lower case, because every
    // lookup lower-cases the key it is given.
    static QHash<QString, window_accessor> table{
        {"ups", [] { return static_cast<module_window*>(ups::instance()); }},
        {"single_copy", [] { return static_cast<module_window*>(single_copy::instance()); }},
        {"combine", [] { return static_cast<module_window*>(combine::instance()); }},
        {"blank_page", [] { return static_cast<module_window*>(single_instance<blank_page>()); }},
        {"blank_pdf", [] { return static_cast<module_window*>(single_instance<blank_pdf>()); }},
        {"pdf_info", [] { return static_cast<module_window*>(single_instance<pdf_info>()); }},
        {"defaults", [] { return static_cast<module_window*>(defaults::instance()); }},
        {"shapes", [] { return static_cast<module_window*>(shapes::instance()); }},
        {"pdf_view", [] { return static_cast<module_window*>(pdf_view::instance()); }},
        {"resize_photos", [] { return static_cast<module_window*>(resize_photos::instance()); }},
        {"variable_data", [] { return static_cast<module_window*>(variable_data::instance()); }},
    };
    return table;
}

}  // namespace

// Indexes are not contiguous (101 to 130), and the list is not sorted by them; left and top place
// the button on the form.
const std::vector<module_button>& module_buttons() {
    static const std::vector<module_button> buttons{
        {101, "SET DEFAULTS", 375, 375, "defaults"}, {102, "IMPOSE FOLD && FUSE", 271, 150, "ups"},
        {106, "COMBINE", 575, 225, "combine"},       {114, "ADD BLANKS", 375, 300, "blank_page"},
        {115, "PDF INFO", 375, 450, "pdf_info"},     {121, "RESIZE PHOTOS", 175, 225, "resize_photos"},
        {123, "SHAPES", 575, 300, "shapes"},         {127, "VARIABLE DATA", 375, 225, "variable_data"},
        {128, "BLANK PDF", 175, 300, "blank_pdf"},   {129, "IMPOSE", 487, 150, "single_copy"},
        {130, "PDF VIEW", 575, 450, "pdf_view"},
    };
    return buttons;
}

// A linear scan; with duplicate indexes the first entry wins. The pointer goes into a static
// vector, so it stays valid for the whole run.
const module_button* find_module_button(int index) {
    for (const module_button& button : module_buttons()) {
        if (button.index == index) return &button;
    }
    return nullptr;
}

// An unknown key yields an empty std::function, so callers must test it before calling; "UPS"
// finds the "ups" entry.
window_accessor module_accessor(const QString& window_key) { return accessors().value(window_key.toLower()); }

// key_ is declared before previous_, so it is initialised first and the lookup of the old accessor
// already uses the lower-cased key; that lookup yields an empty function when the key had none.
scoped_module_accessor::scoped_module_accessor(QString window_key, window_accessor accessor)
    : key_(window_key.toLower()), previous_(accessors().value(key_)) {
    accessors()[key_] = std::move(accessor);
}

scoped_module_accessor::~scoped_module_accessor() {
    // With no earlier accessor the key is removed rather than left mapped to an empty function.
    // Guards on the same key must end in reverse order, or a stale accessor comes back.
    if (previous_) {
        accessors()[key_] = std::move(previous_);
    } else {
        accessors().remove(key_);
    }
}
