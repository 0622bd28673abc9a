#pragma once

#include "combine/combine_job.h"

#include <QString>

// The texts a combine run ends with, one pair per operation.
namespace combine_messages {

// After a writer that went through: `rows` is the number of listed files,
// `output_name` the file name of the last output.
QString success(CombineOperation operation, int rows, const QString& output_name);
// After a writer that gave up (after its own message, if it had one).
QString failure(CombineOperation operation);

// Whether the operation can run on `rows` listed files (the concatenation
// one or more, the others two or more; insert and replace use the first two),
// and the text that refuses fewer.
bool rows_fit(CombineOperation operation, int rows);
QString rows_refused(CombineOperation operation);

}  // namespace combine_messages
