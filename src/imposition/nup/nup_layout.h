#pragma once

#include "imposition/common/grid_limit.h"
#include "imposition/nup/nup_job.h"

// The geometry of a sheetwise n-up sheet side: the sheet and print area of the
// job, and the grid one input page gets on it. Pure functions of the job and
// the page size, so every count and corner can be checked without a PDF.
namespace nup {

// More cells than this on one sheet side is no sensible job; such a layout is
// refused with its cause (imposition::too_many_cells).
inline constexpr double kMaxCellsPerSide = double(imposition::kMaxCellsPerSide);

// Sheet, print area and cut-mark values of a job, all in points.
struct SheetFrame {
    double osx = 0, osy = 0;  // sheet width and height
    double opx = 0, opy = 0;  // print area, less room for the cut marks
    double bl = 0;            // bleed
    double bll = 0;           // cut-mark length
    double blo = 0;           // cut-mark offset, signed
};

// Reads the frame from the job: without cut marks bleed, length and offset are
// 0; with them, a positive length + offset shrinks the print area on all sides.
SheetFrame sheet_frame(const NupJob& job);

enum class ExtraBlock { none, columns, rows };

// The block a cell belongs to: the main grid, or the mixed layout's column
// block (beside the main block) or row block (above it).
enum class Block { main, column_block, row_block };

// The grid of one sheet side.
struct PageLayout {
    // False when no layout can be made: the job ends with `refusal`, or with
    // "Sheet size is small." when that is empty (not one column or not one
    // row fits, or the sizes make no sense).
    bool fits = false;
    QString refusal;
    double w = 0, h = 0;       // the drawn page size, after scaling
    double ogx = 0, ogy = 0;   // gaps between columns and between rows
    int ocol = 0, orow = 0;    // main block
    int rocol = 0, rorow = 0;  // the turned candidate grid (0 without auto-rotate)
    bool upright = true;       // pmode "p"; false is "l": every main cell turned a quarter
    double cw = 0, ch = 0;     // main-block cell size
    double plm = 0, pbm = 0;   // lower-left corner of the main block on a front
    ExtraBlock extra = ExtraBlock::none;
    int aocol = 0, aorow = 0;  // the mixed layout's block, when there is one
    int total = 0;             // cells on the sheet side

    QString pmode() const { return upright ? QStringLiteral("p") : QStringLiteral("l"); }
};

// The drawn page size: the page's own size after `scale_x` / `scale_y`.
void scaled_size(const NupJob& job, double& w, double& h);

// Lays out a page whose upright size is page_w by page_h.
PageLayout layout_page(const NupJob& job, const SheetFrame& frame, double page_w, double page_h);

}  // namespace nup
