#include <gtest/gtest.h>

#include "combine/page_span.h"

#include <QList>

#include <limits>

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The spans the page texts give, for files as large as a page count can be:
// a page number past half of that was once cut down and put the second PDF
// in the wrong place.
TEST(PageSpan, InsertAfterThePageTheTextNames) {
    struct Case {
        QString text;
        int count;
        int head;  // -1: refused
    };
    const QList<Case> cases{
        {"0", 0, 0},
        {"2.9", 5, 2},
        {"5", 5, 5},
        {"6", 5, -1},
        {"-1", 5, -1},
        {"", 5, 0},
        {"2000000000", kMaxInt, 2000000000},
        {"2147483647", kMaxInt, kMaxInt},
        {"2147483648", kMaxInt, -1},
        {"100000000000000000000", kMaxInt, -1},
        {QString(400, '9'), kMaxInt, -1},
    };
    for (const Case& c : cases) {
        const auto span = page_span::insert_after(c.text, c.count);
        ASSERT_EQ(span.has_value(), c.head >= 0) << c.text.left(30).toStdString();
        if (!span) continue;
        EXPECT_EQ(span->head, c.head) << c.text.toStdString();
        EXPECT_EQ(span->tail_start, qint64(c.head) + 1) << c.text.toStdString();
    }
}

TEST(PageSpan, ReplaceFromTheFirstPageNamedToTheLastInTheFile) {
    struct Case {
        QString text;
        int count;
        int head;  // -1: refused
        qint64 tail_start;
    };
    const QList<Case> cases{
        {"3", 10, 2, 4},
        {"3-5", 10, 2, 6},
        {"5-99999999999", 10, 4, 11},
        {"5-3", 10, -1, 0},
        {"0", 10, -1, 0},
        {"11", 10, -1, 0},
        {"2000000000-2100000000", kMaxInt, 1999999999, 2100000001},
        {"2147483647", kMaxInt, kMaxInt - 1, qint64(kMaxInt) + 1},
        {"1-100000000000000000000", kMaxInt, 0, qint64(kMaxInt) + 1},
    };
    for (const Case& c : cases) {
        const auto span = page_span::replace_pages(c.text, c.count);
        ASSERT_EQ(span.has_value(), c.head >= 0) << c.text.toStdString();
        if (!span) continue;
        EXPECT_EQ(span->head, c.head) << c.text.toStdString();
        EXPECT_EQ(span->tail_start, c.tail_start) << c.text.toStdString();
    }
}

}  // namespace
