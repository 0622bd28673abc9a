/*
 * Holds the table of nine help forms, built on first use, and finds one by name with a linear,
 * case-insensitive scan; help_window builds its dialog from the form found.
 */
#include "help/help_forms.h"

#include "help/help_texts.h"

const std::vector<help_form>& help_forms() {
    // A function-local static, built once, so the references and pointers handed out stay valid
    // until the program exits.
    static const std::vector<help_form> forms{
        {"help_single_copy", "SINGLE COPY - Help", 14, &help_texts::single_copy},
        {"help_ups", "MULTIPLE COPIES - Help", 20, &help_texts::ups},
        {"help_blank_page", "BLANK PAGE - Help", 14, &help_texts::blank_page},
        {"help_combine", "COMBINE - Help", 14, &help_texts::combine},
        {"help_pdf_info", "HELP PDF INFO - Help", 14, &help_texts::pdf_info},
        {"help_defaults", "DEFAULTS - Help", 14, &help_texts::defaults},
        {"help_shapes", "SHAPES - Help", 14, &help_texts::shapes},
        {"help_variable_data", "VARIABLE DATA - Help", 14, &help_texts::variable_data},
        {"help_blank_pdf", "BLANK PDF - Help", 14, &help_texts::blank_pdf},
    };
    return forms;
}

const help_form* find_help_form(const QString& name) {
    for (const help_form& form : help_forms()) {
        // Of two names differing only in case, the first listed wins; "HELP_UPS" finds help_ups.
        if (form.name.compare(name, Qt::CaseInsensitive) == 0) return &form;
    }
    return nullptr;
}
