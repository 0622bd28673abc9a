#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A folder that lives as long as the test and is removed after it.
class TempFolder {
public:
    TempFolder() = default;
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

private:
    QTemporaryDir dir_;
};
