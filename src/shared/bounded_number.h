#pragma once

#include <QString>
#include <QtGlobal>

#include <limits>

// Numbers typed by the operator or read from a file become counts, indexes,
// sizes and widths here. A double that no integer holds (or a NaN) has no
// defined conversion, and an absurd count stalls a run or exhausts memory; so
// each such number is cut toward zero and held within the range its user can
// take. A value past either end, an infinity included, is held at that end;
// a NaN names no place in the range and takes its low end.
namespace Module1 {

// `value` cut toward zero, held within [low, high].
qint64 bounded_whole(double value, qint64 low = std::numeric_limits<qint64>::min(),
                     qint64 high = std::numeric_limits<qint64>::max());
// The number `text` begins with (leading_number), the same way.
qint64 bounded_whole(const QString& text, qint64 low = std::numeric_limits<qint64>::min(),
                     qint64 high = std::numeric_limits<qint64>::max());

// The same for an int, by default the whole range of int.
int bounded_int(double value, int low = std::numeric_limits<int>::min(),
                int high = std::numeric_limits<int>::max());
int bounded_int(const QString& text, int low = std::numeric_limits<int>::min(),
                int high = std::numeric_limits<int>::max());

}  // namespace Module1
