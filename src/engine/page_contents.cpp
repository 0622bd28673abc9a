// The streams that draw an import page, listed and joined without a word to
// the PDF library's record of warnings, or read and joined straight from the
// file's bytes where each is written plainly.
//
// The library's own list (QPDFPageObjectHelper::getPageContents) passes over
// whatever in /Contents is no stream, as readers do, and notes a warning in
// the file's record for each. A file with a warning on record counts as one
// the library repaired while reading it, and no output carries such a file
// as its bytes stand: it is copied object by object, which costs a long file
// seconds and hundreds of megabytes. A page that lists a dictionary or a
// number among its streams is not damaged: its bytes are what was read.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <qpdf/Pipeline.hh>
#include <qpdf/Pl_Flate.hh>

#include <functional>

namespace engine {

namespace {

// Passes bytes on, remembering the last.
class LastByte : public Pipeline {
public:
    explicit LastByte(Pipeline* next) : Pipeline("last byte of a content stream", next) {}
    void write(unsigned char const* data, size_t len) override {
        if (len == 0) return;
        last_ = data[len - 1];
        any_ = true;
        getNext()->write(data, len);
    }
    void finish() override {}  // the streams after this one go on to the same pipeline
    bool endsInNewline() const { return !any_ || last_ == '\n'; }

private:
    unsigned char last_ = 0;
    bool any_ = false;
};

}  // namespace

std::vector<QPDFObjectHandle> pageContentStreams(QPDFObjectHandle page) {
    std::vector<QPDFObjectHandle> streams;
    if (!page.isDictionary()) return streams;
    QPDFObjectHandle contents = page.getKey("/Contents");
    if (contents.isStream()) {
        streams.push_back(contents);
    } else if (contents.isArray()) {
        for (QPDFObjectHandle item : contents.aitems())
            if (item.isStream()) streams.push_back(item);
    }
    return streams;
}

namespace {

// `count` streams, each decoded into its pipeline by `pipe`, joined into
// `out` as a reader joins them: a line break between two streams where the
// first does not end in one, so no operator runs into the next.
bool pipeJoined(size_t count, const std::function<bool(size_t, Pipeline&)>& pipe, Pipeline& out) {
    bool newline = true;
    for (size_t i = 0; i < count; ++i) {
        if (!newline) out.write(reinterpret_cast<const unsigned char*>("\n"), 1);
        LastByte last(&out);
        if (!pipe(i, last)) return false;
        newline = last.endsInNewline();
    }
    out.finish();
    return true;
}

}  // namespace

bool pipeJoinedContent(const std::vector<QPDFObjectHandle>& streams, Pipeline& out) {
    return pipeJoined(
        streams.size(),
        [&](size_t i, Pipeline& to) {
            QPDFObjectHandle stream = streams[i];
            return stream.pipeStreamData(&to, 0, qpdf_dl_specialized, true, false);
        },
        out);
}

bool pipeJoinedPlain(ImportSource& src, const std::vector<ContentStream>& streams, Pipeline& out) {
    return pipeJoined(
        streams.size(),
        [&](size_t i, Pipeline& to) {
            const std::string data = src.plainData(streams[i]);
            const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
            if (!streams[i].flate) {
                to.write(bytes, data.size());
                return true;
            }
            // The decoder the library reads a stream's data through.
            Pl_Flate inflate("page content", &to, Pl_Flate::a_inflate);
            inflate.write(bytes, data.size());
            inflate.finish();
            return true;
        },
        out);
}

}  // namespace engine
