#pragma once

#include <QString>

// Listing and deleting folder trees, and where file dialogs start.
namespace Module1 {

// The folder the open and save dialogs start in: the operator's desktop
// folder, or the home folder where there is none (a machine without a
// desktop), so a dialog never opens on a folder that leads nowhere.
QString desktop_folder();

// Appends `folder` and its whole tree to Module1::md (folders, top first,
// depth first) and its files to Module1::mf. Shows "Not a Directory" and
// appends nothing when `folder` is not a folder. A symbolic link is listed as
// a file, never followed, so a tree can never lead outside itself.
void get_folder_list(const QString& folder);

// Deletes `folder` with everything in it: files first, then folders deepest
// first, the top folder last. A symbolic link inside is removed itself; what
// it points to is left alone. On the first item that will not go it shows
// "Aborting process. Unable to delete " + the item's name and answers false.
// Answers false (after "Not a Directory") when `folder` is not a folder.
bool del_folder(const QString& folder);

}  // namespace Module1
