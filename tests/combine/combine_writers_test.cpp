#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "engine/pdf_engine.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using combine_test::LabelledFiles;
using combine_test::read_order;
using combine_test::RecordedProgress;

struct OrderCase {
    const char* name;
    CombineOperation operation;
    QStringList inputs;  // letters, top row first
    QString page_text;
    // Every PDF the run leaves in the folders, inputs included, with the page
    // order of each output (inputs: empty).
    QMap<QString, QString> outputs;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const QMap<QString, QString> kInputs{{"a/A.pdf", ""}, {"b/B.pdf", ""}, {"c/C.pdf", ""}};

QMap<QString, QString> with_inputs(const QMap<QString, QString>& outputs) {
    QMap<QString, QString> all = kInputs;
    all.insert(outputs);
    return all;
}

const OrderCase kOrderCases[] = {
    {"concatenate",
     CombineOperation::Concatenate,
     {"A", "B"},
     "",
     with_inputs({{"a/A_Combined.pdf", "A1 A2 A3 B1 B2"}})},
    {"concatenate_one_file",
     CombineOperation::Concatenate,
     {"B"},
     "",
     with_inputs({{"b/B_Combined.pdf", "B1 B2"}})},
    {"concatenate_same_file_twice",
     CombineOperation::Concatenate,
     {"C", "B", "C"},
     "",
     with_inputs({{"c/C_Combined.pdf", "C1 B1 B2 C1"}})},
    {"interleave",
     CombineOperation::Interleave,
     {"A", "B"},
     "",
     with_inputs({{"a/A_Combined.pdf", "A1 B1 A2 B2 A3"}})},
    {"interleave_longer_later_file",
     CombineOperation::Interleave,
     {"B", "A"},
     "",
     with_inputs({{"b/B_Combined.pdf", "B1 A1 B2 A2 A3"}})},
    {"interleave_three",
     CombineOperation::Interleave,
     {"C", "A", "B"},
     "",
     with_inputs({{"c/C_Combined.pdf", "C1 A1 B1 A2 B2 A3"}})},
    {"last_pdf",
     CombineOperation::LastPdf,
     {"A", "B", "C"},
     "",
     with_inputs({{"a/A_Combined.pdf", "A1 A2 A3 C1"}, {"b/B_Combined.pdf", "B1 B2 C1"}})},
    {"last_pdf_two_rows",
     CombineOperation::LastPdf,
     {"C", "A"},
     "",
     with_inputs({{"c/C_Combined.pdf", "C1 A1 A2 A3"}})},
    {"insert_after_1",
     CombineOperation::Insert,
     {"A", "B"},
     "1",
     with_inputs({{"a/A_Inserted.pdf", "A1 B1 B2 A2 A3"}})},
    {"insert_empty_is_first",
     CombineOperation::Insert,
     {"A", "B"},
     "",
     with_inputs({{"a/A_Inserted.pdf", "B1 B2 A1 A2 A3"}})},
    {"insert_after_last",
     CombineOperation::Insert,
     {"A", "B"},
     "3",
     with_inputs({{"a/A_Inserted.pdf", "A1 A2 A3 B1 B2"}})},
    {"insert_fraction_dropped",
     CombineOperation::Insert,
     {"A", "B"},
     "2.9",
     with_inputs({{"a/A_Inserted.pdf", "A1 A2 B1 B2 A3"}})},
    {"insert_reads_two_rows_only",
     CombineOperation::Insert,
     {"B", "C", "A"},
     "1",
     with_inputs({{"b/B_Inserted.pdf", "B1 C1 B2"}})},
    {"replace_one_page",
     CombineOperation::Replace,
     {"A", "B"},
     "2",
     with_inputs({{"a/A_Replaced.pdf", "A1 B1 B2 A3"}})},
    {"replace_range",
     CombineOperation::Replace,
     {"A", "B"},
     "2-3",
     with_inputs({{"a/A_Replaced.pdf", "A1 B1 B2"}})},
    {"replace_range_past_end",
     CombineOperation::Replace,
     {"A", "B"},
     "2-99",
     with_inputs({{"a/A_Replaced.pdf", "A1 B1 B2"}})},
    {"replace_from_first",
     CombineOperation::Replace,
     {"A", "C"},
     "1-2",
     with_inputs({{"a/A_Replaced.pdf", "C1 A3"}})},
    {"replace_whole",
     CombineOperation::Replace,
     {"B", "A"},
     "1-2",
     with_inputs({{"b/B_Replaced.pdf", "A1 A2 A3"}})},
    // Page texts the first file cannot take: a message, nothing written.
    {"insert_past_end", CombineOperation::Insert, {"A", "B"}, "4", kInputs},
    {"insert_negative", CombineOperation::Insert, {"A", "B"}, "-1", kInputs},
    {"replace_backwards", CombineOperation::Replace, {"A", "B"}, "3-2", kInputs},
    {"replace_open_end", CombineOperation::Replace, {"A", "B"}, "2-", kInputs},
    {"replace_empty", CombineOperation::Replace, {"A", "B"}, "", kInputs},
    {"replace_zero", CombineOperation::Replace, {"A", "B"}, "0", kInputs},
    {"replace_past_end", CombineOperation::Replace, {"A", "B"}, "4", kInputs},
    {"replace_no_start", CombineOperation::Replace, {"A", "B"}, "-2", kInputs},
};

class CombineOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CombineOrder, OutputsHoldThePagesInOrderAtTheirOwnSize) {
    const OrderCase& c = GetParam();
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    QMap<QString, QByteArray> before;
    for (const QString& input : kInputs.keys()) before[input] = combine_test::digest(files.file(input));

    CombineJob job;
    job.operation = c.operation;
    job.inputs = files.files(c.inputs);
    job.page_text = c.page_text;
    PdfEngine engine;
    RecordedProgress progress;
    const CombineResult result = write_combine(job, engine, progress);

    const bool writes = c.outputs.size() > kInputs.size();
    EXPECT_EQ(result.ok, writes) << result.message.toStdString();
    EXPECT_EQ(result.message.isEmpty(), writes) << result.message.toStdString();
    EXPECT_EQ(combine_test::pdfs_below(files.root()), QStringList(c.outputs.keys()));
    for (auto it = c.outputs.cbegin(); it != c.outputs.cend(); ++it) {
        if (it.value().isEmpty()) continue;
        const QString out = files.file(it.key());
        EXPECT_EQ(read_order(out), it.value()) << it.key().toStdString();
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out)) << it.key().toStdString();
    }
    for (const QString& input : kInputs.keys())
        EXPECT_EQ(combine_test::digest(files.file(input)), before[input]) << input.toStdString();

    if (writes) {
        // The run names its last output and lists what it wrote, and the
        // button reads its own caption again.
        EXPECT_EQ(result.pdf_out, result.outputs.last());
        EXPECT_EQ(result.outputs.size(), c.outputs.size() - kInputs.size());
        EXPECT_EQ(progress.phases.last(), "Combine PDF");
        EXPECT_EQ(progress.last_maximum, 0);
    } else {
        EXPECT_TRUE(result.outputs.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, CombineOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CombineWriters, PageTextsRefusedNameTheFirstFileAndItsPageCount) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    PdfEngine engine;
    RecordedProgress progress;
    CombineJob job;
    job.inputs = files.files({"A", "B"});
    job.operation = CombineOperation::Replace;
    job.page_text = "15-10";
    const CombineResult replaced = write_combine(job, engine, progress);
    EXPECT_FALSE(replaced.ok);
    EXPECT_TRUE(replaced.message.contains("15-10")) << replaced.message.toStdString();
    EXPECT_TRUE(replaced.message.contains("A.pdf has 3 pages")) << replaced.message.toStdString();

    job.operation = CombineOperation::Insert;
    job.page_text = "7";
    const CombineResult inserted = write_combine(job, engine, progress);
    EXPECT_FALSE(inserted.ok);
    EXPECT_TRUE(inserted.message.contains("from 0 to 3")) << inserted.message.toStdString();
}

TEST(CombineWriters, CaptionsAndMarkedRowsFollowTheRun) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    PdfEngine engine;
    struct Case {
        CombineOperation operation;
        QStringList captions;
        QList<int> rows;
    } cases[] = {
        {CombineOperation::Concatenate, {"Reading PDF", "Combining PDFs", "Combine PDF"}, {0, 1, 2}},
        {CombineOperation::Interleave, {"Reading PDF", "Combining PDFs", "Combine PDF"}, {}},
        {CombineOperation::LastPdf, {"Reading PDF", "Combining PDFs", "Combine PDF"}, {0, 1}},
        {CombineOperation::Merge, {"Reading PDF", "Merging PDFs", "Combine PDF"}, {0, 1}},
        {CombineOperation::Join, {"Reading PDF", "Merging PDFs", "Combine PDF"}, {0, 1}},
    };
    for (const Case& c : cases) {
        CombineJob job;
        job.operation = c.operation;
        job.inputs = files.files({"A", "B", "C"});
        RecordedProgress progress;
        EXPECT_TRUE(write_combine(job, engine, progress).ok);
        EXPECT_EQ(progress.phases, c.captions) << int(c.operation);
        EXPECT_EQ(progress.rows, c.rows) << int(c.operation);
    }
}

TEST(CombineWriters, AnExistingOutputIsReplaced) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    PdfEngine engine;
    RecordedProgress progress;
    CombineJob job;
    job.inputs = files.files({"A", "B"});
    ASSERT_TRUE(write_combine(job, engine, progress).ok);
    job.inputs = files.files({"A", "C"});
    ASSERT_TRUE(write_combine(job, engine, progress).ok);
    EXPECT_EQ(read_order(files.file("a/A_Combined.pdf")), "A1 A2 A3 C1");
}

TEST(CombineWriters, OutputNamesDropOnlyTheLastExtension) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    const QString dotted = files.file("b/scan.v2.pdf");
    ASSERT_TRUE(QFile::copy(files.file("B"), dotted));
    PdfEngine engine;
    RecordedProgress progress;
    CombineJob job;
    job.inputs = {dotted, files.file("C")};
    const CombineResult result = write_combine(job, engine, progress);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(QFileInfo(result.pdf_out).fileName(), "scan.v2_Combined.pdf");
    EXPECT_EQ(read_order(result.pdf_out), "B1 B2 C1");
}

}  // namespace
