/*
 * Checks the yes/no question helpers and how shared messages reach the message boxes, with
 * message_box::ScopedInterceptor catching both. Its first callback takes each text shown and its
 * second takes each question and returns the answer. Each test installs its own interceptor, which
 * lasts only for that test.
 */
#include <gtest/gtest.h>

#include "controls/message_box.h"
#include "controls/questions.h"
#include "shared/messages.h"

#include <QStringList>

namespace {

TEST(Questions, OnlyYesCountsAsAgreement) {
    QStringList asked;
    bool answer = true;
    // Both questions go through this one callback. Changing `answer` between the calls shows that
    // confirm and clarification each return its answer, and `asked` records the exact texts in the
    // order they were asked.
    message_box::ScopedInterceptor intercept({{}, [&](const QString& q) {
                                                  asked.append(q);
                                                  return answer;
                                              }});
    EXPECT_TRUE(Module1::confirm("Quit without saving changes ?"));
    answer = false;
    EXPECT_FALSE(Module1::clarification("Close all windows ?"));
    EXPECT_EQ(asked, (QStringList{"Quit without saving changes ?", "Close all windows ?"}));
}

TEST(Questions, DismissedQuestionIsNo) {
    message_box::ScopedInterceptor intercept({{}, {}});  // no answer given: "No"
    EXPECT_FALSE(Module1::confirm("Replace existing A4 ?"));
}

TEST(Questions, SharedMessagesReachTheMessageBoxes) {
    QStringList shown;
    message_box::ScopedInterceptor intercept({[&](const QString& text) { shown.append(text); }, {}});
    // The sink is cleared first so that install_message_boxes alone decides where show_message
    // goes. The previous sink, returned by set_message_sink, is put back before the check.
    const Module1::MessageSink previous = Module1::set_message_sink({});
    Module1::install_message_boxes();
    Module1::show_message("Not a Directory");
    Module1::set_message_sink(previous);
    EXPECT_EQ(shown, QStringList{"Not a Directory"});
}

}  // namespace
