#pragma once

#include <QString>

#include <vector>

class PdfEngine;

// What the information window finds out about one PDF: its page count, every
// page's size and orientation, the extremes, and whether the pages differ.
struct PageAnalysis {
    int page_count = 0;
    // Index 0 holds 0 so that page i sits at index i.
    std::vector<double> pg_w{0.0};
    std::vector<double> pg_h{0.0};
    std::vector<double> pg_r{0.0};
    double min_wd = 0;
    double min_ht = 0;
    double max_wd = 0;
    double max_ht = 0;
    // Some page's width or height differs from page 1's.
    bool diff_size = false;
    // Some page's orientation differs from page 1's.
    bool diff_rot = false;

    // Adds the next page (width and height in points as the engine's template
    // gives them, orientation in degrees). Every page is compared with page 1,
    // exactly; widths and heights keep their extremes each on its own.
    void add_page(double w, double h, double r);
};

// The outcome of reading a file: the analysis, or the message that says why
// there is none.
struct AnalysisResult {
    bool ok = false;
    QString message;
    PageAnalysis analysis;
};

// Reads every page's size and orientation of `path` through the engine, from
// the page's boxes and /Rotate alone, so a page whose content is damaged is
// still reported; nothing is written. A file the engine cannot open (no PDF,
// damaged beyond repair, protected by a password) or one without pages gives
// a message (file_messages) and no analysis, so the window never shows
// figures that belong to no file.
AnalysisResult analyze(const QString& path, PdfEngine& engine);
