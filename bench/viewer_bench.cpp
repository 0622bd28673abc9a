// Opening a long PDF in a page viewer: the whole file imported into the
// viewer document and page 1 rendered at 150 dpi, the road both page viewers
// take, beside pdftoppm rendering the same page of the same file at the same
// resolution. Prints both times (best of several runs), their ratio against
// the goal of 1.2, and the time of a later page change on the open document.
#include "engine/pdf_engine.h"
#include "shared/page_view/viewer_document.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPages = 500;
constexpr int kRuns = 5;
constexpr double kResolution = 150;

// A text page with some drawing on each page, as office exports are.
bool make_input(const QString& path) {
    PdfEngine e;
    if (e.CreateNewPDF(path) < 0) return false;
    for (int i = 1; i <= kPages; ++i) {
        e.Append();
        e.SetPageWidth(595.28);
        e.SetPageHeight(841.89);
        e.SetFont(QStringLiteral("Arial"), 0, 11, true, 39);
        e.SetFillColor(0, 0, 0, 1);
        for (int line = 0; line < 40; ++line)
            e.WriteText(72, 770 - line * 17,
                        QStringLiteral("Page %1, line %2: the quick brown fox").arg(i).arg(line));
        e.SetStrokeColor(1, 0, 0, 0);
        e.Rectangle(36, 36, 523, 770, 4);
    }
    return e.CloseFile() > 0;
}

struct ViewerTimes {
    double open_ms = 0;
    double page_change_ms = 0;
    bool ok = false;
};

ViewerTimes time_viewer(const QString& file) {
    ViewerTimes t;
    PdfEngine engine;
    QElapsedTimer timer;
    timer.start();
    const viewer_document::load_result loaded = viewer_document::load(engine, file);
    if (!loaded.ok) return t;
    const viewer_document::render_result first = viewer_document::render_page(engine, 1, kResolution);
    t.open_ms = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const viewer_document::render_result later =
        viewer_document::render_page(engine, kPages / 2, kResolution);
    t.page_change_ms = timer.nsecsElapsed() / 1e6;
    viewer_document::close(engine);
    t.ok = !first.picture.isNull() && !later.picture.isNull() && first.picture.size() == QSize(1240, 1753);
    return t;
}

// Milliseconds for pdftoppm to render page 1; negative when it cannot run.
double time_pdftoppm(const QString& tool, const QString& file, const QString& out_prefix) {
    QElapsedTimer timer;
    timer.start();
    const int code = QProcess::execute(tool, {"-r", "150", "-f", "1", "-l", "1", file, out_prefix});
    const double ms = timer.nsecsElapsed() / 1e6;
    return code == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("long.pdf");
    if (!make_input(file)) {
        std::printf("could not write the %d-page input\n", kPages);
        return 1;
    }
    std::printf("input: %d A4 pages, %lld bytes; page 1 at %.0f dpi\n", kPages,
                static_cast<long long>(QFileInfo(file).size()), kResolution);

    double viewer_best = 1e300, change_best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const ViewerTimes t = time_viewer(file);
        if (!t.ok) {
            std::printf("viewer: the file could not be opened or rendered\n");
            return 1;
        }
        viewer_best = std::min(viewer_best, t.open_ms);
        change_best = std::min(change_best, t.page_change_ms);
    }
    std::printf("viewer open + page 1:   %9.1f ms (best of %d)\n", viewer_best, kRuns);
    std::printf("viewer page change:     %9.1f ms (page %d, best of %d)\n", change_best, kPages / 2, kRuns);

    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    if (tool.isEmpty()) {
        std::printf("pdftoppm:               missing (not installed), no comparison\n");
        return 0;
    }
    double peer_best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = time_pdftoppm(tool, file, QDir(dir.path()).filePath("peer"));
        if (ms < 0) {
            std::printf("pdftoppm:               failed to run\n");
            return 0;
        }
        peer_best = std::min(peer_best, ms);
    }
    const double ratio = viewer_best / peer_best;
    std::printf("pdftoppm -r 150 page 1: %9.1f ms (best of %d)\n", peer_best, kRuns);
    std::printf("ratio viewer / pdftoppm: %.2f (goal: at most 1.20) %s\n", ratio,
                ratio <= 1.2 ? "met" : "NOT met");
    return 0;
}
