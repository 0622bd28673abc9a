// Outputs that carry their one import file's objects as they stand (each
// placed page's content turned in place into its form, the file's pages left
// out, the new objects added) and the cases written whole instead.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <cstring>

#include "engine/pdf_engine.h"
#include "support/file_bytes.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

enum class Xref { Table, Stream, Linearized };

// `count` pages of 200 x 300 pt, each with a picture of its own (noise, so it
// stays large when compressed) and a line of text: content is a small part
// of such a file, as in a brochure or a photo book. Page `bad` (1-based, 0
// for none) gets content that cannot be decoded.
bool makePictureBook(const QString& path, int count, Xref xref, const TempFolder& tmp, int bad = 0) {
    const QString drawn = tmp.file("drawn.pdf");
    {
        PdfEngine e;
        e.CreateNewPDF(drawn);
        for (int p = 1; p <= count; ++p) {
            QImage noise(64, 64, QImage::Format_RGB32);
            QRandomGenerator noiseSource{quint32(p)};
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, noiseSource.generate() | 0xff000000u);
            const QString picture = tmp.file(QString("noise%1.png").arg(p));
            if (!noise.save(picture)) return false;
            e.Append();
            e.SetPageWidth(200);
            e.SetPageHeight(300);
            e.InsertImageEx(20, 100, 160, 160, picture, 1);
            e.SetFont("Arial", 1280, 14, true, 39);
            e.WriteText(20, 40, QString("Page %1").arg(p));
        }
        if (e.CloseFile() < 0) return false;
    }
    // Written again by qpdf in the kind of cross-reference asked for.
    try {
        QPDF pdf;
        const QByteArray in = QFile::encodeName(drawn);
        pdf.processFile(in.constData());
        if (bad > 0) {
            auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(size_t(bad - 1)).getObjectHandle();
            auto garbage = pdf.newStream(std::string("this is not zlib data at all"));
            garbage.getDict().replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
            page.replaceKey("/Contents", garbage);
        }
        const QByteArray out = QFile::encodeName(path);
        QPDFWriter w(pdf, out.constData());
        w.setObjectStreamMode(xref == Xref::Stream ? qpdf_o_generate : qpdf_o_disable);
        w.setLinearization(xref == Xref::Linearized);
        w.setCompressStreams(false);
        w.setDecodeLevel(qpdf_dl_none);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A copy of `path` whose last startxref points at the wrong place: readers
// rebuild its cross-reference table, qpdf with a warning.
bool makeRepairedCopy(const QString& path, const QString& copy) {
    QByteArray bytes = bytesOf(path);
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) return false;
    for (qsizetype i = at + 9; i < bytes.size(); ++i) {
        if (bytes[i] >= '0' && bytes[i] <= '9') {
            bytes[i] = bytes[i] == '1' ? '2' : '1';
        } else if (bytes[i] != '\n' && bytes[i] != '\r' && bytes[i] != ' ') {
            break;
        }
    }
    return writeBytes(copy, bytes);
}

// Why `out` does not carry the objects of `in` as they stand, or "" when it
// does: its last cross-reference section stands alone; the content stream of
// each page of `in` in `placed` (1-based; empty: all) is now a form at its own
// number with its data unchanged, and that of every other page is gone; no
// page of `in` is left (but in an object stream); the first picture of the
// pages keeps its number and its data.
std::string notCarried(const QString& out, const QString& in, const QList<int>& placed = {}) {
    // The section the last startxref points at stands alone (a linearized
    // input is carried whole, its own sections unused).
    const QByteArray bytes = bytesOf(out);
    const qsizetype startxref = bytes.lastIndexOf("startxref");
    const qint64 section = bytes.mid(startxref + 9, 24).trimmed().split('\n').first().trimmed().toLongLong();
    const QByteArray head = bytes.mid(section, 400);
    if (!head.contains("/Type/XRef") || head.left(head.indexOf("stream")).contains("/Prev"))
        return "the last cross-reference section does not stand alone";
    try {
        QPDF a, b;
        const QByteArray inName = QFile::encodeName(in), outName = QFile::encodeName(out);
        a.processFile(inName.constData());
        b.processFile(outName.constData());
        bool picture = false;
        int number = 0;
        for (auto& helper : QPDFPageDocumentHelper(a).getAllPages()) {
            QPDFObjectHandle page = helper.getObjectHandle();
            // Pages in an object stream stay in it, unused.
            const bool packed = a.getXRefTable().at(page.getObjGen()).getType() == 2;
            if (!packed && !b.getObject(page.getObjGen()).isNull())
                return "a page of the input is still there";
            QPDFObjectHandle content = page.getKey("/Contents");
            if (!placed.isEmpty() && !placed.contains(++number)) {
                if (!b.getObject(content.getObjGen()).isNull())
                    return "the content of a page not placed is still there";
                continue;
            }
            QPDFObjectHandle there = b.getObject(content.getObjGen());
            if (!there.isStream() || !there.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                return "the content of page " + page.getObjGen().unparse(' ') +
                       " is not a form at its number";
            if (there.getRawStreamData()->getSize() != content.getRawStreamData()->getSize())
                return "a form's data differs from its content's";
            for (auto [name, x] : helper.getImages()) {
                if (picture) break;
                picture = true;
                QPDFObjectHandle same = b.getObject(x.getObjGen());
                if (!same.isStream() || same.getRawStreamData()->getSize() != x.getRawStreamData()->getSize())
                    return "a picture did not keep its number";
            }
        }
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Why the cross-reference stream `out` ends with is not sound, or "" when it
// is: a row for every number below its /Size; the free numbers chained from
// 0 (generation 65535), each naming the next and the last naming 0; every
// object listed at an offset standing there; every object listed in an
// object stream in a stream the output lists at an offset, at a place it has.
std::string crossReferenceFault(const QString& out) {
    const QByteArray bytes = bytesOf(out);
    const qsizetype startxref = bytes.lastIndexOf("startxref");
    const qint64 section = bytes.mid(startxref + 9, 24).trimmed().split('\n').first().trimmed().toLongLong();
    const int self = bytes.mid(section, 24).split(' ').first().toInt();
    try {
        QPDF pdf;
        const QByteArray name = QFile::encodeName(out);
        pdf.processFile(name.constData());
        QPDFObjectHandle xref = pdf.getObjectByID(self, 0);
        if (!xref.isStream()) return "the last section is no stream";
        QPDFObjectHandle dict = xref.getDict();
        if (dict.hasKey("/Index")) return "the section lists a part of the numbers";
        const int size = int(dict.getKey("/Size").getIntValue());
        int w[3];
        for (int i = 0; i < 3; ++i) w[i] = int(dict.getKey("/W").getArrayItem(i).getIntValue());
        const std::shared_ptr<Buffer> data = xref.getStreamData(qpdf_dl_generalized);
        const size_t width = size_t(w[0] + w[1] + w[2]);
        if (data->getSize() != width * size_t(size)) return "not a row for every number";
        const auto field = [&](int row, int which) {
            const unsigned char* at = data->getBuffer() + size_t(row) * width;
            for (int i = 0; i < which; ++i) at += w[i];
            long long v = 0;
            for (int i = 0; i < w[which]; ++i) v = v * 256 + at[i];
            return v;
        };
        long long expectedFree = 0;  // the number the last free row named
        for (int obj = 0; obj < size; ++obj) {
            const long long type = field(obj, 0), two = field(obj, 1), three = field(obj, 2);
            const std::string where = " (object " + std::to_string(obj) + ")";
            if (type == 0) {
                if (obj != expectedFree) return "a free number out of the chain" + where;
                if (three != (obj == 0 ? 65535 : 1)) return "a free number's generation" + where;
                expectedFree = two;
                if (two != 0 && two <= obj) return "the chain does not go on upwards" + where;
            } else if (type == 1) {
                const QByteArray head = QByteArray::number(obj) + ' ' + QByteArray::number(three) + " obj";
                if (bytes.mid(two, head.size()) != head) return "an offset misses its object" + where;
            } else if (type == 2) {
                if (two >= size || field(int(two), 0) != 1) return "an object stream not listed" + where;
                QPDFObjectHandle stream = pdf.getObjectByID(int(two), 0);
                if (!stream.isStream() || !stream.getDict().getKey("/Type").isNameAndEquals("/ObjStm") ||
                    three >= stream.getDict().getKey("/N").getIntValue())
                    return "a place no object stream has" + where;
            } else {
                return "a row of an unknown type" + where;
            }
        }
        if (expectedFree != 0) return "the last free number does not name 0";
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

struct Job {
    QString input;
    QList<int> pages;         // import pages to place, four to a sheet; empty: all
    QString second;           // another import file to place one page of
    bool withPicture = true;  // a picture on the first sheet
    QString picture;
};

// An n-up-like job: pages four to a sheet (one turned), a mark line of text
// on every sheet and a picture on the first. Returns CloseFile's result.
int runJob(PdfEngine& e, const Job& job, const QString& out) {
    e.SetUseGlobalImpFiles(!job.second.isEmpty());
    e.CreateNewPDF(out);
    if (e.OpenImportFile(job.input) < 0) return -1;
    QList<int> pages = job.pages;
    if (pages.isEmpty())
        for (int p = 1; p <= e.GetInPageCount(); ++p) pages.append(p);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i % 4 == 0) {
            e.Append();
            e.SetPageWidth(420);
            e.SetPageHeight(620);
            e.SetFont("Arial", 1280, 8, true, 39);
            e.WriteText(10, 610, QString("Sheet %1").arg(i / 4 + 1));
            if (i == 0 && job.withPicture) e.InsertImageEx(380, 580, 30, 30, job.picture, 1);
        }
        int t = e.ImportPage(pages[i]);
        if (t <= 0) return -1;
        if (i == 1) t = e.RotateTemplate(t, 180);
        const int slot = int(i % 4);
        if (e.PlaceTemplate(t, 10 + (slot % 2) * 205, 10 + (slot / 2) * 305, 200, 300) <= 0) return -1;
    }
    if (!job.second.isEmpty()) {
        if (e.OpenImportFile(job.second) < 0) return -1;
        e.Append();
        const int t = e.ImportPage(1);
        if (t <= 0 || e.PlaceTemplate(t, 0, 0, 0, 0) <= 0) return -1;
    }
    return e.CloseFile();
}

class EngineInputCopy : public ::testing::TestWithParam<Xref> {
protected:
    TempFolder tmp;
    QString picture() {
        const QString path = tmp.file("mark.png");
        EXPECT_TRUE(pdf_fixtures::makeImage(path, 12, 12, QColor(0, 160, 0)));
        return path;
    }
};

// The same job on a clean file and on a copy whose cross-reference table is
// rebuilt when read: the first carries the file's objects, the second is
// written whole, and both draw the same sheets.
TEST_P(EngineInputCopy, AnOutputOfOneCleanFileCarriesItsObjectsAndDrawsTheSameAsAWholeOne) {
    const Xref kind = GetParam();
    const QString in = tmp.file("book.pdf"), repaired = tmp.file("repaired.pdf");
    ASSERT_TRUE(makePictureBook(in, 8, kind, tmp));
    // qpdf rebuilds a table, not cross-reference streams: the same book with
    // a table is the base of the copy.
    const QString table = tmp.file("table.pdf");
    ASSERT_TRUE(makePictureBook(table, 8, Xref::Table, tmp));
    ASSERT_TRUE(makeRepairedCopy(table, repaired));

    const QString carried = tmp.file("carried.pdf"), whole = tmp.file("whole.pdf");
    PdfEngine e;
    ASSERT_GT(runJob(e, {in, {}, {}, true, picture()}, carried), 0) << e.GetErrorMessage().toStdString();
    ASSERT_GT(runJob(e, {repaired, {}, {}, true, picture()}, whole), 0) << e.GetErrorMessage().toStdString();

    EXPECT_EQ(notCarried(carried, in), "");
    EXPECT_NE(notCarried(whole, repaired), "");
    EXPECT_EQ(crossReferenceFault(carried), "");
    EXPECT_EQ(bytesOf(whole).count("startxref"), 1);
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(carried, &log)) << log.toStdString();
    EXPECT_TRUE(pdf_inspect::qpdfCheck(whole, &log)) << log.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(carried), 2);
    ASSERT_EQ(pdf_inspect::pageCount(whole), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const auto placed = pdf_inspect::placements(carried, page);
        ASSERT_EQ(placed.size(), page == 1 ? 5 : 4);  // four pages, and the picture on the first sheet
        int forms = 0;
        for (const auto& p : placed) forms += p.isForm;
        EXPECT_EQ(forms, 4);  // the pages stay vector forms
        const QImage a = pdf_inspect::render(carried, page, 50), b = pdf_inspect::render(whole, page, 50);
        EXPECT_LT(pdf_inspect::meanDifference(a, b), 0.01);
        int drawn = 0;  // not two blank pictures
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) drawn += !pdf_inspect::isWhite(a.pixelColor(x, y));
        EXPECT_GT(drawn, a.width() * a.height() / 10);
    }
    // The output adds the sheets, not the input again.
    EXPECT_LT(bytesOf(carried).size(), bytesOf(in).size() * 105 / 100 + 60000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EngineInputCopy,
                         ::testing::Values(Xref::Table, Xref::Stream, Xref::Linearized),
                         [](const auto& info) {
                             return info.param == Xref::Table    ? "table"
                                    : info.param == Xref::Stream ? "stream"
                                                                 : "linearized";
                         });

TEST(EngineInputCopyCases, OnlyAnOutputOfMostOfACleanFileCarriesItsObjects) {
    TempFolder tmp;
    const QString book = tmp.file("book20.pdf"), other = tmp.file("other.pdf"), text = tmp.file("text.pdf");
    const QString repaired = tmp.file("repaired.pdf"), picture = tmp.file("mark.png");
    ASSERT_TRUE(makePictureBook(book, 20, Xref::Table, tmp));
    ASSERT_TRUE(makePictureBook(other, 1, Xref::Table, tmp));
    ASSERT_TRUE(makeRepairedCopy(book, repaired));
    ASSERT_TRUE(pdf_fixtures::makePdf(text, 8, 200, 300));  // page content is most of this file
    ASSERT_TRUE(pdf_fixtures::makeImage(picture, 12, 12, QColor(0, 160, 0)));
    QList<int> eighteen;
    for (int p = 1; p <= 18; ++p) eighteen.append(p);
    const struct {
        const char* name;
        Job job;
        bool carried;
    } cases[] = {
        {"every page", {book, {}, {}, true, picture}, true},
        {"18 of 20 pages", {book, eighteen, {}, true, picture}, true},
        {"a two-page extract", {book, {3, 4}, {}, true, picture}, false},
        {"two import files, each placed whole", {book, {}, other, true, picture}, true},
        {"a rebuilt cross-reference", {repaired, {}, {}, true, picture}, false},
        // Each form takes its content's place: nothing is written twice.
        {"content most of the file", {text, {}, {}, true, picture}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = tmp.file(QString("%1.pdf").arg(c.name).replace(' ', '_'));
        PdfEngine e;
        ASSERT_GT(runJob(e, c.job, out), 0) << e.GetErrorMessage().toStdString();
        EXPECT_EQ(notCarried(out, c.job.input, c.job.pages) == "", c.carried)
            << notCarried(out, c.job.input, c.job.pages);
        if (c.carried) {
            EXPECT_LT(bytesOf(out).size(), bytesOf(c.job.input).size() * 105 / 100 + 60000);
        }
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        const int placed = c.job.pages.isEmpty() ? 20 : int(c.job.pages.size());
        const int sheets = (c.job.input == text ? 8 : placed + 3) / 4 + (c.job.second.isEmpty() ? 0 : 1);
        EXPECT_EQ(pdf_inspect::pageCount(out), sheets);
    }
}

// Two pages drawn by one content stream: the first page's form takes the
// stream's place, the second's carries the content anew, and both draw as
// in an output written whole.
TEST(EngineInputCopyCases, PagesSharingOneContentStreamEachGetTheirForm) {
    TempFolder tmp;
    const QString book = tmp.file("book.pdf"), shared = tmp.file("shared.pdf"),
                  repaired = tmp.file("repaired.pdf");
    const QString picture = tmp.file("mark.png");
    ASSERT_TRUE(makePictureBook(book, 8, Xref::Table, tmp));
    ASSERT_TRUE(pdf_fixtures::makeImage(picture, 12, 12, QColor(0, 160, 0)));
    {
        QPDF pdf;
        const QByteArray in = QFile::encodeName(book), out = QFile::encodeName(shared);
        pdf.processFile(in.constData());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        pages.at(1).getObjectHandle().replaceKey("/Contents",
                                                 pages.at(0).getObjectHandle().getKey("/Contents"));
        QPDFWriter w(pdf, out.constData());
        w.setObjectStreamMode(qpdf_o_disable);
        w.write();
    }
    ASSERT_TRUE(makeRepairedCopy(shared, repaired));
    const QString carried = tmp.file("carried.pdf"), whole = tmp.file("whole.pdf");
    PdfEngine e;
    ASSERT_GT(runJob(e, {shared, {}, {}, false, picture}, carried), 0) << e.GetErrorMessage().toStdString();
    ASSERT_GT(runJob(e, {repaired, {}, {}, false, picture}, whole), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(notCarried(carried, shared), "");
    EXPECT_TRUE(pdf_inspect::qpdfCheck(carried));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        int forms = 0;
        for (const auto& p : pdf_inspect::placements(carried, page)) forms += p.isForm;
        EXPECT_EQ(forms, 4);
        EXPECT_LT(pdf_inspect::meanDifference(pdf_inspect::render(carried, page, 50),
                                              pdf_inspect::render(whole, page, 50)),
                  0.01);
    }
}

// A page whose content cannot be decoded is refused at import in a file that
// is otherwise carried, and the output made of the others is sound.
TEST(EngineInputCopyCases, ADamagedPageIsStillRefused) {
    TempFolder tmp;
    const QString book = tmp.file("book.pdf"), out = tmp.file("out.pdf");
    ASSERT_TRUE(makePictureBook(book, 20, Xref::Stream, tmp, 7));
    PdfEngine e;
    e.CreateNewPDF(out);
    ASSERT_GE(e.OpenImportFile(book), 0);
    EXPECT_LT(e.ImportPage(7), 0);
    EXPECT_FALSE(e.GetErrorMessage().isEmpty());
    EXPECT_LT(e.ImportPDFPage(7), 0);
    e.Append();
    for (int p = 1; p <= 20; ++p) {
        if (p == 7) continue;
        const int t = e.ImportPage(p);
        ASSERT_GT(t, 0);
        ASSERT_GT(e.PlaceTemplate(t, 0, 0, 20, 30), 0);
    }
    ASSERT_GT(e.CloseFile(), 0);
    QList<int> placed;
    for (int p = 1; p <= 20; ++p)
        if (p != 7) placed.append(p);
    EXPECT_EQ(notCarried(out, book, placed), "");
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

// An import file on another file system than the output's (memory here) is
// carried as well.
TEST(EngineInputCopyCases, AnImportFileOnAnotherFileSystemIsCarriedAsWell) {
    TempFolder tmp;
    QTemporaryDir memory(QStringLiteral("/dev/shm/ov-input-XXXXXX"));
    if (!memory.isValid()) GTEST_SKIP() << "no file system in memory here";
    const QString book = QDir(memory.path()).filePath("book.pdf"), out = tmp.file("out.pdf");
    const QString picture = tmp.file("mark.png");
    ASSERT_TRUE(makePictureBook(book, 8, Xref::Table, tmp));
    ASSERT_TRUE(pdf_fixtures::makeImage(picture, 12, 12, QColor(0, 160, 0)));
    PdfEngine e;
    ASSERT_GT(runJob(e, {book, {}, {}, true, picture}, out), 0) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(notCarried(out, book), "");
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
    EXPECT_EQ(pdf_inspect::pageCount(out), 2);
}

// A write cut short (the file size limit stands in for a full disk) fails,
// leaves no part of the new file behind and keeps the earlier output.
TEST(EngineInputCopyCases, AFailedWriteKeepsTheEarlierOutputAndLeavesNoHalfFile) {
    TempFolder tmp;
    const QString book = tmp.file("book.pdf"), picture = tmp.file("mark.png");
    ASSERT_TRUE(makePictureBook(book, 8, Xref::Table, tmp));
    ASSERT_TRUE(pdf_fixtures::makeImage(picture, 12, 12, QColor(0, 160, 0)));
    const QString folder = tmp.file("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = QDir(folder).filePath("sheets.pdf");
    PdfEngine e;
    ASSERT_GT(runJob(e, {book, {}, {}, true, picture}, out), 0);
    ASSERT_EQ(notCarried(out, book), "");
    const QByteArray earlier = bytesOf(out);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(bytesOf(book).size() / 2);  // the write stops halfway through the input's objects
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    PdfEngine again;
    const int result = runJob(again, {book, {}, {}, true, picture}, out);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_LT(result, 0);
    EXPECT_FALSE(again.GetErrorMessage().isEmpty());
    EXPECT_EQ(bytesOf(out), earlier);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"sheets.pdf"});
}

// The output is made for the import file as it was read: a file changed by
// another program before the output is written fails the write, and the
// earlier output stays.
TEST(EngineInputCopyCases, AnImportFileChangedBeforeTheWriteFailsIt) {
    TempFolder tmp;
    const QString book = tmp.file("book.pdf"), out = tmp.file("out.pdf");
    ASSERT_TRUE(makePictureBook(book, 8, Xref::Table, tmp));
    ASSERT_TRUE(writeBytes(out, "earlier"));
    PdfEngine e;
    e.CreateNewPDF(out);
    ASSERT_GE(e.OpenImportFile(book), 0);
    e.Append();
    for (int p = 1; p <= 8; ++p) {
        const int t = e.ImportPage(p);
        ASSERT_GT(t, 0);
        ASSERT_GT(e.PlaceTemplate(t, 0, 0, 20, 30), 0);
    }
    QFile grown(book);
    ASSERT_TRUE(grown.open(QIODevice::Append));
    ASSERT_EQ(grown.write("% appended by another program\n"), 30);
    grown.close();

    EXPECT_LT(e.CloseFile(), 0);
    EXPECT_TRUE(e.GetErrorMessage().contains("changed")) << e.GetErrorMessage().toStdString();
    EXPECT_EQ(bytesOf(out), QByteArray("earlier"));
}

// Whether object `number` of `in` (a stream) stands in `out` as object
// `number` + `base`, its data as it was.
bool carriedAt(const QString& in, const QString& out, int number, int base) {
    try {
        QPDF a, b;
        const QByteArray inName = QFile::encodeName(in), outName = QFile::encodeName(out);
        a.processFile(inName.constData());
        b.processFile(outName.constData());
        QPDFObjectHandle was = a.getObject(number, 0), is = b.getObject(number + base, 0);
        if (!was.isStream() || !is.isStream()) return false;
        const auto x = was.getRawStreamData(), y = is.getRawStreamData();
        return x->getSize() == y->getSize() && std::memcmp(x->getBuffer(), y->getBuffer(), x->getSize()) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// The object number of the first picture of `in`'s first page, and the
// size of its cross-reference (what the next file carried is renumbered by).
std::pair<int, int> firstPicture(const QString& in) {
    QPDF pdf;
    const QByteArray name = QFile::encodeName(in);
    pdf.processFile(name.constData());
    const int size = int(pdf.getTrailer().getKey("/Size").getIntValue());
    for (auto [key, image] : QPDFPageDocumentHelper(pdf).getAllPages().front().getImages())
        return {image.getObjGen().getObj(), size};
    return {0, size};
}

// Several files in one output: the largest carried as its bytes stand, the
// others object by object, renumbered after it, whether their pages are
// placed as forms or imported whole and whatever their cross-reference; the
// output draws what the same job written whole draws.
TEST(EngineInputCopyCases, SeveralFilesAreCarriedOneAfterAnother) {
    TempFolder tmp;
    const QString a = tmp.file("a.pdf"), b = tmp.file("b.pdf"), c = tmp.file("c.pdf");
    ASSERT_TRUE(makePictureBook(a, 8, Xref::Table, tmp));
    ASSERT_TRUE(makePictureBook(b, 5, Xref::Stream, tmp));
    ASSERT_TRUE(pdf_fixtures::makePdf(c, 3, 200, 300));  // resources written in the pages
    // The same files read with a rebuilt cross-reference (a table: qpdf
    // rebuilds no object streams), which outputs write whole.
    const QString bTable = tmp.file("b-table.pdf");
    ASSERT_TRUE(makePictureBook(bTable, 5, Xref::Table, tmp));
    QStringList rebuilt;
    for (const QString& in : {a, bTable, c}) {
        rebuilt << tmp.file("rebuilt-" + QFileInfo(in).fileName());
        ASSERT_TRUE(makeRepairedCopy(in, rebuilt.last()));
    }
    const auto [aPicture, aSize] = firstPicture(a);
    const int bPicture = firstPicture(b).first;
    // Each file's pages two to a sheet, or imported whole.
    const auto job = [](PdfEngine& e, const QStringList& inputs, bool whole, const QString& out) {
        e.SetUseGlobalImpFiles(true);
        e.CreateNewPDF(out);
        for (const QString& in : inputs) {
            if (e.OpenImportFile(in) < 0) return -1;
            for (int p = 1; p <= e.GetInPageCount(); ++p) {
                if (whole) {
                    if (e.ImportPDFPage(p) < 0) return -1;
                    continue;
                }
                if (p % 2 == 1) {
                    e.Append();
                    e.SetPageWidth(420);
                    e.SetPageHeight(320);
                }
                const int t = e.ImportPage(p);
                if (t <= 0 || e.PlaceTemplate(t, 10 + 205 * ((p - 1) % 2), 10, 200, 300) <= 0) return -1;
            }
        }
        return e.CloseFile();
    };
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "pages imported whole" : "pages placed as forms");
        const QString out = tmp.file(whole ? "whole-pages.pdf" : "forms.pdf");
        const QString reference = tmp.file(whole ? "whole-pages-ref.pdf" : "forms-ref.pdf");
        PdfEngine e;
        ASSERT_GT(job(e, {a, b, c}, whole, out), 0) << e.GetErrorMessage().toStdString();
        ASSERT_GT(job(e, rebuilt, whole, reference), 0) << e.GetErrorMessage().toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        EXPECT_EQ(crossReferenceFault(out), "");
        if (whole)
            EXPECT_TRUE(carriedAt(a, out, aPicture, 0));
        else
            EXPECT_EQ(notCarried(out, a), "");
        // The second file follows the first, renumbered.
        EXPECT_TRUE(carriedAt(b, out, bPicture, aSize));
        EXPECT_FALSE(carriedAt(b, reference, bPicture, aSize));
        EXPECT_LT(bytesOf(out).size(),
                  (bytesOf(a).size() + bytesOf(b).size() + bytesOf(c).size()) * 105 / 100 + 60000);
        const int pages = pdf_inspect::pageCount(out);
        ASSERT_EQ(pages, whole ? 16 : 9);
        ASSERT_EQ(pdf_inspect::pageCount(reference), pages);
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            EXPECT_LT(pdf_inspect::meanDifference(pdf_inspect::render(out, page, 30),
                                                  pdf_inspect::render(reference, page, 30)),
                      0.01);
        }
    }
}

// A picture book of three pages not written plainly enough to be carried
// object by object: the first picture's dictionary gains a key written with
// an escape, its length kept (the file's offsets stay right).
bool makeEscapedNameBook(const QString& path, const TempFolder& tmp) {
    if (!makePictureBook(path, 3, Xref::Table, tmp)) return false;
    QByteArray bytes = bytesOf(path);
    const qsizetype at = bytes.indexOf("/Subtype /Image /Type");
    if (at < 0) return false;
    bytes.replace(at, 21, "/Subtype/Image/T#79pe");
    return writeBytes(path, bytes);
}

// A file after the first that turns out not to be written plainly enough to
// be carried object by object (a stream's dictionary with an escaped name)
// has its objects copied instead; the output is still sound and complete.
TEST(EngineInputCopyCases, AFileThatCannotBeCarriedObjectByObjectIsCopied) {
    TempFolder tmp;
    const QString a = tmp.file("a.pdf"), b = tmp.file("b.pdf"), out = tmp.file("out.pdf");
    ASSERT_TRUE(makePictureBook(a, 8, Xref::Table, tmp));
    ASSERT_TRUE(makeEscapedNameBook(b, tmp));
    QString log;
    ASSERT_TRUE(pdf_inspect::qpdfCheck(b, &log)) << log.toStdString();
    PdfEngine e;
    ASSERT_GT(runJob(e, {a, {}, b, false, {}}, out), 0) << e.GetErrorMessage().toStdString();
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    EXPECT_EQ(notCarried(out, a), "");
    const auto [aPicture, aSize] = firstPicture(a);
    (void)aPicture;
    EXPECT_FALSE(carriedAt(b, out, firstPicture(b).first, aSize));
    ASSERT_EQ(pdf_inspect::pageCount(out), 3);
    int pictures = 0;  // the second file's page still draws its picture
    for (const auto& p : pdf_inspect::placements(out, 3, true)) pictures += !p.isForm;
    EXPECT_EQ(pictures, 1);
}

// A long output, whose finished sheets are kept beside it until it is
// written, carries its file as any other output: each placed page's content
// its form at its own number, every sheet in its place. So it does where a
// second file turns out not to be carried object by object and the output is
// written again.
TEST(EngineInputCopyCases, ALongOutputCarriesItsFileAroundTheSheetsKeptBesideIt) {
    constexpr int kSheets = 1100;  // past the count from which sheets are kept beside the output
    TempFolder tmp;
    const QString book = tmp.file("book.pdf"), escaped = tmp.file("escaped.pdf"),
                  picture = tmp.file("mark.png");
    ASSERT_TRUE(makePictureBook(book, 8, Xref::Table, tmp));
    ASSERT_TRUE(makeEscapedNameBook(escaped, tmp));
    ASSERT_TRUE(pdf_fixtures::makeImage(picture, 12, 12, QColor(0, 160, 0)));
    QList<int> pages;
    for (int i = 0; i < kSheets * 4; ++i) pages.append(i % 8 + 1);
    for (const QString& second : {QString(), escaped}) {
        SCOPED_TRACE(second.isEmpty() ? "one file" : "a second file copied");
        const QString out = tmp.file("long.pdf");
        PdfEngine e;
        ASSERT_GT(runJob(e, {book, pages, second, true, picture}, out), 0)
            << e.GetErrorMessage().toStdString();
        EXPECT_EQ(notCarried(out, book), "");
        EXPECT_EQ(crossReferenceFault(out), "");
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        const int sheets = kSheets + (second.isEmpty() ? 0 : 1);
        ASSERT_EQ(pdf_inspect::pageCount(out), sheets);
        for (const int sheet : {1, 999, 1000, 1001, kSheets}) {
            EXPECT_TRUE(pdf_inspect::pageText(out, sheet).contains(QString("Sheet %1\n").arg(sheet)))
                << sheet;
            EXPECT_EQ(pdf_inspect::mediaBox(out, sheet), QRectF(0, 0, 420, 620)) << sheet;
            int forms = 0;
            for (const auto& p : pdf_inspect::placements(out, sheet)) forms += p.isForm;
            EXPECT_EQ(forms, 4) << sheet;
        }
        if (second.isEmpty()) continue;
        int pictures = 0;  // the second file's page still draws its picture
        for (const auto& p : pdf_inspect::placements(out, sheets, true)) pictures += !p.isForm;
        EXPECT_EQ(pictures, 1);
    }
}

// A clean two-page file given an /Info dictionary, whose cross-reference
// then puts that dictionary (which nothing reads while an output is made)
// where the catalog stands.
bool makeMisplacedInfoFile(const QString& path, const TempFolder& tmp) {
    const QString book = tmp.file("book.pdf");
    if (!makePictureBook(book, 2, Xref::Table, tmp)) return false;
    int info = 0, root = 0;
    try {
        QPDF pdf;
        const QByteArray in = QFile::encodeName(book), out = QFile::encodeName(path);
        pdf.processFile(in.constData());
        auto dict = QPDFObjectHandle::newDictionary();
        dict.replaceKey("/Title", QPDFObjectHandle::newString("spare"));
        pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(dict));
        QPDFWriter w(pdf, out.constData());
        w.setObjectStreamMode(qpdf_o_disable);
        w.setCompressStreams(false);
        w.setDecodeLevel(qpdf_dl_none);
        w.write();
        QPDF written;
        written.processFile(out.constData());
        info = written.getTrailer().getKey("/Info").getObjectID();
        root = written.getRoot().getObjectID();
    } catch (const std::exception&) {
        return false;
    }
    QByteArray bytes = bytesOf(path);
    const qsizetype table = bytes.lastIndexOf("xref\n0 ");
    const qsizetype rows = bytes.indexOf('\n', table + 5) + 1;
    if (table < 0 || info <= 0 || root <= 0) return false;
    bytes.replace(rows + 20 * info, 10, bytes.mid(rows + 20 * root, 10));
    return writeBytes(path, bytes);
}

// An output never gives an offset where its object does not stand, even
// where the file it carries would lead it to: such a file is written whole.
TEST(EngineInputCopyCases, NoOffsetOfTheOutputMissesItsObject) {
    TempFolder tmp;
    const QString in = tmp.file("in.pdf"), out = tmp.file("out.pdf");
    ASSERT_TRUE(makeMisplacedInfoFile(in, tmp));
    PdfEngine e;
    ASSERT_GT(runJob(e, {in, {}, {}, false, {}}, out), 0) << e.GetErrorMessage().toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    EXPECT_EQ(pdf_inspect::pageCount(out), 1);  // both pages on one sheet
}

}  // namespace
