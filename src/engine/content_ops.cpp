// Number formatting and the stack buffer behind content-stream operators.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/content_ops.h"
#include "engine/matrix.h"

namespace engine {

char* formatNum(char* buf, double v) {
    requireFinite({v});
    if (std::abs(v) < 0.00005) {
        *buf = '0';
        return buf + 1;
    }
    // Fixed notation with four decimals, as "%.4f" writes it, without the
    // locale lookups and temporary strings of printf.
    const auto r = std::to_chars(buf, buf + kMaxNumChars, v, std::chars_format::fixed, 4);
    char* end = r.ptr;
    while (end > buf && end[-1] == '0') --end;
    if (end > buf && end[-1] == '.') --end;
    return end;
}

void requireFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) throw EngineError("a number is not finite");
        if (std::abs(v) > kMaxContentNumber) {
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            throw NumberRefused("a number is too large for a PDF reader: " + std::string(buf, r.ptr));
        }
    }
}

Ops& Ops::num(double v) {
    char buf[kMaxNumChars + 1];
    char* p = buf;
    const std::string_view sofar = view();
    if (!sofar.empty() && sofar.back() != ' ' && sofar.back() != '\n') *p++ = ' ';
    p = formatNum(p, v);
    put(buf, size_t(p - buf));
    return *this;
}

Ops& Ops::matrix(const Matrix& m) {
    return num(m.m11()).num(m.m12()).num(m.m21()).num(m.m22()).num(m.dx()).num(m.dy());
}

Ops& Ops::text(std::string_view s) {
    put(s.data(), s.size());
    return *this;
}

void Ops::put(const char* s, size_t n) {
    if (big_.empty() && n_ + n <= sizeof small_) {
        std::memcpy(small_ + n_, s, n);
        n_ += n;
        return;
    }
    if (big_.empty()) big_.assign(small_, n_);
    big_.append(s, n);
}

}  // namespace engine
