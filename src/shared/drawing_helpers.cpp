#include "shared/drawing_helpers.h"

#include "shared/bounded_number.h"
#include "shared/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace Module1 {

QString get_property(const QByteArray& block, const QString& key) {
    QString text = QString::fromLatin1(block);
    // Stream data is binary and may hold anything that looks like a key.
    const qsizetype stream_at = text.indexOf(QLatin1String("stream"), 0, Qt::CaseInsensitive);
    if (stream_at >= 0) text.truncate(stream_at);

    qsizetype pos = text.indexOf(QLatin1Char('/') + key);
    if (pos < 0) return QString();
    pos += 1 + key.size();
    while (pos < text.size() && text[pos].unicode() <= 32) ++pos;
    if (pos >= text.size()) return QString();

    const QChar open = text[pos];
    qsizetype end = pos;
    if (open == QLatin1Char('<') || open == QLatin1Char('[')) {
        const QChar close = open == QLatin1Char('<') ? QLatin1Char('>') : QLatin1Char(']');
        int depth = 0;
        for (; end < text.size(); ++end) {
            if (text[end] == open) ++depth;
            if (text[end] == close && --depth == 0) {
                ++end;
                break;
            }
        }
    } else {
        while (end < text.size() && text[end] != QLatin1Char('/') && text[end] != QLatin1Char('>')) ++end;
    }
    return single_space(text.mid(pos, end - pos));
}

namespace {
// Up to seven significant digits, no trailing zeros and never an exponent,
// which a PostScript calculator function would not read.
QString multiplier_text(double value) {
    const int magnitude = bounded_int(std::floor(std::log10(std::fabs(value))), -400, 400);
    const int decimals = std::clamp(6 - magnitude, 0, 20);
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}
}  // namespace

void AddOperator(QString& text, double value, qint64 index) {
    if (value == 0) {
        text += QLatin1String("0 ");
    } else if (value == 1) {
        text += QString::number(index) + QLatin1String(" index ");
    } else {
        text += QString::number(index) + QLatin1String(" index ") + multiplier_text(value) +
                QLatin1String(" mul ");
    }
}

void CreateBlendFunction(QString& text, const QList<double>& values) {
    const qint64 inks = values.size() / 4;
    text = QStringLiteral("{");
    for (qint64 component = 0; component < 4; ++component) {
        // Each term pushes one number, so the next ink's tint sits at the same
        // depth: one index serves the whole component.
        for (qint64 ink = 0; ink < inks; ++ink)
            AddOperator(text, values[ink * 4 + component], inks + component - 1);
        for (qint64 i = 1; i < inks; ++i) text += QLatin1String("add ");
    }
    text += QString::number(inks + 4) + QLatin1String(" 4 roll");
    for (qint64 i = 0; i < inks; ++i) text += QLatin1String(" pop");
    text += QLatin1Char('}');
}

}  // namespace Module1
