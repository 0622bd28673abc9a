// A shapes output the disk has no room for is refused with the room
// message, not a folder to check, however its input is written; nothing is
// left and yesterday's output stays.
#include "box_job.h"
#include "engine/pdf_engine.h"
#include "shapes/shapes_writer.h"
#include "shared/module1_state.h"
#include "shared/run_progress.h"
#include "support/full_disk_run.h"

namespace {

using full_disk_run::Disk;
using full_disk_run::Input;

class ShapesOnAFullDisk : public ::testing::TestWithParam<Disk> {
protected:
    void TearDown() override { Module1::reset_state(); }
};

TEST_P(ShapesOnAFullDisk, AnOutputWithNoRoomIsRefusedForRoomAndKeepsYesterdays) {
    Module1::pref_unit = "mm";
    for (const Input input : full_disk_run::kInputs) {
        SCOPED_TRACE(full_disk_run::nameOf(input));
        PdfEngine engine;
        full_disk_run::expectRefusedForRoom(GetParam(), input, "in_shapes.pdf", [&](const QString& in) {
            RunProgress progress;
            QStringList shown;
            const shapes_writer::RunOutcome out = shapes_writer::run_files(
                box_job(), {in}, engine, progress, [&](const QString& m) { shown << m; });
            EXPECT_EQ(out.written, shown.isEmpty() ? 1 : 0);
            return shown;
        });
        if (HasFatalFailure() || IsSkipped()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, ShapesOnAFullDisk, ::testing::ValuesIn(full_disk_run::kDisks),
                         [](const auto& info) { return full_disk_run::nameOf(info.param); });

}  // namespace
