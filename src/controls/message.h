#pragma once

#include <QDialog>

class QLineEdit;

// The "Index Name" dialog: one field and no buttons. Return or the close box
// ends it, and whatever the field holds then goes into Module1::index_name;
// there is no way out that does not store it. Every opening starts empty.
class message : public QDialog {
    Q_OBJECT

public:
    explicit message(QWidget* parent = nullptr);

    QLineEdit* TextField1;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
