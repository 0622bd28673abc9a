/*
 * Tests three drawing helpers in Module1: get_property, which pulls one key's value out of the
 * text of a PDF dictionary, and CreateBlendFunction with AddOperator, which build a PostScript
 * calculator function that turns ink tints into CMYK. The property test runs a table of object
 * texts through get_property and names the object and key of any row that fails. The blend tests
 * check the exact text built. Through a small stack interpreter defined here, they also check that
 * the function computes the expected CMYK for given tints.
 */
#include <gtest/gtest.h>

#include "shared/drawing_helpers.h"

#include <QStringList>

#include <vector>

namespace {

// A value ends at the next "/" or ">>". Arrays and nested dictionaries are kept whole with their
// brackets, even when nested. Line breaks and runs of blanks inside a value become one blank, and
// blanks around it are dropped. A key that appears only after "stream", in either letter case, is
// not found. A missing key gives an empty string.
TEST(GetProperty, ValuesOfFontObjects) {
    struct Case {
        const char* object;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"<</FirstChar 32/Encoding/WinAnsiEncoding>>", "FirstChar", "32"},
        {"<</Ascent 1048/FontFamily(Open Sans)>>", "Ascent", "1048"},
        {"<</Descent -271/FontBBox[-550 -271 1204 1048]>>", "Descent", "-271"},
        {"<</Descent -271/FontBBox[-550 -271 1204 1048]>>", "FontBBox", "[-550 -271 1204 1048]"},
        {"<</Widths[250 333 408 500 500]/BaseFont/X>>", "Widths", "[250 333 408 500 500]"},
        {"<</ItalicAngle -12>>", "ItalicAngle", "-12"},
        {"<< /Resources << /Font << /F1 5 0 R >> >> /Type /Page >>", "Resources",
         "<< /Font << /F1 5 0 R >> >>"},
        {"<</Length 8 >> stream ... /Key 1", "Key", ""},
        {"<</Length 8 >> STREAM /Key 1", "Key", ""},
        {"<</Ascent 1048>>", "Leading", ""},
        {"<</ascent 1048>>", "Ascent", ""},                 // letter case counts
        {"<</FirstCharacter 7>>", "FirstChar", "acter 7"},  // a longer key matches its beginning
        {"<</Widths[1 [2 3] 4]>>", "Widths", "[1 [2 3] 4]"},
        {"<</Widths[1 2", "Widths", "[1 2"},  // unclosed: to the end of the text
        {"<</Ascent", "Ascent", ""},
        {"<</Ascent \r\n\t 5\r\n/X 1>>", "Ascent", "5"},
        {"<</Widths[1\r\n2  3]>>", "Widths", "[1 2 3]"},
        {"/Name end", "Name", "end"},
    };
    for (const Case& c : cases) {
        // The object is handed over as raw bytes, as it would be read from a PDF, while the key
        // and the expected value are Latin-1 text.
        EXPECT_EQ(Module1::get_property(QByteArray(c.object), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.value))
            << c.object << " / " << c.key;
    }
}

TEST(BlendFunction, OneInk) {
    QString text = "left over";
    // The text is an output parameter whose old contents are replaced, not appended to. With one
    // ink, "3 index" copies its tint t above the three zeros, and "5 4 roll" followed by "pop"
    // leaves 0 0 0 t, which is C M Y K.
    Module1::CreateBlendFunction(text, {0, 0, 0, 1});
    EXPECT_EQ(text, "{0 0 0 3 index 5 4 roll pop}");
}

TEST(BlendFunction, FourInks) {
    QString text;
    // Sixteen weights are four CMYK groups, one per ink, in order: ink 1 adds 0.1 black, ink 2
    // adds 0.5 magenta and 1 yellow, ink 3 adds 0.44 cyan and 1 magenta, and ink 4 adds 1 black.
    Module1::CreateBlendFunction(text, {0, 0, 0, 0.1, 0, 0.5, 1, 0, 0.44, 1, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(
        text,
        "{0 0 3 index 0.44 mul 0 add add add 0 4 index 0.5 mul 4 index 0 add add add 0 5 index 0 0 add add "
        "add 6 index 0.1 mul 0 0 6 index add add add 8 4 roll pop pop pop pop}");
}

// Runs the calculator function on a stack of tints: enough of PostScript for
// the operators the function uses (index, mul, add, roll, pop).
std::vector<double> run_calculator(const QString& function, std::vector<double> stack) {
    QString body = function;
    // Strips the opening "{" and the closing "}", so the function must start and end with braces.
    body.remove(0, 1).chop(1);
    for (const QString& token : body.split(' ', Qt::SkipEmptyParts)) {
        if (token == "index") {
            // "n index" pops n and then pushes a copy of the item n places below the new top,
            // counting from 0.
            const int n = int(stack.back());
            stack.pop_back();
            stack.push_back(stack[stack.size() - 1 - n]);
        } else if (token == "mul" || token == "add") {
            const double b = stack.back();
            stack.pop_back();
            const double a = stack.back();
            stack.pop_back();
            stack.push_back(token == "mul" ? a * b : a + b);
        } else if (token == "roll") {
            // "n j roll" rotates the top n items up by j places. Taking top[(i - j) mod n], with n
            // added so that a negative remainder never indexes below zero, turns t 0 0 0 t under
            // "5 4 roll" into 0 0 0 t t.
            const int j = int(stack.back());
            stack.pop_back();
            const int n = int(stack.back());
            stack.pop_back();
            std::vector<double> top(stack.end() - n, stack.end());
            stack.resize(stack.size() - n);
            for (int i = 0; i < n; ++i) stack.push_back(top[(i - j % n + n) % n]);
        } else if (token == "pop") {
            stack.pop_back();
        } else {
            stack.push_back(token.toDouble());
        }
    }
    return stack;
}

TEST(BlendFunction, FourInksComputeTheirCmyk) {
    QString text;
    Module1::CreateBlendFunction(text, {0, 0, 0, 0.1, 0, 0.5, 1, 0, 0.44, 1, 0, 0, 0, 0, 0, 1});
    // Tints 0.5 0.5 0 0 for the four inks give: cyan 0.44·0 = 0; magenta 0.5·0.5 + 1·0 = 0.25;
    // yellow 1·0.5 = 0.5; black 0.1·0.5 + 1·0 = 0.05.
    const std::vector<double> cmyk = run_calculator(text, {0.5, 0.5, 0, 0});
    ASSERT_EQ(cmyk.size(), 4u);
    EXPECT_NEAR(cmyk[0], 0, 1e-12);
    EXPECT_NEAR(cmyk[1], 0.25, 1e-12);
    EXPECT_NEAR(cmyk[2], 0.5, 1e-12);
    EXPECT_NEAR(cmyk[3], 0.05, 1e-12);
}

// AddOperator appends one term for the weight of the ink at the given stack depth. Weight 0 gives
// just "0 ", weight 1 gives "n index ", and any other weight adds "w mul", with w cut to seven
// significant digits and written without an exponent.
TEST(BlendFunction, TermTexts) {
    const std::tuple<double, qint64, const char*> cases[] = {
        {0, 3, "0 "},
        {1, 3, "3 index "},
        {0.5, 4, "4 index 0.5 mul "},
        {0.123456789, 2, "2 index 0.1234568 mul "},
        {0.00001, 2, "2 index 0.00001 mul "},  // never an exponent
        {1.5, 0, "0 index 1.5 mul "},
    };
    for (const auto& [value, index, expected] : cases) {
        QString text = "x ";
        Module1::AddOperator(text, value, index);
        EXPECT_EQ(text, QString("x ") + expected) << value;
    }
}

}  // namespace
