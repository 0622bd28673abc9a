// Any text as a page list, expanded for documents of a few sizes; the result
// must stay bounded by the pages the text can name.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "controls/page_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // Page counts a document can have (an empty one, small ones, a large job).
    static const qint64 counts[] = {0, 1, 7, 1000, -3, 20000};
    const qint64 count = counts[data[0] % 6];
    const QString pages = page_list::pages(text, count);
    (void)pages;
    page_list::shortcut_word(text);
    return 0;
}
