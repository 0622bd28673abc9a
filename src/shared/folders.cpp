#include "shared/folders.h"

#include "shared/messages.h"
#include "shared/module1_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace Module1 {

namespace {

// A real folder, not a link that leads to one: following a link would let a
// delete reach outside the tree it was asked to remove.
bool is_real_folder(const QFileInfo& info) { return info.isDir() && !info.isSymLink(); }

void list_tree(const QString& folder) {
    md.append(folder);
    const QFileInfoList items = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& item : items) {
        if (is_real_folder(item)) {
            list_tree(item.absoluteFilePath());
        } else {
            mf.append(item.absoluteFilePath());
        }
    }
}

// Removes one file, link or empty folder without following links.
bool remove_item(const QString& path) {
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return !error;
}

bool remove_all(const QStringList& items, bool last_first) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& path = items[last_first ? items.size() - 1 - i : i];
        if (!remove_item(path)) {
            show_message(QStringLiteral("Aborting process. Unable to delete ") + QFileInfo(path).fileName());
            return false;
        }
    }
    return true;
}

}  // namespace

QString desktop_folder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
    return QDir::homePath();
}

void get_folder_list(const QString& folder) {
    const QFileInfo info(folder);
    if (!is_real_folder(info)) {
        show_message(QStringLiteral("Not a Directory"));
        return;
    }
    list_tree(info.absoluteFilePath());
}

bool del_folder(const QString& folder) {
    mf.clear();
    md.clear();
    if (!is_real_folder(QFileInfo(folder))) {
        get_folder_list(folder);  // shows "Not a Directory"
        return false;             // nothing was deleted: not a success
    }
    get_folder_list(folder);
    if (!remove_all(mf, false)) return false;
    return remove_all(md, true);
}

}  // namespace Module1
