#pragma once

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>

// A message box sizes itself to its text, so a short text ("Done.") gives a
// box so narrow that the window manager cuts its title to a letter or drops it.
// This box is never narrower than its title needs in the title bar.
//
// Header only: the uninstaller, which links nothing of the main program, uses
// it too.
class titled_message_box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // The width a window needs for the window manager to show `title` whole.
    // The manager draws it in its own font, which no program can ask for: the
    // platform's title font stands in for it, or the application's font when
    // that is larger, in bold as most title bars are. Beside the title lie the
    // window's icon, up to four buttons and the bar's margins.
    static int title_bar_width(const QString& title) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        if (QFontInfo(QApplication::font()).pixelSize() > QFontInfo(font).pixelSize()) {
            font = QApplication::font();
        }
        font.setBold(true);
        constexpr int kIconButtonsAndMargins = 160;
        return QFontMetrics(font).horizontalAdvance(title) + kIconButtonsAndMargins;
    }

protected:
    // The box fixes its own size when it is shown and whenever its layout
    // changes; it is widened after each.
    bool event(QEvent* event) override {
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) widen();
        return done;
    }

private:
    void widen() {
        // A box without a title of its own shows the program's name.
        const QString title =
            windowTitle().isEmpty() ? QApplication::applicationDisplayName() : windowTitle();
        const int needed = title_bar_width(title);
        if (width() < needed) setFixedWidth(needed);
    }
};
