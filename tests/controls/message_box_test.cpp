// A message box with a short text is still wide enough for the window
// manager to show its whole title beside the title bar's buttons.
#include "controls/message_box.h"
#include "widget_events.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The width "Orvane Vantrix" takes in a title bar: bold, in the platform's
// title font or the desktop's when that is larger.
int title_width(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (QFontInfo(QApplication::font()).pixelSize() > QFontInfo(font).pixelSize())
        font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title);
}

// Shows the box that `show_box` opens, answers it, and gives its width and
// the title the window manager is handed.
std::pair<int, QString> shown_box(const std::function<void()>& show_box) {
    std::pair<int, QString> seen{0, QString()};
    widget_events::when_modal_shows([&seen](QWidget* box) {
        seen = {box->width(),
                box->windowTitle().isEmpty() ? QApplication::applicationDisplayName() : box->windowTitle()};
        box->close();
    });
    show_box();
    return seen;
}

TEST(MessageBoxWidth, ShortTextLeavesRoomForTheTitleAndTheButtons) {
    const QString saved_name = QApplication::applicationName();
    const QFont desktop = QApplication::font();
    QApplication::setApplicationName("Orvane Vantrix");
    // Room for the window's icon and three buttons in most title bars.
    constexpr int kButtons = 4 * 24;
    for (const int points : {9, 11}) {
        SCOPED_TRACE(points);
        QApplication::setFont(QFont(desktop.family(), points));
        const auto message = shown_box([] { message_box::show("Done."); });
        const auto question = shown_box([] { message_box::ask_yes_no("Go?"); });
        EXPECT_EQ(message.second, "Orvane Vantrix");
        EXPECT_GE(message.first, title_width("Orvane Vantrix") + kButtons);
        EXPECT_GE(question.first, title_width("Orvane Vantrix") + kButtons);
    }
    QApplication::setFont(desktop);
    QApplication::setApplicationName(saved_name);
}

}  // namespace
