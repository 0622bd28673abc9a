#pragma once

#include <QString>
#include <QStringList>

// Which photos a home folder offers, how folders are shown, and what a saved
// photo is called.
namespace photo_files {

// The text after the last dot of a name, without the dot; "" when there is none.
QString name_extension(const QString& name);
// The name without its last dot and what follows it ("a.b.tif" gives "a.b").
QString name_without_extension(const QString& name);

// The entries of `folder` whose extension is "jpg", "tif" or "png" (any
// case), in the order the file system lists them, as full paths. Only the
// name decides: a folder called "g.jpg" is listed too, so is a hidden file.
QStringList list_photos(const QString& folder);

// "Holiday on Pictures": the folder's name, " on ", and the name of the
// folder that holds it; the name alone for a folder at the top of a volume.
QString folder_display_text(const QString& folder);

// The output type chosen by the file-type control (-1 none, 0 "ORG", 1
// "JPEG", 2 "PNG") for a photo of this name: true writes JPEG. Under "ORG"
// a .jpg or .tif photo is written as JPEG, anything else as PNG.
bool writes_jpeg(int selected_item, const QString& photo_name);

// The output file's name: the photo's name without its extension, then
// ".jpg" or ".png" as writes_jpeg decides.
QString output_name(int selected_item, const QString& photo_name);

}  // namespace photo_files
