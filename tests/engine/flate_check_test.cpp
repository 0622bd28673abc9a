// The content checker's batches: several in hand at once (one per file of a
// job that takes pages from several files in turn), each answering for its
// own streams whatever the order they are taken back in, and one dropped
// unread taking none of the others' answers with it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/flate_check.h"

namespace {

std::string deflated(const std::string& data) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), 6),
              Z_OK);
    out.resize(size);
    return out;
}

// `count` streams, every `bad_every`-th of them (counting from `offset`) not
// flate data; and which of them decode.
struct Streams {
    std::vector<std::string> raws;
    std::vector<bool> decodes;
};

Streams streams(int count, int bad_every, int offset) {
    Streams s;
    for (int i = 0; i < count; ++i) {
        const bool bad = (i + offset) % bad_every == 0;
        std::string content;
        for (int k = 0; k < 2000; ++k) content += std::to_string((i * 31 + k) % 97) + " 0 m 10 10 l S\n";
        s.raws.push_back(bad ? content : deflated(content));
        s.decodes.push_back(!bad);
    }
    return s;
}

}  // namespace

TEST(FlateCheck, BatchesInHandAtOnceEachAnswerForTheirOwnStreams) {
    engine::FlateChecker checker;
    // Large enough to be shared with the helper threads.
    const std::vector<Streams> all{streams(40, 7, 0), streams(33, 5, 2), streams(64, 3, 1), streams(9, 2, 0)};
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "taken back newest first" : "taken back oldest first");
        std::vector<std::unique_ptr<engine::FlateChecker::Batch>> batches;
        for (const Streams& s : all)
            batches.push_back(std::make_unique<engine::FlateChecker::Batch>(checker, s.raws));
        // One dropped unread while the others are in hand.
        batches[1].reset();
        for (size_t k = 0; k < batches.size(); ++k) {
            const size_t i = reverse ? batches.size() - 1 - k : k;
            if (!batches[i]) continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(batches[i]->results(), all[i].decodes);
        }
    }
}
