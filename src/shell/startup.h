#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The pieces of start-up that do not need the main window: the data folder,
// the start PDF, the preferences line, the default font and the title.
namespace startup {

// The maker's notice shown in the copyright labels.
QString maker_notice();

// "<name> Utilities - Version : <version><build type>".
QString window_title(const QString& product_name, const QString& version, const QString& build_type);

// The data folder: the child `product_name` of the per-user data location.
QString data_folder_path(const QString& product_name);

// Makes sure `path` is a folder, creating it when nothing is there. False when
// it cannot be created, and also when something that is not a folder (a file)
// already has its name: the files of the data folder could not live in it.
bool ensure_data_folder(const QString& path);

// Writes the start PDF (the bytes of the hex text `hex`) to `path` when no file
// is there. An existing file is left alone, whatever it holds. The file
// appears whole or not at all, so a failed write never leaves a short file
// that later starts would keep. False when the file is missing and could not
// be written.
bool write_start_pdf(const QString& path, const QString& hex);

// One item of the preferences line.
struct pref_item {
    QString key;
    QString value;
};

// The first line of the preferences file: the file's text up to its first
// line end (CR, LF or CR LF). Empty when the file is missing or unreadable.
QString read_pref_line(const QString& path);

// Splits the preferences line at every "|" into key "~" value items: the key
// is the text before the first "~" (the whole item without one), the value the
// text between the first and the second "~" (empty without one; what follows a
// second "~" is dropped). Values are kept as written. Empty items are left out.
QList<pref_item> parse_pref_line(const QString& line);

// True for "mm", "in", "cm" or "pt", letter case ignored, after dropping a
// trailing line end.
bool is_unit(const QString& value);

// The default font, always a name of `fonts` (the families the PDF engine can
// embed) unless that list is empty: "Arial", "Helvetica" or "Courier", the
// first of them that `fonts` holds (letter case ignored), spelled as here.
// Where `fonts` lacks one of them but `matched` (the family fontconfig embeds
// for a name) answers one of its metric twins that `fonts` holds, that twin is
// taken by its own name ("Liberation Sans" for Arial, "Nimbus Sans" for
// Helvetica, "Liberation Mono" or "Nimbus Mono PS" for Courier): what prints,
// and what every font popup shows. Otherwise the first name of `fonts`; with
// no font at all "Arial", which the engine's font lookup replaces.
QString choose_default_font(const QStringList& fonts,
                            const std::function<QString(const QString&)>& matched = {});

}  // namespace startup
