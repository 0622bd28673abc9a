/*
 * A modal name prompt whose one exit, done, copies the field into Module1::index_name before
 * closing; Return in the field accepts, and Escape is swallowed.
 */
#include "controls/message.h"

#include "controls/form_font.h"
#include "shared/module1_state.h"

#include <QKeyEvent>
#include <QLineEdit>

message::message(QWidget* parent) : QDialog(parent) {
    setObjectName("message");
    use_form_font(*this);
    setWindowTitle("Index Name");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    resize(442, 88);

    TextField1 = new QLineEdit(this);
    TextField1->setObjectName("TextField1");
    TextField1->setGeometry(37, 33, 368, 22);
    // The filter sees Return and Enter in the field before the line edit handles them.
    TextField1->installEventFilter(this);
}

bool message::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TextField1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text == "\r" || text == "\n" || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            accept();
        }
    }
    // After accepting, the key is still handed on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void message::keyPressEvent(QKeyEvent* event) {
    // The name must always be stored on the way out, and Escape is no way out.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void message::done(int result) {
    // Accept from Return and rejection from the close box both pass through here, so the text is
    // stored whatever the result.
    Module1::index_name = TextField1->text();
    QDialog::done(result);
}
