#include "combine/writer_run.h"

#include "combine/combine_files.h"
#include "engine/pdf_engine.h"

WriterRun::WriterRun(PdfEngine& engine_, CombineProgress& progress_) : engine(engine_), progress(progress_) {}

WriterRun::~WriterRun() { engine.FreePDF(); }

CombineResult WriterRun::fail(const QString& message) {
    result.ok = false;
    result.message = message;
    return result;
}

CombineResult WriterRun::succeed() {
    progress.set_phase(QStringLiteral("Combine PDF"));
    progress.set_progress(0, 0);
    result.ok = true;
    result.message.clear();
    return result;
}

QString WriterRun::close_output(const QString& path) {
    const QString message = combine_files::close_output(engine, path);
    if (message.isEmpty()) result.outputs.append(path);
    return message;
}
