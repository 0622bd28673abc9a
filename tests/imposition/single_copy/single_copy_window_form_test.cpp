// The form of the single-copy window and what its opening puts into it.
#include "single_copy_window_fixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The window's size is fixed by equal minimum and maximum sizes. An unknown control name gives a
// null pointer rather than an error.
TEST_F(SingleCopyWindowTest, FrameIsAFixedWindowWithOneTab) {
    single_copy& w = open();
    EXPECT_EQ(w.windowTitle(), "Impose Single Copy");
    EXPECT_EQ(w.minimumSize(), QSize(900, 600));
    EXPECT_EQ(w.maximumSize(), QSize(900, 600));
    ASSERT_EQ(w.TabPanel1()->count(), 1);
    EXPECT_EQ(w.TabPanel1()->tabText(0), "IMPOSE SINGLE COPY");
    // This window's panel sits a little higher and further left than most.
    EXPECT_EQ(w.TabPanel1()->geometry(), QRect(46, 23, 800, 525));
    EXPECT_EQ(w.control("help_button")->property("text").toString(), "HELP");
    EXPECT_EQ(w.control_as<QLabel>("copyright_label")->text(), "(c) test");
    EXPECT_EQ(w.control("no_such_control"), nullptr);
}

TEST_F(SingleCopyWindowTest, ControlsStandWhereTheFormPutsThem) {
    single_copy& w = open();
    // Shown, with events processed, so that widget geometry is final before it is read.
    w.show();
    QCoreApplication::processEvents();
    struct Case {
        const char* name;
        QRect rect;
    };
    const Case cases[] = {
        {"set_names", {164, 115, 164, 20}},   {"sh_wd", {164, 145, 65, 22}},
        {"BevelButton1", {340, 145, 57, 22}}, {"bleed_offset", {263, 242, 65, 22}},
        {"columns", {684, 121, 60, 22}},      {"equal_margins", {691, 272, 111, 20}},
        {"job_desc", {487, 299, 315, 22}},    {"cut_stack", {410, 370, 191, 20}},
        {"inner", {611, 395, 62, 20}},        {"w_margin", {155, 498, 40, 22}},
        {"layout", {723, 476, 109, 22}},      {"action_button", {248, 444, 396, 78}},
        {"progress", {259, 497, 374, 20}},    {"Label11", {248, 524, 396, 20}},
        {"plate_label", {335, 83, 124, 20}},
    };
    for (const Case& c : cases) {
        QWidget* widget = w.control(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        // mapTo gives each widget's top left in window coordinates, so controls nested in others,
        // such as the progress bar inside the run button, compare in one frame.
        const QRect at(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        EXPECT_EQ(at, c.rect) << c.name;
    }
    // The progress bar lies inside the run button, along its lower part.
    EXPECT_EQ(w.progress->parentWidget(), w.action_button);
    w.hide();
}

// The window is never shown here, so isHidden is true only for widgets hidden on purpose.
TEST_F(SingleCopyWindowTest, HiddenControlsExistButAreNeverShown) {
    single_copy& w = open();
    const char* hidden[] = {"cut_mark_color",   "Label2",        "unit",       "Label41",
                            "plate_names",      "auto",          "fit_page",   "no_pg",
                            "Label45",          "fit_to_page",   "r_mark",     "r_offset",
                            "top_strip",        "sheet_outline", "side_lay",   "Label43",
                            "job_color_picker", "job_color",     "Label39",    "plate_desc",
                            "plate_desc_size",  "PushButton6",   "PushButton7"};
    for (const char* name : hidden) {
        QWidget* widget = w.control(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(widget->isHidden()) << name;
    }
    // The twelfth unit caption is hidden too.
    EXPECT_TRUE(w.unit_label(11)->isHidden());
    // Shown, though it stays empty; the progress bar waits hidden for a run.
    EXPECT_FALSE(w.plate_label->isHidden());
    EXPECT_EQ(w.plate_label->text(), "");
    EXPECT_TRUE(w.progress->isHidden());
    // The file name field shows the chosen file but cannot be edited.
    EXPECT_FALSE(w.pdf_file->isEnabled());
    auto* units = w.control_as<QComboBox>("unit");
    EXPECT_EQ(units->count(), 4);
    // The units box shows a prompt, not a unit.
    EXPECT_EQ(units->currentText(), "Change Units to");
}

TEST_F(SingleCopyWindowTest, CaptionsAsTheOperatorReadsThem) {
    single_copy& w = open();
    // "&&" shows as one ampersand; the blanks before "Pages/Stack" stay.
    EXPECT_EQ(w.cut_stack->text(), "Cut && Stack    Pages/Stack");
    EXPECT_EQ(w.action_button->text(), "Impose Single Copy");
    EXPECT_EQ(w.control_as<QLabel>("Label11")->text(),
              "Drop pdf files into the above button or Click the button to select pdf files");
    EXPECT_EQ(w.Label40->text(), "Job");
    EXPECT_EQ(w.control_as<QLabel>("Label42")->text(),
              "[filename], [page], [pageof], [date] for substitution");
}

// Expected opening texts for one preferred unit; bleed_length also serves as the expected text of
// bleed_offset.
struct OpeningCase {
    const char* unit;
    const char* sh_wd;
    const char* sh_ht;
    const char* prt_wd;
    const char* prt_ht;
    const char* bleed_length;
    const char* r_offset;
    const char* opa_dia;
    const char* s_margin;
    const char* t_margin;
    const char* w_margin;
};

// The preferred unit is set before each opening, so the window converts its form values on open:
// 320 mm reads 12.60 in (320 / 25.4 = 12.598).
TEST_F(SingleCopyWindowTest, OpeningValuesInThePreferredUnit) {
    const OpeningCase cases[] = {
        {"mm", "320.00", "475.00", "315.00", "450.00", "1.00", "3.00", "4.00", "3.00", "12.50", "2.00"},
        {"in", "12.60", "18.70", "12.40", "17.72", "0.04", "0.12", "0.16", "0.12", "0.49", "0.08"},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.unit);
        Module1::pref_unit = QString::fromLatin1(c.unit);
        single_copy& w = open();

        EXPECT_EQ(w.sh_wd->text(), c.sh_wd);
        EXPECT_EQ(w.sh_ht->text(), c.sh_ht);
        EXPECT_EQ(w.prt_wd->text(), c.prt_wd);
        EXPECT_EQ(w.prt_ht->text(), c.prt_ht);
        EXPECT_EQ(w.bleed->text(), "0.00");
        EXPECT_EQ(w.bleed_length->text(), c.bleed_length);
        // The offset opens with the cut mark length's text.
        EXPECT_EQ(w.bleed_offset->text(), c.bleed_length);
        EXPECT_EQ(w.r_offset->text(), c.r_offset);
        EXPECT_EQ(w.opa_dia->text(), c.opa_dia);
        EXPECT_EQ(w.s_margin->text(), c.s_margin);
        EXPECT_EQ(w.t_margin->text(), c.t_margin);
        EXPECT_EQ(w.w_margin->text(), c.w_margin);

        // Emptied although the form gives "0" for the gutters.
        for (QLineEdit* f :
             {static_cast<QLineEdit*>(w.xg), static_cast<QLineEdit*>(w.yg), w.rows, w.columns,
              static_cast<QLineEdit*>(w.left_margin), static_cast<QLineEdit*>(w.bottom_margin)})
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        // Fold counts are plain numbers and stay unconverted.
        EXPECT_EQ(w.fold_h->text(), "0");
        EXPECT_EQ(w.fold_v->text(), "0");

        EXPECT_FALSE(w.repeat->isChecked());
        EXPECT_TRUE(w.duplex->isChecked());
        EXPECT_TRUE(w.cut_stack->isChecked());
        EXPECT_TRUE(w.auto_rotate->isChecked());
        EXPECT_EQ(w.auto_rotate->text(), "Auto Rotate");
        EXPECT_FALSE(w.r_mark->isChecked());
        EXPECT_FALSE(w.side_lay->isChecked());
        EXPECT_FALSE(w.side_lay->isEnabled());
        EXPECT_FALSE(w.plate_desc->isEnabled());

        EXPECT_EQ(w.cut_color_picker->currentText(), "Black");
        EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");
        EXPECT_EQ(w.job_color_picker->currentText(), "None");
        EXPECT_EQ(w.job_color->text(), "None");

        // No stored sets: "Custom" alone, chosen; "None" the only plate.
        EXPECT_EQ(w.set_names->count(), 1);
        EXPECT_EQ(w.set_names->currentText(), "Custom");
        EXPECT_EQ(w.plate_names->count(), 1);
        EXPECT_EQ(w.plate_names->currentText(), "None");

        // All twelve unit captions, the never-shown one included; none past them.
        for (int i = 0; i < 12; ++i) {
            ASSERT_NE(w.unit_label(i), nullptr) << i;
            EXPECT_EQ(w.unit_label(i)->text(), c.unit) << i;
        }
        // An index past the last caption gives a null pointer.
        EXPECT_EQ(w.unit_label(12), nullptr);

        // Flushing the deferred deletes after closing lets the closed window go before the next
        // case opens a fresh one.
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No case may show a message while opening.
    EXPECT_TRUE(messages.isEmpty());
}

// Closing frees the window's key in openwindows. A second opening starts from the form, not from
// the first window's changed state.
TEST_F(SingleCopyWindowTest, ClosingGivesUpTheKeyAndReopeningStartsFromTheForm) {
    single_copy& first = open();
    EXPECT_EQ(single_copy::instance(), &first);  // one instance at a time
    first.repeat->setChecked(true);
    first.cut_stack->setChecked(false);
    first.job_desc->setText(QStringLiteral("left over"));
    first.close();
    EXPECT_FALSE(Module1::openwindows.contains(QStringLiteral("single_copy")));
    // The closed window must be gone before the second opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    single_copy& second = open();
    EXPECT_FALSE(second.repeat->isChecked());
    EXPECT_TRUE(second.cut_stack->isChecked());
    EXPECT_EQ(second.job_desc->text(), "");
    // No output path survives from the first window.
    EXPECT_EQ(second.pdf_out, "");
}

}  // namespace
