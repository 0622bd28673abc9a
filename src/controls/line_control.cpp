/*
 * Styles a frame control as a plain black one-pixel rule and sizes it from its two end points so
 * that it covers both ends.
 */
#include "controls/line_control.h"

#include "controls/module_window.h"

#include <QFrame>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

void lay_line(module_window& window, QWidget* line, const QLine& ends) {
    if (!line) return;
    const bool across = ends.y1() == ends.y2();
    if (auto* frame = qobject_cast<QFrame*>(line)) {
        frame->setFrameShape(across ? QFrame::HLine : QFrame::VLine);
        frame->setFrameShadow(QFrame::Plain);
        frame->setLineWidth(1);
        QPalette pal = frame->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(pal);
    }
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int left = std::min(ends.x1(), ends.x2());
    const int top = std::min(ends.y1(), ends.y2());
    if (across) {
        // Both ends are drawn, hence the +1: (10,5) to (40,5) gives a 31 x 1 line at left 10, and
        // equal ends give a 1 x 1 dot.
        window.place(line, left, top, std::abs(ends.dx()) + 1, 1);
    } else {
        window.place(line, left, top, 1, std::abs(ends.dy()) + 1);
    }
}
