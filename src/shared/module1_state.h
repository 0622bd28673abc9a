#pragma once

#include <QString>
#include <QStringList>

class PdfEngine;
class QTextStream;

// The program-wide state that the windows share. The windows never call one
// another; they meet through these globals, on the main thread only, so there
// are no accessors and no locks.
namespace Module1 {

// The one engine object: created once at start-up, never replaced or freed.
extern PdfEngine* pdfo;
// Absolute paths of the input files of the run about to start, in run order.
extern QStringList files;
// The preferred unit: "mm", "in", "cm" or "pt".
extern QString pref_unit;
// The four units in menu order.
extern QStringList unit_array;
// Window keys of the open module windows, in opening order.
extern QStringList openwindows;
// After a run, open the last output with the desktop's default application.
extern bool view_imposed;
// Font of the imposition job text and of new variable-data rows.
extern QString default_font;
// Installed font family names, in the platform's order.
extern QStringList fonts;
// "Normal", "Bold", "Italic", "BoldItalic".
extern QStringList font_types;
// Sheet sets: names and record texts at the same index.
extern QStringList default_group_name;
extern QStringList default_group_val;
// Plate records: names and record texts at the same index.
extern QStringList default_plate_name;
extern QStringList default_plate_val;
// Path of the defaults file "defaults.txt" in the data folder.
extern QString defaults_folder;
// Path of the preferences file "pref.txt" in the data folder.
extern QString pref_folder;
extern QString actual_product_name;
extern QString actual_product_version;
extern QString build_type;
extern QString copyright;
// Text handed into and out of the text-input dialog.
extern QString get_input_text;
// Text of the name-input dialog, written when it closes.
extern QString index_name;
// The last custom CMYK colour text.
extern QString cmyk;
// The settings file being read / written by the variable-data window; the
// caller owns the stream and clears the pointer when it closes it.
extern QTextStream* script_file;
extern QTextStream* script_file_out;
// Folders (top folder first) and files found by get_folder_list.
extern QStringList md;
extern QStringList mf;
// Handle of the extra-ink DeviceN colour space made for the latest
// variable-data page (negative when it failed); 0 before the first run.
extern int spot;

// The start PDF as hex text, two upper-case digits per byte (334 bytes).
extern const QString startpdf;

// Puts every variable above back to its initial value (empty texts and lists,
// false, no engine). Tests call it between cases. The engine object is not
// deleted: whoever created it still owns it.
void reset_state();

}  // namespace Module1
