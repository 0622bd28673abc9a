/*
 * Drives pdf_drop_button with hand-made drag enter, leave and drop events, and checks the caption
 * colour it shows and the paths it emits through files_dropped. A drag that enters turns the
 * caption green when its first item is a local file ending in .pdf, red for any other file, and
 * leaves it black when there is no file. Leaving or dropping turns it black again, and a drop
 * hands over each item's local path in order. The last test turns on the PDF-only and keep-colour
 * options, which filter the paths and keep the colour after a drop.
 */
#include "controls/pdf_drop_button.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace {

// Builds the mime data a file manager would send. Entries containing :// stay as URLs and the
// others become local file URLs, so local and remote items can be mixed.
std::unique_ptr<QMimeData> files(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& p : paths) urls.append(p.contains("://") ? QUrl(p) : QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// Reports whether the button's handler accepted the event once it was sent.
bool drag_enter(pdf_drop_button& button, const QMimeData* data) {
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
    return event.isAccepted();
}

// Ends a drag without any drop, as when the pointer moves away from the button.
void drag_leave(pdf_drop_button& button) {
    QDragLeaveEvent event;
    QApplication::sendEvent(&button, &event);
}

// Every emission of files_dropped, in order.
struct DropLog {
    // Logs each files_dropped emission as one list, so a test can check both how many drops were
    // passed on and the order of their paths.
    explicit DropLog(pdf_drop_button& button) {
        QObject::connect(&button, &pdf_drop_button::files_dropped,
                         [this](const QStringList& paths) { drops.append(paths); });
    }
    QList<QStringList> drops;
};

// A real drop always follows a drag entering the button (Qt delivers none
// without it), so the helper sends both.
void drop(pdf_drop_button& button, const QMimeData* data) {
    // The result of drag_enter is ignored here; the drop is sent whatever it returned.
    drag_enter(button, data);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
}

TEST(PdfDropButton, StartsBlackAndAcceptsDrops) {
    // Builds one button from a caption alone and one with a caption, an object name and a null
    // parent.
    pdf_drop_button button("Add Blank Pages");
    EXPECT_TRUE(button.acceptDrops());
    EXPECT_EQ(button.caption_color(), QColor(0, 0, 0));
    EXPECT_EQ(button.text(), "Add Blank Pages");
    pdf_drop_button named("Select PDF", "pdf_view_button", nullptr);
    EXPECT_EQ(named.objectName(), "pdf_view_button");
}

// Only the first item decides the colour. A .pdf suffix in any case gives green, anything else
// gives red, even when a later item is a PDF. A bare name "pdf" and a name ending in .pdf.zip do
// not count, while archive.tar.pdf does.
TEST(PdfDropButton, CaptionColourJudgesTheFirstFileOnly) {
    const struct {
        QStringList paths;
        QColor colour;
    } cases[] = {
        {{"/in/a.pdf"}, QColor(0x00, 0xFF, 0x00)},
        {{"/in/X.PDF"}, QColor(0x00, 0xFF, 0x00)},
        {{"/in/x.Pdf", "/in/notes.txt"}, QColor(0x00, 0xFF, 0x00)},
        {{"/in/notes.txt"}, QColor(0xFF, 0x00, 0x00)},
        {{"/in/notes.txt", "/in/a.pdf"}, QColor(0xFF, 0x00, 0x00)},
        {{"/in/pdf"}, QColor(0xFF, 0x00, 0x00)},
        {{"/in/a.pdf.zip"}, QColor(0xFF, 0x00, 0x00)},
        {{"/in/archive.tar.pdf"}, QColor(0x00, 0xFF, 0x00)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paths.join(' ').toStdString());
        pdf_drop_button button;
        auto data = files(c.paths);
        EXPECT_TRUE(drag_enter(button, data.get()));  // never refused
        EXPECT_EQ(button.caption_color(), c.colour);
        // Leaving returns the caption to black, whichever colour the enter set.
        drag_leave(button);
        EXPECT_EQ(button.caption_color(), QColor(0, 0, 0));
    }
}

// Mime data with text but no URLs is accepted, yet leaves the colour black.
TEST(PdfDropButton, DragWithoutFilesChangesNothingButIsNotRefused) {
    pdf_drop_button button;
    QMimeData text;
    text.setText("just text");
    EXPECT_TRUE(drag_enter(button, &text));
    EXPECT_EQ(button.caption_color(), QColor(0, 0, 0));
}

// After the drop the caption is black again, and a single emission carries all three paths in drop
// order. The text file is included, because this button does not take PDFs only.
TEST(PdfDropButton, DropTurnsBlackAndHandsOverThePathsInOrder) {
    pdf_drop_button button;
    DropLog spy(button);
    auto data = files({"/in/b.pdf", "/in/a.txt", "/in/c.PDF"});
    drag_enter(button, data.get());
    EXPECT_EQ(button.caption_color(), QColor(0, 0xFF, 0));
    drop(button, data.get());
    EXPECT_EQ(button.caption_color(), QColor(0, 0, 0));
    ASSERT_EQ(spy.drops.size(), 1);
    EXPECT_EQ(spy.drops.at(0), (QStringList{"/in/b.pdf", "/in/a.txt", "/in/c.PDF"}));
}

// A remote URL has no local path, so its place in the list is an empty string; the entries match
// the items one for one.
TEST(PdfDropButton, ItemWithoutAFileGivesAnEmptyEntry) {
    pdf_drop_button button;
    DropLog spy(button);
    auto data = files({"/in/a.pdf", "https://example.org/b.pdf"});
    drop(button, data.get());
    ASSERT_EQ(spy.drops.size(), 1);
    EXPECT_EQ(spy.drops.at(0), (QStringList{"/in/a.pdf", ""}));
}

// A drop whose items give no local file, text alone or a single remote URL, emits nothing and
// leaves the caption black.
TEST(PdfDropButton, DropWithoutFilesStartsNothing) {
    pdf_drop_button button;
    DropLog spy(button);
    QMimeData text;
    text.setText("just text");
    drop(button, &text);
    auto remote = files({"https://example.org/b.pdf"});
    drop(button, remote.get());
    EXPECT_EQ(spy.drops.size(), 0);
    EXPECT_EQ(button.caption_color(), QColor(0, 0, 0));
}

}  // namespace

namespace {

// A page viewer's select button: PDFs only, and the drop keeps the colour.
TEST(PdfDropButton, AViewerButtonTakesOnlyThePdfsAndKeepsTheColour) {
    // set_accepts_pdf_only filters the emitted paths down to PDFs, and set_keeps_color_on_drop
    // leaves the PDF colour in place after a drop that succeeds.
    pdf_drop_button button("Select PDF");
    button.set_accepts_pdf_only(true);
    button.set_keeps_color_on_drop(true);
    DropLog log(button);

    // A drag with no PDF still shows kOtherColor, but its drop is refused and the caption goes
    // back to idle.
    auto text_only = files({"/tmp/a.txt", "/tmp/b.jpg"});
    drag_enter(button, text_only.get());
    EXPECT_EQ(button.caption_color(), pdf_drop_button::kOtherColor);
    drop(button, text_only.get());
    EXPECT_TRUE(log.drops.isEmpty()) << "no PDF among the items: refused";
    EXPECT_EQ(button.caption_color(), pdf_drop_button::kIdleColor) << "the refused drop ends the drag";

    // Of the three items, the two PDFs pass in their original order, whatever the case of their
    // suffix.
    auto mixed = files({"/tmp/a.PDF", "/tmp/b.txt", "/tmp/c.pdf"});
    drop(button, mixed.get());
    ASSERT_EQ(log.drops.size(), 1);
    EXPECT_EQ(log.drops.first(), QStringList({"/tmp/a.PDF", "/tmp/c.pdf"}));
    EXPECT_EQ(button.caption_color(), pdf_drop_button::kPdfColor);
}

}  // namespace
