#pragma once

#include <QStringList>

class QWidget;

// Every named control below `window`, in building order, one line each:
// name (with #index for a member of a control set), class, place in window
// coordinates, size, shown or hidden, the state a form sets at building
// (disabled, alignment, unticked/ticked, a smaller hint font, a caption
// colour) and, after a bar, the caption or text. Comparing these lines proves two ways of building a form
// end with the same controls.
QStringList widget_layout(const QWidget& window);

// Expects `window`'s layout to be `table`, lines apart by '\n', line by line.
void expect_layout(const QWidget& window, const char* table);
