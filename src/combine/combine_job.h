#pragma once

#include <QString>
#include <QStringList>

// What one press of the combine window's run button asks for: the operation
// the option boxes chose and the listed files, top row first. A writer reads
// nothing of the window but this.
enum class CombineOperation {
    Concatenate,  // no option box ticked
    Interleave,   // "Interleave Files"
    LastPdf,      // "Combine each PDF with last PDF"
    Insert,       // "Insert Second PDF after page"
    Replace,      // "Replace pages"
    Merge,        // "Merge Last PDF as Background" or "... as Foreground"
    Join,         // one of the four "Join Last PDF on" sides
};

enum class MergeLayer { Background, Foreground };

enum class JoinSide { Left, Right, Top, Bottom };

struct CombineJob {
    CombineOperation operation = CombineOperation::Concatenate;
    // Full paths of the listed files, in list order; a file may stand twice.
    QStringList inputs;
    // The page typed after "Insert Second PDF after page", or the page or
    // range typed after "Replace pages", as typed.
    QString page_text;
    MergeLayer layer = MergeLayer::Background;
    JoinSide side = JoinSide::Left;
    // The operator's unit (Module1::pref_unit), in which a refusal of a page
    // size gives the largest a page can be.
    QString unit = QStringLiteral("pt");
};

// How a writer ended.
struct CombineResult {
    // Every output was written.
    bool ok = false;
    // The writer's own message, naming the file or the field at fault; shown
    // before the operation's failure text. Empty after a success.
    QString message;
    // The last output the writer named (written when `ok`).
    QString pdf_out;
    // The outputs actually written, in order.
    QStringList outputs;
};
