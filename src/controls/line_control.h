#pragma once

#include <QLine>

class QWidget;
class module_window;

// Lays a one-pixel line control (a form table's Line) from one end point to
// the other, both in window coordinates and both drawn. The line runs
// across or down, as the lines of a page frame or a measuring box do; it
// lets every press through to what lies under it.
void lay_line(module_window& window, QWidget* line, const QLine& ends);
