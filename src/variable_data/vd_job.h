#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Cell columns of a field row, as the field list holds them.
namespace vd_col {
constexpr int Type = 0;
constexpr int X = 1;
constexpr int Y = 2;
constexpr int Align = 3;
constexpr int Angle = 4;
constexpr int MaxWd = 5;
constexpr int Leading = 6;
constexpr int Text = 7;
constexpr int Font = 8;
constexpr int Size = 9;
constexpr int Color = 10;
constexpr int Count = 11;
}  // namespace vd_col

// The page modes, numbered as the `odd_even` radio buttons.
enum class VdPageMode { Odd = 0, Even = 1, All = 2, Selected = 3 };

// The numbering controls, as typed. Read afresh by every expansion.
struct VdNumbering {
    QString num_start = "1";  // Start
    QString digits = "1";     // Min. Digits ("R"/"r" for Roman numerals)
    QString skip = "1";       // Skip
    QString prefix_text;
    QString suffix_text;
    bool of_pages = false;
};

// A data file read whole: records in file order, the heading line excluded.
struct VdDataFile {
    QString path;          // empty while no data file is chosen
    QStringList head;      // field names: the heading fields, or "1".."k"
    QStringList filedata;  // one tab-separated record per entry
    bool chosen() const { return !path.isEmpty(); }
};

// One variable-data run, read from the window. Every cell and setting stays
// text, as the form holds it; the writers read numbers from the texts.
struct VdJob {
    // The field rows in list order, each of vd_col::Count cells (a shorter row
    // reads its missing cells as empty).
    QList<QStringList> rows;
    VdNumbering numbering;
    VdPageMode page_mode = VdPageMode::All;
    QString pg_no;   // page text: its leading number is the Selected page
    QString pg_qty;  // Qty: output pages in Selected, the "of pages" total
    VdDataFile data;
    // The first chosen PDF (further inputs are not used).
    QString input_path;
    // The operator's unit (Module1::pref_unit), in which a refusal of a page
    // size gives the largest a page can be.
    QString unit = QStringLiteral("pt");
};

// What a writer needs of the page it draws on. `cv` counts output pages
// from 1 and names the data record of the page; `page_no` is the running
// number; `pw`, `ph` the page size in points.
struct VdPageState {
    int cv = 1;
    int cr = 0;
    long long page_no = 1;
    double pw = 0;
    double ph = 0;
};

// Cell `col` of `row`, empty when the row is shorter.
inline QString vd_cell(const QStringList& row, int col) { return row.value(col); }
