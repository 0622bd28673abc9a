/*
 * Reads back PDFs for the tests: structure through qpdf, and text and pixels through poppler. Each
 * function that takes a path opens the file afresh and turns an unreadable file or a missing page
 * into an empty, zero or negative result instead of throwing. The per-page qpdf queries share
 * withPage, which checks a 1-based page number and runs a lambda on that page. placements drives
 * DoWalker over a page's content, which tracks the q/Q matrix stack and reports each Do.
 * darkPixels joins render, mediaBox and pixelAt to sample a region given in PDF points.
 */
#include "support/pdf_inspect.h"

#ifndef POINTERHOLDER_TRANSITION
// Set before any qpdf header so qpdf's PointerHolder transition setting is fixed here; the #ifndef
// lets a build flag choose it instead.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <poppler-qt6.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <vector>

namespace pdf_inspect {
namespace {

// Warnings are suppressed so damaged inputs stay quiet; a file qpdf cannot parse throws and gives
// nullptr, which each caller maps to its own failure value.
std::unique_ptr<QPDF> openQpdf(const QString& path) {
    try {
        auto pdf = std::make_unique<QPDF>();
        pdf->setSuppressWarnings(true);
        pdf->processFile(QFile::encodeName(path).constData());
        return pdf;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Runs `fn` on page `page` of the file; returns `fallback` when anything fails.
template <typename T, typename Fn>
T withPage(const QString& path, int page, T fallback, Fn fn) {
    auto pdf = openQpdf(path);
    if (!pdf) return fallback;
    try {
        auto pages = QPDFPageDocumentHelper(*pdf).getAllPages();
        // Pages count from 1, so 0, negative numbers and numbers past the last page give the
        // fallback before any indexing.
        if (page < 1 || page > int(pages.size())) return fallback;
        // Exceptions thrown inside `fn` are caught below as well, so a malformed box or stream
        // also gives the fallback.
        return fn(*pdf, pages[size_t(page - 1)]);
    } catch (const std::exception&) {
        return fallback;
    }
}

// Normalises the corners: a box stored as [200 200 0 0] still gives x 0, y 0, width 200, height
// 200, with y kept upward as in PDF.
QRectF toRect(const QPDFObjectHandle::Rectangle& r) {
    return QRectF(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::abs(r.urx - r.llx),
                  std::abs(r.ury - r.lly));
}

// Anything other than a six-item array gives the identity, and non-numeric entries count as 0;
// PDF's [a b c d e f] maps in order onto QTransform's m11 m12 m21 m22 dx dy.
QTransform toTransform(QPDFObjectHandle arr) {
    if (!arr.isArray() || arr.getArrayNItems() != 6) return QTransform();
    double v[6];
    for (int i = 0; i < 6; ++i) {
        auto item = arr.getArrayItem(i);
        v[i] = item.isNumber() ? item.getNumericValue() : 0;
    }
    return QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
}

std::unique_ptr<Poppler::Document> openPoppler(const QString& path) {
    auto doc = Poppler::Document::load(path);
    // A locked document counts as unreadable; the antialiasing hints hold for every render made
    // from this document.
    if (!doc || doc->isLocked()) return nullptr;
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return doc;
}

// Walks a content stream: keeps the graphics-state stack of matrices and
// reports every Do with the matrix in force.
class DoWalker : public QPDFObjectHandle::ParserCallbacks {
public:
    // `base` is the matrix the stream starts under; `guard` counts how deep the form recursion has
    // gone.
    DoWalker(QPDFObjectHandle resources, QTransform base, int depth, bool nested, QList<Placement>& out,
             int guard)
        : resources_(resources), ctm_(base), depth_(depth), nested_(nested), out_(out), guard_(guard) {}

    // Operands arrive before their operator, so they pile up until an operator comes; they are
    // then cleared for every operator, including the ones ignored here.
    void handleObject(QPDFObjectHandle obj) override {
        if (!obj.isOperator()) {
            operands_.push_back(obj);
            return;
        }
        const std::string op = obj.getOperatorValue();
        if (op == "q") {
            stack_.push_back(ctm_);
        } else if (op == "Q") {
            // An unbalanced Q is ignored rather than popping an empty stack.
            if (!stack_.empty()) {
                ctm_ = stack_.back();
                stack_.pop_back();
            }
        } else if (op == "cm" && operands_.size() == 6) {
            auto arr = QPDFObjectHandle::newArray(operands_);
            // The given matrix is applied before the old one: "2 0 0 2 10 10 cm" under the
            // identity maps (1, 1) to (12, 12).
            ctm_ = toTransform(arr) * ctm_;
        } else if (op == "Do" && operands_.size() == 1 && operands_[0].isName()) {
            doXObject(operands_[0].getName());
        }
        operands_.clear();
    }
    void handleEOF() override {}

private:
    // Names missing from this stream's /XObject resources, and entries that are not streams, add
    // nothing.
    void doXObject(const std::string& name) {
        if (!resources_.isDictionary()) return;
        auto xobjects = resources_.getKey("/XObject");
        if (!xobjects.isDictionary()) return;
        auto x = xobjects.getKey(name);
        if (!x.isStream()) return;
        auto dict = x.getDict();
        Placement p;
        p.name = QString::fromStdString(name);
        p.ctm = ctm_;
        p.depth = depth_;
        p.objectId = x.getObjectID();
        p.isForm = dict.getKey("/Subtype").isName() && dict.getKey("/Subtype").getName() == "/Form";
        if (p.isForm) {
            p.matrix = toTransform(dict.getKey("/Matrix"));
            auto bbox = dict.getKey("/BBox");
            if (bbox.isRectangle()) p.bbox = toRect(bbox.getArrayAsRectangle());
        } else {
            // Images are drawn into the unit square, so the ctm alone sizes them and their matrix
            // stays the identity.
            p.bbox = QRectF(0, 0, 1, 1);
        }
        // The /Matrix is applied first, then the ctm, and mapRect takes the axis-aligned bounds;
        // an image under "100 0 0 50 20 30 cm" lands at (20, 30, 100, 50).
        p.onPage = (p.matrix * p.ctm).mapRect(p.bbox);
        out_.append(p);
        // The parent is appended before its children, which keeps drawing order. The guard stops
        // at 16 levels, so forms that draw themselves still end.
        if (p.isForm && nested_ && guard_ < 16) {
            // The inner walker starts under the combined matrix so its placements are in page
            // space, and it uses the form's own /Resources; a form without them finds no XObjects.
            DoWalker inner(dict.getKey("/Resources"), p.matrix * p.ctm, depth_ + 1, true, out_, guard_ + 1);
            QPDFObjectHandle::parseContentStream(x, &inner);
        }
    }

    QPDFObjectHandle resources_;
    QTransform ctm_;
    int depth_;
    bool nested_;
    QList<Placement>& out_;
    int guard_;
    std::vector<QPDFObjectHandle> operands_;
    std::vector<QTransform> stack_;
};

}  // namespace

int pageCount(const QString& path) {
    auto pdf = openQpdf(path);
    if (!pdf) return -1;
    try {
        return int(QPDFPageDocumentHelper(*pdf).getAllPages().size());
    } catch (const std::exception&) {
        return -1;
    }
}

QRectF mediaBox(const QString& path, int page) {
    return withPage(path, page, QRectF(), [](QPDF&, QPDFPageObjectHelper& p) {
        return toRect(p.getMediaBox().getArrayAsRectangle());
    });
}

QRectF cropBox(const QString& path, int page) {
    return withPage(path, page, QRectF(), [](QPDF&, QPDFPageObjectHelper& p) {
        return toRect(p.getCropBox().getArrayAsRectangle());
    });
}

QRectF trimBox(const QString& path, int page) {
    return withPage(path, page, QRectF(), [](QPDF&, QPDFPageObjectHelper& p) {
        return toRect(p.getTrimBox().getArrayAsRectangle());
    });
}

// /Rotate is looked up through the page tree. A missing or non-integer value reads 0, and the
// value is returned unnormalised, so 450 stays 450; -1 means only an unreadable file or a missing
// page.
int rotation(const QString& path, int page) {
    return withPage(path, page, -1, [](QPDF&, QPDFPageObjectHelper& p) {
        auto r = p.getAttribute("/Rotate", false);
        return r.isInteger() ? r.getIntValueAsInt() : 0;
    });
}

double userUnit(const QString& path, int page) {
    return withPage(path, page, -1.0, [](QPDF&, QPDFPageObjectHelper& p) {
        // Read from the page dictionary alone, with no inheritance.
        auto unit = p.getObjectHandle().getKey("/UserUnit");
        return unit.isNumber() ? unit.getNumericValue() : 1.0;
    });
}

QString pageText(const QString& path, int page) {
    auto doc = openPoppler(path);
    if (!doc || page < 1 || page > doc->numPages()) return {};
    auto p = doc->page(page - 1);
    // An empty QRectF asks poppler for the text of the whole page.
    return p ? p->text(QRectF()) : QString();
}

QList<TextBox> textBoxes(const QString& path, int page) {
    QList<TextBox> out;
    auto doc = openPoppler(path);
    if (!doc || page < 1 || page > doc->numPages()) return out;
    auto p = doc->page(page - 1);
    if (!p) return out;
    const double h = p->pageSizeF().height();
    for (const auto& tb : p->textList()) {
        const QRectF r = tb->boundingBox();
        // Poppler's boxes run with y down from the top, so they are flipped by the page height: a
        // word from top 10 to bottom 30 on a 200-high page gets y 170.
        out.append({tb->text(), QRectF(r.left(), h - r.bottom(), r.width(), r.height())});
    }
    return out;
}

QImage render(const QString& path, int page, double dpi) {
    auto doc = openPoppler(path);
    if (!doc || page < 1 || page > doc->numPages()) return {};
    auto p = doc->page(page - 1);
    if (!p) return {};
    return p->renderToImage(dpi, dpi);
}

int darkPixels(const QString& path, int page, const QRectF& rect, double dpi) {
    const QImage image = render(path, page, dpi);
    // The MediaBox height feeds pixelAt's flip, which assumes an unrotated page.
    const double height = mediaBox(path, page).height();
    int dark = 0;
    // Steps of 72/dpi points, one per pixel: at 72 dpi a 10-by-10 rect samples 100 positions.
    for (double y = rect.top(); y < rect.bottom(); y += 72.0 / dpi)
        for (double x = rect.left(); x < rect.right(); x += 72.0 / dpi)
            if (isDark(pixelAt(image, x, y, height, dpi))) ++dark;
    return dark;
}

double meanDifference(const QImage& a, const QImage& b) {
    // Two null images also have equal sizes, so the isNull check gives them 255 as well.
    if (a.size() != b.size() || a.isNull()) return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum +=
                std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
        }
    // Averaged over all three channels: for a 2-by-1 pair where one pixel differs by 30 in red
    // alone, the result is 30 / 6 = 5.
    return sum / (3.0 * a.width() * a.height());
}

QColor pixelAt(const QImage& image, double x, double y, double pageHeight, double dpi) {
    const int px = int(x * dpi / 72.0);
    // The y axis is flipped: at 72 dpi on a 200-high page, point (10, 190) is pixel (10, 10).
    // Points off the image give an invalid QColor, which isDark, isWhite and isRed all reject.
    const int py = int((pageHeight - y) * dpi / 72.0);
    if (image.isNull() || px < 0 || py < 0 || px >= image.width() || py >= image.height()) return QColor();
    return image.pixelColor(px, py);
}

bool isDark(const QColor& c) { return c.isValid() && c.red() < 100 && c.green() < 100 && c.blue() < 100; }
bool isWhite(const QColor& c) { return c.isValid() && c.red() > 230 && c.green() > 230 && c.blue() > 230; }
bool isRed(const QColor& c) { return c.isValid() && c.red() > 180 && c.green() < 90 && c.blue() < 90; }

QByteArray contentStream(const QString& path, int page) {
    return withPage(path, page, QByteArray(), [](QPDF&, QPDFPageObjectHelper& p) {
        QByteArray out;
        for (auto& s : p.getPageContents()) {
            // Generalized filters such as Flate are decoded; the newline after each stream keeps
            // tokens at the end of one stream from joining the next.
            auto data = s.getStreamData(qpdf_dl_generalized);
            out.append(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize()));
            out.append('\n');
        }
        return out;
    });
}

QList<Placement> placements(const QString& path, int page, bool nested) {
    return withPage(path, page, QList<Placement>(), [nested](QPDF&, QPDFPageObjectHelper& p) {
        QList<Placement> out;
        // Resources are found through the page tree; the walk starts at the identity, at depth 0
        // and with guard 0.
        DoWalker walker(p.getAttribute("/Resources", false), QTransform(), 0, nested, out, 0);
        p.parseContents(&walker);
        return out;
    });
}

bool qpdfCheck(const QString& path, QString* log) {
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    // qpdf must be on the PATH; it gets 120 seconds. The merged channels put its stderr in the log
    // too, and any nonzero exit code fails.
    if (!proc.waitForFinished(120000)) {
        if (log) *log = QStringLiteral("qpdf did not finish");
        return false;
    }
    if (log) *log = QString::fromLocal8Bit(proc.readAll());
    return proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

int highestObjectNumber(const QString& path) {
    auto pdf = openQpdf(path);
    if (!pdf) return -1;
    try {
        int highest = 0;
        QPDFObjectHandle size = pdf->getTrailer().getKey("/Size");
        // Starts from /Size less one; cross-reference entries can raise it, so /Size 10 with an
        // entry for object 12 gives 12.
        if (size.isInteger()) highest = int(size.getIntValue()) - 1;
        for (const auto& [og, entry] : pdf->getXRefTable()) highest = std::max(highest, og.getObj());
        return highest;
    } catch (const std::exception&) {
        return -1;
    }
}

size_t decodedObjectStreamBytes(const QString& path) {
    auto pdf = openQpdf(path);
    if (!pdf) return 0;
    try {
        std::set<int> streams;
        for (const auto& [object, entry] : pdf->getXRefTable())
            if (entry.getType() == 2) streams.insert(entry.getObjStreamNumber());
        size_t bytes = 0;
        for (const int number : streams) bytes += pdf->getObjectByID(number, 0).getStreamData()->getSize();
        return bytes;
    } catch (const std::exception&) {
        return 0;
    }
}

int countObjects(const QString& path, const QString& typeOrSubtype) {
    auto pdf = openQpdf(path);
    if (!pdf) return -1;
    const std::string want = typeOrSubtype.toStdString();
    int n = 0;
    try {
        for (auto& obj : pdf->getAllObjects()) {
            // Streams are matched through their dictionaries so image and form XObjects count, and
            // each object matching on /Type or /Subtype, or on both, adds one.
            auto dict = obj.isStream() ? obj.getDict() : obj;
            if (!dict.isDictionary()) continue;
            auto t = dict.getKey("/Type");
            auto st = dict.getKey("/Subtype");
            if ((t.isName() && t.getName() == want) || (st.isName() && st.getName() == want)) ++n;
        }
    } catch (const std::exception&) {
        return -1;
    }
    return n;
}

// Calls `take` with every dictionary of /Type `type` that has a name under
// `key`, that name given without its slash and subset tag; false when the
// file cannot be read.
template <class Take>
bool forNamed(const QString& path, const char* type, const char* key, Take take) {
    auto pdf = openQpdf(path);
    if (!pdf) return false;
    try {
        for (auto& obj : pdf->getAllObjects()) {
            if (!obj.isDictionary()) continue;
            auto t = obj.getKey("/Type");
            auto name = obj.getKey(key);
            if (!t.isName() || t.getName() != type || !name.isName()) continue;
            // mid(1) drops the slash. A subset tag is six letters and a '+', so only a '+' at
            // index 6 strips it: "ABCDEF+Foo" reads "Foo", but "Foo+Bar" is kept.
            QString text = QString::fromStdString(name.getName()).mid(1);
            const qsizetype plus = text.indexOf('+');
            if (plus == 6) text = text.mid(plus + 1);
            take(obj, text);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QStringList baseFonts(const QString& path) {
    QStringList names;
    if (!forNamed(path, "/Font", "/BaseFont", [&](QPDFObjectHandle&, const QString& name) { names << name; }))
        return {};
    names.sort();
    return names;
}

QList<EmbeddedFont> embeddedFonts(const QString& path) {
    QList<EmbeddedFont> fonts;
    const bool read =
        forNamed(path, "/FontDescriptor", "/FontName", [&](QPDFObjectHandle& obj, const QString& name) {
            EmbeddedFont font;
            font.name = name;
            for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
                auto file = obj.getKey(key);
                if (!file.isStream()) continue;
                // key + 1 drops the slash, and the subtype name keeps its own slash, giving
                // "FontFile3/OpenType"; if a descriptor has several program keys, the last one
                // found wins.
                font.program = QString::fromLatin1(key + 1);
                auto subtype = file.getDict().getKey("/Subtype");
                if (subtype.isName()) font.program += QString::fromStdString(subtype.getName());
            }
            if (!font.program.isEmpty()) fonts.append(font);
        });
    if (!read) return {};
    std::sort(fonts.begin(), fonts.end(),
              [](const EmbeddedFont& a, const EmbeddedFont& b) { return a.name < b.name; });
    return fonts;
}

}  // namespace pdf_inspect

namespace pdf_inspect {

QStringList colorSpaces(const QString& path, int page) {
    return withPage(path, page, QStringList(), [](QPDF&, QPDFPageObjectHelper& p) {
        QStringList out;
        // The /ColorSpace dictionary is found through the page tree; its keys come in sorted
        // order.
        auto resources = p.getAttribute("/Resources", false);
        auto spaces =
            resources.isDictionary() ? resources.getKey("/ColorSpace") : QPDFObjectHandle::newNull();
        if (!spaces.isDictionary()) return out;
        for (const auto& key : spaces.getKeys()) {
            auto cs = spaces.getKey(key);
            if (cs.isName()) {
                out.append(QString::fromStdString(cs.getName()));
                continue;
            }
            if (!cs.isArray() || cs.getArrayNItems() < 1) continue;
            QString text = QString::fromStdString(cs.getArrayItem(0).getName());
            // The second item is one colorant name for /Separation or an array of names for
            // /DeviceN.
            auto names = cs.getArrayNItems() > 1 ? cs.getArrayItem(1) : QPDFObjectHandle::newNull();
            if (names.isName()) text += ' ' + QString::fromStdString(names.getName());
            if (names.isArray())
                for (auto& n : names.aitems()) text += ' ' + QString::fromStdString(n.getName());
            // The fifth item of a DeviceN array is its attributes dictionary, where /Colorants
            // lives.
            if (cs.getArrayNItems() > 4 && cs.getArrayItem(4).isDictionary()) {
                auto colorants = cs.getArrayItem(4).getKey("/Colorants");
                if (colorants.isDictionary()) {
                    text += " colorants:";
                    for (const auto& c : colorants.getKeys()) text += ' ' + QString::fromStdString(c);
                }
            }
            out.append(text);
        }
        return out;
    });
}

}  // namespace pdf_inspect
