// A token that reaches the end of the scanner's text: cut, for all the
// scanner can tell, where the text is a window onto a file's bytes; whole
// where the text is a value handed over whole, as a link's /Dest /Chap1.
#include "engine/pdf_scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::PdfScanner;

TEST(PdfScanner, ATokenAtTheTextsEndIsTakenOnlyWhereTheTextEndsWithItsValue) {
    const struct {
        const char* name;
        const char* text;
        std::function<bool(PdfScanner&)> read;
        size_t end;  // where the scanner stands after it, where read
    } cases[] = {
        {"a name", "/Chap1", [](PdfScanner& s) { return s.name() == std::optional<std::string_view>("/Chap1"); },
         6},
        {"a name after white space", " \n/d12", [](PdfScanner& s) { return s.name().has_value(); }, 6},
        {"an integer", "65541",
         [](PdfScanner& s) {
             long long n = 0;
             return s.integer(n) && n == 65541;
         },
         5},
        {"a real", "-1.5", [](PdfScanner& s) { return s.number() == std::optional<double>(-1.5); }, 4},
        {"a name passed as a value", "/GoTo", [](PdfScanner& s) { return s.skipValue(); }, 5},
        {"a number passed as a value", "12", [](PdfScanner& s) { return s.skipValue(); }, 2},
        {"a reference", "12 0 R",
         [](PdfScanner& s) { return s.reference() == std::optional<engine::ObjectRef>({12, 0}); }, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PdfScanner whole(c.text, PdfScanner::Ends::withValue);
        EXPECT_TRUE(c.read(whole));
        EXPECT_EQ(whole.at(), c.end);
        // A window's last bytes: perhaps the start of a longer token.
        PdfScanner window(c.text);
        if (std::string(c.name) == "a reference") continue;  // "R" ends a reference wherever it stands
        EXPECT_FALSE(c.read(window));
        // Followed by a delimiter, either reads it.
        const std::string more = std::string(c.text) + "]";
        PdfScanner followed(more);
        EXPECT_TRUE(c.read(followed));
        EXPECT_EQ(followed.at(), c.end);
    }
}

// What is no whole token stays refused at the end of a whole value too.
TEST(PdfScanner, AWholeValueStillRefusesWhatIsNoToken) {
    const auto integer = [](PdfScanner& s) {
        long long n = 0;
        return s.integer(n);
    };
    const auto number = [](PdfScanner& s) { return s.number().has_value(); };
    const auto name = [](PdfScanner& s) { return s.name().has_value(); };
    const struct {
        const char* text;
        std::function<bool(PdfScanner&)> read;
    } cases[] = {
        {"/Ch#41p1", name},  // escaped: its bytes are not what it means
        {"12x", integer},
        {"12x", number},
        {"1.2.3", number},
        {"Chap1", name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PdfScanner s(c.text, PdfScanner::Ends::withValue);
        EXPECT_FALSE(c.read(s));
        EXPECT_EQ(s.at(), 0u);
    }
}

}  // namespace
