// The handler chains that keep the single-copy settings consistent.
#include "single_copy_window_fixture.h"

#include "controls/cmyk_values.h"
#include "controls/get_input.h"
#include "controls/widget_events.h"

#include <QPushButton>
#include <QTextEdit>

namespace {

// Each step sets one grid field and reads Auto Rotate at once: a non-empty rows or columns text
// unticks it and relabels it "Rotate", and with both fields empty again it is ticked with the
// caption "Auto Rotate".
TEST_F(SingleCopyWindowTest, TypedGridTakesRotationFromTheWriter) {
    single_copy& w = open();
    struct Step {
        const char* field;
        const char* text;
        bool ticked;
        const char* caption;
    };
    const Step steps[] = {
        {"rows", "3", false, "Rotate"},
        {"rows", "", true, "Auto Rotate"},
        {"columns", " ", false, "Rotate"},  // a blank counts as typed
        {"columns", "", true, "Auto Rotate"},
    };
    for (const Step& s : steps) {
        field(s.field)->setText(QString::fromLatin1(s.text));
        EXPECT_EQ(w.auto_rotate->isChecked(), s.ticked) << s.field << "='" << s.text << "'";
        EXPECT_EQ(w.auto_rotate->text(), s.caption) << s.field << "='" << s.text << "'";
    }
    // Ticked by hand, then overridden by the next change of either field.
    w.rows->setText(QStringLiteral("2"));
    w.auto_rotate->setChecked(true);
    // With rows still "2", typing columns "2" unticks the box ticked by hand just before, so a
    // manual tick lasts only until the grid is next changed.
    w.columns->setText(QStringLiteral("2"));
    EXPECT_FALSE(w.auto_rotate->isChecked());
}

TEST_F(SingleCopyWindowTest, CentreAndEqualMarginsTakeTheGuttersAndMargins) {
    single_copy& w = open();
    // The gutters and margins that Centre on Page and Equal Margins both act on; expect_four
    // always checks them empty, so the checks differ only in whether the four are enabled.
    QLineEdit* four[] = {w.xg, w.yg, w.left_margin, w.bottom_margin};
    auto fill = [&] {
        w.xg->setText(QStringLiteral("2"));
        w.yg->setText(QStringLiteral("2"));
        w.left_margin->setText(QStringLiteral("10"));
        w.bottom_margin->setText(QStringLiteral("10"));
    };
    auto expect_four = [&](bool enabled, const char* where) {
        for (QLineEdit* f : four) {
            EXPECT_EQ(f->text(), "") << where << " " << f->objectName().toStdString();
            EXPECT_EQ(f->isEnabled(), enabled) << where << " " << f->objectName().toStdString();
        }
    };

    // Filled first so the emptying done by Centre on Page shows: all four go from "2" or "10" to
    // "".
    fill();
    w.centre_page->setChecked(true);
    expect_four(false, "centre ticked");
    EXPECT_TRUE(w.inner->isChecked());
    EXPECT_TRUE(w.sheet_centre->isChecked());
    // Unticking re-enables the four but does not restore the texts emptied on ticking, and unticks
    // Inner and sheet centre again.
    w.centre_page->setChecked(false);
    expect_four(true, "centre unticked");
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_FALSE(w.sheet_centre->isChecked());

    // Unticking keeps typed margins; only the gutters are emptied.
    w.centre_page->setChecked(true);
    w.centre_page->setChecked(false);
    // Only the left margin is retyped; after Equal Margins is ticked and unticked it reads empty
    // as well, so that pair of changes empties it along with the gutters.
    w.left_margin->setText(QStringLiteral("10"));
    w.equal_margins->setChecked(true);
    w.equal_margins->setChecked(false);
    expect_four(true, "equal ticked and unticked");
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_FALSE(w.centre_page->isChecked());

    // From one box straight to the other: the unticked box's handler runs too.
    w.equal_margins->setChecked(true);
    // Ticking Centre while Equal Margins is on unticks Equal Margins; the four end enabled here,
    // unlike ticking Centre alone above, while Inner and sheet centre are still ticked.
    w.centre_page->setChecked(true);
    EXPECT_FALSE(w.equal_margins->isChecked());
    expect_four(true, "equal then centre");
    EXPECT_TRUE(w.inner->isChecked());
    EXPECT_TRUE(w.sheet_centre->isChecked());

    // The reverse move: ticking Equal Margins unticks Centre, and Inner and sheet centre are
    // cleared as on a plain untick of Centre.
    w.equal_margins->setChecked(true);
    EXPECT_FALSE(w.centre_page->isChecked());
    expect_four(true, "centre then equal");
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_FALSE(w.sheet_centre->isChecked());
}

TEST_F(SingleCopyWindowTest, SwitchExchangesWidthsAndHeightsAsTyped) {
    single_copy& w = open();
    // BevelButton1 exchanges the sheet width with its height and the printable width with its
    // height: the built-in 320 x 475 sheet and 315 x 450 print area become 475 x 320 and 450 x
    // 315, and the new sheet width is left selected.
    w.BevelButton1->click();
    EXPECT_EQ(w.sh_wd->text(), "475.00");
    EXPECT_EQ(w.sh_ht->text(), "320.00");
    EXPECT_EQ(w.prt_wd->text(), "450.00");
    EXPECT_EQ(w.prt_ht->text(), "315.00");
    EXPECT_EQ(w.sh_wd->selectedText(), "475.00");
    // A second click exchanges them back, so two clicks restore the starting values.
    w.BevelButton1->click();
    EXPECT_EQ(w.sh_wd->text(), "320.00");
    EXPECT_EQ(w.prt_ht->text(), "450.00");

    // With the sheet height emptied, the exchange moves the empty text into the width and "320.00"
    // into the height; no value is filled in.
    w.sh_ht->setText(QString());
    w.BevelButton1->click();
    EXPECT_EQ(w.sh_wd->text(), "");
    EXPECT_EQ(w.sh_ht->text(), "320.00");
}

TEST_F(SingleCopyWindowTest, PercentRelabelsTheScaleUnit) {
    Module1::pref_unit = QStringLiteral("cm");
    single_copy& w = open();
    // Percent changes only the scale unit label, index 10, to "%" and puts the preferred unit back
    // on untick; label 9 shows that other unit labels are not touched.
    w.percent->setChecked(true);
    EXPECT_EQ(w.unit_label(10)->text(), "%");
    EXPECT_EQ(w.unit_label(9)->text(), "cm");  // the OPA diameter keeps its unit
    w.percent->setChecked(false);
    EXPECT_EQ(w.unit_label(10)->text(), "cm");
}

TEST_F(SingleCopyWindowTest, DuplexGovernsFlipBackAndCutAndStack) {
    single_copy& w = open();
    // Flip Back ticked and Cut and Stack unticked by hand, so the effect of Duplex on each can be
    // told apart.
    w.flip_back->setChecked(true);
    w.cut_stack->setChecked(false);
    w.duplex->setChecked(false);
    EXPECT_FALSE(w.flip_back->isChecked());
    EXPECT_FALSE(w.flip_back->isEnabled());
    EXPECT_FALSE(w.cut_stack->isChecked());  // kept as it was
    EXPECT_TRUE(w.cut_stack->isEnabled());

    // Turning Duplex on enables Flip Back but leaves it unticked, and ticks Cut and Stack although
    // it was unticked before.
    w.duplex->setChecked(true);
    EXPECT_FALSE(w.flip_back->isChecked());
    EXPECT_TRUE(w.flip_back->isEnabled());
    EXPECT_TRUE(w.cut_stack->isChecked());

    // Flip Back ticked, then Duplex changes: cleared again.
    w.flip_back->setChecked(true);
    w.duplex->setChecked(false);
    w.duplex->setChecked(true);
    EXPECT_FALSE(w.flip_back->isChecked());
    EXPECT_TRUE(w.flip_back->isEnabled());
}

TEST_F(SingleCopyWindowTest, InnerFollowsCutMarksAndManualLayout) {
    single_copy& w = open();
    // Typing a layout with cut marks on forces and locks Inner.
    w.layout->setText(QStringLiteral("x"));
    EXPECT_TRUE(w.inner->isChecked());
    EXPECT_FALSE(w.inner->isEnabled());
    // Clearing it unticks and unlocks.
    w.layout->setText(QString());
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_TRUE(w.inner->isEnabled());

    // Cut marks off: Inner off and locked, whatever the layout says.
    w.inner->setChecked(true);
    w.cut_marks->setChecked(false);
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_FALSE(w.inner->isEnabled());
    // A layout typed while Cut Marks is off changes nothing: the Cut Marks rule wins over the
    // layout rule.
    w.layout->setText(QStringLiteral("y"));
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_FALSE(w.inner->isEnabled());

    // Back on with a layout: ticked and locked; with none: unlocked, unticked.
    w.cut_marks->setChecked(true);
    EXPECT_TRUE(w.inner->isChecked());
    EXPECT_FALSE(w.inner->isEnabled());
    // The layout is cleared while Cut Marks is off so the next tick shows the branch with no
    // layout.
    w.cut_marks->setChecked(false);
    w.layout->setText(QString());
    w.cut_marks->setChecked(true);
    EXPECT_FALSE(w.inner->isChecked());
    EXPECT_TRUE(w.inner->isEnabled());
}

TEST_F(SingleCopyWindowTest, OpaAndLMarksExcludeEachOther) {
    Module1::pref_unit = QStringLiteral("pt");
    single_copy& w = open();
    // OPA and L marks exclude each other: ticking one unticks the other, and the label and the
    // white margin follow the box ticked last.
    w.opa->setChecked(true);
    w.lmark->setChecked(true);
    EXPECT_FALSE(w.opa->isChecked());
    EXPECT_EQ(w.opalabel4->text(), "Mark Length");
    EXPECT_EQ(w.w_margin->text(), "");
    EXPECT_FALSE(w.w_margin->isEnabled());

    // Ticking OPA again refills the white margin with its default in the preferred unit, here
    // points, and enables it.
    w.opa->setChecked(true);
    EXPECT_FALSE(w.lmark->isChecked());
    EXPECT_EQ(w.opalabel4->text(), "OPA Dia");
    EXPECT_EQ(w.w_margin->text(), "5.67");  // 2 mm in points
    EXPECT_TRUE(w.w_margin->isEnabled());

    // Unticking OPA keeps the white margin as typed.
    w.w_margin->setText(QStringLiteral("9.00"));
    // Unticking OPA alone leaves the white margin text and the OPA label as they were; only
    // ticking L marks empties and disables the margin.
    w.opa->setChecked(false);
    EXPECT_EQ(w.w_margin->text(), "9.00");
    EXPECT_EQ(w.opalabel4->text(), "OPA Dia");
}

TEST_F(SingleCopyWindowTest, CutColourGivesTheMarksTheirInk) {
    single_copy& w = open();
    struct Case {
        const char* row;
        const char* value;
    };
    // Named inks become a C M Y K quadruple, such as Red as "0 1 1 0", while Gradient, Random and
    // None pass through as words; Black comes last so the Mauve check starts from a known colour.
    const Case cases[] = {{"Red", "0 1 1 0"},
                          {"Gradient", "Gradient"},
                          {"Random", "Random"},
                          {"None", "None"},
                          {"Black", "0 0 0 1"}};
    for (const Case& c : cases) {
        choose("cut_color_picker", QString::fromLatin1(c.row));
        EXPECT_EQ(w.cut_mark_color->text(), c.value) << c.row;
    }
    // An unknown name selects no row; the marks keep their colour.
    w.cut_color_picker->set_color(QStringLiteral("Mauve"));
    EXPECT_EQ(w.cut_mark_color->text(), "0 0 0 1");
}

TEST_F(SingleCopyWindowTest, CustomCutColourCancelledKeepsTheLastCustomColour) {
    single_copy& w = open();
    // Set before the chooser opens; the dialog is closed at once, and the field then shows this
    // stored value.
    Module1::cmyk = QStringLiteral("0.1 0.2 0.3 0.4");
    widget_events::when_modal_shows([](QWidget* modal) { modal->close(); });
    choose("cut_color_picker", QStringLiteral("Custom"));
    EXPECT_EQ(w.cut_mark_color->text(), "0.1 0.2 0.3 0.4");
}

// Queues the action for the next modal window, cast to get_input (nullptr if it is another kind,
// which callers assert against), then clicks the job label, whose handler must return false.
void click_job_label(single_copy& w, std::function<void(get_input*)> act) {
    widget_events::when_modal_shows([act](QWidget* modal) { act(qobject_cast<get_input*>(modal)); });
    EXPECT_FALSE(w.Label40_MouseDown(1, 1));
}

TEST_F(SingleCopyWindowTest, JobLabelEditsTheJobText) {
    single_copy& w = open();
    w.job_desc->setText(QStringLiteral("[filename] [date]"));
    // Cancel discards the text typed in the dialog: the job field keeps its tokens.
    click_job_label(w, [](get_input* dialog) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->TextArea1->toPlainText(), "[filename] [date]");
        dialog->TextArea1->setPlainText(QStringLiteral("Sheet [page] of [pageof]"));
        dialog->PushButton2->click();  // CANCEL
    });
    EXPECT_EQ(w.job_desc->text(), "[filename] [date]");

    // OK copies the dialog's plain text into the job field as typed, bracketed tokens included.
    click_job_label(w, [](get_input* dialog) {
        ASSERT_NE(dialog, nullptr);
        dialog->TextArea1->setPlainText(QStringLiteral("Sheet [page] of [pageof]"));
        dialog->PushButton1->click();  // OK
    });
    EXPECT_EQ(w.job_desc->text(), "Sheet [page] of [pageof]");
}

}  // namespace
