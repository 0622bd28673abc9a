// Where decoded object streams are set aside: on a real filesystem of its
// own, of a few megabytes, so that room, holes and limits are the
// system's, not a model of them. What is set aside reads back the same;
// the room of what is no longer wanted goes back to the disk and is used
// again; the room a caller asks to keep free is never taken; and a file
// past the size the process may write is refused before it is written.
#include <gtest/gtest.h>

#include "engine/decoded_spill.h"
#include "support/file_size_limit.h"
#include "support/small_filesystem.h"
#include "support/temporary_folder_setting.h"

#include <QFile>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kMiB = uint64_t(1) << 20;

std::string bytesOf(char tag, uint64_t size) {
    std::string bytes(size, tag);
    for (uint64_t i = 0; i < size; i += 4096) bytes[i] = char('0' + (i / 4096) % 10);
    return bytes;
}

std::string readBack(const engine::DecodedSpill& spill, const engine::DecodedSpill::Place& place) {
    std::string bytes(place.size, '\0');
    return spill.read(place, 0, bytes.size(), bytes.data()) ? bytes : std::string("(unread)");
}

}  // namespace

TEST(DecodedSpill, TheRoomOfWhatIsNoLongerWantedGoesBackToTheDiskAndIsUsedAgain) {
    SmallFilesystem disk(16 * kMiB);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const TemporaryFolderSetting tmp(disk.path());
    const uint64_t empty = disk.usedBytes();
    engine::DecodedSpill spill;
    const std::string a = bytesOf('a', kMiB), b = bytesOf('b', 2 * kMiB), c = bytesOf('c', kMiB);
    const auto placeA = spill.put(a, 0), placeB = spill.put(b, 0), placeC = spill.put(c, 0);
    ASSERT_TRUE(placeA && placeB && placeC);
    EXPECT_EQ(spill.length(), 4 * kMiB);
    EXPECT_GE(disk.usedBytes() - empty, 4 * kMiB);

    // A stream let go in the middle gives its room back at once.
    spill.drop(*placeB);
    EXPECT_LE(disk.usedBytes() - empty, 2 * kMiB + 64 * 1024);
    EXPECT_EQ(spill.wanted(), 2 * kMiB);
    // The next one goes where it stood, the file no longer.
    const std::string d = bytesOf('d', kMiB);
    const auto placeD = spill.put(d, 0);
    ASSERT_TRUE(placeD);
    EXPECT_EQ(placeD->at, placeB->at);
    EXPECT_EQ(spill.length(), 4 * kMiB);
    EXPECT_EQ(readBack(spill, *placeA), a);
    EXPECT_EQ(readBack(spill, *placeC), c);
    EXPECT_EQ(readBack(spill, *placeD), d);
    // What stood at the end goes with the file's end, the hole before it
    // too.
    spill.drop(*placeC);
    EXPECT_EQ(spill.length(), placeD->at + placeD->size);
    spill.drop(*placeD);
    EXPECT_EQ(spill.length(), kMiB);
    spill.drop(*placeA);
    EXPECT_EQ(spill.length(), 0u);
    EXPECT_LE(disk.usedBytes() - empty, 64u * 1024);
    EXPECT_EQ(spill.puts(), 4u);
}

// Each way the spill takes nothing more, and what it leaves: the disk as it
// was, nothing written past a limit, and the spill taking again once it is
// started anew.
TEST(DecodedSpill, ItNeverTakesTheRoomAskedToBeKeptNorWritesPastTheFileSizeLimit) {
    SmallFilesystem disk(8 * kMiB);
    if (!disk.mounted()) GTEST_SKIP() << disk.why().toStdString();
    const TemporaryFolderSetting tmp(disk.path());
    const std::string stream = bytesOf('s', kMiB);
    struct Case {
        const char* name;
        uint64_t keepFree;
        uint64_t sizeLimit;  // 0: none
    };
    const Case cases[] = {
        {"the room an output needs kept free", 7 * kMiB + kMiB / 2, 0},
        {"a full disk", 0, 0},
        {"past the file-size limit", 0, kMiB + kMiB / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DecodedSpill spill;
        ASSERT_TRUE(spill.put(stream, 0));
        const bool full = c.keepFree == 0 && c.sizeLimit == 0;
        if (full) {
            ASSERT_TRUE(disk.fillUntil(kMiB / 2));
        }
        const uint64_t used = disk.usedBytes();
        {
            // The signal left as it is: a write past the limit would end
            // the test.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit, FileSizeLimit::keepSignal);
            EXPECT_FALSE(spill.put(stream, c.keepFree));
            EXPECT_FALSE(spill.takes());
            EXPECT_FALSE(spill.put(bytesOf('t', 4096), 0)) << "taken after a refusal";
        }
        EXPECT_EQ(disk.usedBytes(), used) << "written where it was refused";
        EXPECT_EQ(spill.wanted(), kMiB);
        EXPECT_EQ(spill.length(), kMiB);
        QFile::remove(disk.file("filler"));
        spill.restart();
        EXPECT_TRUE(spill.takes());
        EXPECT_TRUE(spill.put(stream, 0));
    }
}

// Streams smaller than a block, freed one after another, share blocks with
// the hole each joins: the whole hole goes back to the disk, not only the
// bytes freed last, so that once all but one are freed the file takes
// about that one's room, whatever the filesystem's block.
TEST(DecodedSpill, EveryBlockOfAHoleGoesBackToTheDisk) {
    for (const auto kind : {SmallFilesystem::Kind::tmpfs, SmallFilesystem::Kind::ext4}) {
        const bool ext4 = kind == SmallFilesystem::Kind::ext4;
        SCOPED_TRACE(ext4 ? "ext4" : "tmpfs");
        SmallFilesystem disk(16 * kMiB, kind);
        if (!disk.mounted()) {
            std::printf("skipped: %s\n", disk.why().toUtf8().constData());
            continue;
        }
        const TemporaryFolderSetting tmp(disk.path());
        const uint64_t empty = disk.usedBytes();
        engine::DecodedSpill spill;
        std::vector<engine::DecodedSpill::Place> places;
        for (int k = 0; k < 51; ++k) {
            const auto place = spill.put(bytesOf(char('a' + k % 26), 5000), 0);
            ASSERT_TRUE(place);
            places.push_back(*place);
        }
        EXPECT_GE(disk.usedBytes() - empty, 51u * 5000);
        // The last one stays, so the file keeps its length and every hole
        // stands inside it.
        for (int k = 0; k < 50; ++k) spill.drop(places[size_t(k)]);
        EXPECT_EQ(spill.length(), 51u * 5000);
        EXPECT_EQ(spill.wanted(), 5000u);
        // The kept one's blocks, at most three of 4 KiB.
        EXPECT_LE(disk.usedBytes() - empty, 12u * 1024);
        EXPECT_EQ(readBack(spill, places.back()), bytesOf(char('a' + 50 % 26), 5000));
    }
}
