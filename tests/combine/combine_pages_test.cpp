// What the combine writers keep of their inputs' pages beyond the page itself
// (form fields, layers), and how they name a page they cannot take.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "combine_test_files.h"
#include "shared/file_messages.h"
#include "support/form_fixtures.h"
#include "support/link_fixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using combine_test::CombineWriterTest;

// Writes `pdf` at `path`, its objects in object streams where `packed`.
void writeTo(QPDF& pdf, const QString& path, bool packed) {
    const QByteArray out = QFile::encodeName(path);
    QPDFWriter w(pdf, out.constData());
    if (packed) w.setObjectStreamMode(qpdf_o_generate);
    w.write();
}

// A one-page fillable form, 300 x 200 pt: two text fields, `title` ("name"
// unless given; filled in) and "address" (a parent whose two kids are its
// two lines), each drawn by its own appearance, and a label drawn by the
// page. `packed`: its objects in object streams; `blankAfter`: a second,
// empty page after the form's.
bool makeForm(const QString& path, const std::string& filled, bool packed = false,
              const std::string& title = "name", bool blankAfter = false) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        auto font = pdf.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
        auto page =
            pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 200] >>"));
        auto resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", QPDFObjectHandle::parse("<< >>"));
        resources.getKey("/Font").replaceKey("/Helv", font);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", pdf.newStream("BT /Helv 10 Tf 10 180 Td (Form) Tj ET\n"));
        // A widget at `rect` showing `text` in blue on a pale box.
        const auto widget = [&](const std::string& rect, const std::string& text) {
            auto ap = pdf.newStream("0.9 0.9 1 rg 0 0 180 20 re f 0 0 1 rg BT /Helv 12 Tf 2 5 Td (" + text +
                                    ") Tj ET\n");
            ap.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            ap.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
            ap.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 180 20]"));
            ap.getDict().replaceKey("/Resources", resources);
            auto w = pdf.makeIndirectObject(
                QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Widget /F 4 /Rect " + rect + " >>"));
            w.replaceKey("/AP", QPDFObjectHandle::newDictionary());
            w.getKey("/AP").replaceKey("/N", ap);
            w.replaceKey("/P", page);
            return w;
        };
        auto name = widget("[20 140 200 160]", filled);
        name.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
        name.replaceKey("/T", QPDFObjectHandle::newString(title));
        name.replaceKey("/V", QPDFObjectHandle::newString(filled));
        auto address = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Tx /T (address) >>"));
        auto line1 = widget("[20 80 200 100]", "1 Main Street"),
             line2 = widget("[20 50 200 70]", "Springfield");
        line1.replaceKey("/Parent", address);
        line2.replaceKey("/Parent", address);
        address.replaceKey("/Kids", QPDFObjectHandle::newArray({line1, line2}));
        page.replaceKey("/Annots", QPDFObjectHandle::newArray({name, line1, line2}));
        auto form = QPDFObjectHandle::newDictionary();
        form.replaceKey("/Fields", QPDFObjectHandle::newArray({name, address}));
        form.replaceKey("/DA", QPDFObjectHandle::newString("/Helv 12 Tf 0 g"));
        form.replaceKey("/DR", QPDFObjectHandle::parse("<< /Font << >> >>"));
        form.getKey("/DR").getKey("/Font").replaceKey("/Helv", font);
        pdf.getRoot().replaceKey("/AcroForm", form);
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
        if (blankAfter)
            QPDFPageDocumentHelper(pdf).addPage(
                QPDFPageObjectHelper(pdf.makeIndirectObject(
                    QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 200] /Contents [] >>"))),
                false);
        writeTo(pdf, path, packed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct Fields {
    std::set<std::string> names;  // fully qualified
    // Per page of the output: the fields whose widgets it holds.
    std::vector<std::set<std::string>> onPage;
    bool error = false;
};

Fields fieldsOf(const QString& path) {
    Fields f;
    try {
        QPDF pdf;
        const QByteArray name = QFile::encodeName(path);
        pdf.processFile(name.constData());
        QPDFAcroFormDocumentHelper form(pdf);
        for (auto& field : form.getFormFields()) f.names.insert(field.getFullyQualifiedName());
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            std::set<std::string> here;
            for (auto& widget : form.getWidgetAnnotationsForPage(page))
                here.insert(form.getFieldForAnnotation(widget).getFullyQualifiedName());
            f.onPage.push_back(here);
        }
    } catch (const std::exception&) {
        f.error = true;
    }
    return f;
}

using Names = std::set<std::string>;

TEST_F(CombineWriterTest, FormsCombinedKeepTheirFieldsEachUnderANameOfItsOwn) {
    const QString first = files.file("f/form.pdf"), second = files.file("f/other.pdf");
    QDir().mkpath(files.file("f"));
    ASSERT_TRUE(makeForm(first, "Ada"));
    ASSERT_TRUE(makeForm(second, "Grace"));
    // Fields in object streams are read straight from them; a name with
    // escapes in it stands as written.
    const QString packed = files.file("f/packed.pdf"), escaped = files.file("f/escaped.pdf"),
                  wide = files.file("f/wide.pdf");
    ASSERT_TRUE(makeForm(packed, "Ada", true));
    ASSERT_TRUE(makeForm(escaped, "Ada", true, "n(a)m\\e\xe9"));
    ASSERT_TRUE(
        makeForm(wide, "Ada", true, std::string("\xfe\xff\0\xc4\0\xd6", 6)));  // UTF-16: written in hex
    // A form whose second page is left out: too little of it is placed for
    // the output to carry its objects, so they are copied.
    const QString partly = files.file("f/partly.pdf");
    ASSERT_TRUE(makeForm(partly, "Ada", true, "name", true));
    // Fields written by hand the ways qpdf would not write them: the name
    // as a hex string, with octal codes, escapes and a line continuation,
    // after a comment that looks like a name, in an object of generation 1,
    // or given by an incremental update.
    const QString hex = files.file("f/hex.pdf"), octal = files.file("f/octal.pdf"),
                  commented = files.file("f/commented.pdf"),
                  secondGeneration = files.file("f/generation.pdf"), updated = files.file("f/updated.pdf");
    ASSERT_TRUE(form_fixtures::makeHandWrittenFieldPdf(hex, {"<6E61 6d65>"}));
    ASSERT_TRUE(form_fixtures::makeHandWrittenFieldPdf(octal, {"(\\156a\\(\\155\\)\\\ne)"}));
    ASSERT_TRUE(form_fixtures::makeHandWrittenFieldPdf(commented, {"(name)", 0, "% /T (decoy)\n"}));
    ASSERT_TRUE(form_fixtures::makeHandWrittenFieldPdf(secondGeneration, {"(name)", 1}));
    ASSERT_TRUE(form_fixtures::makeHandWrittenFieldPdf(updated, {"(old)", 0, "", "(name)"}));
    const Names mine{"name", "address"};
    const std::string odd = "n(a)m\\e\xc3\xa9";  // as a reader names it, in UTF-8
    const struct {
        const char* name;
        CombineOperation operation;
        QStringList inputs;
        Names fields;
        std::vector<Names> onPage;
        std::vector<int> formPages;  // output page -> the form page it shows (1 first, 2 second), 0 other
        QString pages = {};          // the pages a replace takes
    } cases[] = {
        {"one form", CombineOperation::Concatenate, {first}, mine, {mine}, {1}},
        {"a form with another file",
         CombineOperation::Concatenate,
         {first, files.file("B")},
         mine,
         {mine, {}, {}},
         {1, 0, 0}},
        {"two forms of the same fields",
         CombineOperation::Concatenate,
         {first, files.file("C"), second},
         {"name", "address", "name+1", "address+1"},
         {mine, {}, {"name+1", "address+1"}},
         {1, 0, 2}},
        {"one form twice",
         CombineOperation::Concatenate,
         {first, first},
         {"name", "address", "name+1", "address+1"},
         {mine, {"name+1", "address+1"}},
         {1, 1}},
        {"one form in object streams twice, then as written",
         CombineOperation::Concatenate,
         {packed, packed, first},
         {"name", "address", "name+1", "address+1", "name+2", "address+2"},
         {mine, {"name+1", "address+1"}, {"name+2", "address+2"}},
         {1, 1, 1}},
        {"a name with escapes, twice",
         CombineOperation::Concatenate,
         {escaped, escaped},
         {odd, "address", odd + "+1", "address+1"},
         {{odd, "address"}, {odd + "+1", "address+1"}},
         {1, 1}},
        {"a name in UTF-16, twice",
         CombineOperation::Concatenate,
         {wide, wide},
         {"\xc3\x84\xc3\x96", "address", "\xc3\x84\xc3\x96+1", "address+1"},
         {{"\xc3\x84\xc3\x96", "address"}, {"\xc3\x84\xc3\x96+1", "address+1"}},
         {1, 1}},
        {"a form copied, its second page replaced by a form carried",
         CombineOperation::Replace,
         {partly, packed},
         {"name", "address", "name+1", "address+1"},
         {mine, {"name+1", "address+1"}},
         {1, 1},
         QStringLiteral("2")},
        {"a name as a hex string, twice",
         CombineOperation::Concatenate,
         {hex, hex},
         {"name", "name+1"},
         {{"name"}, {"name+1"}},
         {0, 0}},
        {"a name of octal codes and escapes, twice",
         CombineOperation::Concatenate,
         {octal, octal},
         {"na(m)e", "na(m)e+1"},
         {{"na(m)e"}, {"na(m)e+1"}},
         {0, 0}},
        {"a comment in the field, twice",
         CombineOperation::Concatenate,
         {commented, commented},
         {"name", "name+1"},
         {{"name"}, {"name+1"}},
         {0, 0}},
        {"a field of generation 1, twice",
         CombineOperation::Concatenate,
         {secondGeneration, secondGeneration},
         {"name", "name+1"},
         {{"name"}, {"name+1"}},
         {0, 0}},
        {"a field renamed by an update, twice",
         CombineOperation::Concatenate,
         {updated, updated},
         {"name", "name+1"},
         {{"name"}, {"name+1"}},
         {0, 0}},
        {"a field of generation 1 after a form",
         CombineOperation::Concatenate,
         {first, secondGeneration},
         {"name", "address", "name+1"},
         {mine, {"name+1"}},
         {1, 0}},
        {"two forms interleaved",
         CombineOperation::Interleave,
         {files.file("A"), second},
         mine,
         {{}, mine, {}, {}},
         {0, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CombineResult result = run(c.operation, c.inputs, c.pages);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
        const Fields fields = fieldsOf(result.pdf_out);
        EXPECT_FALSE(fields.error);
        EXPECT_EQ(fields.names, c.fields);
        EXPECT_EQ(fields.onPage, c.onPage);
        EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(result.pdf_out), QStringList());
        for (size_t p = 0; p < c.formPages.size(); ++p) {
            if (!c.formPages[p]) continue;
            const QString form = c.formPages[p] == 1 ? first : second;
            EXPECT_LT(pdf_inspect::meanDifference(pdf_inspect::render(result.pdf_out, int(p) + 1, 30),
                                                  pdf_inspect::render(form, 1, 30)),
                      0.5)
                << "page " << p + 1;
        }
    }
}

// A form whose field list is no list: its filled field, drawn from its value
// by the reader, still shows on the output page, as in the input.
TEST_F(CombineWriterTest, AFormWhoseFieldListIsNoListStillShowsItsValues) {
    const QString form = files.file("f/unlisted.pdf");
    QDir().mkpath(files.file("f"));
    ASSERT_TRUE(form_fixtures::makeUnlistedFormPdf(form));
    const QRectF field(QPointF(form_fixtures::kSaladRect[0], form_fixtures::kSaladRect[1]),
                       QPointF(form_fixtures::kSaladRect[2], form_fixtures::kSaladRect[3]));
    ASSERT_GT(pdf_inspect::darkPixels(form, 3, field), 20);  // "salad", as a reader shows the input
    const struct {
        const char* name;
        QStringList inputs;
        std::vector<int> formPages;  // the output pages that show the input's third page
    } cases[] = {
        {"alone", {form}, {3}},
        {"combined with itself", {form, form}, {3, 6}},
        {"after another file", {files.file("B"), form}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CombineResult result = run(CombineOperation::Concatenate, c.inputs);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        for (const int page : c.formPages) {
            EXPECT_GT(pdf_inspect::darkPixels(result.pdf_out, page, field), 20) << "page " << page;
            EXPECT_LT(pdf_inspect::meanDifference(pdf_inspect::render(result.pdf_out, page, 30),
                                                  pdf_inspect::render(form, 3, 30)),
                      0.5)
                << "page " << page;
        }
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
    }
}

// A page of no size in an otherwise sound file: the file opens, and a writer
// that needs the page names it and the cause.
TEST_F(CombineWriterTest, APageWithoutSizeIsNamedWithItsCause) {
    const QString sizeless = files.file("b/sizeless.pdf");
    QList<pdf_fixtures::PagePlan> pages{combine_test::page(300, 400, "S1"), combine_test::page(0, 0, "S2"),
                                        combine_test::page(300, 400, "S3")};
    ASSERT_TRUE(pdf_fixtures::makePdf(sizeless, pages));
    const QString expected = "Page 2 of sizeless.pdf has no page size.";
    EXPECT_EQ(file_messages::no_page_size(2, "sizeless.pdf"), expected);
    const struct {
        CombineOperation operation;
        QStringList inputs;
    } cases[] = {
        {CombineOperation::Concatenate, {files.file("A"), sizeless}},
        {CombineOperation::Interleave, {sizeless, files.file("A")}},
        {CombineOperation::LastPdf, {sizeless, files.file("C")}},
        {CombineOperation::Insert, {files.file("A"), sizeless}},
        {CombineOperation::Merge, {sizeless, files.file("C")}},
        {CombineOperation::Join, {sizeless, files.file("C")}},
    };
    for (const auto& c : cases) {
        const CombineResult result = run(c.operation, c.inputs, "1");
        EXPECT_FALSE(result.ok) << int(c.operation);
        EXPECT_EQ(result.message, expected) << int(c.operation);
    }
}

// A file that opens but has a page whose content cannot be read gets the
// page's message, not the message of a file that cannot be opened.
TEST_F(CombineWriterTest, AnUnreadablePageIsNamedInEveryWriter) {
    const QString bad = files.file("b/bad.pdf");
    ASSERT_TRUE(pdf_fixtures::makeBadContentPdf(bad));  // page 2 of 2
    const QString expected = file_messages::page_unreadable(2, "bad.pdf");
    const struct {
        CombineOperation operation;
        QStringList inputs;
    } cases[] = {
        {CombineOperation::Concatenate, {files.file("A"), bad}},
        {CombineOperation::Interleave, {bad, files.file("A")}},
        {CombineOperation::LastPdf, {files.file("A"), bad}},
        {CombineOperation::Insert, {files.file("A"), bad}},
        {CombineOperation::Replace, {bad, files.file("C")}},  // page 2 is kept after page 1 is replaced
        {CombineOperation::Merge, {files.file("A"), bad}},    // the overlay's even page
        {CombineOperation::Join, {bad, files.file("C")}},
    };
    for (const auto& c : cases) {
        const CombineResult result = run(c.operation, c.inputs, "1");
        EXPECT_FALSE(result.ok) << int(c.operation);
        EXPECT_EQ(result.message, expected) << int(c.operation);
    }
}

}  // namespace

namespace {

// Two pages, 200 x 200 pt, the first with a link to the second, written
// plainly or in object streams.
bool makeLinked(const QString& path, bool packed) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        QPDFPageDocumentHelper pages(pdf);
        for (int i = 0; i < 2; ++i) {
            auto page =
                pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>"));
            page.replaceKey("/Contents", pdf.newStream("0 0 1 rg 10 10 20 20 re f\n"));
            pages.addPage(QPDFPageObjectHelper(page), false);
        }
        std::vector<QPDFObjectHandle> all;
        for (auto& p : pages.getAllPages()) all.push_back(p.getObjectHandle());
        auto link = pdf.makeIndirectObject(
            QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [0 0 50 50] /Border [0 0 0] >>"));
        link.replaceKey("/Dest", QPDFObjectHandle::newArray({all[1], QPDFObjectHandle::newName("/Fit")}));
        link.replaceKey("/P", all[0]);
        all[0].replaceKey("/Annots", QPDFObjectHandle::newArray({link}));
        writeTo(pdf, path, packed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// A link from one page of a file to another leads to that page as the output
// has it, wherever the file's pages stand in the output.
TEST_F(CombineWriterTest, LinksBetweenAFilesPagesLeadToThemInTheOutput) {
    QDir().mkpath(files.file("l"));
    const QString plain = files.file("l/plain.pdf"), packed = files.file("l/packed.pdf");
    ASSERT_TRUE(makeLinked(plain, false));
    ASSERT_TRUE(makeLinked(packed, true));
    const std::vector<std::vector<int>> twice{{2}, {}, {4}, {}};
    const struct {
        const char* name;
        QStringList inputs;
        std::vector<std::vector<int>> targets;
    } cases[] = {
        {"alone", {plain}, {{2}, {}}},
        {"twice", {plain, plain}, twice},
        {"in object streams, twice", {packed, packed}, twice},
        {"after another file", {files.file("A"), packed}, {{}, {}, {}, {5}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CombineResult result = run(CombineOperation::Concatenate, c.inputs);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
        EXPECT_EQ(link_fixtures::linkTargets(result.pdf_out), c.targets);
        EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(result.pdf_out), QStringList());
    }
}
