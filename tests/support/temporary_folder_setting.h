#pragma once

// The temporary folder the program is pointed at while this lives (TMPDIR,
// read where a temporary file is made), put back as it was after.

#include <QByteArray>
#include <QFile>
#include <QString>

class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const QString& folder) : was_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderSetting() {
        if (was_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", was_);
    }
    TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
    TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

private:
    QByteArray was_;
};
