#pragma once

#include <QString>

#include "variable_data/vd_job.h"
#include "variable_data/vd_running_numbers.h"

// Data placeholders: "[name]" groups in a field text, replaced for one output
// page by its running number or by fields of its data record.

// The expansion of `text` for the page: "[$auto]" the running number,
// "[$eauto]" the last number of the page's block, "[$all...]" the record's
// fields one per line (names after "-$" left out), any other name the record
// field under that heading. An empty text reads as "[$auto]". `record` is one
// tab-separated data line (empty when the page has none); `qty` is the total
// of the "of pages" form.
QString get_text(const VdNumbering& numbering, const QStringList& head, const VdPageState& page,
                 const QString& qty, const QString& text, const QString& record);

// The same with the job's numbering, head and Qty.
QString get_text(const VdJob& job, const VdPageState& page, const QString& text, const QString& record);

// True when `text` holds a group that names a data field (not "$auto" or
// "$eauto"), so drawing it needs a data file.
bool uses_data_field(const QString& text);

// True when the expansion of `text` may differ from page to page: it is
// empty (the running number) or holds a group.
bool varies_by_page(const QString& text);

// True when `text` holds a "$eauto" group.
bool writes_block_end(const QString& text);

// The widest Min. Digits a run takes.
constexpr int kMaxMinDigits = 32;

// Why a run cannot number its pages as `numbering` says ("" when it can): a
// Min. Digits wider than kMaxMinDigits, a Skip beyond kMaxRunningNumber.
QString numbering_refusal(const VdNumbering& numbering);

// The running number written as the numbering says: padded to Min. Digits,
// Roman, or "N of Q ". `eauto` asks for the last number of the page's block.
QString number_text(const VdNumbering& numbering, long long page_no, const QString& qty, bool eauto);
