// A single-copy output the disk has no room for is refused with the room
// message, not a folder to check, however its input is written; nothing is
// left and yesterday's output stays.
#include "engine/pdf_engine.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "single_copy_test_support.h"
#include "support/full_disk_run.h"

namespace {

using full_disk_run::Disk;
using full_disk_run::Input;

class SingleCopyOnAFullDisk : public ::testing::TestWithParam<Disk> {};

TEST_P(SingleCopyOnAFullDisk, AnOutputWithNoRoomIsRefusedForRoomAndKeepsYesterdays) {
    for (const Input input : full_disk_run::kInputs) {
        SCOPED_TRACE(full_disk_run::nameOf(input));
        PdfEngine engine;
        full_disk_run::expectRefusedForRoom(GetParam(), input, "in_single.pdf", [&](const QString& in) {
            // Four pages fill the job's 2 x 2 cells: no question is asked.
            single_copy_test::RecordingProgress progress;
            const SingleCopyResult result =
                single_copy_writer::write_pdf(single_copy_test::basic_job(in), engine, progress);
            EXPECT_EQ(progress.questions, QStringList());
            return result.ok ? QStringList() : result.messages;
        });
        if (HasFatalFailure() || IsSkipped()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, SingleCopyOnAFullDisk, ::testing::ValuesIn(full_disk_run::kDisks),
                         [](const auto& info) { return full_disk_run::nameOf(info.param); });

}  // namespace
