// The photo window's Save: one photo or the rest of the queue, and the index file.
#include "controls/canvas.h"
#include "controls/message_box.h"
#include "controls/segmented_control.h"
#include "photos/photo_files.h"
#include "photos/resize_photos.h"
#include "photos/resize_photos_messages.h"
#include "shared/module1_state.h"
#include "shared/units.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

void resize_photos::indexlist_Action() {
    // A name given now applies from the next save on.
    ino_.close();
    // Unticking only closes the index. Ticking also asks for a new name.
    if (control<QCheckBox>("indexlist")->isChecked()) ask_index_name();
}

QString resize_photos::destination_file(const QString& name) const {
    // QDir::filePath returns an absolute name unchanged, which is why the index name is checked as
    // a plain file name before it is joined here.
    return QDir(destinationfolder_).filePath(name);
}

QStringList resize_photos::protected_paths() const {
    // The queued photos and the current photo's own file are never to be written over by an output
    // or the index.
    QStringList paths = photos_;
    if (!photofolder_.isEmpty()) paths << photofolder_;
    return paths;
}

bool resize_photos::prepare_save(QSize& size, qint64& resolution) {
    // The pixel size comes from the print size in dow and doh and the resolution in res. Whether
    // JPEG limits apply depends on both the chosen type and the photo's name.
    resolution = framing::resolution(control<QLineEdit>("res")->text());
    const framing::PixelSize pixels =
        framing::print_pixels(Module1::leading_number(control<QLineEdit>("dow")->text()),
                              Module1::leading_number(control<QLineEdit>("doh")->text()), resolution);
    // Refused before the destination is touched or any picture is made.
    QString refusal =
        photo_output::size_refusal(pixels, photo_files::writes_jpeg(pict_type_->selected(), photoname_));
    // A size refusal is shown in preference to the low-resolution message.
    if (refusal.isEmpty() && resolution < 1)
        refusal = photo_messages::output_too_small(pixels.width, pixels.height);
    if (!refusal.isEmpty()) {
        message_box::show(refusal, this);
        return false;
    }
    size = QSize(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    if (control<QCheckBox>("indexlist")->isChecked()) {
        // The index name is checked only when a file will be opened: a batch always opens one, and
        // a single save opens one only when none is open.
        const bool needs_file = control<QCheckBox>("all")->isChecked() || !ino_.is_open();
        if (needs_file &&
            (!photo_output::is_plain_file_name(Module1::index_name) ||
             photo_output::is_protected(destination_file(Module1::index_name), protected_paths()))) {
            message_box::show(photo_messages::bad_index_name(), this);
            return false;
        }
    }
    // QDir::mkdir makes only the last folder of the path. If its parent is missing, the save is
    // refused.
    if (!QFileInfo(destinationfolder_).isDir() && !QDir().mkdir(destinationfolder_)) {
        message_box::show(photo_messages::no_folder(photo_files::folder_display_text(destinationfolder_)),
                          this);
        return false;
    }
    return true;
}

bool resize_photos::write_current(QSize size, qint64 resolution) {
    photo_output::PhotoJob job;
    job.picture = photo_;
    job.frame = frame_;
    job.size = size;
    job.resolution = resolution;
    job.jpeg = photo_files::writes_jpeg(pict_type_->selected(), photoname_);
    const QString name = photo_files::output_name(pict_type_->selected(), photoname_);
    job.path = destination_file(name);
    // A computed path that matches a source photo is refused before anything is written.
    if (photo_output::is_protected(job.path, protected_paths())) {
        message_box::show(photo_messages::would_replace_source(name), this);
        return false;
    }
    const QString failure = photo_output::write_photo(job);
    if (!failure.isEmpty()) {
        message_box::show(failure, this);
        return false;
    }
    return true;
}

bool resize_photos::open_index() {
    if (ino_.open(destination_file(Module1::index_name))) return true;
    message_box::show(photo_messages::index_failed(Module1::index_name), this);
    return false;
}

bool resize_photos::add_index_line() {
    // The index is opened on the first line it needs.
    if (!ino_.is_open() && !open_index()) return false;
    if (ino_.add_line(photoname_)) return true;
    message_box::show(photo_messages::index_failed(QFileInfo(ino_.path()).fileName()), this);
    // Closing after a failed line means the next save reopens the file and checks its name again.
    ino_.close();
    return false;
}

void resize_photos::PushButton6_Action() {
    if (photo_.isNull()) return;
    QSize size;
    qint64 resolution = 0;
    if (!prepare_save(size, resolution)) return;
    if (control<QCheckBox>("all")->isChecked()) {
        save_batch(size, resolution);
    } else {
        save_single(size, resolution);
    }
}

// The queue moves on only after the photo is written.
void resize_photos::save_single(QSize size, qint64 resolution) {
    if (!write_current(size, resolution)) return;
    queue_advance(true);
}

void resize_photos::save_batch(QSize size, qint64 resolution) {
    const bool indexing = control<QCheckBox>("indexlist")->isChecked();
    if (indexing && !open_index()) return;
    // The batch starts from the current queue position. prepare_save runs again for each photo,
    // because the JPEG limits depend on each photo's name. On any failure the index closes and
    // photonumber_ stays at the photo that failed.
    while (photonumber_ < photos_.size()) {
        // An entry that cannot be read is passed over after its message.
        if (load_photo(photos_.at(photonumber_), Arrival::Batch)) {
            card_->repaint();
            if (!prepare_save(size, resolution) || !write_current(size, resolution) ||
                (indexing && !add_index_line())) {
                ino_.close();
                return;
            }
        }
        ++photonumber_;
    }
    // The index is closed once the queue is used up, before the message shows.
    ino_.close();
    message_box::show(QStringLiteral("Job completed."), this);
}
