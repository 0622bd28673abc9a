/*
 * Checks the file-name helpers of photo_files and the images type filter: the output name and type
 * a chosen item gives for a photo, which folder entries count as photos, how a folder is named
 * with its parent, and which extensions the filter takes.
 */
#include "photos/photo_files.h"
#include "controls/file_types.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Item 0 writes JPEG only for .jpg and .tif in any case and PNG for every other name. Item 1
// always writes .jpg, and any other item, even -1, writes .png. Only the last suffix is replaced,
// as a.b.jpg shows, and a name with no suffix gains one.
TEST(OutputName, FollowsTheChosenTypeAndThePhotoName) {
    struct Case {
        int item;
        const char* photo;
        const char* output;
        bool jpeg;
    } const cases[] = {
        {0, "holiday.JPG", "holiday.jpg", true},  {0, "scan.TIF", "scan.jpg", true},
        {0, "logo.Png", "logo.png", false},       {0, "photo.jpeg", "photo.png", false},
        {0, "a.b.jpg", "a.b.jpg", true},          {0, "e.tiff", "e.png", false},
        {0, "noext", "noext.png", false},         {1, "logo.png", "logo.jpg", true},
        {2, "holiday.jpg", "holiday.png", false}, {-1, "holiday.jpg", "holiday.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(photo_files::output_name(c.item, c.photo), QString(c.output)) << c.photo;
        EXPECT_EQ(photo_files::writes_jpeg(c.item, c.photo), c.jpeg) << c.photo;
    }
}

TEST(PhotoListing, TakesOnlyTheThreeExtensionsWhateverTheEntry) {
    TempFolder home;
    // Only .jpg, .png and .tif match, in any case, while .jpeg and .tiff do not.
    for (const char* name : {"a.JPG", "b.Png", "c.tif", "d.jpeg", "e.tiff", "f.gif"}) {
        QFile file(home.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The directory g.jpg is listed too, so the match goes by name alone.
    ASSERT_TRUE(QDir(home.path()).mkdir("g.jpg"));
    QStringList names;
    for (const QString& path : photo_files::list_photos(home.path())) names << QFileInfo(path).fileName();
    names.sort();
    EXPECT_EQ(names, QStringList({"a.JPG", "b.Png", "c.tif", "g.jpg"}));
}

TEST(FolderDisplayText, NamesTheFolderAndItsParent) {
    EXPECT_EQ(photo_files::folder_display_text("/home/op/Pictures/Holiday"), "Holiday on Pictures");
    EXPECT_EQ(photo_files::folder_display_text("/home/op/Holiday/Edited Pictures"),
              "Edited Pictures on Holiday");
}

TEST(ImageTypes, AcceptTheirExtensionsOnly) {
    EXPECT_EQ(images::All(), "image/jpeg;image/png;image/tiff;");
    // Unlike the listing, the filter takes .jpeg, .jpe, .jfif, .tiff and .jfx.
    for (const char* name : {"a.jpg", "a.JPEG", "a.jpe", "a.jfif", "a.png", "a.tif", "a.tiff", "a.jfx"}) {
        EXPECT_TRUE(images::accepts(name)) << name;
    }
    // A bare jpg with no dot is refused.
    for (const char* name : {"a.gif", "a.bmp", "a.pdf", "jpg"}) EXPECT_FALSE(images::accepts(name)) << name;
}

}  // namespace
