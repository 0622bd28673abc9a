/*
 * Reads PDF syntax from a string_view with one cursor, i_, which each method moves past what it
 * recognises. Most methods put the cursor back where they started when they fail. The token
 * readers (keyword, integer, number, name, reference) are used by the value skippers. skipValue
 * walks a value recursively, up to kMostDepth levels, and can collect every "n g R" reference into
 * a vector, or as spans while spans_ is set. passWhole and dictionary only balance brackets and
 * strings, without parsing the values inside.
 */
#include "engine/pdf_scanner.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Nesting deeper than this is not what a page or stream dictionary holds.
constexpr int kMostDepth = 32;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Past the literal string at `at` of `text`: its own parentheses balanced,
// escapes passed. False where the text ends first (`at` then past its end).
bool passString(std::string_view text, size_t& at) {
    size_t i = at;  // kept apart from `at`, which the bytes read might alias
    int depth = 0;
    bool closed = false;
    // The first byte is taken to be the opening '(', so depth becomes 1. For "(a(b)c)", depth goes
    // 1, 2, 1, 0, and the loop stops just past the last ')'.
    while (!closed && i < text.size()) {
        const char c = text[i++];
        // A backslash makes the byte after it be skipped, so "\)" and "\(" do not change depth.
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            closed = --depth == 0;
        }
    }
    at = i;
    return closed;
}

}  // namespace

using scanner_bytes::kDelimiter;
using scanner_bytes::kindOf;
using scanner_bytes::kOther;
using scanner_bytes::kSpace;

bool PdfScanner::keyword(std::string_view word) {
    skipFill();
    const size_t start = i_;
    if (!take(word)) return false;
    // A regular character right after the word means the word is only the start of a longer token.
    // For example, "trueX" is not "true". The cursor then goes back, but only to the point after
    // the skipped fill.
    if (!done() && kindOf(text_[i_]) == kOther) {
        i_ = start;
        return false;
    }
    return true;
}

bool PdfScanner::integer(long long& value) {
    const size_t start = i_;
    // The loop reads no sign and at most 12 digits, so value fits in a long long. A longer run
    // fails at the tokenEnds check, because the byte after is still a digit.
    value = 0;
    while (!done() && isDigit(text_[i_]) && i_ - start < 12) value = value * 10 + (text_[i_++] - '0');
    if (i_ > start && tokenEnds()) return true;
    i_ = start;
    return false;
}

std::optional<double> PdfScanner::number() {
    const size_t start = i_;
    if (!skipNumber()) return std::nullopt;
    // The token is copied because strtod needs a NUL-terminated string, while the view has no
    // terminator.
    const std::string token(text_.substr(start, i_ - start));
    return std::strtod(token.c_str(), nullptr);
}

bool PdfScanner::skipNumber() {
    skipFill();
    const size_t start = i_;
    // An optional sign, then digits, then an optional '.' with more digits are read, with no
    // exponent. "-.5" and "3." pass, while "." and "+" fail because no digit is read.
    if (!done() && (text_[i_] == '+' || text_[i_] == '-')) ++i_;
    size_t digits = 0;
    while (!done() && isDigit(text_[i_])) ++i_, ++digits;
    if (!done() && text_[i_] == '.') {
        ++i_;
        while (!done() && isDigit(text_[i_])) ++i_, ++digits;
    }
    // A number ends at white space or a delimiter; the text's end may cut it.
    if (digits == 0 || digits > 40 || !tokenEnds()) {
        i_ = start;
        return false;
    }
    return true;
}

std::optional<std::string_view> PdfScanner::name() {
    skipFill();
    // The name that is returned keeps its leading '/'. A name with a '#' escape is refused whole,
    // and the cursor is put back.
    if (done() || text_[i_] != '/') return std::nullopt;
    const size_t start = i_++;
    while (!done() && kindOf(text_[i_]) == kOther) {
        if (text_[i_] == '#') {
            i_ = start;
            return std::nullopt;
        }
        ++i_;
    }
    if (!tokenEnds()) {
        i_ = start;
        return std::nullopt;
    }
    return text_.substr(start, i_ - start);
}

std::optional<ObjectRef> PdfScanner::reference() {
    skipFill();
    const size_t start = i_;
    long long n = 0, g = 0;
    if (integer(n)) {
        skipFill();
        // Most numbers are no references: the next token tells at once.
        if (!done() && isDigit(text_[i_]) && integer(g)) {
            skipFill();
            // The 'R' must stand alone, and n must be 1 to 2^30 − 1 while g must be below 65536.
            // "12 0 R" gives {12, 0}, but "12 0 obj" fails back to start.
            if (!done() && text_[i_] == 'R' && (i_ + 1 == text_.size() || kindOf(text_[i_ + 1]) != kOther) &&
                n > 0 && n < (1 << 30) && g < 65536) {
                ++i_;
                return ObjectRef{int(n), int(g)};
            }
        }
    }
    i_ = start;
    return std::nullopt;
}

bool PdfScanner::literalString() { return passString(text_, i_); }

bool PdfScanner::hexString() {
    // The first byte is taken to be '<'. Only hex digits and white space may come before the '>',
    // and any other byte returns false at once.
    ++i_;  // the '<'
    while (!done()) {
        const char c = text_[i_++];
        if (c == '>') return true;
        if (!isHexDigit(c) && !isPdfSpace(c)) return false;
    }
    return false;
}

bool PdfScanner::dictionary() {
    // Only the "<<" and ">>" depth is balanced here. "<< /A << /B 1 >> >>" goes to depth 2, then
    // 1, then 0.
    if (!take("<<")) return false;
    int depth = 1;
    while (!done()) {
        const char c = text_[i_];
        if (c == '(') {
            if (!literalString()) return false;
        } else if (c == '%') {
            skipFill();
        } else if (take("<<")) {
            ++depth;
        } else if (take(">>")) {
            if (--depth == 0) return true;
        } else if (c == '<') {
            const size_t close = text_.find('>', i_);
            if (close == std::string_view::npos) return false;
            i_ = close + 1;
        } else {
            ++i_;
        }
    }
    return false;
}

bool passWhole(std::string_view text, size_t& at) {
    const char* const p = text.data();
    const size_t n = text.size();
    size_t i = at;  // kept apart from `at`, which the bytes read might alias
    // Mostly an array of numbers and names, or a string with no escape or
    // parenthesis in it: its end found at once, and nothing in between that
    // would count (the other delimiters are passed below as they are here).
    if (i < n && (p[i] == '[' || p[i] == '(')) {
        const char close = p[i] == '[' ? ']' : ')';
        const void* end = std::memchr(p + i + 1, close, n - i - 1);
        if (end) {
            const size_t e = size_t(static_cast<const char*>(end) - p);
            size_t k = i + 1;
            const auto counts = [](char c) {
                return kindOf(c) == kDelimiter && (c == '(' || c == '%' || c == '[' || c == '<' || c == '>');
            };
            // In an array, any '(', '%', '[', '<' or '>' before the first ']' could hide or nest a
            // ']'. In a string, a '(' or a backslash could do the same for ')'. Either case falls
            // through to the full walk below. "[1 0 0 1 5 5]" ends here, at once.
            if (close == ']')
                while (k < e && !counts(p[k])) ++k;
            else
                while (k < e && p[k] != '(' && p[k] != '\\') ++k;
            if (k == e) {
                at = e + 1;
                return true;
            }
        }
    }
    // depth counts '[' and "<<" and drops on ']' and ">>". A top-level string or hex string ends
    // the walk as soon as it is passed, with depth 0. A stray closer takes depth below 0 and
    // returns false.
    int depth = 0;
    while (i < n) {
        const char c = p[i];
        if (kindOf(c) != kDelimiter) {
            ++i;
            continue;
        }
        // "<<" and ">>" need two equal bytes, and a single '<' is a hex string.
        const bool doubled = i + 1 < n && p[i + 1] == c;
        if (c == '(') {
            if (!passString(text, i)) return false;
        } else if (c == '%') {
            while (i < n && p[i] != '\n' && p[i] != '\r') ++i;
            continue;
        } else if (c == '[' || (c == '<' && doubled)) {
            ++depth;
            i += c == '[' ? 1 : 2;
            continue;
        } else if (c == ']' || (c == '>' && doubled)) {
            --depth;
            i += c == ']' ? 1 : 2;
        } else if (c == '<') {
            const size_t close = text.find('>', i);
            if (close == std::string_view::npos) return false;
            i = close + 1;
        } else {
            ++i;
            continue;
        }
        if (depth <= 0) {
            at = i;
            return depth == 0;
        }
    }
    return false;
}

bool PdfScanner::skipExtent() {
    skipFill();
    if (done()) return false;
    const char c = text_[i_];
    // Arrays, strings, hex strings and dictionaries go through passWhole, which collects no
    // references, and every other value goes through skipValue.
    if (c == '[' || c == '(' || c == '<') return passWhole(text_, i_);
    return skipValue();
}

bool PdfScanner::skipValue(std::vector<ObjectRef>* refs) { return skipValue(0, refs); }

bool PdfScanner::skipValue(std::vector<RefSpan>& spans) {
    // spans_ is set only for this call and cleared afterwards, so later skips record no spans.
    spans_ = &spans;
    const bool ok = skipValue(0, nullptr);
    spans_ = nullptr;
    return ok;
}

bool PdfScanner::skipValue(int depth, std::vector<ObjectRef>* refs) {
    if (depth > kMostDepth) return false;
    skipFill();
    if (done()) return false;
    const char c = text_[i_];
    if (c == '/') {
        ++i_;
        while (!done() && kindOf(text_[i_]) == kOther) ++i_;
        return tokenEnds();
    }
    if (c == '(') return literalString();
    if (take("<<")) {
        for (;;) {
            skipFill();
            if (take(">>")) return true;
            // Each entry has to be a '/' key followed by one value, and each is skipped one level
            // deeper.
            if (done() || text_[i_] != '/' || !skipValue(depth + 1, refs) || !skipValue(depth + 1, refs))
                return false;
        }
    }
    if (c == '<') return hexString();
    if (c == '[') {
        ++i_;
        for (;;) {
            skipFill();
            if (take("]")) return true;
            if (!skipValue(depth + 1, refs)) return false;
        }
    }
    if (isDigit(c)) {
        // A whole number is read once: "n g R" where two follow it, a number
        // of its own otherwise.
        const size_t start = i_;
        long long n = 0, g = 0;
        if (integer(n)) {
            const size_t number = i_;
            skipFill();
            if (!done() && isDigit(text_[i_]) && integer(g)) {
                skipFill();
                if (!done() && text_[i_] == 'R' &&
                    (i_ + 1 == text_.size() || kindOf(text_[i_ + 1]) != kOther) && n > 0 && n < (1 << 30) &&
                    g < 65536) {
                    ++i_;
                    const ObjectRef r{int(n), int(g)};
                    if (refs) refs->push_back(r);
                    if (spans_) spans_->push_back({r, start, i_});
                    return true;
                }
            }
            // When no reference follows, the cursor goes back to just after n, so a second number
            // is read as the next value: "[1 2 3]" gives three numbers.
            i_ = number;
            return true;
        }
    }
    // Signed or decimal numbers, and whole numbers too long for integer, are passed by skipNumber.
    // After those, only true, false and null are accepted.
    if (isDigit(c) || c == '+' || c == '-' || c == '.') return skipNumber();
    return keyword("true") || keyword("false") || keyword("null");
}

bool PdfScanner::flateFilter() {
    skipFill();
    // Only "/FlateDecode" or "[/FlateDecode]" is accepted, so a chain of several filters fails.
    const bool array = take("[");
    const std::optional<std::string_view> filter = name();
    if (!filter || *filter != "/FlateDecode") return false;
    skipFill();
    return !array || take("]");
}

bool PdfScanner::refArray(std::vector<ObjectRef>& refs) {
    skipFill();
    // Every element must be a reference, and "[]" succeeds with nothing added. On failure, the
    // references already pushed stay in refs.
    if (!take("[")) return false;
    for (;;) {
        skipFill();
        if (take("]")) return true;
        const std::optional<ObjectRef> r = reference();
        if (!r) return false;
        refs.push_back(*r);
    }
}

bool PdfScanner::objectHead(int number, int generation) {
    const size_t start = i_;
    long long n = 0, g = 0;
    // No fill is skipped before n, so the cursor must already be on the object number. Both
    // numbers must match exactly, with only white space before "obj".
    if (integer(n) && n == number) {
        skipSpace();
        if (integer(g) && g == generation) {
            skipSpace();
            if (take("obj")) {
                skipFill();
                return true;
            }
        }
    }
    i_ = start;
    return false;
}

}  // namespace engine
