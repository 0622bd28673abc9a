// An n-up output the disk has no room for is refused with the room
// message, not a folder to check, whichever writer writes it and however
// its input is written; nothing is left and yesterday's output stays.
#include "nup_write_fixture.h"
#include "support/full_disk_run.h"

namespace {

using namespace nup_write_test;
using full_disk_run::Disk;
using full_disk_run::Input;

class NupOnAFullDisk : public ::testing::TestWithParam<Disk> {};

TEST_P(NupOnAFullDisk, AnOutputWithNoRoomIsRefusedForRoomAndKeepsYesterdays) {
    for (const NamedWriter& w : every_writer()) {
        for (const Input input : full_disk_run::kInputs) {
            SCOPED_TRACE(std::string(w.name) + ", " + full_disk_run::nameOf(input));
            PdfEngine engine;
            full_disk_run::expectRefusedForRoom(GetParam(), input, "in_ups.pdf", [&](const QString& in) {
                NupJob job;
                job.pdf_in = in;
                job.sh_wd = job.prt_wd = 1000;
                job.sh_ht = job.prt_ht = 700;
                Recorder progress;
                const NupResult r = w.write(job, engine, progress);
                return r.ok ? QStringList() : QStringList{r.message};
            });
            if (HasFatalFailure() || IsSkipped()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, NupOnAFullDisk, ::testing::ValuesIn(full_disk_run::kDisks),
                         [](const auto& info) { return full_disk_run::nameOf(info.param); });

}  // namespace
