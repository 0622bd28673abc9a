// Runs a fuzz target without libFuzzer: every file named on the command
// line, and every file below each folder named there, is given to the
// target once, in name order. The normal build runs each target so over its
// corpus, so that a target an engine change leaves behind fails the build or
// its test, and a seed that once found a fault is tried on every run.
// Fails where nothing was given to the target.
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QStringList inputFiles(int argc, char** argv) {
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QFile::decodeName(argv[i]);
        if (!QFileInfo(arg).isDir()) {
            files << arg;
            continue;
        }
        QStringList below;
        QDirIterator it(arg, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) below << it.next();
        below.sort();
        files << below;
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    // A target that opens a window or reads the program's settings finds an
    // empty data folder of its own, never the operator's.
    QTemporaryDir dataHome;
    if (!dataHome.isValid()) return 2;
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());

    const QStringList files = inputFiles(argc, argv);
    if (files.isEmpty()) {
        std::fprintf(stderr, "%s: no input files\n", argv[0]);
        return 2;
    }
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(name));
            return 2;
        }
        const QByteArray bytes = file.readAll();
        // A block of exactly the input's size, as libFuzzer gives it, so that
        // a sanitizer build sees a read past its end.
        const size_t size = size_t(bytes.size());
        const auto copy = std::make_unique<uint8_t[]>(size);
        std::memcpy(copy.get(), bytes.constData(), size);
        std::fprintf(stderr, "%s\n", qPrintable(name));
        LLVMFuzzerTestOneInput(copy.get(), size);
    }
    std::fprintf(stderr, "%lld inputs run\n", static_cast<long long>(files.size()));
    return 0;
}
