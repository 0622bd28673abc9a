// The description fields of the job text.
#include "imposition/common/description_fields.h"

#include <gtest/gtest.h>

using imposition::expand_description;

namespace {

// Field names in brackets are replaced, with [pageof] giving "page of total", for example 3 and 8
// giving "3 of 8". A file name holding "[page]" comes out as "2.pdf", so text put in by [filename]
// is expanded too. Unknown names and unclosed brackets stay as typed.
TEST(DescriptionFields, FieldsAndTheirOrder) {
    struct Case {
        const char* text;
        const char* file;
        int page;
        const char* out;
    } cases[] = {
        {"[filename] [page]/[pageof]", "job.pdf", 3, "job.pdf 3/3 of 8"},
        {"[PAGEOF] on [Date]", "job.pdf", 2, "2 of 8 on 13-12-2025"},
        {"[filename]", "[page].pdf", 2, "2.pdf"},
        {"[other] [page", "x.pdf", 1, "[other] [page"},
        {"   ", "x.pdf", 1, "   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expand_description(c.text, c.file, c.page, 8, "13-12-2025"), c.out) << c.text;
    // Called without a date, [date] is still replaced; the test checks only that the field is
    // gone.
    EXPECT_FALSE(expand_description("[date]", "x.pdf", 1, 1).contains("[date]"));
}

// Field names match whatever their case; an empty text and one without fields come back unchanged.
TEST(DescriptionFields, FillsEveryFieldWhateverItsCase) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"Job [filename] printed [date]", "Job in.pdf printed 01-02-2025"},
        {"Sheet [page] / [pageof]", "Sheet 4 / 4 of 7"},
        {"[FILENAME] [Date] [PAGE] [PageOf]", "in.pdf 01-02-2025 4 4 of 7"},
        {"no fields at all", "no fields at all"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expand_description(QString::fromUtf8(c.typed), QStringLiteral("in.pdf"), 4, 7,
                                     QStringLiteral("01-02-2025")),
                  QString::fromUtf8(c.expected))
            << c.typed;
    }
}

}  // namespace
