/*
 * Gives each PDF view test its own engine, installed as Module1::pdfo, and a shown module window
 * whose pending events have run before the test body starts, plus a temporary folder for generated
 * PDFs. The helpers drop files on the panel's PDF button, click buttons by object name, read the
 * rendered page's pixel size and map controls into window coordinates. TearDown clears the static
 * file chooser so that one test's chooser never reaches the next test.
 */
#pragma once

// A PDF view window opened headless and shown (so its tab page has its real
// place), an engine behind it, and small PDFs of known page sizes.
#include "controls/canvas.h"
#include "controls/pdf_drop_button.h"
#include "controls/viewer_panel.h"
#include "engine/pdf_engine.h"
#include "pdf_viewer/pdf_view.h"
#include "support/file_drag.h"
#include "support/module_window_fixture.h"
#include "support/mouse_events.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

class PdfViewTest : public ModuleWindowTest<pdf_view> {
protected:
    PdfViewTest() : ModuleWindowTest<pdf_view>("pdf_view") {}

    void SetUp() override {
        ModuleWindowTest<pdf_view>::SetUp();
        // Set before open(), so the engine is in place when the window opens; the pointer refers
        // to this fixture's member.
        Module1::pdfo = &engine;
        open();
        window_->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        pdf_view::set_file_chooser({});
        ModuleWindowTest<pdf_view>::TearDown();
    }

    static pdf_fixtures::PagePlan page(double w, double h, int rotate = 0) {
        pdf_fixtures::PagePlan spec;
        spec.width = w;
        spec.height = h;
        spec.rotate = rotate;
        return spec;
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; the name carries the page count, so two calls with the same count rewrite one file.
    QString a4(int pages = 1) {
        const QString path = folder.file(QString("a4_%1.pdf").arg(pages));
        EXPECT_TRUE(pdf_fixtures::makePdf(path, pages));
        return path;
    }

    void drop(const QStringList& paths) { file_drag::drop(window_->panel().pdf_view_button(), paths); }
    void drop(const QString& path) { drop(QStringList{path}); }

    void press_button(const char* name) { find<QPushButton>(name)->click(); }

    // Pixel size of the rendered page: an A4 page at the default 150 gives 1240 x 1753, since
    // 595.28 / 72 * 150 and 841.89 / 72 * 150 are both cut down to whole pixels.
    QSize picture() const { return window_->panel().view().pdf_page.size(); }

    // The window-coordinate rectangle of a control on the tab page.
    QRect in_window(QWidget* control) const {
        return QRect(control->mapTo(window_.data(), QPoint(0, 0)), control->size());
    }

    static void mouse(QWidget* target, QEvent::Type type, QPoint at) { send_mouse(target, type, at); }

    QColor text_color(const char* label) {
        return find<QLabel>(label)->palette().color(QPalette::WindowText);
    }

    PdfEngine engine;
    TempFolder folder;
};
