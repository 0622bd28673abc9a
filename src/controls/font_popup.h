#pragma once

#include <QString>

class QComboBox;

// The font popups of the windows: their rows are the installed families the
// PDF engine embeds, and a font name stored on another machine may be none
// of them.
namespace font_popup {

// Selects the row of `popup` whose text is `name` (letter case ignored; the
// last such row), which runs the popup's change handler. When no row is
// `name` the popup shows `name` greyed with no row selected, so a stored
// face that is not installed stays in view, and in force, until the
// operator picks another; the change handler then sees row -1.
void show_font(QComboBox* popup, const QString& name);

}  // namespace font_popup
