#pragma once

#include <QPixmap>
#include <QString>

// The small product logo that the main window and every module window show in
// their 50 x 50 corner canvas. It ships as "OrvaneVantrixSmall.png" beside the
// program and is read once per run; a missing or unreadable file gives an
// empty picture, so a window without its logo still opens.

// Reads a picture file on first use and hands the same picture out afterwards.
class picture_cache {
public:
    explicit picture_cache(QString path);
    // The picture; empty when the file is missing or not a picture.
    const QPixmap& picture();
    // How often the file has been read (0 or 1): the cache never rereads it.
    int reads() const { return reads_; }

private:
    QString path_;
    QPixmap picture_;
    bool loaded_ = false;
    int reads_ = 0;
};

// Where the program looks for its logo: its own folder.
QString OrvaneVantrixSmall_path();

// The logo picture, shared by every window of the run.
const QPixmap& OrvaneVantrixSmall();
