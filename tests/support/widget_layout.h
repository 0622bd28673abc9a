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

// The font every named control below `window` draws in, one line each: name,
// family and pixel size. Menus and popup lists, which lay themselves out, are
// left out.
QStringList widget_fonts(const QWidget& window);

// Every pair of named controls below `window` whose places overlap, one line
// each ("first over second", in building order), leaving out a control and
// what lies inside it, hidden controls, and controls on different pages of a
// tab panel, which never show together.
QStringList overlapping_controls(const QWidget& window);

// Expects `window`'s layout to be `table`, lines apart by '\n', line by line.
void expect_layout(const QWidget& window, const char* table);
