#pragma once

// The pictures of pages come from a plugin the engine loads the first time
// it draws one: the rendering library and the many libraries it needs in
// turn (crypto, colour management, image codecs) are then neither loaded
// nor in memory for a run that draws no picture, as every writer's run.
//
// The plugin and the engine are built together, so the calls pass Qt types.
#include <QByteArray>
#include <QImage>
#include <QString>

extern "C" {
// A document read from `data`, which the caller keeps alive as long as the
// document; null where the data cannot be read or is locked.
using OvPicturesOpen = void* (*)(const QByteArray* data);
// A document read from the file at `path` as it is needed, page by page;
// null where the file cannot be read or is locked.
using OvPicturesOpenFile = void* (*)(const QString* path);
// The size of page `index` (from 0) in points, its rotation applied.
using OvPicturesPageSize = bool (*)(void* document, int index, double* width, double* height);
// Page `index` drawn at the given resolutions into `out`.
using OvPicturesRender = bool (*)(void* document, int index, double xdpi, double ydpi, QImage* out);
// Whether every page of the document opens. A page the library takes for
// damaged is refused, and with it every page after it; where the document
// has a form, drawing any page then retries that page once for each form
// field, which can take hours.
using OvPicturesEveryPageOpens = bool (*)(void* document);
using OvPicturesClose = void (*)(void* document);
}

// The plugin's file name, and the names of its calls.
inline constexpr const char* kPicturesPluginFile = "libov_poppler_pictures.so";
inline constexpr const char* kPicturesOpen = "ov_pictures_open";
inline constexpr const char* kPicturesOpenFile = "ov_pictures_open_file";
inline constexpr const char* kPicturesPageSize = "ov_pictures_page_size";
inline constexpr const char* kPicturesRender = "ov_pictures_render";
inline constexpr const char* kPicturesClose = "ov_pictures_close";
inline constexpr const char* kPicturesEveryPageOpens = "ov_pictures_every_page_opens";
