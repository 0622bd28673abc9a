#pragma once

// Operators for a content stream, formatted on the stack. Drawing calls come
// by the thousand (marks on every sheet), so a shape is written without heap
// allocations: numbers go through std::to_chars into a local buffer and the
// finished text reaches the page's content in one append. Every number is
// checked as it is added, so a rejected one throws before the page sees
// anything of the call.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Matrix;

// The largest magnitude a number of ours may have: the largest integer of
// the 32-bit readers. Past it readers clamp, misread or reject a number (and
// from 2^63 on, a whole number written without decimals does not parse at
// all), while no page of ours needs anything near it: a page side is at most
// 14,400.
constexpr double kMaxContentNumber = 2147483647.0;

// Writes v as a content-stream number (at most four decimals, no exponent)
// into buf, which must hold kMaxNumChars, and returns the end. Throws
// EngineError for NaN and infinities (the call fails, nothing of it is
// written) and NumberRefused for magnitudes past kMaxContentNumber.
constexpr size_t kMaxNumChars = 352;
char* formatNum(char* buf, double v);
// Throws, as formatNum would, if any value is not one it writes.
void requireFinite(std::initializer_list<double> values);

class Ops {
public:
    Ops() = default;
    Ops(const Ops&) = delete;
    Ops& operator=(const Ops&) = delete;

    // A number operand, separated by a space from what comes before it.
    Ops& num(double v);
    Ops& num(double a, double b) { return num(a).num(b); }
    // The six operands of a matrix, "a b c d e f".
    Ops& matrix(const Matrix& m);
    // Text as it stands: operators with their own spaces and line ends.
    Ops& text(std::string_view s);

    std::string_view view() const { return big_.empty() ? std::string_view(small_, n_) : big_; }

private:
    void put(const char* s, size_t n);
    char small_[512];
    size_t n_ = 0;
    std::string big_;  // used once the text outgrows small_
};

}  // namespace engine
