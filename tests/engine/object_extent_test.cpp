// Finding where a stream or dictionary object stands in a file, byte by byte:
// what is found must be exactly the object, and anything unexpected must
// give nothing (the writer then leaves the object as it stands).
#include <gtest/gtest.h>

#include <QFile>

#include "engine/object_extent.h"
#include "support/temp_folder.h"

namespace {

// A file holding `object` after some leading bytes (so offsets are not zero)
// and before another object, open for reading.
struct Fixture {
    TempFolder tmp;
    QFile file{tmp.file("objects.bin")};
    const QByteArray lead = "%PDF-1.7\n% leading bytes\n";
    const qint64 offset = lead.size();
    explicit Fixture(const QByteArray& object) {
        if (file.open(QIODevice::WriteOnly)) file.write(lead + object + "\n9 0 obj\n<<>>\nendobj\n");
        file.close();
        file.open(QIODevice::ReadOnly);
    }
};

TEST(ObjectExtent, StreamsAreFoundExactlyOrNotAtAll) {
    const struct {
        const char* name;
        QByteArray object;
        qint64 length;  // the stream's /Length as read
        bool found;
    } cases[] = {
        {"LF after stream", "5 0 obj\n<</Length 4>>\nstream\nDATA\nendstream\nendobj", 4, true},
        {"CR LF after stream", "5 0 obj\r\n<</Length 4>>\r\nstream\r\nDATA\r\nendstream\r\nendobj", 4, true},
        {"no line end before endstream", "5 0 obj <</Length 4>> stream\nDATAendstream endobj", 4, true},
        {"brackets and stream in strings",
         "5 0 obj<</A(>> stream \\) (x)>>)/B<3e3e>/C<</D 1>>/Length 4>>stream\nDATA\nendstream\nendobj", 4,
         true},
        {"a comment in the dictionary", "5 0 obj<</Length 4 % >> stream\n>>stream\nDATA\nendstream\nendobj",
         4, true},
        {"CR alone after stream", "5 0 obj<</Length 4>>stream\rDATA\nendstream\nendobj", 4, false},
        {"a length too short", "5 0 obj<</Length 4>>stream\nDATA+\nendstream\nendobj", 4, false},
        {"a length too long", "5 0 obj<</Length 6>>stream\nDATA\nendstream\nendobj", 6, false},
        {"another object number", "6 0 obj<</Length 4>>stream\nDATA\nendstream\nendobj", 4, false},
        {"another generation", "5 1 obj<</Length 4>>stream\nDATA\nendstream\nendobj", 4, false},
        {"no endobj", "5 0 obj<</Length 4>>stream\nDATA\nendstream\n", 4, false},
        {"not a dictionary", "5 0 obj\n[1 2 3]\nendobj", 4, false},
        {"a dictionary never closed", "5 0 obj<</Length 4 <</A 1>>stream\nDATA\nendstream\nendobj", 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.object);
        ASSERT_TRUE(f.file.isOpen());
        engine::FileWindow window(f.file);
        const auto extent = engine::findStreamExtent(window, f.offset, 5, 0, c.length);
        ASSERT_EQ(extent.has_value(), c.found);
        if (!extent) continue;
        EXPECT_EQ(extent->begin, f.offset);
        EXPECT_EQ(extent->end, f.offset + c.object.size());  // just past "endobj", nothing of what follows
        f.file.seek(extent->dataBegin);
        EXPECT_EQ(f.file.read(extent->dataLength), QByteArray("DATA"));
    }
}

TEST(ObjectExtent, DictionariesEndAtTheirEndobj) {
    const struct {
        const char* name;
        QByteArray object;
        bool found;
    } cases[] = {
        {"a page", "5 0 obj\n<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 300]>>\nendobj", true},
        {"strings and nested dictionaries", "5 0 obj<</T(a >> endobj)/R<</A<</B 1>>>>>>endobj", true},
        {"a stream", "5 0 obj<</Length 4>>stream\nDATA\nendstream\nendobj", false},
        {"another number", "7 0 obj<</Type/Page>>endobj", false},
        {"garbage after the dictionary", "5 0 obj<</Type/Page>> 12 endobj", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.object);
        ASSERT_TRUE(f.file.isOpen());
        engine::FileWindow window(f.file);
        const auto extent = engine::findDictionaryExtent(window, f.offset, 5, 0);
        ASSERT_EQ(extent.has_value(), c.found);
        if (extent) {
            EXPECT_EQ(extent->end, f.offset + c.object.size());
        }
    }
}

// Pieces read through a small window are the file's own bytes wherever they
// fall: inside the window, across its end, behind it, longer than it, at and
// past the file's end.
TEST(ObjectExtent, AWindowGivesTheFilesBytesWhereverThePiecesFall) {
    TempFolder tmp;
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) bytes += char('a' + i % 23) + QByteArray::number(i % 7);
    QFile file(tmp.file("window.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const qint64 size = bytes.size();  // 10,000
    const struct {
        qint64 offset, length;
    } reads[] = {
        {100, 50},        {120, 200},     {990, 40},    // the first window, then across its end
        {500, 10},        {3000, 2500},   {3100, 100},  // behind it; longer than the window
        {size - 30, 100}, {size - 10, 5}, {size, 8},    // the file's end, short; at the end
        {size + 50, 8},   {0, 0},                       // past it; nothing
    };
    engine::FileWindow window(file, 1000);
    for (const auto& r : reads) {
        SCOPED_TRACE(r.offset);
        const std::string_view got = window.read(r.offset, r.length);
        const QByteArray want = r.offset >= size ? QByteArray() : bytes.mid(r.offset, r.length);
        EXPECT_EQ(QByteArray(got.data(), qsizetype(got.size())), want);
    }
}

}  // namespace
