#pragma once

#include "controls/form_table.h"
#include "controls/module_window.h"
#include "photos/framing.h"
#include "photos/photo_output.h"
#include "photos/working_copy.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class canvas;
class segmented_control;

// The photo module window: the photos of a home folder, or one dropped
// photo, are framed to a print size, turned, adjusted and touched up, and
// saved as JPEG or PNG at a resolution into a destination folder. The
// operator's photo files are only ever read: every change is made on a
// private working copy, which is renewed when a photo is restored or left
// and removed when the window closes.
class resize_photos : public module_window {
    Q_OBJECT

public:
    explicit resize_photos(QWidget* parent = nullptr);
    static resize_photos* instance();

    const form_controls& controls() const { return controls_; }
    template <class T>
    T* control(const char* name) const {
        return controls_.control_as<T>(QString::fromLatin1(name));
    }

    // State the handlers share.
    const QString& homefolder() const { return homefolder_; }
    const QString& destinationfolder() const { return destinationfolder_; }
    const QStringList& photos() const { return photos_; }
    qint64 photonumber() const { return photonumber_; }
    // The current photo's own file; empty while there is none.
    const QString& photofolder() const { return photofolder_; }
    const QString& photoname() const { return photoname_; }
    const QImage& photo() const { return photo_; }
    const working_copy& work() const { return work_; }
    framing::Frame frame() const { return frame_; }
    int horc() const { return horc_; }
    int verc() const { return verc_; }
    qint64 ow() const { return ow_; }
    qint64 oh() const { return oh_; }
    QColor brush_colour() const { return brush_colour_; }
    const index_file& index() const { return ino_; }

    // Handlers, named after their controls.
    void homebox_MouseDown();
    void destbox_MouseDown();
    void card_DropObject(const QStringList& paths);
    void card_MouseDown(QPoint at);
    void PushButton1_Action();  // "Change"
    void PushButton2_Action();  // "Restore"
    void PushButton3_Action();  // "Rotate CW"
    void PushButton4_Action();  // "Rotate CCW"
    void PushButton5_Action();  // "Skip"
    void PushButton6_Action();  // "Save"
    void indexlist_Action();
    void dow_TextChange(QLineEdit* field);

    // Recomputes the crop frame and repaints the preview; nothing without a photo.
    void drawphoto();

protected:
    void Event_Open() override;
    void Event_Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The folder dialog: the chosen folder, or empty when cancelled.
    virtual QString choose_folder(const QString& title, const QString& action_caption);
    // The "Index Name" dialog, which leaves the name in Module1::index_name.
    virtual void ask_index_name();

private:
    // How a photo becomes current: what the loading shows and resets.
    enum class Arrival { HomeChoice, Drop, Queue, Batch };

    void build_form();
    void connect_handlers();
    void anchor_Action(QRadioButton* button, int row, int column);
    void label_MouseDown(const QString& name);

    // Makes `path` the current photo; false (after a message, the current
    // photo kept) when it cannot be read or copied.
    bool load_photo(const QString& path, Arrival arrival);
    // Puts `picture` in place of the current picture and resets the pans and zoom.
    void show_picture(const QImage& picture);
    void leave_photo();
    // Moves the queue on; at its end the index closes and "Job completed." shows.
    void queue_advance(bool saving);

    // The adjustments: each starts again from the working copy.
    void adjust(const std::function<void(QImage&)>& edit);
    void adj_bright();
    void adj_contrast();
    void adj_rgb();
    void invert();
    void rotate(double degrees);

    framing::FrameSettings frame_settings() const;
    // Checks the pixel size, the index name and the destination; empty on
    // success, else what was shown is already shown.
    bool prepare_save(QSize& size, qint64& resolution);
    bool write_current(QSize size, qint64 resolution);
    bool open_index();
    bool add_index_line();
    void save_single(QSize size, qint64 resolution);
    void save_batch(QSize size, qint64 resolution);
    QStringList protected_paths() const;
    QString destination_file(const QString& name) const;

    form_controls controls_;
    canvas* card_ = nullptr;
    QFrame* rect_ = nullptr;
    QFrame* ccolor_ = nullptr;
    QSlider *zoom_ = nullptr, *hor_ = nullptr, *ver_ = nullptr;
    QSlider *bright_ = nullptr, *contrast_ = nullptr, *red_ = nullptr, *green_ = nullptr, *blue_ = nullptr;
    segmented_control* pict_type_ = nullptr;

    QString homefolder_;
    QString destinationfolder_;
    QStringList photos_;
    qint64 photonumber_ = 0;
    QString photofolder_;
    QString photoname_;
    QImage photo_;
    working_copy work_;
    framing::Frame frame_;
    int horc_ = 2;
    int verc_ = 2;
    qint64 ow_ = 20;
    qint64 oh_ = 25;
    QColor brush_colour_ = Qt::white;
    index_file ino_;
};
