// The paper-defaults window and its files: reading and saving the defaults
// file, clearing it, and the export and import of its content.
#include "controls/file_types.h"
#include "controls/message_box.h"
#include "controls/pdf_run_support.h"
#include "controls/questions.h"
#include "controls/up_down_arrows.h"
#include "paper_defaults/defaults_file.h"
#include "paper_defaults/defaults_window.h"
#include "paper_defaults/name_list.h"
#include "shared/file_messages.h"
#include "shared/module1_state.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

// Messages show only the last part of a path, for example "defaults.txt" and not the folder it
// sits in.
QString file_name(const QString& path) { return QFileInfo(path).fileName(); }

// The save dialog starts on the desktop and offers the export file name. It returns an empty path
// when the operator cancels or selects nothing, and the export handler treats an empty path as "do
// nothing".
QString choose_export_file(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(FileTypes1::Text().name_filter());
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    dialog.selectFile(QString::fromLatin1(defaults_file::kExportFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

// getOpenFileName gives an empty string when the operator cancels, which the import handler treats
// as "do nothing".
QString choose_import_file(QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(),
                                        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                        FileTypes1::Text().name_filter());
}

// The function-local static is built on first use with the real dialog. Both the setters and the
// export handler reach this same object, so a chooser set for a test takes effect on the next
// export.
pdf_run::seam<defaults::FileChooser>& export_chooser() {
    static pdf_run::seam<defaults::FileChooser> chooser(choose_export_file);
    return chooser;
}

pdf_run::seam<defaults::FileChooser>& import_chooser() {
    static pdf_run::seam<defaults::FileChooser> chooser(choose_import_file);
    return chooser;
}

}  // namespace

defaults::FileChooser defaults::set_export_chooser(FileChooser chooser) {
    return export_chooser().set(std::move(chooser));
}

defaults::FileChooser defaults::set_import_chooser(FileChooser chooser) {
    return import_chooser().set(std::move(chooser));
}

// Save writes this body as it is, and Export writes it after its header. The font line mixes the
// shared default font with this window's own style and size.
QByteArray defaults::defaults_body() const {
    return defaults_file::body({Module1::default_font, default_style, default_size},
                               Module1::default_group_val, Module1::default_plate_val);
}

void defaults::take_font(const Module1::FontLine& font) {
    Module1::default_font = font.font;
    default_style = font.style;
    default_size = font.size;
}

// The shared lists and the list boxes are filled together, so row i of paper_names always names
// entry i of default_group_name and default_group_val. The delete and move handlers rely on this
// by index.
void defaults::take_lists(const Module1::DefaultsLists& lists) {
    Module1::default_group_name = lists.group_name;
    Module1::default_group_val = lists.group_val;
    Module1::default_plate_name = lists.plate_name;
    Module1::default_plate_val = lists.plate_val;
    name_list::set_rows(paper_names, lists.group_name);
    name_list::set_rows(plate_names, lists.plate_name);
}

// The lists are emptied before the file is read. When the file is missing or unreadable, the
// window therefore shows no sets rather than the ones from before.
void defaults::read_defaults() {
    take_lists({});
    const defaults_file::ReadResult read = defaults_file::read_defaults_file(Module1::defaults_folder);
    if (read.status == defaults_file::ReadStatus::Unreadable) {
        // The start-up reader's message for the same trouble.
        message_box::show(QStringLiteral("Unable to open defaults folder"), this);
        return;
    }
    // Any status other than Ok, such as Missing, returns without a message and leaves the lists
    // empty. The font settings keep their values when the file has no font line.
    if (read.status != defaults_file::ReadStatus::Ok) return;
    if (read.content.has_font) take_font(read.content.font);
    take_lists(read.content.lists);
}

bool defaults::save_defaults() {
    if (defaults_file::write_file(Module1::defaults_folder, defaults_body())) return true;
    message_box::show(file_messages::unwritable(file_name(Module1::defaults_folder)), this);
    return false;
}

void defaults::save_button_Action() {
    // A failed save keeps the mark of unsaved changes, and the old file.
    if (!save_defaults()) return;
    save_button->setEnabled(false);
    UpDownArrows1->setEnabled(true);
}

void defaults::clear_button_Action() {
    if (!Module1::confirm(QStringLiteral("Clear all Defaults sizes ?"))) return;
    // The file is emptied at once, font line included; when that fails nothing
    // is cleared, so what the operator sees still matches the file.
    if (!defaults_file::write_file(Module1::defaults_folder, QByteArray())) {
        message_box::show(file_messages::unwritable(file_name(Module1::defaults_folder)), this);
        return;
    }
    take_lists({});
    clear_fields();
    set_name->setFocus();
}

// Export writes a file of its own and does not touch the defaults file. Whether it succeeds or
// fails, the unsaved-changes mark stays as it was.
void defaults::export_button_Action() {
    const QString path = (*export_chooser())(this);
    if (path.isEmpty()) return;
    if (!defaults_file::write_file(path, defaults_file::export_content(defaults_body()))) {
        message_box::show(file_messages::unwritable(file_name(path)), this);
        return;
    }
    message_box::show(QStringLiteral("Defaults saved as ") + file_name(path), this);
}

void defaults::import_button_Action() {
    const QString path = (*import_chooser())(this);
    if (path.isEmpty()) return;
    // The working lists are replaced only by a file that is read whole and
    // carries the header; anything else leaves them as they were.
    const defaults_file::ReadResult read = defaults_file::read_export_file(path);
    // The Missing and Unreadable statuses give the same message. A file that opens but lacks the
    // export header gets a separate message.
    switch (read.status) {
        case defaults_file::ReadStatus::Missing:
        case defaults_file::ReadStatus::Unreadable:
            message_box::show(QStringLiteral("Unable to open ") + file_name(path), this);
            return;
        case defaults_file::ReadStatus::NotExport:
            message_box::show(QStringLiteral("Invalid Default File"), this);
            return;
        case defaults_file::ReadStatus::Ok:
            break;
    }
    if (read.content.has_font) take_font(read.content.font);
    take_lists(read.content.lists);
    // An import changes only the shared lists, not the defaults file. Enabling Save marks the
    // change as unsaved, so closing the window asks first.
    save_button->setEnabled(true);
    message_box::show(QStringLiteral("Defaults imported.\nClick the Save Defaults Button to confirm."), this);
}
