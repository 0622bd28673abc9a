// The page viewer panel on a bare window: what a window's description lays
// over the panel's own form, and when the panel calls the window's hooks.
#include "controls/viewer_panel.h"
#include "controls/canvas.h"
#include "controls/message_box.h"
#include "controls/module_window.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace form_table;

namespace {

class ViewerPanel : public ::testing::Test {
protected:
    ViewerPanel() : window_({"viewer_test", "VIEWER TEST", "VIEWER", true, false}) {
        Module1::pdfo = &engine_;
        viewer_panel_form form;
        form.fit_width = 200;
        form.fit_height = 300;
        form.frame_set = "edge";
        form.opening_anchor = page_measure::kTopRight;
        form.moved = {{"go_button", 10, 20, 44, 21}};
        form.own_rows = {
            {"extra", -1, Kind::Label, "Extra", Align::Left, 500, 500, 60, 20, Shown::Yes, kNone}};
        form.focus_order = {"view_res", "page_field"};
        panel_ = new viewer_panel(window_, std::move(form));

        viewer_panel_hooks hooks;
        hooks.choose_files = [this] { return chosen_; };
        hooks.measured = [this] { ++measured_; };
        hooks.view_changed = [this] { zooms_.append(panel_->view().z_value); };
        hooks.mode_changed = [this] { modes_.append(panel_->measure_mode()->currentIndex()); };
        panel_->set_hooks(std::move(hooks));
        panel_->open();
    }
    ~ViewerPanel() override { Module1::pdfo = nullptr; }

    QRect in_window(const char* name) const {
        QWidget* control = panel_->control(name);
        return QRect(control->mapTo(&window_, QPoint(0, 0)), control->size());
    }

    QString a4() {
        const QString path = folder_.file("a4.pdf");
        EXPECT_TRUE(pdf_fixtures::makePdf(path, 2));
        return path;
    }

    PdfEngine engine_;
    TempFolder folder_;
    QStringList messages_;
    message_box::ScopedInterceptor catch_messages_{
        {[this](const QString& text) { messages_.append(text); }, [](const QString&) { return false; }}};
    module_window window_;
    viewer_panel* panel_ = nullptr;
    QStringList chosen_;
    int measured_ = 0;
    QList<double> zooms_;
    QList<int> modes_;
};

TEST_F(ViewerPanel, TheWindowsDescriptionIsLaidOverThePanelsForm) {
    window_.show();
    // A moved control takes the window's place; the others keep the panel's.
    EXPECT_EQ(in_window("go_button"), QRect(10, 20, 44, 21));
    EXPECT_EQ(in_window("zoom"), QRect(410, 330, 171, 23));
    EXPECT_EQ(qobject_cast<QLabel*>(panel_->control("extra"))->text(), "Extra");
    // The frame set carries the window's name, and only that name.
    EXPECT_EQ(panel_->form().members("edge").size(), 4);
    EXPECT_TRUE(panel_->form().members("frame").isEmpty());
    EXPECT_EQ(panel_->anchor()->currentText(), "Top Right");
    EXPECT_EQ(panel_->c_point(), 1);

    // The page is fitted into the window's own box.
    chosen_ = {a4()};
    panel_->pdf_view_button_Action();
    ASSERT_TRUE(panel_->viewing());
    EXPECT_EQ(panel_->pdf_canvas()->size(), QSize(200, 282));
    EXPECT_FALSE(panel_->form().member("edge", 0)->isHidden());
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
}

TEST_F(ViewerPanel, HooksAreCalledWhenThereIsSomethingToTell) {
    // No page: a press measures nothing and tells nothing.
    panel_->pdf_canvas_MouseDown({50, 50});
    EXPECT_EQ(measured_, 0);
    // A cancelled dialog loads nothing.
    panel_->pdf_view_button_Action();
    EXPECT_FALSE(panel_->viewing());
    EXPECT_TRUE(zooms_.isEmpty());

    chosen_ = {a4()};
    panel_->pdf_view_button_Action();
    panel_->next_button_Action();
    panel_->zoom()->setValue(300);
    EXPECT_EQ(zooms_, QList<double>({1, 1, 3})) << "each fitted page, then the zoom";

    panel_->pdf_canvas_MouseDown({50, 50});
    EXPECT_EQ(measured_, 1);
    EXPECT_FALSE(panel_->field("px_3")->text().isEmpty());

    modes_.clear();
    panel_->measure_mode()->setCurrentIndex(page_measure::kMargins);
    EXPECT_EQ(modes_, QList<int>({page_measure::kMargins}));

    // Letting the document go keeps the picture, and the panel stays zoomable.
    panel_->close();
    EXPECT_FALSE(panel_->viewing());
    EXPECT_FALSE(panel_->control("next_button")->isEnabled());
    panel_->zoom()->setValue(200);
    EXPECT_EQ(zooms_.last(), 2);
}

}  // namespace
