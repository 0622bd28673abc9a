// What the targets that open a module window share: one QApplication on the
// offscreen platform with a throw-away data folder, made once per process,
// and each input given a fresh window whose message boxes are caught and
// whose questions are answered by the target.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>

#include "controls/message_box.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"

namespace fuzz_window {

// A folder of this process for the files an input is turned into; in memory
// where the system has such a place, since every input writes files.
inline QDir work_folder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/ov-fuzz-XXXXXX")
                                 : QDir::temp().filePath(QStringLiteral("ov-fuzz-XXXXXX")));
    return QDir(dir.path());
}

inline void start_application() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// The program-wide state as start-up leaves it, with the one engine.
inline void reset_program_state() {
    static PdfEngine engine;
    Module1::reset_state();
    Module1::pdfo = &engine;
    Module1::pref_unit = QStringLiteral("mm");
    Module1::unit_array = QStringList{"mm", "in", "cm", "pt"};
    Module1::copyright = QStringLiteral("(c) fuzz");
    Module1::fonts = QStringList{"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
    Module1::font_types = QStringList{"Normal", "Bold", "Italic", "BoldItalic"};
    Module1::default_font = QStringLiteral("DejaVu Sans");
}

// `bytes` written as the file `name` in the work folder; its path.
inline QString write_file(const QString& name, const QByteArray& bytes) {
    const QString path = work_folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();  // the harness's own folder must take its files
    return path;
}

// The window `Window` opened the way the main menu opens it, under `key`;
// closed, and gone, when this goes out of scope. Every message is collected;
// `answer` answers the questions.
template <class Window>
class Opened {
public:
    Opened(const QString& key, std::function<bool(const QString&)> answer)
        : catch_messages_({[this](const QString& text) { messages.append(text); }, std::move(answer)}) {
        Module1::openwindows.append(key);
        window_ = Window::instance();
    }
    ~Opened() {
        if (window_) window_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    Window& operator*() const { return *window_; }
    Window* operator->() const { return window_; }

    QStringList messages;

private:
    message_box::ScopedInterceptor catch_messages_;
    QPointer<Window> window_;
};

}  // namespace fuzz_window
