#pragma once

#include <QString>
#include <QStringList>

// The main program's per-user data folder and what the uninstaller removes
// from it. Only Qt Core: the window shows the outcome.
namespace installation_files {

// The data folder of `product_name` under the per-user application-data
// folder; empty when the platform offers none.
QString data_folder(const QString& product_name);

// The files the uninstaller deletes, in the order it deletes them.
const QStringList& removed_files();

struct outcome {
    // False when there is no data folder; then nothing was touched.
    bool found = false;
    // The files that were there and are still there after the delete, as
    // full paths. The folder itself staying because other files remain in
    // it is no failure and is not listed.
    QStringList kept;
};

// Deletes "defaults.txt" and then "pref.txt" from `folder` when present,
// going on past a file that cannot be deleted, and then removes the folder,
// which goes only when nothing else is left in it.
outcome remove(const QString& folder);

}  // namespace installation_files
