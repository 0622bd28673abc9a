#include "support/widget_layout.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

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
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        line << alignment_of(label->alignment()) << QLatin1Char('"') + label->text() + QLatin1Char('"');
    } else if (const auto* field = qobject_cast<const QLineEdit*>(&w)) {
        line << alignment_of(field->alignment()) << QLatin1Char('"') + field->text() + QLatin1Char('"');
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        if (button->isCheckable())
            line << (button->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked"));
        line << QLatin1Char('"') + button->text() + QLatin1Char('"');
    }
    if (w.parentWidget() && w.font().pointSizeF() < w.parentWidget()->font().pointSizeF()) {
        line << QStringLiteral("hint-font");
    }
    if (!w.styleSheet().isEmpty()) line << w.styleSheet();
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
        walk(window, *w, lines);
    }
}

}  // namespace

QStringList widget_layout(const QWidget& window) {
    QStringList lines;
    walk(window, window, lines);
    return lines;
}
