// Captions wider than the width their form gives: the control grows away from
// the side its caption keeps to, on the window and on a tab page alike, and a
// caption that fits keeps its form's place.
#include "controls/caption_fit.h"
#include "controls/window_coordinates.h"
#include "support/clipped_captions.h"
#include "support/qt_print.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Wide enough that it overflows every 60-pixel form below; the test asserts this with needed_width
// before it checks any geometry.
const QString kLong = QStringLiteral("Merge Last PDF as Background, on every page");

// make builds the control under a given parent, so one case can run both directly on the window
// and on a tab page. form is the rectangle in window coordinates.
struct fit_case {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    QRect form;
    // Which edges may move: -1 left only, +1 right only, 0 both, equally.
    int grows;
};

void PrintTo(const fit_case& c, std::ostream* out) { *out << c.name; }

QLabel* label(QWidget* parent, Qt::Alignment align) {
    auto* l = new QLabel(kLong, parent);
    // AlignVCenter is added to every label, so only the horizontal flag differs between the label
    // cases.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

class CaptionFit : public ::testing::TestWithParam<fit_case> {};

TEST_P(CaptionFit, TooWideCaptionGrowsAwayFromItsSideOnWindowAndPage) {
    const fit_case& c = GetParam();
    QWidget window;
    window.resize(900, 600);
    auto* panel = new QTabWidget(&window);
    // The tab widget is offset inside the window, so a control on its page needs place_in_window
    // to convert window coordinates through a nested parent.
    panel->setGeometry(50, 29, 800, 525);
    auto* page = new QWidget();
    panel->addTab(page, "PAGE");

    for (QWidget* parent : {&window, page}) {
        SCOPED_TRACE(parent == &window ? "on the window" : "on the page");
        QWidget* control = c.make(parent);
        place_in_window(control, &window, c.form);
        window.show();
        // The control's rectangle is read back in window coordinates with mapTo, so both parents
        // are judged against the same form.
        const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
        // The width must grow by exactly the caption's shortfall, while top and height stay as the
        // form gave them.
        const int extra = caption_fit::needed_width(*control) - c.form.width();
        ASSERT_GT(extra, 0) << "the case must not fit its form";
        EXPECT_EQ(at.width(), c.form.width() + extra);
        EXPECT_EQ(at.top(), c.form.top());
        EXPECT_EQ(at.height(), c.form.height());
        if (c.grows > 0) {
            EXPECT_EQ(at.left(), c.form.left());
        } else if (c.grows < 0) {
            EXPECT_EQ(at.right(), c.form.right());
        } else {
            // An odd shortfall cannot split evenly between both edges, hence the one-pixel
            // tolerance on the centre.
            EXPECT_NEAR(at.center().x(), c.form.center().x(), 1);
        }
        EXPECT_EQ(clipped_captions(window), QStringList());
        // Removing the control before the next parent's pass keeps a single test control in the
        // window for clipped_captions.
        delete control;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CaptionFit,
    ::testing::Values(
        fit_case{"left_label", [](QWidget* p) { return label(p, Qt::AlignLeft); }, {100, 100, 60, 20}, 1},
        fit_case{"right_label", [](QWidget* p) { return label(p, Qt::AlignRight); }, {600, 100, 60, 20}, -1},
        fit_case{
            "centred_label", [](QWidget* p) { return label(p, Qt::AlignHCenter); }, {300, 100, 60, 20}, 0},
        fit_case{"check_box", [](QWidget* p) { return new QCheckBox(kLong, p); }, {100, 200, 60, 20}, 1},
        fit_case{
            "radio_button", [](QWidget* p) { return new QRadioButton(kLong, p); }, {100, 200, 60, 20}, 1},
        fit_case{"push_button", [](QWidget* p) { return new QPushButton(kLong, p); }, {300, 300, 60, 20}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each control's fitted rectangle equals its form unchanged: a caption that fits, an empty label,
// a multi-line label, a word-wrapped label, and a one-character button.
TEST(CaptionFitRest, CaptionsThatFitOrAreNotOneLineKeepTheFormsPlace) {
    QWidget window;
    const QRect form(100, 100, 400, 20);
    const QRect narrow(100, 100, 30, 20);
    auto* fits = new QCheckBox("Left side", &window);
    auto* empty = new QLabel(&window);
    auto* lines = new QLabel("first line\nsecond line that is long", &window);
    auto* wrapped = new QLabel(kLong, &window);
    wrapped->setWordWrap(true);
    // "-" keeps its narrow button: no style's smallest button width is forced on it.
    auto* minus = new QPushButton("-", &window);
    EXPECT_EQ(caption_fit::fitted(*fits, form), form);
    EXPECT_EQ(caption_fit::fitted(*empty, narrow), narrow);
    EXPECT_EQ(caption_fit::fitted(*lines, narrow), narrow);
    EXPECT_EQ(caption_fit::fitted(*wrapped, narrow), narrow);
    EXPECT_EQ(caption_fit::fitted(*minus, QRect(704, 162, 30, 20)), QRect(704, 162, 30, 20));
}

// A caption set while the window is shown is measured again, and a control
// its window moved on purpose stays put while its caption fits.
TEST(CaptionFitRest, CaptionChangedWhileShownIsMeasuredAgain) {
    QWidget window;
    window.resize(900, 600);
    auto* status = new QLabel("Ready", &window);
    auto* moved = new QPushButton("Select", &window);
    place_in_window(status, &window, QRect(100, 100, 80, 20));
    place_in_window(moved, &window, QRect(100, 200, 120, 20));
    window.show();
    // Moved after show, away from its form; a later relayout must leave it where it was moved.
    moved->move(300, 200);

    status->setText(kLong);
    // Delivers the pending layout request so the new caption is measured before the checks run.
    QCoreApplication::sendPostedEvents(&window, QEvent::LayoutRequest);
    // The left-aligned label grows to the right, keeping its form's left edge.
    EXPECT_EQ(status->geometry().left(), 100);
    EXPECT_GE(status->width(), QFontMetrics(status->font()).horizontalAdvance(kLong));
    EXPECT_EQ(moved->pos(), QPoint(300, 200));
    EXPECT_EQ(clipped_captions(window), QStringList());
}

}  // namespace
