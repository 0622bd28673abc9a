// Any text as the page text of combine's "Insert Second PDF after page" and
// "Replace pages", for a first file of any page count from 0 to INT_MAX (the
// first four bytes). A span given must lie in the file: 0 <= head <= count;
// an insert goes in right after `head`, exactly the page the text names; a
// replace starts at the first page it names, removes at least one page and
// none past the last. A text refused
// gets its message.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "combine/page_span.h"
#include "shared/units.h"

namespace {

void check(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    const int count = int(raw % (uint32_t(std::numeric_limits<int>::max()) + 1));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));

    // The page the text names, as the operator reads it: its leading number,
    // fraction dropped.
    const double named = std::trunc(Module1::val(text));
    const auto insert = page_span::insert_after(text, count);
    check(insert.has_value() == (named >= 0 && named <= count));
    if (insert) {
        check(insert->head >= 0 && insert->head <= count);
        check(insert->head == named);
        check(insert->tail_start == qint64(insert->head) + 1);
    } else {
        check(!page_span::insert_refused(text, QStringLiteral("first.pdf"), count).isEmpty());
    }

    const auto replace = page_span::replace_pages(text, count);
    if (replace) {
        check(replace->head >= 0 && replace->head <= count);
        const qint64 removed = replace->tail_start - replace->head - 1;
        check(removed >= 1);
        check(replace->tail_start <= qint64(count) + 1);
        // It starts at the first page the text names.
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        check(replace->head + 1 == std::trunc(Module1::val(dash < 0 ? text : text.left(dash))));
    } else {
        check(!page_span::replace_refused(text, QStringLiteral("first.pdf"), count).isEmpty());
    }
    return 0;
}
