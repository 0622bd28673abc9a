/*
 * Hands the job to the shared paired writer with the tumble pairing.
 */
#include "imposition/nup/write_tumble.h"

#include "imposition/nup/turn_tumble_writer.h"

NupResult ups_write_tumble(const NupJob& job, PdfEngine& engine, RunProgress& progress) {
    return nup::write_paired(job, engine, progress, nup::Pairing::tumble);
}
