#pragma once

#include "imposition/nup/nup_job.h"
#include "imposition/nup/turn_tumble_layout.h"

class PdfEngine;
class RunProgress;

namespace nup {

// The one writer behind ups_write_turn and ups_write_tumble: they differ only
// in the direction in which fronts and backs pair up, the job text's size and
// the last caption, all decided by `pairing`.
NupResult write_paired(const NupJob& job, PdfEngine& engine, RunProgress& progress, Pairing pairing);

}  // namespace nup
