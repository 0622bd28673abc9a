// Every family the font popups offer prints as itself: a Text field in it
// embeds that family's own face and shows its text.
#include "engine/font_face.h"
#include "engine/font_locator.h"
#include "shared/module1_state.h"
#include "vd_test_job.h"

#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QSet>

namespace {

// fc-list's account of the installed faces: PostScript names by family, for
// the formats the writer embeds (TrueType, and CFF in OpenType).
QMap<QString, QSet<QString>> installed_faces() {
    QProcess fc_list;
    fc_list.start("fc-list", {"--format", "%{family[0]}\t%{fontformat}\t%{postscriptname}\n"});
    QMap<QString, QSet<QString>> faces;
    if (!fc_list.waitForFinished(30000)) return faces;
    for (const QString& line : QString::fromUtf8(fc_list.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.split('\t');
        if (fields.size() == 3 && (fields[1] == "TrueType" || fields[1] == "CFF"))
            faces[fields[0]].insert(fields[2]);
    }
    return faces;
}

// Up to six characters of a sample the face has, so that symbol faces show
// something too; for a face with none of them (one made for other scripts),
// the first letters of its own character map.
QString sample_for(const QString& family) {
    const auto face = FontFace::resolve(family, 1280);
    QString text;
    const auto take = [&](char32_t c) {
        if (text.size() < 6 && c != U' ' && face->glyphFor(c) != 0) text += QString::fromUcs4(&c, 1);
    };
    for (const char32_t c : U"Hamburg 0123 \u03B1\u03B2\u03B3\u03B4 \u2713\u2714\u2720\u2764")
        if (c != 0) take(c);
    if (text.isEmpty()) {
        for (char32_t c = 0x21; text.size() < 6 && c < 0x30000; ++c)
            if (QChar::isLetter(c)) take(c);
    }
    return text;
}

// The version the file declares: its header, raised by its catalog's /Version.
std::string declared_version(const QString& path) {
    QPDF pdf;
    pdf.processFile(path.toLocal8Bit().constData());
    std::string version = pdf.getPDFVersion();
    QPDFObjectHandle catalog = pdf.getRoot().getKey("/Version");
    if (catalog.isName() && catalog.getName().substr(1) > version) version = catalog.getName().substr(1);
    return version;
}

int dark_pixels(const QImage& page, const QRect& box) {
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

TEST(VdFontFaces, EveryListedFamilyEmbedsItsOwnFaceAndShowsItsText) {
    // The popups' list, as start-up fills it.
    Module1::fonts = embeddableFamilies();
    ASSERT_TRUE(Module1::fonts.contains("C059"));
    ASSERT_TRUE(Module1::fonts.contains("Nimbus Sans"));
    const QMap<QString, QSet<QString>> faces = installed_faces();

    TempFolder dir;
    const QString input = a4_input(dir);
    PdfEngine engine;
    for (const QString& family : Module1::fonts) {
        SCOPED_TRACE(family.toStdString());
        const QString text = sample_for(family);
        ASSERT_FALSE(text.isEmpty());
        QStringList row = text_row("20", "20", "L", text);
        row[vd_col::Font] = family + "*Normal";
        row[vd_col::Size] = "24";
        const VdRunResult r = run_variable_data(job_for(input, {row}), engine);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.field_messages.isEmpty()) << r.field_messages.join("; ").toStdString();

        const QList<pdf_inspect::EmbeddedFont> embedded = pdf_inspect::embeddedFonts(r.output_path);
        ASSERT_EQ(embedded.size(), 1);
        EXPECT_TRUE(faces.value(family).contains(embedded[0].name)) << embedded[0].name.toStdString();
        // TrueType outlines, CFF in OpenType, or a CID-keyed CFF as it stands.
        const auto face = FontFace::resolve(family, 1280);
        EXPECT_EQ(embedded[0].program, face->hasTrueTypeOutlines() ? "FontFile2"
                                       : face->isCidKeyed()        ? "FontFile3/CIDFontType0C"
                                                                   : "FontFile3/OpenType");
        if (family == "C059" || family == "Nimbus Sans") EXPECT_EQ(embedded[0].program, "FontFile3/OpenType");
        // FontFile3 /OpenType came with PDF 1.6.
        EXPECT_GE(declared_version(r.output_path), "1.6");

        EXPECT_EQ(pdf_inspect::pageText(r.output_path, 1).remove(' ').trimmed(), text);
        // Baseline 20 mm (56.7 pt) in from the left and the bottom, 24 pt high.
        const QImage page = pdf_inspect::render(r.output_path, 1, 72);
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(dark_pixels(page, QRect(56, page.height() - 57 - 24, 200, 30)), 20);
    }
    Module1::reset_state();
}

}  // namespace
