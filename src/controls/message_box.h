#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message box and Yes/No question of the program goes through these two
// calls, so that a headless test can read the text and answer the question
// instead of a modal box waiting for a click that never comes.
namespace message_box {

// A modal box with one text and an OK button.
void show(const QString& text, QWidget* parent = nullptr);

// A modal question with "Yes" as the action button and "No" as the cancel
// button; true only for "Yes".
bool ask_yes_no(const QString& question, QWidget* parent = nullptr);

// What a test puts in place of the real boxes. While an interceptor is
// installed no box is shown: `on_message` receives each text and
// `on_question` answers each question (an empty function answers "No").
struct Interceptor {
    std::function<void(const QString&)> on_message;
    std::function<bool(const QString&)> on_question;
};

// Installs `interceptor` until the returned guard is destroyed.
class ScopedInterceptor {
public:
    explicit ScopedInterceptor(Interceptor interceptor);
    ~ScopedInterceptor();
    ScopedInterceptor(const ScopedInterceptor&) = delete;
    ScopedInterceptor& operator=(const ScopedInterceptor&) = delete;

private:
    Interceptor* previous_;
    Interceptor current_;
};

}  // namespace message_box
