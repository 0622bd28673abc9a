#pragma once

#include <QRect>

class QWidget;

// The forms give every control a width measured with another platform's
// fonts; with the fonts here some captions need more. A label, button, check
// box or radio button whose one-line caption does not fit the width its form
// gives takes the width the caption needs, growing away from the side its
// caption keeps to: to the right when it keeps to the left (check boxes and
// radio buttons, with their box on the left), to the left when it keeps to
// the right, and both ways when it is centred (push buttons). No caption is
// ever cut, and a caption that fits keeps its form's place exactly.
namespace caption_fit {

// The width the one-line caption of `control` needs, its frame, margins and
// indicator included; 0 for a control that shows no one-line caption.
int needed_width(const QWidget& control);

// `form_rect` as given, or widened for the caption of `control`.
QRect fitted(const QWidget& control, const QRect& form_rect);

}  // namespace caption_fit
