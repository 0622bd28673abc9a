/*
 * Sets a slider's opacity range and links it to its percent field through callbacks the window
 * supplies.
 */
#include "controls/opacity_slider.h"

#include <QLineEdit>
#include <QSlider>

void set_up_opacity_slider(QSlider* slider) {
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTracking(true);
    slider->setTickPosition(QSlider::NoTicks);
    // The range is set first so that 100 is not clamped to QSlider's default maximum of 99.
    slider->setValue(100);
}

void connect_opacity_pair(QObject* context, QLineEdit* field, QSlider* slider,
                          std::function<void(QLineEdit*, QSlider*)> typed,
                          std::function<void(QSlider*, QLineEdit*)> moved) {
    QObject::connect(field, &QLineEdit::textChanged, context,
                     [field, slider, typed = std::move(typed)] { typed(field, slider); });
    QObject::connect(slider, &QSlider::valueChanged, context,
                     [field, slider, moved = std::move(moved)] { moved(slider, field); });
}
