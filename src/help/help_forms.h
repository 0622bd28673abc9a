#pragma once

#include <QString>

#include <vector>

// What tells one help window from another: the nine are built alike and
// differ only in these.
struct help_form {
    // The help window's name, also its object name ("help_ups").
    QString name;
    QString title;
    // Top of the text area in the window; the n-up help sits a little lower.
    int text_top = 14;
    QString (*text)() = nullptr;
};

// The nine help windows, in the order of the module list.
const std::vector<help_form>& help_forms();

// The form of the help window named `name` (letter case ignored), or null
// when there is none of that name.
const help_form* find_help_form(const QString& name);
