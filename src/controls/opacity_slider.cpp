#include "controls/opacity_slider.h"

#include <QSlider>

void set_up_opacity_slider(QSlider* slider) {
    slider->setRange(0, 100);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTracking(true);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setValue(100);
}
