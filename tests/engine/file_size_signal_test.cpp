// The signal a write past the file-size limit raises: the engine keeps it
// from ending the program, yet a program started from it (a viewer the
// operator opens an output in) meets the limit as any program does, with
// the signal's default.
#include <gtest/gtest.h>

#include "engine/pdf_engine.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether the running program `status` (/proc/<pid>/status) ignores
// `signal`.
bool ignores(const QByteArray& status, int signal) {
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("SigIgn:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask >> (signal - 1)) & 1;
    }
    ADD_FAILURE() << "no SigIgn line in\n" << status.toStdString();
    return false;
}

}  // namespace

TEST(FileSizeSignal, AWritePastTheLimitFailsAndAProgramStartedKeepsTheDefault) {
    PdfEngine engine;
    TempFolder folder;
    {
        // The limit's signal left as the engine set it.
        const FileSizeLimit limit(4096, FileSizeLimit::keepSignal);
        const int fd =
            ::open(QFile::encodeName(folder.file("big")).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string bytes(8192, 'x');
        // The first write stops at the limit, the next one fails there.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) written = ::write(fd, bytes.data(), bytes.size());
        const int error = errno;
        ::close(fd);
        EXPECT_EQ(written, -1);
        EXPECT_EQ(error, EFBIG);
    }

    QProcess child;
    child.start("cat", {"/proc/self/status"});
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_FALSE(ignores(child.readAllStandardOutput(), SIGXFSZ))
        << "a program started from this one ignores the file-size signal";
}
