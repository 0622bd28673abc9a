/*
 * Writes small JPEG, TIFF and malformed files into a temporary folder and checks the code that
 * GetColorSpace returns for each. Greyscale gives 2, CMYK gives 1 and RGB gives 0. Broken, empty
 * or missing files, files with other extensions and an empty path also give 0. TIFFs with two or
 * five samples give 4. The extension decides whether a file is probed at all, and its case does
 * not matter.
 */
#include <gtest/gtest.h>

#include "shared/drawing_helpers.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QImage>

#include <tiffio.h>

#include <vector>

namespace {

// Writes a 4×2 image at 8 bits per sample, with every sample 128 and one strip holding both rows.
// The photometric value follows the sample count: 4 gives separated, 3 or more gives RGB, and
// anything else gives min-is-black. Two samples add an associated alpha. Five samples reset the
// photometric to separated and declare an extra sample.
bool write_tiff(const QString& path, int samples) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff) return false;
    const int width = 4, height = 2;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    const int photometric = samples == 4   ? PHOTOMETRIC_SEPARATED
                            : samples >= 3 ? PHOTOMETRIC_RGB
                                           : PHOTOMETRIC_MINISBLACK;
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    if (samples == 2) {
        const uint16_t extra = EXTRASAMPLE_ASSOCALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (samples == 5) {
        const uint16_t extra[] = {EXTRASAMPLE_UNSPECIFIED, EXTRASAMPLE_UNSPECIFIED};
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<uint8_t> row(size_t(width * samples), 128);
    bool ok = true;
    // Once one scanline fails, the && stops further writes. The file is still closed before the
    // result is returned.
    for (int y = 0; y < height; ++y) ok = ok && TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
    TIFFClose(tiff);
    return ok;
}

bool write_text(const QString& path, const QByteArray& text) {
    QFile file(path);
    // Succeeds only when the file opens and every byte is written. An empty text counts as
    // written.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

TEST(GetColorSpace, Jpegs) {
    TempFolder temp;
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(100);
    ASSERT_TRUE(grey.save(temp.file("grey.jpg"), "JPEG"));
    ASSERT_TRUE(pdf_fixtures::makeImage(temp.file("rgb.jpeg"), 8, 8, QColor(200, 30, 30)));
    ASSERT_TRUE(pdf_fixtures::makeCmykJpeg(temp.file("cmyk.JPG"), 8, 8, 0, 255, 255, 0));
    // Only the letter case of the name changes. This shows that the JPEG extension check ignores
    // case.
    ASSERT_TRUE(QFile::copy(temp.file("grey.jpg"), temp.file("GREY.JPEG")));
    ASSERT_TRUE(write_text(temp.file("broken.jpg"), "this is no jpeg"));
    ASSERT_TRUE(write_text(temp.file("empty.jpg"), ""));

    EXPECT_EQ(Module1::GetColorSpace(temp.file("grey.jpg")), 2);
    EXPECT_EQ(Module1::GetColorSpace(temp.file("GREY.JPEG")), 2);
    EXPECT_EQ(Module1::GetColorSpace(temp.file("rgb.jpeg")), 0);
    EXPECT_EQ(Module1::GetColorSpace(temp.file("cmyk.JPG")), 1);
    // A file with a JPEG name but no JPEG content gives 0, the same as RGB, not an error value.
    EXPECT_EQ(Module1::GetColorSpace(temp.file("broken.jpg")), 0);
    EXPECT_EQ(Module1::GetColorSpace(temp.file("empty.jpg")), 0);
    EXPECT_EQ(Module1::GetColorSpace(temp.file("missing.jpg")), 0);
}

TEST(GetColorSpace, Tiffs) {
    TempFolder temp;
    // Each pair maps a sample count to the expected code: 1 gives greyscale 2, 3 gives RGB 0, 4
    // gives CMYK 1, and 2 or 5 give 4.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 4}, {3, 0}, {4, 1}, {5, 4}};
    for (const auto& [samples, code] : cases) {
        const QString path = temp.file(QString("s%1.tif").arg(samples));
        ASSERT_TRUE(write_tiff(path, samples)) << samples;
        EXPECT_EQ(Module1::GetColorSpace(path), code) << samples << " samples";
    }
    ASSERT_TRUE(QFile::copy(temp.file("s4.tif"), temp.file("CMYK.TIFF")));
    // The upper-case .TIFF copy of the four-sample file must still be read as CMYK.
    EXPECT_EQ(Module1::GetColorSpace(temp.file("CMYK.TIFF")), 1);
    ASSERT_TRUE(write_text(temp.file("broken.tiff"), "II*\0garbage"));
    EXPECT_EQ(Module1::GetColorSpace(temp.file("broken.tiff")), 0);
    EXPECT_EQ(Module1::GetColorSpace(temp.file("missing.tif")), 0);
}

TEST(GetColorSpace, OtherExtensionsGiveZero) {
    TempFolder temp;
    ASSERT_TRUE(pdf_fixtures::makeImage(temp.file("photo.png"), 8, 8, QColor(0, 0, 0)));
    EXPECT_EQ(Module1::GetColorSpace(temp.file("photo.png")), 0);
    // a CMYK JPEG under a name without the JPEG extension is not probed
    ASSERT_TRUE(pdf_fixtures::makeCmykJpeg(temp.file("cmyk.jpe"), 8, 8, 0, 0, 0, 255));
    EXPECT_EQ(Module1::GetColorSpace(temp.file("cmyk.jpe")), 0);
    // An empty path has no extension and gives 0, like a missing file.
    EXPECT_EQ(Module1::GetColorSpace(QString()), 0);
}

}  // namespace
