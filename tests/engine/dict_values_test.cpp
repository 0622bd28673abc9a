// The values of a dictionary's top-level entries, read in one pass without
// reading what its arrays, dictionaries and strings hold: each wanted entry
// found whatever comes before it, nothing found inside another value, and
// nothing at all where the text is no dictionary written plainly (the caller
// then reads it through the parser).
#include "engine/field_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DictValues, FindsTopLevelEntriesPastWhatComesBefore) {
    const struct {
        const char* name;
        const char* text;
        const char* dest;  // the value of /Dest; "" where none
        const char* action;
    } cases[] = {
        {"a link", "<</Type/Annot/Rect[1 2 3 4]/P 3 0 R/Dest(a)/StructParent 5>>", "(a)", ""},
        {"a reference whole", "<</Dest 12 0 R/A 7 0 R>>", "12 0 R", "7 0 R"},
        {"nested keys are no entries", "<</A<</S/GoTo/D(x)/Dest(no)>>/Dest[3 0 R/XYZ 0 0 0]>>",
         "[3 0 R/XYZ 0 0 0]", "<</S/GoTo/D(x)/Dest(no)>>"},
        {"brackets in strings", "<</T(a]b[c\\)>>)/K[<</X(])>>]/Dest/N>>", "/N", ""},
        {"an array in an array", "<</K[[1 2][3 [4]]]/Dest(d)>>", "(d)", ""},
        {"hex strings", "<</T<414243>/Dest<6465>>>", "<6465>", ""},
        {"comments", "<</Dest %(c)\n(d) % x >>\n/A null>>", "(d)", "null"},
        {"no spaces", "<</Dest(d)/A<</S/GoTo/D(e)>>>>", "(d)", "<</S/GoTo/D(e)>>"},
        {"a text running on past it", "<</Dest(a)>>\n<</Dest(b)>>", "(a)", ""},
        {"neither", "<</Type/Annot/Subtype/Link>>", "", ""},
        // An array's first "]" is its end only where nothing before it opens
        // another value that may hold one.
        {"names in an array", "<</D[3 0 R/XYZ 0 0 0]/Dest(d)>>", "(d)", ""},
        {"a string after a name in an array", "<</K[/N(])]/Dest(d)>>", "(d)", ""},
        {"an array after a name in an array", "<</K[/N[1]]/Dest(d)>>", "(d)", ""},
        {"a comment in an array", "<</K[/N %]\n]/Dest(d)>>", "(d)", ""},
        {"a dictionary in an array", "<</K[/N<</A[1]>>]/Dest(d)>>", "(d)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string_view values[2];
        ASSERT_TRUE(engine::dictValues(c.text, {"/Dest", "/A"}, values));
        EXPECT_EQ(values[0], c.dest);
        EXPECT_EQ(values[1], c.action);
    }
}

TEST(DictValues, RefusesWhatIsNoPlainDictionary) {
    for (const char* text : {
             "[1 2 3]",                      // no dictionary
             "<</Dest(a)/Dest(b)>>",         // a wanted key given twice
             "<</De#73t(a)>>",               // an escaped key
             "<</Length 3>>\nstream\nabc",   // a stream's dictionary
             "<</Dest(a)",                   // cut short
             "<</Rect[1 2 3 4/Dest(a)>>",    // an array never closed
             "<</T(never closed/Dest(a)>>",  // a string never closed
             "<</Dest>>",                    // a key with no value
             "<<(a)(b)>>",                   // a value with no key
         }) {
        SCOPED_TRACE(text);
        std::string_view values[2];
        EXPECT_FALSE(engine::dictValues(text, {"/Dest", "/A"}, values));
    }
}

}  // namespace
