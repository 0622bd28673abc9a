/*
 * Maps each combine operation to the text the window shows: one text for success, one for failure,
 * and a row-count test with the text that refuses too few rows. The combine window asks rows_fit
 * before it runs a writer and shows rows_refused when the test fails. After the writer returns, it
 * shows success or, following any message of the writer's own, failure.
 */
#include "combine/combine_messages.h"

namespace combine_messages {

QString success(CombineOperation operation, int rows, const QString& output_name) {
    switch (operation) {
        case CombineOperation::Concatenate:
            return QString::number(rows) + QStringLiteral(" PDFs combined in ") + output_name;
        case CombineOperation::Interleave:
            return QStringLiteral("Interleaved PDF named ") + output_name + QStringLiteral(" created.");
        case CombineOperation::LastPdf:
            // There is one output for every listed file but the last, so four rows report "3
            // combined PDFs created.".
            return QString::number(rows - 1) + QStringLiteral(" combined PDFs created.");
        case CombineOperation::Insert:
            return QStringLiteral("Inserted PDF named ") + output_name + QStringLiteral(" created.");
        case CombineOperation::Replace:
            return QStringLiteral("Replaced PDF named ") + output_name + QStringLiteral(" created.");
        case CombineOperation::Merge:
            return QStringLiteral("Merged PDF named ") + output_name + QStringLiteral(" created.");
        case CombineOperation::Join:
            // Join breaks out of the switch so that the return after it gives every path through
            // the function a value.
            break;
    }
    return QStringLiteral("Joined PDF named ") + output_name + QStringLiteral(" created.");
}

QString failure(CombineOperation operation) {
    switch (operation) {
        case CombineOperation::Concatenate:
            return QStringLiteral("Unable to combine PDFs");
        case CombineOperation::Interleave:
            return QStringLiteral("Unable to interleave as Odd & Even");
        case CombineOperation::LastPdf:
            return QStringLiteral("Unable to interleave last PDF");
        case CombineOperation::Insert:
            return QStringLiteral("Unable to insert pages PDF");
        case CombineOperation::Replace:
            return QStringLiteral("Unable to replace pages in PDF");
        case CombineOperation::Merge:
            return QStringLiteral("Unable to merge PDFs");
        case CombineOperation::Join:
            break;
    }
    return QStringLiteral("Unable to join PDFs");
}

bool rows_fit(CombineOperation operation, int rows) {
    switch (operation) {
        case CombineOperation::Concatenate:
            return rows >= 1;
        // Every operation except concatenation falls through to the two-row test below.
        default:
            break;
    }
    // Insert and replace read the first two rows: a third row, which the
    // boxes let in once "Combine each PDF with last PDF" was ticked, is
    // passed over, not refused.
    return rows >= 2;
}

QString rows_refused(CombineOperation operation) {
    switch (operation) {
        case CombineOperation::Concatenate:
            return QStringLiteral("Select the PDF files to combine first.");
        case CombineOperation::Insert:
        case CombineOperation::Replace:
            return QStringLiteral("Two files should be selected.");
        case CombineOperation::LastPdf:
            return QStringLiteral("Atlease two files should be selected.");
        // Interleave, Merge and Join share the text below.
        default:
            break;
    }
    return QStringLiteral("Atleast two files should be selected.");
}

}  // namespace combine_messages
