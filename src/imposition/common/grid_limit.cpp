/*
 * Builds the refusal text with the cell count printed without decimals, so 12000.0 reads 12000.
 */
#include "imposition/common/grid_limit.h"

namespace imposition {

QString too_many_cells(double cells) {
    return QStringLiteral("Too many pages on one sheet side (%1). Please check Columns and Rows.")
        .arg(cells, 0, 'f', 0);
}

}  // namespace imposition
