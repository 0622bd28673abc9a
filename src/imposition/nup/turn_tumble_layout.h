#pragma once

#include "imposition/nup/nup_cells.h"
#include "imposition/nup/nup_layout.h"

#include <QString>

#include <vector>

// The geometry of work-and-turn and work-and-tumble sheets: every front page
// and its back stand on the same side of one sheet, so the sheet is printed,
// turned over and printed again with the same plate. Work and turn pairs a
// front with the mirror-image column (the sheet turns over about its vertical
// centre line), work and tumble with the mirror-image row (about its
// horizontal centre line). Pure functions, so every count, sequence and turn
// can be checked without a PDF.
namespace nup {

enum class Pairing { turn, tumble };

// The grid of a paired sheet.
struct PairedLayout {
    // False when no layout can be made: the job ends with `refusal`, or with
    // `refusal_text` when that is empty (not one pair of cells fits, or the
    // sizes make no sense).
    bool fits = false;
    QString refusal;
    double w = 0, h = 0;       // the placed page size, after scaling, in the page's own orientation
    double ogx = 0, ogy = 0;   // gap between neighbouring columns, between neighbouring rows
    int ocol = 0, orow = 0;    // the chosen grid: columns even for turn, rows even for tumble
    int rocol = 0, rorow = 0;  // the turned candidate grid (0 without auto-rotate)
    bool upright = true;       // pmode "P"; false is "L": every cell turned a quarter
    double cw = 0, ch = 0;     // cell size on the sheet: w by h upright, h by w turned
    double plm = 0, pbm = 0;   // lower-left corner of the block

    QString pmode() const { return upright ? QStringLiteral("P") : QStringLiteral("L"); }
    int cells() const { return ocol * orow; }
};

// What the operator reads when the sheet holds no pair of cells.
QString refusal_text(Pairing pairing);

// Lays out pages whose common upright size is page_w by page_h.
PairedLayout paired_layout(const NupJob& job, const SheetFrame& frame, double page_w, double page_h,
                           Pairing pairing);

// The page shown by each page entry, entry 0 a placeholder (0): entries 1 to
// page_count are the input's pages, then as many filler entries as make the
// last sheet full. A filler repeats the document from page 1 (cycling) with
// `fill_blanks`, else it is 0, an empty cell.
std::vector<int> page_entries(int page_count, int cells_per_sheet, bool fill_blanks);

// The sheet sequence: for every sheet, the page entries of its cells in
// placing order. Work and turn lists the cells row by row from the bottom,
// each row from the left; work and tumble column by column from the left,
// each column from the bottom. Along every such line the fronts (odd
// entries) fill the first half and each back (the entry after its front)
// stands at the mirror position in the second half.
std::vector<std::vector<int>> sheet_sequence(int entry_count, int ocol, int orow, Pairing pairing);

// A sheet's entries as one text, separated by single blanks: "1 3 4 2".
QString sequence_text(const std::vector<int>& sheet);

// One cell of a sheet.
struct PairedCell {
    double x = 0, y = 0;   // lower-left corner on the sheet
    int col = 0, row = 0;  // from 1, column 1 at the left, row 1 at the bottom
    int entry = 0;         // page entry
    int page = 0;          // page shown; below 1: the cell stays empty
    Turn turn;             // applied after moving the origin to (x, y), before placing at w by h
};

// Every cell of one sheet in placing order. A cell of the back half (right
// half for turn, upper half for tumble) is turned so that the page backs its
// front once the sheet is turned over: work and turn turns it half round in
// the turned layout, work and tumble in the upright one; `flip_back` adds a
// half turn to every cell of that half. The turns combine into one.
std::vector<PairedCell> paired_cells(const PairedLayout& layout, const std::vector<int>& sheet,
                                     const std::vector<int>& pages, bool flip_back, Pairing pairing);

}  // namespace nup
