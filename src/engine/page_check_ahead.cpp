#include "engine/page_check_ahead.h"

#include "engine/engine_impl.h"  // first of the qpdf headers: it sets them up

#include <algorithm>

namespace engine {

namespace {

// How many pages a run holds: enough to keep a few threads busy, few enough
// that a job importing one page of a long file does not decode much it never
// places.
constexpr int kRun = 32;

// How many files may have a run in flight at once.
constexpr size_t kFilesInFlight = 8;

// Collects what a pipeline writes.
class Collect : public Pipeline {
public:
    explicit Collect(std::string& bytes) : Pipeline("content bytes", nullptr), bytes_(bytes) {}
    void write(unsigned char const* data, size_t len) override {
        bytes_.append(reinterpret_cast<const char*>(data), len);
    }
    void finish() override {}

private:
    std::string& bytes_;
};

// True when the stream is compressed by flate alone, with no parameters:
// its bytes as they stand in the file (decrypted) are all its decoder reads.
bool plainFlate(QPDFObjectHandle stream) {
    QPDFObjectHandle dict = stream.getDict();
    QPDFObjectHandle filter = dict.getKey("/Filter");
    if (filter.isArray() && filter.getArrayNItems() == 1) filter = filter.getArrayItem(0);
    if (!filter.isNameAndEquals("/FlateDecode")) return false;
    return dict.getKey("/DecodeParms").isNull() && dict.getKey("/DP").isNull();
}

}  // namespace

PageCheckAhead::PageCheckAhead(FlateChecker& checker) : checker_(checker) {}

PageCheckAhead::~PageCheckAhead() = default;

PageCheckAhead::Window& PageCheckAhead::window(const std::shared_ptr<ImportSource>& src) {
    Window& w = windows_[src.get()];
    if (w.source.lock() != src) {
        // First looked at, or another file where a freed one stood.
        collect(w);
        w = Window{};
        w.source = src;
    }
    return w;
}

void PageCheckAhead::reach(const std::shared_ptr<ImportSource>& src, int index) {
    Window& w = window(src);
    if (index >= w.scanFrom && index < w.scanTo) {
        // Looked at already. Reaching the last run handed out, its results
        // are taken and the next run is handed out.
        if (index >= w.first) {
            collect(w);
            start(src, w, w.end);
        }
        return;
    }
    collect(w);
    start(src, w, index);
    collect(w);
    start(src, w, w.end);  // the next run, decoded while these pages are placed
}

// Hands pages from `first` on, up to a run, to the checker, where each is
// drawn by one plain flate stream. The bytes are read here (the document is
// not to be read from two threads); only the decoding is shared out. A page
// whose bytes cannot be read, or with other content, is left to its own
// check when it is imported.
void PageCheckAhead::start(const std::shared_ptr<ImportSource>& src, Window& w, int first) {
    const int end = std::min(int(src->pages.size()), first + kRun);
    if (first >= end) return;
    if (first == w.scanTo) {
        w.scanTo = end;
    } else {
        w.scanFrom = first;
        w.scanTo = end;
    }
    w.first = first;
    w.end = end;
    std::vector<std::string> raws;
    for (int i = first; i < end; ++i) {
        if (src->forms.count(i) || src->flateChecked.count(i) || src->plainAhead.count(i)) continue;
        std::string raw;
        try {
            if (std::optional<ContentStream> plain = src->readPlainContent(i)) {
                // Read where it stands; its import takes it from here.
                src->plainAhead.emplace(i, *plain);
                if (!plain->flate) continue;  // nothing to decode
                raw = src->plainData(*plain);
            } else if (src->readPlainContents(i)) {
                // Several streams, each read where it stands, are joined
                // and checked from their bytes as the page is imported.
                continue;
            } else {
                std::vector<QPDFObjectHandle> contents = pageContentStreams(src->pages[size_t(i)]);
                if (contents.size() != 1 || !plainFlate(contents[0])) continue;
                Collect collect(raw);
                if (!contents[0].pipeStreamData(&collect, nullptr, 0, qpdf_dl_none, true, false)) continue;
            }
        } catch (const std::exception&) {
            continue;
        }
        w.pages.push_back(i);
        raws.push_back(std::move(raw));
    }
    if (raws.empty()) return;
    if (inFlight_.size() >= kFilesInFlight) collect(windows_.at(inFlight_.front()));
    w.batch = std::make_unique<FlateChecker::Batch>(checker_, std::move(raws));
    inFlight_.push_back(src.get());
}

// Takes the results of the file's run in flight, where the file is still
// open.
void PageCheckAhead::collect(Window& w) {
    if (!w.batch) return;
    const std::vector<bool> ok = w.batch->results();
    if (const std::shared_ptr<ImportSource> src = w.source.lock()) {
        for (size_t k = 0; k < w.pages.size(); ++k) src->flateChecked.emplace(w.pages[k], ok[k]);
    }
    w.batch.reset();
    w.pages.clear();
    inFlight_.erase(std::find_if(inFlight_.begin(), inFlight_.end(),
                                 [&](const ImportSource* s) { return &windows_.at(s) == &w; }));
}

void PageCheckAhead::forget() {
    windows_.clear();  // each run in flight is dropped with its batch
    inFlight_.clear();
}

}  // namespace engine
