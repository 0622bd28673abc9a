#pragma once

#include <QStringList>

class QWidget;

// Every named control below `window`, in building order, one line each:
// name (with #index for a member of a control set), class, place in window
// coordinates, size, shown or hidden, text, and the state a form sets at
// building (unticked/ticked, disabled, alignment, a smaller hint font, a
// caption colour). Comparing these lines proves two ways of building a form
// end with the same controls.
QStringList widget_layout(const QWidget& window);
