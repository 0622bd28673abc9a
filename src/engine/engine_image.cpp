// Images: JPEG files go in as they are (DCTDecode); CMYK TIFFs keep their
// inks; every other picture Qt can read is stored Flate-compressed, with its
// transparency as a soft mask.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/pdf_engine.h"
#include "engine/public_call.h"

#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstring>
#include <vector>

#include <tiffio.h>

namespace {

// Filled by readJpegInfo from the first frame header. `precision` becomes /BitsPerComponent and
// `components` picks the colour space in jpegImage.
struct JpegInfo {
    int width = 0, height = 0, components = 0, precision = 8;
    bool adobe = false;  // an APP14 Adobe marker: CMYK values are stored inverted
};

// Reads the frame header of a JPEG file; false when it is no usable JPEG.
bool readJpegInfo(const QByteArray& data, JpegInfo& info) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    // A JPEG must open with the start-of-image marker FF D8; the walk then begins at byte 2.
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    qsizetype i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return false;
        const unsigned char marker = p[i + 1];
        // Fill bytes: a run of FF before a marker is skipped one byte at a time, so that the last
        // FF starts the marker.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // Markers that carry no length field (start of image, RST0 to RST7, TEM) take only their
        // two bytes.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        // The big-endian length counts its own two bytes but not the marker, so the segment ends
        // at i + 2 + len. For example, len 17 at i = 2 puts the next marker at 21.
        const int len = p[i + 2] << 8 | p[i + 3];
        if (len < 2 || i + 2 + len > n) return false;
        const unsigned char* seg = p + i + 4;
        // APP14 with at least five bytes of payload starting "Adobe" marks CMYK data that
        // jpegImage must invert with /Decode.
        if (marker == 0xEE && len >= 7 && std::memcmp(seg, "Adobe", 5) == 0) info.adobe = true;
        // Start-of-frame markers C0 to CF, apart from C4 (Huffman tables), C8 and CC (arithmetic
        // conditioning), which share that range.
        const bool frame =
            (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && len >= 8) {
            // The frame header holds precision, height (2 bytes), width (2 bytes) and the
            // component count. For example, 08 01 E0 02 80 03 gives 8 bits, height 480, width 640
            // and 3 components.
            info.precision = seg[0];
            info.height = seg[1] << 8 | seg[2];
            info.width = seg[3] << 8 | seg[4];
            info.components = seg[5];
            // Only 1, 3 or 4 components are taken, the counts jpegImage maps to gray, RGB or CMYK.
            return info.width > 0 && info.height > 0 &&
                   (info.components == 1 || info.components == 3 || info.components == 4);
        }
        // A start-of-scan before any frame header leaves no size to read, so the file is refused.
        if (marker == 0xDA) return false;  // scan before any frame header
        i += 2 + len;
    }
    return false;
}

// Runs the bytes through qpdf's deflate pipeline into a buffer. finish() flushes the compressor,
// and only then does the buffer hold the whole output.
std::string deflate(const std::string& raw) {
    Pl_Buffer out("image");
    Pl_Flate flate("image-flate", &out, Pl_Flate::a_deflate);
    flate.write(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    flate.finish();
    auto buf = out.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buf->getBuffer()), buf->getSize());
}

// Makes a new stream whose data is already encoded for `filter`, with the image dictionary entries
// the callers share.
QPDFObjectHandle imageStream(QPDF& pdf, const std::string& data, int w, int h, const char* colorSpace,
                             int bits, const char* filter) {
    QPDFObjectHandle s = pdf.newStream(data);
    s.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    s.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    s.getDict().replaceKey("/Width", QPDFObjectHandle::newInteger(w));
    s.getDict().replaceKey("/Height", QPDFObjectHandle::newInteger(h));
    s.getDict().replaceKey("/ColorSpace", QPDFObjectHandle::newName(colorSpace));
    s.getDict().replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(bits));
    s.getDict().replaceKey("/Filter", QPDFObjectHandle::newName(filter));
    return s;
}

QPDFObjectHandle jpegImage(QPDF& pdf, const QByteArray& data, const JpegInfo& info) {
    const char* cs = info.components == 1   ? "/DeviceGray"
                     : info.components == 3 ? "/DeviceRGB"
                                            : "/DeviceCMYK";
    QPDFObjectHandle s =
        imageStream(pdf, data.toStdString(), info.width, info.height, cs, info.precision, "/DCTDecode");
    // Adobe CMYK JPEGs store inverted values, so /Decode maps each of the four components from 1
    // to 0 back.
    if (info.components == 4 && info.adobe)
        s.getDict().replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
    return s;
}

// An 8-bit CMYK TIFF page, read as it is stored so its inks stay untouched.
// Returns a null handle for anything else (Qt then reads it as RGB).
QPDFObjectHandle cmykTiffImage(QPDF& pdf, const QString& file, int index) {
    // These libtiff handlers are process-wide, so messages from every TIFF read stay silent after
    // this.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TIFF* tif = TIFFOpen(QFile::encodeName(file).constData(), "r");
    if (!tif) return QPDFObjectHandle::newNull();
    QPDFObjectHandle result = QPDFObjectHandle::newNull();
    uint32_t w = 0, h = 0;
    uint16_t spp = 0, bps = 0, photometric = 0, planar = PLANARCONFIG_CONTIG, inkset = INKSET_CMYK;
    // Directories count from 0 and image numbers from 1. Width, length and photometric must be
    // present; samples and bits fall back to libtiff's defaults.
    if (TIFFSetDirectory(tif, tdir_t(index - 1)) && TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w) &&
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h) &&
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp) &&
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps) &&
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) {
        TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkset);
        // Only strip-based, interleaved, 8-bit, four-ink CMYK passes. Anything else returns the
        // null handle, and the caller goes to Qt.
        if (photometric == PHOTOMETRIC_SEPARATED && spp == 4 && bps == 8 && planar == PLANARCONFIG_CONTIG &&
            inkset == INKSET_CMYK && w > 0 && h > 0 && !TIFFIsTiled(tif)) {
            std::string raw;
            raw.reserve(size_t(w) * h * 4);
            std::vector<unsigned char> line(size_t(TIFFScanlineSize(tif)));
            // Each row copies w * 4 bytes out of the scanline buffer, so the buffer must hold at
            // least that much. For example, w = 100 needs 400 bytes.
            bool ok = line.size() >= size_t(w) * 4;
            for (uint32_t row = 0; ok && row < h; ++row) {
                // A failed row read ends the loop and leaves `ok` false, so no stream is made.
                ok = TIFFReadScanline(tif, line.data(), row, 0) >= 0;
                raw.append(reinterpret_cast<const char*>(line.data()), size_t(w) * 4);
            }
            if (ok) result = imageStream(pdf, deflate(raw), int(w), int(h), "/DeviceCMYK", 8, "/FlateDecode");
        }
    }
    // Reached on every path after a successful open.
    TIFFClose(tif);
    return result;
}

QPDFObjectHandle decodedImage(QPDF& pdf, const QString& file, int index) {
    QImageReader reader(file);
    // The format comes from the file's bytes, not its extension.
    reader.setDecideFormatFromContent(true);
    // jumpToImage counts from 0; image 1 is where the reader starts, so it needs no jump.
    if (index > 1 && !reader.jumpToImage(index - 1))
        throw EngineError("the image file has no image " + std::to_string(index));
    QImage img = reader.read();
    if (img.isNull())
        throw EngineError("cannot read the image " + file.toStdString() + ": " +
                          reader.errorString().toStdString());
    // An image with alpha goes to RGB even when gray, with its alpha carried separately in the
    // soft mask.
    const bool gray = img.isGrayscale() && !img.hasAlphaChannel();
    const QImage pixels = img.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const int bpp = gray ? 1 : 3;
    std::string raw;
    raw.reserve(size_t(pixels.width()) * pixels.height() * bpp);
    // Qt pads scanlines to 4 bytes, so only width * bpp bytes are copied. For example, width 5 in
    // RGB copies 15 of a 16-byte line.
    for (int y = 0; y < pixels.height(); ++y)
        raw.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), size_t(pixels.width()) * bpp);
    QPDFObjectHandle s = imageStream(pdf, deflate(raw), pixels.width(), pixels.height(),
                                     gray ? "/DeviceGray" : "/DeviceRGB", 8, "/FlateDecode");
    // Alpha8 keeps one byte per pixel, stored as a gray soft mask of the same size.
    if (img.hasAlphaChannel()) {
        const QImage alpha = img.convertToFormat(QImage::Format_Alpha8);
        std::string a;
        a.reserve(size_t(alpha.width()) * alpha.height());
        for (int y = 0; y < alpha.height(); ++y)
            a.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), size_t(alpha.width()));
        s.getDict().replaceKey("/SMask", imageStream(pdf, deflate(a), alpha.width(), alpha.height(),
                                                     "/DeviceGray", 8, "/FlateDecode"));
    }
    return s;
}

}  // namespace

void PdfEngine::Impl::insertImage(double x, double y, double w, double h, const QString& file, int index) {
    OutDoc& d = needDoc();
    needPage();
    // Images fill the unit square, so this matrix scales it to w by h at x, y. For example, w 200,
    // h 100, x 50, y 60 gives "200 0 0 100 50 60 cm".
    const std::string placement =
        engine::num(w) + " 0 0 " + engine::num(h) + " " + engine::num(x) + " " + engine::num(y) + " cm ";
    // Checked after needDoc and needPage, so a missing document or page is reported first.
    if (index < 1) throw EngineError("image numbers start at 1");
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        throw EngineError("the image file cannot be read: " + file.toStdString());
    // Path, image number and modification time form the cache key. A file changed since it was
    // placed gets a new stream; an unchanged one reuses the stream already made.
    const QString key = info.absoluteFilePath() + '#' + QString::number(index) + '#' +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    auto it = d.images.find(key);
    if (it == d.images.end()) {
        QFile f(info.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            throw EngineError("the image file cannot be read: " + file.toStdString());
        // peek reads the first bytes without consuming them, so readAll still returns the whole
        // file.
        const QByteArray head = f.peek(4);
        QPDFObjectHandle image = QPDFObjectHandle::newNull();
        JpegInfo jpeg;
        if (head.startsWith("\xFF\xD8")) {
            const QByteArray data = f.readAll();
            if (index != 1) throw EngineError("a JPEG file holds one image");
            if (!readJpegInfo(data, jpeg))
                throw EngineError("the JPEG file is damaged: " + file.toStdString());
            image = jpegImage(*d.pdf, data, jpeg);
        } else {
            // TIFF magic in both byte orders. A TIFF that is not plain 8-bit CMYK, or any other
            // file, is decoded by Qt.
            if (head.startsWith("II*") || head.startsWith("MM\0*"))
                image = cmykTiffImage(*d.pdf, info.absoluteFilePath(), index);
            if (image.isNull()) image = decodedImage(*d.pdf, info.absoluteFilePath(), index);
        }
        it = d.images.emplace(key, image).first;  // streams are indirect already
    }
    // The stream's "number,generation" is the resource key, so the same image placed twice on a
    // page gets one name.
    const std::string name = resourceName("/XObject", it->second.getObjGen().unparse(','), it->second);
    // q/Q keep the placement matrix from reaching later drawing.
    addOps("q " + placement + name + " Do Q\n");
}

// The public call, here beside the decoding: a program that never places a
// picture links neither this nor the graphics library.
int PdfEngine::InsertImageEx(double x, double y, double width, double height, const QString& file,
                             int index) {
    // engine::run turns an EngineError thrown by insertImage into the call's negative result.
    return engine::run(*d, [&] { d->insertImage(x, y, width, height, file, index); });
}
