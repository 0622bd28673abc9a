#pragma once

// What the work-and-turn and work-and-tumble tests share besides the n-up
// writer fixture: their base job and a reader of the placed pages of a
// written sheet (where each landed, which side of its cell the page's head
// faces, and the page number printed on it).
#include "nup_write_fixture.h"

namespace turn_tumble_test {

using namespace nup_write_test;

struct PlacedPage {
    QRectF rect;     // x, y lower-left, y up
    char top = '?';  // the cell side the page's head faces: T, B, L or R
    QString label;   // the page number printed in the middle of the page
};

// The placed pages of sheet `page`, in drawing order.
inline QList<PlacedPage> placed_pages(const QString& pdf, int page) {
    const QList<pdf_inspect::TextBox> words = pdf_inspect::textBoxes(pdf, page);
    QList<PlacedPage> out;
    for (const pdf_inspect::Placement& p : pdf_inspect::placements(pdf, page)) {
        if (!p.isForm) continue;
        PlacedPage placed;
        placed.rect = p.onPage;
        placed.top = head_side(p);
        const QRectF& r = placed.rect;
        QStringList label;
        for (const pdf_inspect::TextBox& w : words)
            if (r.contains(w.box.center())) label << w.text;
        placed.label = label.join(QLatin1Char(' '));
        out.push_back(placed);
    }
    return out;
}

inline QStringList labels(const QList<PlacedPage>& pages) {
    QStringList out;
    for (const PlacedPage& p : pages) out << p.label;
    return out;
}

inline QString tops(const QList<PlacedPage>& pages) {
    QString out;
    for (const PlacedPage& p : pages) out += QLatin1Char(p.top);
    return out;
}

class PairedWriterTest : public NupWriterTest {
protected:
    // A 1000 x 700 sheet and print area, no gaps, nothing ticked.
    static NupJob base_job(const QString& in) {
        NupJob j;
        j.pdf_in = in;
        j.sh_wd = j.prt_wd = 1000;
        j.sh_ht = j.prt_ht = 700;
        j.cut_marks = false;
        j.auto_rotate = false;
        j.duplex = true;
        return j;
    }
};

}  // namespace turn_tumble_test
