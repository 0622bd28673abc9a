/*
 * Tests the cmyk_values dialog, which edits the shared Module1::cmyk text through four percentage
 * fields, each paired with a slider. Each test resets that shared state, opens the dialog without
 * blocking, and drives it through field text, sliders, keys, Cancel (PushButton1) and OK
 * (PushButton2). The stored text holds four fractions separated by spaces. 0 and 1 are written
 * bare and other values as two decimals with a leading dot, so 25% is .25.
 * message_box::ScopedInterceptor supplies the answer to the dialog's confirmation question.
 */
#include "controls/cmyk_values.h"
#include "controls/message_box.h"
#include "shared/module1_state.h"
#include "support/qt_print.h"
#include "widget_events.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

namespace {

class CmykValuesTest : public ::testing::Test {
protected:
    // Module1::cmyk is shared state, so it is reset on both sides of each test to keep one test's
    // stored colour out of the next.
    void SetUp() override { Module1::reset_state(); }
    void TearDown() override { Module1::reset_state(); }

    // Opens the dialog as the chooser would, without blocking.
    std::unique_ptr<cmyk_values> open_dialog() {
        auto dialog = std::make_unique<cmyk_values>();
        // QDialog::open returns at once, unlike exec, so the test can keep driving the dialog
        // after opening it.
        dialog->open();
        return dialog;
    }

    static void set_inks(cmyk_values& d, const char* c, const char* m, const char* y, const char* k) {
        d.cyan->setText(c);
        d.magenta->setText(m);
        d.yellow->setText(y);
        d.black->setText(k);
    }
};

TEST_F(CmykValuesTest, FirstUseStartsFromSolidBlack) {
    auto dialog = open_dialog();
    // With nothing stored, opening writes solid black into the shared text, and Cancel leaves that
    // text in place.
    EXPECT_EQ(Module1::cmyk, "0 0 0 1");
    EXPECT_EQ(dialog->black->text(), "100");
    EXPECT_EQ(dialog->black_slider->value(), 100);
    EXPECT_EQ(dialog->cyan->text(), "0");
    EXPECT_EQ(dialog->swatch_color(), QColor(0, 0, 0));
    EXPECT_EQ(dialog->windowTitle(), "CMYK Color Values");
    EXPECT_EQ(dialog->size(), QSize(394, 226));
    dialog->PushButton1->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Module1::cmyk, "0 0 0 1");
}

// Escape is Cancel, also from a field the operator has typed into.
TEST_F(CmykValuesTest, EscapeCancels) {
    Module1::cmyk = "0 1 1 0";
    auto dialog = open_dialog();
    dialog->show();
    dialog->cyan->setFocus();
    widget_events::type(dialog->cyan, "4");
    // The digit typed into cyan must not stop Escape from reaching the dialog.
    widget_events::press_key(dialog->cyan, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Module1::cmyk, "0 1 1 0");
}

struct RoundTrip {
    const char* stored;
    const char* inks[4];
};

// A stored colour reopens with its percentages, and OK without changes stores
// exactly the same text again.
TEST_F(CmykValuesTest, StoredColourReopensAndStoresUnchanged) {
    const RoundTrip cases[] = {
        {".25 .50 0 .05", {"25", "50", "0", "5"}},     {".07 0 0 0", {"7", "0", "0", "0"}},
        {".29 .57 .58 .14", {"29", "57", "58", "14"}}, {"0 1 1 0", {"0", "100", "100", "0"}},
        {".01 .99 .33 .67", {"1", "99", "33", "67"}},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.stored);
        Module1::cmyk = c.stored;
        auto dialog = open_dialog();
        EXPECT_EQ(dialog->cyan->text(), c.inks[0]);
        EXPECT_EQ(dialog->magenta->text(), c.inks[1]);
        EXPECT_EQ(dialog->yellow->text(), c.inks[2]);
        EXPECT_EQ(dialog->black->text(), c.inks[3]);
        dialog->PushButton2->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // The stored text must come back exactly, so each fraction round-trips through its
        // percentage without drift, for example .07 to 7 and back to .07.
        EXPECT_EQ(Module1::cmyk, c.stored);
    }
}

struct Store {
    const char* inks[4];
    const char* stored;
};

TEST_F(CmykValuesTest, OkStoresTheInksAsAColourText) {
    // Answers yes to any question, so the last case, whose magenta and black both clamp to 100,
    // still stores.
    message_box::ScopedInterceptor answer_yes({{}, [](const QString&) { return true; }});
    const Store cases[] = {
        {{"0", "100", "100", "0"}, "0 1 1 0"},
        {{"25", "50", "0", "5"}, ".25 .50 0 .05"},
        {{"0", "0", "0", "100"}, "0 0 0 1"},
        {{"abc", "", "0", "50"}, "0 0 0 .50"},
        // Typed beyond the scale: held at 0 and 100.
        {{"-20", "250", "-0.4", "100"}, "0 1 0 1"},
    };
    for (const Store& c : cases) {
        SCOPED_TRACE(c.stored);
        Module1::cmyk.clear();
        auto dialog = open_dialog();
        set_inks(*dialog, c.inks[0], c.inks[1], c.inks[2], c.inks[3]);
        dialog->PushButton2->click();
        EXPECT_EQ(Module1::cmyk, c.stored);
    }
}

// Typed key by key, a fraction stays in the field (the slider does not move at
// the decimal point) and is what OK stores.
TEST_F(CmykValuesTest, TypedFractionsAreStoredRounded) {
    auto dialog = open_dialog();
    dialog->yellow->clear();
    widget_events::type(dialog->yellow, "12.5");
    dialog->black->clear();
    widget_events::type(dialog->black, "99.999");
    EXPECT_EQ(dialog->yellow->text(), "12.5");
    EXPECT_EQ(dialog->yellow_slider->value(), 12);
    EXPECT_EQ(dialog->black->text(), "99.999");
    dialog->PushButton2->click();
    // Rounded when stored: 12.5% becomes .13 and 99.999% becomes 1, while the slider only ever
    // takes the whole 12.
    EXPECT_EQ(Module1::cmyk, "0 0 .13 1");
}

TEST_F(CmykValuesTest, ReturnPressesOk) {
    auto dialog = open_dialog();
    set_inks(*dialog, "10", "0", "0", "0");
    // Return in an ink field accepts the dialog and stores the colour just as OK does.
    widget_events::press_key(dialog->cyan, Qt::Key_Return, "\r");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Module1::cmyk, ".10 0 0 0");
}

TEST_F(CmykValuesTest, FullBlackWithOtherInksAsksFirst) {
    Module1::cmyk = ".33 0 0 0";
    QStringList questions;
    bool answer = false;
    message_box::ScopedInterceptor interceptor({{}, [&](const QString& q) {
                                                    questions.append(q);
                                                    return answer;
                                                }});
    auto dialog = open_dialog();
    set_inks(*dialog, "20", "0", "0", "100");
    // The first answer is no: the dialog stays open with the typed inks and the stored colour is
    // untouched.
    dialog->PushButton2->click();
    EXPECT_EQ(questions, QStringList{"Black is 100%. Ok to proceed ?"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->cyan->text(), "20");
    EXPECT_EQ(dialog->black->text(), "100");
    EXPECT_EQ(Module1::cmyk, ".33 0 0 0");

    // The second press asks again, and a yes stores the colour and closes the dialog.
    answer = true;
    dialog->PushButton2->click();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(Module1::cmyk, ".20 0 0 1");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CmykValuesTest, SolidBlackAloneAsksNothing) {
    int questions = 0;
    // This interceptor would answer no and block the store, so solid black alone must not ask at
    // all.
    message_box::ScopedInterceptor interceptor({{}, [&](const QString&) { return ++questions, false; }});
    auto dialog = open_dialog();
    dialog->PushButton2->click();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Module1::cmyk, "0 0 0 1");
}

TEST_F(CmykValuesTest, SliderAndFieldFollowEachOther) {
    Module1::cmyk = "0 0 0 0";
    auto dialog = open_dialog();
    dialog->magenta_slider->setValue(40);
    EXPECT_EQ(dialog->magenta->text(), "40");
    // 40% magenta takes 40% off the swatch's green: 255 × 0.6 = 153.
    EXPECT_EQ(dialog->swatch_color().green(), 153);

    // Set at once, the field takes the slider's whole number back.
    dialog->cyan->setText("33.7");
    EXPECT_EQ(dialog->cyan_slider->value(), 33);
    EXPECT_EQ(dialog->cyan->text(), "33");

    dialog->cyan->setText("abc");
    // Unreadable text moves the slider to 0.
    EXPECT_EQ(dialog->cyan_slider->value(), 0);
}

TEST_F(CmykValuesTest, SwatchApproximatesTheInks) {
    const struct {
        int c, m, y, k;
        QColor expected;
    } cases[] = {
        {0, 0, 0, 0, QColor(255, 255, 255)},  {0, 0, 0, 100, QColor(0, 0, 0)},
        {10, 0, 0, 0, QColor(229, 255, 255)}, {50, 0, 0, 0, QColor(128, 255, 255)},
        {60, 0, 0, 50, QColor(0, 128, 128)},  {0, 40, 0, 0, QColor(255, 153, 255)},
    };
    for (const auto& c : cases) {
        // The 60% cyan with 50% black row shows the two inks together can bring a channel down to
        // 0.
        EXPECT_EQ(cmyk_values::screen_color(c.c, c.m, c.y, c.k), c.expected)
            << c.c << " " << c.m << " " << c.y << " " << c.k;
    }
}

TEST_F(CmykValuesTest, InkFieldsSelectAllOnFocus) {
    auto dialog = open_dialog();
    widget_events::focus_in(dialog->black);
    // Focus selects the whole value, so typing replaces it.
    EXPECT_EQ(dialog->black->selectedText(), "100");
}

TEST_F(CmykValuesTest, ControlsCarryTheirNames) {
    auto dialog = open_dialog();
    // Each ink has a line edit carrying its name and a slider carrying the name plus _slider.
    for (const char* name : {"cyan", "magenta", "yellow", "black"}) {
        EXPECT_NE(dialog->findChild<QLineEdit*>(name), nullptr) << name;
        EXPECT_NE(dialog->findChild<QSlider*>(QString(name) + "_slider"), nullptr) << name;
    }
    EXPECT_EQ(dialog->findChild<QPushButton*>("PushButton1")->text(), "Cancel");
    EXPECT_EQ(dialog->findChild<QPushButton*>("PushButton2")->text(), "OK");
}

}  // namespace
