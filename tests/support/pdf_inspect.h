#pragma once

// Reading back what a writer wrote: structure through qpdf, text and pixels
// through poppler. Every function opens the file afresh and never throws;
// an unreadable file gives an empty or negative answer.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace pdf_inspect {

// Page count, or -1 when qpdf cannot read the file.
int pageCount(const QString& path);

// Boxes of page `page` (from 1) in points, x/y the lower-left corner (y up).
// Inherited boxes are resolved; CropBox falls back to the MediaBox, TrimBox
// to the CropBox. A null QRectF when the page does not exist.
QRectF mediaBox(const QString& path, int page);
QRectF cropBox(const QString& path, int page);
QRectF trimBox(const QString& path, int page);
// /Rotate of the page as stored (inherited values resolved), or -1.
int rotation(const QString& path, int page);
// /UserUnit of the page as stored (1 where it has none), or -1.
double userUnit(const QString& path, int page);

// The page's text as poppler extracts it.
QString pageText(const QString& path, int page);
struct TextBox {
    QString text;
    QRectF box;  // points, PDF orientation: x/y the lower-left corner, y up
};
// Words with their boxes (poppler's text layout, page rotation not applied).
QList<TextBox> textBoxes(const QString& path, int page);

// The page rendered by poppler at `dpi` with its /Rotate applied, on white.
QImage render(const QString& path, int page, double dpi = 72);
// The colour at point (x, y) in PDF points of an unrotated page of height
// `pageHeight` rendered at `dpi` (y up, as in the content).
QColor pixelAt(const QImage& image, double x, double y, double pageHeight, double dpi = 72);
// Roughly: dark (each channel below 100), white (each above 230), or a
// clearly red pixel (red high, green and blue low).
// Mean difference of two pictures of the same size per colour channel,
// 0..255 (255 where their sizes differ or a picture is missing).
double meanDifference(const QImage& a, const QImage& b);

bool isDark(const QColor& c);
// The dark pixels of page `page` rendered at `dpi` inside `rect`, given in
// points from the page's lower-left corner: whether something is drawn there.
int darkPixels(const QString& path, int page, const QRectF& rect, double dpi = 72);
bool isWhite(const QColor& c);
bool isRed(const QColor& c);

// The decoded content of page `page`, all content streams joined.
QByteArray contentStream(const QString& path, int page);

// An XObject drawn by a `Do` on the page.
struct Placement {
    QString name;         // the resource name, e.g. "/Fm0"
    bool isForm = false;  // a form XObject (a placed page) rather than an image
    QTransform ctm;       // the matrix in force at the Do (page space)
    QTransform matrix;    // the form's /Matrix (identity for images)
    QRectF bbox;          // the form's /BBox (unit square for images)
    QRectF onPage;        // bbox through matrix and ctm: where it lands on the page
    int depth = 0;        // 0 drawn by the page itself, 1 by a form drawn by the page, ...
    int objectId = 0;     // the XObject's object number (shared objects share it)
};
// XObjects drawn by the page, in drawing order; `nested` also walks into
// forms (their placements report the combined matrix).
QList<Placement> placements(const QString& path, int page, bool nested = false);

// Runs `qpdf --check` on the file: true when it reports neither errors nor
// warnings. `log`, when given, receives qpdf's output.
bool qpdfCheck(const QString& path, QString* log = nullptr);

// The highest object number the file's cross-reference gives (its /Size
// less one): what a reader that numbers objects up to a limit must take.
// -1 when the file cannot be read.
int highestObjectNumber(const QString& path);

// The bytes the file's object streams hold decoded, all together: what an
// engine reading all its objects decodes. 0 when the file cannot be read.
size_t decodedObjectStreamBytes(const QString& path);

// Number of objects of a given /Type or /Subtype value (e.g. "/FontDescriptor",
// "/Image", "/Form", "/ExtGState", "/Shading") in the whole file, counting each
// indirect object once: a test that something is stored once however often it
// is used.
int countObjects(const QString& path, const QString& typeOrSubtype);

// The /BaseFont of every font object in the file, without a subset tag
// ("ABCDEF+LiberationSans" reads "LiberationSans"), sorted.
QStringList baseFonts(const QString& path);

// Every font descriptor of the file with an embedded font program: its
// /FontName without the subset tag, and how the program is stored
// ("FontFile2", "FontFile3/OpenType", ...). Sorted by name.
struct EmbeddedFont {
    QString name;
    QString program;
};
QList<EmbeddedFont> embeddedFonts(const QString& path);

}  // namespace pdf_inspect

namespace pdf_inspect {

// The colour spaces listed in page `page`'s resources, one text each: the
// family followed by its colorants, e.g. "/Separation /Orange" or
// "/DeviceN /White /Orange /Violet /Black"; a DeviceN space with a
// /Colorants attribute adds " colorants:" and their names.
QStringList colorSpaces(const QString& path, int page);

}  // namespace pdf_inspect

namespace pdf_inspect {

// The fields of the widgets on the file's pages, page by page, each field
// once, by its full name ("group.kid"); with `listedOnly`, only those the
// form's /Fields reaches. Empty when the file cannot be read.
QStringList fieldNames(const QString& path, bool listedOnly = false);

// The annotations that do not name the page they sit on as their /P, one
// text each ("page 2: /Screen"); empty when all do.
QStringList annotationsOffTheirPage(const QString& path);

}  // namespace pdf_inspect
