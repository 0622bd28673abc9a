/*
 * Shows modal boxes that cannot be minimised or, while a ScopedInterceptor lives, routes each text
 * and question to its callbacks instead. Guards nest: each remembers the one it replaced and
 * restores it when destroyed, so they must end in the reverse order of their creation.
 */
#include "controls/message_box.h"

#include "controls/refuse_minimising.h"
#include "controls/titled_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace message_box {
namespace {
Interceptor* active_interceptor = nullptr;

// With no parent the active window owns the box, and that may be null.
QWidget* owner(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }
}  // namespace

void show(const QString& text, QWidget* parent) {
    if (active_interceptor) {
        if (active_interceptor->on_message) active_interceptor->on_message(text);
        return;
    }
    titled_message_box box(owner(parent));
    refuse_minimising(&box);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool ask_yes_no(const QString& question, QWidget* parent) {
    if (active_interceptor) {
        return active_interceptor->on_question ? active_interceptor->on_question(question) : false;
    }
    titled_message_box box(owner(parent));
    refuse_minimising(&box);
    box.setText(question);
    QPushButton* yes = box.addButton(QObject::tr("Yes"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QObject::tr("No"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Return picks Yes and Escape picks No; any other way out leaves clickedButton other than Yes,
    // so the answer is false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

ScopedInterceptor::ScopedInterceptor(Interceptor interceptor)
    : previous_(active_interceptor), current_(std::move(interceptor)) {
    active_interceptor = &current_;
}

ScopedInterceptor::~ScopedInterceptor() { active_interceptor = previous_; }

}  // namespace message_box
