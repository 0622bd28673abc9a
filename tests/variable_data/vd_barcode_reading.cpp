/*
 * Renders page 1 of a PDF to a PNG with pdftoppm, then reads its symbols back in one of two ways.
 * One is zbarimg's raw output. The other, only when built with zxing-cpp, decodes QR codes and
 * Code 128 from a grayscale copy of the picture.
 */
#include "vd_barcode_reading.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#ifdef OV_HAVE_ZXING
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>
#endif

namespace vd_barcode_reading {

QString render_300dpi(const QString& pdf, const QString& folder) {
    const QString stem = QDir(folder).filePath(QStringLiteral("page300"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {"-r", "300", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
    // A timeout of 60 s or a nonzero exit gives an empty string. With -singlefile, pdftoppm names
    // the picture stem.png, with no page number added.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    const QString png = stem + QStringLiteral(".png");
    return QFileInfo::exists(png) ? png : QString();
}

QString zbar(const QString& png) {
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {"-q", "--raw", png});
    // The wait's result is not checked, so a reader that timed out or never started gives only
    // what it printed, often nothing.
    p.waitForFinished(60000);
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n'))) out.chop(1);
    return out;
}

bool have_strict_reader() {
#ifdef OV_HAVE_ZXING
    return true;
#else
    return false;
#endif
}

Read strict(const QString& png) {
    Read read;
#ifdef OV_HAVE_ZXING
    // Grayscale8 holds one byte per pixel, which matches ImageFormat::Lum. bytesPerLine is passed
    // as the row stride because QImage pads each row.
    const QImage image = QImage(png).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) return read;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Code128);
    // Byte data without an ECI is ISO 8859-1: no guessing.
    hints.setCharacterSet("ISO-8859-1");
    const ZXing::Result r =
        ZXing::ReadBarcode(ZXing::ImageView(image.constBits(), image.width(), image.height(),
                                            ZXing::ImageFormat::Lum, int(image.bytesPerLine())),
                           hints);
    read.found = r.isValid();
    read.text = QString::fromStdString(r.text());
    read.eci = r.hasECI();
#else
    (void)png;
#endif
    return read;
}

}  // namespace vd_barcode_reading
