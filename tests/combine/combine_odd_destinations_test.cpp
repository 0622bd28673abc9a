// A destination holding a token qpdf reads only with a warning (a number in
// exponent form, "nan", a name with a stray '#') costs the run nothing: the
// output keeps the destination as qpdf reads the file, whichever way the
// output is written, and its links lead where they did.
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "support/link_targets.h"
#include "support/plain_pdf.h"

#include <gtest/gtest.h>

#include <qpdf/QPDFWriter.hh>

namespace {

using combine_test::CombineWriterTest;

// Three pages, page 3 named "a1" by a destination whose last item is
// `zoom` as written, and a link on page 1 to it.
bool writeNamed(const QString& path, const std::string& zoom) {
    const std::string page = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 400]/Resources<<>>";
    return plain_pdf::write_objects(
        path, {"<</Type/Catalog/Pages 2 0 R/Names<</Dests 6 0 R>>>>", "<</Type/Pages/Kids[3 0 R 4 0 R 5 0 R]/Count 3>>",
               page + "/Annots[7 0 R]>>", page + ">>", page + ">>",
               "<</Names[(a1)[5 0 R/XYZ 0 792 " + zoom + "]]>>",
               "<</Type/Annot/Subtype/Link/Rect[10 10 60 60]/Dest(a1)>>"});
}

// The file at `from`, encrypted with an empty user password, at `to`: qpdf
// reads it, but its bytes cannot be carried as they stand.
bool writeEncrypted(const QString& from, const QString& to) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(from).constData());
    const QByteArray name = QFile::encodeName(to);
    QPDFWriter w(pdf, name.constData());
    w.setR6EncryptionParameters("", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    w.write();
    return true;
}

// What qpdf warns of reading the file at `path`: each warning's text after
// where it was found.
QStringList warningsOf(const QString& path) {
    QString log;
    pdf_inspect::qpdfCheck(path, &log);
    QStringList found;
    for (const QString& line : log.split('\n'))
        if (line.startsWith("WARNING")) found << line.mid(line.lastIndexOf(": ") + 2);
    return found;
}

TEST_F(CombineWriterTest, ADestinationQpdfReadsWithAWarningIsKept) {
    const QString encrypted = files.file("c/encrypted.pdf");
    ASSERT_TRUE(writeEncrypted(files.file("B"), encrypted));
    const struct {
        const char* name;
        CombineOperation operation;
        QString other;
        QString page_text;
        std::vector<std::vector<int>> targets;
    } cases[] = {
        // The other file cannot be carried: the output is written whole.
        // Page 2 replaced by B's two pages: page 3, now page 4.
        {"replace, written whole", CombineOperation::Replace, encrypted, "2", {{4}, {}, {}, {}}},
        {"concatenate, carried", CombineOperation::Concatenate, files.file("B"), "", {{3}, {}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        for (const char* zoom : {"1.5E-05", "nan", "/Fi#t"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + zoom);
            const QString base =
                files.file(QStringLiteral("e/E_%1_%2.pdf").arg(&c - cases).arg(qHash(QLatin1String(zoom))));
            QDir().mkpath(QFileInfo(base).path());
            ASSERT_TRUE(writeNamed(base, zoom));
            const CombineResult result = run(c.operation, {base, c.other}, c.page_text);
            ASSERT_TRUE(result.ok) << result.message.toStdString();
            // No harder to read than the input.
            const QStringList had = warningsOf(base);
            for (const QString& warning : warningsOf(result.pdf_out))
                EXPECT_TRUE(had.contains(warning)) << warning.toStdString();
            EXPECT_EQ(link_fixtures::linkTargets(result.pdf_out), c.targets);
        }
    }
}

}  // namespace
