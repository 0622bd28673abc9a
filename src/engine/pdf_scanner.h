#pragma once

// Reads PDF syntax straight from a file's bytes, without building objects:
// for the few plain objects the engine looks into often (a page, its content
// stream's dictionary) and for finding where an object ends. Strict: what it
// does not expect it reports as not found, and the caller turns to the full
// parser.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

namespace scanner_bytes {

// Each byte's kind, looked up: the scanner asks of every byte it passes.
enum : unsigned char { kOther = 0, kSpace = 1, kDelimiter = 2 };

struct Kinds {
    unsigned char kind[256] = {};
    constexpr Kinds() {
        for (const char c : {' ', '\n', '\r', '\t', '\f', '\0'}) kind[static_cast<unsigned char>(c)] = kSpace;
        for (const char c : std::string_view("()<>[]{}/%")) kind[static_cast<unsigned char>(c)] = kDelimiter;
    }
};

inline constexpr Kinds kKinds;

inline unsigned char kindOf(char c) { return kKinds.kind[static_cast<unsigned char>(c)]; }

}  // namespace scanner_bytes

inline bool isPdfSpace(char c) { return scanner_bytes::kindOf(c) == scanner_bytes::kSpace; }
inline bool isPdfDelimiter(char c) { return scanner_bytes::kindOf(c) == scanner_bytes::kDelimiter; }
inline bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An object number and generation, as written "n g R".
struct ObjectRef {
    int number = 0;
    int generation = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// The string, array or dictionary at `at` of `text` passed over whole, `at`
// moved past it: brackets counted, strings and comments passed as such,
// nothing else read. False where the text ends first.
bool passWhole(std::string_view text, size_t& at);

class PdfScanner {
public:
    // Where the text ends: a window onto a file's bytes may cut its last
    // token, so a token that reaches its end is not taken; a value handed
    // over whole (as dictValues gives them) ends with its last token.
    enum class Ends { mayCut, withValue };

    explicit PdfScanner(std::string_view text, Ends ends = Ends::mayCut)
        : text_(text), wholeText_(ends == Ends::withValue) {}

    size_t at() const { return i_; }
    // On to `at`, past what was read otherwise.
    void seek(size_t at) { i_ = at; }
    bool done() const { return i_ >= text_.size(); }
    std::string_view text() const { return text_; }

    // Inline: the scanner passes white space between any two tokens.
    void skipSpace() {
        while (i_ < text_.size() && isPdfSpace(text_[i_])) ++i_;
    }
    // White space and comments.
    void skipFill() {
        for (;;) {
            skipSpace();
            if (i_ >= text_.size() || text_[i_] != '%') return;
            while (i_ < text_.size() && text_[i_] != '\n' && text_[i_] != '\r') ++i_;
        }
    }
    // `word` as it stands, here: compared byte by byte, the words being one
    // or two bytes met at every value.
    bool take(std::string_view word) {
        if (i_ > text_.size() || text_.size() - i_ < word.size()) return false;
        for (size_t k = 0; k < word.size(); ++k)
            if (text_[i_ + k] != word[k]) return false;
        i_ += word.size();
        return true;
    }
    // The keyword `word` as a whole token, white space and comments first.
    bool keyword(std::string_view word);

    // A whole non-negative integer, followed by a delimiter or white space.
    bool integer(long long& value);
    // A number, integer or real, as a whole token.
    std::optional<double> number();
    // The same, passed over: whether there is one.
    bool skipNumber();
    // A name as written, with its slash: only names without # escapes, whose
    // bytes are what they mean.
    std::optional<std::string_view> name();
    // "n g R".
    std::optional<ObjectRef> reference();

    // From "<<" to its matching ">>", over nested dictionaries, strings and
    // comments. False where the text ends first.
    bool dictionary();
    // One whole value, as skipValue, where only its extent is wanted: an
    // array, a dictionary or a string passed over by passWhole.
    bool skipExtent();
    // One whole value of any kind, white space and comments first: false
    // where it is malformed or the text ends within it. The references in
    // it are added to `refs`, where given.
    bool skipValue(std::vector<ObjectRef>* refs = nullptr);
    // The same, noting where each reference stands in the text: from its
    // first digit to just past its "R".
    struct RefSpan {
        ObjectRef ref;
        size_t begin = 0, end = 0;
    };
    bool skipValue(std::vector<RefSpan>& spans);

    // A /Filter value that is flate alone: /FlateDecode, or it alone in an
    // array.
    bool flateFilter();

    // An array of references only, each added to `refs`.
    bool refArray(std::vector<ObjectRef>& refs);

    // "n g obj", white space and comments after it too.
    bool objectHead(int number, int generation);

private:
    // Whether a token ends here: at white space or a delimiter, or at the end
    // of a text that ends with its value.
    bool tokenEnds() const {
        return done() ? wholeText_ : scanner_bytes::kindOf(text_[i_]) != scanner_bytes::kOther;
    }
    bool literalString();
    bool hexString();
    bool skipValue(int depth, std::vector<ObjectRef>* refs);

    std::vector<RefSpan>* spans_ = nullptr;  // where skipValue notes references, if anywhere

    std::string_view text_;
    bool wholeText_ = false;
    size_t i_ = 0;
};

}  // namespace engine
