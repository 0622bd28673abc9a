// Colour spaces made again as they were made before (a run that makes its
// inks for every page) are one object, listed on every page that makes them.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <set>

#include "engine/pdf_engine.h"
#include "support/temp_folder.h"

namespace {

const QString kTint =
    "{0 0 3 index 0.44 mul 0 add add add 0 4 index 0.5 mul 4 index 0 add add add 0 5 index 0 0 "
    "add add add 6 index 0.1 mul 0 0 6 index add add add 8 4 roll pop pop pop pop}";

// The inks of a page as the variable-data run makes them; `orange` the CMYK
// of its Orange. The DeviceN handle.
int makeInks(PdfEngine& e, uint32_t orange) {
    const QStringList colorants = {"White", "Orange", "Violet", "Black"};
    const int dn = e.CreateDeviceNColorSpace(colorants, kTint, 1, -1);
    const QList<int> seps{e.CreateSeparationCS("White", 1, -1, PdfEngine::CMYK(0, 0, 0, 25)),
                          e.CreateSeparationCS("Orange", 1, -1, orange),
                          e.CreateSeparationCS("Violet", 1, -1, PdfEngine::CMYK(112, 255, 0, 0))};
    EXPECT_GT(e.AddDeviceNSeparations(dn, colorants.mid(0, 3), seps), 0);
    e.SetFillColorSpaceTints(dn, {0, 1, 0, 0});
    e.Rectangle(0, 0, 100, 100, 3);
    return dn;
}

TEST(EngineColorReuse, InksMadeAgainAreOneObjectAndOtherInksKeepEarlierPages) {
    TempFolder tmp;
    const QString out = tmp.file("inks.pdf");
    PdfEngine e;
    ASSERT_GT(e.CreateNewPDF(out), 0);
    const uint32_t orange = PdfEngine::CMYK(0, 128, 255, 0);
    std::set<int> handles;
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(e.Append(), 0);
        handles.insert(makeInks(e, orange));
    }
    EXPECT_EQ(handles.size(), 1u);
    // Another Orange: this page's space is its own, the earlier pages keep theirs.
    ASSERT_GT(e.Append(), 0);
    makeInks(e, PdfEngine::CMYK(0, 200, 255, 0));
    ASSERT_GT(e.CloseFile(), 0) << e.GetErrorMessage().toStdString();

    QPDF pdf;
    pdf.processFile(out.toLocal8Bit().constData());
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 4u);
    // Each page's DeviceN space and its Orange.
    const auto inks = [&](size_t i) {
        QPDFObjectHandle page = pages[i].getObjectHandle();
        QPDFObjectHandle spaces = page.getKey("/Resources").getKey("/ColorSpace");
        std::set<QPDFObjGen> all;
        std::set<QPDFObjGen> orangeOf;
        for (auto& [name, cs] : spaces.ditems()) {
            all.insert(cs.getObjGen());
            if (cs.getArrayItem(0).getName() == "/DeviceN" && cs.getArrayNItems() > 4)
                orangeOf.insert(cs.getArrayItem(4).getKey("/Colorants").getKey("/Orange").getObjGen());
        }
        return std::make_pair(all, orangeOf);
    };
    const auto first = inks(0);
    EXPECT_EQ(first.first.size(), 4u);  // the DeviceN and three separations, once each
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(inks(i).first, first.first) << i;
    const auto last = inks(3);
    ASSERT_EQ(first.second.size(), 1u);
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(inks(i).second, first.second) << i;
    // The last page's space names the other Orange; the earlier pages' still the first.
    EXPECT_EQ(last.second.size(), 2u);
    EXPECT_TRUE(last.second.count(*first.second.begin()));
}

}  // namespace
