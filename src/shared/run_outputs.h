#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The inputs of one run whose outputs would collide. Two inputs may name one
// output (Job.pdf and Job.PDF both give Job_ups.pdf), and an input's output
// may be another input of the same run (a.pdf gives a_single.pdf, dropped
// beside it). Writing such an output would overwrite the first one's result
// or destroy an input, so such an input is left out of the run.
namespace run_outputs {

// For each input, in order: "" when it may be written, or the message that
// leaves it out, naming both files. `output_of` gives an input's output (a
// file, or the folder a run fills). An input is left out when its output is
// the output of an earlier input that was not left out, or when its output
// is, or holds, an input of the run.
QStringList clashes(const QStringList& inputs, const std::function<QString(const QString&)>& output_of);

}  // namespace run_outputs
