#pragma once

// Small PDF files made on the spot for tests: good inputs with known page
// sizes, rotations and a visible label per page, and the bad inputs every
// reader must survive. All functions return false when the file could not be
// written.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pdf_fixtures {

struct PagePlan {
    double width = 595.28;  // MediaBox [0 0 width height]
    double height = 841.89;
    int rotate = 0;                 // /Rotate of the page (written as given)
    QString label;                  // drawn large in the middle with Helvetica; empty: the page number
    std::optional<QRectF> cropBox;  // x, y, w, h in points (y up)
    std::optional<QRectF> trimBox;
    // /UserUnit of the page: the size of its unit in points (the boxes above
    // are in its units). Written in place, or as a reference to a number
    // object (a page that is not read straight from the file's bytes).
    std::optional<double> userUnit;
    bool userUnitByReference = false;
    // A filled square of `markerSize` points in the lower-left corner of the
    // MediaBox, in `markerColor` (RGB), so a rendering shows where that
    // corner went. markerSize 0 leaves it out.
    double markerSize = 40;
    QColor markerColor = QColor(255, 0, 0);
};

// A PDF with one page per plan. Every page has its own content stream and
// shares one Helvetica font object.
bool makePdf(const QString& path, const QList<PagePlan>& pages);
// `count` pages of the same size, labelled 1, 2, ...
bool makePdf(const QString& path, int count, double width = 595.28, double height = 841.89);

// A file that starts like a PDF but whose body is cut and scrambled beyond repair.
bool makeDamagedPdf(const QString& path);
// A good one-page PDF that needs the user password `password` to open.
bool makeEncryptedPdf(const QString& path, const QString& password = QStringLiteral("secret"));
// A syntactically valid PDF whose page tree has no pages.
bool makeEmptyPdf(const QString& path);
// A two-page PDF that opens, but whose page 2 content stream cannot be
// decoded (its Flate data is garbage); page 1 is good.
bool makeBadContentPdf(const QString& path);
// A content stream's bytes as the file stores them, with its /Filter and
// /DecodeParms as PDF text ("" for none).
struct StoredStream {
    std::string bytes;
    std::string filter;
    std::string parms;
};
// A PDF with one 200 x 200 page per entry, drawn by the streams given (an
// array of them where there are several), each stored byte for byte: the
// writer neither compresses nor decodes them.
bool makeStoredContentPdf(const QString& path, const std::vector<std::vector<StoredStream>>& pages);
// A text file with a .pdf name.
bool makeNonPdf(const QString& path);
// Pads the shorter of two PDF files with line ends after its end, so both are
// of one size (for a file put in another's place that its size does not
// tell apart). False when either cannot be read or written.
bool padToSameSize(const QString& a, const QString& b);

// One page of three objects: the catalog, the page tree and the page,
// which has neither content nor resources.
bool makeBarePagePdf(const QString& path);
// `pages` pages of 200 x 200 points, each with its own content stream and
// `links` link annotations (each an object of its own) listed in place in
// its /Annots; one font for all. 3 + pages x (2 + links) objects.
bool makeAnnotatedPdf(const QString& path, int pages, int links);

// Image files: a solid `width` x `height` picture in `color`, written by Qt
// (format from the extension: .jpg, .png, .tif).
bool makeImage(const QString& path, int width, int height, const QColor& color);
// A CMYK JPEG (Adobe-style, four components) of solid ink amounts 0..255.
bool makeCmykJpeg(const QString& path, int width, int height, int c, int m, int y, int k);

}  // namespace pdf_fixtures
