/*
 * Creates labels, or adopts an existing field, under a tab page. Each widget gets an object name,
 * and the module window places it at fixed coordinates.
 */
#include "blank/form_parts.h"

#include "controls/module_window.h"

#include <QFontMetrics>
#include <QLabel>

namespace form_parts {

QLabel* label(module_window* window, QWidget* parent, const char* name, const QString& text, int left,
              int top, int width, int height, Qt::Alignment align, int point_size) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align | Qt::AlignVCenter);
    if (point_size > 0) {
        QFont font = l->font();
        font.setPointSize(point_size);
        // Point sizes differ between platforms; the hint must stay whole.
        while (font.pointSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > width) {
            font.setPointSize(font.pointSize() - 1);
        }
        l->setFont(font);
    }
    window->place(l, left, top, width, height);
    return l;
}

void place_field(module_window* window, QWidget* parent, QWidget* field, const char* name, int left, int top,
                 int width, int height) {
    // The field is reparented before it is placed, so its coordinates are taken within the tab
    // page.
    field->setParent(parent);
    field->setObjectName(name);
    window->place(field, left, top, width, height);
}

}  // namespace form_parts
