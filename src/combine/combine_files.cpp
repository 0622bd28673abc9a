/*
 * Names the outputs of a combine run beside its inputs, refuses a run whose output would overwrite
 * one of its inputs, and wraps the PDF engine's import calls. Inputs open either one at a time as
 * the engine's current import file (open_input) or all side by side (open_all, after
 * use_global_imports). append_pages copies the current import file into the output, close_inputs
 * lets the inputs go, and close_output writes the document. Failures come back as message text,
 * and an empty string means success.
 */
#include "combine/combine_files.h"

#include "engine/pdf_engine.h"
#include "shared/file_messages.h"

#include <QDir>
#include <QFileInfo>

namespace combine_files {

namespace {

QString file_name(const QString& path) { return QFileInfo(path).fileName(); }

// One spelling per file: links and "." or ".." parts resolved where the file
// exists, the cleaned absolute path where it does not.
QString same_file_key(const QString& path) {
    // canonicalFilePath is empty for a path that does not exist, such as an output not yet
    // written, so that case falls back to the cleaned absolute path; "a/./b.pdf" and "a/b.pdf"
    // then give one key.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

QString output_beside(const QString& input, const QString& suffix) {
    const QFileInfo info(input);
    return info.dir().filePath(info.completeBaseName() + suffix);
}

QStringList outputs(const QStringList& inputs, Outputs which, const QString& suffix) {
    QStringList named;
    if (which == Outputs::BesideFirst) {
        if (!inputs.isEmpty()) named << output_beside(inputs.first(), suffix);
        return named;
    }
    // The test i + 1 < size leaves out the last input: three inputs give two outputs, beside the
    // first and the second, while one input or none gives no output.
    for (qsizetype i = 0; i + 1 < inputs.size(); ++i) named << output_beside(inputs.at(i), suffix);
    return named;
}

QString output_among_inputs(const QStringList& outputs, const QStringList& inputs) {
    QStringList input_keys;
    for (const QString& input : inputs) input_keys.append(same_file_key(input));
    for (const QString& output : outputs) {
        // The first output that matches an input ends the search, so only that file is named.
        if (input_keys.contains(same_file_key(output))) {
            return QStringLiteral("Unable to write ") + file_name(output) +
                   QStringLiteral("\nIt is one of the files to combine. Move or rename it and try again.");
        }
    }
    return QString();
}

std::optional<Opened> open_input(PdfEngine& engine, const QString& path, QString& message) {
    Opened opened;
    opened.handle = engine.OpenImportFile(path, 0, QString());
    if (opened.handle < 0) {
        message = file_messages::open_refused(engine, file_name(path));
        return std::nullopt;
    }
    // GetInPageCount reads the import file just opened, so it has to come right after
    // OpenImportFile.
    opened.pages = engine.GetInPageCount();
    if (opened.pages < 1) {
        message = file_messages::no_pages(file_name(path));
        return std::nullopt;
    }
    return opened;
}

QList<Opened> open_all(PdfEngine& engine, const QStringList& paths, QString& message) {
    QList<Opened> all;
    for (const QString& path : paths) {
        const std::optional<Opened> opened = open_input(engine, path, message);
        // The files opened before the failing one are left out of the result, and `message` keeps
        // the failing file's text.
        if (!opened) return {};
        all.append(*opened);
    }
    return all;
}

void close_inputs(PdfEngine& engine, const QList<Opened>& files) {
    for (const Opened& file : files) {
        // Each handle is made current again before closing, since CloseImportFile takes no handle
        // and closes the current import file.
        engine.ReOpenImportFile(file.handle);
        engine.CloseImportFile();
    }
}

void use_global_imports(PdfEngine& engine) {
    engine.SetImportFlags(0x0FFFFFFEu | 0x80000000u);
    engine.SetImportFlags2(4);
    engine.SetUseGlobalImpFiles(true);
}

QString close_output(PdfEngine& engine, const QString& path) {
    if (engine.CloseFile() < 0) return file_messages::output_refused(engine, file_name(path));
    return QString();
}

QString page_refused(const PdfEngine& engine, int page, const QString& path, const QString& unit) {
    return file_messages::page_refused(engine, page, file_name(path), unit);
}

QString append_pages(PdfEngine& engine, const QString& path, const QString& unit) {
    const int pages = engine.GetInPageCount();
    // Pages count from 1. With three pages and page 2 refused, page 1 is already in the output
    // when the message for page 2 comes back.
    for (int p = 1; p <= pages; ++p)
        if (engine.ImportPDFPage(p, 1.0, 1.0) < 0) return page_refused(engine, p, path, unit);
    return QString();
}

}  // namespace combine_files
