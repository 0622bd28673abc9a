/*
 * Expands the "[name]" groups in a field's text for one output page, and tells which kinds of
 * group a text holds. get_text reads the text from left to right and copies the plain runs as they
 * are. It sends "$auto" and "$eauto" to number_text and looks up every other name, without regard
 * to case, among the data headings; the index of the matching heading picks the field from the
 * tab-split record. group_names finds groups the same way, so uses_data_field, varies_by_page and
 * writes_block_end see the groups that expansion will meet. numbering_refusal checks the same
 * bounds that number_text clamps to.
 */
#include "variable_data/vd_placeholders.h"

#include "shared/bounded_number.h"
#include "shared/text_helpers.h"
#include "shared/units.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool is_roman(const QString& digits) { return digits == QLatin1String("R") || digits == QLatin1String("r"); }

// A whole number, zero-padded to `width` digits; a minus sign stays in front.
QString padded(long long n, int width) {
    QString digits = QString::number(n);
    // The width counts digits only, not the sign: padded(-7, 3) strips the "-" from "-7", pads "7"
    // to "007" and returns "-007". A number already wider than the width is left as it is.
    const bool negative = n < 0;
    if (negative) digits.remove(0, 1);
    if (width > digits.size()) digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

// QStringList::value gives an empty string past the end of the list, so a record with fewer fields
// than headings yields empty text for the missing fields.
QString record_field(const QStringList& fields, qsizetype index) { return fields.value(index); }

QString all_fields(const QString& name, const QStringList& head, const QStringList& fields) {
    // "$all-$Name-$City" splits into "$all", "Name" and "City", and every heading equal to one of
    // these, without regard to case, is left out. The kept fields are joined with "|" in heading
    // order.
    const QStringList leave_out = name.split(QStringLiteral("-$"));
    QStringList taken;
    for (qsizetype i = 0; i < head.size(); ++i) {
        bool left_out = false;
        for (const QString& part : leave_out) {
            if (head[i].compare(part, Qt::CaseInsensitive) == 0) {
                left_out = true;
                break;
            }
        }
        if (!left_out) taken.append(record_field(fields, i));
    }
    return taken.join(QLatin1Char('|'));
}

// The names of the "[name]" groups of `text`, in order.
QStringList group_names(const QString& text) {
    QStringList names;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = text.indexOf(QLatin1Char('['), pos);
        if (open < 0) return names;
        // The "]" is sought only after the "[", so "[a[b]" names "a[b". A "[" with no "]" after it
        // ends the list, and any text after it is not scanned.
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0) return names;
        names.append(text.mid(open + 1, close - open - 1));
        pos = close + 1;
    }
}

}  // namespace

QString number_text(const VdNumbering& numbering, long long page_no, const QString& qty, bool eauto) {
    const QString& p = numbering.prefix_text;
    const QString& s = numbering.suffix_text;
    const double q = Module1::val(qty);
    // Roman digits take no padding. Both the Roman and the "of pages" forms ignore eauto and write
    // page_no as given.
    if (is_roman(numbering.digits)) {
        QString n = Module1::roman(page_no, numbering.digits);
        if (numbering.of_pages)
            n += QStringLiteral(" of ") + Module1::roman(Module1::bounded_whole(q), numbering.digits) +
                 QLatin1Char(' ');
        return p + n + s;
    }
    if (numbering.of_pages)
        return p + QString::number(page_no) + QStringLiteral(" of ") + Module1::plain_number(q) +
               QLatin1Char(' ') + s;
    // A run refuses a wider Min. Digits (numbering_refusal); held here too.
    const int width = Module1::bounded_int(numbering.digits, 0, kMaxMinDigits);
    // A fractional Skip is taken whole, as the running number itself is. A
    // run refuses numbers past kMaxRunningNumber; held here, they cannot
    // overflow.
    const long long n = eauto ? running_value(numbering.skip).whole +
                                    std::clamp(page_no, -kMaxRunningNumber - 1, kMaxRunningNumber + 1) - 1
                              : page_no;
    // Example: with Min. Digits "4", Skip 10 and page 3, eauto gives 10 + 3 - 1 = 12, written
    // "0012"; without eauto the page number 3 gives "0003".
    return p + padded(n, width) + s;
}

QString numbering_refusal(const VdNumbering& numbering) {
    // Roman digits skip the width check. Any other Min. Digits whose value is 33 or more is
    // refused, which matches the clamp in number_text.
    if (!is_roman(numbering.digits) && Module1::val(numbering.digits) >= kMaxMinDigits + 1)
        return QStringLiteral("Min. Digits must be %1 or less.").arg(kMaxMinDigits);
    if (std::abs(running_value(numbering.skip).whole) > kMaxRunningNumber)
        return QStringLiteral("Skip must be a number from -%1 to %1.").arg(kMaxRunningNumber);
    return QString();
}

QString get_text(const VdNumbering& numbering, const QStringList& head, const VdPageState& page,
                 const QString& qty, const QString& text, const QString& record) {
    // An empty text expands as a lone running number.
    QString rest = text.isEmpty() ? QStringLiteral("[$auto]") : text;
    QString result;
    QStringList fields;
    bool split = false;
    qsizetype pos = 0;
    while (pos < rest.size()) {
        const qsizetype open = rest.indexOf(QLatin1Char('['), pos);
        const qsizetype close = open < 0 ? -1 : rest.indexOf(QLatin1Char(']'), open + 1);
        // A "[" that no "]" follows is plain text, like the rest after it.
        if (close < 0) {
            result += rest.mid(pos);
            break;
        }
        result += rest.mid(pos, open - pos);
        const QString name = rest.mid(open + 1, close - open - 1);
        if (name.compare(QLatin1String("$auto"), Qt::CaseInsensitive) == 0) {
            result += number_text(numbering, page.page_no, qty, false);
        } else if (name.compare(QLatin1String("$eauto"), Qt::CaseInsensitive) == 0) {
            result += number_text(numbering, page.page_no, qty, true);
        } else {
            if (!split) {
                // The record is split on tabs only when the first field group is met, so a text
                // that holds only number groups never splits it.
                fields = record.split(QLatin1Char('\t'));
                split = true;
            }
            if (name.left(4).compare(QLatin1String("$all"), Qt::CaseInsensitive) == 0) {
                result += all_fields(name, head, fields);
            } else {
                // The first heading that matches the name wins. A name that matches no heading
                // adds nothing, so its group drops out of the result.
                for (qsizetype i = 0; i < head.size(); ++i) {
                    if (head[i].compare(name, Qt::CaseInsensitive) == 0) {
                        result += record_field(fields, i);
                        break;
                    }
                }
            }
        }
        pos = close + 1;
    }
    return result;
}

QString get_text(const VdJob& job, const VdPageState& page, const QString& text, const QString& record) {
    return get_text(job.numbering, job.data.head, page, job.pg_qty, text, record);
}

bool uses_data_field(const QString& text) {
    // Any other group counts, including "$all..." groups, names that match no heading, and an
    // empty "[]".
    for (const QString& name : group_names(text)) {
        if (name.compare(QLatin1String("$auto"), Qt::CaseInsensitive) != 0 &&
            name.compare(QLatin1String("$eauto"), Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

// Any group counts as varying, even one such as "[]" that expands the same on every page.
bool varies_by_page(const QString& text) { return text.isEmpty() || !group_names(text).isEmpty(); }

bool writes_block_end(const QString& text) {
    for (const QString& name : group_names(text)) {
        if (name.compare(QLatin1String("$eauto"), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}
