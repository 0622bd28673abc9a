// An output gathered from many import files opened one after another: a
// file closed while the output still draws from it keeps no descriptor
// open, so the number of files a job takes is not bound by the process's
// limit of open files.
#include <gtest/gtest.h>

#include <QString>

#include <sys/resource.h>

#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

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

}  // namespace
