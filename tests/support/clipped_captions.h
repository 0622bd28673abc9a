#pragma once

#include <QStringList>

class QWidget;

// Every label, push button, check box and radio button below `window` whose
// one-line caption is wider than the control shows it, measured with the
// control's own font: a label within its contents, a push button within its
// frame, a check box or radio button after its indicator and the style's
// spacing. One line each: the control's name, caption, and the width it has
// against the width its caption needs. Empty when every caption fits.
QStringList clipped_captions(const QWidget& window);
