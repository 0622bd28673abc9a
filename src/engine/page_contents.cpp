// The streams that draw an import page, listed and joined without a word to
// the PDF library's record of warnings.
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

bool pipeJoinedContent(const std::vector<QPDFObjectHandle>& streams, Pipeline& out) {
    // Joined as a reader joins them: a line break between two streams where
    // the first does not end in one, so no operator runs into the next.
    bool newline = true;
    for (QPDFObjectHandle stream : streams) {
        if (!newline) out.write(reinterpret_cast<const unsigned char*>("\n"), 1);
        LastByte last(&out);
        if (!stream.pipeStreamData(&last, 0, qpdf_dl_specialized, true, false)) return false;
        newline = last.endsInNewline();
    }
    out.finish();
    return true;
}

}  // namespace engine
