#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Small text helpers many windows share. None keeps state or reads a global.
namespace Module1 {

// Trimmed, tabs/line feeds/carriage returns made blanks, runs of blanks made one.
QString single_space(const QString& text);
// `text` repeated `count` times; "" for a count of 0 or less.
QString replicate(const QString& text, qint64 count);
// CR LF and lone CR become LF.
QString linefeed(const QString& text);
// The lines of `text` (CR, LF or CR LF end a line); n line ends give n + 1
// lines, empty ones included.
QStringList split_line(const QString& text);

// Flag text: "1" for true, "0" for false.
QString one_zero(bool flag);
// Reading a flag back. A text is true when the number it begins with is 1
// ("1", "1\r\n"); "0", "", "yes" are false. A number is true when it equals 1.
bool true_false(const QString& value);
bool true_false(const char* value);
bool true_false(qint64 value);
bool true_false(int value);
bool true_false(double value);
bool true_false(bool value);

// DD-MM-YYYY of today's local date / of `date`.
QString current_date_string();
QString date_string(const QDate& date);

// Sine and cosine of degrees, pi taken as 3.14159, rounded to four decimals.
double sin_deg(double degrees);
double cos_deg(double degrees);

// Roman numeral of 0..100 ("" for 0), upper case when `case_selector` begins
// with "R", lower case otherwise; "?" outside 0..100.
QString roman(qint64 n, const QString& case_selector);

}  // namespace Module1
