// The real file dialogs of the two blank windows (the other window tests
// answer them through a seam): what they offer the operator, and that what is
// chosen in them reaches the run.
#include "blank/blank_page.h"
#include "blank/blank_pdf.h"

#include "controls/message_box.h"
#include "controls/pdf_drop_button.h"
#include "engine/pdf_engine.h"
#include "shared/module1_state.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/qt_print.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace {

// What the next file dialog offered when it came up.
struct DialogSeen {
    bool shown = false;
    QString title;
    QFileDialog::AcceptMode accept_mode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode file_mode = QFileDialog::AnyFile;
    QString proposed_name;
    QString folder;
    QStringList filters;
};

// Waits for the next modal file dialog, notes what it offers, then lets
// `answer` close it (accept or reject) as the operator would.
void answer_next_file_dialog(DialogSeen& seen, std::function<void(QFileDialog*)> answer) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.accept_mode = dialog->acceptMode();
        seen.file_mode = dialog->fileMode();
        const QStringList selected = dialog->selectedFiles();
        seen.proposed_name = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
        seen.folder = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        answer(dialog);
    });
    poll->start();
}

// Types `names` into the dialog's file-name field in `folder`, as the
// operator would. (selectFile leaves the field alone while it has the focus,
// which depends on how soon the dialog was activated.)
void type_file_names(QFileDialog* dialog, const QString& folder, const QString& names) {
    dialog->setDirectory(folder);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    field->setText(names);
}

class BlankFileDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        Module1::pref_unit = "mm";
        Module1::pdfo = &engine;
    }
    void TearDown() override { Module1::reset_state(); }

    PdfEngine engine;
    TempFolder folder;
    QStringList messages;
    message_box::ScopedInterceptor boxes{{[this](const QString& text) { messages << text; }, {}}};
};

TEST_F(BlankFileDialogs, BlankPdfProposesUntitledPdfAndWritesWhereItIsSaved) {
    blank_pdf window;
    window.open();
    window.page_nos()->setText("2");

    DialogSeen seen;
    const QString target = folder.file("Untitled.pdf");
    answer_next_file_dialog(seen, [&](QFileDialog* d) {
        type_file_names(d, folder.path(), QFileInfo(target).fileName());
        static_cast<QDialog*>(d)->accept();
    });
    window.action_button()->click();

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.accept_mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.proposed_name, "Untitled.pdf");
    ASSERT_FALSE(seen.filters.isEmpty());
    EXPECT_TRUE(seen.filters.first().contains("*.pdf")) << seen.filters.first().toStdString();

    EXPECT_EQ(window.pdf_out(), target);
    EXPECT_EQ(messages, QStringList{"PDF Untitled.pdf file created."});
    ASSERT_EQ(pdf_inspect::pageCount(target), 2);
    EXPECT_NEAR(pdf_inspect::mediaBox(target, 2).width(), 907.09, 1e-6);
    EXPECT_NEAR(pdf_inspect::mediaBox(target, 2).height(), 1346.46, 1e-6);
}

TEST_F(BlankFileDialogs, BlankPagesOpenDialogAsksForSeveralPdfsFromTheDesktop) {
    blank_page window;
    window.open();
    window.lblanks()->setText("1");
    const QString first = folder.file("one.pdf");
    const QString second = folder.file("two.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(first, 1, 300, 400));
    ASSERT_TRUE(pdf_fixtures::makePdf(second, 2, 300, 400));

    // The test's home is a throw-away folder (test_main); give it a desktop
    // for the dialog to start in.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    ASSERT_TRUE(QDir().mkpath(desktop));

    // Cancelled: nothing starts and the files of the last run stay.
    Module1::files = QStringList{"earlier.pdf"};
    DialogSeen seen;
    answer_next_file_dialog(seen, [](QFileDialog* d) { d->reject(); });
    window.action_button()->click();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Select PDF files to insert blank pages");
    EXPECT_EQ(seen.accept_mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.file_mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(seen.folder, QDir(desktop).absolutePath());
    ASSERT_FALSE(seen.filters.isEmpty());
    EXPECT_TRUE(seen.filters.first().contains("*.pdf")) << seen.filters.first().toStdString();
    EXPECT_EQ(Module1::files, QStringList{"earlier.pdf"});
    EXPECT_TRUE(messages.isEmpty());

    // Two files chosen: both are run, in the dialog's order.
    DialogSeen chosen;
    answer_next_file_dialog(chosen, [&](QFileDialog* d) {
        type_file_names(d, folder.path(), "\"one.pdf\" \"two.pdf\"");
        static_cast<QDialog*>(d)->accept();
    });
    window.action_button()->click();
    ASSERT_TRUE(chosen.shown);
    EXPECT_EQ(Module1::files.size(), 2);
    EXPECT_EQ(messages, QStringList{"2 files created with blank pages."});
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("one_blank.pdf")), 2);
    EXPECT_EQ(pdf_inspect::pageCount(folder.file("two_blank.pdf")), 3);
}

// A machine without a desktop folder: both dialogs start in the home folder
// rather than on a folder that leads nowhere.
TEST_F(BlankFileDialogs, DialogsStartAtHomeWithoutADesktopFolder) {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    ASSERT_TRUE(QDir(desktop).removeRecursively());
    ASSERT_FALSE(QFileInfo::exists(desktop));
    const QString home = QDir(QDir::homePath()).absolutePath();

    // What the dialog that a click on `button` opens offers; cancelled.
    auto dialog_of = [](QPushButton* button) {
        DialogSeen seen;
        answer_next_file_dialog(seen, [](QFileDialog* d) { d->reject(); });
        button->click();
        EXPECT_TRUE(seen.shown);
        return seen;
    };

    blank_pdf pdf_window;
    pdf_window.open();
    const DialogSeen save = dialog_of(pdf_window.action_button());
    EXPECT_EQ(save.folder, home);
    EXPECT_EQ(save.proposed_name, "Untitled.pdf");

    blank_page pages_window;
    pages_window.open();
    EXPECT_EQ(dialog_of(pages_window.action_button()).folder, home);
    EXPECT_TRUE(messages.isEmpty());

    // With a desktop folder, that is where they start.
    ASSERT_TRUE(QDir().mkpath(desktop));
    EXPECT_EQ(dialog_of(pdf_window.action_button()).folder, QDir(desktop).absolutePath());
}

}  // namespace
