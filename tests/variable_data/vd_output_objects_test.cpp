// The objects a Selected run's output holds, as the Qty limit reckons them
// before the run, against the outputs the run writes: each page adds what
// its rows are reckoned to add, the rest stays within what is reckoned for
// the file, and the largest Qty taken makes an output readers open.
#include "vd_test_job.h"

#include "engine/pdf_engine.h"
#include "shared/gradient_spec.h"
#include "support/file_bytes.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"
#include "variable_data/vd_output_objects.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

constexpr std::int64_t kMostObjects = 8'388'607;
// Both past the count from which pages are kept beside the output and
// written page by page, as every output near the limit is.
constexpr int kFew = 1001, kMore = 1011;

// A gradient colour spec of these stops ("<cmyk>*<location>").
QString gradient(const QList<gradient_spec::Stop>& stops, bool linear = true) {
    gradient_spec::Spec spec;
    spec.linear = linear;
    spec.radial = !linear;
    spec.ang_rad = linear ? "0" : "1";
    spec.stops = stops;
    spec.stroke_col = "None";
    spec.stroke_width = "1";
    spec.fill_opacity = "100";
    spec.stroke_opacity = "100";
    return gradient_spec::write(spec);
}

const QString kTwoStops = gradient({{"0 0 0 1", "0"}, {"1 0 0 0", "1"}});
const QString kThreeStops = gradient({{"0 0 0 1", "0"}, {"1 0 0 0", "0.5"}, {"0 1 0 0", "1"}});
const QString kRadial = gradient({{"0 0 0 1", "0"}, {"1 0 0 0", "0.5"}, {"0 1 0 0", "1"}}, false);
const QString kSolid = "0 0 0 1,None,.25,100,100";

// A row drawn only where its record holds something sets its text in a
// face no other row uses, so that a page without it names fewer resources.
const QString kOwnFace = "DejaVu Sans*Normal";

// A Text Kern row that does not wrap (no Leading).
QStringList kern_row(const QString& text, const QString& spec,
                     const QString& face = "Liberation Sans*Normal") {
    return {"Text Kern", "10", "10", "LL", "0", "3", "0", text, face, "10", spec};
}

QStringList shape_row(const QString& kind, const QString& spec) {
    return {kind, "10", "10", "LB", "0", "30", "20", "", "Liberation Sans*Normal", "10", spec};
}

QStringList with_cell(QStringList row, int column, const QString& text) {
    row[column] = text;
    return row;
}

// Every page numbered: no page alike to the one before.
const QStringList kNumbered = text_row("10", "100", "L", "No. [$auto]");

struct Case {
    const char* what;
    QList<QStringList> rows;
    // The page objects as measured equal the reckoned ones; otherwise they
    // are an upper bound (a picture without a mask, a barcode every page
    // can make).
    bool exact = true;
    QStringList records = {};  // the data file's, under the heading "name"
};

int written_objects(const VdJob& job, int qty) {
    VdJob run = job;
    run.pg_qty = QString::number(qty);
    const VdRunResult r = run_job(run);
    return r.ok ? pdf_inspect::highestObjectNumber(r.output_path) : -1;
}

// The largest Qty taken, as the refusal of a Qty past any names it.
std::int64_t largest_qty(VdJob job) {
    job.pg_qty = "3000000000";
    const VdRunResult r = run_job(job);
    const QRegularExpressionMatch m = QRegularExpression("^Qty must be (\\d+) or less\\.$").match(r.message);
    return r.ok || !m.hasMatch() ? -1 : m.captured(1).toLongLong();
}

// Each case written twice, its objects a page and beside the pages told by
// the difference, against what the run reckons; and the largest Qty it
// takes written (in thought) with what was measured.
class VdOutputObjects : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pdf_fixtures::makePdf(input, 1)); }

    void check(const std::vector<Case>& cases) {
        PdfEngine reader;
        ASSERT_GE(reader.OpenImportFile(input), 0);
        const std::int64_t brought = reader.GetInObjectCount();
        for (const Case& c : cases) {
            VdJob job = job_for(input, c.rows, VdPageMode::Selected);
            if (!c.records.isEmpty()) {
                job.data.path = dir.file("records.txt");
                job.data.head = {"name"};
                job.data.filedata = c.records;
            }
            const int few = written_objects(job, kFew), more = written_objects(job, kMore);
            ASSERT_GT(few, 0) << c.what;
            ASSERT_EQ((more - few) % (kMore - kFew), 0) << c.what;
            const std::int64_t per_page = (more - few) / (kMore - kFew), beside = few - kFew * per_page;
            if (c.exact)
                EXPECT_EQ(per_page, vd_page_objects(job)) << c.what;
            else
                EXPECT_LE(per_page, vd_page_objects(job)) << c.what;
            EXPECT_LE(beside, vd_fixed_objects(job) + brought) << c.what;

            const std::int64_t largest = largest_qty(job);
            ASSERT_GT(largest, 0) << c.what;
            EXPECT_LE(largest * per_page + beside, kMostObjects) << c.what;
        }
    }

    // Every other record given, the others `other`.
    static QStringList records(const QString& given, const QString& other) {
        QStringList out;
        for (int page = 1; page <= kMore; ++page) out << (page % 2 ? given : other);
        return out;
    }

    TempFolder dir;
    const QString input = dir.file("in.pdf");
};

TEST_F(VdOutputObjects, TextRows) {
    check({
        {"numbered text", {kNumbered}},
        {"numbered Text Kern", {kern_row("No. [$auto]", kSolid)}},
        {"numbered text of a two-stop gradient, not wrapped",
         {with_cell(text_row("10", "10", "L", "No. [$auto]", kTwoStops + ",None"), vd_col::Leading, "0")}},
        // Wrapped (a Leading), a line is reckoned for each word.
        {"numbered text of a two-stop gradient, wrapped",
         {text_row("10", "10", "L", "No. [$auto]", kTwoStops + ",None")},
         false},
        {"numbered Text Kern of a two-stop gradient", {kern_row("No. [$auto]", kTwoStops)}},
        {"Text Kern of a three-stop gradient", {kNumbered, kern_row("ABC", kThreeStops)}},
        {"Text Kern of a gradient on two lines", {kern_row("No. [$auto]|ABC", kTwoStops)}},
        {"Text Kern of a radial gradient", {kNumbered, kern_row("ABC", kRadial)}},
        {"Text Kern of a gradient read from the records, some on two lines",
         {kNumbered, kern_row("[name]", kTwoStops)},
         true,
         records("Ann|Bob", "Cy|Dee")},
        // An empty field reads as the page's number; a record holding a
        // group that names no field reads as nothing.
        {"Text Kern read from the records, some empty",
         {kNumbered, kern_row("[name]", kSolid, kOwnFace)},
         true,
         records("Ann", "")},
        {"Text Kern read from the records, some of a group naming no field",
         {kNumbered, kern_row("[name]", kSolid, kOwnFace)},
         true,
         records("Ann", "[nobody]")},
    });
}

TEST_F(VdOutputObjects, BarcodeAndPictureRows) {
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("same.jpg"), 4, 4, Qt::red));
    ASSERT_TRUE(pdf_fixtures::makeImage(dir.file("seen.png"), 4, 4, QColor(255, 0, 0, 128)));
    const QByteArray png = bytesOf(dir.file("seen.png")), jpeg = bytesOf(dir.file("same.jpg"));
    for (int page = 1; page <= kMore; ++page) {
        ASSERT_TRUE(writeBytes(dir.file(QString("p%1.png").arg(page)), png));
        ASSERT_TRUE(writeBytes(dir.file(QString("j%1.jpg").arg(page)), jpeg));
    }
    check({
        {"EAN 13 read from the records, some empty",
         {kNumbered, with_cell(barcode_row("EAN 13", "[name]"), vd_col::Font, kOwnFace)},
         true,
         records("4006381333931", "")},
        {"numbered Code 128", {barcode_row("Code 128", "[$auto]")}, false},
        {"numbered QR Code", {barcode_row("QR Code", "No. [$auto]")}, false},
        {"a picture with a mask named by its page", {kNumbered, image_row("p[$auto].png")}},
        {"a JPEG named by its page", {kNumbered, image_row("j[$auto].jpg")}, false},
        {"the same picture on every page", {kNumbered, image_row("same.jpg")}},
    });
}

TEST_F(VdOutputObjects, ShapeRows) {
    check({
        {"a line, a rectangle and a circle",
         {kNumbered, shape_row("Line", "0 0 0 1,None,1,100,100"), shape_row("Rectangle", kSolid),
          shape_row("Circle", kSolid)}},
        {"a rectangle of a two-stop gradient",
         {kNumbered, shape_row("Rectangle", kTwoStops + ",None,1,100,100")}},
        {"a circle of a radial gradient", {kNumbered, shape_row("Circle", kRadial + ",None,1,100,100")}},
    });
}

}  // namespace
