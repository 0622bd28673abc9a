#include "shared/drawing_helpers.h"

#include <QFile>
#include <QFileInfo>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <tiffio.h>

namespace Module1 {

namespace {

int code_of_components(int components) {
    switch (components) {
        case 1:
            return kDeviceGray;
        case 3:
            return kDeviceRGB;
        case 4:
            return kDeviceCMYK;
        default:
            return kUnknownComponents;
    }
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
// Damaged files are allowed: warnings are not worth a word on the console.
void jpeg_quiet(j_common_ptr, int) {}

// Component count from the JPEG header; -1 when the header cannot be read.
int jpeg_components(const QString& path) {
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file) return -1;
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_fail;
    errors.manager.emit_message = jpeg_quiet;
    // volatile: it must survive the longjmp back from a damaged header.
    volatile int components = -1;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) components = info.num_components;
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return components;
}

int tiff_silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Samples per pixel from the first directory (opening reads no image data);
// -1 when the file cannot be opened as a TIFF.
int tiff_samples(const QString& path) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiff_silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiff_silent, nullptr);
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff) return -1;
    uint16_t samples = 1;  // the TIFF default when the tag is absent
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFClose(tiff);
    return samples;
}

}  // namespace

int GetColorSpace(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    int count = -1;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        count = jpeg_components(path);
    } else if (extension == QLatin1String("tif") || extension == QLatin1String("tiff")) {
        count = tiff_samples(path);
    }
    return count < 0 ? 0 : code_of_components(count);
}

}  // namespace Module1
