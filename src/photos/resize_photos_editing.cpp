// The photo window's framing, adjustments, touch-up and turns.
#include "controls/canvas.h"
#include "controls/message_box.h"
#include "photos/picture_edits.h"
#include "photos/resize_photos.h"
#include "photos/resize_photos_messages.h"
#include "shared/bounded_number.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

// The fit mode comes from the radio buttons in order: Height if rheight is ticked, else Auto if
// rauto is ticked, else Width. The canvas size is read live, so a preview resized by "Change" is
// picked up on the next draw.
framing::FrameSettings resize_photos::frame_settings() const {
    framing::FrameSettings s;
    s.print_width = ow_;
    s.print_height = oh_;
    s.canvas_width = card_->width();
    s.canvas_height = card_->height();
    s.fit = control<QRadioButton>("rheight")->isChecked() ? framing::Fit::Height
            : control<QRadioButton>("rauto")->isChecked() ? framing::Fit::Auto
                                                          : framing::Fit::Width;
    s.row = horc_;
    s.column = verc_;
    s.zoom = zoom_->value();
    s.pan_x = hor_->value();
    s.pan_y = ver_->value();
    return s;
}

void resize_photos::drawphoto() {
    if (photo_.isNull()) return;
    // When crop_frame gives no frame, the previous frame_ is kept. The canvas still repaints with
    // that frame.
    if (const auto frame = framing::crop_frame(photo_.size(), frame_settings())) frame_ = *frame;
    card_->repaint();
}

void resize_photos::anchor_Action(QRadioButton* button, int row, int column) {
    // A button that is not ticked returns at once, so only the newly ticked anchor changes horc_
    // and verc_. Both pans go back to 0 so the crop starts from the new anchor's own position.
    if (!button->isChecked()) return;
    horc_ = row;
    verc_ = column;
    hor_->setValue(0);
    ver_->setValue(0);
    drawphoto();
}

void resize_photos::PushButton1_Action() {
    const qint64 width = framing::whole_number(control<QLineEdit>("dow")->text());
    const qint64 height = framing::whole_number(control<QLineEdit>("doh")->text());
    // A width or height below 1 mm is refused before anything changes. ow_ and oh_ are only
    // replaced once both checks pass.
    if (width < 1 || height < 1) {
        message_box::show(photo_messages::print_size_too_small(), this);
        return;
    }
    const auto size = framing::preview_size(width, height);
    if (!size) {
        message_box::show(photo_messages::print_size_too_narrow(), this);
        return;
    }
    ow_ = width;
    oh_ = height;
    card_->resize(*size);
    // The frame is kept 4 pixels wider and higher than the preview around it.
    rect_->resize(size->width() + 4, size->height() + 4);
    drawphoto();
    rect_->update();
}

void resize_photos::dow_TextChange(QLineEdit* field) {
    const QString text = field->text();
    const QString converted = framing::millimetre_text(text);
    // Setting the text only when the conversion changes it leaves an already converted text
    // untouched.
    if (converted != text) field->setText(converted);
}

void resize_photos::label_MouseDown(const QString& name) {
    // "Brightness" and "Contrast" always start again from the working copy,
    // also when their slider stands at 0 already.
    const std::pair<QSlider*, void (resize_photos::*)()> adjustments[] = {
        {name == QLatin1String("Label6") ? bright_ : nullptr, &resize_photos::adj_bright},
        {name == QLatin1String("Label10") ? contrast_ : nullptr, &resize_photos::adj_contrast},
    };
    // At most one entry has a slider, so at most one adjustment runs. Labels other than Label6 and
    // Label10 fall through to the reset table.
    for (const auto& [slider, adjustment] : adjustments) {
        if (!slider) continue;
        if (slider->value() != 0) {
            slider->setValue(0);  // its change handler runs the adjustment
        } else {
            (this->*adjustment)();
        }
        return;
    }
    // Clicking Zoom resets zoom and both pans together; each of the other labels resets its own
    // slider. A name not in the table does nothing.
    const QHash<QString, QList<QSlider*>> resets{
        {"Label3", {zoom_, hor_, ver_}}, {"Label4", {hor_}},   {"Label5", {ver_}}, {"Label12", {red_}},
        {"Label13", {green_}},           {"Label14", {blue_}},
    };
    if (!resets.contains(name)) return;
    for (QSlider* slider : resets.value(name)) slider->setValue(0);
    drawphoto();
}

// Each call rereads the working copy and applies only this edit. Brightness 10 followed by
// brightness 20 therefore gives +20, not +30. Any touch-up dabs painted on photo_ are replaced
// too. If the read fails, the message shows and photo_ stays as it was.
void resize_photos::adjust(const std::function<void(QImage&)>& edit) {
    if (photo_.isNull()) return;
    QImage fresh = work_.read();
    if (fresh.isNull()) {
        message_box::show(photo_messages::unreadable(photoname_), this);
        return;
    }
    edit(fresh);
    photo_ = fresh;
    drawphoto();
}

void resize_photos::adj_bright() {
    const int b = bright_->value();
    adjust([b](QImage& picture) { picture_edits::apply(picture, picture_edits::offset_table(b)); });
}

void resize_photos::adj_contrast() {
    const int c = contrast_->value();
    adjust([c](QImage& picture) { picture_edits::apply(picture, picture_edits::contrast_table(c)); });
}

void resize_photos::adj_rgb() {
    const int r = red_->value();
    const int g = green_->value();
    const int b = blue_->value();
    adjust([r, g, b](QImage& picture) {
        picture_edits::apply(picture, picture_edits::offset_table(r), picture_edits::offset_table(g),
                             picture_edits::offset_table(b));
    });
}

void resize_photos::invert() {
    const bool on = control<QCheckBox>("invert_iamge")->isChecked();
    // When the box is unticked, the lambda leaves the fresh copy unchanged, so unticking brings
    // back the working copy.
    adjust([on](QImage& picture) {
        if (on) picture_edits::apply(picture, picture_edits::invert_table());
    });
}

void resize_photos::card_MouseDown(QPoint at) {
    if (photo_.isNull() || card_->width() < 1 || card_->height() < 1) return;
    // The click is mapped from canvas pixels to photo pixels through the crop frame. For example,
    // on a 200-pixel-wide card with frame left 100 and width 400, a click at x 50 gives 50 / 200 *
    // 400 + 100 = 200.
    const qint64 px =
        Module1::bounded_whole(static_cast<double>(at.x()) / card_->width() * frame_.width + frame_.left);
    const qint64 py =
        Module1::bounded_whole(static_cast<double>(at.y()) / card_->height() * frame_.height + frame_.top);
    const bool inside = px >= 0 && py >= 0 && px < photo_.width() && py < photo_.height();
    // Without Touch Up, a click picks the brush colour from the photo and shows it on the swatch.
    // A click outside the photo is ignored.
    if (!control<QCheckBox>("touch")->isChecked()) {
        if (!inside) return;
        brush_colour_ = QColor(photo_.pixel(static_cast<int>(px), static_cast<int>(py)));
        ccolor_->setStyleSheet(QStringLiteral("QFrame#ccolor { background: %1; border: 1px solid black; }")
                                   .arg(brush_colour_.name()));
        return;
    }
    // A centre far outside the picture can still reach into it with a big brush.
    if (std::llabs(px) > INT_MAX / 2 || std::llabs(py) > INT_MAX / 2) return;
    // The dab is painted on photo_ only, not on the working copy.
    const qint64 radius = framing::whole_number(control<QLineEdit>("bs")->text());
    picture_edits::paint_dab(photo_, QPoint(static_cast<int>(px), static_cast<int>(py)), radius,
                             brush_colour_);
    drawphoto();
}

void resize_photos::PushButton3_Action() {
    // CW turns by the positive number in rang and CCW by its negation.
    rotate(Module1::leading_number(control<QLineEdit>("rang")->text()));
}

void resize_photos::PushButton4_Action() {
    rotate(-Module1::leading_number(control<QLineEdit>("rang")->text()));
}

void resize_photos::rotate(double degrees) {
    if (photo_.isNull()) return;
    // The turn starts from photo_, so the current adjustments and dabs become part of the new
    // working copy.
    const QImage turned = picture_edits::turned(photo_, degrees);
    // The turn goes into the working copy, so later adjustments start from it.
    if (!work_.replace(turned)) {
        message_box::show(photo_messages::turn_failed(photoname_), this);
        return;
    }
    show_picture(turned);
    // Only brightness goes back to 0. The other sliders keep their values.
    bright_->setValue(0);
    drawphoto();
}
