#pragma once

#include <QRect>

class QWidget;

// The forms give every control's place in window coordinates, also for the
// controls that lie on a tab page. A tab page only learns its own place inside
// the tab panel once the panel is laid out (at its first show), so a control on
// a page is moved again whenever its page moves or resizes.
//
// Places `control` so that its rectangle, in the coordinates of `window`,
// is `window_rect`, widened where its caption needs more (caption_fit.h); the
// caption is measured again when its parent is shown and whenever it no
// longer fits. `window` must be an ancestor of `control`.
void place_in_window(QWidget* control, QWidget* window, const QRect& window_rect);
