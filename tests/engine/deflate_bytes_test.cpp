// Data deflated once per file (a cross-reference stream, an object stream
// written again) from its pieces: one complete zlib stream that inflates to
// the pieces one after the other, whatever their sizes, including output far
// larger than one step of the room made for it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QRandomGenerator>

#include <string>

#include "engine/content_deflater.h"

namespace {

// The zlib stream `z` inflated; "<damaged>" where it is no complete stream.
std::string inflated(const std::string& z) {
    z_stream s{};
    if (inflateInit(&s) != Z_OK) return "<damaged>";
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data()));
    s.avail_in = uInt(z.size());
    std::string out;
    int err = Z_OK;
    while (err == Z_OK) {
        char buf[16384];
        s.next_out = reinterpret_cast<Bytef*>(buf);
        s.avail_out = sizeof buf;
        err = inflate(&s, Z_NO_FLUSH);
        out.append(buf, sizeof buf - s.avail_out);
    }
    const bool whole = err == Z_STREAM_END && s.avail_in == 0;
    inflateEnd(&s);
    return whole ? out : "<damaged>";
}

// Bytes that do not compress: their deflated form is larger than they are.
std::string noise(size_t size, quint32 seed) {
    QRandomGenerator random(seed);
    std::string out(size, '\0');
    for (char& c : out) c = char(random.generate() & 0xff);
    return out;
}

TEST(DeflateBytes, InflatesToItsPiecesOneAfterTheOther) {
    const std::string text(300000, 'x'), table = "12 0 13 40 14 97 ", bigNoise = noise(700000, 7);
    const struct {
        const char* name;
        std::string first, second;
        int level;
    } cases[] = {
        {"nothing", "", "", 1},
        {"one short piece", "12 0 obj", "", 4},
        {"an empty first piece", "", table, 1},
        {"a table, then a long body", table, text, 1},
        {"noise, many steps of output", bigNoise, "", 4},
        {"noise after text", text, bigNoise, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string z = engine::deflateBytes({c.first, c.second}, c.level);
        EXPECT_EQ(inflated(z), c.first + c.second);
    }
}

}  // namespace
