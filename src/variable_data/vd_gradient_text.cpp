#include "variable_data/vd_text_writer.h"

// Gradient fills for text are drawn by their own writer, which is not built
// yet: until then such a line draws nothing (its graphics state is still
// saved and restored by the line loop).
void write_gradient_line(const VdTextLine&, PdfEngine&) {}
