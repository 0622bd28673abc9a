// Every module that opens a PDF tells the operator the same thing for the
// same trouble with it: a file gone since it was chosen, one that needs a
// password, a sound file without pages, a page whose boxes give it no size
// or whose content cannot be read, is named with its cause, never with the
// text of a file that cannot be read at all. Each run leaves no output and
// the input as it was.
#include "blank/blank_pages_job.h"
#include "blank/blank_pages_writer.h"
#include "combine/combine_progress.h"
#include "combine/combine_writer.h"
#include "engine/pdf_engine.h"
#include "imposition/common/sheet_job.h"
#include "imposition/nup/write_pdf.h"
#include "imposition/nup/write_tumble.h"
#include "imposition/nup/write_turn.h"
#include "imposition/single_copy/single_copy_writer.h"
#include "pdf_info/page_analysis.h"
#include "shapes/shapes_job.h"
#include "shapes/shapes_writer.h"
#include "shared/file_messages.h"
#include "shared/page_view/viewer_document.h"
#include "shared/run_progress.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"
#include "variable_data/vd_run.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <functional>

namespace {

QByteArray digest(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class Quiet : public CombineProgress {};

// One module's run over `input`: the message it ends with.
struct Module {
    const char* name;
    std::function<QString(PdfEngine&, const QString&)> run;
    bool writes = true;  // refuses a page without a size (a reader reports it)
};

const QList<Module>& modules() {
    static const QList<Module> all{
        {"combine",
         [](PdfEngine& e, const QString& in) {
             CombineJob job;
             job.inputs = {in};
             Quiet progress;
             return write_combine(job, e, progress).message;
         }},
        {"n-up",
         [](PdfEngine& e, const QString& in) {
             RunProgress progress;
             return ups_write_pdf(sheet_job<NupJob>(in), e, progress).message;
         }},
        {"work and turn",
         [](PdfEngine& e, const QString& in) {
             RunProgress progress;
             return ups_write_turn(sheet_job<NupJob>(in), e, progress).message;
         }},
        {"work and tumble",
         [](PdfEngine& e, const QString& in) {
             RunProgress progress;
             return ups_write_tumble(sheet_job<NupJob>(in), e, progress).message;
         }},
        {"single copy",
         [](PdfEngine& e, const QString& in) {
             RunProgress progress;
             SingleCopyJob job = sheet_job<SingleCopyJob>(in);
             job.font = QStringLiteral("DejaVu Sans");
             return single_copy_writer::write_pdf(job, e, progress).messages.join('\n');
         }},
        {"blank pages",
         [](PdfEngine& e, const QString& in) {
             return write_blank_pages(read_blank_pages_job({"1", "", "", "", "", ""}, {in}), e).message;
         }},
        {"shapes",
         [](PdfEngine& e, const QString& in) {
             return shapes_writer::write_pdf(ShapesJob(), in, shapes_writer::output_path(in), e);
         }},
        {"variable data",
         [](PdfEngine& e, const QString& in) {
             VdJob job;
             job.input_path = in;
             return run_variable_data(job, e).message;
         }},
        {"PDF information", [](PdfEngine& e, const QString& in) { return analyze(in, e).message; }, false},
        {"viewer",
         [](PdfEngine& e, const QString& in) {
             const QString message = viewer_document::load(e, in).message;
             viewer_document::close(e);
             return message;
         },
         false},
    };
    return all;
}

pdf_fixtures::PagePlan page(double size) {
    pdf_fixtures::PagePlan plan;
    plan.width = plan.height = size;
    return plan;
}

// An input each module is given, and the message every module (or every
// writer) ends its run with.
struct Input {
    const char* file;
    // Makes the file; the run then finds it as made, or gone where
    // `removed`: chosen, then moved or deleted before the run.
    std::function<bool(const QString&)> make;
    QString message;
    bool reader_too;  // the readers give the same message
    bool removed = false;
};

void expect_every_module_names(const QList<Input>& inputs) {
    PdfEngine engine;
    for (const Input& input : inputs) {
        for (const Module& module : modules()) {
            if (!module.writes && !input.reader_too) continue;
            SCOPED_TRACE(std::string(module.name) + " with " + input.file);
            TempFolder folder;
            const QString path = folder.file(input.file);
            ASSERT_TRUE(input.make(path));
            if (input.removed) ASSERT_TRUE(QFile::remove(path));
            const QByteArray before = digest(path);
            EXPECT_EQ(module.run(engine, path), input.message);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      input.removed ? QStringList() : QStringList{input.file});
            EXPECT_EQ(digest(path), before);
        }
    }
}

TEST(InputMessages, EveryModuleNamesAFileWithoutPagesOrAPageWithoutSize) {
    expect_every_module_names({
        {"empty.pdf", pdf_fixtures::makeEmptyPdf, file_messages::no_pages("empty.pdf"), true},
        // Two pages, so the writers of pairs of pages take it too.
        {"first.pdf",
         [](const QString& p) {
             return pdf_fixtures::makePdf(p, {page(0), page(0)});
         },
         file_messages::no_page_size(1, "first.pdf"), false},
        {"second.pdf",
         [](const QString& p) {
             return pdf_fixtures::makePdf(p, {page(300), page(0), page(300), page(300)});
         },
         file_messages::no_page_size(2, "second.pdf"), false},
    });
}

// A page that has a size but whose content cannot be read is named as such,
// never as a page without a size.
TEST(InputMessages, EveryWriterNamesAPageWhoseContentCannotBeRead) {
    expect_every_module_names({
        {"bad.pdf",
         [](const QString& p) {
             return pdf_fixtures::makeStoredContentPdf(
                 p,
                 {{{"this is not zlib data at all", "/FlateDecode", ""}}, {{"0 g 0 0 9 9 re f\n", "", ""}}});
         },
         file_messages::page_unreadable(1, "bad.pdf"), false},
    });
}

// The engine tells why a file does not open; every module says it in the
// same words rather than listing every cause a file may have.
TEST(InputMessages, EveryModuleNamesAFileThatNeedsAPasswordOrIsGone) {
    EXPECT_EQ(file_messages::needs_password("locked.pdf"), "locked.pdf is protected by a password.");
    EXPECT_EQ(file_messages::not_found("gone.pdf"), "gone.pdf was not found.");
    expect_every_module_names({
        {"locked.pdf", [](const QString& p) { return pdf_fixtures::makeEncryptedPdf(p, "user"); },
         file_messages::needs_password("locked.pdf"), true},
        {"gone.pdf", [](const QString& p) { return pdf_fixtures::makePdf(p, 2); },
         file_messages::not_found("gone.pdf"), true, true},
        {"damaged.pdf", pdf_fixtures::makeDamagedPdf, file_messages::unreadable("damaged.pdf"), true},
    });
}

}  // namespace
