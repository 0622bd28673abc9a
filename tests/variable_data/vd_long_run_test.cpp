// A run of many numbered tickets: every page written, in order, the pages
// sharing the input page, the font and the inks they all use.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include "vd_test_job.h"

#include "support/pdf_inspect.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>

#include <set>

namespace {

TEST(VdLongRun, ManyTicketsShareTheirInksAndKeepTheirNumbers) {
    TempFolder dir;
    const QString input = a4_input(dir);
    constexpr int kTickets = 2500;
    VdJob job = job_for(input, {text_row("10", "10", "L", "Ticket [$auto]")}, VdPageMode::Selected);
    job.pg_qty = QString::number(kTickets);
    PdfEngine engine;
    int ticks = 0;
    const VdRunResult r = run_variable_data(job, engine, {}, [&] { ++ticks; });
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(ticks, kTickets);
    EXPECT_TRUE(pdf_inspect::qpdfCheck(r.output_path));
    ASSERT_EQ(pdf_inspect::pageCount(r.output_path), kTickets);
    for (int page : {1, 1000, 1001, kTickets})
        EXPECT_EQ(pdf_inspect::pageText(r.output_path, page).trimmed(), QString("Ticket %1").arg(page))
            << page;
    QPDF pdf;
    pdf.processFile(r.output_path.toLocal8Bit().constData());
    std::set<QPDFObjGen> spaces, forms, contents;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle resources = page.getObjectHandle().getKey("/Resources");
        for (auto& [name, cs] : resources.getKey("/ColorSpace").ditems()) spaces.insert(cs.getObjGen());
        for (auto& [name, form] : resources.getKey("/XObject").ditems()) forms.insert(form.getObjGen());
        contents.insert(page.getObjectHandle().getKey("/Contents").getObjGen());
    }
    EXPECT_EQ(spaces.size(), 4u);  // the DeviceN space and its three separations
    EXPECT_EQ(forms.size(), 1u);
    EXPECT_EQ(contents.size(), size_t(kTickets));
    // Nothing is left beside the output.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

}  // namespace
