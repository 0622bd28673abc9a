#include "variable_data/vd_placeholders.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    QString text;
    long long page_no;
    VdNumbering numbering;
    QString qty;
    QStringList head;
    QString record;
    QString expected;
};

VdNumbering numbering(const QString& digits, const QString& skip = "1", bool of_pages = false,
                      const QString& prefix = {}, const QString& suffix = {}) {
    VdNumbering n;
    n.digits = digits;
    n.skip = skip;
    n.of_pages = of_pages;
    n.prefix_text = prefix;
    n.suffix_text = suffix;
    return n;
}

const QStringList kHead{"Name", "City", "Zip"};
const QString kAnn = "Ann\tOslo\t0150";

TEST(GetText, ExpandsNumbersAndDataFields) {
    const QList<Case> cases{
        {"empty text is the running number", "", 1, numbering("3", "1", false, "No."), "", {}, "", "No.001"},
        {"second page", "", 2, numbering("3", "1", false, "No."), "", {}, "", "No.002"},
        {"plain text keeps its line breaks", "a|b", 1, numbering("1"), "", {}, "", "a|b"},
        {"keyword in capitals", "[$AUTO]-[$Auto]", 7, numbering("3"), "", {}, "", "007-007"},
        {"more digits than asked", "[$auto]", 12345, numbering("3"), "", {}, "", "12345"},
        {"block of ten, page 1", "[$auto]-[$eauto]", 1, numbering("1", "10"), "", {}, "", "1-10"},
        {"block of ten, page 2", "[$auto]-[$eauto]", 11, numbering("1", "10"), "", {}, "", "11-20"},
        {"skip 1: eauto is auto", "[$eauto]", 4, numbering("2"), "", {}, "", "04"},
        {"of pages has a trailing blank", "[$auto]", 5, numbering("3", "1", true), "10", {}, "", "5 of 10 "},
        {"of pages past the total", "[$auto]", 14, numbering("3", "1", true), "10", {}, "", "14 of 10 "},
        {"of pages with suffix",
         "[$auto]",
         5,
         numbering("1", "1", true, "P", "S"),
         "10",
         {},
         "",
         "P5 of 10 S"},
        {"roman capitals", "[$auto]", 4, numbering("R"), "", {}, "", "IV"},
        {"roman small", "[$auto]", 4, numbering("r"), "", {}, "", "iv"},
        {"roman zero", "[$auto]", 0, numbering("R"), "", {}, "", ""},
        {"roman past 100", "[$auto]", 101, numbering("R"), "", {}, "", "?"},
        {"roman of pages", "[$auto]", 4, numbering("R", "1", true), "12", {}, "", "IV of XII "},
        {"roman eauto is auto", "[$eauto]", 4, numbering("R", "10"), "", {}, "", "IV"},
        {"R with a blank is no roman", "[$auto]", 4, numbering("R "), "", {}, "", "4"},
        {"field by heading", "[City]", 1, numbering("1"), "", kHead, kAnn, "Oslo"},
        {"heading in other case", "[city]", 1, numbering("1"), "", kHead, kAnn, "Oslo"},
        {"all fields", "[$all]", 1, numbering("1"), "", kHead, kAnn, "Ann|Oslo|0150"},
        {"all but two", "[$all-$city-$zip]", 1, numbering("1"), "", kHead, kAnn, "Ann"},
        {"unknown heading", "[Town]", 1, numbering("1"), "", kHead, kAnn, ""},
        {"blank counts in a name", "[ City]", 1, numbering("1"), "", kHead, kAnn, ""},
        {"no heading line: by position", "[2]", 1, numbering("1"), "", {"1", "2", "3"}, kAnn, "Oslo"},
        {"all but the first", "[$all-$1]", 1, numbering("1"), "", {"1", "2", "3"}, kAnn, "Oslo|0150"},
        {"short record ends in an empty line", "[$all]", 1, numbering("1"), "", kHead, "Ann\tOslo",
         "Ann|Oslo|"},
        {"fields past the heads are not taken",
         "[$all]",
         1,
         numbering("1"),
         "",
         {"a", "b"},
         kAnn,
         "Ann|Oslo"},
        {"lone ] is text", "a]b[$auto]c", 1, numbering("1"), "", {}, "", "a]b1c"},
        {"unclosed [ stays text", "x[$auto", 1, numbering("1"), "", {}, "", "x[$auto"},
        {"replacement is not scanned again", "[Name]", 1, numbering("1"), "", {"Name"}, "[$auto]", "[$auto]"},
        {"empty head: all is nothing", "<[$all]>", 1, numbering("1"), "", {}, kAnn, "<>"},
    };
    for (const Case& c : cases) {
        VdPageState page;
        page.page_no = c.page_no;
        EXPECT_EQ(get_text(c.numbering, c.head, page, c.qty, c.text, c.record), c.expected) << c.what;
    }
}

TEST(GetText, OnlyDataGroupsNeedADataFile) {
    EXPECT_FALSE(uses_data_field("Ticket [$auto]"));
    EXPECT_FALSE(uses_data_field("[$EAUTO] and [$auto]"));
    EXPECT_FALSE(uses_data_field("no groups ] ["));
    EXPECT_FALSE(uses_data_field(""));
    EXPECT_TRUE(uses_data_field("[$all]"));
    EXPECT_TRUE(uses_data_field("[$auto] [name]"));
    EXPECT_TRUE(uses_data_field("[]"));
}

}  // namespace
