/*
 * Turns each table entry into a Qt widget, in table order. create() picks the widget class by
 * kind, and build() names, parents, places, hides and files each widget, then chains the focus. An
 * entry without an index is filed by name in by_name_; an entry with an index goes into the list
 * of its name in sets_, so one name can hold several widgets. Radio buttons are gathered into one
 * QButtonGroup per group name, owned by the window. A progress bar is parented to the latest run
 * button seen earlier in the table, so the table must list that button first.
 */
#include "controls/form_table.h"

#include "controls/canvas.h"
#include "controls/color_picker.h"
#include "controls/measure.h"
#include "controls/module_window.h"
#include "controls/pdf_drop_button.h"
#include "controls/segmented_control.h"
#include "controls/up_down_arrows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

using namespace form_table;

namespace {

// Captions are stored as UTF-8 C strings, and every caption create() and the hint sizing use
// passes through this conversion.
QString caption_of(const Control& c) { return QString::fromUtf8(c.caption); }

// Every result is centred vertically, and Default and Left both end at the left alignment below;
// for example, Right gives AlignRight | AlignVCenter.
Qt::Alignment alignment(Align align) {
    switch (align) {
        case Align::Centre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Align::Left:
        case Align::Default:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// With auto-default off, the button does not become the dialog's default when it takes focus. Only
// callers passing false, the bevel and run buttons, also lose keyboard focus.
QPushButton* button_without_default(QPushButton* button, bool takes_focus) {
    button->setAutoDefault(false);
    if (!takes_focus) button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A square control counts as horizontal because equal sides pass the >= test; 100×20 is horizontal
// and 20×100 vertical.
Qt::Orientation orientation(const Control& c) { return c.width >= c.height ? Qt::Horizontal : Qt::Vertical; }

// Makes one column per tab-separated heading, so "Name\tSize" gives two columns. An empty caption
// still splits into one empty heading, giving one column with the header row hidden. Rows are
// selected whole, one at a time, and never edited in place.
QTableWidget* list_box(const QString& caption, QWidget* parent) {
    auto* list = new QTableWidget(parent);
    const QStringList headings = caption.split(QLatin1Char('\t'));
    list->setColumnCount(int(headings.size()));
    list->setHorizontalHeaderLabels(headings);
    list->horizontalHeader()->setVisible(!caption.isEmpty());
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->setVisible(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    return list;
}

// Builds the bare widget from the kind, caption, alignment and the flags needed at creation;
// build() handles naming, placing and the remaining flags. The null at the end is reached only by
// a value outside the enumeration.
QWidget* create(const Control& c, QWidget* parent) {
    const QString caption = caption_of(c);
    switch (c.kind) {
        case Kind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(alignment(c.align));
            label->setTextFormat(Qt::PlainText);
            label->setFocusPolicy(Qt::NoFocus);
            // The green flags colour only labels; create() ignores them for every other kind.
            if (c.flags & kJobGreen) label->setStyleSheet(QStringLiteral("color: #008A39;"));
            if (c.flags & kPlateGreen) label->setStyleSheet(QStringLiteral("color: #007936;"));
            return label;
        }
        case Kind::TextField:
        case Kind::Measure:
        case Kind::MeasureN: {
            // measure and measure_n convert to QLineEdit here, so the three kinds share the
            // alignment and starting-text code.
            QLineEdit* field = c.kind == Kind::TextField ? new QLineEdit(parent)
                               : c.kind == Kind::Measure ? new measure(parent)
                                                         : new measure_n(parent);
            field->setAlignment(alignment(c.align));
            field->setText(caption);
            return field;
        }
        case Kind::CheckBox: {
            auto* box = new QCheckBox(caption, parent);
            box->setChecked(c.flags & kTicked);
            return box;
        }
        case Kind::PopupMenu:
            return new QComboBox(parent);
        case Kind::UnitPopup: {
            // Never shown and never moved off its first row.
            auto* popup = new QComboBox(parent);
            popup->addItems({"Change Units to", "mm", "in", "cm"});
            popup->setCurrentIndex(0);
            return popup;
        }
        case Kind::ColorPicker:
            return new color_picker(parent);
        case Kind::PushButton:
            return button_without_default(new QPushButton(caption, parent), true);
        case Kind::BevelButton:
            return button_without_default(new QPushButton(caption, parent), false);
        case Kind::RunButton:
            // pdf_drop_button converts to QPushButton here, so it gets the same no-default,
            // no-focus treatment as a bevel button.
            return button_without_default(new pdf_drop_button(caption, parent), false);
        case Kind::ProgressBar: {
            auto* bar = new QProgressBar(parent);
            // The bar starts empty on a 0–100 scale with its percentage text hidden.
            bar->setRange(0, 100);
            bar->setValue(0);
            bar->setTextVisible(false);
            return bar;
        }
        case Kind::ListBox:
            return list_box(caption, parent);
        case Kind::RadioButton: {
            auto* button = new QRadioButton(caption, parent);
            button->setAutoExclusive(false);  // its group decides
            button->setChecked(c.flags & kTicked);
            return button;
        }
        case Kind::Slider:
            return new QSlider(orientation(c), parent);
        case Kind::ScrollBar:
            return new QScrollBar(orientation(c), parent);
        case Kind::UpDownArrows:
            return new up_down_arrows(parent);
        case Kind::TextArea: {
            auto* area = new QPlainTextEdit(caption, parent);
            // kReadOnly is applied here for text areas; build() applies the same flag to line
            // edits.
            area->setReadOnly(c.flags & kReadOnly);
            return area;
        }
        case Kind::GroupBox:
            return new QGroupBox(caption, parent);
        case Kind::Canvas:
            return new canvas(parent);
        case Kind::SegmentedControl:
            // Splits the caption on '|', so "A|B|C" gives three segments.
            return new segmented_control(caption.split(QLatin1Char('|')), parent);
        case Kind::Line: {
            auto* line = new QFrame(parent);
            // A 200×1 line draws horizontal and a 1×200 line vertical, by orientation().
            line->setFrameShape(orientation(c) == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
            line->setFrameShadow(QFrame::Plain);
            return line;
        }
    }
    return nullptr;
}

// The hints are set smaller than the other captions: 10 and 11 points
// against a 12-point system font, scaled to the window's font, which is
// given in pixels. A hint is read whole or not at all, so it shrinks further
// until it fits its width.
void set_hint_font(QWidget* widget, const Control& c) {
    QFont font = widget->font();
    // QFontInfo gives the pixel size the inherited window font actually resolves to, which the
    // scaling starts from.
    const int window_size = QFontInfo(font).pixelSize();
    // kFont10 wins when both flags are set. With a 12-pixel window font, kFont10 gives 10 pixels
    // and kFont11 gives 11.
    font.setPixelSize(qRound(window_size * (c.flags & kFont10 ? 10.0 : 11.0) / 12.0));
    // The font shrinks one pixel at a time while the caption is wider than the control, and stops
    // at 8 pixels even if the caption still overflows.
    while (font.pixelSize() > 8 && QFontMetricsF(font).horizontalAdvance(caption_of(c)) > c.width) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    widget->setFont(font);
}

}  // namespace

// All lookup maps are cleared first, so after a second build the lookups find only the latest
// table's controls.
void form_controls::build(module_window& window, const std::vector<Control>& table,
                          const std::vector<const char*>& focus_order, QWidget* page) {
    window_ = &window;
    if (!page) page = window.first_tab();
    by_name_.clear();
    sets_.clear();
    radio_groups_.clear();
    unit_labels_.clear();
    QWidget* run_button = nullptr;
    QPoint run_corner;
    for (const Control& c : table) {
        // A progress bar goes into the latest run button, a kOffPanel control onto the window
        // itself, and every other control onto the page.
        const bool in_run_button = c.kind == Kind::ProgressBar;
        QWidget* parent = in_run_button           ? run_button
                          : (c.flags & kOffPanel) ? static_cast<QWidget*>(&window)
                                                  : page;
        QWidget* widget = create(c, parent);
        // The object name is the key for by_name_, sets_, the action_button test and the default
        // radio group, so it must be set before any of them.
        widget->setObjectName(QString::fromUtf8(c.name));
        if (c.flags & kDisabled) widget->setEnabled(false);
        // Measure fields derive from QLineEdit, so kReadOnly reaches them through this cast as
        // well.
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && (c.flags & kReadOnly))
            field->setReadOnly(true);
        // The hint font is sized after parenting because it starts from the font the widget
        // inherits from its parent.
        if (c.flags & (kFont10 | kFont11)) set_hint_font(widget, c);

        if (in_run_button) {
            // The bar's place is given in window coordinates; its parent is the button.
            widget->setGeometry(c.left - run_corner.x(), c.top - run_corner.y(), c.width, c.height);
        } else {
            window.place(widget, c.left, c.top, c.width, c.height);
        }
        // The bar lies in the run button, whether it takes drops or not.
        if (c.kind == Kind::RunButton ||
            (c.kind == Kind::BevelButton && widget->objectName() == "action_button")) {
            run_button = widget;
            run_corner = QPoint(c.left, c.top);
        }
        // Both Never and Later start hidden; only Shown::Yes leaves the widget visible.
        if (c.shown != Shown::Yes) widget->hide();

        if (c.index >= 0) {
            // The index is also stored as a Qt property, so it can be read from the widget alone.
            widget->setProperty("index", c.index);
            QList<QWidget*>& set = sets_[widget->objectName()];
            // The set grows to fit, with null gaps: index 3 in an empty set makes four slots, the
            // first three null. A repeated index replaces the earlier widget.
            if (set.size() <= c.index) set.resize(c.index + 1);
            set[c.index] = widget;
            if (auto* label = qobject_cast<QLabel*>(widget);
                label && widget->objectName() == QLatin1String("unit_label")) {
                // Labels named unit_label are filed a second time, typed, in unit_labels_ at the
                // same index.
                if (unit_labels_.size() <= c.index) unit_labels_.resize(c.index + 1);
                unit_labels_[c.index] = label;
            }
        } else {
            // Only unindexed controls go in by_name_, and control() does not look in sets_.
            by_name_.insert(widget->objectName(), widget);
        }
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            // With no group given, the button's own name is its group, so indexed buttons that
            // share a name exclude each other.
            const QString group = c.group ? QString::fromUtf8(c.group) : widget->objectName();
            QButtonGroup*& buttons = radio_groups_[group];
            if (!buttons) {
                // The window, not this object, owns each group. A QButtonGroup is exclusive by
                // default.
                buttons = new QButtonGroup(&window);
                buttons->setObjectName(group);
            }
            // The button's id is its set index; an unindexed button passes -1, and QButtonGroup
            // then assigns an automatic id.
            buttons->addButton(radio, c.index);
        }
    }

    // Each consecutive pair found in by_name_ is linked. An unknown or indexed name sets previous
    // to null, so in the order a, x, b with x unknown, a and b are not linked.
    QWidget* previous = nullptr;
    for (const char* name : focus_order) {
        QWidget* next = by_name_.value(QString::fromUtf8(name));
        if (previous && next) QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // The chain ends at the HELP button only when the last listed name was found.
    if (previous && window.help_button()) QWidget::setTabOrder(previous, window.help_button());
}

QWidget* form_controls::control(const QString& name) const {
    if (QWidget* widget = by_name_.value(name)) return widget;
    // Before build() there is no window, so the frame's controls cannot be found and only the name
    // map answers.
    if (!window_) return nullptr;
    // The frame's controls belong to the form too.
    if (name == QLatin1String("help_button")) return window_->help_button();
    if (name == QLatin1String("copyright_label")) return window_->copyright_label();
    if (name == QLatin1String("Canvas1")) return window_->Canvas1();
    if (name == QLatin1String("TabPanel1")) return window_->TabPanel1();
    return nullptr;
}

QWidget* form_controls::member(const QString& name, int index) const {
    // An unknown name gives an empty list, so every index returns null; gaps within a set return
    // null too.
    const QList<QWidget*> set = sets_.value(name);
    return index >= 0 && index < set.size() ? set.at(index) : nullptr;
}

QLabel* form_controls::unit_label(int index) const {
    // Out-of-range indices, negative ones included, return null, and so do gaps the resize left.
    if (index < 0 || index >= unit_labels_.size()) return nullptr;
    return unit_labels_.at(index);
}
