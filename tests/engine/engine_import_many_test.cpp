// An output gathered from many import files opened one after another: a
// file closed while the output still draws from it keeps no descriptor
// open, so the number of files a job takes is not bound by the process's
// limit of open files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

#include <sys/resource.h>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"
#include "support/written_over.h"

namespace {

TEST(EngineImportMany, FilesClosedWhileTheOutputDrawsFromThemHoldNoDescriptor) {
    TempFolder tmp;
    constexpr int kFiles = 120;
    QStringList inputs;
    for (int i = 0; i < kFiles; ++i) {
        inputs << tmp.file(QString("in%1.pdf").arg(i));
        ASSERT_TRUE(pdf_fixtures::makePdf(inputs.last(), 1, 200 + i, 300));
    }
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 100;  // below the files' count: each may be open only while it is read
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    int closed = -1;
    QString error;
    {
        PdfEngine e;
        e.CreateNewPDF(tmp.file("out.pdf"));
        for (int i = 0; i < kFiles && error.isEmpty(); ++i) {
            // Every other file's page placed as a form, the rest imported whole.
            if (e.OpenImportFile(inputs[i]) < 0) {
                error = "opening " + inputs[i] + ": " + e.GetErrorMessage();
            } else if (i % 2 == 0) {
                e.Append();
                const int t = e.ImportPage(1);
                e.SetPageWidth(e.GetTemplWidth(t));
                e.SetPageHeight(e.GetTemplHeight(t));
                if (t <= 0 || e.PlaceTemplate(t, 0, 0, 0, 0) <= 0) error = e.GetErrorMessage();
            } else if (e.ImportPDFPage(1) <= 0) {
                error = e.GetErrorMessage();
            }
            e.CloseImportFile();
        }
        if (error.isEmpty()) {
            closed = e.CloseFile();
            error = e.GetErrorMessage();
        }
    }
    setrlimit(RLIMIT_NOFILE, &old);
    ASSERT_GT(closed, 0) << error.toStdString();
    const QString out = tmp.file("out.pdf");
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out));
    ASSERT_EQ(pdf_inspect::pageCount(out), kFiles);
    for (const int page : {1, 2, kFiles}) EXPECT_EQ(pdf_inspect::mediaBox(out, page).width(), 200 + page - 1);
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An import file that is not the file read any more when the output is
// written, whether let go of in between (closed while the output draws from
// it) or still open: another file of the same size put in its place, the
// file written over (its modification time moved on or put back), or
// removed. The output is refused, naming the file; no
// output is left and an earlier one stays as it was.
TEST(EngineImportMany, AFileChangedBeforeTheOutputIsWrittenRefusesTheOutput) {
    enum class Change { renamedOver, writtenOver, writtenOverTimeKept, removed };
    const struct {
        const char* name;
        Change change;
        bool closed;  // let go of before the change
        bool asForm;  // its page placed as a form, else imported whole
    } cases[] = {
        {"renamed over, closed, page", Change::renamedOver, true, false},
        {"renamed over, closed, form", Change::renamedOver, true, true},
        {"renamed over, open, page", Change::renamedOver, false, false},
        {"written over, closed, form", Change::writtenOver, true, true},
        {"written over, open, page", Change::writtenOver, false, false},
        {"written over, time put back, closed, form", Change::writtenOverTimeKept, true, true},
        {"written over, time put back, closed, page", Change::writtenOverTimeKept, true, false},
        {"written over, time put back, open, page", Change::writtenOverTimeKept, false, false},
        {"removed, closed, page", Change::removed, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const QString first = tmp.file("first.pdf"), other = tmp.file("other.pdf");
        const QString later = tmp.file("later.pdf"), out = tmp.file("out.pdf");
        ASSERT_TRUE(pdf_fixtures::makePdf(first, 3, 300, 400));
        ASSERT_TRUE(pdf_fixtures::makePdf(later, 2, 500, 600));
        // The two of the same size differ: the same pages, labelled otherwise.
        QList<pdf_fixtures::PagePlan> relabelled(3);
        for (int i = 0; i < 3; ++i) {
            relabelled[i].width = 300;
            relabelled[i].height = 400;
            relabelled[i].label = QString("X%1").arg(i + 1);
        }
        ASSERT_TRUE(pdf_fixtures::makePdf(other, relabelled));
        ASSERT_TRUE(pdf_fixtures::padToSameSize(first, other));
        ASSERT_EQ(QFileInfo(first).size(), QFileInfo(other).size());
        ASSERT_NE(bytesOf(first), bytesOf(other));
        {
            QFile earlier(out);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier output");
        }

        PdfEngine e;
        e.SetUseGlobalImpFiles(true);
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GE(e.OpenImportFile(first), 0);
        for (int page = 1; page <= 3; ++page) {
            if (c.asForm) {
                e.Append();
                e.SetPageWidth(300);
                e.SetPageHeight(400);
                ASSERT_GT(e.PlaceTemplate(e.ImportPage(page), 0, 0, 0, 0), 0);
            } else {
                ASSERT_GT(e.ImportPDFPage(page), 0);
            }
        }
        if (c.closed) ASSERT_GT(e.CloseImportFile(), 0);
        ASSERT_GE(e.OpenImportFile(later), 0);
        ASSERT_EQ(e.ImportPDFFile(e.GetPageCount() + 1), 2);

        switch (c.change) {
            case Change::renamedOver:
                ASSERT_EQ(
                    std::rename(QFile::encodeName(other).constData(), QFile::encodeName(first).constData()),
                    0);
                break;
            case Change::writtenOver: {
                // In place, and marked as written a little later: a file
                // system's clock may not have moved on since it was read.
                const QByteArray bytes = bytesOf(other);
                QFile f(first);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_EQ(f.write(bytes), bytes.size());
                ASSERT_TRUE(f.setFileTime(QFileInfo(first).lastModified().addSecs(2),
                                          QFileDevice::FileModificationTime));
                break;
            }
            case Change::writtenOverTimeKept:
                ASSERT_TRUE(writeOverKeepingTimes(first, bytesOf(other)));
                break;
            case Change::removed:
                ASSERT_TRUE(QFile::remove(first));
                break;
        }

        EXPECT_LT(e.CloseFile(), 0);
        EXPECT_EQ(e.GetChangedImportFile(), QFileInfo(first).absoluteFilePath())
            << e.GetErrorMessage().toStdString();
        EXPECT_EQ(bytesOf(out), "an earlier output");
        for (const QString& name : QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(QStringList({"first.pdf", "other.pdf", "later.pdf", "out.pdf"}).contains(name))
                << "left behind: " << name.toStdString();

        // The engine is sound for the next run, and the next call says nothing changed.
        e.FreePDF();
        EXPECT_TRUE(e.GetChangedImportFile().isEmpty());
        ASSERT_GT(e.CreateNewPDF(out), 0);
        ASSERT_GE(e.OpenImportFile(later), 0);
        ASSERT_EQ(e.ImportPDFFile(1), 2);
        EXPECT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();
        EXPECT_EQ(pdf_inspect::pageCount(out), 2);
    }
}

}  // namespace
