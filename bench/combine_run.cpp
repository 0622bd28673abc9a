// One run of our combine writer on a list of PDFs, for combine_bench, which
// times it as a process beside the open page copiers. A program of its own,
// holding only what a writer needs, so its start is what a writer's process
// costs. Prints the seconds until the writer returned its result, then those
// until the engine was gone (its memory freed).
//
//   combine_run --concatenate|--interleave in1.pdf in2.pdf ...
//       writes in1_Combined.pdf beside in1.pdf
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool interleave = argc >= 3 && std::strcmp(argv[1], "--interleave") == 0;
    if (argc < 3 || (!interleave && std::strcmp(argv[1], "--concatenate") != 0)) {
        std::fprintf(stderr, "usage: combine_run --concatenate|--interleave in1.pdf in2.pdf ...\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    {
        CombineJob job;
        job.operation = interleave ? CombineOperation::Interleave : CombineOperation::Concatenate;
        for (int i = 2; i < argc; ++i) job.inputs << QString::fromLocal8Bit(argv[i]);
        PdfEngine engine;
        CombineProgress silent;
        const CombineResult result = write_combine(job, engine, silent);
        if (!result.ok) std::fprintf(stderr, "combine failed: %s\n", qPrintable(result.message));
        ok = result.ok;
        std::printf("%.6f\n", timer.nsecsElapsed() / 1e9);
    }
    std::printf("%.6f\n", timer.nsecsElapsed() / 1e9);
    return ok ? 0 : 1;
}
