/*
 * The resize-photos window: builds its form, wires every control to a handler, and keeps the
 * current photo, its frame and the queue of photos from a home folder. A photo arrives from a
 * home-folder choice, a drop or a queue step through load_photo. load_photo reads the photo, takes
 * a working copy into work_, resets the sliders through show_picture and redraws. Slider changes
 * reach drawphoto or the adj_ handlers, and the card's paint callback stretches the frame_
 * rectangle of photo_ across the card. leave_photo renews the working copy before another photo
 * replaces it, and Event_Close closes the index file and discards the copy.
 */
#include "photos/resize_photos.h"

#include "controls/canvas.h"
#include "controls/file_types.h"
#include "controls/message.h"
#include "controls/message_box.h"
#include "controls/segmented_control.h"
#include "controls/single_instance.h"
#include "photos/photo_files.h"
#include "photos/picture_edits.h"
#include "photos/resize_photos_form.h"
#include "photos/resize_photos_messages.h"
#include "shared/folders.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

namespace {

module_window::frame photo_frame() {
    module_window::frame frame{"resize_photos", "RESIZE PHOTOS", "RESIZE PHOTOS"};
    frame.has_help = false;
    frame.resizable = true;
    frame.tab_panel = QRect(46, 20, 800, 525);
    return frame;
}

struct AnchorButton {
    const char* name;
    int row;
    int column;
};

// The nine placement buttons give a row and column. The last three reuse the same two numbers and
// differ only in their row, 1 to 3; anchor_Action decides what that means.
constexpr AnchorButton kAnchorButtons[] = {
    {"tl", 1, 1}, {"tc", 1, 2}, {"tr", 1, 3}, {"cl", 2, 1},    {"cc", 2, 2},     {"cr", 2, 3},
    {"bl", 3, 1}, {"bc", 3, 2}, {"br", 3, 3}, {"rauto", 1, 1}, {"rwidth", 2, 1}, {"rheight", 3, 1},
};

// The label names whose press resets a slider.
constexpr const char* kResetLabels[] = {"Label3",  "Label4",  "Label5",  "Label6", "Label10",
                                        "Label12", "Label13", "Label14", "Label11"};

// 5 gives "+5", 0 gives "0", and -5 gives "-5".
QString plus_zero(int value) { return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value); }

void set_range(QSlider* slider, int minimum, int maximum, int page_step) {
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(page_step);
    // Tracking makes valueChanged fire during a drag, so the preview follows the slider.
    slider->setTracking(true);
}

// The cut goes toward zero: 4001 gives 2000.
int half(int side) { return static_cast<int>(std::trunc(side / 2.0)); }

}  // namespace

resize_photos::resize_photos(QWidget* parent) : module_window(photo_frame(), parent) {
    // The form must be built first, because connect_handlers looks up its controls by name.
    build_form();
    connect_handlers();
}

resize_photos* resize_photos::instance() { return single_instance<resize_photos>(); }

void resize_photos::build_form() {
    controls_.build(*this, resize_photos_form(), resize_photos_focus_order());
    QWidget* tab = first_tab();

    rect_ = new QFrame(tab);
    rect_->setObjectName("rect");
    rect_->setStyleSheet(QStringLiteral("QFrame#rect { background: white; border: 1px solid black; }"));
    place(rect_, 168, 147, 204, 254);
    // The white bordered frame sits behind the card, which is raised below, so the card is drawn
    // over it.
    rect_->lower();

    ccolor_ = new QFrame(tab);
    ccolor_->setObjectName("ccolor");
    place(ccolor_, 191, 414, 25, 25);

    card_ = control<canvas>("card");
    card_->raise();
    zoom_ = control<QSlider>("zoom");
    hor_ = control<QSlider>("hor");
    ver_ = control<QSlider>("ver");
    bright_ = control<QSlider>("bright");
    contrast_ = control<QSlider>("contrast");
    red_ = control<QSlider>("red");
    green_ = control<QSlider>("green");
    blue_ = control<QSlider>("blue");
    pict_type_ = control<segmented_control>("pict_type");

    // A zoom of -100 would make the frame endless; it stops one short.
    set_range(zoom_, -99, 300, 1);
    // These ranges are temporary; show_picture sets the pan ranges from each photo's size.
    set_range(hor_, 0, 100, 20);
    set_range(ver_, 0, 100, 20);
    for (QSlider* slider : {bright_, contrast_, red_, green_, blue_}) set_range(slider, -255, 255, 1);

    for (const char* name : {"Label12", "Label13", "Label14"}) {
        // The table is static, so it is built on the first pass and shared afterwards.
        static const QHash<QString, QString> colours{
            {"Label12", "#FF0000"}, {"Label13", "#00A100"}, {"Label14", "#0000FF"}};
        control<QLabel>(name)->setStyleSheet("color: " + colours.value(name) + ";");
    }
    control<QLineEdit>("o_res")->setStyleSheet(QStringLiteral("color: #999999;"));
    for (const char* name : {"home", "dest"}) {
        auto* area = control<QPlainTextEdit>(name);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    card_->on_paint = [this](QPainter& painter) {
        // Nothing is drawn until a photo is loaded and the frame has positive sides.
        if (photo_.isNull() || frame_.width <= 0 || frame_.height <= 0) return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, card_->width(), card_->height()), photo_,
                          QRectF(frame_.left, frame_.top, frame_.width, frame_.height));
    };
}

void resize_photos::connect_handlers() {
    for (const AnchorButton& anchor : kAnchorButtons) {
        auto* button = control<QRadioButton>(anchor.name);
        // toggled fires for the button turning on and for the one turning off. The button is
        // passed along with its row and column.
        connect(button, &QRadioButton::toggled, this,
                [this, button, anchor] { anchor_Action(button, anchor.row, anchor.column); });
    }
    for (QSlider* slider : {zoom_, hor_, ver_})
        connect(slider, &QSlider::valueChanged, this, [this] { drawphoto(); });
    connect(bright_, &QSlider::valueChanged, this, [this](int value) {
        control<QLabel>("br_value")->setText(plus_zero(value));
        adj_bright();
    });
    connect(contrast_, &QSlider::valueChanged, this, [this](int value) {
        control<QLabel>("cr_value")->setText(plus_zero(value));
        adj_contrast();
    });
    for (QSlider* slider : {red_, green_, blue_})
        connect(slider, &QSlider::valueChanged, this, [this] { adj_rgb(); });
    connect(control<QCheckBox>("invert_iamge"), &QCheckBox::clicked, this, [this] { invert(); });
    connect(control<QCheckBox>("indexlist"), &QCheckBox::clicked, this, [this] { indexlist_Action(); });

    const std::pair<const char*, void (resize_photos::*)()> buttons[] = {
        {"PushButton1", &resize_photos::PushButton1_Action},
        {"PushButton2", &resize_photos::PushButton2_Action},
        {"PushButton3", &resize_photos::PushButton3_Action},
        {"PushButton4", &resize_photos::PushButton4_Action},
        {"PushButton5", &resize_photos::PushButton5_Action},
        {"PushButton6", &resize_photos::PushButton6_Action},
    };
    for (const auto& [name, handler] : buttons) {
        connect(control<QPushButton>(name), &QPushButton::clicked, this,
                [this, handler = handler] { (this->*handler)(); });
    }
    for (const char* name : {"dow", "doh"}) {
        auto* field = control<QLineEdit>(name);
        // Both size fields share one handler, which receives the field that changed.
        connect(field, &QLineEdit::textChanged, this, [this, field] { dow_TextChange(field); });
    }
    connect(card_, &canvas::files_dropped, this,
            [this](const QStringList& paths) { card_DropObject(paths); });
    connect(card_, &canvas::mouse_down, this, [this](QPoint at) { card_MouseDown(at); });
    // These filters send presses on the two group boxes and the reset labels to eventFilter.
    for (const char* name : {"homebox", "destbox"}) control<QGroupBox>(name)->installEventFilter(this);
    for (const char* name : kResetLabels) control<QLabel>(name)->installEventFilter(this);
}

// Presses on the home and destination boxes, and on any watched object whose name starts with
// "Label", are handled and consumed. Every other event goes on to module_window.
bool resize_photos::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QString name = watched->objectName();
        if (name == QLatin1String("homebox")) {
            homebox_MouseDown();
            return true;
        }
        if (name == QLatin1String("destbox")) {
            destbox_MouseDown();
            return true;
        }
        if (name.startsWith(QLatin1String("Label"))) {
            label_MouseDown(name);
            return true;
        }
    }
    return module_window::eventFilter(watched, event);
}

// The home field shows only the desktop's name, not folder_display_text. The destination starts as
// "Edited Pictures" inside home. The centre anchor, a 20 x 25 print and type 0 are the starting
// choices.
void resize_photos::Event_Open() {
    card_->setAcceptDrops(true);
    homefolder_ = Module1::desktop_folder();
    control<QPlainTextEdit>("home")->setPlainText(QFileInfo(homefolder_).fileName());
    photofolder_.clear();
    destinationfolder_ = QDir(homefolder_).filePath(QStringLiteral("Edited Pictures"));
    control<QPlainTextEdit>("dest")->setPlainText(photo_files::folder_display_text(destinationfolder_));
    horc_ = 2;
    verc_ = 2;
    control<QRadioButton>("cc")->setChecked(true);
    ow_ = 20;
    oh_ = 25;
    pict_type_->set_selected(0);
}

void resize_photos::Event_Close() {
    // The operator's files were never written; only the private copy goes.
    ino_.close();
    work_.discard();
}

QString resize_photos::choose_folder(const QString& title, const QString& action_caption) {
    QFileDialog dialog(this, title, Module1::desktop_folder());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, action_caption);
    // A cancelled dialog, or one with no selection, gives "", which every caller treats as "no
    // change".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

void resize_photos::ask_index_name() {
    // The dialog runs modally, and its answer is not read here.
    message dialog(this);
    dialog.exec();
}

// ---- Folders and the queue ------------------------------------------------

void resize_photos::homebox_MouseDown() {
    const QString folder =
        choose_folder(QStringLiteral("Home Folder Selection"), QStringLiteral("Select as Home Folder"));
    if (folder.isEmpty()) return;
    // The current photo's working copy is renewed before the folders and the queue change.
    leave_photo();
    homefolder_ = QDir::cleanPath(folder);
    control<QPlainTextEdit>("home")->setPlainText(photo_files::folder_display_text(homefolder_));
    // Each new home folder also resets the destination to its own "Edited Pictures".
    destinationfolder_ = QDir(homefolder_).filePath(QStringLiteral("Edited Pictures"));
    control<QPlainTextEdit>("dest")->setPlainText(photo_files::folder_display_text(destinationfolder_));
    photos_ = photo_files::list_photos(homefolder_);
    message_box::show(QString::number(photos_.size()) + QStringLiteral(" pictures available."), this);
    photonumber_ = 0;
    // An entry that cannot be read is passed over for the next one.
    for (qint64 i = 0; i < photos_.size(); ++i) {
        // photonumber_ is set before each attempt, so a queue step continues after the photo that
        // loaded. When none loads, it ends at the last index, so the next step reports the job as
        // completed.
        photonumber_ = i;
        if (load_photo(photos_.at(i), Arrival::HomeChoice)) return;
    }
}

void resize_photos::destbox_MouseDown() {
    const QString folder = choose_folder(QStringLiteral("Destination Folder Selection"),
                                         QStringLiteral("Select as Destination Folder"));
    if (folder.isEmpty()) return;
    destinationfolder_ = QDir::cleanPath(folder);
    control<QPlainTextEdit>("dest")->setPlainText(photo_files::folder_display_text(destinationfolder_));
}

void resize_photos::card_DropObject(const QStringList& paths) {
    // Only the first item counts, and only when it is a picture file.
    if (paths.isEmpty() || !images::accepts(paths.constFirst()) || !QFileInfo(paths.constFirst()).isFile())
        return;
    leave_photo();
    // photonumber_ is not changed, so a later queue step continues from the home-folder position.
    load_photo(paths.constFirst(), Arrival::Drop);
}

// A read or working-copy failure shows a message and returns false, leaving photofolder_ and
// photoname_ as they were.
bool resize_photos::load_photo(const QString& path, Arrival arrival) {
    const QString name = QFileInfo(path).fileName();
    int depth = 0;
    const QImage picture = read_picture(path, &depth);
    if (picture.isNull()) {
        message_box::show(photo_messages::unreadable(name), this);
        return false;
    }
    if (!work_.take(path)) {
        message_box::show(photo_messages::no_working_copy(name), this);
        return false;
    }
    photofolder_ = path;
    photoname_ = name;
    // The bit depth is shown only for queued and batch arrivals.
    if (arrival == Arrival::Queue || arrival == Arrival::Batch) {
        control<QLineEdit>("depth")->setText(QString::number(depth));
    }
    show_picture(picture);
    // Brightness is reset for every arrival except a home choice. A change of value goes through
    // valueChanged to adj_bright.
    if (arrival != Arrival::HomeChoice) bright_->setValue(0);
    if (arrival != Arrival::Queue) {
        // The file's own resolution fills the field for every arrival except a queue step. For
        // example, 11811 dots per metre x 0.0254 = 299.999, which rounds to 300.
        const double dpi = picture.dotsPerMeterX() * 0.0254;
        control<QLineEdit>("o_res")->setText(QString::number(std::lround(dpi)));
    }
    drawphoto();
    return true;
}

void resize_photos::show_picture(const QImage& picture) {
    photo_ = picture;
    // The pan sliders span half of each side either way: a 4001-wide photo gives -2000..2000.
    // Setting a value through setValue fires valueChanged, and through it drawphoto, only when the
    // value changes.
    hor_->setMinimum(-half(photo_.width()));
    hor_->setMaximum(half(photo_.width()));
    hor_->setValue(0);
    ver_->setMinimum(-half(photo_.height()));
    ver_->setMaximum(half(photo_.height()));
    ver_->setValue(0);
    zoom_->setValue(0);
}

void resize_photos::leave_photo() {
    // The photo's file was never changed; what was done to it is given up
    // with the working copy, which the next photo renews.
    if (photofolder_.isEmpty()) return;
    // The working copy of the current photo is taken again, so edits made to it are dropped.
    work_.take(photofolder_);
}

void resize_photos::PushButton5_Action() { queue_advance(false); }

void resize_photos::queue_advance(bool saving) {
    leave_photo();
    // When an index is wanted and its line cannot be added, the queue does not move.
    if (saving && control<QCheckBox>("indexlist")->isChecked() && !add_index_line()) return;
    // An empty list makes size() - 1 equal -1, so the loop does not run and the job is reported as
    // completed.
    while (photonumber_ < photos_.size() - 1) {
        ++photonumber_;
        if (load_photo(photos_.at(photonumber_), Arrival::Queue)) return;
    }
    // The index file is closed only when a saving step reaches the end of the queue.
    if (saving) ino_.close();
    message_box::show(QStringLiteral("Job completed."), this);
}

// Reverts the current photo: the working copy is taken again from the photo's file, read back, and
// shown with the sliders and brightness reset.
void resize_photos::PushButton2_Action() {
    if (photofolder_.isEmpty()) return;
    if (!work_.take(photofolder_)) {
        message_box::show(photo_messages::no_working_copy(photoname_), this);
        return;
    }
    const QImage picture = work_.read();
    if (picture.isNull()) {
        message_box::show(photo_messages::unreadable(photoname_), this);
        return;
    }
    show_picture(picture);
    bright_->setValue(0);
    drawphoto();
}
