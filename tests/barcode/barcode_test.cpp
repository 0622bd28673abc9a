/*
 * Checks barcode::encode across several symbologies. Valid data must give ok, more than three
 * rectangles, a positive width, and texts that join to the expected string. EAN-13 bars must be
 * 100 units high with longer guard bars, and data a symbology cannot take must give an error and
 * no rectangles.
 */
#include "barcode/barcode.h"

#include <gtest/gtest.h>

namespace {

TEST(Barcode, EncodesEachSymbologyAsBarsAndTexts) {
    struct Case {
        int symbology;
        QString data;
        QString text;  // the human-readable texts joined
    };
    // EAN-13 and UPC-A texts gain a check digit beyond the data, Code 39 is shown between
    // asterisks, and QR shows no text.
    const QList<Case> cases{
        {barcode::kCode128, "ABC-123", "ABC-123"},       {barcode::kEan13, "978020137962", "9780201379624"},
        {barcode::kUpcA, "01234567890", "012345678905"}, {barcode::kCode39, "CODE39", "*CODE39*"},
        {barcode::kInterleaved2of5, "1234", "1234"},     {barcode::kQrCode, "hello", ""},
    };
    for (const Case& c : cases) {
        const barcode::Vector v = barcode::encode(c.symbology, c.data);
        ASSERT_TRUE(v.ok) << c.symbology << " " << v.error.toStdString();
        EXPECT_GT(v.rectangles.size(), 3) << c.symbology;
        EXPECT_GT(v.width, 0) << c.symbology;
        EXPECT_EQ(v.strings.join(QString()), c.text) << c.symbology;
    }
}

TEST(Barcode, EanBarsAreOneHundredUnitsAndGuardsLonger) {
    const barcode::Vector v = barcode::encode(barcode::kEan13, "978020137962");
    ASSERT_TRUE(v.ok);
    // The first rectangle is a guard bar, expected 110 units high.
    EXPECT_GT(v.rectangles.front().height, 100);
    EXPECT_EQ(v.rectangles.front().height - 100, 10);
    int ordinary = 0;
    for (const barcode::Rect& r : v.rectangles) ordinary += r.height == 100;
    // More than 20 bars must have the ordinary height of 100.
    EXPECT_GT(ordinary, 20);
}

TEST(Barcode, DataTheSymbologyCannotTakeIsAnError) {
    for (const auto& [symbology, data] : QList<std::pair<int, QString>>{
             {barcode::kEan13, "12AB"}, {barcode::kInterleaved2of5, "12A4"}, {barcode::kCode128, ""}}) {
        const barcode::Vector v = barcode::encode(symbology, data);
        EXPECT_FALSE(v.ok) << symbology;
        EXPECT_FALSE(v.error.isEmpty());
        EXPECT_TRUE(v.rectangles.isEmpty());
    }
}

}  // namespace
