/*
 * Checks the shared Module1 globals. reset_state must return each list and text named here to
 * empty, the flag to false and the engine and script pointers to null. startpdf must be upper-case
 * hex that decodes to a one-page A4 PDF. Its object offsets must sit where expected and its
 * startxref value, 194, must point at its xref keyword. The decoded bytes are written to a
 * temporary file so that pdf_inspect can read them as a real PDF.
 */
#include <gtest/gtest.h>

#include "shared/module1_state.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <QFile>

namespace {

TEST(State, ResetPutsEveryGlobalBack) {
    // Each global is given a non-empty value first, so each emptiness check below passes only if
    // reset_state cleared it.
    Module1::files = {"/tmp/a.pdf"};
    Module1::pref_unit = "in";
    Module1::unit_array = {"mm", "in", "cm", "pt"};
    Module1::openwindows = {"ups"};
    Module1::view_imposed = true;
    Module1::default_font = "Arial";
    Module1::fonts = {"Arial"};
    Module1::font_types = {"Normal"};
    Module1::default_group_name = {"A4"};
    Module1::default_group_val = {"A4:type:sheet"};
    Module1::default_plate_name = {"P"};
    Module1::default_plate_val = {"P:type:plate"};
    Module1::defaults_folder = "/x/defaults.txt";
    Module1::pref_folder = "/x/pref.txt";
    Module1::actual_product_name = "Orvane Vantrix";
    Module1::actual_product_version = "2.0.7";
    Module1::build_type = " - 64 Bit";
    Module1::copyright = "(c)";
    Module1::get_input_text = "t";
    Module1::index_name = "i";
    Module1::cmyk = "0 0 0 1";
    Module1::md = {"/x"};
    Module1::mf = {"/x/y"};

    Module1::reset_state();

    EXPECT_EQ(Module1::pdfo, nullptr);
    EXPECT_FALSE(Module1::view_imposed);
    // Walks the QStringList globals through their addresses so that one loop checks each list; the
    // next loop does the same for the QString globals.
    for (const QStringList* list :
         {&Module1::files, &Module1::unit_array, &Module1::openwindows, &Module1::fonts, &Module1::font_types,
          &Module1::default_group_name, &Module1::default_group_val, &Module1::default_plate_name,
          &Module1::default_plate_val, &Module1::md, &Module1::mf})
        EXPECT_TRUE(list->isEmpty());
    for (const QString* text :
         {&Module1::pref_unit, &Module1::default_font, &Module1::defaults_folder, &Module1::pref_folder,
          &Module1::actual_product_name, &Module1::actual_product_version, &Module1::build_type,
          &Module1::copyright, &Module1::get_input_text, &Module1::index_name, &Module1::cmyk})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_EQ(Module1::script_file, nullptr);
    EXPECT_EQ(Module1::script_file_out, nullptr);
}

TEST(State, StartPdfIsAOnePageA4Pdf) {
    // startpdf is hex text and fromHex turns each pair of digits into one byte, so the 334 bytes
    // come from 668 hex digits.
    const QByteArray bytes = QByteArray::fromHex(Module1::startpdf.toLatin1());
    ASSERT_EQ(bytes.size(), 334);
    // Comparing with its upper-case copy requires every hex letter to be written upper case.
    EXPECT_EQ(Module1::startpdf, Module1::startpdf.toUpper());
    EXPECT_TRUE(bytes.startsWith("%PDF-1.5\r1 0 obj\r"));
    EXPECT_TRUE(bytes.endsWith("startxref\r194\r%%EOF"));
    // The object at 9 comes right after the 9-byte header "%PDF-1.5\r". xref at 194 is the byte
    // that the trailer's startxref value names.
    EXPECT_EQ(bytes.indexOf("1 0 obj"), 9);
    EXPECT_EQ(bytes.indexOf("2 0 obj"), 56);
    EXPECT_EQ(bytes.indexOf("3 0 obj"), 107);
    EXPECT_EQ(bytes.indexOf("xref"), 194);

    TempFolder temp;
    QFile file(temp.file("start_pdfo.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_EQ(pdf_inspect::pageCount(file.fileName()), 1);
    const QRectF box = pdf_inspect::mediaBox(file.fileName(), 1);
    // 595.28 x 841.89 pt is A4: 210 mm and 297 mm at 72 pt per inch of 25.4 mm.
    EXPECT_NEAR(box.width(), 595.28, 1e-6);
    EXPECT_NEAR(box.height(), 841.89, 1e-6);
}

}  // namespace
