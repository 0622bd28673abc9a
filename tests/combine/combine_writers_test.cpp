/*
 * Drives write_combine with a real PdfEngine on labelled fixture files and checks what each run
 * writes, reports and leaves untouched. The OrderCase table feeds the parameterised CombineOrder
 * test. That test takes digests of the inputs, runs the job, and compares every PDF under the
 * fixture root against the row's expected map. It then reads each output's page order and runs
 * qpdfCheck on it. Fixture tests built on CombineWriterTest's run helper and its shared progress
 * recorder cover refusal messages, progress captions and marked rows, overwriting an existing
 * output, and output naming.
 */
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "engine/pdf_engine.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using combine_test::CombineWriterTest;
using combine_test::LabelledFiles;
using combine_test::read_order;
using combine_test::RecordedProgress;

// One table row: the operation, the input letters that files() turns into paths, the page text
// handed to the job, and the expected map of every PDF present after the run.
struct OrderCase {
    const char* name;
    CombineOperation operation;
    QStringList inputs;  // letters, top row first
    // Page number or range read by Insert and Replace; every other row leaves it empty.
    QString page_text;
    // Every PDF the run leaves in the folders, inputs included, with the page
    // order of each output (inputs: empty).
    QMap<QString, QString> outputs;
};

// Lets gtest name a failing parameter by its row name instead of printing the struct's bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

using Op = CombineOperation;

// Every fixture input, keyed by its path below the fixture root and given an empty order; refused
// rows use this map unchanged, so they expect no new PDF.
const QMap<QString, QString> kInputs{{"a/A.pdf", ""}, {"b/B.pdf", ""}, {"c/C.pdf", ""}};

// The inputs and the given outputs.
QMap<QString, QString> plus(const QMap<QString, QString>& outputs) {
    // Outputs are added to the inputs; no row's output name equals an input name, so the map grows
    // by exactly the number of outputs.
    QMap<QString, QString> all = kInputs;
    all.insert(outputs);
    return all;
}

// clang-format off
const OrderCase kOrderCases[] = {
    {"concatenate", Op::Concatenate, {"A", "B"}, "", plus({{"a/A_Combined.pdf", "A1 A2 A3 B1 B2"}})},
    {"concatenate_one_file", Op::Concatenate, {"B"}, "", plus({{"b/B_Combined.pdf", "B1 B2"}})},
    {"concatenate_twice", Op::Concatenate, {"C", "B", "C"}, "", plus({{"c/C_Combined.pdf", "C1 B1 B2 C1"}})},
    {"interleave", Op::Interleave, {"A", "B"}, "", plus({{"a/A_Combined.pdf", "A1 B1 A2 B2 A3"}})},
    {"interleave_longer_later", Op::Interleave, {"B", "A"}, "", plus({{"b/B_Combined.pdf", "B1 A1 B2 A2 A3"}})},
    {"interleave_three", Op::Interleave, {"C", "A", "B"}, "", plus({{"c/C_Combined.pdf", "C1 A1 B1 A2 B2 A3"}})},
    {"last_pdf", Op::LastPdf, {"A", "B", "C"}, "",
     plus({{"a/A_Combined.pdf", "A1 A2 A3 C1"}, {"b/B_Combined.pdf", "B1 B2 C1"}})},
    {"last_pdf_two_rows", Op::LastPdf, {"C", "A"}, "", plus({{"c/C_Combined.pdf", "C1 A1 A2 A3"}})},
    {"insert_after_1", Op::Insert, {"A", "B"}, "1", plus({{"a/A_Inserted.pdf", "A1 B1 B2 A2 A3"}})},
    {"insert_empty_is_first", Op::Insert, {"A", "B"}, "", plus({{"a/A_Inserted.pdf", "B1 B2 A1 A2 A3"}})},
    {"insert_after_last", Op::Insert, {"A", "B"}, "3", plus({{"a/A_Inserted.pdf", "A1 A2 A3 B1 B2"}})},
    {"insert_fraction_dropped", Op::Insert, {"A", "B"}, "2.9", plus({{"a/A_Inserted.pdf", "A1 A2 B1 B2 A3"}})},
    {"insert_reads_two_rows_only", Op::Insert, {"B", "C", "A"}, "1", plus({{"b/B_Inserted.pdf", "B1 C1 B2"}})},
    {"replace_one_page", Op::Replace, {"A", "B"}, "2", plus({{"a/A_Replaced.pdf", "A1 B1 B2 A3"}})},
    {"replace_range", Op::Replace, {"A", "B"}, "2-3", plus({{"a/A_Replaced.pdf", "A1 B1 B2"}})},
    {"replace_range_past_end", Op::Replace, {"A", "B"}, "2-99", plus({{"a/A_Replaced.pdf", "A1 B1 B2"}})},
    {"replace_from_first", Op::Replace, {"A", "C"}, "1-2", plus({{"a/A_Replaced.pdf", "C1 A3"}})},
    {"replace_whole", Op::Replace, {"B", "A"}, "1-2", plus({{"b/B_Replaced.pdf", "A1 A2 A3"}})},
    // Page texts the first file cannot take: a message, nothing written.
    {"insert_past_end", Op::Insert, {"A", "B"}, "4", kInputs},
    {"insert_negative", Op::Insert, {"A", "B"}, "-1", kInputs},
    {"replace_backwards", Op::Replace, {"A", "B"}, "3-2", kInputs},
    {"replace_open_end", Op::Replace, {"A", "B"}, "2-", kInputs},
    {"replace_empty", Op::Replace, {"A", "B"}, "", kInputs},
    {"replace_zero", Op::Replace, {"A", "B"}, "0", kInputs},
    {"replace_past_end", Op::Replace, {"A", "B"}, "4", kInputs},
    {"replace_no_start", Op::Replace, {"A", "B"}, "-2", kInputs},
};
// clang-format on

class CombineOrder : public ::testing::TestWithParam<OrderCase> {};

// The page names show the fixture sizes: A has 3 pages, B 2 and C 1, so interleaving A and B
// alternates until B runs out and then appends A3.
TEST_P(CombineOrder, OutputsHoldThePagesInOrderAtTheirOwnSize) {
    const OrderCase& c = GetParam();
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    QMap<QString, QByteArray> before;
    // Digests are taken before the run so the end of the test can prove that no input changed,
    // even though outputs are written into the same folders.
    for (const QString& input : kInputs.keys()) before[input] = combine_test::digest(files.file(input));

    CombineJob job;
    job.operation = c.operation;
    // files() maps each letter to its fixture path, so a repeated letter passes the same file
    // twice, as in concatenate_twice.
    job.inputs = files.files(c.inputs);
    job.page_text = c.page_text;
    PdfEngine engine;
    RecordedProgress progress;
    const CombineResult result = write_combine(job, engine, progress);

    // A row expects output exactly when its map holds more than the inputs. So a refused run must
    // report failure, give a non-empty message and write no PDF, and a successful run must leave
    // the message empty.
    const bool writes = c.outputs.size() > kInputs.size();
    EXPECT_EQ(result.ok, writes) << result.message.toStdString();
    EXPECT_EQ(result.message.isEmpty(), writes) << result.message.toStdString();
    // The row's keys come back sorted from QMap, and any stray or missing PDF anywhere below the
    // root fails this comparison.
    EXPECT_EQ(combine_test::pdfs_below(files.root()), QStringList(c.outputs.keys()));
    for (auto it = c.outputs.cbegin(); it != c.outputs.cend(); ++it) {
        // Inputs carry no order and are checked by digest instead.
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
        // One output per non-input key; last_pdf writes two, one for each row before the last,
        // each ending with C1.
        EXPECT_EQ(result.outputs.size(), c.outputs.size() - kInputs.size());
        EXPECT_EQ(progress.phases.last(), "Combine PDF");
        EXPECT_EQ(progress.last_maximum, 0);
    } else {
        EXPECT_TRUE(result.outputs.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, CombineOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombineWriterTest, PageTextsRefusedNameTheFirstFileAndItsPageCount) {
    // Start 15 after end 10 is refused; the message must quote the typed text and the first file's
    // page count.
    const CombineResult replaced = run(CombineOperation::Replace, files.files({"A", "B"}), "15-10");
    EXPECT_FALSE(replaced.ok);
    EXPECT_TRUE(replaced.message.contains("15-10")) << replaced.message.toStdString();
    EXPECT_TRUE(replaced.message.contains("A.pdf has 3 pages")) << replaced.message.toStdString();

    const CombineResult inserted = run(CombineOperation::Insert, files.files({"A", "B"}), "7");
    EXPECT_FALSE(inserted.ok);
    // Insert accepts a page from 0 to the first file's count, so 7 on the 3-page A is refused and
    // the message states that range.
    EXPECT_TRUE(inserted.message.contains("from 0 to 3")) << inserted.message.toStdString();
}

TEST_F(CombineWriterTest, CaptionsAndMarkedRowsFollowTheRun) {
    const struct {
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
    // Each expected list holds one run's captions and rows, so every call is expected to leave
    // progress holding only its own phases. Interleave marks no rows, Concatenate marks all three,
    // and the others mark the first two.
    for (const auto& c : cases) {
        EXPECT_TRUE(run(c.operation, files.files({"A", "B", "C"})).ok);
        EXPECT_EQ(progress.phases, c.captions) << int(c.operation);
        EXPECT_EQ(progress.rows, c.rows) << int(c.operation);
    }
}

TEST_F(CombineWriterTest, AnExistingOutputIsReplaced) {
    ASSERT_TRUE(run(CombineOperation::Concatenate, files.files({"A", "B"})).ok);
    ASSERT_TRUE(run(CombineOperation::Concatenate, files.files({"A", "C"})).ok);
    // The second run targets the same A_Combined.pdf; its pages A1 A2 A3 C1 show the earlier B
    // pages were neither kept nor appended to.
    EXPECT_EQ(read_order(files.file("a/A_Combined.pdf")), "A1 A2 A3 C1");
}

TEST_F(CombineWriterTest, OutputNamesDropOnlyTheLastExtension) {
    // A copy of B with an inner dot in its name, placed in b/ so the output lands beside it.
    const QString dotted = files.file("b/scan.v2.pdf");
    ASSERT_TRUE(QFile::copy(files.file("B"), dotted));
    const CombineResult result = run(CombineOperation::Concatenate, {dotted, files.file("C")});
    ASSERT_TRUE(result.ok);
    // Only the final .pdf is stripped before _Combined is added, so scan.v2 keeps its dot.
    EXPECT_EQ(QFileInfo(result.pdf_out).fileName(), "scan.v2_Combined.pdf");
    EXPECT_EQ(read_order(result.pdf_out), "B1 B2 C1");
}

}  // namespace
