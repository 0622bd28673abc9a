/*
 * Stateless helpers for text, flags, dates, trigonometry and Roman numerals. split_line builds on
 * linefeed, and true_false reads text through leading_number from the units code. The degree
 * functions share one four-decimal rounding step. The only cached data is the numeral table, built
 * on first use and only read after that.
 */
#include "shared/text_helpers.h"

#include "shared/units.h"

#include <QDate>

#include <array>
#include <cmath>

namespace Module1 {

QString single_space(const QString& text) {
    QString result = text.trimmed();
    result.replace(QLatin1Char('\t'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    while (result.contains(QLatin1String("  "))) result.replace(QLatin1String("  "), QLatin1String(" "));
    return result;
}

QString replicate(const QString& text, qint64 count) {
    if (count <= 0) return QString();
    return text.repeated(count);
}

QString linefeed(const QString& text) {
    QString result = text;
    // CR LF must be replaced first; if the lone-CR step ran first, each pair would become two line
    // feeds and split_line would see an extra empty line.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QStringList split_line(const QString& text) { return linefeed(text).split(QLatin1Char('\n')); }

QString one_zero(bool flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

// The whole leading number must equal 1: "10" reads 10 and is false, while " 1x" reads 1 and is
// true.
bool true_false(const QString& value) { return leading_number(value) == 1; }
bool true_false(const char* value) { return true_false(QString::fromUtf8(value)); }
bool true_false(qint64 value) { return value == 1; }
bool true_false(int value) { return value == 1; }
bool true_false(double value) { return value == 1; }
bool true_false(bool value) { return value; }

QString date_string(const QDate& date) { return date.toString(QStringLiteral("dd-MM-yyyy")); }

QString current_date_string() { return date_string(QDate::currentDate()); }

namespace {
// Pi as the program has always taken it, so turned texts land where they did.
constexpr double kPi = 3.14159;

double four_decimals(double x) {
    const double rounded = std::round(x * 10000) / 10000;
    // A tiny negative result rounds to -0.0, which compares equal to 0 and is swapped for +0.0 so
    // no sign survives.
    return rounded == 0 ? 0.0 : rounded;
}
}  // namespace

double sin_deg(double degrees) { return four_decimals(std::sin(degrees / 180 * kPi)); }

double cos_deg(double degrees) { return four_decimals(std::cos(degrees / 180 * kPi)); }

namespace {
const std::array<QString, 101>& roman_table() {
    static const std::array<QString, 101> table = [] {
        static const char* const tens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
        static const char* const ones[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
        std::array<QString, 101> t;
        for (int n = 0; n < 100; ++n)
            t[n] = QString::fromLatin1(tens[n / 10]) + QString::fromLatin1(ones[n % 10]);
        t[100] = QStringLiteral("C");
        return t;
    }();
    return table;
}
}  // namespace

QString roman(qint64 n, const QString& case_selector) {
    // The table holds 0 to 100 only; anything else, negative numbers included,
    // reads as "?" rather than failing.
    if (n < 0 || n > 100) return QStringLiteral("?");
    const QString& entry = roman_table()[size_t(n)];
    // Only an upper-case R selects upper case: roman(14, "r") gives "xiv", as does an empty
    // selector.
    if (!case_selector.isEmpty() && case_selector[0] == QLatin1Char('R')) return entry;
    return entry.toLower();
}

}  // namespace Module1
