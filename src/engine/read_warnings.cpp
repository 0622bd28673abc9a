#include "engine/read_warnings.h"

#include "engine/object_stream.h"
#include "engine/pdf_scanner.h"

#include <map>
#include <optional>

namespace engine {

namespace {

// What qpdf says of a name holding a "#" that escapes nothing.
constexpr std::string_view kStrayHash = "name with stray # will not work with PDF >= 1.2";
// A name is no longer than this in any file a reader takes.
constexpr qint64 kNameRead = 4096;

}  // namespace

bool nameReadAsWritten(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '/') return false;
    bool stray = false;
    size_t i = at + 1;
    for (; i < text.size() && scanner_bytes::kindOf(text[i]) == scanner_bytes::kOther; ++i) {
        if (text[i] != '#') continue;
        // Two hex digits after it escape a byte: the name is then not its
        // bytes (and "#00" makes it no name at all). Where the text ends
        // after one, it cannot be told.
        if (i + 1 < text.size() && isHexDigit(text[i + 1]) &&
            (i + 2 >= text.size() || isHexDigit(text[i + 2])))
            return false;
        stray = true;
    }
    return stray && i < text.size();
}

bool repairsNothing(const QPDFExc& warning, std::string_view text, qint64 textStart) {
    const qint64 at = warning.getFilePosition() - textStart;
    return warning.getErrorCode() == qpdf_e_damaged_pdf && warning.getMessageDetail() == kStrayHash &&
           at >= 0 && nameReadAsWritten(text, size_t(at));
}

bool noneRepairs(const std::vector<QPDFExc>& warnings, const std::string& inputName, FileWindow& file,
                 const FileLayout* layout) {
    // An object in an object stream is read from its data: a warning on it
    // names the stream and counts its position in the data.
    const std::string inStream = inputName + " object stream ";
    std::map<long long, std::optional<ObjectStream>> streams;
    for (const QPDFExc& w : warnings) {
        const std::string& from = w.getFilename();
        if (from == inputName) {
            if (!repairsNothing(w, file.read(w.getFilePosition(), kNameRead), w.getFilePosition()))
                return false;
            continue;
        }
        if (!layout || from.size() <= inStream.size() || from.compare(0, inStream.size(), inStream) != 0 ||
            from.size() - inStream.size() > 9)
            return false;
        long long number = 0;
        for (size_t i = inStream.size(); i < from.size(); ++i) {
            if (from[i] < '0' || from[i] > '9') return false;
            number = number * 10 + (from[i] - '0');
        }
        auto it = streams.find(number);
        if (it == streams.end())
            it = streams.emplace(number, ObjectStream::read(file, *layout, int(number))).first;
        if (!it->second || !repairsNothing(w, it->second->data())) return false;
    }
    return true;
}

}  // namespace engine
