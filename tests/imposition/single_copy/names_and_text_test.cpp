// Output names of single-copy jobs: the single output, the stack folder and
// its files.
#include "imposition/single_copy/output_names.h"

#include <gtest/gtest.h>

using namespace single_copy_writer;

namespace {

// Each input gives its single output, stack folder and first stack file. The cases show that a
// final .pdf, in either case, is dropped once: "Report.final" keeps its inner dot, "scan.pdf.pdf"
// loses one ".pdf", "Scan.PDF" loses ".PDF", and "plain" loses nothing.
TEST(SingleCopyOutputNames, StemFolderAndStackFiles) {
    struct Case {
        const char* input;
        const char* single;
        const char* folder;
        const char* first_stack_file;
    };
    const Case cases[] = {
        {"/jobs/Report.final.pdf", "/jobs/Report.final_single.pdf", "/jobs/Variable Pages from Report.final",
         "Report.final_1.pdf"},
        {"/jobs/scan.pdf.pdf", "/jobs/scan_single.pdf", "/jobs/Variable Pages from scan.pdf", "scan_1.pdf"},
        {"/jobs/Scan.PDF", "/jobs/Scan_single.pdf", "/jobs/Variable Pages from Scan", "Scan_1.pdf"},
        {"/jobs/plain", "/jobs/plain_single.pdf", "/jobs/Variable Pages from plain", "plain_1.pdf"},
    };
    for (const Case& c : cases) {
        const QString in = QString::fromUtf8(c.input);
        EXPECT_EQ(single_output_path(in), QString::fromUtf8(c.single)) << c.input;
        EXPECT_EQ(stack_folder_path(in), QString::fromUtf8(c.folder)) << c.input;
        EXPECT_EQ(stack_file_path(QStringLiteral("/f"), in, 1),
                  QStringLiteral("/f/") + QString::fromUtf8(c.first_stack_file))
            << c.input;
    }
    // The stack number is written as given, 12 giving job_12.pdf, and the file goes into the
    // folder passed in, not the input's folder.
    EXPECT_EQ(stack_file_path(QStringLiteral("/f"), QStringLiteral("/a/job.pdf"), 12),
              QStringLiteral("/f/job_12.pdf"));
}

}  // namespace
