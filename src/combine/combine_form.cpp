/*
 * Holds the "Combine PDF" window as two static tables: every control with its kind, caption,
 * alignment, placement numbers, visibility and font, and the names the keyboard focus visits in
 * turn. Both tables are built on the first call and live for the rest of the program, so the
 * returned references stay valid. Their names are the keys by which the window later looks up each
 * control after building it.
 */
#include "combine/combine_form.h"

namespace combine_form {

using namespace form_table;

// Row order is build order. The "-", "^", "v" and "C" buttons beside the list remove the clicked
// row, move it up, move it down and empty the list, and "Select files to combine" adds files
// through a chooser. The progress bar is not shown at first; the window hides it on opening and
// after a failed run.
const std::vector<Control>& controls() {
    using K = Kind;
    using A = Align;
    using S = Shown;
    // clang-format off
    static const std::vector<Control> table{
        {"action_button", -1, K::BevelButton, "Combine PDF", A::Centre, 252, 438, 396, 78, S::Yes, kNone},
        {"progress", -1, K::ProgressBar, "", A::Default, 263, 487, 374, 20, S::Later, kNone},
        {"file_list", -1, K::ListBox, "Files to combine\t", A::Default, 200, 164, 500, 114, S::Yes, kNone},
        {"PushButton1", -1, K::PushButton, "-", A::Centre, 704, 162, 30, 20, S::Yes, kNone},
        {"PushButton2", -1, K::PushButton, "^", A::Centre, 704, 194, 30, 20, S::Yes, kNone},
        {"PushButton3", -1, K::PushButton, "v", A::Centre, 704, 226, 30, 20, S::Yes, kNone},
        {"PushButton4", -1, K::PushButton, "Select files to combine", A::Centre, 317, 118, 267, 20, S::Yes, kNone},
        {"PushButton5", -1, K::PushButton, "C", A::Centre, 592, 118, 30, 20, S::Yes, kNone},
        {"name_sort", -1, K::CheckBox, "Sort by File name", A::Default, 384, 84, 131, 20, S::Yes, kNone},
        {"odd_even", -1, K::CheckBox, "Interleave Files", A::Default, 210, 300, 223, 20, S::Yes, kNone},
        {"last_insert", -1, K::CheckBox, "Insert Second PDF after page", A::Default, 455, 360, 206, 20, S::Yes, kNone},
        {"after", -1, K::TextField, "", A::Left, 663, 360, 55, 22, S::Yes, kNone},
        {"replace_page", -1, K::TextField, "", A::Left, 573, 390, 55, 22, S::Yes, kNone},
        {"last_replace", -1, K::CheckBox, "Replace pages", A::Default, 455, 390, 115, 20, S::Yes, kNone},
        {"Label1", -1, K::Label, "with Second PDF", A::Left, 635, 390, 110, 20, S::Yes, kNone},
        {"back_ground", -1, K::CheckBox, "Merge Last PDF as Background", A::Default, 210, 330, 223, 20, S::Yes, kNone},
        {"fore_ground", -1, K::CheckBox, "Merge Last PDF as Foreground", A::Default, 210, 360, 223, 20, S::Yes, kNone},
        {"last_pdf", -1, K::CheckBox, "Combine each PDF with last PDF", A::Default, 210, 391, 223, 20, S::Yes, kNone},
        {"Label2", -1, K::Label, "e.g. 5 or 10-15", A::Centre, 553, 413, 100, 20, S::Yes, kFont10},
        {"left_side", -1, K::CheckBox, "Left side", A::Default, 560, 300, 78, 20, S::Yes, kNone},
        {"top_side", -1, K::CheckBox, "Top side", A::Default, 560, 330, 82, 20, S::Yes, kNone},
        {"Label3", -1, K::Label, "Join Last PDF on", A::Left, 457, 300, 100, 20, S::Yes, kNone},
        {"right_side", -1, K::CheckBox, "Right side", A::Default, 650, 300, 85, 20, S::Yes, kNone},
        {"bottom_side", -1, K::CheckBox, "Bottom side", A::Default, 650, 330, 123, 20, S::Yes, kNone},
        {"Label4", -1, K::Label, "Join Last PDF on", A::Left, 457, 330, 100, 20, S::Yes, kNone},
    };
    // clang-format on
    return table;
}

// Only the controls that take input are listed, starting with the file list, then its buttons, the
// sort box, and the option boxes with their page fields. The run button, the progress bar and the
// four labels are left out, and every name has to match a name in controls().
const std::vector<const char*>& focus_order() {
    static const std::vector<const char*> order{
        "file_list",    "PushButton1",  "PushButton2", "PushButton3", "PushButton4",
        "PushButton5",  "name_sort",    "odd_even",    "last_insert", "after",
        "replace_page", "last_replace", "back_ground", "fore_ground", "last_pdf",
        "left_side",    "top_side",     "right_side",  "bottom_side",
    };
    return order;
}

}  // namespace combine_form
