// Outputs written as an update of their one import file (its bytes as they
// are, the new objects appended) and the cases written whole instead.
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
#include <QImage>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <csignal>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

enum class Xref { Table, Stream };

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

// The output holds the input's bytes first and one cross-reference section more.
bool isUpdateOf(const QString& out, const QString& in) {
    const QByteArray o = bytesOf(out), i = bytesOf(in);
    return !i.isEmpty() && o.startsWith(i) && o.count("startxref") == i.count("startxref") + 1;
}

// The cross-reference section the file's last startxref points at is a stream.
bool lastXrefIsStream(const QString& path) {
    const QByteArray bytes = bytesOf(path);
    const qsizetype at = bytes.lastIndexOf("startxref");
    const qint64 offset = bytes.mid(at + 9, 24).trimmed().split('\n').first().trimmed().toLongLong();
    return !bytes.mid(offset, 4).startsWith("xref");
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

class EngineIncremental : public ::testing::TestWithParam<Xref> {
protected:
    TempFolder tmp;
    QString picture() {
        const QString path = tmp.file("mark.png");
        EXPECT_TRUE(pdf_fixtures::makeImage(path, 12, 12, QColor(0, 160, 0)));
        return path;
    }
};

// The same job on a clean file and on a copy whose cross-reference table is
// rebuilt when read: the first is appended to, the second written whole, and
// both draw the same sheets.
TEST_P(EngineIncremental, AnOutputOfOneCleanFileIsAnUpdateOfItAndDrawsTheSameAsAWholeOne) {
    const Xref kind = GetParam();
    const QString in = tmp.file("book.pdf"), repaired = tmp.file("repaired.pdf");
    ASSERT_TRUE(makePictureBook(in, 8, kind, tmp));
    // qpdf rebuilds a table, not cross-reference streams: the same book with
    // a table is the base of the copy.
    const QString table = tmp.file("table.pdf");
    ASSERT_TRUE(makePictureBook(table, 8, Xref::Table, tmp));
    ASSERT_TRUE(makeRepairedCopy(table, repaired));
    ASSERT_EQ(lastXrefIsStream(in), kind == Xref::Stream);

    const QString updated = tmp.file("updated.pdf"), whole = tmp.file("whole.pdf");
    PdfEngine e;
    ASSERT_GT(runJob(e, {in, {}, {}, true, picture()}, updated), 0) << e.GetErrorMessage().toStdString();
    ASSERT_GT(runJob(e, {repaired, {}, {}, true, picture()}, whole), 0) << e.GetErrorMessage().toStdString();

    EXPECT_TRUE(isUpdateOf(updated, in));
    EXPECT_EQ(lastXrefIsStream(updated), kind == Xref::Stream);  // the same kind as the input's
    EXPECT_FALSE(isUpdateOf(whole, repaired));
    EXPECT_EQ(bytesOf(whole).count("startxref"), 1);
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(updated, &log)) << log.toStdString();
    EXPECT_TRUE(pdf_inspect::qpdfCheck(whole, &log)) << log.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(updated), 2);
    ASSERT_EQ(pdf_inspect::pageCount(whole), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const auto placed = pdf_inspect::placements(updated, page);
        ASSERT_EQ(placed.size(), page == 1 ? 5 : 4);  // four pages, and the picture on the first sheet
        int forms = 0;
        for (const auto& p : placed) forms += p.isForm;
        EXPECT_EQ(forms, 4);  // the pages stay vector forms
        const QImage a = pdf_inspect::render(updated, page, 50), b = pdf_inspect::render(whole, page, 50);
        EXPECT_LT(pdf_inspect::meanDifference(a, b), 0.01);
        int drawn = 0;  // not two blank pictures
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) drawn += !pdf_inspect::isWhite(a.pixelColor(x, y));
        EXPECT_GT(drawn, a.width() * a.height() / 10);
    }
    // The update adds the sheets, not the input again.
    EXPECT_LT(bytesOf(updated).size(), bytesOf(in).size() * 105 / 100 + 60000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EngineIncremental, ::testing::Values(Xref::Table, Xref::Stream),
                         [](const auto& info) { return info.param == Xref::Table ? "table" : "stream"; });

TEST(EngineIncrementalCases, OnlyAnOutputOfMostOfOneCleanFileIsAppendedToIt) {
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
        bool update;
    } cases[] = {
        {"every page", {book, {}, {}, true, picture}, true},
        {"18 of 20 pages", {book, eighteen, {}, true, picture}, true},
        {"a two-page extract", {book, {3, 4}, {}, true, picture}, false},
        {"two import files", {book, {}, other, true, picture}, false},
        {"a rebuilt cross-reference", {repaired, {}, {}, true, picture}, false},
        {"content most of the file", {text, {}, {}, true, picture}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = tmp.file(QString("%1.pdf").arg(c.name).replace(' ', '_'));
        PdfEngine e;
        ASSERT_GT(runJob(e, c.job, out), 0) << e.GetErrorMessage().toStdString();
        EXPECT_EQ(isUpdateOf(out, c.job.input), c.update);
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
        const int placed = c.job.pages.isEmpty() ? 20 : int(c.job.pages.size());
        const int sheets = (c.job.input == text ? 8 : placed + 3) / 4 + (c.job.second.isEmpty() ? 0 : 1);
        EXPECT_EQ(pdf_inspect::pageCount(out), sheets);
    }
}

// A page whose content cannot be decoded is refused at import in a file that
// is otherwise appended to, and the output made of the others is sound.
TEST(EngineIncrementalCases, ADamagedPageIsStillRefused) {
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
    EXPECT_TRUE(isUpdateOf(out, book));
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
}

// A write cut short (the file size limit stands in for a full disk) fails,
// leaves no part of the new file behind and keeps the earlier output.
TEST(EngineIncrementalCases, AFailedWriteKeepsTheEarlierOutputAndLeavesNoHalfFile) {
    TempFolder tmp;
    const QString book = tmp.file("book.pdf"), picture = tmp.file("mark.png");
    ASSERT_TRUE(makePictureBook(book, 8, Xref::Table, tmp));
    ASSERT_TRUE(pdf_fixtures::makeImage(picture, 12, 12, QColor(0, 160, 0)));
    const QString folder = tmp.file("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = QDir(folder).filePath("sheets.pdf");
    PdfEngine e;
    ASSERT_GT(runJob(e, {book, {}, {}, true, picture}, out), 0);
    ASSERT_TRUE(isUpdateOf(out, book));
    const QByteArray earlier = bytesOf(out);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    tight.rlim_cur = rlim_t(bytesOf(book).size() + 100);  // the input's bytes fit, the update does not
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

// The update is made for the import file as it was read: a file changed by
// another program before the output is written fails the write, and the
// earlier output stays.
TEST(EngineIncrementalCases, AnImportFileChangedBeforeTheWriteFailsIt) {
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

}  // namespace
