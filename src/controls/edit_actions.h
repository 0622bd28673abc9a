#pragma once

class QWidget;

// The standard text-editing commands, applied to whichever text control has
// the keyboard focus. Anything that is not a text control is left alone.
namespace edit_actions {

enum class Kind { Undo, Cut, Copy, Paste, Delete, SelectAll };

// Returns true when `target` is a text control the command was applied to.
bool apply(Kind kind, QWidget* target);

}  // namespace edit_actions
