#pragma once

class QLineEdit;

// Makes `field` select its whole text whenever it gets the keyboard focus, so
// the first key typed replaces the old value. Shared by the length fields, the
// ink fields of the custom colour dialog and the module windows' number fields.
void select_all_on_focus(QLineEdit* field);
