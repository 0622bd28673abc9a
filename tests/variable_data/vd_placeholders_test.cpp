/*
 * Table tests for the placeholder functions. get_text expands [$auto], [$eauto], [$all],
 * [$all-...] and data-field groups for one page, from a numbering, a heading list, a Qty and a
 * tab-separated record. uses_data_field tells whether a text needs a data file. numbering_refusal
 * returns the message for an out-of-range Min. Digits or Skip, and empty when the value is
 * accepted. Each case carries its exact expectation and a description printed on failure.
 */
#include "variable_data/vd_placeholders.h"

#include <gtest/gtest.h>

namespace {

// One get_text call: the inputs as they are passed, and the exact expected string.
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

// Builds a VdNumbering; skip defaults to 1, counting pages one at a time.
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
// A record of three tab-separated fields matching kHead.
const QString kAnn = "Ann\tOslo\t0150";

TEST(GetText, ExpandsNumbersAndDataFields) {
    // With skip 10, page 11 gives [$auto] 11 and [$eauto] 11 + 10 - 1 = 20. Of pages appends ' of
    // ', the Qty and a trailing blank. Roman numbering gives empty for 0 and ? for 101. Headings
    // match in any case, but not with an extra blank.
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
    // A fresh VdPageState per case with only page_no set, so no case carries state into the next.
    for (const Case& c : cases) {
        VdPageState page;
        page.page_no = c.page_no;
        EXPECT_EQ(get_text(c.numbering, c.head, page, c.qty, c.text, c.record), c.expected) << c.what;
    }
}

TEST(GetText, OnlyDataGroupsNeedADataFile) {
    // Only groups other than the $auto and $eauto keywords, in any case, need a data file. Stray
    // brackets form no group, but an empty [] counts.
    EXPECT_FALSE(uses_data_field("Ticket [$auto]"));
    EXPECT_FALSE(uses_data_field("[$EAUTO] and [$auto]"));
    EXPECT_FALSE(uses_data_field("no groups ] ["));
    EXPECT_FALSE(uses_data_field(""));
    EXPECT_TRUE(uses_data_field("[$all]"));
    EXPECT_TRUE(uses_data_field("[$auto] [name]"));
    EXPECT_TRUE(uses_data_field("[]"));
}

}  // namespace

namespace {

TEST(GetText, NumbersPastWhatARunTakesAreHeldThere) {
    // A Min. Digits of a billion would ask for gigabytes of zeros; one past
    // any integer, or a Skip that cannot be negated, has no conversion at all.
    struct Case {
        const char* what;
        QString text;
        long long page_no;
        VdNumbering numbering;
        QString expected;
    };
    // 32 characters: Min. Digits is held at 32, so each oversized value pads 7 to exactly that
    // width.
    const QString widest = QString(31, '0') + "7";
    // A negative Min. Digits pads nothing. Skip 9007199254740991 ends its block at 1 +
    // 9007199254740991 - 1, the same rule as a skip of 10. Oversized skips give the finite ends
    // shown instead of failing.
    const QList<Case> cases{
        {"min digits of a billion", "[$auto]", 7, numbering("1000000000"), widest},
        {"min digits past any integer", "[$auto]", 7, numbering("100000000000000000000"), widest},
        {"min digits too long for a double", "[$auto]", 7, numbering(QString(400, '9')), widest},
        {"negative min digits", "[$auto]", 7, numbering("-5"), "7"},
        {"skip that cannot be negated", "[$eauto]", 1, numbering("1", "-9223372036854775808"),
         "-9007199254740993"},
        {"skip past any integer", "[$eauto]", 1, numbering("1", "100000000000000000000"), "9007199254740993"},
        {"block end of a sixteen-digit skip", "[$eauto]", 1, numbering("1", "9007199254740991"),
         "9007199254740991"},
        {"roman of pages past any integer", "[$auto]", 4, numbering("R", "1", true), "IV of ? "},
    };
    for (const Case& c : cases) {
        VdPageState page;
        page.page_no = c.page_no;
        // The Qty is past any integer only when of_pages uses it, which the roman case shows as
        // '?'.
        const QString qty = c.numbering.of_pages ? "100000000000000000000" : QString();
        EXPECT_EQ(get_text(c.numbering, {}, page, qty, c.text, {}), c.expected) << c.what;
    }
}

TEST(NumberingRefusal, MinDigitsAndSkipWithinWhatARunTakes) {
    struct Case {
        QString digits;
        QString skip;
        QString refusal;
    };
    // Refusal texts are compared verbatim; a value within bounds gives an empty string.
    const QString digits_refused = "Min. Digits must be 32 or less.";
    // 9007199254740992 is 2 to the 53rd.
    const QString skip_refused = "Skip must be a number from -9007199254740992 to 9007199254740992.";
    // Min. Digits 32.9 passes where 33 fails, R and r pass (r even with Skip -5), and empty fields
    // pass. Skip passes up to its bound on either side, fractions included, and leading zeros do
    // not hide a value past it.
    const QList<Case> cases{
        {"32", "1", ""},
        {"32.9", "1", ""},
        {"33", "1", digits_refused},
        {"1000000000", "1", digits_refused},
        {QString(400, '9'), "1", digits_refused},
        {"R", "1", ""},
        {"r", "-5", ""},
        {"", "", ""},
        {"1", "999999999999999", ""},
        {"1", "-999999999999999.5", ""},
        {"1", "1000000000000000", ""},
        {"1", "9007199254740992", ""},
        {"1", "-9007199254740992.9", ""},
        {"1", "9007199254740993", skip_refused},
        {"1", "-9007199254740993", skip_refused},
        {"1", "00000000009007199254740993", skip_refused},
        {"1", "-9223372036854775808", skip_refused},
        {"1", QString(400, '9'), skip_refused},
    };
    for (const Case& c : cases) {
        // Only the first 20 characters of each value are printed, so the 400-digit cases stay
        // short on failure.
        EXPECT_EQ(numbering_refusal(numbering(c.digits, c.skip)), c.refusal)
            << c.digits.left(20).toStdString() << " / " << c.skip.left(20).toStdString();
    }
}

}  // namespace
