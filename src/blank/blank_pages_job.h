#pragma once

#include "blank/blank_page_order.h"

#include <QString>
#include <QStringList>

// Everything one blank-pages run needs, read from the blank-pages form. Each
// number is the number value of its field's text (0 for an empty field).
struct BlankPagesJob {
    // The dropped or chosen files, in run order (Module1::files); an empty
    // entry stands for a dropped item that carried no file.
    QStringList inputs;
    // fblanks, lblanks, ablanks, vblanks and vpage.
    blank_order::Counts counts;
    // The text of `pg_after`, expanded for each input's page count.
    QString pg_after;
    // The text of `vpage` as typed, quoted in the interval message.
    QString vpage_text;
    // The operator's unit (Module1::pref_unit), in which a refusal of a page
    // size gives the largest a page can be.
    QString unit = QStringLiteral("pt");
};

// What the window does after the run.
struct BlankPagesResult {
    // The run went through: every input not left out got its output, and
    // there was at least one.
    bool ok = false;
    // The text for the message box; empty when the run ends silently.
    QString message;
    // The messages for inputs left out of the run because their output would
    // collide with another input's (run_outputs::clashes), shown first.
    QStringList left_out;
    // The input the run worked on last, and the last output it wrote (for
    // result viewing); empty when there was none.
    QString last_input;
    QString last_output;
};

// The texts of the blank-pages form, as typed.
struct BlankPagesForm {
    QString fblanks;
    QString lblanks;
    QString ablanks;
    QString pg_after;
    QString vblanks;
    QString vpage;
};

// The job of a form for the given inputs, in the operator's unit.
BlankPagesJob read_blank_pages_job(const BlankPagesForm& form, const QStringList& inputs);
