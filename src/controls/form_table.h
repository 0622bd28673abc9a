#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class QButtonGroup;
class QLabel;
class QWidget;
class module_window;

// A module window's form as data: every control with its class, place (window
// coordinates), caption or starting text, starting state and visibility.
// Building creates each control, names it and applies its values before any
// handler is connected, so the form's own values run no handler.
namespace form_table {

enum class Kind {
    Label,
    TextField,
    Measure,   // length field
    MeasureN,  // signed length field
    CheckBox,
    PopupMenu,
    UnitPopup,    // the never-shown "Change Units to" popup
    ColorPicker,  // fills itself with the twelve colours and selects Black
    PushButton,
    BevelButton,  // a button that takes no keyboard focus
    RunButton,    // `action_button`: the PDF drop button
    ProgressBar,  // lies inside the run button (a RunButton, or a BevelButton named `action_button`)
    ListBox,      // rows under headings: caption = headings joined by '\t' (none: one column, no heading row)
    RadioButton,  // exclusive with the other buttons of its `group`
    Slider,       // horizontal when wider than high; the window sets its range
    ScrollBar,    // horizontal when wider than high; the window sets its range
    UpDownArrows,      // up_down_arrows: one place up, one place down
    TextArea,          // several lines of plain text
    GroupBox,          // a captioned frame drawn behind the controls it frames (not their parent)
    Canvas,            // canvas: a surface the window paints and whose mouse it hears
    SegmentedControl,  // caption = items joined by '|'; none selected at first
    Line,              // a thin horizontal or vertical line, by its shape
};

enum class Shown {
    Yes,    // seen once the window has opened
    Never,  // exists and holds a value, but the operator never sees it
    Later,  // hidden at first; the handlers show and hide it
};

enum class Align { Default, Left, Centre, Right };

// Extra starting state of a control.
enum Flag : unsigned {
    kNone = 0,
    kTicked = 1u << 0,
    kDisabled = 1u << 1,
    kFont10 = 1u << 2,
    kFont11 = 1u << 3,
    kJobGreen = 1u << 4,    // the caption colour of the clickable "Job" label
    kPlateGreen = 1u << 5,  // the caption colour of the "Plate" label
    kOffPanel = 1u << 6,    // lies on the window itself, not on the tab page
    kReadOnly = 1u << 7,    // a text field or area the operator cannot edit
};

struct Control {
    const char* name;
    int index;  // member index within a control set of one name (`unit_label`, `line_box`), else -1
    Kind kind;
    const char* caption;  // caption or starting text, as stored ("&&" shows as "&")
    Align align;
    int left, top, width, height;
    Shown shown;
    unsigned flags;
    // Radio buttons of one group name exclude each other; none: the button's name.
    const char* group = nullptr;
};

}  // namespace form_table

// The controls a form table built on a module window, found by name.
class form_controls {
public:
    // Builds every control of `table` on `window` (the tab page unless it
    // lies off the panel; the progress bar inside the run button built before
    // it), hides what is not shown at first, and chains the keyboard focus in
    // `focus_order`, ending at the frame's HELP button. `page` is the tab page
    // the controls go on; null for the window's first tab.
    void build(module_window& window, const std::vector<form_table::Control>& table,
               const std::vector<const char*>& focus_order, QWidget* page = nullptr);

    // Any control of the form by its name, the frame's own included; null for
    // an unknown name. A member of a control set (built with an index) is
    // reached through member().
    QWidget* control(const QString& name) const;
    template <class T>
    T* control_as(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }

    // The member `index` of the control set `name`; null for an index without
    // a member.
    QWidget* member(const QString& name, int index) const;
    template <class T>
    T* member_as(const QString& name, int index) const {
        return qobject_cast<T*>(member(name, index));
    }
    // The members of a control set by index; gaps are null.
    QList<QWidget*> members(const QString& name) const { return sets_.value(name); }

    // The radio buttons of one group name; null for an unknown group.
    QButtonGroup* radio_group(const QString& group) const { return radio_groups_.value(group); }

    // The member `index` of `unit_label`; null for an index without a member.
    QLabel* unit_label(int index) const;
    const QList<QLabel*>& unit_labels() const { return unit_labels_; }

private:
    const module_window* window_ = nullptr;
    QHash<QString, QWidget*> by_name_;
    QHash<QString, QList<QWidget*>> sets_;
    QHash<QString, QButtonGroup*> radio_groups_;
    QList<QLabel*> unit_labels_;
};
