#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "engine/pdf_engine.h"
#include "variable_data/vd_job.h"

// How the writers read the texts of a field row: numbers from the start of a
// text, millimetres into points, edge-relative positions and colour specs.
namespace vd_field {

// A length cell: its leading number taken as millimetres, in points rounded
// to two decimals, sign kept.
double mm_length(const QString& cell);

// An edge-relative position: an empty cell is the middle of `extent`; a
// negative length, or any cell that begins with "-", is measured back from
// the far edge, so "-0" (as the preview reads the top or right edge) is that
// edge for every kind of field.
double edge_position(const QString& cell, double extent);

// Field `n` (from 1) of a colour spec: its pieces between ","; "" when missing.
QString spec_field(const QString& spec, int n);

bool is_none(const QString& colour);
bool is_random(const QString& colour);

// A CMYK colour text as four values: its first four blank-separated numbers,
// a missing or non-numeric one 0 ("None" gives no ink).
QList<double> cmyk(const QString& colour);

// The opacity record of a colour spec: fields 4 and 5 as percent / 100.
PdfExtGState opacity(const QString& spec);

// The first letter and the last letter of an anchor code, upper case; empty
// when the code is empty.
QChar first_letter(const QString& align);
QChar last_letter(const QString& align);

// The font cell split: the name before the first "*" and the style value of
// the style name after it (0 when it names none of the four styles).
QString font_name(const QString& cell);
int font_style(const QString& cell);

// The record of the page: line cv - 1 of the data file, "" past its end.
QString page_record(const VdJob& job, const VdPageState& page);

}  // namespace vd_field
