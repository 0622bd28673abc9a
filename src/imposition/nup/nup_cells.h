#pragma once

#include "imposition/nup/nup_layout.h"
#include "shared/drawing_helpers.h"

#include <vector>

// Where each copy of the page goes on one sheet side, and how it is turned:
// the placement plan of the sheetwise writer as plain data.
namespace nup {

// A cell's turn is the one Module1::page_rotate makes for its angle: the
// writers turn the page with page_rotate, the plan records where that puts
// the origin.
using Turn = Module1::PageTurn;
using Module1::page_turn;

struct Cell {
    Block block = Block::main;
    double x = 0, y = 0;   // lower-left corner on the sheet
    int col = 0, row = 0;  // numbers in the block, from 1, as the mark painters take them
    int turn_count = 0;
    Turn turns[2];  // applied in order after moving the origin to (x, y)
};

// Sheet side n (counted from 1) is a back when n is even and duplex is on.
inline bool is_back(int n, bool duplex) { return duplex && n % 2 == 0; }

// Every cell of sheet side n, in drawing order: the main block row by row from
// the bottom, then the mixed layout's block. Backs are the mirror image of the
// fronts about the sheet's vertical centre line.
std::vector<Cell> sheet_cells(const NupJob& job, const SheetFrame& frame, const PageLayout& layout, int n);

}  // namespace nup
