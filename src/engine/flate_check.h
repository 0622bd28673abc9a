#pragma once

// Whether flate-compressed bytes decode, for many streams at once.
//
// An import page is refused when its content cannot be decoded, so every
// page placed is decoded once only to be checked. For a thousand pages that
// is some tens of megabytes through zlib, a sixth of a whole n-up run; the
// streams are independent, so they are decoded side by side on a few threads
// kept for the engine's life (starting threads for each batch costs more than
// it saves). A batch is handed over whole, once the caller has read it: one
// wake-up of the helpers per batch, not one per stream. The decoder is
// qpdf's own flate decoder, the one a page's content is read through, so a
// stream passes here exactly when it would pass there: with its leniencies
// (a bad checksum, bytes after the end, a stream cut short) and its refusals
// (corrupt data, a wrong header).

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// True when `raw` decodes through qpdf's flate decoder without an error.
bool inflates(const std::string& raw);

class FlateChecker {
    class Crew;

public:
    FlateChecker();
    ~FlateChecker();  // ends the threads
    FlateChecker(const FlateChecker&) = delete;
    FlateChecker& operator=(const FlateChecker&) = delete;

    // Streams checked side by side, handed over all at once. Batches of a
    // checker are decoded in the order they were made; several may be in
    // hand at once (one per file, for a job taking pages from several files
    // in turn).
    class Batch {
    public:
        // Starts checking `raws`: on the helpers too, where there are enough.
        Batch(FlateChecker& checker, std::vector<std::string> raws);
        // When `results` was not reached: drops what no thread took and
        // waits for the rest.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // `inflates` for each stream, in order; a failure to decode is a
        // false, never a throw. The caller's thread decodes what no helper
        // has taken yet.
        std::vector<bool> results();

    private:
        friend class FlateChecker::Crew;
        void consume();

        FlateChecker& checker_;
        std::vector<std::string> raws_;
        // One byte per stream, not vector<bool>'s shared bits: threads write
        // neighbouring results at once.
        std::vector<unsigned char> ok_;
        std::atomic<size_t> next_{0};  // the first stream no thread has taken
        bool shared_out_ = false;      // handed to the helpers, not yet taken back
        int helpers_ = 0;              // helpers working on it now (under the crew's lock)
    };

private:
    std::unique_ptr<Crew> crew_;  // started by the first batch worth sharing
};

}  // namespace engine
