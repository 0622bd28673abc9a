#pragma once

// A module's run whose output meets a disk that has no room left for it, as
// the operator's does: an ext4 disk filled by root, down to the blocks ext4
// holds back even from root, or filled by the operator's own account, down
// to root's share; or a disk with room but no file left to make. Whatever
// the writer and however it writes (carrying its input's bytes or writing
// the output whole), the run is refused with the room message, leaves
// nothing beside its input and keeps the output an earlier run wrote.
// Shared by the writers' tests of each module; header-only.

#include "shared/file_messages.h"
#include "support/file_bytes.h"
#include "support/ordinary_user.h"
#include "support/pdf_inspect.h"
#include "support/plain_pdf.h"
#include "support/qt_print.h"
#include "support/small_filesystem.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace full_disk_run {

// The disk the output meets full.
enum class Disk {
    ext4FilledByRoot,  // filled by root, who runs the program: ext4's held-back blocks are left
    ext4FilledByUser,  // filled by an ordinary user, who runs the program: root's share is left
    noFileLeft,        // a tmpfs with room, but every file it can hold made
};

inline std::string nameOf(Disk disk) {
    switch (disk) {
        case Disk::ext4FilledByRoot:
            return "ext4FilledByRoot";
        case Disk::ext4FilledByUser:
            return "ext4FilledByUser";
        case Disk::noFileLeft:
            return "noFileLeft";
    }
    return "?";
}

inline void PrintTo(Disk disk, std::ostream* os) { *os << nameOf(disk); }

inline const Disk kDisks[] = {Disk::ext4FilledByRoot, Disk::ext4FilledByUser, Disk::noFileLeft};

// How the input is written, which decides how the output is.
enum class Input {
    repaired,  // its startxref points past its end: read through the PDF library's repair, written whole
    carried,   // written plainly: the output carries its bytes
};

inline const char* nameOf(Input input) {
    return input == Input::repaired ? "repaired input" : "carried input";
}

inline const Input kInputs[] = {Input::repaired, Input::carried};

// The size of the noise picture every page of an input draws.
inline constexpr int kNoiseSide = 512;
inline constexpr qint64 kNoiseBytes = qint64(kNoiseSide) * kNoiseSide;

// `pages` pages of 200 x 300 points, each drawing one grey picture of
// noise (256 KiB that no compression makes smaller): an output made of
// them cannot fit in the few blocks a filled disk may still give back.
inline bool writeInput(const QString& path, Input input, int pages = 4) {
    std::mt19937 random(7);
    std::string noise(size_t(kNoiseBytes), '\0');
    for (char& c : noise) c = char(random() & 0xff);
    // 1 catalog, 2 page tree, 3 the picture, then the pages, then their contents.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "",
        "<< /Type /XObject /Subtype /Image /Width " + std::to_string(kNoiseSide) + " /Height " +
            std::to_string(kNoiseSide) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
            std::to_string(noise.size()) + " >>\nstream\n" + noise + "\nendstream"};
    std::string kids;
    for (int p = 0; p < pages; ++p) {
        const int page = 4 + p, content = 4 + pages + p;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] /Resources << /XObject << /Im1 3 "
            "0 R >> >> /Contents " +
            std::to_string(content) + " 0 R >>");
    }
    for (int p = 0; p < pages; ++p) objects.push_back(plain_pdf::stream("q 180 0 0 180 10 60 cm /Im1 Do Q"));
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    if (!plain_pdf::write_objects(path, objects)) return false;
    if (input == Input::carried) return true;
    // The cross-reference said to stand past the end of the file.
    QByteArray bytes = bytesOf(path);
    const qsizetype at = bytes.lastIndexOf("startxref\n");
    if (at < 0) return false;
    const qsizetype number = at + qsizetype(sizeof "startxref\n") - 1;
    const qsizetype end = bytes.indexOf('\n', number);
    bytes.replace(number, end - number, QByteArray::number(bytes.size() + 4096));
    return writeBytes(path, bytes);
}

// Runs the module on `input`, its output beside it, and gives back the
// messages the run showed the operator (none where it wrote its output).
using Run = std::function<QStringList(const QString& input)>;

inline QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What a disk still has, for the trace of a failure.
inline std::string leftOn(const QString& folder) {
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0) return "?";
    return "free " + std::to_string(disk.f_bfree * disk.f_frsize >> 10) + " KiB, available " +
           std::to_string(disk.f_bavail * disk.f_frsize >> 10) + " KiB, files free " +
           std::to_string(disk.f_ffree);
}

// True where a write of `bytes` into a new file on the disk finds no room
// (the file goes again).
inline bool noRoomFor(const QString& folder, size_t bytes) {
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral("probe")));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == ENOSPC;
    const std::vector<char> block(bytes, 'p');
    const bool refused = ::write(fd, block.data(), block.size()) < 0 && errno == ENOSPC;
    ::close(fd);
    ::unlink(probe.constData());
    return refused;
}

// The run of "in.pdf" (written as `input`) on the full `disk`, where
// yesterday's `outputName` stands: refused with file_messages::no_room, the
// disk holding what it held before the run, the old output byte for byte.
// Skips the test where the disk cannot be made or the user not switched.
inline void expectRefusedForRoom(Disk disk, Input input, const QString& outputName, const Run& run) {
    // The same run on a roomy disk writes an output larger than anything a
    // filled disk may still give back: the refusal below is for room alone.
    {
        TempFolder roomy;
        const QString in = roomy.file("in.pdf");
        ASSERT_TRUE(writeInput(in, input));
        const QStringList messages = run(in);
        ASSERT_EQ(messages, QStringList()) << "on a roomy disk";
        const QString out = roomy.file(outputName);
        ASSERT_GT(pdf_inspect::pageCount(out), 0);
        ASSERT_GE(QFileInfo(out).size(), kNoiseBytes);
    }

    constexpr uint64_t kMiB = uint64_t(1) << 20;
    std::optional<SmallFilesystem> fs;
    if (disk == Disk::noFileLeft)
        fs.emplace(8 * kMiB, SmallFilesystem::Kind::tmpfs, "nr_inodes=16");
    else
        fs.emplace(64 * kMiB, SmallFilesystem::Kind::ext4);
    if (!fs->mounted()) GTEST_SKIP() << fs->why().toStdString();
    std::optional<OrdinaryUser> user;
    if (disk == Disk::ext4FilledByUser) {
        ASSERT_TRUE(fs->openToAll());
        user.emplace();
        if (!user->available()) GTEST_SKIP() << "needs root, to run as an ordinary user";
    }

    // The input and yesterday's output, both the user's own where the user
    // runs the program.
    const QString in = fs->file("in.pdf"), old = fs->file(outputName);
    ASSERT_TRUE(writeInput(in, input));
    ASSERT_TRUE(writeBytes(old, "yesterday"));
    const QByteArray inputBytes = bytesOf(in);
    if (user) ASSERT_EQ(QFileInfo(in).ownerId(), OrdinaryUser::kUser) << "not made by the ordinary user";
    if (disk == Disk::noFileLeft) {
        ASSERT_TRUE(fs->fillFiles());
    } else {
        ASSERT_TRUE(fs->fillUp());
        ASSERT_TRUE(noRoomFor(fs->path(), 4096)) << "the disk is not full for its user";
    }
    SCOPED_TRACE("left on the disk: " + leftOn(fs->path()));
    const QStringList before = entries(fs->path());

    EXPECT_EQ(run(in), QStringList{file_messages::no_room(outputName)});
    EXPECT_EQ(entries(fs->path()), before) << "left behind or taken away";
    EXPECT_EQ(bytesOf(old), "yesterday");
    EXPECT_EQ(bytesOf(in), inputBytes);
}

}  // namespace full_disk_run
