/*
 * Picks the writer for the job's operation, passes it the same engine and progress, and returns
 * the result that writer builds. Insert and Replace share one writer, which tells them apart by
 * the operation.
 */
#include "combine/combine_writer.h"

#include "combine/concatenate_writer.h"
#include "combine/insert_replace_writer.h"
#include "combine/join_writer.h"
#include "combine/last_pdf_writer.h"
#include "combine/merge_writer.h"

CombineResult write_combine(const CombineJob& job, PdfEngine& engine, CombineProgress& progress) {
    switch (job.operation) {
        case CombineOperation::Concatenate:
            return combine_writers::do_combine(job, engine, progress);
        case CombineOperation::Interleave:
            return combine_writers::do_int(job, engine, progress);
        case CombineOperation::LastPdf:
            return combine_writers::do_last_pdf(job, engine, progress);
        case CombineOperation::Insert:
        case CombineOperation::Replace:
            return combine_writers::do_insert_replace(job, engine, progress);
        case CombineOperation::Merge:
            return combine_writers::do_bg(job, engine, progress);
        // Join breaks out instead of returning, so the return after the switch covers Join and any
        // value outside the listed cases.
        case CombineOperation::Join:
            break;
    }
    return combine_writers::do_join(job, engine, progress);
}
