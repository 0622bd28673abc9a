#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;
class module_window;

// The labels and fields of the blank-pages and blank-PDF forms, each put on
// `parent`, named, and placed in window coordinates.
namespace form_parts {

QLabel* label(module_window* window, QWidget* parent, const char* name, const QString& text, int left,
              int top, int width, int height, Qt::Alignment align = Qt::AlignLeft, int point_size = 0);

void place_field(module_window* window, QWidget* parent, QWidget* field, const char* name, int left, int top,
                 int width, int height);

// `f`, created by the caller with its own class, put in its place.
template <class Field>
Field* field(module_window* window, QWidget* parent, Field* f, const char* name, int left, int top, int width,
             int height) {
    place_field(window, parent, f, name, left, top, width, height);
    return f;
}

}  // namespace form_parts
