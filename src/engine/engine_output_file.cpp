// Writing the output document into its file: the document's bytes go
// through a file of our own (output_file.h), whose every failure is told
// with its own cause, and which takes the room the engine's set-aside
// decoded streams take on its disk where it finds none before it fails.
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "engine/input_copy.h"
#include "engine/output_file.h"
#include "engine/spilled_document_writer.h"
#include "engine/write_failure.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <set>

namespace {

// The output file as the end of qpdf's pipeline, for the documents qpdf
// writes whole. qpdf finishes the pipelines it stacks as they are popped,
// also while an exception unwinds through them, and a pipeline that
// compresses writes its last bytes as it finishes: nothing may be thrown
// then, and a write that fails is known by the file's failure() all the
// same. The bytes are written out when the file is closed.
class IntoOutputFile final : public Pipeline {
public:
    explicit IntoOutputFile(engine::OutputFile& out) : Pipeline("output file", nullptr), out_(out) {}
    void write(unsigned char const* data, size_t len) override {
        const char* bytes = reinterpret_cast<const char*>(data);
        if (std::uncaught_exceptions() > 0)
            (void)out_.tryPut(bytes, len);
        else
            out_.put(bytes, len);
    }
    void finish() override {}

private:
    engine::OutputFile& out_;
};

}  // namespace

void PdfEngine::Impl::writeOutputFile(engine::OutputFile& out) {
    try {
        writeDocument(out);
        // Also where the writing went through: a read of a changed file
        // that the PDF library let pass would leave its part out.
        checkSourcesUnchanged();
        out.close();
    } catch (const engine::InputChanged&) {
        throw;
    } catch (const std::exception& e) {
        // A failed read of a changed file is told as that.
        checkSourcesUnchanged();
        // A write that failed is told by its own error, whatever carried it
        // here: qpdf tells it by the system's words alone, or takes it for a
        // stream it could not decode and writes on.
        if (const int failure = out.failure())
            engine::throwWriteFailure(failure, "writing the PDF failed: the file is incomplete");
        // The finished pages kept beside the output tell their own.
        if (dynamic_cast<const WriteFailed*>(&e)) throw;
        throw EngineError(std::string("writing the PDF failed: ") + e.what());
    }
}

void PdfEngine::Impl::writeDocument(engine::OutputFile& out) {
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
                IntoOutputFile into(out);
                QPDFWriter w(*doc->pdf);
                w.setOutputPipeline(&into);
                w.setMinimumPDFVersion("1.6");
                w.setObjectStreamMode(qpdf_o_generate);
                w.write();
            }
            return;
        } catch (const engine::NotCarried& e) {
            refused.insert(e.source);
            if (!out.restart()) throw EngineError("writing the PDF failed: the file cannot be emptied");
        }
    }
}
