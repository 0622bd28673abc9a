#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Why a run cannot lay out the field rows ("" when it can): a position, a
// width or height, a size (text, barcode text, margin, gap or corner
// radius) or a line width of a row past Module1::kMaxLength either way,
// named by its row and its column heading. Checked before the output is
// begun, so a number no reader reads as written never reaches a page.
QString vd_length_refusal(const QList<QStringList>& rows);
