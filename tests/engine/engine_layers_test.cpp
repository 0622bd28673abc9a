// Layers (optional content) of the files whose pages an output shows: a layer
// a file hides by default stays hidden in the output, however its pages got
// there (placed as forms or imported whole) and however the output is
// written (carrying its one input, or whole).
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QImage>

#include <set>
#include <string>

#include "engine/pdf_engine.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// `pages` pages of 200 x 200 pt, each drawing a red square on the layer
// `shown` and a green one on the layer `hidden`, which the file's default
// configuration turns off. With `baseOff` the file starts from every layer
// off and turns `shown` on instead. Written with object streams or without.
bool makeLayeredPdf(const QString& path, int pages, const std::string& shown, const std::string& hidden,
                    bool baseOff = false, bool objectStreams = false) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        auto group = [&](const std::string& name) {
            return pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /OCG /Name (" + name + ") >>"));
        };
        QPDFObjectHandle on = group(shown), off = group(hidden);
        auto groups = QPDFObjectHandle::newArray({on, off});
        auto config = QPDFObjectHandle::newDictionary();
        config.replaceKey("/Order", QPDFObjectHandle::newArray({on, off}));
        if (baseOff) {
            config.replaceKey("/BaseState", QPDFObjectHandle::newName("/OFF"));
            config.replaceKey("/ON", QPDFObjectHandle::newArray({on}));
        } else {
            config.replaceKey("/OFF", QPDFObjectHandle::newArray({off}));
        }
        auto properties = QPDFObjectHandle::newDictionary();
        properties.replaceKey("/OCGs", groups);
        properties.replaceKey("/D", config);
        pdf.getRoot().replaceKey("/OCProperties", pdf.makeIndirectObject(properties));
        for (int p = 0; p < pages; ++p) {
            auto page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>");
            auto resources = QPDFObjectHandle::newDictionary();
            auto props = QPDFObjectHandle::newDictionary();
            props.replaceKey("/S", on);
            props.replaceKey("/H", off);
            resources.replaceKey("/Properties", props);
            page.replaceKey("/Resources", resources);
            page.replaceKey("/Contents", pdf.newStream("/OC /S BDC 1 0 0 rg 20 20 60 60 re f EMC\n"
                                                       "/OC /H BDC 0 1 0 rg 100 100 80 80 re f EMC\n"));
            QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
        }
        const QByteArray out = QFile::encodeName(path);
        QPDFWriter w(pdf, out.constData());
        w.setObjectStreamMode(objectStreams ? qpdf_o_generate : qpdf_o_disable);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A copy of `path` whose last startxref points at the wrong place: readers
// rebuild its cross-reference table, so an output is written whole.
bool makeRebuiltCopy(const QString& path, const QString& copy) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = in.readAll();
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) return false;
    bytes.insert(at + 10, '1');
    QFile out(copy);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

struct Layers {
    std::set<std::string> groups;  // /Name of every group listed
    std::set<std::string> off;     // ... of those off by default, base state included
    bool found = false;
};

// The layers of the output's catalog, as a reader takes them by default.
Layers layersOf(const QString& path) {
    Layers l;
    try {
        QPDF pdf;
        const QByteArray name = QFile::encodeName(path);
        pdf.processFile(name.constData());
        QPDFObjectHandle props = pdf.getRoot().getKey("/OCProperties");
        if (!props.isDictionary()) return l;
        l.found = true;
        QPDFObjectHandle config = props.getKey("/D");
        const bool baseOff = config.getKey("/BaseState").isNameAndEquals("/OFF");
        std::set<QPDFObjGen> on, off;
        for (const auto& [key, set] : {std::pair{"/ON", &on}, std::pair{"/OFF", &off}}) {
            QPDFObjectHandle list = config.getKey(key);
            if (list.isArray())
                for (auto& g : list.aitems()) set->insert(g.getObjGen());
        }
        for (auto& g : props.getKey("/OCGs").aitems()) {
            const std::string n = g.getKey("/Name").getUTF8Value();
            l.groups.insert(n);
            if (off.count(g.getObjGen()) || (baseOff && !on.count(g.getObjGen()))) l.off.insert(n);
        }
    } catch (const std::exception&) {
    }
    return l;
}

// Pixels of the green a hidden layer draws, and of the red a shown one draws.
std::pair<int, int> greenAndRed(const QImage& image) {
    int green = 0, red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            green += c.green() > 150 && c.red() < 100 && c.blue() < 100;
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    }
    return {green, red};
}

// Each import file's pages placed as forms, two to a sheet.
int placeAll(PdfEngine& e, const QStringList& inputs, const QString& out) {
    e.SetUseGlobalImpFiles(inputs.size() > 1);
    e.CreateNewPDF(out);
    for (const QString& in : inputs) {
        if (e.OpenImportFile(in) < 0) return -1;
        for (int p = 1; p <= e.GetInPageCount(); ++p) {
            if (p % 2 == 1) {
                e.Append();
                e.SetPageWidth(420);
                e.SetPageHeight(210);
            }
            const int t = e.ImportPage(p);
            if (t <= 0 || e.PlaceTemplate(t, 5 + 205 * ((p - 1) % 2), 5, 200, 200) <= 0) return -1;
        }
    }
    return e.CloseFile();
}

// Each import file's pages imported whole, one after another.
int importAll(PdfEngine& e, const QStringList& inputs, const QString& out) {
    e.SetUseGlobalImpFiles(true);
    e.CreateNewPDF(out);
    for (const QString& in : inputs) {
        if (e.OpenImportFile(in) < 0 || e.ImportPDFFile(e.GetPageCount() + 1) <= 0) return -1;
    }
    return e.CloseFile();
}

TEST(EngineLayers, ALayerHiddenInItsFileStaysHiddenInTheOutput) {
    TempFolder tmp;
    const QString a = tmp.file("a.pdf"), b = tmp.file("b.pdf"), packed = tmp.file("packed.pdf");
    const QString packedB = tmp.file("packed-b.pdf");
    const QString rebuilt = tmp.file("rebuilt.pdf"), baseOff = tmp.file("base-off.pdf");
    ASSERT_TRUE(makeLayeredPdf(a, 4, "A shown", "A hidden"));
    ASSERT_TRUE(makeLayeredPdf(b, 2, "B shown", "B hidden"));
    ASSERT_TRUE(makeLayeredPdf(packed, 4, "A shown", "A hidden", false, true));
    ASSERT_TRUE(makeLayeredPdf(packedB, 2, "B shown", "B hidden", false, true));
    ASSERT_TRUE(makeLayeredPdf(baseOff, 2, "C shown", "C hidden", true));
    ASSERT_TRUE(makeRebuiltCopy(a, rebuilt));
    const struct {
        const char* name;
        QStringList inputs;
        bool whole;  // pages imported whole rather than placed
        std::set<std::string> groups, off;
    } cases[] = {
        {"one file placed (carried)", {a}, false, {"A shown", "A hidden"}, {"A hidden"}},
        {"one file in object streams placed", {packed}, false, {"A shown", "A hidden"}, {"A hidden"}},
        {"one file placed, written whole", {rebuilt}, false, {"A shown", "A hidden"}, {"A hidden"}},
        {"one file starting from all off", {baseOff}, true, {"C shown", "C hidden"}, {"C hidden"}},
        {"two files placed",
         {a, b},
         false,
         {"A shown", "A hidden", "B shown", "B hidden"},
         {"A hidden", "B hidden"}},
        {"two files imported whole",
         {a, b},
         true,
         {"A shown", "A hidden", "B shown", "B hidden"},
         {"A hidden", "B hidden"}},
        {"two files in object streams imported whole",
         {packed, packedB},
         true,
         {"A shown", "A hidden", "B shown", "B hidden"},
         {"A hidden", "B hidden"}},
        {"files of different base states",
         {a, baseOff},
         true,
         {"A shown", "A hidden", "C shown", "C hidden"},
         {"A hidden", "C hidden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = tmp.file(QString(c.name).replace(' ', '_') + ".pdf");
        PdfEngine e;
        ASSERT_GT(c.whole ? importAll(e, c.inputs, out) : placeAll(e, c.inputs, out), 0)
            << e.GetErrorMessage().toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        const Layers layers = layersOf(out);
        ASSERT_TRUE(layers.found);
        EXPECT_EQ(layers.groups, c.groups);
        EXPECT_EQ(layers.off, c.off);
        for (int page = 1; page <= pdf_inspect::pageCount(out); ++page) {
            SCOPED_TRACE(page);
            const auto [green, red] = greenAndRed(pdf_inspect::render(out, page, 36));
            EXPECT_EQ(green, 0);
            EXPECT_GT(red, 0);
        }
    }
}

// A file without layers adds none, and an output of no page from a layered
// file shows none of its layers.
TEST(EngineLayers, OnlyTheFilesWhosePagesAreShownGiveLayers) {
    TempFolder tmp;
    const QString a = tmp.file("a.pdf"), out = tmp.file("out.pdf");
    ASSERT_TRUE(makeLayeredPdf(a, 2, "A shown", "A hidden"));
    PdfEngine e;
    e.CreateNewPDF(out);
    ASSERT_GE(e.OpenImportFile(a), 0);
    ASSERT_GT(e.ImportPage(1), 0);  // made a template, never placed
    e.Append();
    e.Rectangle(10, 10, 50, 50, PdfEngine::fmFill);
    ASSERT_GT(e.CloseFile(), 0);
    EXPECT_FALSE(layersOf(out).found);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

}  // namespace
