#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class PdfEngine;

// What every combine writer does with its files: names the outputs, keeps an
// output from landing on a listed input, opens the inputs and writes the
// output document.
namespace combine_files {

// The output beside `input`: its name without the last extension followed
// by `suffix` ("scan.v2.pdf" and "_Combined.pdf" give "scan.v2_Combined.pdf").
QString output_beside(const QString& input, const QString& suffix);

// The outputs of a run: one beside the first input (the writers that make
// one PDF of the whole list), or one beside every input but the last (the
// writers that add the last input to each of the others).
enum class Outputs { BesideFirst, BesideEachButLast };
QStringList outputs(const QStringList& inputs, Outputs which, const QString& suffix);

// The message for the first output that is one of `inputs` (the same file,
// whatever path names it); empty when none is. Writing it would destroy an
// input of the run, so such a run writes nothing.
QString output_among_inputs(const QStringList& outputs, const QStringList& inputs);

// An input opened as import file.
struct Opened {
    int handle = -1;
    int pages = 0;
};

// Opens `path` as the current import file. On failure: nullopt, and
// `message` names the file and the cause.
std::optional<Opened> open_input(PdfEngine& engine, const QString& path, QString& message);

// Opens every path in turn, keeping all of them open side by side (global
// import files). Empty with `message` set at the first that fails.
QList<Opened> open_all(PdfEngine& engine, const QStringList& paths, QString& message);

// Closes `files`, each of whose pages the output has taken, before the
// output is written: it reads what it still needs of them again, and the
// read caches each open file keeps are let go.
void close_inputs(PdfEngine& engine, const QList<Opened>& files);

// The import settings of the writers that keep several files open.
void use_global_imports(PdfEngine& engine);

// Finishes the output document: "" once it is written to `path`, else the
// message naming it. An earlier file at `path` is replaced only by a whole
// new one.
QString close_output(PdfEngine& engine, const QString& path);

// The message for page `page` of the current import file `path`, which the
// engine refused: the page named with the cause (no page size, content that
// cannot be read, or a size no reader takes, its bound in `unit`).
QString page_refused(const PdfEngine& engine, int page, const QString& path, const QString& unit);

// Appends every page of the current import file `path` to the output, in
// order, each at its own size: "" once done, else the message for the first
// page refused (page_refused in `unit`).
QString append_pages(PdfEngine& engine, const QString& path, const QString& unit);

}  // namespace combine_files
