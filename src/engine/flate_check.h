#pragma once

// Whether flate-compressed bytes decode, for many streams at once.
//
// An import page is refused when its content cannot be decoded, so every
// page placed is decoded once only to be checked. For a thousand pages that
// is some tens of megabytes through zlib, a sixth of a whole n-up run; the
// streams are independent, so they are decoded side by side on a few threads
// kept for the engine's life (starting threads for each batch costs more than
// it saves). The decoder is qpdf's own flate decoder, the one a page's content
// is read through, so a stream passes here exactly when it would pass there:
// with its leniencies (a bad checksum, bytes after the end, a stream cut
// short) and its refusals (corrupt data, a wrong header).

#include <memory>
#include <string>
#include <vector>

namespace engine {

// True when `raw` decodes through qpdf's flate decoder without an error.
bool inflates(const std::string& raw);

class FlateChecker {
public:
    FlateChecker();
    ~FlateChecker();  // ends the threads
    FlateChecker(const FlateChecker&) = delete;
    FlateChecker& operator=(const FlateChecker&) = delete;

    // `inflates` for each of `raws`, in order, shared between the caller's
    // thread and the checker's. A failure to decode is a false, never a throw.
    // One caller at a time.
    std::vector<bool> inflateAll(const std::vector<std::string>& raws);

private:
    class Crew;
    std::unique_ptr<Crew> crew_;  // started by the first batch worth sharing
};

}  // namespace engine
