#pragma once

#include "combine/combine_job.h"
#include "combine/combine_progress.h"

class PdfEngine;

// Runs the writer of the job's operation through `engine`. Writers never
// touch their inputs, write nothing when an output would land on a listed
// input, and replace an earlier output only with a whole new file.
CombineResult write_combine(const CombineJob& job, PdfEngine& engine, CombineProgress& progress);
