/*
 * Walks every widget under a window, asks room_and_need for the width the control gives its
 * caption and the width the caption needs, and reports each control whose need exceeds its room.
 * room_and_need picks its measure by the control's type: a label measures plain text by its
 * advance and rich text by a margin-free QTextDocument, a check box or radio button adds the
 * style's indicator and spacing, and a push button loses its frame on both sides. Any other
 * widget, a wrapped label and an empty or multi-line caption give {0, 0}, which never counts as
 * clipped.
 */
#include "support/clipped_captions.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>

#include <cmath>

namespace {

// The width of a caption as the control draws it ('&' marks a mnemonic on
// buttons, and shows as itself on a label).
int caption_width(const QWidget& control, const QString& text, bool mnemonic) {
    const QFontMetricsF metrics(control.font());
    // Measuring with Qt::TextShowMnemonic leaves the '&' out, so "&Open" is measured as "Open";
    // the ceiling rounds up, so a caption 80.2 px wide needs 81 px.
    return int(std::ceil(mnemonic ? metrics.size(Qt::TextShowMnemonic, text).width()
                                  : metrics.horizontalAdvance(text)));
}

// An empty caption counts as none, so its control is measured as {0, 0}.
bool one_line(const QString& text) { return !text.isEmpty() && !text.contains(QLatin1Char('\n')); }

// The room a control gives its caption and the width the caption takes;
// {0, 0} when it shows no one-line caption.
std::pair<int, int> room_and_need(const QWidget& w) {
    const QStyle* style = w.style();
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        const QString text = label->text();
        // A wrapped label can spread its text over more lines, so its width is no limit.
        if (label->wordWrap() || !one_line(text)) return {0, 0};
        // AutoText is measured as rich only when Qt::mightBeRichText guesses that it is markup.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            // With no margin the ideal width is the text alone, the same measure as the label's
            // contents rect.
            document.setDocumentMargin(0);
            document.setHtml(text);
            return {label->contentsRect().width(), int(std::ceil(document.idealWidth()))};
        }
        return {label->contentsRect().width(), caption_width(w, text, false)};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
        if (!one_line(box->text())) return {0, 0};
        // The room is the whole widget, so the need must include the indicator and the gap after
        // it.
        return {w.width(), caption_width(w, box->text(), true) +
                               style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w)};
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&w)) {
        if (!one_line(radio->text())) return {0, 0};
        return {w.width(), caption_width(w, radio->text(), true) +
                               style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
                               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w)};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (!one_line(button->text())) return {0, 0};
        // The frame is taken from both sides: a 100 px button with a 2 px frame leaves 96 px.
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w);
        return {w.width() - frame, caption_width(w, button->text(), true)};
    }
    return {0, 0};
}

}  // namespace

QStringList clipped_captions(const QWidget& window) {
    QStringList clipped;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // The parts Qt builds inside its own controls are not the form's.
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        const auto [room, need] = room_and_need(*w);
        // need <= room passes every control that returned {0, 0}.
        if (need <= room) continue;
        const QString text = qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
                             : qobject_cast<const QAbstractButton*>(w)
                                 ? qobject_cast<const QAbstractButton*>(w)->text()
                                 : QString();
        // One line per control, such as `okButton "Save": 60 px for 72 px`, named by its class
        // when it has no object name.
        clipped << QStringLiteral("%1 \"%2\": %3 px for %4 px")
                       .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                      : w->objectName(),
                            text)
                       .arg(room)
                       .arg(need);
    }
    return clipped;
}
