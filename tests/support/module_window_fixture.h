#pragma once

// A fresh module window per test, opened headless the way the main menu opens
// it (window key first, then the accessor), with every message box caught
// instead of shown and questions answered by the test.
#include "controls/message_box.h"
#include "shared/module1_state.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

template <class Window>
class ModuleWindowTest : public ::testing::Test {
protected:
    explicit ModuleWindowTest(QString window_key) : window_key_(std::move(window_key)) {}

    void SetUp() override {
        Module1::reset_state();
        Module1::pref_unit = QStringLiteral("mm");
        Module1::copyright = QStringLiteral("(c) test");
    }

    void TearDown() override {
        if (window_) window_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::reset_state();
    }

    Window& open() {
        Module1::openwindows.append(window_key_);
        window_ = Window::instance();
        return *window_;
    }

    template <class T>
    T* find(const char* name) {
        T* widget = window_->template findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QCheckBox* box(const char* name) { return find<QCheckBox>(name); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    QString text(const char* name) { return field(name)->text(); }
    QComboBox* popup(const char* name) { return find<QComboBox>(name); }

    // Chooses a row of a popup by its text, as the operator would.
    void choose(const char* popup_name, const QString& row) {
        QComboBox* combo = popup(popup_name);
        const int index = combo->findText(row);
        ASSERT_GE(index, 0) << row.toStdString();
        combo->setCurrentIndex(index);
    }

    // Every message the window would have shown, in order; questions are
    // answered from `answers` (`default_answer` once they run out).
    QStringList messages;
    QStringList questions;
    QList<bool> answers;
    bool default_answer = false;
    message_box::ScopedInterceptor catch_messages{{[this](const QString& text) { messages.append(text); },
                                                   [this](const QString& question) {
                                                       questions.append(question);
                                                       return answers.isEmpty() ? default_answer
                                                                                : answers.takeFirst();
                                                   }}};

    QPointer<Window> window_;

private:
    QString window_key_;
};
