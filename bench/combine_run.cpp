// One run of one of our combine writers on a list of PDFs, for
// combine_bench, which times it as a process beside the open page copiers. A
// program of its own, holding only what a writer needs, so its start is what
// a writer's process costs. Prints the seconds until the writer returned its
// result, then those until the engine was gone (its memory freed), then the
// files it wrote, one a line.
//
//   combine_run OPERATION in1.pdf in2.pdf ...
//     --concatenate  --interleave  --last-pdf
//     --insert N     (the second file after page N of the first)
//     --replace A-B  (the second file in place of pages A to B of the first)
//     --merge-bg  --merge-fg
//     --join-left  --join-right  --join-top  --join-bottom
//   The outputs go where the combine window puts them, beside the inputs.
//
//   combine_run --start-only
//     does nothing: what starting and ending the program costs
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The job the operation names, its page text taken from `argv[next]` where it
// has one (and `next` moved past it); nothing when the name is unknown.
std::optional<CombineJob> job_for(const char* operation, char** argv, int& next) {
    const struct {
        const char* name;
        CombineOperation operation;
        bool page_text;
        MergeLayer layer;
        JoinSide side;
    } operations[] = {
        {"--concatenate", CombineOperation::Concatenate, false, MergeLayer::Background, JoinSide::Left},
        {"--interleave", CombineOperation::Interleave, false, MergeLayer::Background, JoinSide::Left},
        {"--last-pdf", CombineOperation::LastPdf, false, MergeLayer::Background, JoinSide::Left},
        {"--insert", CombineOperation::Insert, true, MergeLayer::Background, JoinSide::Left},
        {"--replace", CombineOperation::Replace, true, MergeLayer::Background, JoinSide::Left},
        {"--merge-bg", CombineOperation::Merge, false, MergeLayer::Background, JoinSide::Left},
        {"--merge-fg", CombineOperation::Merge, false, MergeLayer::Foreground, JoinSide::Left},
        {"--join-left", CombineOperation::Join, false, MergeLayer::Background, JoinSide::Left},
        {"--join-right", CombineOperation::Join, false, MergeLayer::Background, JoinSide::Right},
        {"--join-top", CombineOperation::Join, false, MergeLayer::Background, JoinSide::Top},
        {"--join-bottom", CombineOperation::Join, false, MergeLayer::Background, JoinSide::Bottom},
    };
    for (const auto& o : operations) {
        if (std::strcmp(operation, o.name) != 0) continue;
        CombineJob job;
        job.operation = o.operation;
        job.layer = o.layer;
        job.side = o.side;
        if (o.page_text) job.page_text = QString::fromLocal8Bit(argv[next++]);
        return job;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--start-only") == 0) return 0;
    int next = 2;
    std::optional<CombineJob> job;
    if (argc >= 3) job = job_for(argv[1], argv, next);
    if (!job || next >= argc) {
        std::fprintf(stderr,
                     "usage: combine_run --concatenate|--interleave|--last-pdf|--insert N|--replace A-B|"
                     "--merge-bg|--merge-fg|--join-left|--join-right|--join-top|--join-bottom "
                     "in1.pdf in2.pdf ...\n");
        return 2;
    }
    for (int i = next; i < argc; ++i) job->inputs << QString::fromLocal8Bit(argv[i]);
    QElapsedTimer timer;
    timer.start();
    CombineResult result;
    {
        PdfEngine engine;
        CombineProgress silent;
        result = write_combine(*job, engine, silent);
        if (!result.ok) std::fprintf(stderr, "combine failed: %s\n", qPrintable(result.message));
        std::printf("%.6f\n", timer.nsecsElapsed() / 1e9);
    }
    std::printf("%.6f\n", timer.nsecsElapsed() / 1e9);
    for (const QString& out : result.outputs) std::printf("%s\n", qPrintable(out));
    return result.ok ? 0 : 1;
}
