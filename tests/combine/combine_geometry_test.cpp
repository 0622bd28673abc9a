// Where the merge and join writers put the pages: sizes of the output pages
// and the boxes the placed pages land in, read back from the written files.
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "engine/pdf_engine.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using combine_test::LabelledFiles;
using combine_test::RecordedProgress;
using pdf_inspect::Placement;

// The placed pages of an output page, as "<label size> at <box>" in drawing
// order; a placed page is known by its own box size.
QStringList placed(const QString& path, int page) {
    QStringList out;
    for (const Placement& p : pdf_inspect::placements(path, page)) {
        const QRectF r = p.onPage;
        out << QString("%1x%2 at %3,%4 %5x%6")
                   .arg(p.bbox.width())
                   .arg(p.bbox.height())
                   .arg(qRound(r.x()))
                   .arg(qRound(r.y()))
                   .arg(qRound(r.width()))
                   .arg(qRound(r.height()));
    }
    return out;
}

QString page_size(const QString& path, int page) {
    const QRectF box = pdf_inspect::mediaBox(path, page);
    return QString("%1x%2").arg(box.width()).arg(box.height());
}

// Each call builds its own PdfEngine and RecordedProgress, so no engine state carries from one job
// to the next. The job is taken by value, and write_combine gets that copy.
CombineResult run(CombineJob job) {
    PdfEngine engine;
    RecordedProgress progress;
    return write_combine(job, engine, progress);
}

// Runs once per layer. B, the last input, is the overlay for each base file before it. Background
// draws the overlay first, so it sits under the base page; Foreground draws it last.
TEST(CombineMerge, TwoPageOverlayAlternatesUnderOrOverEveryPage) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    for (MergeLayer layer : {MergeLayer::Background, MergeLayer::Foreground}) {
        CombineJob job;
        job.operation = CombineOperation::Merge;
        job.layer = layer;
        // C and A are base files in folders of their own; B is the overlay.
        job.inputs = files.files({"C", "A", "B"});
        const CombineResult result = run(job);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        // There is one output per base file, in the order the bases were listed, named
        // <name>_Merged.pdf in that base's folder.
        EXPECT_EQ(result.outputs, files.files({"c/C_Merged.pdf", "a/A_Merged.pdf"}));

        const QString a = files.file("a/A_Merged.pdf");
        ASSERT_EQ(pdf_inspect::pageCount(a), 3);
        // A has three pages and the overlay has two, so the overlay pages cycle: page 3 gets B1
        // again.
        const char* overlay_of_page[] = {"B1", "B2", "B1"};
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(page_size(a, p), "300x400");
            const QString base = "300x400 at 0,0 300x400";
            // The overlay keeps its own 350x450 box but is drawn into the base's 300x400 box at
            // the origin, so it is fitted to the base page.
            const QString overlay = "350x450 at 0,0 300x400";
            const QStringList expected =
                layer == MergeLayer::Background ? QStringList{overlay, base} : QStringList{base, overlay};
            EXPECT_EQ(placed(a, p), expected) << p;
            const QString text = pdf_inspect::pageText(a, p);
            EXPECT_TRUE(text.contains("A" + QString::number(p))) << text.toStdString();
            EXPECT_TRUE(text.contains(overlay_of_page[p - 1])) << text.toStdString();
        }
        // The later output carries the overlay too.
        const QString c = files.file("c/C_Merged.pdf");
        EXPECT_EQ(placed(c, 1).size(), 2);
        EXPECT_TRUE(pdf_inspect::pageText(c, 1).contains("B1"));
    }
}

// Here A, the last input, is the overlay and has three pages. Each of B's two pages must show A1
// and never A2 or A3.
TEST(CombineMerge, OverlayOfThreePagesGivesItsFirstPageToEveryPage) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    CombineJob job;
    job.operation = CombineOperation::Merge;
    job.inputs = files.files({"B", "A"});
    const CombineResult result = run(job);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const QString out = files.file("b/B_Merged.pdf");
    for (int p = 1; p <= 2; ++p) {
        const QString text = pdf_inspect::pageText(out, p);
        EXPECT_TRUE(text.contains("A1")) << p << text.toStdString();
        EXPECT_FALSE(text.contains("A2") || text.contains("A3")) << p << text.toStdString();
    }
}

TEST(CombineMerge, TurnedPageIsMergedUpright) {
    TempFolder folder;
    // A portrait page stored turned by 90 degrees shows as landscape; its
    // red marker sits in the MediaBox's lower-left corner, which a viewer
    // shows at the top left.
    const pdf_fixtures::PagePlan turned = combine_test::page(612, 792, "T", 90, 40);
    const pdf_fixtures::PagePlan landscape = combine_test::page(792, 612, "L");
    const QString base = folder.file("turned.pdf");
    const QString overlay = folder.file("landscape.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(base, {turned}));
    ASSERT_TRUE(pdf_fixtures::makePdf(overlay, {landscape}));

    CombineJob job;
    job.operation = CombineOperation::Merge;
    job.layer = MergeLayer::Foreground;
    job.inputs = {base, overlay};
    const CombineResult result = run(job);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // The turn is built into how the page is placed. The output page has the shown 792x612 size
    // and no /Rotate of its own, so viewers that ignore rotation still see it upright.
    EXPECT_EQ(page_size(result.pdf_out, 1), "792x612");
    EXPECT_EQ(pdf_inspect::rotation(result.pdf_out, 1), 0);

    const QImage shown = pdf_inspect::render(result.pdf_out, 1);
    ASSERT_EQ(shown.size(), QSize(792, 612));
    // The marker, 40 points square, upright in the top-left corner.
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(shown, 5, 607, 612)));
    EXPECT_TRUE(pdf_inspect::isRed(pdf_inspect::pixelAt(shown, 35, 577, 612)));
    EXPECT_FALSE(pdf_inspect::isRed(pdf_inspect::pixelAt(shown, 5, 565, 612)));
    EXPECT_FALSE(pdf_inspect::isRed(pdf_inspect::pixelAt(shown, 45, 607, 612)));
    EXPECT_FALSE(pdf_inspect::isRed(pdf_inspect::pixelAt(shown, 5, 5, 612)));
}

// This is one join side's expectations. The name labels the generated test. The suffix follows the
// first input's base name in the output file name. The size is the output page's MediaBox.
struct JoinCase {
    const char* name;
    JoinSide side;
    const char* suffix;
    const char* size;
    QStringList placements;  // in drawing order
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

// Sizes add up along the joined side and take the larger value across it. For Left, 200 + 500 =
// 700 wide and max(300, 400) = 400 high; the input shifts right by 200. For Bottom, 300 + 400 =
// 700 high; the input moves up to y = 300. The joined page keeps its 200x300 box, unscaled, at 0
// on the other axis.
const JoinCase kJoinCases[] = {
    {"left",
     JoinSide::Left,
     "_Join_left.pdf",
     "700x400",
     {"200x300 at 0,0 200x300", "500x400 at 200,0 500x400"}},
    {"right",
     JoinSide::Right,
     "_Join_right.pdf",
     "700x400",
     {"500x400 at 0,0 500x400", "200x300 at 500,0 200x300"}},
    {"top",
     JoinSide::Top,
     "_Join_top.pdf",
     "500x700",
     {"500x400 at 0,0 500x400", "200x300 at 0,400 200x300"}},
    {"bottom",
     JoinSide::Bottom,
     "_Join_bottom.pdf",
     "500x700",
     {"200x300 at 0,0 200x300", "500x400 at 0,300 500x400"}},
};

class CombineJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(CombineJoin, JoinedPageStandsOnItsSideUnscaled) {
    const JoinCase& c = GetParam();
    TempFolder folder;
    const pdf_fixtures::PagePlan input = combine_test::page(500, 400, "I", 0, 40);
    const pdf_fixtures::PagePlan joined = combine_test::page(200, 300, "J", 0, 40);
    // The same joined page stored as a turned 300 x 200 page: it shows as
    // 200 x 300 and joins as such.
    const pdf_fixtures::PagePlan turned = combine_test::page(300, 200, "J", 90, 40);
    const QString in = folder.file("in.pdf");
    // The input has two pages, so the single joined page must be placed beside each of them.
    ASSERT_TRUE(pdf_fixtures::makePdf(in, {input, input}));
    ASSERT_TRUE(pdf_fixtures::makePdf(folder.file("joined.pdf"), {joined}));
    ASSERT_TRUE(pdf_fixtures::makePdf(folder.file("turned.pdf"), {turned}));

    // Both versions of the last file must give the same layout, whichever way the page is stored.
    for (const char* last : {"joined.pdf", "turned.pdf"}) {
        CombineJob job;
        job.operation = CombineOperation::Join;
        job.side = c.side;
        job.inputs = {in, folder.file(last)};
        const CombineResult result = run(job);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(result.pdf_out, folder.file(QString("in") + c.suffix));
        ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), 2) << last;
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(page_size(result.pdf_out, p), c.size) << last;
            QStringList expected = c.placements;
            // The turned page is still identified by its stored 300x200 box, but it fills the same
            // spot and area as the upright 200x300 page.
            if (QString(last) == "turned.pdf") expected.replaceInStrings("200x300 at", "300x200 at");
            EXPECT_EQ(placed(result.pdf_out, p), expected) << last;
        }
    }
}

// Generated tests take their names from the case name, e.g.
// Sides/CombineJoin.JoinedPageStandsOnItsSideUnscaled/left.
INSTANTIATE_TEST_SUITE_P(Sides, CombineJoin, ::testing::ValuesIn(kJoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// B, the last input, has several pages, so the job is refused as a whole. Comparing the PDF
// listing before and after shows that nothing was written for C or A either.
TEST(CombineJoinRefusal, LastPdfOfSeveralPagesIsRefusedBeforeAnyOutput) {
    LabelledFiles files;
    ASSERT_TRUE(files.ok());
    CombineJob job;
    job.operation = CombineOperation::Join;
    job.inputs = files.files({"C", "A", "B"});
    const QStringList before = combine_test::pdfs_below(files.root());
    const CombineResult result = run(job);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Last PDF should have only one page.");
    EXPECT_TRUE(result.outputs.isEmpty());
    EXPECT_EQ(combine_test::pdfs_below(files.root()), before);
}

// Two pages of 8000 pt side by side would make a page of 16000 pt, which
// readers do not take: refused for the side that adds them up, naming both
// files, with the earlier output kept; on the other sides the page is 8000 x
// 8000 and is written.
TEST(CombineJoinRefusal, AJoinedPageLargerThanReadersTakeIsRefusedAndTheEarlierOutputStays) {
    // Left adds the two 8000 pt widths; Bottom stacks the two 4000 pt heights into 8000. Only the
    // first exceeds the 14400 pt limit in the message.
    struct {
        JoinSide side;
        const char* suffix;
        bool refused;
    } cases[] = {
        {JoinSide::Left, "_Join_left.pdf", true},
        {JoinSide::Bottom, "_Join_bottom.pdf", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        TempFolder folder;
        const QString in = folder.file("in.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(in, {combine_test::page(8000, 4000, "I")}));
        ASSERT_TRUE(pdf_fixtures::makePdf(folder.file("joined.pdf"), {combine_test::page(8000, 4000, "J")}));
        const QString out = folder.file(QString("in") + c.suffix);
        // Placeholder bytes are written at the output path before the run. A refusal must leave
        // them untouched, while the Bottom case overwrites them with the joined page.
        QFile earlier(out);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier output");
        earlier.close();
        CombineJob job;
        job.operation = CombineOperation::Join;
        job.side = c.side;
        job.inputs = {in, folder.file("joined.pdf")};
        const CombineResult result = run(job);
        if (c.refused) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(
                result.message,
                "Page 1 of in.pdf joined with joined.pdf makes a page larger than a PDF page can be: at "
                "most 14400 pt (200 in) a side.");
            // The file is reopened to show that a refusal did not truncate or replace the earlier
            // output.
            QFile kept(out);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "earlier output");
        } else {
            ASSERT_TRUE(result.ok) << result.message.toStdString();
            EXPECT_EQ(page_size(out, 1), "8000x8000");
        }
    }
}

}  // namespace
