// Which names a warning of a stray "#" may point at in a file that is still
// carried: only a name read as it is written, every "#" in it escaping
// nothing. Whatever else (an escape after a stray "#", a null escape, no
// name there, a name the text cuts) counts as a repair.
#include "engine/read_warnings.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(ReadWarnings, OnlyANameWhoseEveryHashEscapesNothingIsReadAsWritten) {
    const struct {
        std::string_view text;
        bool asWritten;
    } cases[] = {
        {"/#Completed 5 0 R", true},
        {"/#SqtPyMtPMK3yAIAoFo2LdC<<", true},
        {"/A#4z ", true},   // one hex digit, then none
        {"/Done#]", true},  // a "#" ending the name, a delimiter after it
        {"/Done# ", true},
        {"/Z##41 ", false},             // a stray "#", then an escape
        {"/A#00#zz ", false},           // a null escape: no name at all
        {"/A#20B#zz ", false},          // an escape besides a stray "#"
        {"/Plain ", false},             // no "#": not the name warned of
        {"5 0 R /#Completed ", false},  // no name where the warning points
        {"/#Completed", false},         // the text ends within the name
        {"/Done#4", false},             // ... where an escape may stand
    };
    for (const auto& c : cases) EXPECT_EQ(engine::nameReadAsWritten(c.text, 0), c.asWritten) << c.text;
}

}  // namespace
