#pragma once

class QWidget;

// For a window whose title bar has no minimise button. Some window managers
// draw one on every dialog all the same (they ignore what the window asks for
// through its Motif hints), and minimising a modal window there also hides
// the windows it stands on, leaving the program's other windows blocked with
// nothing on screen to click. After this call the window, whenever it is
// minimised, comes straight back, together with the windows it stands on.
void refuse_minimising(QWidget* window);
