#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The uninstaller's one window: it asks whether to delete the installation
// files of the main program. YES deletes the defaults and preferences files
// from the data folder, removes the folder when nothing else is left in it,
// reports and closes; QUIT and the close box close without deleting.
class uninstall : public QWidget {
    Q_OBJECT

public:
    explicit uninstall(QWidget* parent = nullptr);

    // The product whose data folder this removes; it begins the captions.
    const QString& actual_product_name() const { return actual_product_name_; }

    QLabel* Canvas1() const { return canvas_; }
    QLabel* Label1() const { return label1_; }
    QLabel* Label2() const { return label2_; }
    QPushButton* PushButton1() const { return yes_button_; }
    QPushButton* PushButton2() const { return quit_button_; }

    // YES: the uninstall; always ends with the window closed.
    void PushButton1_Action();
    // QUIT: closes; nothing is deleted.
    void PushButton2_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();

    QString actual_product_name_;
    QLabel* canvas_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* yes_button_ = nullptr;
    QPushButton* quit_button_ = nullptr;
};

// The small product logo, read from "OrvaneVantrixSmall.png" beside the
// program on first use and kept; a null picture when the file is missing.
const QPixmap& OrvaneVantrixSmall();
