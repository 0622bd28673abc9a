// Characters of a field that its face cannot set print as nothing: the run
// says which, once per family, and still writes its pages.
#include "vd_test_job.h"

#include "support/font_coverage.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(VdMissingGlyphs, TheRunSaysOncePerFamilyWhichCharactersItCouldNotSet) {
    const QString cjk = QString::fromUtf8("東京都");
    const QString latin = font_coverage::family_that("Tokyo0123456789", cjk);
    ASSERT_FALSE(latin.isEmpty()) << "no installed face without these characters";
    TempFolder dir;
    const QString input = dir.file("four.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 4));
    QStringList text = text_row("20", "20", "L", QString::fromUtf8("東京 Tokyo [$auto] 東"));
    QStringList kern = text_row("20", "40", "L", QString::fromUtf8("京都"));
    kern[vd_col::Type] = "Text Kern";
    kern[vd_col::MaxWd] = "5";
    for (QStringList* row : {&text, &kern}) (*row)[vd_col::Font] = latin + "*Normal";
    const QString said =
        QString::fromUtf8("Font %1 has no glyph for 東京都.").arg(font_coverage::face_family(latin));

    PdfEngine engine;
    QStringList shown;
    VdRunResult r =
        run_variable_data(job_for(input, {text, kern}), engine, [&](const QString& m) { shown << m; });
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.field_messages, QStringList{said});
    EXPECT_EQ(shown, QStringList{said});
    EXPECT_EQ(pdf_inspect::pageCount(r.output_path), 4);
    EXPECT_TRUE(pdf_inspect::pageText(r.output_path, 4).contains("Tokyo 4"));

    // Said again by the next run, and not for a text the face sets.
    r = run_variable_data(job_for(input, {text}), engine);
    EXPECT_EQ(
        r.field_messages,
        QStringList{
            QString::fromUtf8("Font %1 has no glyph for 東京.").arg(font_coverage::face_family(latin))});
    text[vd_col::Text] = "Tokyo [$auto]";
    r = run_variable_data(job_for(input, {text}), engine);
    EXPECT_TRUE(r.field_messages.isEmpty()) << r.field_messages.join("; ").toStdString();
}

}  // namespace
