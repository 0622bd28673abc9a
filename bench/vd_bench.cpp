// Variable-data run with a text, a Code 128 and a QR code per record, one
// record per page of one A4 page placed again and again, at 1,000 and 10,000
// records. Each size runs in a child process so its peak memory is its own.
// Prints wall time, peak memory and output size, and the same job made by
// glabels-3-batch (Text/Tab merge, gnu-barcode Code 128, libqrencode QR) at
// 1,000 records with the ratio; a peer that is not installed is reported
// missing. A second job draws a linear-gradient rectangle, a radial-gradient
// circle and a line per record, beside glabels drawing a box, an ellipse and
// a line per label (flat fills: it has no gradients), with the output size
// per page (every page makes its own shadings).
#include "engine/pdf_engine.h"
#include "forked_run.h"
#include "vd_run_in_child.h"
#include "variable_data/vd_job.h"
#include "variable_data/vd_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

using bench::Figures;
using bench::in_child;

// Writes one A4 page, the word "Form" inside a stroked frame inset 20 points on each side (20 +
// 555.28 + 20 = 595.28 wide); it returns whether CloseFile succeeded, which every record's page
// then repeats.
bool make_input(const QString& path) {
    PdfEngine engine;
    if (engine.CreateNewPDF(path) < 0) return false;
    engine.Append();
    engine.SetFont(QStringLiteral("Liberation Sans"), 1280, 24);
    engine.SetFillColor(0, 0, 0, 1);
    engine.WriteText(300, 780, QStringLiteral("Form"));
    engine.Rectangle(20, 20, 555.28, 801.89, PdfEngine::fmStroke);
    return engine.CloseFile() >= 0;
}

// Writes one line per record, three tab-separated fields that each carry the record's number;
// job_for names these columns 1, 2 and 3, and the glabels merge reads the same layout from its own
// copy.
bool make_data(const QString& path, int records) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (int n = 1; n <= records; ++n)
        file.write(QStringLiteral("Name %1\tCODE-%1\thttps://x.example/%1\n").arg(n).toUtf8());
    return true;
}

// Picks both our rows (job_for) and the glabels objects (glabels), so the two sides draw the same
// kind of content.
enum class Kind { Codes, Shapes };

// A template whose %1, %2 and %3 are filled by job_for; the other '%' signs are followed by
// letters, so QString::arg leaves them as they stand.
const char* kGradient =
    "linear@%1%radial@%2%ang_menu@0%ang_rad@%3%gradient_box@0 0 0 0*0$1 0 0 0*0.5$0 0 0 1*1%"
    "text_col@Gradient%stroke_col@None%stroke_width@1%fill_opacity@100%stroke_opacity@100";

// Selects page 1 and sets pg_qty to the record count; the data file is read back and split on
// newlines with empty lines skipped, so a file of 1,000 records gives 1,000 entries.
VdJob job_for(const QString& input, const QString& data, int records, Kind kind = Kind::Codes) {
    VdJob job;
    job.input_path = input;
    job.page_mode = VdPageMode::Selected;
    job.pg_no = QStringLiteral("1");
    job.pg_qty = QString::number(records);
    job.data.path = data;
    job.data.head = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    QFile file(data);
    file.open(QIODevice::ReadOnly);
    job.data.filedata = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The [1], [2] and [3] in the rows refer to the column names set in head just above.
    job.rows = {
        {"Text", "10", "-20", "L", "0", "", "4", "[1]", "Liberation Sans*Normal", "10",
         "0 0 0 1,None,.25,100,100"},
        {"Code 128", "10", "-60", "L", "0", "60", "10", "[2]", "Liberation Sans*Normal", "10,2,0",
         "0 0 0 1,0 0 0 1,.25,100,100"},
        {"QR Code", "10", "-150", "LB", "0", "30", "30", "[3]", "Liberation Sans*Normal", "0,2,2",
         "None,0 0 0 1,.25,100,100"},
    };
    // Replaces the code rows wholesale; these rows name no field, so every record draws the same
    // shapes.
    if (kind == Kind::Shapes) {
        // The linear template gets "1", "0", "0" and the radial one gets "0", "1", "1.02", which
        // go into its three markers in order.
        const QString linear = QString::fromLatin1(kGradient).arg("1", "0", "0");
        const QString radial = QString::fromLatin1(kGradient).arg("0", "1", "1.02");
        job.rows = {
            {"Rectangle", "10", "-40", "LB", "0", "60", "30", "", "", "10,2", linear + ",None,1,100,100"},
            {"Circle", "50", "-100", "CC", "0", "40", "40", "", "", "0", radial + ",None,1,100,100"},
            {"Line", "10", "-150", "L", "0", "100", "", "", "", "10", "None,0 0 0 1,1,100,100"},
        };
    }
    return job;
}

// The data file is named by record count, so the 1,000- and 10,000-record runs each write their
// own.
Figures ours(const QString& folder, const QString& input, int records, Kind kind = Kind::Codes) {
    const QString data = QDir(folder).filePath(QStringLiteral("records_%1.txt").arg(records));
    make_data(data, records);
    const VdJob job = job_for(input, data, records, kind);
    return bench::vd_run_in_child(job);
}

// The same three objects for glabels, in points: 28.35pt and 56.7pt are 10 and 20 mm (at 2.835 pt
// per mm), the figures of our Text row.
const char* kCodeObjects =
    R"(    <Object-text x="28.35pt" y="56.7pt" w="300pt" h="20pt" justify="Left" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Liberation Sans" font_size="10" font_weight="Regular" font_italic="False" line_spacing="1"><Field name="1"/></Span>
    </Object-text>
    <Object-barcode x="28.35pt" y="141.7pt" w="170pt" h="28.35pt" backend="gnu-barcode" style="Code128" text="True" checksum="True" format_digits="10" color="0x000000ff" field="2" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-barcode x="28.35pt" y="340pt" w="85pt" h="85pt" backend="libqrencode" style="IEC18004" text="False" checksum="True" format_digits="10" color="0x000000ff" field="3" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
)";

const char* kShapeObjects =
    R"(    <Object-box x="28.35pt" y="28.35pt" w="170pt" h="85pt" line_width="1pt" line_color="0x000000ff" fill_color="0x00ffffff" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-ellipse x="85pt" y="226pt" w="113pt" h="113pt" line_width="1pt" line_color="0x000000ff" fill_color="0x00ffffff" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-line x="28.35pt" y="425pt" dx="283.5pt" dy="0pt" line_width="1pt" line_color="0x000000ff" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
)";

// Returns a default Figures when the document cannot be written; otherwise the document is filled
// with the data path as %1 and the chosen object block as %2.
Figures glabels(const QString& folder, int records, Kind kind = Kind::Codes) {
    Figures f;
    const QString data = QDir(folder).filePath(QStringLiteral("glabels_%1.txt").arg(records));
    make_data(data, records);
    const QString doc = QDir(folder).filePath(QStringLiteral("job.glabels"));
    QFile file(doc);
    if (!file.open(QIODevice::WriteOnly)) return f;
    file.write(QStringLiteral(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Bench" part="A4" size="A4" description="Full A4 page">
    <Meta category="label"/>
    <Label-rectangle id="0" width="595.28pt" height="841.89pt" round="0pt" x_waste="0pt" y_waste="0pt">
      <Layout nx="1" ny="1" x0="0pt" y0="0pt" dx="595.28pt" dy="841.89pt"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
%2  </Objects>
  <Merge type="Text/Tab" src="%1"/>
</Glabels-document>
)")
                   .arg(data, QString::fromLatin1(kind == Kind::Shapes ? kShapeObjects : kCodeObjects))
                   .toUtf8());
    file.close();
    const QString out = QDir(folder).filePath(QStringLiteral("glabels.pdf"));
    // The lambda runs in the child: execlp replaces the process, so its false is returned only
    // when glabels-3-batch could not be started.
    f = in_child([&] {
        execlp("glabels-3-batch", "glabels-3-batch", "-o", qPrintable(out), qPrintable(doc), nullptr);
        return false;
    });
    // Read whatever happened; an output that is missing gives a size of 0.
    f.bytes = QFileInfo(out).size();
    // glabels reports success even when it drew nothing; a merge that
    // worked has one page per record.
    QProcess info;
    // A merge that worked has one page per record: for 1,000 records, pdfinfo must print "Pages:"
    // padded out to "1000". A missing pdfinfo, or one that has not finished within 30 s, leaves
    // the output empty and marks the run failed.
    info.start(QStringLiteral("pdfinfo"), {out});
    info.waitForFinished(30000);
    if (!QString::fromUtf8(info.readAllStandardOutput())
             .contains(QStringLiteral("Pages:           %1").arg(records)))
        f.ok = false;
    return f;
}

// The time per record is seconds × 1000 / records: 2.5 s over 1,000 records prints 2.500 ms.
void print(const char* who, int records, const Figures& f) {
    std::printf("%-16s %6d records: %8.2f s  %8.3f ms/record  peak %7ld KiB  output %10lld bytes%s\n", who,
                records, f.seconds, f.seconds * 1000 / records, f.peak_kib, static_cast<long long>(f.bytes),
                f.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (qEnvironmentVariableIsSet("KEEP")) folder.setAutoRemove(false);
    const QString input = QDir(folder.path()).filePath(QStringLiteral("form.pdf"));
    if (!make_input(input)) {
        std::fprintf(stderr, "cannot write the input\n");
        return 1;
    }
    // The 1,000-record run comes first; it is the base of both ratios below and of the glabels
    // comparison.
    const Figures small = ours(folder.path(), input, 1000);
    print("variable data", 1000, small);
    const Figures large = ours(folder.path(), input, 10000);
    print("variable data", 10000, large);
    // If the time grows in step with the record count, the time ratio is x10; a memory ratio near
    // 1 means the peak does not grow with the records.
    std::printf("10,000 / 1,000 records: time x%.2f (flat is x10), peak memory x%.2f\n",
                large.seconds / small.seconds, double(large.peak_kib) / double(small.peak_kib));

    // Without glabels the shapes job is skipped as well, and the exit status rests on the two code
    // runs alone.
    if (QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")).isEmpty()) {
        std::printf("glabels-3-batch: missing (package glabels not installed), no comparison\n");
        return small.ok && large.ok ? 0 : 1;
    }
    const Figures peer = glabels(folder.path(), 1000);
    print("glabels-3-batch", 1000, peer);
    if (peer.ok) std::printf("glabels / ours at 1,000 records: x%.1f\n", peer.seconds / small.seconds);

    // One page per record, so the bytes divided by 1,000 give the size per page.
    const Figures shapes = ours(folder.path(), input, 1000, Kind::Shapes);
    print("shapes", 1000, shapes);
    std::printf("shapes output per page: %.0f bytes\n", double(shapes.bytes) / 1000);
    const Figures peer_shapes = glabels(folder.path(), 1000, Kind::Shapes);
    print("glabels shapes", 1000, peer_shapes);
    std::printf("glabels shapes output per page: %.0f bytes\n", double(peer_shapes.bytes) / 1000);
    if (peer_shapes.ok)
        std::printf("glabels / ours, shapes at 1,000 records: x%.1f\n", peer_shapes.seconds / shapes.seconds);
    // The glabels results only print; they never change the exit status.
    return small.ok && large.ok && shapes.ok ? 0 : 1;
}
