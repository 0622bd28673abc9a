#include "pdf_info/page_analysis.h"

#include "engine/pdf_engine.h"

#include <QFileInfo>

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
        result.message = "Unable to read " + name +
                         "\nThe file is damaged, protected by a password, has no pages or is not a PDF file.";
        return result;
    }
    const int count = engine.GetInPageCount();
    if (count < 1) {
        result.message = name + " has no pages.";
        return result;
    }

    // Templates need a document to live in; this one is never written.
    engine.CreateNewPDF();
    for (int i = 1; i <= count; ++i) {
        const int templ = engine.ImportPage(i);
        const int orientation = engine.GetInOrientation(i);
        if (templ < 0 || orientation < 0) {
            engine.CloseFile();
            engine.FreePDF();
            result.message = "Unable to read page " + QString::number(i) + " of " + name + ".";
            return result;
        }
        result.analysis.add_page(engine.GetTemplWidth(templ), engine.GetTemplHeight(templ), orientation);
    }
    engine.CloseFile();
    engine.FreePDF();
    result.ok = true;
    return result;
}
