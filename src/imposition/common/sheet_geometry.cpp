/*
 * Turns a job's fields into the sheet frame, the scaled page size and the placed cell block that
 * each layout builds on. The functions share no state, and place_block only rewrites the margins
 * and gaps of a block whose counts and cell size are already set.
 */
#include "imposition/common/sheet_geometry.h"

#include "imposition/common/imposition_job.h"

namespace imposition {

SheetFrame sheet_frame(const ImpositionJob& job) {
    SheetFrame f;
    if (job.cut_marks) {
        f.bl = job.bleed;
        f.bll = job.bleed_length;
        f.blo = job.bleed_offset;
    }
    f.osx = job.sh_wd;
    f.osy = job.sh_ht;
    f.opx = job.prt_wd;
    f.opy = job.prt_ht;
    return f;
}

void scale_page(const ImpositionJob& job, double& w, double& h) {
    if (job.scale_x) {
        if (job.percent) {
            const double f = *job.scale_x / 100;
            w = f * w;
            if (!job.scale_y) h = f * h;
        } else {
            const double s = *job.scale_x;
            // With a length, the other side keeps the page's proportions: a 200 by 300 page with
            // scale_x 100 and no scale_y becomes 100 by 150. h is set before w because it needs
            // the old width.
            if (!job.scale_y) h = (s / w) * h;
            w = s;
        }
    }
    if (job.scale_y) {
        if (job.percent) {
            const double f = *job.scale_y / 100;
            h = f * h;
            if (!job.scale_x) w = f * w;
        } else {
            const double s = *job.scale_y;
            if (!job.scale_x) w = (s / h) * w;
            h = s;
        }
    }
}

void place_block(const ImpositionJob& job, double osx, double osy, CellBlock& b) {
    if (job.left_margin) b.plm = *job.left_margin;
    if (job.bottom_margin) b.pbm = *job.bottom_margin;
    if (job.centre_page) {
        b.ogx = (osx - b.cols * b.cw) / b.cols;
        b.plm = b.ogx / 2;
        b.ogy = (osy - b.rows * b.ch) / b.rows;
        b.pbm = b.ogy / 2;
    }
    if (job.equal_margins) {
        b.ogx = (osx - b.cols * b.cw) / (b.cols + 1);
        b.plm = b.ogx;
        b.ogy = (osy - b.rows * b.ch) / (b.rows + 1);
        b.pbm = b.ogy;
    }
}

}  // namespace imposition
