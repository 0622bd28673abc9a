#pragma once

#include <QString>
#include <QtGlobal>

// The description fields an operator may type into the job text of the
// imposition writers: "[filename]", "[date]", "[page]" and "[pageof]".
namespace imposition {

// `text` with every field replaced, letter case ignored, in this order: the
// input's file name (extension included), the date text, the running number
// (the sheet or sheet side), and the running number " of " the total. Each
// pass works on the result of the one before, so a field that the file name
// brings in is replaced too.
QString expand_description(const QString& text, const QString& file_name, qint64 number, qint64 total,
                           const QString& date);

// The same with today's date (DD-MM-YYYY).
QString expand_description(const QString& text, const QString& file_name, qint64 number, qint64 total);

}  // namespace imposition
