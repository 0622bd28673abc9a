#pragma once

// Deflates the engine's small content streams (a drawn page, an import page
// joined from several streams) with one zlib state kept for the engine's
// life. zlib sets up about a quarter of a megabyte for every stream it starts;
// for content of a few hundred bytes that set-up, not the compression, was
// most of the cost, paid again for every page. The state is reset instead:
// the bytes are the same as a fresh deflater's at zlib's default level.
//
// Not for concurrent use: one engine, one thread at a time.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Buffer;

namespace engine {

class ContentDeflater {
public:
    ContentDeflater();
    ~ContentDeflater();
    ContentDeflater(const ContentDeflater&) = delete;
    ContentDeflater& operator=(const ContentDeflater&) = delete;

    // Starts a new stream; what an unfinished one had is dropped.
    void start();
    void write(std::string_view bytes);
    // The stream so far, finished: a complete zlib stream.
    std::shared_ptr<Buffer> finish();

private:
    void run(int flush);

    struct State;
    std::unique_ptr<State> state_;
    std::vector<unsigned char> out_;  // the stream being made; its room is kept
    size_t used_ = 0;
};

// `pieces` deflated in one go, one after the other, at zlib's `level` (a
// complete zlib stream), for data written once per file, such as a
// cross-reference stream. The pieces are not joined first, nor is room made
// for the output at its largest: an object stream of a hundred thousand
// objects is tens of megabytes before it is deflated, and a tenth after.
std::string deflateBytes(std::initializer_list<std::string_view> pieces, int level);

}  // namespace engine
