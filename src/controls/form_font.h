#pragma once

#include <QFont>
#include <QWidget>

// Every window of the program places its controls in pixels, laid out for one
// font. A desktop set to a larger font would widen the captions and the
// fields' text past the places the forms give them, so each window takes this
// font itself, whatever the desktop's is; its controls inherit it, the fields
// and text areas included, as their fixed heights are made for it. Boxes and
// dialogs that lay themselves out (message boxes, file choosers, popup lists)
// keep the desktop's font.
//
// The family is installed with the program and is the one the desktop's
// default sans-serif font stands for on a stock system, and 12 pixels is that
// font's 9 points at the standard 96 dots per inch, so the forms look as they
// were laid out. Pixels, not points, so that no font or resolution setting of
// the desktop moves a control.
//
// Header only: the uninstaller, which links nothing of the main program, uses
// it too.
inline QFont form_font() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Gives `window` (a top-level window) the forms' font, for every control on it.
inline void use_form_font(QWidget& window) { window.setFont(form_font()); }
