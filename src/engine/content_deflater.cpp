#include "engine/content_deflater.h"

#include "engine/engine_impl.h"  // first of the qpdf headers: it sets them up

#include <zlib.h>

#include <cstring>

namespace engine {

constexpr size_t kKeptRoom = size_t(1) << 20;

struct ContentDeflater::State {
    z_stream z{};
    bool ready = false;  // deflateInit succeeded; deflateEnd is owed
};

ContentDeflater::ContentDeflater() : state_(std::make_unique<State>()) {}

ContentDeflater::~ContentDeflater() {
    if (state_->ready) deflateEnd(&state_->z);
}

void ContentDeflater::start() {
    z_stream& z = state_->z;
    if (!state_->ready) {
        // Set up on first use, so an engine that never writes a page pays nothing.
        if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw EngineError("cannot compress page content: zlib could not start");
        state_->ready = true;
    } else if (deflateReset(&z) != Z_OK) {
        throw EngineError("cannot compress page content: zlib could not restart");
    }
    used_ = 0;
}

void ContentDeflater::run(int flush) {
    z_stream& z = state_->z;
    for (;;) {
        if (out_.size() - used_ < 4096) out_.resize(std::max<size_t>(out_.size() * 2, 16384));
        z.next_out = out_.data() + used_;
        z.avail_out = uInt(out_.size() - used_);
        const int err = deflate(&z, flush);
        used_ = out_.size() - z.avail_out;
        if (err == Z_STREAM_END) return;
        if (err != Z_OK && err != Z_BUF_ERROR) throw EngineError("cannot compress page content");
        // Without a finish, done once the input is taken and zlib had room
        // to spare; a finish runs until zlib says the stream is complete.
        if (flush == Z_NO_FLUSH && z.avail_in == 0 && z.avail_out > 0) return;
    }
}

void ContentDeflater::write(std::string_view bytes) {
    if (!state_->ready) throw EngineError("cannot compress page content: no stream started");
    z_stream& z = state_->z;
    // zlib counts in uInt; content past 4 GB goes in slices.
    while (!bytes.empty()) {
        const size_t slice = std::min<size_t>(bytes.size(), 1u << 30);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = uInt(slice);
        run(Z_NO_FLUSH);
        bytes.remove_prefix(slice);
    }
}

std::shared_ptr<Buffer> ContentDeflater::finish() {
    if (!state_->ready) throw EngineError("cannot compress page content: no stream started");
    z_stream& z = state_->z;
    z.next_in = nullptr;
    z.avail_in = 0;
    run(Z_FINISH);
    auto buffer = std::make_shared<Buffer>(used_);
    if (used_) std::memcpy(buffer->getBuffer(), out_.data(), used_);
    // The room of an unusually large stream is not kept for the engine's life.
    if (out_.size() > kKeptRoom) std::vector<unsigned char>().swap(out_);
    return buffer;
}

std::string deflateBytes(std::initializer_list<std::string_view> pieces, int level) {
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) throw EngineError("cannot compress: zlib could not start");
    std::string out;
    constexpr size_t kStep = size_t(1) << 16;
    // Runs zlib on what is left of `piece` until it has taken all of it and,
    // with Z_FINISH, ended the stream; the output grows a step at a time.
    const auto run = [&](std::string_view piece, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        z.avail_in = uInt(piece.size());
        for (;;) {
            const size_t used = out.size();
            out.resize(used + kStep);
            z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
            z.avail_out = uInt(kStep);
            const int err = deflate(&z, flush);
            out.resize(used + kStep - z.avail_out);
            if (err == Z_STREAM_END) return true;
            if (err != Z_OK && err != Z_BUF_ERROR) return false;
            if (flush != Z_FINISH && z.avail_in == 0 && z.avail_out != 0) return true;
        }
    };
    bool ok = true;
    for (const std::string_view piece : pieces) {
        // zlib counts what it is given in 32 bits.
        for (size_t at = 0; ok && at < piece.size(); at += size_t(1) << 30)
            ok = run(piece.substr(at, size_t(1) << 30), Z_NO_FLUSH);
    }
    ok = ok && run({}, Z_FINISH);
    deflateEnd(&z);
    if (!ok) throw EngineError("cannot compress");
    return out;
}

}  // namespace engine
