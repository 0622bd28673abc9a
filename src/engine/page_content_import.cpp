// An import page's content checked and made ready for its form: decoded
// ahead on the checker's threads, or from its bytes where they stand, or
// through qpdf's filters; lent as it stands where one stream draws the page,
// joined and deflated once where several do.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers

#include <qpdf/Pl_Discard.hh>

namespace {

// Hands what a pipeline writes to the engine's deflater, in a new stream.
class DeflatePipe : public Pipeline {
public:
    explicit DeflatePipe(engine::ContentDeflater& deflater)
        : Pipeline("deflate page content", nullptr), deflater_(deflater) {
        deflater_.start();
    }
    void write(unsigned char const* data, size_t len) override {
        deflater_.write(std::string_view(reinterpret_cast<const char*>(data), len));
    }
    void finish() override {}

private:
    engine::ContentDeflater& deflater_;
};

// Whether page `index`'s content was found readable by the check ahead
// (false: damaged); nothing where it was not checked there. The verdict is
// taken: a second import of the page checks it again.
std::optional<bool> takeCheckedAhead(ImportSource& src, int index) {
    auto checked = src.flateChecked.find(index);
    if (checked == src.flateChecked.end()) return std::nullopt;
    const bool ok = checked->second;
    src.flateChecked.erase(checked);
    return ok;
}

// Whether a page drawn by the one plain stream `plain` can be read: its bytes
// decoded where they stand. Nothing where the page has no such stream.
std::optional<bool> plainVerdict(ImportSource& src, const std::optional<engine::ContentStream>& plain) {
    if (!plain) return std::nullopt;
    return !plain->flate || engine::inflates(src.plainData(*plain));
}

// The same for a page drawn by several plain streams (or none), each read
// where it stands.
std::optional<bool> plainVerdict(ImportSource& src,
                                 const std::optional<std::vector<engine::ContentStream>>& plain) {
    if (!plain) return std::nullopt;
    for (const engine::ContentStream& stream : *plain)
        if (stream.flate && !engine::inflates(src.plainData(stream))) return false;
    return true;
}

}  // namespace

std::optional<bool> engine::contentVerdict(ImportSource& src, int index) {
    std::optional<bool> checked = takeCheckedAhead(src, index);
    if (!checked) checked = plainVerdict(src, src.plainContent(index));
    if (!checked) checked = plainVerdict(src, src.readPlainContents(index));
    return checked;
}

// A page's content as its form will carry it. The content is checked now
// rather than while the output is written, so a damaged stream fails this
// import instead of the whole output file. A page drawn by one content stream
// lends it to the form as it stands, still compressed by its own filters: its
// bytes are copied and nothing is inflated and deflated again. Only content
// split over several streams is joined (as a reader joins it) and deflated
// once.
PageContent engine::pageContent(ImportSource& src, int index, engine::ContentDeflater& deflater) {
    const PageRefused damaged(PdfEngine::PageFailure::unreadable,
                              "ImportPage: the content of page " + std::to_string(index + 1) + " is damaged");
    const auto checkedAhead = [&] { return takeCheckedAhead(src, index); };
    if (std::optional<engine::ContentStream> plain = src.plainContent(index)) {
        // Read where it stands: its bytes are all there is to check.
        std::optional<bool> ok = checkedAhead();
        if (!ok) ok = plainVerdict(src, plain);
        if (!*ok) throw damaged;
        PageContent content;
        content.stream = src.pdf->getObject(plain->object.number, plain->object.generation);
        content.plain = *plain;
        return content;
    }
    // Several streams (or none), each read where it stands: joined from
    // their bytes. Through the parser, a stream whose /Length is kept in an
    // object stream would have it read that whole object stream.
    if (std::optional<std::vector<engine::ContentStream>> plain = src.readPlainContents(index)) {
        PageContent content;
        try {
            DeflatePipe deflate(deflater);
            engine::pipeJoinedPlain(src, *plain, deflate);
            content.joined = deflater.finish();
        } catch (const EngineError&) {
            throw;
        } catch (const engine::InputChanged&) {
            throw;
        } catch (const std::exception&) {
            throw damaged;
        }
        return content;
    }
    // The page's content is never inherited: the dictionary as it stands will do.
    QPDFObjectHandle page = src.pages[size_t(index)];
    std::vector<QPDFObjectHandle> contents = engine::pageContentStreams(page);
    PageContent content;
    try {
        if (contents.size() == 1) {
            if (const std::optional<bool> ok = checkedAhead()) {
                if (!*ok) throw damaged;
            } else {
                Pl_Discard discard;
                if (!contents[0].pipeStreamData(&discard, 0, qpdf_dl_specialized, true, false)) throw damaged;
            }
            content.stream = contents[0];
        } else {
            DeflatePipe deflate(deflater);
            if (!contents.empty() && !engine::pipeJoinedContent(contents, deflate)) throw damaged;
            content.joined = deflater.finish();
        }
    } catch (const EngineError&) {
        throw;
    } catch (const std::exception&) {
        throw damaged;
    }
    return content;
}
