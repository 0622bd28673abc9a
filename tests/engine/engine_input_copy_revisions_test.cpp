// Outputs that carry an import file updated after it was first written (an
// incremental update appended): the output's cross-reference agrees with
// every object the carried bytes hold, object streams included, whatever the
// file's last section says of itself.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QImage>

#include <map>
#include <string>

#include "engine/pdf_engine.h"
#include "support/file_bytes.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

// Rewrites `path` with qpdf: its pages and the rest in object streams, or
// with a plain cross-reference table.
bool rewrite(const QString& path, bool objectStreams) {
    try {
        QPDF pdf;
        const QByteArray name = QFile::encodeName(path), temp = name + ".tmp";
        pdf.processFile(name.constData());
        QPDFWriter w(pdf, temp.constData());  // the writer keeps the name: it must outlive it
        w.setObjectStreamMode(objectStreams ? qpdf_o_generate : qpdf_o_disable);
        w.write();
    } catch (const std::exception&) {
        return false;
    }
    QFile::remove(path);
    return QFile::rename(path + ".tmp", path);
}

// Appends an update to `path`: `objects` (number -> the object's value)
// written anew, then a cross-reference stream, stored plainly, for them and
// itself that points back at the file's last section. With `selfAtZero` the
// stream gives its own entry offset 0, as some writers do.
bool appendUpdate(const QString& path, const std::map<int, std::string>& objects, bool selfAtZero) {
    QByteArray bytes = bytesOf(path);
    int size = 0;
    std::string root;
    try {
        QPDF pdf;
        const QByteArray name = QFile::encodeName(path);
        pdf.processFile(name.constData());
        size = int(pdf.getTrailer().getKey("/Size").getIntValue());
        root = pdf.getTrailer().getKey("/Root").unparse();
    } catch (const std::exception&) {
        return false;
    }
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) return false;
    const long long prev = bytes.mid(at + 9, 24).trimmed().split('\n').first().trimmed().toLongLong();
    std::map<int, long long> offsets;
    bytes += "\n";
    for (const auto& [number, text] : objects) {
        offsets[number] = bytes.size();
        bytes += QByteArray::fromStdString(std::to_string(number) + " 0 obj\n" + text + "\nendobj\n");
    }
    const int self = size;
    const long long start = bytes.size();
    offsets[self] = selfAtZero ? 0 : start;
    std::string index, data;
    for (const auto& [number, offset] : offsets) {
        index += std::to_string(number) + " 1 ";
        data += char(1);
        for (int b = 3; b >= 0; --b) data += char((offset >> (8 * b)) & 0xff);
        data += std::string(2, '\0');
    }
    bytes += QByteArray::fromStdString(
        std::to_string(self) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(size + 1) + " /Root " + root +
        " /Prev " + std::to_string(prev) + " /Index [" + index + "] /W [1 4 2] /Length " +
        std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\nstartxref\n" +
        std::to_string(start) + "\n%%EOF\n");
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The number of page `page`'s dictionary and its text with `extra` added.
std::pair<int, std::string> pageText(const QString& path, int page, const std::string& extra) {
    QPDF pdf;
    const QByteArray name = QFile::encodeName(path);
    pdf.processFile(name.constData());
    QPDFObjectHandle dict = QPDFPageDocumentHelper(pdf).getAllPages().at(size_t(page - 1)).getObjectHandle();
    std::string text = dict.shallowCopy().unparse();
    text.insert(text.rfind(">>"), extra + " ");
    return {dict.getObjGen().getObj(), text};
}

int typeOf(const QString& path, int number) {
    QPDF pdf;
    const QByteArray name = QFile::encodeName(path);
    pdf.processFile(name.constData());
    return pdf.getXRefTable().at(QPDFObjGen(number, 0)).getType();
}

TEST(EngineInputCopyRevisions, AnOutputCarryingAnUpdatedFileAgreesWithEveryObjectItKeeps) {
    TempFolder tmp;
    const struct {
        const char* name;
        bool objectStreams;  // the first revision keeps its pages in object streams
        bool pageUpdated;    // the update writes page 2 anew, turned
        bool selfAtZero;
    } cases[] = {
        {"a page replaced whose older copy stays in an object stream", true, true, false},
        {"the last section giving its own offset as 0", false, false, true},
        {"both", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString in = tmp.file(QString(c.name).replace(' ', '_') + ".pdf");
        const QString out = tmp.file(QString(c.name).replace(' ', '_') + "_out.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(in, 6, 200, 300));
        ASSERT_TRUE(rewrite(in, c.objectStreams));
        std::map<int, std::string> update;
        int pageNumber = 0;
        if (c.pageUpdated) {
            const auto [number, text] = pageText(in, 2, "/Rotate 90");
            pageNumber = number;
            ASSERT_EQ(typeOf(in, number), 2);  // the older copy is in an object stream
            update[number] = text;
        }
        ASSERT_TRUE(appendUpdate(in, update, c.selfAtZero));
        QString log;
        ASSERT_TRUE(pdf_inspect::qpdfCheck(in, &log)) << log.toStdString();
        if (c.pageUpdated) {
            ASSERT_EQ(typeOf(in, pageNumber), 1);
        }

        PdfEngine e;
        e.CreateNewPDF(out);
        ASSERT_GE(e.OpenImportFile(in), 0);
        EXPECT_EQ(e.GetInOrientation(2), c.pageUpdated ? 90 : 0);  // the update is what is read
        e.Append();
        for (int p = 1; p <= 6; ++p) {
            const int t = e.ImportPage(p);
            ASSERT_GT(t, 0);
            ASSERT_GT(e.PlaceTemplate(t, 100 * ((p - 1) % 3), 150 * ((p - 1) / 3), 100, 150), 0);
        }
        ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        // Carried: the input's own revisions are still in the output.
        EXPECT_GT(bytesOf(out).count("%%EOF"), 1);
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        EXPECT_EQ(pdf_inspect::placements(out, 1).size(), 6);
        const QImage sheet = pdf_inspect::render(out, 1, 20);
        int red = 0;  // each page's marker is drawn
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x) red += pdf_inspect::isRed(sheet.pixelColor(x, y));
        EXPECT_GT(red, 6);
    }
}

}  // namespace
