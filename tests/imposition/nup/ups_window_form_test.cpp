// The "MULTIPLE COPIES" window as it opens: its controls, their places and
// visibility, the values the opening sets in millimetres and in inches, the
// focus order, and what closing and reopening leave behind.
#include "imposition/nup/ups_window_form.h"
#include "ups_window_fixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <set>

namespace {

using UpsForm = UpsWindowTest;

// The window is fixed at 900 x 600, being both its minimum and its maximum, and has a minimise
// button but no maximise button.
TEST_F(UpsForm, FrameIsAFixedWindowWithOneTab) {
    ups& w = open();
    EXPECT_EQ(w.objectName(), "ups");
    EXPECT_EQ(w.windowTitle(), "MULTIPLE COPIES");
    EXPECT_EQ(w.minimumSize(), QSize(900, 600));
    EXPECT_EQ(w.maximumSize(), QSize(900, 600));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    ASSERT_NE(w.TabPanel1(), nullptr);
    EXPECT_EQ(w.TabPanel1()->count(), 1);
    EXPECT_EQ(w.TabPanel1()->tabText(0), "MULTIPLE COPIES");
    EXPECT_EQ(w.copyright_label()->text(), "(c) test");
    EXPECT_EQ(w.help_button()->text(), "HELP");
}

// Controls come from the form table. A non-negative index names a unit label fetched by position;
// otherwise the control is fetched by name. Each control must be hidden unless the table marks it
// as shown.
TEST_F(UpsForm, EveryControlExistsByNameWithItsVisibility) {
    ups& w = open();
    int never_shown = 0;
    for (const form_table::Control& c : ups_form().controls()) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        QWidget* widget = c.index >= 0 ? w.unit_label(c.index) : w.control(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(widget->isHidden(), c.shown != form_table::Shown::Yes);
        if (c.shown == form_table::Shown::Never) ++never_shown;
        // Named controls other than the progress bar must also be the child that findChild returns
        // for that name.
        if (c.index < 0 && c.kind != form_table::Kind::ProgressBar) {
            EXPECT_EQ(w.findChild<QWidget*>(QString::fromLatin1(c.name)), widget);
        }
    }
    // The form's twenty hidden controls.
    EXPECT_EQ(never_shown, 20);
    // The progress bar lives inside the action button, and pdf_file opens disabled.
    EXPECT_EQ(w.progress->parentWidget(), w.action_button);
    EXPECT_EQ(w.action_button->text(), "Impose Pages");
    EXPECT_FALSE(w.pdf_file->isEnabled());
}

// Unit labels 0 to 11 carry their position in an "index" property and all show the preferred unit.
// A position outside that range gives null.
TEST_F(UpsForm, UnitLabelsAreTwelveAndShowThePreferredUnit) {
    Module1::pref_unit = "cm";
    ups& w = open();
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(w.unit_label(i), nullptr) << i;
        EXPECT_EQ(w.unit_label(i)->text(), "cm") << i;
        EXPECT_EQ(w.unit_label(i)->property("index").toInt(), i);
    }
    EXPECT_EQ(w.unit_label(12), nullptr);
    EXPECT_EQ(w.unit_label(-1), nullptr);
}

TEST_F(UpsForm, AmpersandCaptionsShowOneAmpersand) {
    open();
    EXPECT_EQ(box("turn")->text(), "Work && Turn");
    EXPECT_EQ(box("tumble")->text(), "Work && Tumble");
    // A doubled ampersand in a Qt caption is drawn as one and makes no shortcut.
    EXPECT_TRUE(box("turn")->shortcut().isEmpty());
}

// These are the expected opening texts for each preferred unit; mark_length serves both
// bleed_length and bleed_offset. The inch row is the millimetre row divided by 25.4, to two
// places: for example, 320 / 25.4 = 12.598 gives 12.60, and 12.5 / 25.4 = 0.492 gives 0.49.
struct OpeningCase {
    const char* unit;
    const char* sheet_w;
    const char* sheet_h;
    const char* print_w;
    const char* print_h;
    const char* mark_length;
    const char* opa_dia;
    const char* s_margin;
    const char* t_margin;
    const char* w_margin;
    const char* r_offset;
};

TEST_F(UpsForm, OpeningValuesWithoutSheetSetsFollowThePreferredUnit) {
    const OpeningCase cases[] = {
        {"mm", "320.00", "475.00", "310.00", "450.00", "1.00", "4.00", "3.00", "12.50", "2.00", "3.00"},
        {"in", "12.60", "18.70", "12.20", "17.72", "0.04", "0.16", "0.12", "0.49", "0.08", "0.12"},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.unit);
        // SetUp and TearDown are called by hand around each case, so each unit is checked in a
        // freshly opened window.
        SetUp();
        Module1::pref_unit = c.unit;
        ups& w = open();
        EXPECT_EQ(w.set_names->count(), 1);
        EXPECT_EQ(w.set_names->currentText(), "Custom");
        EXPECT_EQ(text("sh_wd"), c.sheet_w);
        EXPECT_EQ(text("sh_ht"), c.sheet_h);
        EXPECT_EQ(text("prt_wd"), c.print_w);
        EXPECT_EQ(text("prt_ht"), c.print_h);
        EXPECT_EQ(text("bleed"), "0.00");
        EXPECT_EQ(text("bleed_length"), c.mark_length);
        EXPECT_EQ(text("bleed_offset"), c.mark_length);
        EXPECT_EQ(text("opa_dia"), c.opa_dia);
        EXPECT_EQ(text("s_margin"), c.s_margin);
        EXPECT_EQ(text("t_margin"), c.t_margin);
        EXPECT_EQ(text("w_margin"), c.w_margin);
        EXPECT_EQ(text("r_offset"), c.r_offset);
        EXPECT_EQ(w.cut_color_picker->currentText(), "Black");
        EXPECT_EQ(text("cut_mark_color"), "0 0 0 1");
        for (const char* empty : {"rows", "columns", "xg", "yg", "left_margin", "bottom_margin"}) {
            EXPECT_EQ(text(empty), "") << empty;
        }
        EXPECT_EQ(text("fold_h"), "0");
        EXPECT_EQ(text("fold_v"), "0");
        EXPECT_TRUE(box("duplex")->isChecked());
        EXPECT_TRUE(box("auto_rotate")->isChecked());
        EXPECT_EQ(box("auto_rotate")->text(), "Auto Rotate");
        EXPECT_TRUE(box("cut_marks")->isChecked());
        EXPECT_FALSE(box("mixed")->isChecked());
        EXPECT_FALSE(box("inner")->isChecked());
        EXPECT_FALSE(box("fill_blanks")->isChecked());
        EXPECT_EQ(text("job_color"), "None");
        EXPECT_EQ(w.plate_names->currentText(), "None");
        EXPECT_EQ(text("plate_desc"), "");
        // With no plate chosen, the plate text and its size field stay disabled.
        EXPECT_FALSE(w.plate_desc->isEnabled());
        EXPECT_FALSE(w.plate_desc_size->isEnabled());
        EXPECT_FALSE(w.side_lay->isEnabled());
        EXPECT_FALSE(w.sheet_outline->isEnabled());
        EXPECT_EQ(w.opalabel4->text(), "OPA Dia");
        EXPECT_TRUE(w.w_margin->isEnabled());
        EXPECT_TRUE(w.progress->isHidden());
        EXPECT_TRUE(w.sheet_centre->isHidden());
        EXPECT_TRUE(w.fill_blanks->isHidden());
        // The sheet width waits for the operator, its text selected.
        EXPECT_EQ(w.focusWidget(), w.sh_wd);
        EXPECT_EQ(w.sh_wd->selectedText(), w.sh_wd->text());
        TearDown();
    }
}

// The control the tab key reaches after `from`: labels, the bevel buttons and
// the never-shown controls stay in Qt's chain but are skipped.
QWidget* next_tab_stop(QWidget* from, const std::set<QWidget*>& ordered) {
    // The loop walks Qt's focus chain from `from` until it comes back round. A widget without
    // TabFocus is passed over, and so is a hidden one unless it is in the form's focus order. A
    // full circle with no stop gives null.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->isHidden() && !ordered.count(w)) continue;
        return w;
    }
    return nullptr;
}

// Each control in the form's focus order must hand the tab on to the next one listed. The set lets
// hidden controls in that order count as stops.
TEST_F(UpsForm, FocusMovesInTheFormsOrder) {
    ups& w = open();
    const auto& order = ups_form().focus_order;
    std::set<QWidget*> ordered;
    for (const char* name : order) ordered.insert(w.control(QString::fromLatin1(name)));
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget* from = w.control(QString::fromLatin1(order[i]));
        EXPECT_EQ(next_tab_stop(from, ordered), w.control(QString::fromLatin1(order[i + 1])))
            << order[i] << " -> " << order[i + 1];
    }
    // These are further steps the chain must take: from opa_dia to the help button, from
    // bleed_offset to rows, and from bottom_margin to centre_page.
    EXPECT_EQ(next_tab_stop(w.control("opa_dia"), ordered), w.help_button());
    EXPECT_EQ(next_tab_stop(w.bleed_offset, ordered), w.rows);
    EXPECT_EQ(next_tab_stop(w.bottom_margin, ordered), w.centre_page);
    // The action and bevel buttons take no focus, so the tab key never lands on them.
    EXPECT_EQ(w.action_button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.BevelButton1->focusPolicy(), Qt::NoFocus);
}

// Closing must delete the window and free its "ups" key in openwindows. Sending the posted
// DeferredDelete events runs the pending deletion at once, so window_ reads null.
TEST_F(UpsForm, ClosingReleasesTheKeyAndReopeningStartsAfresh) {
    ups& first = open();
    first.rows->setText("4");
    first.mixed->setChecked(true);
    first.job_desc->setText("kept?");
    first.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Module1::openwindows.contains("ups"));
    EXPECT_TRUE(window_.isNull());

    // A reopened window shows its opening values again, not the rows, mixed box or job text set
    // before closing, and Work & Turn is enabled.
    ups& again = open();
    EXPECT_EQ(again.rows->text(), "");
    EXPECT_FALSE(again.mixed->isChecked());
    EXPECT_TRUE(again.turn->isEnabled());
    EXPECT_EQ(again.job_desc->text(), "");
    EXPECT_EQ(again.sh_wd->text(), "320.00");
}

}  // namespace
