#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;
class QTextEdit;

// The "Text Input" dialog for a longer text, such as an imposition job text.
// It starts from Module1::get_input_text and OK writes the edited text back
// there; CANCEL and the close box leave it alone, so the caller writes its own
// text back unchanged. OK can refuse a text whose round brackets do not pair up
// in number, and "File Path" puts a chosen PDF's full path at the caret.
class get_input : public QDialog {
    Q_OBJECT

public:
    explicit get_input(QWidget* parent = nullptr);

    QTextEdit* TextArea1;
    QPushButton* PushButton1;  // OK
    QPushButton* PushButton2;  // CANCEL
    QCheckBox* brackets;
    QPushButton* PushButton3;  // File Path

    // Chooses the PDF whose path "File Path" inserts; "" when the operator
    // cancels. The open-file dialog by default; tests put their own in.
    using FileChooser = std::function<QString(QWidget* parent)>;
    static FileChooser set_file_chooser(FileChooser chooser);

    // True when `text` holds as many "(" as ")"; order and other brackets
    // do not count.
    static bool brackets_balanced(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PushButton1_Action();
    void PushButton3_Action();
};
