/*
 * Checks the help texts held in the help form table in three ways: each named text follows one
 * shared layout, certain fixed sentences appear in their order, and the table holds exactly nine
 * forms that can be found by name. The layout test walks the lines once. It keeps a list with one
 * count per heading, the first for "USES :" and the second for "HOW TO", and gathers the sub-item
 * letters along the way. The fixed-lines test strips any leading number or letter before
 * comparing, so a sentence matches whether it stands on an item line or a sub-item line. The
 * parameter structs get PrintTo overloads so that failures name the form.
 */
#include "help/help_forms.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

// A help text split into its lines; the text must end every line with CR LF.
QStringList lines_of(const QString& text) { return text.split(QStringLiteral("\r\n")); }

// A line's words without the item number or sub-item letter that leads them.
QString without_numbering(const QString& line) {
    // Removes leading blanks, then either digits with a "." or one lowercase letter with a ")",
    // then the blanks after it. For example, " 1.  Combine two PDF files" becomes "Combine two PDF
    // files" and "    a) Page size" becomes "Page size". A line without such a prefix is returned
    // unchanged.
    static const QRegularExpression numbering(QStringLiteral("^\\s*(\\d+\\.|[a-z]\\))\\s+"));
    // remove() changes the string it is called on, so it works on a copy of the const argument.
    return QString(line).remove(numbering);
}

// The expected layout of one named text: uses_items counts the items under "USES :" and
// how_to_items counts those under "HOW TO".
struct text_shape {
    const char* name;
    int uses_items;
    int how_to_items;
    // The letters of the sub-items, in the order they appear.
    const char* sub_items;
};

// Found by argument-dependent lookup, since it shares the anonymous namespace with text_shape, so
// gtest shows the form name instead of the struct's bytes.
void PrintTo(const text_shape& shape, std::ostream* out) { *out << shape.name; }

class HelpTextShape : public ::testing::TestWithParam<text_shape> {};

// Every text: "USES :" then "HOW TO", items numbered from 1 with the number
// right-aligned (" 1.", "10."), a blank line before every item and heading,
// further lines indented, hard CR LF breaks within 88 characters.
TEST_P(HelpTextShape, FollowsTheShapeOfEveryHelpText) {
    const text_shape& shape = GetParam();
    const help_form* form = find_help_form(shape.name);
    ASSERT_NE(form, nullptr);
    const QString text = form->text();
    // If "\r\n" and '\n' occur equally often, then no '\n' stands without a CR before it.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count('\n')) << "every line break is CR LF";
    // If '\r' and '\n' occur equally often, then no CR stands alone either; with the check above,
    // every break is CR LF.
    EXPECT_EQ(text.count('\r'), text.count('\n')) << "every line break is CR LF";

    // The number fills two columns: one digit with a space before it, or two digits. Then come
    // ".", one or two spaces and a non-blank. So " 9.  Text" and "10. Text" match, but "9. Text"
    // at column 0 does not. Capture 1 is the number with its padding.
    static const QRegularExpression item(QStringLiteral("^( \\d|\\d\\d)\\.( |  )\\S"));
    // A sub-item is indented four to six spaces, then one lowercase letter, ")", blanks and text;
    // capture 1 is the letter.
    static const QRegularExpression sub_item(QStringLiteral("^ {4,6}([a-z])\\)\\s+\\S"));
    // A text that ends with CR LF leaves a last empty entry here, which the blank-line skip below
    // passes over.
    const QStringList lines = lines_of(text);
    // Gets one entry per heading, so its size tells which heading must come next, and its last
    // entry counts the items of the current section.
    QList<int> items_per_section;
    QString letters;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        EXPECT_LE(line.size(), 88) << shape.name << ": " << line.toStdString();
        EXPECT_FALSE(line.endsWith(' ')) << shape.name << ": " << line.toStdString();
        if (line == QLatin1String("USES :") || line == QLatin1String("HOW TO")) {
            // The first heading must read "USES :" and any later one "HOW TO"; a second "HOW TO"
            // would add a third count and fail the comparison after the loop.
            EXPECT_EQ(line, items_per_section.isEmpty() ? "USES :" : "HOW TO");
            // The first line has no line before it to be blank.
            if (i > 0) {
                EXPECT_TRUE(lines.at(i - 1).isEmpty()) << "blank line before " << line.toStdString();
            }
            items_per_section.append(0);
            continue;
        }
        if (line.isEmpty()) continue;
        // ASSERT ends the test here, because text before any heading has no section to count into
        // and last() on an empty list cannot be used.
        ASSERT_FALSE(items_per_section.isEmpty()) << "text before the first heading";
        const auto match = item.match(line);
        if (match.hasMatch()) {
            // Each heading appended a fresh 0, so numbering restarts at 1 in each section.
            ++items_per_section.last();
            // trimmed() drops the padding space, so " 1" reads as 1; the item must carry the
            // number of its place, for example the third item must read 3.
            EXPECT_EQ(match.captured(1).trimmed().toInt(), items_per_section.last()) << line.toStdString();
            // Index i - 1 exists here, because a heading line came before this one.
            EXPECT_TRUE(lines.at(i - 1).isEmpty()) << "blank line before " << line.toStdString();
            continue;
        }
        // Every other non-blank line continues an item, so it must be indented four spaces.
        EXPECT_TRUE(line.startsWith(QLatin1String("    ")))
            << "an item's further line: " << line.toStdString();
        // A continuation must follow a non-blank line (its item or another continuation), so no
        // blank line splits an item.
        EXPECT_FALSE(lines.at(i - 1).isEmpty()) << "a further line follows its item: " << line.toStdString();
        const auto letter = sub_item.match(line);
        // Letters are gathered across both sections in the order met; for example, help_pdf_info
        // must yield exactly "abc".
        if (letter.hasMatch()) letters += letter.captured(1);
    }
    // For help_ups this must be {2, 13}; a text without a "HOW TO" heading gives a one-entry list
    // and fails.
    EXPECT_EQ(items_per_section, QList<int>({shape.uses_items, shape.how_to_items}));
    EXPECT_EQ(letters, QString::fromLatin1(shape.sub_items));
}

// The naming lambda turns each form name into the test name, so failures read, for example,
// EveryHelpWindow/HelpTextShape.FollowsTheShapeOfEveryHelpText/help_ups.
INSTANTIATE_TEST_SUITE_P(
    EveryHelpWindow, HelpTextShape,
    ::testing::Values(text_shape{"help_single_copy", 2, 12, ""}, text_shape{"help_ups", 2, 13, ""},
                      text_shape{"help_blank_page", 1, 3, ""}, text_shape{"help_combine", 4, 5, ""},
                      text_shape{"help_pdf_info", 1, 2, "abc"}, text_shape{"help_defaults", 1, 11, ""},
                      text_shape{"help_shapes", 1, 6, "abcde"}, text_shape{"help_variable_data", 2, 12, ""},
                      text_shape{"help_blank_pdf", 1, 4, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The sentences expected in one named text, listed in the order they must appear.
struct fixed_lines {
    const char* name;
    QStringList lines;
};

// Lets a failure name the form instead of printing the whole list.
void PrintTo(const fixed_lines& lines, std::ostream* out) { *out << lines.name; }

class HelpFixedLines : public ::testing::TestWithParam<fixed_lines> {};

// The lines operators know from the module's own help stand word for word,
// spelling included, each on a line of its own and in their order.
TEST_P(HelpFixedLines, StandVerbatimAndInOrder) {
    // Each wanted sentence is searched for from the line after the previous match, so the order is
    // checked and one text line cannot satisfy two entries.
    const fixed_lines& expected = GetParam();
    const help_form* form = find_help_form(expected.name);
    ASSERT_NE(form, nullptr);
    const QStringList lines = lines_of(form->text());
    qsizetype from = 0;
    for (const QString& wanted : expected.lines) {
        qsizetype found = -1;
        for (qsizetype i = from; i < lines.size() && found < 0; ++i) {
            // The comparison is equality of the whole line once its numbering is removed, so a
            // wanted entry must match a full line exactly, including its spelling.
            if (without_numbering(lines.at(i)) == wanted) found = i;
        }
        // ASSERT stops at the first miss, because later searches would start from a meaningless
        // place.
        ASSERT_GE(found, 0) << expected.name << " lacks, in its place: " << wanted.toStdString();
        // The next sentence must lie strictly below this one.
        from = found + 1;
    }
}

// The same nine names as the layout test, each with the sentences that must stand word for word.
INSTANTIATE_TEST_SUITE_P(
    EveryHelpWindow, HelpFixedLines,
    ::testing::Values(
        fixed_lines{"help_single_copy",
                    {"Print a single copy of all the pages in a PDF file. Repeat pages if necessary",
                     "Untick Cut & Stack box if not required"}},
        fixed_lines{"help_ups",
                    {"Create Multiple copies for every page of a PDF file.",
                     "Create imposition for multiple copies of a perfect bound book."}},
        fixed_lines{"help_blank_page",
                    {"Insert blank pages at different places in the PDF file.",
                     "Specify the number of pages you need to insert in the options you need."}},
        fixed_lines{
            "help_combine",
            {"Combine two or more PDF files into one.", "Combine two PDF files as odd and even pages.",
             "Combine each of the selected pdf file with the last pdf file.",
             "Combine one PDF file several times to get that many copies in one file."}},
        fixed_lines{
            "help_pdf_info",
            {"Get information about the PDF file like number of pages and page sizes.",
             "The following information about the PDF file will be displayed", "Number of pages in the file",
             "Page size", "If the file has different page sizes, then the size of each page"}},
        fixed_lines{"help_defaults",
                    {"Create different Paper sizes", "Enter a name for the paper size setting",
                     "Select the preferred units (mm/cm/in)", "Enter the width and height for the paper",
                     "Enter the width and height of the print size", "Enter the default bleed size",
                     "Enter the length of the cut mark", "Enter the offset for the cut mark",
                     "Select the colour for the cut mark",
                     "Finally press the Save Defaults button to permanently store all the changes."}},
        fixed_lines{"help_shapes",
                    {"Select one of the shapes.", "Specify the required details",
                     "For line specify the co-ordinates of the origin and the end point",
                     "Specify the width of the stroke"}},
        fixed_lines{"help_variable_data",
                    {"Add Barcodes/Text/Images for sequential numbers with prefix and suffix",
                     "Add Barcodes/Text/Images for data from an external data file (VDP)",
                     "Enter number of digits. Leading zeroes will be added to the number",
                     "Enter Text to appear before and after sequential number.",
                     "Specify the Opacity for the text."}},
        fixed_lines{"help_blank_pdf",
                    {"Create pdf of specificed size and required number of blank pages.",
                     "Enter Width and Height of each pdf page.", "Enter number of blank pages required.",
                     "Click on the Create BLANK PDF button and select the pdf file name and location",
                     "The output PDF file will be created."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table holds nine forms. Lookup by a form's own name must return the address of that same
// table entry, not a copy. Every title ends in " - Help".
TEST(HelpForms, NineWindowsEachFoundByItsName) {
    ASSERT_EQ(help_forms().size(), 9u);
    for (const help_form& form : help_forms()) {
        EXPECT_EQ(find_help_form(form.name), &form);
        EXPECT_TRUE(form.title.endsWith(" - Help")) << form.title.toStdString();
    }
    // Lookup ignores letter case.
    EXPECT_EQ(find_help_form("HELP_UPS"), find_help_form("help_ups"));
    // A name not in the table and an empty name both find nothing.
    EXPECT_EQ(find_help_form("help_photos"), nullptr);
    EXPECT_EQ(find_help_form(""), nullptr);
}

}  // namespace
