/*
 * Defines the shared Module1 globals with their initial values, along with the start PDF text.
 * reset_state() puts every global back to those values, so that each test case starts from the
 * same state; startpdf is const and is left alone.
 */
#include "shared/module1_state.h"

namespace Module1 {

// Not owned here: reset_state() only forgets the pointer and never deletes the engine.
PdfEngine* pdfo = nullptr;
QStringList files;
QString pref_unit;
QStringList unit_array;
QStringList openwindows;
bool view_imposed = false;
QString default_font;
QStringList fonts;
QStringList font_types;
QStringList default_group_name;
QStringList default_group_val;
QStringList default_plate_name;
QStringList default_plate_val;
QString defaults_folder;
QString pref_folder;
QString actual_product_name;
QString actual_product_version;
QString build_type;
QString copyright;
QString get_input_text;
QString index_name;
QString cmyk;
// Both streams belong to their callers; resetting clears the pointers without closing or freeing
// the streams.
QTextStream* script_file = nullptr;
QTextStream* script_file_out = nullptr;
QStringList md;
QStringList mf;
int spot = 0;

// A PDF 1.5 file with one empty A4 page; its cross-reference offsets are exact
// for these bytes (CR line ends, one LF after the xref subsection header).
const QString startpdf = QStringLiteral(
    "255044462D312E350D312030206F626A0D3C3C2F54797065202F436174616C6F67202F50616765732032203020523E3E"
    "0D656E646F626A0D322030206F626A0D3C3C2F436F756E7420312F547970652F50616765732F4B6964735B3320302052"
    "5D3E3E0D656E646F626A0D332030206F626A0D3C3C2F506172656E742032203020522F436F6E74656E7473205B5D2F4D"
    "65646961426F785B302E3020302E30203539352E3238203834312E38395D2F547970652F506167653E3E0D656E646F62"
    "6A0D787265660D3020340A303030303030303030302036353533352066200D3030303030303030303920303030303020"
    "6E200D30303030303030303536203030303030206E200D30303030303030313037203030303030206E200D747261696C"
    "65720D3C3C2F53697A652034202F526F6F742031203020523E3E0D7374617274787265660D3139340D2525454F46");

// Each assignment here must match its initial value above. A global added there but not here keeps
// whatever the previous test case left in it.
void reset_state() {
    pdfo = nullptr;
    files.clear();
    pref_unit.clear();
    unit_array.clear();
    openwindows.clear();
    view_imposed = false;
    default_font.clear();
    fonts.clear();
    font_types.clear();
    default_group_name.clear();
    default_group_val.clear();
    default_plate_name.clear();
    default_plate_val.clear();
    defaults_folder.clear();
    pref_folder.clear();
    actual_product_name.clear();
    actual_product_version.clear();
    build_type.clear();
    copyright.clear();
    get_input_text.clear();
    index_name.clear();
    cmyk.clear();
    script_file = nullptr;
    script_file_out = nullptr;
    md.clear();
    mf.clear();
    spot = 0;
}

}  // namespace Module1
