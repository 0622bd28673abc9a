/*
 * Tests get_folder_list and del_folder, which fill the shared lists Module1::md (folders) and
 * Module1::mf (files) and report problems through the message sink. The fixture resets the shared
 * state and installs a sink that collects messages before each test, then restores the earlier
 * sink and resets again afterwards, so no test sees another's lists or messages. Each test builds
 * a tree in a temporary folder. It then checks the listing order, what del_folder removes and
 * returns, how symbolic links are treated, and that deletion stops at the first item that cannot
 * be removed.
 */
#include <gtest/gtest.h>

#include "shared/folders.h"
#include "shared/messages.h"
#include "shared/module1_state.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns true only if the file opened and every byte was written. The default content is a single
// byte.
bool write_file(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes one file impossible to delete for as long as it lives: an
// unprivileged user loses write access to its folder; root, who ignores
// permissions, sets the file's immutable flag instead.
class Undeletable {
public:
    // active_ records whether the lock took hold, so that the destructor undoes only what was done
    // and the test can skip when nothing worked.
    explicit Undeletable(const QString& file) : file_(file), folder_(QFileInfo(file).absolutePath()) {
        if (geteuid() != 0) {
            // Mode 0555 is applied to the folder, not the file, because removing a file needs
            // write access to the folder that holds it.
            active_ = ::chmod(QFile::encodeName(folder_).constData(), 0555) == 0;
            return;
        }
        active_ = set_immutable(true);
    }
    // Gives the folder write access back (0755), or clears the flag, so the tree can be deleted
    // again once the test ends.
    ~Undeletable() {
        if (!active_) return;
        if (geteuid() != 0) {
            ::chmod(QFile::encodeName(folder_).constData(), 0755);
        } else {
            set_immutable(false);
        }
    }
    bool active() const { return active_; }

private:
    // Reads the current flags and sets or clears only FS_IMMUTABLE_FL, keeping the others. It
    // answers false if the file will not open or either ioctl fails, for example on a file system
    // without the flag. The descriptor is closed on every path after a successful open.
    bool set_immutable(bool on) {
        const int fd = ::open(QFile::encodeName(file_).constData(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    QString file_;
    QString folder_;
    bool active_ = false;
};

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::reset_state();
        // set_message_sink hands back the sink it replaces, which TearDown puts back.
        previous_ = Module1::set_message_sink([this](const QString& text) { messages_.append(text); });
    }
    void TearDown() override {
        Module1::set_message_sink(previous_);
        Module1::reset_state();
    }
    QStringList messages_;
    Module1::MessageSink previous_;
    TempFolder temp_;
};

TEST_F(FoldersTest, ListsFoldersTopFirstAndFiles) {
    const QString top = temp_.file("top");
    ASSERT_TRUE(QDir().mkpath(top + "/a/deep"));
    ASSERT_TRUE(QDir().mkpath(top + "/b"));
    ASSERT_TRUE(write_file(top + "/f1.txt"));
    ASSERT_TRUE(write_file(top + "/a/deep/f2.txt"));
    // The expected order is the top folder, then "a", then "a"'s child "deep", before the sibling
    // "b". mf holds the files found at every depth.
    Module1::get_folder_list(top);
    ASSERT_EQ(Module1::md.size(), 4);
    EXPECT_EQ(QFileInfo(Module1::md[0]).fileName(), "top");
    EXPECT_EQ(QFileInfo(Module1::md[1]).fileName(), "a");
    EXPECT_EQ(QFileInfo(Module1::md[2]).fileName(), "deep");
    EXPECT_EQ(QFileInfo(Module1::md[3]).fileName(), "b");
    EXPECT_EQ(Module1::mf.size(), 2);
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(FoldersTest, DeletesFilesThenFoldersAndAnswersTrue) {
    // A folder name with spaces, holding files and an empty subfolder. All of it must go, the top
    // folder included.
    const QString top = temp_.file("Variable Pages from job");
    ASSERT_TRUE(QDir().mkpath(top + "/empty"));
    ASSERT_TRUE(write_file(top + "/1.pdf"));
    ASSERT_TRUE(write_file(top + "/2.pdf"));
    EXPECT_TRUE(Module1::del_folder(top));
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(FoldersTest, NotAFolderAnswersFalseAndDeletesNothing) {
    const QString file = temp_.file("plain.txt");
    ASSERT_TRUE(write_file(file));
    // A plain file, or a path that does not exist, gives false and one "Not a Directory" message,
    // deletes nothing and leaves both lists empty.
    EXPECT_FALSE(Module1::del_folder(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(messages_, QStringList{"Not a Directory"});

    messages_.clear();
    EXPECT_FALSE(Module1::del_folder(temp_.file("missing")));
    EXPECT_EQ(messages_, QStringList{"Not a Directory"});
    EXPECT_TRUE(Module1::md.isEmpty());
    EXPECT_TRUE(Module1::mf.isEmpty());
}

TEST_F(FoldersTest, SymbolicLinkIsRemovedNotFollowed) {
    const QString outside = temp_.file("outside");
    ASSERT_TRUE(QDir().mkpath(outside + "/keep"));
    ASSERT_TRUE(write_file(outside + "/precious.pdf"));
    ASSERT_TRUE(write_file(temp_.file("lone.pdf")));
    const QString top = temp_.file("top");
    ASSERT_TRUE(QDir().mkpath(top));
    // Three links sit inside the tree: one to a folder outside it, one to a file, and one to
    // nothing. The links themselves are removed, including the dangling one, while their targets
    // survive.
    ASSERT_TRUE(QFile::link(outside, top + "/link_to_folder"));
    ASSERT_TRUE(QFile::link(temp_.file("lone.pdf"), top + "/link_to_file"));
    ASSERT_TRUE(QFile::link(temp_.file("nowhere"), top + "/dangling"));

    EXPECT_TRUE(Module1::del_folder(top));
    EXPECT_FALSE(QFileInfo::exists(top));
    EXPECT_TRUE(QFileInfo::exists(outside + "/precious.pdf"));
    EXPECT_TRUE(QFileInfo(outside + "/keep").isDir());
    EXPECT_TRUE(QFileInfo::exists(temp_.file("lone.pdf")));
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(FoldersTest, TopFolderThatIsALinkIsNotDeleted) {
    const QString real = temp_.file("real");
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(write_file(real + "/a.pdf"));
    ASSERT_TRUE(QFile::link(real, temp_.file("alias")));
    // When the path handed in is itself a link to a folder, it is refused as not a directory, and
    // the folder it points to is kept.
    EXPECT_FALSE(Module1::del_folder(temp_.file("alias")));
    EXPECT_TRUE(QFileInfo::exists(real + "/a.pdf"));
    EXPECT_EQ(messages_, QStringList{"Not a Directory"});
}

TEST_F(FoldersTest, StopsAtTheFirstItemThatWillNotGo) {
    const QString top = temp_.file("top");
    ASSERT_TRUE(QDir().mkpath(top + "/locked"));
    ASSERT_TRUE(write_file(top + "/a.pdf"));
    ASSERT_TRUE(write_file(top + "/locked/stuck.pdf"));
    ASSERT_TRUE(write_file(top + "/z.pdf"));
    // Items go in listing order. a.pdf is removed, stuck.pdf fails, and the message names it by
    // file name alone. z.pdf comes later, so it and the "locked" folder are left in place.
    Undeletable stuck(top + "/locked/stuck.pdf");
    // GTEST_SKIP leaves the test body, and the Undeletable destructor still runs and lifts the
    // lock.
    if (!stuck.active()) GTEST_SKIP() << "cannot make a file undeletable here";

    EXPECT_FALSE(Module1::del_folder(top));
    EXPECT_EQ(messages_, QStringList{"Aborting process. Unable to delete stuck.pdf"});
    EXPECT_FALSE(QFileInfo::exists(top + "/a.pdf"));  // listed before the failure
    EXPECT_TRUE(QFileInfo::exists(top + "/locked/stuck.pdf"));
    EXPECT_TRUE(QFileInfo::exists(top + "/z.pdf"));  // after it: untouched
    EXPECT_TRUE(QFileInfo(top + "/locked").isDir());
}

}  // namespace
