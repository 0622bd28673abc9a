/*
 * Measures the width a control's one-line caption needs and widens a form rectangle by the
 * shortfall. fitted calls needed_width, then grows the rectangle away from the caption's alignment
 * side, and returns it untouched when the caption already fits.
 */
#include "controls/caption_fit.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <cmath>

namespace caption_fit {

namespace {

// An empty caption or one with a line break counts as no one-line caption, so its control is never
// widened.
bool one_line(const QString& text) { return !text.isEmpty() && !text.contains(QLatin1Char('\n')); }

int push_button_width(const QPushButton& button) {
    if (!one_line(button.text())) return 0;
    // What the style itself puts around a caption, without the smallest
    // width some styles give every button: "-" keeps its narrow button.
    const QStyle* style = button.style();
    const double caption = QFontMetricsF(button.font()).size(Qt::TextShowMnemonic, button.text()).width();
    // Sums the caption's text width, with mnemonic ampersands not counted and rounded up, the
    // style's button margin and its frame on both sides; an icon adds its width plus a 4-pixel
    // gap.
    int width = int(std::ceil(caption)) + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    if (!button.icon().isNull()) width += button.iconSize().width() + 4;
    return width;
}

}  // namespace

int needed_width(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // A word-wrapping label can reflow into its given width, so it asks for nothing.
        if (label->wordWrap() || !one_line(label->text())) return 0;
        return label->sizeHint().width();
    }
    // A check box or radio button measures itself with its indicator and the
    // spacing before its caption.
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return one_line(box->text()) ? box->sizeHint().width() : 0;
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return one_line(radio->text()) ? radio->sizeHint().width() : 0;
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) return push_button_width(*button);
    return 0;
}

QRect fitted(const QWidget& control, const QRect& form_rect) {
    const int extra = needed_width(control) - form_rect.width();
    if (extra <= 0) return form_rect;
    Qt::Alignment side = Qt::AlignLeft;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        side = label->alignment() & Qt::AlignHorizontal_Mask;
    } else if (qobject_cast<const QPushButton*>(&control)) {
        side = Qt::AlignHCenter;
    }
    QRect rect = form_rect;
    if (side & Qt::AlignRight) {
        rect.setLeft(rect.left() - extra);
    } else if (side & Qt::AlignHCenter) {
        // An odd shortfall puts the extra pixel on the right: 5 pixels more moves the left edge
        // out by 2 and the right edge by 3.
        rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
    } else {
        rect.setRight(rect.right() + extra);
    }
    return rect;
}

}  // namespace caption_fit
