#pragma once

struct ImpositionJob;

// The geometry rules every imposition layout applies the same way: the sheet
// and cut-mark lengths of a job, the page scaled by the job, and the block of
// cells placed on the sheet by the typed margins, "Center Individual page"
// and "Equal Margins".
namespace imposition {

// Sheet, print area and cut-mark values of a job, all in points.
struct SheetFrame {
    double osx = 0, osy = 0;  // sheet width and height
    double opx = 0, opy = 0;  // print area
    double bl = 0;            // bleed
    double bll = 0;           // cut-mark length
    double blo = 0;           // cut-mark offset, signed
};

// The frame as typed: bleed, length and offset are 0 without cut marks. Each
// layout takes the room of the marks off the print area in its own way.
SheetFrame sheet_frame(const ImpositionJob& job);

// The drawn page size: `w` by `h` (the page's own size) after `scale_x` /
// `scale_y`. A single given scale keeps the page's proportions; with
// `percent` the values are percentages, otherwise lengths.
void scale_page(const ImpositionJob& job, double& w, double& h);

// A block of `cols` by `rows` cells of `cw` by `ch`, `ogx` / `ogy` apart,
// whose lower-left corner is at `plm`, `pbm` on the sheet.
struct CellBlock {
    double cols = 0, rows = 0;
    double cw = 0, ch = 0;
    double ogx = 0, ogy = 0;
    double plm = 0, pbm = 0;
};

// Places the block on a sheet of `osx` by `osy` by the job's position fields,
// each later rule overriding the earlier ones: a typed left or bottom margin;
// centring, which spreads the spare room evenly around every cell; equal
// margins, which makes every gap and margin the same.
void place_block(const ImpositionJob& job, double osx, double osy, CellBlock& block);

}  // namespace imposition
