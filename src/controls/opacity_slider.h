#pragma once

class QSlider;

// An opacity slider beside its percent field: 0 to 100 in steps of 1 (20 a
// page), reporting while the thumb is dragged, no tick marks, at 100.
void set_up_opacity_slider(QSlider* slider);
