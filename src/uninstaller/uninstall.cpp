#include "uninstaller/uninstall.h"

#include "controls/form_font.h"
#include "uninstaller/installation_files.h"
#include "uninstaller/uninstall_messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

namespace {

const QRect kLabel1Place(80, 119, 440, 33);
const QRect kLabel2Place(80, 164, 440, 33);

// The form gives the labels a width measured with another platform's fonts.
// A caption that needs more widens its label equally both ways, as the
// caption is centred, so that no letter is cut.
void fit_centred(QLabel* label, const QRect& place) {
    const int extra = label->sizeHint().width() - place.width();
    label->setGeometry(extra > 0 ? place.adjusted(-extra / 2, 0, extra - extra / 2, 0) : place);
}

QLabel* caption_label(QWidget* window, const char* name, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->setGeometry(place);
    QFont font = label->font();
    font.setPointSize(20);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QPushButton* bold_button(QWidget* window, const char* name, const QString& text, const QRect& place) {
    auto* button = new QPushButton(text, window);
    button->setObjectName(name);
    button->setGeometry(place);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    // Neither button answers Return or Escape: deleting takes a real click.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

const QPixmap& OrvaneVantrixSmall() {
    static const QPixmap picture(
        QDir(QCoreApplication::applicationDirPath()).filePath("OrvaneVantrixSmall.png"));
    return picture;
}

uninstall::uninstall(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName("uninstall");
    use_form_font(*this);
    resize(600, 400);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    canvas_ = new QLabel(this);
    canvas_->setObjectName("Canvas1");
    canvas_->setGeometry(275, 22, 50, 50);
    canvas_->setAttribute(Qt::WA_TranslucentBackground);
    canvas_->setFocusPolicy(Qt::NoFocus);

    label1_ = caption_label(this, "Label1", "Are you sure you wish to delete", kLabel1Place);
    label2_ = caption_label(this, "Label2", QString(), kLabel2Place);
    yes_button_ = bold_button(this, "PushButton1", "YES", QRect(314, 221, 80, 44));
    quit_button_ = bold_button(this, "PushButton2", "QUIT", QRect(207, 221, 80, 44));
    // YES comes first in the focus order although QUIT stands to its left.
    setTabOrder(yes_button_, quit_button_);

    Event_Open();
    connect(yes_button_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(quit_button_, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

void uninstall::Event_Open() {
    actual_product_name_ = QStringLiteral("Orvane Vantrix");
    label2_->setText(actual_product_name_ + " installation files ?");
    fit_centred(label1_, kLabel1Place);
    fit_centred(label2_, kLabel2Place);
    canvas_->setPixmap(OrvaneVantrixSmall());
    setWindowTitle(actual_product_name_ + " Unistaller 64 Bit");
}

void uninstall::PushButton1_Action() {
    const installation_files::outcome result =
        installation_files::remove(installation_files::data_folder(actual_product_name_));
    if (!result.found) {
        uninstall_messages::show(actual_product_name_ + " installation files not found.", this);
    } else if (!result.kept.isEmpty()) {
        // Saying "Uninstalled." here would send the operator away believing
        // the settings are gone.
        uninstall_messages::show("Unable to delete " + result.kept.join(", ") + ".", this);
    } else {
        uninstall_messages::show(actual_product_name_ + " Uninstalled.", this);
    }
    close();
}

void uninstall::PushButton2_Action() { close(); }

void uninstall::closeEvent(QCloseEvent* event) {
    // The only window: closing it ends the program. Nothing is saved.
    QApplication::setQuitOnLastWindowClosed(true);
    event->accept();
}
