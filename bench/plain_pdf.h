#pragma once

// The plain-PDF writer of the tests' hand-made inputs, for the benchmarks'.
#include "../tests/support/plain_pdf.h"

namespace bench {
using plain_pdf::stream;
using plain_pdf::write_objects;
}  // namespace bench
