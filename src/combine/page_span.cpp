#include "combine/page_span.h"

#include "shared/bounded_number.h"

#include <QFileInfo>

#include <limits>

namespace page_span {

namespace {

// The whole page number a text begins with, held where the range tests below
// still refuse it: an absurdly large number is past every page count.
qint64 page_number(const QString& text) {
    constexpr qint64 kPastEveryPage = qint64(std::numeric_limits<int>::max()) + 1;
    return Module1::bounded_whole(text, -kPastEveryPage, kPastEveryPage);
}

QString pages_text(int count) {
    return count == 1 ? QStringLiteral("1 page") : QString::number(count) + " pages";
}

}  // namespace

std::optional<PageSpan> insert_after(const QString& text, int page_count) {
    const qint64 n = page_number(text);
    if (n < 0 || n > page_count) return std::nullopt;
    return PageSpan{int(n), n + 1};
}

std::optional<PageSpan> replace_pages(const QString& text, int page_count) {
    qint64 first = 0;
    qint64 last = 0;
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        first = last = page_number(text);
    } else {
        first = page_number(text.left(dash));
        last = page_number(text.mid(dash + 1).section(QLatin1Char('-'), 0, 0));
    }
    if (first < 1 || first > last || first > page_count) return std::nullopt;
    if (last > page_count) last = page_count;
    return PageSpan{int(first - 1), last + 1};
}

QString insert_refused(const QString& text, const QString& first_file, int page_count) {
    return QStringLiteral("Unable to insert after page ") + text + QLatin1Char('\n') +
           QFileInfo(first_file).fileName() + QStringLiteral(" has ") + pages_text(page_count) +
           QStringLiteral(": type a page number from 0 to ") + QString::number(page_count) +
           QStringLiteral(" (0 puts the second PDF first).");
}

QString replace_refused(const QString& text, const QString& first_file, int page_count) {
    // An empty field would leave the first line ending on "pages " with
    // nothing to tell the operator what went wrong.
    const QString given =
        text.trimmed().isEmpty() ? QStringLiteral(": no pages given") : QLatin1Char(' ') + text;
    return QStringLiteral("Unable to replace pages") + given + QLatin1Char('\n') +
           QFileInfo(first_file).fileName() + QStringLiteral(" has ") + pages_text(page_count) +
           QStringLiteral(": type a page or a range of pages from 1 to ") + QString::number(page_count) +
           QStringLiteral(", e.g. 5 or 10-15.");
}

}  // namespace page_span
