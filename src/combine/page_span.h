#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Where the second PDF goes into the first when it is inserted after a page
// or put in place of a page range: the output holds pages 1 to `head` of the
// first file, then the whole second file, then pages `tail_start` to the end
// of the first file (none when the span ends with it: `tail_start` is then one
// past its last page, which no int names for a file of INT_MAX pages).
struct PageSpan {
    int head = 0;
    qint64 tail_start = 1;
};

namespace page_span {

// "Insert Second PDF after page": the number the text begins with, its
// fraction dropped (empty is 0, "2.9" is 2). Nothing when it is below 0 or
// past `page_count`.
std::optional<PageSpan> insert_after(const QString& text, int page_count);

// "Replace pages": one page "a" or a range "a-b" (the numbers the parts
// begin with, fractions dropped). Nothing unless 1 <= a <= b and
// a <= `page_count`; an end past the last page stands for the last page.
std::optional<PageSpan> replace_pages(const QString& text, int page_count);

// The messages for a text the two functions refuse, naming the first file
// (an empty replace text is named as no pages given).
QString insert_refused(const QString& text, const QString& first_file, int page_count);
QString replace_refused(const QString& text, const QString& first_file, int page_count);

}  // namespace page_span
