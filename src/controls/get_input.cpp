/*
 * Builds a fixed-size text dialog whose text area is loaded from Module1::get_input_text on
 * construction; only the OK handler writes the text back, after the optional bracket count. The
 * PDF chooser is a function held in one static slot shared by every dialog, so replacing it
 * through set_file_chooser changes all later File Path presses until it is set again. Escape is
 * swallowed in keyPressEvent and no button is a default, so the dialog ends only through OK,
 * CANCEL or the close box.
 */
#include "controls/get_input.h"

#include "controls/file_types.h"
#include "controls/form_font.h"
#include "controls/message_box.h"
#include "controls/refuse_minimising.h"
#include "shared/module1_state.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace {

QString choose_pdf(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), FileTypes1::Pdf().name_filter());
}

get_input::FileChooser& file_chooser() {
    // This function-local static is built on first use and starts as the open-file dialog filtered
    // to PDFs.
    static get_input::FileChooser chooser = choose_pdf;
    return chooser;
}

QPushButton* make_button(const QString& caption, const char* name, int left, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // All three buttons share one 80×20 row at y 182 and differ only in their left edge.
    button->setGeometry(left, 182, 80, 20);
    // Neither Return nor Escape may press a button of this dialog.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

get_input::get_input(QWidget* parent) : QDialog(parent) {
    setObjectName("get_input");
    use_form_font(*this);
    setWindowTitle("Text Input");
    // Asks for a title bar with only a close box, without minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(490, 226);
    refuse_minimising(this);

    TextArea1 = new QTextEdit(this);
    TextArea1->setObjectName("TextArea1");
    TextArea1->setGeometry(20, 20, 450, 150);
    TextArea1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextArea1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextArea1->setTabChangesFocus(true);

    PushButton1 = make_button("OK", "PushButton1", 390, this);
    PushButton2 = make_button("CANCEL", "PushButton2", 289, this);
    brackets = new QCheckBox("Validate Brackets", this);
    brackets->setObjectName("brackets");
    brackets->setGeometry(20, 182, 136, 20);
    brackets->setChecked(true);
    PushButton3 = make_button("File Path", "PushButton3", 180, this);

    setTabOrder(TextArea1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, brackets);
    setTabOrder(brackets, PushButton3);

    // The text area starts from whatever the caller last left in Module1::get_input_text.
    TextArea1->setPlainText(Module1::get_input_text);

    connect(PushButton1, &QPushButton::clicked, this, &get_input::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(PushButton3, &QPushButton::clicked, this, &get_input::PushButton3_Action);
}

get_input::FileChooser get_input::set_file_chooser(FileChooser chooser) {
    FileChooser previous = file_chooser();
    // An empty function restores the PDF dialog. The old chooser is returned so a test can put it
    // back.
    file_chooser() = chooser ? std::move(chooser) : FileChooser(choose_pdf);
    return previous;
}

// Only the counts are compared, so ")(" passes and "(()" fails.
bool get_input::brackets_balanced(const QString& text) { return text.count('(') == text.count(')'); }

void get_input::PushButton1_Action() {
    const QString text = TextArea1->toPlainText();
    if (brackets->isChecked() && !brackets_balanced(text)) {
        message_box::show("Brackets are not balanced.", this);
        return;
    }
    // A refused text returns before this point, so the dialog stays open and the shared text is
    // left unchanged.
    Module1::get_input_text = text;
    accept();
}

void get_input::PushButton3_Action() {
    const QString path = file_chooser()(this);
    // An empty path means the chooser was cancelled, and the text area is left untouched.
    if (path.isEmpty()) return;
    // Replaces the selection, or goes in at the caret when nothing is selected.
    QTextCursor cursor = TextArea1->textCursor();
    cursor.insertText(path);
    TextArea1->setTextCursor(cursor);
}

void get_input::keyPressEvent(QKeyEvent* event) {
    // No button is the cancel button, so Escape closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
