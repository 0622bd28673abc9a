// An output that cannot be written at the very end of a run (the folder taken
// away under the writer, a full disk) must come back as a failure with its own
// message, so the window never reports "... file created with ..." for a file
// that is not there, and no half-written file may be left beside the input.

#include "nup_write_fixture.h"
#include "shared/file_messages.h"

#include <QDir>
#include <QFileInfo>

namespace {

using namespace nup_write_test;

// Puts a folder with something in it where the output goes the moment the
// writer announces its last phase, after every sheet has been composed: the
// finished document then has nowhere to go.
class BlockingRecorder : public Recorder {
public:
    explicit BlockingRecorder(QString out) : out_(std::move(out)) {}
    void set_phase(const QString& caption) override {
        Recorder::set_phase(caption);
        if (caption.startsWith(QLatin1String("Writing PDF"))) QDir().mkpath(out_ + QStringLiteral("/keep"));
    }

private:
    QString out_;
};

TEST_F(NupWriterTest, OutputThatCannotBeWrittenIsAFailure) {
    for (const NamedWriter& w : every_writer()) {
        SCOPED_TRACE(w.name);
        TempFolder folder;
        const QString in = folder.file("job.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(in, 2, 100, 150));
        const QByteArray before = bytes_of(in);

        NupJob job;
        job.pdf_in = in;
        job.sheet_width = job.print_width = 1000;
        job.sheet_height = job.print_height = 700;
        const QString out = folder.file("job_ups.pdf");
        BlockingRecorder blocking(out);
        const NupResult r = w.write(job, engine, blocking);

        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, file_messages::unwritable("job_ups.pdf"));
        EXPECT_EQ(r.pdf_out, out);
        // The writer got as far as its last phase; only the write failed.
        EXPECT_TRUE(blocking.phases.last().startsWith("Writing PDF"));
        // What stands in the way is left alone, and no temporary file remains.
        EXPECT_TRUE(QFileInfo(out + "/keep").isDir());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"job.pdf"});
        EXPECT_EQ(bytes_of(in), before);
    }
}

}  // namespace
