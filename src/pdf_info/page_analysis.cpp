#include "pdf_info/page_analysis.h"

#include "engine/pdf_engine.h"
#include "shared/file_messages.h"

#include <QFileInfo>

#include <algorithm>

void PageAnalysis::add_page(double w, double h, double r) {
    pg_w.push_back(w);
    pg_h.push_back(h);
    pg_r.push_back(r);
    ++page_count;
    if (page_count == 1) {
        min_wd = max_wd = w;
        min_ht = max_ht = h;
        return;
    }
    if (w != pg_w[1] || h != pg_h[1]) diff_size = true;
    if (r != pg_r[1]) diff_rot = true;
    if (w > max_wd) max_wd = w;
    if (h > max_ht) max_ht = h;
    if (w < min_wd) min_wd = w;
    if (h < min_ht) min_ht = h;
}

AnalysisResult analyze(const QString& path, PdfEngine& engine) {
    AnalysisResult result;
    const QString name = QFileInfo(path).fileName();
    // The settings the information run has always made; they stay on the
    // engine object for the jobs that follow.
    engine.SetImportFlags(0x0FFFFFFEu | 0x80000000u);
    engine.SetUseGlobalImpFiles(true);
    if (engine.OpenImportFile(path, 0, QString()) < 0) {
        result.message = file_messages::open_refused(engine, name);
        return result;
    }
    const int count = engine.GetInPageCount();
    if (count < 1) {
        engine.FreePDF();
        result.message = file_messages::no_pages(name);
        return result;
    }

    // The report needs each page's box and turn only, so a page whose content
    // cannot be decoded is measured like any other.
    for (int i = 1; i <= count; ++i) {
        const double w = std::max(engine.GetInPageWidth(i), 0.0);
        const double h = std::max(engine.GetInPageHeight(i), 0.0);
        const int orientation = std::max(engine.GetInOrientation(i), 0);
        result.analysis.add_page(w, h, orientation);
    }
    // Nothing was made; the import file is let go.
    engine.FreePDF();
    result.ok = true;
    return result;
}
