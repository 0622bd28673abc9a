// Writing the output document into its file: the document's bytes go
// through a stream of our own, whose every failure is told with its cause,
// and an output the disk has no room for is given the room the engine's
// set-aside decoded streams take there, once, before it is refused.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/input_copy.h"
#include "engine/spilled_document_writer.h"
#include "engine/write_failure.h"

#include <qpdf/QPDFWriter.hh>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

namespace {

// The file the document is written into, through a buffer of ours. The
// writers are handed a stream of our own because qpdf's does not report a
// failed final flush (a full disk with a small file): the stream's error
// state and its closing are checked here, before the file may replace
// anything. Written in large pieces: a few system calls for a file of
// megabytes. The C library takes a buffer's size only with the buffer
// itself (given none, it keeps its own of 4 KB), so the buffer is ours; it
// outlives the stream.
class OutputStream {
public:
    explicit OutputStream(const QByteArray& name) : name_(name), buffer_(size_t(256) << 10) { open(); }
    ~OutputStream() {
        if (file_) std::fclose(file_);
    }
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    FILE* get() const { return file_; }
    // The filesystem the file stands on.
    std::optional<uint64_t> device() const { return device_; }
    // Empty again, for the document written anew: a stream whose write
    // failed keeps bytes it could not write, which a new start would write
    // first.
    void reopen() {
        if (file_) std::fclose(std::exchange(file_, nullptr));
        open();
    }
    // Everything written out and the file closed.
    void close() {
        if (std::fflush(file_) != 0) throwWriteFailure(errno);
        if (std::ferror(file_)) throwWriteFailure(engine::lostWriteError(fileno(file_)));
        const int closed = std::fclose(std::exchange(file_, nullptr));
        if (closed != 0) throwWriteFailure(errno);
    }

private:
    void open() {
        file_ = std::fopen(name_.constData(), "w+b");
        if (!file_) engine::throwWriteFailure(errno, "cannot write the PDF");
        std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
        device_ = engine::deviceOf(fileno(file_));
    }
    [[noreturn]] static void throwWriteFailure(int error) {
        engine::throwWriteFailure(error, "writing the PDF failed: the file is incomplete");
    }

    const QByteArray name_;
    std::vector<char> buffer_;
    FILE* file_ = nullptr;
    std::optional<uint64_t> device_;
};

}  // namespace

void PdfEngine::Impl::writeOutputFile(const QByteArray& name) {
    OutputStream out(name);
    bool roomGivenBack = false;
    for (;;) {
        try {
            writeDocument(out.get(), name.constData());
            // Also where the writing went through: a read of a changed file
            // that the PDF library let pass would leave its part out.
            checkSourcesUnchanged();
            out.close();
            return;
        } catch (const engine::InputChanged&) {
            throw;
        } catch (const WriteFailed& e) {
            // The decoded streams set aside on the same disk give their room
            // to the output, which is then written again; they are decoded
            // again where they are read again.
            const std::optional<uint64_t> device = out.device();
            if (roomGivenBack || e.cause != PdfEngine::WriteFailure::noRoom || !device ||
                !decoded->giveBackRoom(*device)) {
                checkSourcesUnchanged();
                throw;
            }
            roomGivenBack = true;
            out.reopen();
        } catch (const std::exception& e) {
            // A failed read of a changed file is told as that.
            checkSourcesUnchanged();
            throw EngineError(std::string("writing the PDF failed: ") + e.what());
        }
    }
}

void PdfEngine::Impl::writeDocument(FILE* out, const char* name) {
    // Drawn from import files it uses most of, the output carries their
    // objects as they stand; otherwise it is written whole. A file found not
    // written plainly enough to be carried object by object has its objects
    // copied, and the output is written again. A long output's pages that
    // stand beside it are streamed from there either way.
    std::set<const ImportSource*> refused;
    for (;;) {
        const std::shared_ptr<engine::InputCopyPlan> plan = engine::planInputCopy(*doc, refused);
        resolveForWholeWrite(engine::carriedSources(plan.get()));
        try {
            if (plan) {
                engine::writeInputCopy(*doc, *plan, out);
            } else if (doc->spill) {
                engine::writeSpilledDocument(*doc, out);
            } else {
                QPDFWriter w(*doc->pdf, name, out, false);
                w.setMinimumPDFVersion("1.6");
                w.setObjectStreamMode(qpdf_o_generate);
                try {
                    w.write();
                } catch (const std::runtime_error& e) {
                    // qpdf tells a failed write by the system's words alone.
                    const int error = errno;
                    if (std::ferror(out)) engine::throwWriteFailure(error, e.what());
                    throw;
                }
                // Its last flush is let fail unreported.
                if (std::ferror(out))
                    engine::throwWriteFailure(engine::lostWriteError(fileno(out)), "writing the PDF failed");
            }
            return;
        } catch (const engine::NotCarried& e) {
            refused.insert(e.source);
            if (std::fflush(out) != 0) engine::throwWriteFailure(errno, "writing the PDF failed");
            if (::ftruncate(fileno(out), 0) != 0) throw;
            std::rewind(out);
        }
    }
}
