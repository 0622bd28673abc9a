/*
 * Turns a window's widget tree into plain text lines that tests compare: a layout line per named
 * control, a font line per control, and a list of overlapping pairs. Two depth-first walks over
 * `children()` share one filter (a non-empty name not starting with "qt_", and no descent into a
 * QTabBar), so every listing keeps the same building order. The overlap check adds ancestor walks
 * that find which stack page each control sits on and whether something above it was hidden.
 */
#include "support/widget_layout.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Right is tested before centre, so a flag set holding both reads "right"; justify or no
// horizontal flag reads "left".
QString alignment_of(Qt::Alignment a) {
    if (a & Qt::AlignRight) return QStringLiteral("right");
    if (a & Qt::AlignHCenter) return QStringLiteral("centre");
    return QStringLiteral("left");
}

// The fields, in order: name, class, window position, size, shown state, then optional marks. A
// shown label at 80,119 sized 440x33 might give "Label1 QLabel 80,119 440x33 shown centre |
// Hello".
void describe(const QWidget& window, const QWidget& w, QStringList& lines) {
    QString name = w.objectName();
    if (w.property("index").isValid())
        name += QLatin1Char('#') + QString::number(w.property("index").toInt());
    // Mapping to `window` gives the same coordinates however deep the control is nested.
    const QPoint at = w.mapTo(&window, QPoint(0, 0));
    QStringList line{name, QString::fromLatin1(w.metaObject()->className()),
                     QStringLiteral("%1,%2").arg(at.x()).arg(at.y()),
                     QStringLiteral("%1x%2").arg(w.width()).arg(w.height()),
                     w.isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")};
    if (!w.isEnabled()) line << QStringLiteral("disabled");
    // The text comes last, after a bar, so that blanks inside it read plainly.
    QString text;
    bool has_text = true;
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        line << alignment_of(label->alignment());
        text = label->text();
    } else if (const auto* field = qobject_cast<const QLineEdit*>(&w)) {
        line << alignment_of(field->alignment());
        text = field->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->isCheckable())
            line << (button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked"));
        text = button->text();
    } else {
        has_text = false;
    }
    // This compares resolved pixel sizes, not point sizes, so a font set in points and one set in
    // pixels compare alike.
    if (w.parentWidget() &&
        QFontInfo(w.font()).pixelSize() < QFontInfo(w.parentWidget()->font()).pixelSize()) {
        line << QStringLiteral("hint-font");
    }
    if (!w.styleSheet().isEmpty()) line << w.styleSheet();
    // An empty caption leaves a bare "|", so an empty text differs from a control that has no text
    // at all.
    if (has_text) line << QStringLiteral("|") + (text.isEmpty() ? QString() : QStringLiteral(" ") + text);
    lines << line.join(QLatin1Char(' '));
}

// Unnamed widgets are still walked into, so named controls inside an unnamed container are listed.
void walk(const QWidget& window, const QWidget& parent, QStringList& lines) {
    for (const QObject* child : parent.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w) continue;
        // The form's controls have names; the parts Qt builds inside them do not.
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            describe(window, *w, lines);
        }
        // A tab bar's scroll buttons are Qt's, not the form's.
        if (!qobject_cast<const QTabBar*>(w)) walk(window, *w, lines);
    }
}

// The named controls below `parent`, in building order.
void named_controls(const QWidget& parent, QList<const QWidget*>& found) {
    for (const QObject* child : parent.children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w) continue;
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) found << w;
        if (!qobject_cast<const QTabBar*>(w)) named_controls(*w, found);
    }
}

// The page `w` lies on in each tab panel (or other stack of pages) around it.
QHash<const QWidget*, const QWidget*> pages_of(const QWidget* w) {
    QHash<const QWidget*, const QWidget*> pages;
    // A tab panel's pages are children of a QStackedWidget, so each such ancestor maps that stack
    // to the page on the path to `w`.
    for (; w && w->parentWidget(); w = w->parentWidget()) {
        if (qobject_cast<const QStackedWidget*>(w->parentWidget())) pages.insert(w->parentWidget(), w);
    }
    return pages;
}

bool on_other_pages(const QWidget* first, const QWidget* second) {
    const auto second_pages = pages_of(second);
    const auto first_pages = pages_of(first);
    for (auto it = first_pages.begin(); it != first_pages.end(); ++it) {
        // A stack that is not around `second` defaults to `first`'s own page, so it never
        // separates the two. Only a stack holding both, on different pages, does.
        if (second_pages.value(it.key(), it.value()) != it.value()) return true;
    }
    return false;
}

// Hidden itself or inside a hidden control (a tab page counts as shown).
bool hidden_below(const QWidget& window, const QWidget* w) {
    for (; w && w != &window; w = w->parentWidget()) {
        // Only the widget's own hidden flag counts. A hidden child of a stack is a tab page that
        // is not current, so it counts as shown.
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return true;
    }
    return false;
}

QString name_of(const QWidget& w) {
    QString name = w.objectName();
    if (w.property("index").isValid())
        name += QLatin1Char('#') + QString::number(w.property("index").toInt());
    return name;
}

}  // namespace

QStringList widget_fonts(const QWidget& window) {
    QList<const QWidget*> controls;
    named_controls(window, controls);
    QStringList fonts;
    for (const QWidget* w : controls) {
        // Popups and menus are windows of their own and are skipped here.
        if (w->isWindow()) continue;
        const QFontInfo font(w->font());
        fonts << QStringLiteral("%1 %2 %3px").arg(name_of(*w), font.family()).arg(font.pixelSize());
    }
    return fonts;
}

QStringList overlapping_controls(const QWidget& window) {
    QList<const QWidget*> controls;
    named_controls(window, controls);
    controls.removeIf([&](const QWidget* w) { return hidden_below(window, w); });
    QStringList overlaps;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* first = controls.at(i);
        const QRect first_place(first->mapTo(&window, QPoint(0, 0)), first->size());
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* second = controls.at(j);
            // A control always lies within its container, so nesting is not an overlap.
            if (first->isAncestorOf(second) || second->isAncestorOf(first)) continue;
            if (on_other_pages(first, second)) continue;
            // QRect::intersects is false for an empty rectangle, so a control of zero size never
            // overlaps.
            if (first_place.intersects(QRect(second->mapTo(&window, QPoint(0, 0)), second->size())))
                overlaps << name_of(*first) + QStringLiteral(" over ") + name_of(*second);
        }
    }
    return overlaps;
}

QStringList widget_layout(const QWidget& window) {
    QStringList lines;
    walk(window, window, lines);
    return lines;
}

void expect_layout(const QWidget& window, const char* table) {
    // Blank lines in the table are dropped, so the table may start and end with a line break.
    const QStringList expected = QString::fromUtf8(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList actual = widget_layout(window);
    // The loop runs to the longer list; `value(i)` past the end gives an empty string, so a
    // missing or extra line fails with its 1-based number.
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
    }
}
