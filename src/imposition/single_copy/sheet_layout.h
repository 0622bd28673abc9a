#pragma once

#include "imposition/common/grid_limit.h"

#include <QString>

#include <optional>

struct SingleCopyJob;

namespace single_copy_writer {

// The lengths of a job in points, as the writer works with them: the sheet,
// the print area less the cut-mark allowance, the gaps, and the cut-mark
// lengths (all 0 when cut marks are off).
struct SheetLengths {
    double osx = 0, osy = 0;  // sheet
    double opx = 0, opy = 0;  // print area, less `bll` + `blo` when positive
    double ogx = 0, ogy = 0;  // gaps between columns / rows
    double bl = 0, bll = 0, blo = 0;
};

SheetLengths sheet_lengths(const SingleCopyJob& job);

// The grid every sheet side of a job uses.
struct SheetLayout {
    double page_w = 0, page_h = 0;  // size at which every page is placed (upright)
    int ocol = 0, orow = 0;         // columns and rows of cells
    int rocol = 0, rorow = 0;       // the rotated grid that was tried (0 without auto-rotate)
    QString pmode;                  // "p" upright cells, "l" cells turned a quarter
    double cw = 0, ch = 0;          // cell size on the sheet
    double plm = 0, pbm = 0;        // left and bottom edge of the block of cells
    double ogx = 0, ogy = 0;        // gaps as finally used
    int cells() const { return ocol * orow; }
};

// A grid larger than this many cells on one side is refused: no press sheet
// holds that many pages, and the page lists would grow without bound.
inline constexpr long long kMaxCells = imposition::kMaxCellsPerSide;

struct LayoutOutcome {
    std::optional<SheetLayout> layout;
    QString message;  // why there is no layout
};

// Scales the reference page (`page_w` x `page_h`, as it is displayed), fits
// or takes the grid, chooses upright or rotated cells, centres the block and
// applies the margins. Refuses a scale that leaves no size, a grid without a
// cell ("Sheet size is small.") and an absurdly large grid.
LayoutOutcome lay_out_sheet(const SingleCopyJob& job, const SheetLengths& lengths, double page_w,
                            double page_h);

}  // namespace single_copy_writer
