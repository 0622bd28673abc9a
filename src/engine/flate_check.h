#pragma once

// Whether flate-compressed bytes decode, for many streams at once.
//
// An import page is refused when its content cannot be decoded, so every
// page placed is decoded once only to be checked. For a thousand pages that
// is some tens of megabytes through zlib, a sixth of a whole n-up run; the
// streams are independent, so they are decoded side by side on a few threads
// kept for the engine's life (starting threads for each batch costs more than
// it saves), each as soon as the caller has read it, while the caller reads
// the next. The decoder is qpdf's own flate decoder, the one a page's content
// is read through, so a stream passes here exactly when it would pass there:
// with its leniencies (a bad checksum, bytes after the end, a stream cut
// short) and its refusals (corrupt data, a wrong header).

#include <cstddef>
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

    // Streams handed over one by one and checked as they come; one batch
    // of a checker at a time.
    class Batch {
    public:
        // At most `capacity` streams will be added.
        Batch(FlateChecker& checker, size_t capacity);
        ~Batch();  // waits for the helpers when `results` was not reached
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        void add(std::string raw);
        // `inflates` for each stream added, in order; a failure to decode is
        // a false, never a throw.
        std::vector<bool> results();

    private:
        void close();  // no more streams: the helpers finish what is left
        void consume();

        struct Shared;
        std::unique_ptr<Shared> shared_;
        FlateChecker& checker_;
        bool shared_out_ = false;  // the helpers work on this batch
    };

private:
    class Crew;
    std::unique_ptr<Crew> crew_;  // started by the first batch worth sharing
};

}  // namespace engine
