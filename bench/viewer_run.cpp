// One look at a PDF in the PDF view window, for viewer_bench, which times it
// as a process beside pdftoppm and mutool draw: the window opened headless
// as the main menu opens it, the file dropped on it as the operator drops
// it, which shows page 1, and then page n typed in and shown. Prints the
// seconds from the drop until page 1 was on the canvas, then those until
// page n was (the same for page 1): what the operator waits for once the
// window is open; then the CPU seconds the process spent meanwhile, on all
// its threads. Page 0 opens the window and drops nothing: the process's
// figures are then those of the open window alone.
//
//   viewer_run in.pdf n
#include "controls/message_box.h"
#include "controls/viewer_panel.h"
#include "engine/pdf_engine.h"
#include "pdf_viewer/pdf_view.h"
#include "shared/module1_state.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 0) {
        std::fprintf(stderr, "usage: viewer_run in.pdf page\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int page = std::atoi(argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int messages = 0;
    const message_box::ScopedInterceptor quiet({[&](const QString& text) {
                                                    ++messages;
                                                    std::fprintf(stderr, "%s\n", qPrintable(text));
                                                },
                                                {}});
    PdfEngine engine;
    Module1::pdfo = &engine;
    Module1::openwindows.append(QStringLiteral("pdf_view"));
    pdf_view* window = pdf_view::instance();
    window->show();
    QApplication::processEvents();
    viewer_panel& panel = window->panel();

    if (page == 0) {
        window->close();
        return 0;
    }
    QElapsedTimer timer;
    const double cpu = cpu_seconds();
    timer.start();
    panel.pdf_canvas_DropObject({file});
    const double first = timer.nsecsElapsed() / 1e9;
    if (page != 1) {
        panel.page_field()->setText(QString::number(page));
        panel.go_button_Action();
    }
    const double shown = timer.nsecsElapsed() / 1e9;
    std::printf("%.6f\n%.6f\n%.6f\n", first, shown, cpu_seconds() - cpu);
    const bool ok = messages == 0 && panel.view().has_page() && panel.page_field()->text().toInt() == page;
    window->close();
    return ok ? 0 : 1;
}
