/*
 * Reads Start and Skip as exact whole parts plus fractions, then counts one running number per
 * output page by adding Skip and cutting each sum toward zero. RunningNumbers holds the current
 * number, beginning at Start less Skip so that the first next() adds Skip back.
 * running_numbers_refusal replays that same count over a whole run before anything is written, and
 * stops at the first page whose number, or block end, leaves the range.
 */
#include "variable_data/vd_running_numbers.h"

#include "variable_data/vd_placeholders.h"

#include <algorithm>
#include <cmath>

namespace {

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// trunc(n + value) for a whole n, exactly: the whole parts add as integers,
// and the fraction only decides whether the sum, cut toward zero, moves one
// toward zero.
long long truncated_sum(long long n, const RunningValue& value) {
    long long sum = n + value.whole;
    double fraction = value.fraction;
    // The fraction passed from the constructor can reach past one, e.g. 0.7 - (-0.6) = 1.3; its
    // whole 1 joins the sum and 0.3 is left.
    const double whole_of_fraction = std::trunc(fraction);
    sum += static_cast<long long>(whole_of_fraction);
    fraction -= whole_of_fraction;
    // E.g. n = -3, whole 1, fraction 0.5: sum is -2, and -1.5 cut toward zero is -1.
    if (fraction > 0 && sum < 0) return sum + 1;
    if (fraction < 0 && sum > 0) return sum - 1;
    return sum;
}

QString past_the_range(int page, long long number) {
    if (number > 0)
        return QStringLiteral(
                   "Output page %1 would be numbered past %2, the largest running number: lower Start or "
                   "Skip, or write fewer pages.")
            .arg(page)
            .arg(kMaxRunningNumber);
    return QStringLiteral(
               "Output page %1 would be numbered below -%2, the smallest running number: raise Start or "
               "Skip, or write fewer pages.")
        .arg(page)
        .arg(kMaxRunningNumber);
}

}  // namespace

RunningValue running_value(const QString& text) {
    // The same number as Module1::leading_number reads, without its rounding.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    const bool negative = i < n && text[i] == QLatin1Char('-');
    if (negative) ++i;
    while (i < n && text[i] == QLatin1Char('0')) ++i;
    const qsizetype whole_start = i;
    while (i < n && is_digit(text[i])) ++i;
    const qsizetype whole_digits = i - whole_start;
    RunningValue value;
    // Sixteen digits still fit a long long, so the cap at one past kMaxRunningNumber applies after
    // conversion; longer runs of digits are capped without converting.
    if (whole_digits > 16) {
        value.whole = kMaxRunningNumber + 1;
    } else if (whole_digits > 0) {
        value.whole = std::min(text.mid(whole_start, whole_digits).toLongLong(), kMaxRunningNumber + 1);
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        const qsizetype fraction_start = i + 1;
        ++i;
        while (i < n && is_digit(text[i])) ++i;
        // A point with no digits after it, as in "7.", leaves the fraction 0.
        if (i > fraction_start)
            value.fraction = (QStringLiteral("0.") + text.mid(fraction_start, i - fraction_start)).toDouble();
    }
    if (negative) {
        // The sign goes to both parts: "-2.5" gives whole -2 and fraction -0.5.
        value.whole = -value.whole;
        value.fraction = -value.fraction;
    }
    return value;
}

RunningNumbers::RunningNumbers(const VdNumbering& numbering) : skip_(running_value(numbering.skip)) {
    // Before the first page: Start less Skip, cut toward zero.
    const RunningValue start = running_value(numbering.num_start);
    number_ = truncated_sum(start.whole, {-skip_.whole, start.fraction - skip_.fraction});
}

long long RunningNumbers::next() {
    number_ = truncated_sum(number_, skip_);
    return number_;
}

QString running_numbers_refusal(const VdNumbering& numbering, int pages, bool block_ends) {
    // Past the largest Skip the sums below could leave the integers.
    if (const QString refusal = numbering_refusal(numbering); !refusal.isEmpty()) return refusal;
    RunningNumbers numbers(numbering);
    // A block begins at the page's number and ends Skip's whole part less one above it.
    const long long block = running_value(numbering.skip).whole - 1;
    for (int page = 1; page <= pages; ++page) {
        const long long number = numbers.next();
        for (const long long written : {number, block_ends ? number + block : number}) {
            if (written > kMaxRunningNumber || written < -kMaxRunningNumber)
                return past_the_range(page, written);
        }
    }
    return QString();
}
