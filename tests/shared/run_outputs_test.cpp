// Inputs of one run whose outputs would collide are left out, one message
// each, naming both files.
#include "shared/run_outputs.h"
#include "shared/output_files.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// Names the output beside the input as output_files::output_path does, so /jobs/a.pdf gives
// /jobs/a_ups.pdf.
QString ups(const QString& in) { return output_files::output_path(in, "_ups.pdf"); }
// Names an output folder under /jobs from the input's complete base name, whatever folder the
// input is in: /jobs/in.pdf gives /jobs/Variable Pages from in.
QString stacks(const QString& in) { return "/jobs/Variable Pages from " + QFileInfo(in).completeBaseName(); }

TEST(RunOutputs, LeavesOutWhatWouldOverwriteAnotherInputOrOutput) {
    struct Case {
        const char* name;
        QStringList inputs;
        // Maps one input path to its output path; ups and stacks both fit this plain function
        // pointer.
        QString (*output_of)(const QString&);
        // Holds one entry per input, in input order: empty for an input that is kept, else the
        // message for leaving it out.
        QStringList expected;
    };
    // In a collision the earlier input is kept, unless its output is itself an input. A left-out
    // input's output is not claimed, so a.PDF is reported only against the input a_ups.pdf and not
    // against the left-out a.pdf.
    const Case cases[] = {
        {"distinct outputs", {"/jobs/a.pdf", "/jobs/b.pdf", "/other/a.pdf"}, ups, {"", "", ""}},
        {"one name in two cases",
         {"/jobs/Job.pdf", "/jobs/Job.PDF"},
         ups,
         {"", "Job.PDF is left out: its output Job_ups.pdf is also the output of Job.pdf in this run."}},
        {"an output that is a later input",
         {"/jobs/a.pdf", "/jobs/a_ups.pdf"},
         ups,
         {"a.pdf is left out: its output a_ups.pdf is an input of this run.", ""}},
        {"an output that is an earlier input",
         {"/jobs/a_ups.pdf", "/jobs/a.pdf"},
         ups,
         {"", "a.pdf is left out: its output a_ups.pdf is an input of this run."}},
        {"a left-out input claims nothing",
         {"/jobs/a.pdf", "/jobs/a_ups.pdf", "/jobs/a.PDF"},
         ups,
         {"a.pdf is left out: its output a_ups.pdf is an input of this run.", "",
          "a.PDF is left out: its output a_ups.pdf is an input of this run."}},
        {"an output folder that holds an input",
         {"/jobs/in.pdf", "/jobs/Variable Pages from in/in_1.pdf"},
         stacks,
         {"in.pdf is left out: its output Variable Pages from in holds in_1.pdf, an input of this run.", ""}},
        {"an empty entry is no input", {"/jobs/a.pdf", "", "/jobs/b.pdf"}, ups, {"", "", ""}},
    };
    // clashes returns the whole list, so a case passes only when every entry, kept or left out,
    // matches.
    for (const Case& c : cases) {
        EXPECT_EQ(run_outputs::clashes(c.inputs, c.output_of), c.expected) << c.name;
    }
}

}  // namespace
