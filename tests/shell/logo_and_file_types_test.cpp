/*
 * Tests a picture cache that loads a picture file on first request and afterwards hands back the
 * same pixmap, including when the file is missing or unreadable. It also tests the program-wide
 * logo accessor and the table of file types. That table joins the type names in a fixed order,
 * matches a file name to a type by its extension, and builds file dialog filters.
 */
#include "controls/file_types.h"
#include "controls/orvane_vantrix_small.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

QString shipped_logo() {
    // The committed picture.
    return QStringLiteral(OV_RESOURCES_DIR "/OrvaneVantrixSmall.png");
}

// Two requests give the same object and cache key, and `reads()` stays at 1, so the cache keeps
// one pixmap rather than reloading the file.
TEST(LogoPicture, ShippedPictureIsReadOnceAndKept) {
    picture_cache cache(shipped_logo());
    const QPixmap& first = cache.picture();
    ASSERT_FALSE(first.isNull()) << shipped_logo().toStdString();
    EXPECT_EQ(first.size(), QSize(50, 50));
    const QPixmap& again = cache.picture();
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.reads(), 1);
}

TEST(LogoPicture, MissingOrBrokenFileGivesAnEmptyPicture) {
    TempFolder folder;
    QFile broken(folder.file("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The missing file is never created; for it and for the file of plain text, two requests give
    // a null picture and still count one read, so a failed load is not retried.
    for (const QString& path : {folder.file("missing.png"), folder.file("broken.png")}) {
        picture_cache cache(path);
        EXPECT_TRUE(cache.picture().isNull());
        EXPECT_TRUE(cache.picture().isNull());
        EXPECT_EQ(cache.reads(), 1);
    }
}

TEST(LogoPicture, ProgramWideAccessorHandsOutOnePicture) {
    EXPECT_TRUE(OrvaneVantrixSmall_path().endsWith("/OrvaneVantrixSmall.png"));
    // Two calls return the same address, so the program shares one picture object.
    EXPECT_EQ(&OrvaneVantrixSmall(), &OrvaneVantrixSmall());
}

TEST(FileTypes1, AllNamesTheFiveTypesInOrder) {
    // The names appear in table order, each followed by ';', the last one included.
    EXPECT_EQ(FileTypes1::All(), "application/pdf;text/plain;template;script;image/jpeg;");
    EXPECT_EQ(FileTypes1::Pdf().extensions, QStringList({".pdf"}));
    EXPECT_EQ(FileTypes1::Text().extensions.size(), 17);
    EXPECT_EQ(FileTypes1::Jpeg().extensions, QStringList({".jfif", ".jpe", ".jpeg", ".jpg"}));
    for (const file_type* type : FileTypes1::types()) {
        EXPECT_TRUE(type->mime_type.isEmpty());
        EXPECT_TRUE(type->imported);
    }
}

TEST(FileTypes1, MatchingIgnoresLetterCase) {
    struct Case {
        const char* name;
        const file_type* expected;
    };
    // Only the last suffix counts, so "job.pdf.zip" matches nothing; ".pdf" has no name before the
    // dot and matches nothing either.
    const Case cases[] = {
        {"/a/job.pdf", &FileTypes1::Pdf()},
        {"JOB.PDF", &FileTypes1::Pdf()},
        {"data.TXT", &FileTypes1::Text()},
        {"photo.JPEG", &FileTypes1::Jpeg()},
        {"run.sts", &FileTypes1::script()},
        {"form.stp", &FileTypes1::Template()},
        {"job.pdf.zip", nullptr},
        {"jobpdf", nullptr},
        {".pdf", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(FileTypes1::type_of(c.name), c.expected) << c.name;
}

TEST(FileTypes1, DialogFilters) {
    EXPECT_EQ(FileTypes1::dialog_filter(FileTypes1::Pdf().name), "application/pdf (*.pdf *.PDF)");
    const QStringList all = FileTypes1::dialog_filter(FileTypes1::All()).split(";;");
    // One "All supported files" entry comes first, then one entry for each of the five types in
    // table order, joined by ";;".
    ASSERT_EQ(all.size(), 6);
    EXPECT_TRUE(all[0].startsWith("All supported files ("));
    for (const char* glob : {"*.pdf", "*.txt", "*.stp", "*.sts", "*.jpg"}) {
        EXPECT_TRUE(all[0].contains(glob)) << glob;
    }
    EXPECT_TRUE(all[1].startsWith("application/pdf"));
    EXPECT_TRUE(all[5].startsWith("image/jpeg"));
    // A name that matches no type gives an empty filter.
    EXPECT_EQ(FileTypes1::dialog_filter("nothing;"), "");
}

}  // namespace
