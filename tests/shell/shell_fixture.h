#pragma once

#include "controls/message_box.h"
#include "shared/module1_state.h"
#include "shell/app.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

// Every shell test starts from the program's initial state, with its own empty
// per-user data location, and with message boxes and questions caught: the
// texts are recorded and each question gets `answer`.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_data_home_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data_home_.path().toUtf8());
        Module1::reset_state();
        App::set_auto_quit(false);
        interceptor_ = std::make_unique<message_box::ScopedInterceptor>(
            message_box::Interceptor{[this](const QString& text) { messages << text; },
                                     [this](const QString& question) {
                                         questions << question;
                                         return answer;
                                     }});
    }

    void TearDown() override {
        interceptor_.reset();
        // Windows closed by a test are deleted once the event loop runs again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qputenv("XDG_DATA_HOME", saved_data_home_);
        Module1::reset_state();
        App::set_auto_quit(false);
    }

    QString data_folder() const { return QDir(data_home_.path()).filePath("Orvane Vantrix"); }

    // Writes `content` as the data folder's "pref.txt", creating the folder.
    void write_pref(const QByteArray& content) {
        QDir().mkpath(data_folder());
        QFile file(QDir(data_folder()).filePath("pref.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QStringList messages;
    QStringList questions;
    bool answer = false;

private:
    TempFolder data_home_;
    QByteArray saved_data_home_;
    std::unique_ptr<message_box::ScopedInterceptor> interceptor_;
};
