#include "support/widget_layout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString alignment_of(Qt::Alignment a) {
    if (a & Qt::AlignRight) return QStringLiteral("right");
    if (a & Qt::AlignHCenter) return QStringLiteral("centre");
    return QStringLiteral("left");
}

void describe(const QWidget& window, const QWidget& w, QStringList& lines) {
    QString name = w.objectName();
    if (w.property("index").isValid())
        name += QLatin1Char('#') + QString::number(w.property("index").toInt());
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
    if (w.parentWidget() && w.font().pointSizeF() < w.parentWidget()->font().pointSizeF()) {
        line << QStringLiteral("hint-font");
    }
    if (!w.styleSheet().isEmpty()) line << w.styleSheet();
    if (has_text) line << QStringLiteral("|") + (text.isEmpty() ? QString() : QStringLiteral(" ") + text);
    lines << line.join(QLatin1Char(' '));
}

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

}  // namespace

QStringList widget_layout(const QWidget& window) {
    QStringList lines;
    walk(window, window, lines);
    return lines;
}

void expect_layout(const QWidget& window, const char* table) {
    const QStringList expected = QString::fromUtf8(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList actual = widget_layout(window);
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i + 1;
    }
}
