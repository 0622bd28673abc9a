#pragma once

#include <QString>

// The texts of the help windows, one per module, as the help window's text
// area shows them: two sections, "USES :" and "HOW TO", of numbered items with
// a blank line between items, broken by hand into lines of at most 88
// characters, each line ended with CR LF.
namespace help_texts {

QString single_copy();
QString ups();
QString blank_page();
QString combine();

QString pdf_info();
QString defaults();
QString shapes();
QString variable_data();
QString blank_pdf();

// Gives every line break of `text` (written with LF) the CR LF ending.
QString with_crlf(const char* text);

}  // namespace help_texts
