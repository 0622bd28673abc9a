/*
 * Drives the resize-photos window through its widgets as a user would, and checks what it shows,
 * holds in memory and writes. Preset answers replace the folder and index-name dialogs. Each test
 * builds photos in a temporary home folder, opens the window through the fixture and points it at
 * the home and a temporary destination. It then clicks buttons, moves sliders and presses labels
 * found by object name. The fixture collects the messages the window reports, and tests compare
 * them in order. Where a test fingerprints the home folder before and after, the two must match,
 * so the source photos are left as they were.
 */
#include "controls/canvas.h"
#include "controls/segmented_control.h"
#include "controls/single_instance.h"
#include "photos/resize_photos.h"
#include "shared/module1_state.h"
#include "support/file_drag.h"
#include "support/module_window_fixture.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// The photo window with its two dialogs answered by the test.
class photo_window_under_test : public resize_photos {
public:
    static photo_window_under_test* instance() { return single_instance<photo_window_under_test>(); }

    // Each test sets these before the action that asks: the folder to answer with and the index
    // name to store. The last field collects the title of every folder question, in order.
    QString folder_answer;
    QString index_answer;
    QStringList folder_titles;

protected:
    // Records the title and returns the preset answer in place of showing a dialog.
    QString choose_folder(const QString& title, const QString&) override {
        folder_titles << title;
        return folder_answer;
    }
    // Stores the preset answer straight into Module1::index_name instead of asking.
    void ask_index_name() override { Module1::index_name = index_answer; }
};

// Every file under `folder` with the hash of its bytes.
QMap<QString, QByteArray> fingerprint(const QString& folder) {
    QMap<QString, QByteArray> prints;
    // Hidden entries, system entries and subdirectories are all included, so any stray entry left
    // behind changes the map. Keys are paths relative to folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An entry that cannot be opened for reading, such as a directory, gets this fixed marker
        // instead of a hash, so an added or removed folder still shows.
        QByteArray hash = "folder";
        if (file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        prints.insert(QDir(folder).relativeFilePath(path), hash);
    }
    return prints;
}

// A mouse press as the window system delivers it.
void press(QWidget* target, QPoint at = QPoint(0, 0)) {
    // The event carries both the local and the global position. Because sendEvent delivers it
    // synchronously, the widget handles it before the test goes on.
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void write_picture(const QString& path, QSize size, QColor colour, const char* format, int dpi = 72) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // The blue top-left pixel marks a corner that later checks can follow through turns and pick
    // as a colour that differs from the fill.
    picture.setPixel(0, 0, qRgb(0, 0, 255));
    // Qt stores density in dots per metre: 72 / 0.0254 = 2834.6, stored as 2835.
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    ASSERT_TRUE(picture.save(path, format)) << path.toStdString();
}

QByteArray density_bytes(const QString& jpeg) {
    QFile file(jpeg);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // In a file that opens with a JFIF header, bytes 13 to 17 hold the density unit and the two
    // densities. A file that cannot be opened gives an empty array.
    return file.read(18).mid(13, 5);
}

class PhotoWindowTest : public ModuleWindowTest<photo_window_under_test> {
protected:
    PhotoWindowTest() : ModuleWindowTest("resize_photos") {}

    // A home folder of three photos and a destination beside it.
    void make_photos() {
        write_picture(home.file("a.jpg"), {300, 400}, Qt::red, "JPEG");
        write_picture(home.file("b.png"), {401, 300}, Qt::green, "PNG");
        write_picture(home.file("c.tif"), {200, 250}, Qt::yellow, "TIFF");
    }

    photo_window_under_test& open_home() {
        photo_window_under_test& w = open();
        w.folder_answer = home.path();
        // Loads the home folder's photos, reports how many there are and shows the first.
        w.homebox_MouseDown();
        // The home folder's choice brings its own destination; this one replaces it.
        w.folder_answer = dest.path();
        w.destbox_MouseDown();
        return w;
    }

    QSlider* slider(const char* name) { return find<QSlider>(name); }
    void press_label(const char* name) { press(find<QLabel>(name)); }
    void click(const char* name) { find<QPushButton>(name)->click(); }

    TempFolder home;
    TempFolder dest;
};

TEST_F(PhotoWindowTest, OpensWithItsDefaultsAndTouchesNothing) {
    photo_window_under_test& w = open();
    EXPECT_EQ(w.windowTitle(), "RESIZE PHOTOS");
    // The print starts at 20 x 25 mm and 300 dpi, which saves as 20 / 25.4 * 300 = 236.2 by 295.3,
    // so 236 x 295 pixels.
    EXPECT_EQ(w.help_button(), nullptr);
    EXPECT_TRUE(find<QRadioButton>("cc")->isChecked());
    for (const char* name : {"tl", "tc", "tr", "cl", "cr", "bl", "bc", "br", "rauto", "rwidth", "rheight"}) {
        EXPECT_FALSE(find<QRadioButton>(name)->isChecked()) << name;
    }
    EXPECT_EQ(find<segmented_control>("pict_type")->selected(), 0);
    EXPECT_EQ(text("dow"), "20");
    EXPECT_EQ(text("doh"), "25");
    EXPECT_EQ(text("res"), "300");
    EXPECT_EQ(slider("zoom")->minimum(), -99);
    EXPECT_TRUE(find<QPlainTextEdit>("dest")->toPlainText().startsWith("Edited Pictures on "));
    // The destination need not exist yet, but if it does it must be a folder.
    EXPECT_FALSE(QFileInfo::exists(w.destinationfolder()) && !QFileInfo(w.destinationfolder()).isDir());
    EXPECT_TRUE(find<canvas>("card")->acceptDrops());

    // One group across both frames.
    find<QRadioButton>("rwidth")->click();
    EXPECT_FALSE(find<QRadioButton>("cc")->isChecked());
    find<QRadioButton>("tc")->click();
    EXPECT_FALSE(find<QRadioButton>("rwidth")->isChecked());
    EXPECT_EQ(w.horc(), 1);
    EXPECT_EQ(w.verc(), 2);

    // Without a photo nothing happens and nothing is shown.
    click("PushButton3");
    click("PushButton2");
    click("PushButton6");
    press(find<canvas>("card"));
    EXPECT_TRUE(messages.isEmpty());
    // With no photo, Next is the one action that reports anything: the queue is finished.
    click("PushButton5");
    EXPECT_EQ(messages, QStringList({"Job completed."}));
}

TEST_F(PhotoWindowTest, ListsThePhotosOfTheHomeFolder) {
    for (const char* name : {"a.JPG", "b.Png", "c.tif", "d.jpeg", "e.tiff"}) {
        // Each photo is written in the format its name suggests: TIFF for tif or tiff, PNG for Png
        // and JPEG for the rest.
        write_picture(home.file(name), {40, 50}, Qt::gray,
                      QString(name).endsWith("iff") || QString(name).endsWith("tif") ? "TIFF"
                      : QString(name).contains("Png")                                ? "PNG"
                                                                                     : "JPEG");
    }
    QFile gif(home.file("f.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.close();
    ASSERT_TRUE(QDir(home.path()).mkdir("g.jpg"));

    photo_window_under_test& w = open_home();
    // a.JPG, b.Png, c.tif and the directory g.jpg make four. The names d.jpeg, e.tiff and f.gif
    // are not listed.
    EXPECT_EQ(messages.value(0), "4 pictures available.");
    EXPECT_EQ(w.photos().size(), 4);
    EXPECT_EQ(w.photonumber(), 0);
    EXPECT_FALSE(w.photo().isNull());
    EXPECT_EQ(w.folder_titles, QStringList({"Home Folder Selection", "Destination Folder Selection"}));
    EXPECT_EQ(
        find<QPlainTextEdit>("home")->toPlainText(),
        QFileInfo(home.path()).fileName() + " on " + QFileInfo(QFileInfo(home.path()).path()).fileName());
    // Choosing the same home again reloads it and names a destination after it, but no Edited
    // Pictures folder is made.
    EXPECT_FALSE(QFileInfo::exists(home.file("Edited Pictures")));
    w.folder_answer = home.path();
    w.homebox_MouseDown();
    EXPECT_EQ(messages.value(1), "4 pictures available.");
    EXPECT_EQ(find<QPlainTextEdit>("dest")->toPlainText(),
              "Edited Pictures on " + QFileInfo(home.path()).fileName());

    // Skipping to the end passes over the folder named like a photo, with a message.
    messages.clear();
    // Four Next clicks run past the four listed entries. The unreadable directory is reported
    // once, and the queue stops at index 3 with a photo still shown.
    for (int i = 0; i < 4; ++i) click("PushButton5");
    EXPECT_EQ(messages.count("Unable to read the picture g.jpg."), 1) << messages.join("|").toStdString();
    EXPECT_EQ(messages.last(), "Job completed.");
    EXPECT_EQ(w.photonumber(), 3);
    EXPECT_FALSE(w.photo().isNull());
}

TEST_F(PhotoWindowTest, FramesAndChangesThePreviewShape) {
    write_picture(home.file("tall.jpg"), {3000, 4000}, Qt::red, "JPEG");
    photo_window_under_test& w = open_home();
    // The 20 x 25 print has ratio 0.8, so the full width of 3000 is framed 3000 / 0.8 = 3750 high
    // and centred at (4000 - 3750) / 2 = 125.
    EXPECT_EQ(w.frame(), (framing::Frame{0, 125, 3000, 3750}));
    slider("zoom")->setValue(100);
    // Zoom 100 halves the frame to 1500 x 1875, centred at (3000 - 1500) / 2 = 750 and (4000 -
    // 1875) / 2 = 1062.5, kept as 1062.
    EXPECT_EQ(w.frame(), (framing::Frame{750, 1062, 1500, 1875}));
    // Pressing Label3 resets the zoom. The horizontal slider's minimum is then minus half the 3000
    // width.
    press_label("Label3");
    EXPECT_EQ(slider("zoom")->value(), 0);
    EXPECT_EQ(slider("hor")->minimum(), -1500);

    field("dow")->setText("30");
    field("doh")->setText("20");
    click("PushButton1");
    // For a 30 x 20 print the preview is 200 wide and 200 * 20 / 30 = 133.3, so 133, high. Its
    // surround is 4 pixels larger each way.
    EXPECT_EQ(find<canvas>("card")->size(), QSize(200, 133));
    EXPECT_EQ(find<QWidget>("rect")->size(), QSize(204, 137));
    EXPECT_EQ(w.ow(), 30);

    field("dow")->setText("0.5");
    click("PushButton1");
    EXPECT_EQ(messages.last(), "The print size must be at least 1 mm wide and 1 mm high.");
    field("dow")->setText("2000");
    field("doh")->setText("1");
    click("PushButton1");
    EXPECT_EQ(messages.last(), "The print size is too narrow for the preview.");
    // The two refused sizes leave the preview as it was.
    EXPECT_EQ(find<canvas>("card")->size(), QSize(200, 133));

    field("dow")->setText(".8in");
    // Inches are converted to millimetres on entry: 0.8 * 25.4 = 20.32.
    EXPECT_EQ(text("dow"), "20.32");
}

TEST_F(PhotoWindowTest, TurnsWholePicturesOnTheWorkingCopy) {
    write_picture(home.file("b.png"), {401, 300}, Qt::green, "PNG");
    const auto before = fingerprint(home.path());
    photo_window_under_test& w = open_home();
    // PushButton3 turns the working picture a quarter, from 401 x 300 to 300 x 401. The sliders
    // follow the new half sizes, 300 / 2 = 150 and 401 / 2 = 200.
    click("PushButton3");
    ASSERT_EQ(w.photo().size(), QSize(300, 401));
    EXPECT_EQ(slider("hor")->minimum(), -150);
    EXPECT_EQ(slider("ver")->maximum(), 200);
    // Every pixel but the blue marker, now at the top right, is still green.
    for (int y = 0; y < 401; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (x == 299 && y == 0) continue;
            ASSERT_EQ(w.photo().pixel(x, y), QColor(Qt::green).rgb()) << x << "," << y;
        }
    }
    // A later adjustment starts from the turned copy.
    slider("bright")->setValue(10);
    EXPECT_EQ(w.photo().size(), QSize(300, 401));
    EXPECT_EQ(find<QLabel>("br_value")->text(), "+10");
    click("PushButton2");  // Restore
    EXPECT_EQ(w.photo().size(), QSize(401, 300));
    click("PushButton3");
    // Closing takes the private copy with it and leaves the photo as it was.
    const QString copy = w.work().path();
    ASSERT_TRUE(QFileInfo::exists(copy));
    w.close();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copy).path()));
    EXPECT_EQ(fingerprint(home.path()), before);
}

TEST_F(PhotoWindowTest, AdjustmentsAndBrushWorkOnThePicture) {
    write_picture(home.file("a.png"), {200, 250}, QColor(100, 100, 100), "PNG");
    photo_window_under_test& w = open_home();
    slider("bright")->setValue(40);
    EXPECT_EQ(QColor(w.photo().pixel(100, 100)), QColor(140, 140, 140));
    slider("contrast")->setValue(100);  // adjustments do not add up
    // The value 64 is what contrast 100 gives for the original grey of 100 in the tone-table test.
    EXPECT_EQ(qRed(w.photo().pixel(100, 100)), 64);
    find<QCheckBox>("invert_iamge")->click();
    // 255 - 100 = 155, so the inversion is also applied to the original grey.
    EXPECT_EQ(qRed(w.photo().pixel(100, 100)), 155);

    // Pick the blue corner, then paint with it.
    press(find<canvas>("card"), QPoint(0, 0));
    EXPECT_EQ(w.brush_colour(), QColor(255, 255, 0));  // the inverted blue corner
    // With touch ticked, a press paints a dab of the picked colour instead of picking one.
    box("touch")->setChecked(true);
    press(find<canvas>("card"), QPoint(100, 100));
    EXPECT_EQ(QColor(w.photo().pixel(100, 100)), QColor(255, 255, 0));
    // A dab at the edge stays inside the picture.
    field("bs")->setText("50");
    press(find<canvas>("card"), QPoint(199, 249));
    press_label("Label6");
    // After pressing Label6 the painted centre is its first grey again, without the dab or any of
    // the adjustments.
    EXPECT_EQ(QColor(w.photo().pixel(100, 100)), QColor(100, 100, 100));
}

TEST_F(PhotoWindowTest, SavesAtThePrintSizeWithTheDensityAndAnIndex) {
    make_photos();
    const auto before = fingerprint(home.path());
    photo_window_under_test& w = open_home();
    w.index_answer = "list";
    // The index name is set before ticking Index, which is the step that asks for it.
    box("indexlist")->click();
    const QStringList queue = w.photos();

    click("PushButton6");  // first photo, original type
    field("res")->setText("72");
    click("PushButton6");
    find<segmented_control>("pict_type")->set_selected(1);
    field("res")->setText("300.9");
    click("PushButton6");
    EXPECT_EQ(messages.last(), "Job completed.");

    const auto out = [&](const QString& photo, bool jpeg) {
        // The output file takes the photo's name before its last suffix and adds .jpg or .png.
        return dest.file(QFileInfo(photo).completeBaseName() + (jpeg ? ".jpg" : ".png"));
    };
    QStringList written;
    for (const QString& path : QDir(dest.path()).entryList(QDir::Files)) written << path;
    EXPECT_EQ(written.size(), 4) << written.join(",").toStdString();  // three photos and the index

    // The queue order is the window's own, so each output type follows from the source name: a
    // .png source stays PNG, and a .jpg or .tif becomes JPEG.
    const QString first = out(queue[0], !queue[0].endsWith(".png"));
    EXPECT_EQ(QImage(first).size(), QSize(236, 295));
    const QString second = out(queue[1], !queue[1].endsWith(".png"));
    // At 72 dpi the print is 20 / 25.4 * 72 = 56.7 by 70.9 pixels, saved as 56 x 70 because the
    // fraction is dropped.
    EXPECT_EQ(QImage(second).size(), QSize(56, 70));
    const QString third = out(queue[2], true);
    // At 300.9 dpi the width is 236.9, still 236, and the density written matches the one for 300.
    EXPECT_EQ(QImage(third).size(), QSize(236, 295));
    EXPECT_EQ(density_bytes(third), QByteArray::fromHex("01012C012C"));
    // Only JPEG outputs carry a JFIF density to check.
    for (const QString& path : {first, second}) {
        if (path.endsWith(".jpg")) {
            EXPECT_EQ(density_bytes(path), QByteArray::fromHex(path == first ? "01012C012C" : "0100480048"));
        }
    }

    QFile index(dest.file("list"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList names;
    for (const QString& p : queue) names << QFileInfo(p).fileName();
    // The index holds each saved photo's file name on its own line, in queue order.
    EXPECT_EQ(QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts), names);

    w.close();
    EXPECT_EQ(fingerprint(home.path()), before);
}

// An index name used again adds to its file: a save after "Job completed.",
// a new tick of Index, a batch or another opening of the window never loses
// the lines written before, nor those of an earlier run. A new name starts a
// new file.
TEST_F(PhotoWindowTest, IndexKeepsEveryLineWrittenToIt) {
    make_photos();
    // An index already on disk, as an earlier run would leave it.
    QFile stale(dest.file("list"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left from an earlier run\n");
    stale.close();
    // Reads an index as its non-empty lines, or as (missing) if it cannot be opened.
    const auto lines = [&](const char* name) {
        QFile index(dest.file(name));
        if (!index.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringList{"(missing)"};
        return QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts);
    };

    photo_window_under_test* w = &open_home();
    QStringList queue;
    for (const QString& p : w->photos()) queue << QFileInfo(p).fileName();
    ASSERT_EQ(queue.size(), 3);
    w->index_answer = "list";
    box("indexlist")->click();
    // Three saves run the queue to its end.
    for (int i = 0; i < 3; ++i) click("PushButton6");
    ASSERT_EQ(messages.last(), "Job completed.");
    QStringList expected = QStringList{"left from an earlier run"} + queue;
    EXPECT_EQ(lines("list"), expected);

    click("PushButton6");  // the last photo once more
    expected << queue[2];
    EXPECT_EQ(lines("list"), expected);

    box("indexlist")->click();  // untick and tick again, same name
    box("indexlist")->click();
    click("PushButton6");
    expected << queue[2];
    EXPECT_EQ(lines("list"), expected);

    w->index_answer = "fresh";  // a new name starts a new file
    box("indexlist")->click();
    box("indexlist")->click();
    click("PushButton6");
    EXPECT_EQ(lines("fresh"), QStringList{queue[2]});
    EXPECT_EQ(lines("list"), expected);

    // Another opening of the window, a batch under the old name.
    w->close();
    // Delivers pending deferred deletions, so a window deleted later on close is gone before the
    // next open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = &open_home();
    w->index_answer = "list";
    box("indexlist")->click();
    // With all ticked, one save runs a batch from the current photo to the end of the queue.
    box("all")->setChecked(true);
    click("PushButton6");
    ASSERT_EQ(messages.last(), "Job completed.");
    expected << queue;
    EXPECT_EQ(lines("list"), expected);
}

// The program started afresh: a batch under the name of an index written
// before adds its lines after the old ones.
TEST_F(PhotoWindowTest, BatchAddsToAnIndexOfAnEarlierRun) {
    make_photos();
    QFile earlier(dest.file("list.txt"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Text));
    earlier.write("IMG_0001.JPG\nIMG_0002.JPG\n");
    earlier.close();

    photo_window_under_test& w = open_home();
    QStringList expected{"IMG_0001.JPG", "IMG_0002.JPG"};
    for (const QString& p : w.photos()) expected << QFileInfo(p).fileName();
    w.index_answer = "list.txt";
    box("indexlist")->click();
    box("all")->setChecked(true);
    click("PushButton6");
    ASSERT_EQ(messages.last(), "Job completed.");

    // The same QFile, reopened for reading once the window has written to it.
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(earlier.readAll()).split('\n', Qt::SkipEmptyParts), expected);
}

TEST_F(PhotoWindowTest, BatchSavesTheRestOfTheQueue) {
    make_photos();
    const auto before = fingerprint(home.path());
    photo_window_under_test& w = open_home();
    click("PushButton5");  // on to the second photo
    // The second photo is darkened and changed with PushButton4 before the batch starts from it.
    slider("bright")->setValue(-200);
    click("PushButton4");
    box("all")->setChecked(true);
    w.index_answer = "batch.txt";
    box("indexlist")->click();
    // Item 2 makes every output PNG.
    find<segmented_control>("pict_type")->set_selected(2);
    click("PushButton6");
    EXPECT_EQ(messages.last(), "Job completed.");
    EXPECT_EQ(w.photonumber(), 3);
    QStringList pngs = QDir(dest.path()).entryList({"*.png"}, QDir::Files);
    // Two outputs, one for each photo from the current one on. The first photo was never saved.
    EXPECT_EQ(pngs.size(), 2);
    QFile index(dest.file("batch.txt"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(index.readAll()).split('\n', Qt::SkipEmptyParts).size(), 2);
    // Every photo of the batch is read afresh: no darkening, no turn.
    for (const QString& png : pngs) {
        const QImage saved(dest.file(png));
        EXPECT_EQ(saved.size(), QSize(236, 295));
        // A green level above 200 at the centre shows the darkening by 200 was not carried into
        // the batch.
        EXPECT_GT(qGreen(saved.pixel(118, 147)), 200) << png.toStdString();
    }
    w.close();
    EXPECT_EQ(fingerprint(home.path()), before);
}

TEST_F(PhotoWindowTest, RefusesWhatWouldHarmOrCannotBeDone) {
    make_photos();
    QFile damaged(home.file("d.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Bytes that cannot be decoded as a picture, under a .jpg name the listing takes.
    damaged.write("\xFF\xD8\xFF\xE0 not really a picture");
    damaged.close();
    const auto before = fingerprint(home.path());
    photo_window_under_test& w = open_home();

    // The index name is a file name, never a path.
    w.index_answer = "../x";
    box("indexlist")->click();
    click("PushButton6");
    EXPECT_EQ(messages.last(), "Please name the index file with a plain file name (no folders, not empty).");
    // The bad name is refused before anything is written.
    EXPECT_TRUE(QDir(dest.path()).isEmpty());
    // Index is unticked again so that the later checks run without it.
    box("indexlist")->click();

    // A size of no pixels.
    field("res")->setText("0");
    click("PushButton6");
    // A resolution of 0 makes both sides 0 pixels, which the size check refuses.
    EXPECT_TRUE(messages.last().startsWith("The print size and resolution give 0 x 0 pixels"));
    field("res")->setText("300");

    // Saving into the home folder in the photos' own type would replace them.
    w.folder_answer = home.path();
    w.destbox_MouseDown();
    const qint64 at = w.photonumber();
    click("PushButton6");
    EXPECT_TRUE(messages.last().contains("would replace a source photo")) << messages.last().toStdString();
    // The refusal keeps the current photo.
    EXPECT_EQ(w.photonumber(), at);

    // A destination that cannot be made.
    w.folder_answer = dest.file("missing/deeper");
    w.destbox_MouseDown();
    click("PushButton6");
    EXPECT_TRUE(messages.last().startsWith("Unable to create the folder ")) << messages.last().toStdString();

    // The damaged photo is passed over with its message.
    w.folder_answer = dest.path();
    w.destbox_MouseDown();
    // The batch starts from the first photo, since every refusal kept it current.
    box("all")->setChecked(true);
    click("PushButton6");
    EXPECT_TRUE(messages.contains("Unable to read the picture d.jpg."));
    EXPECT_EQ(messages.last(), "Job completed.");

    w.close();
    EXPECT_EQ(fingerprint(home.path()), before);
}

// A print no picture can hold, or too large to make in memory, is refused by
// its true size at once: the earlier output stays as it was, nothing else is
// written, and the photo stays current. A picture at a format's limit is saved.
TEST_F(PhotoWindowTest, RefusesAPictureTooLargeBeforeWritingAnything) {
    write_picture(home.file("p.jpg"), {300, 400}, Qt::red, "JPEG");
    // Opened without a home folder. The photo arrives by a drop on the card.
    photo_window_under_test& w = open();
    w.folder_answer = dest.path();
    w.destbox_MouseDown();
    file_drag::drop(find<canvas>("card"), {home.file("p.jpg")});
    ASSERT_EQ(w.photoname(), "p.jpg");
    auto* type = find<segmented_control>("pict_type");
    for (int item : {1, 2}) {  // an ordinary output of each type
        type->set_selected(item);
        click("PushButton6");
        ASSERT_EQ(messages.last(), "Job completed.");
    }
    // The earlier outputs p.jpg and p.png, which each refusal must leave as they are.
    const auto earlier = fingerprint(dest.path());
    ASSERT_EQ(earlier.size(), 2);

    const QString jpeg = "a JPEG picture can be at most 65500 pixels a side.",
                  png = "a PNG picture can be at most 1000000 pixels a side.",
                  memory = "a saved picture can have at most 268435456 pixels.";
    // Pixels are millimetres / 25.4 * dpi with the fraction dropped. 9999 mm at 300 dpi gives
    // 118098.4, too wide for JPEG; it is within PNG's side limit, but 118098 squared passes the
    // pixel total. 100 mm at 6000 dpi gives 23622, within JPEG's side limit, but about 558 million
    // pixels. 0.0004 mm at 65501 dpi gives 1.03, so 1.
    struct Case {
        const char *dow, *doh, *res;
        int type;  // 1 JPEG, 2 PNG
        const char* pixels;
        QString limit;
    } const cases[] = {
        {"9999", "9999", "300", 1, "118098 x 118098", jpeg},
        {"9999", "9999", "300", 2, "118098 x 118098", memory},
        {"100", "100", "6000", 1, "23622 x 23622", memory},
        {"100", "100", "10000000000000000", 2, "39370078740157480 x 39370078740157480", png},
        {"0.0004", "25.4", "65501", 1, "1 x 65501", jpeg},
        {"25.4", "0.0000254", "1000001", 2, "1000001 x 1", png},
    };
    for (const Case& c : cases) {
        field("dow")->setText(c.dow);
        field("doh")->setText(c.doh);
        field("res")->setText(c.res);
        click("PushButton1");  // "Change": the preview keeps its own small size
        EXPECT_LE(find<canvas>("card")->width(), 200);
        type->set_selected(c.type);
        const qsizetype shown = messages.size();
        click("PushButton6");
        // Each refused save adds exactly one message.
        ASSERT_EQ(messages.size(), shown + 1) << c.res;
        EXPECT_EQ(messages.last(), "The print size and resolution give " + QString(c.pixels) + " pixels; " +
                                       c.limit + " Please lower the print size or the resolution.");
        EXPECT_EQ(fingerprint(dest.path()), earlier) << c.res;
        EXPECT_EQ(w.photoname(), "p.jpg");
    }

    // At the JPEG limit the picture is saved, replacing the earlier one.
    field("dow")->setText("0.0004");
    field("doh")->setText("25.4");
    field("res")->setText("65500");
    type->set_selected(1);
    click("PushButton6");
    EXPECT_EQ(messages.last(), "Job completed.");
    // The 1 x 65500 output replaced the earlier p.jpg.
    EXPECT_EQ(QImageReader(dest.file("p.jpg")).size(), QSize(1, 65500));
}

TEST_F(PhotoWindowTest, AFailedWriteIsReportedByNameAndKeepsThePhoto) {
    write_picture(home.file("a.jpg"), {300, 400}, Qt::red, "JPEG");
    write_picture(home.file("b.jpg"), {300, 400}, Qt::red, "JPEG");
    // An entry in the way that no file can replace.
    ASSERT_TRUE(QDir(dest.path()).mkdir("a.jpg"));
    ASSERT_TRUE(QDir(dest.path()).mkdir("b.jpg"));
    photo_window_under_test& w = open_home();
    const QString current = w.photoname();
    click("PushButton6");
    EXPECT_TRUE(messages.last().startsWith("Unable to write " + current)) << messages.last().toStdString();
    // The failed write leaves the queue on its first photo.
    EXPECT_EQ(w.photonumber(), 0);
    EXPECT_EQ(w.photoname(), current);
}

TEST_F(PhotoWindowTest, DropsOnlyPictureFiles) {
    make_photos();
    write_picture(dest.file("dropped.jpeg"), {50, 60}, Qt::blue, "JPEG");
    photo_window_under_test& w = open();
    // A .gif name is not taken, so no photo is loaded.
    file_drag::drop(find<canvas>("card"), {home.file("x.gif")});
    EXPECT_TRUE(w.photo().isNull());
    // Of two dropped files only the first is loaded. A .jpeg, though left out of folder listings,
    // is a type the drop accepts.
    file_drag::drop(find<canvas>("card"), {dest.file("dropped.jpeg"), home.file("a.jpg")});
    EXPECT_EQ(w.photoname(), "dropped.jpeg");
    EXPECT_EQ(w.photo().size(), QSize(50, 60));
}

}  // namespace
