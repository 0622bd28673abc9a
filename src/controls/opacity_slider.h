#pragma once

#include <functional>

class QLineEdit;
class QObject;
class QSlider;

// An opacity slider beside its percent field: 0 to 100 in steps of 1 (20 a
// page), reporting while the thumb is dragged, no tick marks, at 100.
void set_up_opacity_slider(QSlider* slider);

// Keeps a percent field and its slider together: typing in the field calls
// `typed(field, slider)`, moving the slider calls `moved(slider, field)`.
// What each does is the window's own; `context` ends the connections.
void connect_opacity_pair(QObject* context, QLineEdit* field, QSlider* slider,
                          std::function<void(QLineEdit*, QSlider*)> typed,
                          std::function<void(QSlider*, QLineEdit*)> moved);
