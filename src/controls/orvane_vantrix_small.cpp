#include "controls/orvane_vantrix_small.h"

#include <QCoreApplication>
#include <QDir>

picture_cache::picture_cache(QString path) : path_(std::move(path)) {}

const QPixmap& picture_cache::picture() {
    if (!loaded_) {
        loaded_ = true;
        ++reads_;
        // A failed load leaves the pixmap null, which a label shows as nothing.
        if (!picture_.load(path_)) picture_ = QPixmap();
    }
    return picture_;
}

QString OrvaneVantrixSmall_path() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("OrvaneVantrixSmall.png");
}

const QPixmap& OrvaneVantrixSmall() {
    static picture_cache cache(OrvaneVantrixSmall_path());
    return cache.picture();
}
