// Inputs and outputs a combine run cannot use: the run says which file and
// why, claims nothing, writes nothing it cannot finish, leaves every input
// as it was and never costs the operator an earlier good output.
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "engine/pdf_engine.h"
#include "shared/file_messages.h"
#include "support/file_bytes.h"
#include "support/written_over.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <functional>

namespace {

using combine_test::LabelledFiles;
using combine_test::RecordedProgress;

struct BadKind {
    const char* name;
    std::function<bool(const QString&)> make;  // empty: the file does not exist
};

void PrintTo(const BadKind& kind, std::ostream* os) { *os << kind.name; }

const BadKind kBadKinds[] = {
    {"damaged", pdf_fixtures::makeDamagedPdf},
    {"encrypted", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p); }},
    {"empty", pdf_fixtures::makeEmptyPdf},
    {"not_a_pdf", pdf_fixtures::makeNonPdf},
    {"bad_page_content", pdf_fixtures::makeBadContentPdf},
    {"missing", nullptr},
};

const CombineOperation kOperations[] = {
    CombineOperation::Concatenate, CombineOperation::Interleave, CombineOperation::LastPdf,
    CombineOperation::Insert,      CombineOperation::Replace,    CombineOperation::Merge,
    CombineOperation::Join,
};

class CombineBadInput : public ::testing::TestWithParam<BadKind> {};

TEST_P(CombineBadInput, NamedInMessageNothingWrittenInputsUntouched) {
    const BadKind& kind = GetParam();
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    const QString bad = files.file("b/bad.pdf");
    if (kind.make) ASSERT_TRUE(kind.make(bad));
    const QByteArray bad_before = combine_test::digest(bad);
    PdfEngine engine;

    for (CombineOperation operation : kOperations) {
        const bool pair = operation == CombineOperation::Insert || operation == CombineOperation::Replace;
        // The bad file first, then last (for insert and replace: second).
        const QList<QStringList> lists =
            pair ? QList<QStringList>{{bad, files.file("C")}, {files.file("A"), bad}}
                 : QList<QStringList>{{bad, files.file("A"), files.file("C")},
                                      {files.file("A"), files.file("C"), bad}};
        for (const QStringList& inputs : lists) {
            const QStringList before = combine_test::pdfs_below(files.root());
            const QByteArray a_before = combine_test::digest(files.file("A"));
            CombineJob job;
            job.operation = operation;
            job.inputs = inputs;
            job.page_text = "1";
            RecordedProgress progress;
            const CombineResult result = write_combine(job, engine, progress);
            const std::string where = kind.name + std::string(" in run ") + std::to_string(int(operation)) +
                                      (inputs.first() == bad ? " first" : " last");
            EXPECT_FALSE(result.ok) << where;
            // The two-page file with a bad page fails the join's one-page
            // test before its pages are read.
            const bool one_page_test = operation == CombineOperation::Join && inputs.last() == bad &&
                                       result.message == "Last PDF should have only one page.";
            EXPECT_TRUE(result.message.contains("bad.pdf") || one_page_test)
                << where << ": " << result.message.toStdString();
            EXPECT_TRUE(result.outputs.isEmpty()) << where;
            EXPECT_EQ(combine_test::pdfs_below(files.root()), before) << where;
            EXPECT_EQ(combine_test::digest(bad), bad_before) << where;
            EXPECT_EQ(combine_test::digest(files.file("A")), a_before) << where;
        }
    }

    // The engine is ready for the next run.
    CombineJob good;
    good.inputs = files.files({"A", "C"});
    RecordedProgress progress;
    EXPECT_TRUE(write_combine(good, engine, progress).ok);
    EXPECT_EQ(combine_test::read_order(files.file("a/A_Combined.pdf")), "A1 A2 A3 C1");
}

INSTANTIATE_TEST_SUITE_P(Kinds, CombineBadInput, ::testing::ValuesIn(kBadKinds),
                         [](const auto& info) { return std::string(info.param.name); });

using CombineBadOutput = combine_test::CombineWriterTest;

TEST_F(CombineBadOutput, OutputThatIsAListedInputIsRefusedBeforeWriting) {
    // An earlier output listed again, spelled plainly or through "..".
    ASSERT_TRUE(QFile::copy(files.file("C"), files.file("a/A_Combined.pdf")));
    ASSERT_TRUE(QFile::copy(files.file("C"), files.file("a/A_Merged.pdf")));
    ASSERT_TRUE(QFile::copy(files.file("C"), files.file("b/B_Inserted.pdf")));
    const struct {
        CombineOperation operation;
        QStringList inputs;
        const char* clash;
    } cases[] = {
        {CombineOperation::Concatenate, files.files({"A", "a/A_Combined.pdf"}), "A_Combined.pdf"},
        {CombineOperation::Interleave, files.files({"A", "b/../a/A_Combined.pdf"}), "A_Combined.pdf"},
        {CombineOperation::LastPdf, files.files({"B", "A", "a/A_Combined.pdf"}), "A_Combined.pdf"},
        {CombineOperation::Insert, files.files({"B", "b/B_Inserted.pdf"}), "B_Inserted.pdf"},
        {CombineOperation::Merge, files.files({"A", "a/A_Merged.pdf"}), "A_Merged.pdf"},
    };
    for (const auto& c : cases) {
        const QStringList before = combine_test::pdfs_below(files.root());
        QMap<QString, QByteArray> digests;
        for (const QString& pdf : before) digests[pdf] = combine_test::digest(files.file(pdf));
        const CombineResult result = run(c.operation, c.inputs, "1");
        EXPECT_FALSE(result.ok) << int(c.operation);
        EXPECT_TRUE(result.message.contains(c.clash)) << result.message.toStdString();
        EXPECT_EQ(combine_test::pdfs_below(files.root()), before);
        for (const QString& pdf : before)
            EXPECT_EQ(combine_test::digest(files.file(pdf)), digests[pdf]) << pdf.toStdString();
    }
}

TEST_F(CombineBadOutput, FailedRunKeepsTheEarlierGoodOutput) {
    ASSERT_TRUE(run(CombineOperation::Concatenate, files.files({"A", "B"})).ok);
    const QString out = files.file("a/A_Combined.pdf");
    const QByteArray good = combine_test::digest(out);

    const QString damaged = files.file("c/damaged.pdf");
    ASSERT_TRUE(pdf_fixtures::makeDamagedPdf(damaged));
    EXPECT_FALSE(run(CombineOperation::Concatenate, {files.file("A"), files.file("C"), damaged}).ok);
    EXPECT_EQ(combine_test::digest(out), good);
}

// Puts `replacement` in the place of `target` once the run has read its
// inputs (at list row `at_row` or at the phase `at_phase`), before the
// output is written: renamed over it, or its bytes written over it in place
// with the modification time put back.
class ReplacingProgress : public RecordedProgress {
public:
    void set_phase(const QString& caption) override {
        RecordedProgress::set_phase(caption);
        if (caption == at_phase) replace();
    }
    void mark_row(int row) override {
        RecordedProgress::mark_row(row);
        if (row == at_row) replace();
    }
    void replace() {
        if (touch) {
            replaced = touch();
            return;
        }
        replaced = in_place ? writeOverKeepingTimes(target, bytesOf(replacement))
                            : std::rename(QFile::encodeName(replacement).constData(),
                                          QFile::encodeName(target).constData()) == 0;
    }

    QString target, replacement, at_phase;
    int at_row = -1;
    bool in_place = false;
    // Done in place of the replacement where set: a change that leaves the
    // file's bytes as they are.
    std::function<bool()> touch;
    bool replaced = false;
};

// An input put in another file's place while the run uses it, one of the
// same size included, or written over in place with its modification time
// put back: the run is refused naming it, writes nothing and keeps the
// earlier output. Concatenation lets go of each file once its pages are
// read and opens it again to write; interleaving keeps every file open.
TEST_F(CombineBadOutput, AnInputReplacedDuringTheRunRefusesIt) {
    const QString b = files.file("B");
    const QString same_size = files.file("c/same_size.pdf");
    const struct {
        CombineOperation operation;
        const char* output;
        int at_row;
        const char* at_phase;
        bool in_place;
    } cases[] = {
        {CombineOperation::Concatenate, "a/A_Combined.pdf", 2, "", false},
        {CombineOperation::Interleave, "a/A_Combined.pdf", -1, "Combining PDFs", false},
        {CombineOperation::Concatenate, "a/A_Combined.pdf", 2, "", true},
        {CombineOperation::Interleave, "a/A_Combined.pdf", -1, "Combining PDFs", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.operation)) + (c.in_place ? " written over" : " renamed over"));
        // B as it was made, where an earlier case put another file in its place.
        ASSERT_TRUE(pdf_fixtures::makePdf(
            b, {combine_test::page(350, 450, "B1"), combine_test::page(350, 450, "B2")}));
        // B's pages, labelled otherwise, in a file of B's very size.
        ASSERT_TRUE(pdf_fixtures::makePdf(
            same_size, {combine_test::page(350, 450, "X1"), combine_test::page(350, 450, "X2")}));
        ASSERT_TRUE(pdf_fixtures::padToSameSize(b, same_size));
        ASSERT_EQ(QFileInfo(b).size(), QFileInfo(same_size).size());
        ASSERT_NE(bytesOf(b), bytesOf(same_size));
        ASSERT_TRUE(run(c.operation, files.files({"A", "B", "C"})).ok);
        const QString out = files.file(c.output);
        const QByteArray earlier = combine_test::digest(out);
        const QStringList before = combine_test::pdfs_below(files.root());

        CombineJob job;
        job.operation = c.operation;
        job.inputs = files.files({"A", "B", "C"});
        ReplacingProgress replacing;
        replacing.target = b;
        replacing.replacement = same_size;
        replacing.at_row = c.at_row;
        replacing.at_phase = c.at_phase;
        replacing.in_place = c.in_place;
        const CombineResult result = write_combine(job, engine, replacing);
        ASSERT_TRUE(replacing.replaced);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, file_messages::input_changed("B.pdf"));
        EXPECT_TRUE(result.outputs.isEmpty());
        EXPECT_EQ(combine_test::digest(out), earlier);
        QStringList after = before;
        if (!c.in_place) after.removeOne("c/same_size.pdf");  // now B
        EXPECT_EQ(combine_test::pdfs_below(files.root()), after);
        // B as it now stands is read as itself by the next run.
        ASSERT_TRUE(run(c.operation, files.files({"B", "C"})).ok);
        EXPECT_TRUE(combine_test::read_order(files.file("b/B_Combined.pdf")).startsWith("X1"));
    }
}

// What backup and sync tools, editors and a touch do to a file while the run
// holds it, its bytes left as they were: its mode changed, a hard link made
// to it, its times moved, an identical copy renamed over it (a sync client,
// an atomic save), its own bytes written over it. The run reads on, and the
// output holds the file's pages.
TEST_F(CombineBadOutput, AnInputWhoseBytesStayAsTheyAreIsReadOn) {
    const QString b = files.file("B");
    const QString link = files.file("c/B_link.pdf");
    const QString copy = files.file("c/B_copy.pdf");
    const auto moveTimesOn = [&] {
        // Later than the file system's clock may have moved since B was made.
        QFile f(b);
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QFileInfo(b).lastModified().addSecs(2), QFileDevice::FileModificationTime);
    };
    const struct {
        const char* name;
        CombineOperation operation;
        int at_row;
        const char* at_phase;
        std::function<bool()> touch;
        const char* order;
    } cases[] = {
        {"mode changed, concatenate", CombineOperation::Concatenate, 2, "",
         [&] { return changeKeepingBytes(b, [&] { return ::chmod(QFile::encodeName(b).constData(), 0600) == 0; }); },
         "A1 A2 A3 B1 B2 C1"},
        {"mode changed, interleave", CombineOperation::Interleave, -1, "Combining PDFs",
         [&] { return changeKeepingBytes(b, [&] { return ::chmod(QFile::encodeName(b).constData(), 0644) == 0; }); },
         "A1 B1 C1 A2 B2 A3"},
        {"linked, concatenate", CombineOperation::Concatenate, 2, "",
         [&] {
             return changeKeepingBytes(
                 b, [&] { return ::link(QFile::encodeName(b).constData(), QFile::encodeName(link).constData()) == 0; });
         },
         "A1 A2 A3 B1 B2 C1"},
        {"touched, concatenate", CombineOperation::Concatenate, 2, "", moveTimesOn, "A1 A2 A3 B1 B2 C1"},
        {"touched, interleave", CombineOperation::Interleave, -1, "Combining PDFs", moveTimesOn, "A1 B1 C1 A2 B2 A3"},
        {"identical copy renamed over, concatenate", CombineOperation::Concatenate, 2, "",
         [&] {
             return QFile::copy(b, copy) &&
                    std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(b).constData()) == 0;
         },
         "A1 A2 A3 B1 B2 C1"},
        {"identical copy renamed over, interleave", CombineOperation::Interleave, -1, "Combining PDFs",
         [&] {
             return QFile::copy(b, copy) &&
                    std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(b).constData()) == 0;
         },
         "A1 B1 C1 A2 B2 A3"},
        {"own bytes written over, interleave", CombineOperation::Interleave, -1, "Combining PDFs",
         [&] {
             const QByteArray bytes = bytesOf(b);
             QFile f(b);
             return f.open(QIODevice::ReadWrite) && f.write(bytes) == bytes.size() && f.flush() && moveTimesOn();
         },
         "A1 B1 C1 A2 B2 A3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CombineJob job;
        job.operation = c.operation;
        job.inputs = files.files({"A", "B", "C"});
        ReplacingProgress touching;
        touching.target = b;
        touching.at_row = c.at_row;
        touching.at_phase = c.at_phase;
        touching.touch = c.touch;
        const CombineResult result = write_combine(job, engine, touching);
        ASSERT_TRUE(touching.replaced);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(combine_test::read_order(files.file("a/A_Combined.pdf")), c.order);
    }
}

TEST_F(CombineBadOutput, OutputThatCannotBeReplacedStopsTheRunBeforeAnyOutput) {
    // A folder stands where the second output should go.
    ASSERT_TRUE(QDir().mkpath(files.file("b/B_Combined.pdf")));
    const CombineResult result = run(CombineOperation::LastPdf, files.files({"A", "B", "C"}));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith("Unable to delete existing B_Combined.pdf"))
        << result.message.toStdString();
    EXPECT_TRUE(result.outputs.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(files.file("a/A_Combined.pdf")));
    EXPECT_TRUE(QFileInfo(files.file("b/B_Combined.pdf")).isDir());
    EXPECT_NE(progress.phases.last(), "Combine PDF");
}

}  // namespace
