// Kinds of file real jobs bring that a combine must carry as they stand,
// not copy object by object through the parser (which costs many times the
// time and memory): a long file joined by qpdf from many (a plain
// cross-reference table), a page of many tagged links whose every object
// stands in one object stream with its /Length an object of its own (also
// where the cross-reference gives places in that stream too few bytes, and
// where the page's content gives its /Length as a number in that stream), and
// files holding names with a "#" left unescaped. Each is concatenated with a
// copy of itself: the first carried as its bytes stand (its objects keep
// their numbers), the copy renumbered after it.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "combine_test_files.h"
#include "support/carried_output_checks.h"
#include "support/link_heavy_pdf.h"

#include <poppler-qt6.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using combine_test::combined;

// What object `number` of `path` is: its /A /URI for a link, the size of its
// data for a stream; "" where it is neither.
std::string objectSign(QPDF& pdf, int number) {
    QPDFObjectHandle h = pdf.getObject(number, 0);
    if (h.isStream()) return "stream of " + std::to_string(h.getRawStreamData()->getSize()) + " bytes";
    QPDFObjectHandle uri = h.isDictionary() ? h.getKey("/A").getKey("/URI") : QPDFObjectHandle::newNull();
    return uri.isString() ? "link to " + uri.getUTF8Value() : std::string();
}

// Whether object `number` of `in` stands in `out` as object `number + base`,
// the same link or the same stream data.
bool keptAt(const QString& in, const QString& out, int number, int base) {
    try {
        QPDF a, b;
        a.processFile(QFile::encodeName(in).constData());
        b.processFile(QFile::encodeName(out).constData());
        const std::string sign = objectSign(a, number);
        if (sign.empty()) return false;
        QPDFObjectHandle was = a.getObject(number, 0), is = b.getObject(number + base, 0);
        if (objectSign(b, number + base) != sign) return false;
        if (!was.isStream()) return true;
        const auto x = was.getRawStreamData(), y = is.getRawStreamData();
        return std::memcmp(x->getBuffer(), y->getBuffer(), x->getSize()) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

int trailerSize(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    return int(pdf.getTrailer().getKey("/Size").getIntValue());
}

// The object of `path` that tells it is carried: the first page's content
// stream, or its first link.
int telltale(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFPageObjectHelper first = QPDFPageDocumentHelper(pdf).getAllPages().front();
    auto annots = first.getAnnotations();
    if (!annots.empty()) return annots.front().getObjectHandle().getObjectID();
    return first.getObjectHandle().getKey("/Contents").getObjectID();
}

// A page of `links` URI links (link `i` to link_heavy::uriOf(i)), every
// object written plainly, so that the output is read back quickly.
bool writeManyLinks(const QString& path, int links) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font "
            "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>"));
        page.replaceKey("/Contents", pdf.newStream("BT /F1 12 Tf 72 720 Td (Many links) Tj ET"));
        QPDFObjectHandle annots = QPDFObjectHandle::newArray();
        for (int i = 0; i < links; ++i) {
            const double y = 20 + (i % 700);
            QPDFObjectHandle link =
                QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Border [0 0 0] >>");
            link.replaceKey("/Rect",
                            QPDFObjectHandle::newArray(
                                {QPDFObjectHandle::newReal(72.0, 1), QPDFObjectHandle::newReal(y, 1),
                                 QPDFObjectHandle::newReal(300.0, 1), QPDFObjectHandle::newReal(y + 1, 1)}));
            QPDFObjectHandle action = QPDFObjectHandle::parse("<< /S /URI >>");
            action.replaceKey("/URI", QPDFObjectHandle::newString(link_heavy::uriOf(i)));
            link.replaceKey("/A", action);
            link.replaceKey("/P", page);
            annots.appendItem(pdf.makeIndirectObject(link));
        }
        page.replaceKey("/Annots", annots);
        QPDFPageDocumentHelper(pdf).addPage(page, false);
        const QByteArray name = QFile::encodeName(path);
        QPDFWriter writer(pdf, name.constData());  // the writer keeps the name: it must outlive it
        writer.setObjectStreamMode(qpdf_o_disable);
        writer.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct LargeCase {
    const char* name;
    carried_checks::Shape shape;
};

void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }

class CarriedLargeInputs : public ::testing::TestWithParam<LargeCase> {};

TEST_P(CarriedLargeInputs, AFileWithItsCopyIsCarriedWholeAndKeepsEveryLink) {
    TempFolder folder;
    const QString input = folder.file("input.pdf"), copy = folder.file("copy.pdf");
    ASSERT_TRUE(carried_checks::make(GetParam().shape, input));
    ASSERT_TRUE(QFile::copy(input, copy));
    const CombineResult result = combined({input, copy});
    ASSERT_TRUE(result.ok) << result.message.toStdString();

    std::vector<carried_checks::Source> pages = carried_checks::pagesOf(input);
    for (const auto& [file, page] : carried_checks::pagesOf(copy)) pages.emplace_back(file, page);
    carried_checks::expectSound(result.pdf_out, pages);
    // The first file's objects keep their numbers; the copy's follow them.
    const int number = telltale(input);
    EXPECT_TRUE(keptAt(input, result.pdf_out, number, 0));
    EXPECT_TRUE(keptAt(copy, result.pdf_out, number, trailerSize(input)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CarriedLargeInputs,
                         ::testing::Values(LargeCase{"joined", carried_checks::Shape::Joined},
                                           LargeCase{"link_index", carried_checks::Shape::LinkIndex},
                                           LargeCase{"length_packed_index",
                                                     carried_checks::Shape::LengthPackedIndex}),
                         [](const auto& info) { return std::string(info.param.name); });

// Some real files list a dictionary or a number among a page's content
// streams, or name a dictionary as its content; readers pass over what is no
// stream. Such a file is not damaged for that: joined into a long one, it is
// carried as its bytes stand and its pages keep their content as they list it.
TEST(CarriedLargeInputs, AJoinedFileListingNoStreamsAsPageContentIsCarried) {
    TempFolder folder;
    const QString input = folder.file("input.pdf"), copy = folder.file("copy.pdf");
    ASSERT_TRUE(pdf_fixtures::makeJoinedPdf(input, true));
    ASSERT_TRUE(QFile::copy(input, copy));
    const CombineResult result = combined({input, copy});
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    const int pages = pdf_inspect::pageCount(input);
    ASSERT_EQ(pages, 9);
    ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), 2 * pages);
    const int number = telltale(input);
    EXPECT_TRUE(keptAt(input, result.pdf_out, number, 0));
    EXPECT_TRUE(keptAt(copy, result.pdf_out, number, trailerSize(input)));
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p));
        const QByteArray content = pdf_inspect::contentStream(input, p);
        EXPECT_EQ(pdf_inspect::contentStream(result.pdf_out, p), content);
        EXPECT_EQ(pdf_inspect::contentStream(result.pdf_out, pages + p), content);
        EXPECT_EQ(pdf_inspect::pageText(result.pdf_out, p), pdf_inspect::pageText(input, p));
    }
}

// Placed as a picture, such a page is drawn by its streams joined, the rest
// passed over: its text is there, where poppler would draw none of the page.
TEST(CarriedLargeInputs, APageListingNoStreamsAsContentIsDrawnByItsStreamsWhenPlaced) {
    TempFolder folder;
    const QString input = folder.file("input.pdf"), blank = folder.file("blank.pdf");
    ASSERT_TRUE(pdf_fixtures::makeJoinedPdf(input, true));
    ASSERT_TRUE(pdf_fixtures::makePdf(blank, 1, 300, 200));
    const CombineResult result = combined({input, blank}, CombineOperation::Merge);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), 9);
    EXPECT_TRUE(pdf_inspect::pageText(result.pdf_out, 8).contains(QStringLiteral("Joined C page 2")))
        << pdf_inspect::pageText(result.pdf_out, 8).toStdString();
    EXPECT_FALSE(pdf_inspect::pageText(result.pdf_out, 9).contains(QStringLiteral("Joined")));
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
}

// A page's list of annotations is written out in pieces as it grows: a
// list that runs past a piece keeps every link, in order and naming its own
// page, on the page of the file carried as it stands and on that of the
// file renumbered after it. (The output is read once: each reading of a file
// of thousands of objects costs a good part of a second.)
TEST(CarriedLargeInputs, AListOfLinksRunningPastAWritePieceKeepsEveryLink) {
    constexpr int kLinks = 7500;  // a list of some 70 KB
    TempFolder folder;
    const QString input = folder.file("links.pdf"), copy = folder.file("copy.pdf");
    ASSERT_TRUE(writeManyLinks(input, kLinks));
    ASSERT_TRUE(QFile::copy(input, copy));
    const CombineResult result = combined({input, copy}, CombineOperation::Interleave);
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
    QPDF out;
    out.processFile(QFile::encodeName(result.pdf_out).constData());
    const auto pages = QPDFPageDocumentHelper(out).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    for (QPDFPageObjectHelper page : pages) {
        const QPDFObjGen own = page.getObjectHandle().getObjGen();
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        ASSERT_EQ(annots.getArrayNItems(), kLinks);
        int wrong = 0;
        for (int i = 0; i < kLinks; ++i) {
            QPDFObjectHandle link = annots.getArrayItem(i);
            QPDFObjectHandle uri = link.getKey("/A").getKey("/URI");
            if (!uri.isString() || uri.getUTF8Value() != link_heavy::uriOf(i) ||
                link.getKey("/P").getObjGen() != own)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "on page " << own.unparse(' ');
    }
}

// The link index's one object stream is carried as its bytes stand: its
// compressed data appears in the output unchanged, not packed anew.
TEST(CarriedLargeInputs, TheLinkIndexKeepsItsObjectStreamAsItStands) {
    TempFolder folder;
    const QString input = folder.file("index.pdf"), other = folder.file("other.pdf");
    ASSERT_TRUE(link_heavy::write(input, carried_checks::kIndexLinks));
    ASSERT_TRUE(pdf_fixtures::makePdf(other, 2, 300, 200));
    const CombineResult result = combined({input, other});
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    QFile in(input), out(result.pdf_out);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
    const QByteArray inBytes = in.readAll(), outBytes = out.readAll();
    const qsizetype begin = inBytes.indexOf("/Type/ObjStm");
    const qsizetype data = inBytes.indexOf("stream\n", begin) + 7;
    const qsizetype end = inBytes.indexOf("\nendstream", data);
    ASSERT_GT(begin, 0);
    ASSERT_GT(end - data, 1000);
    EXPECT_TRUE(outBytes.contains(inBytes.mid(data, end - data)));
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
    EXPECT_EQ(carried_checks::annotationsOf(result.pdf_out, 1), carried_checks::annotationsOf(input, 1));
    EXPECT_EQ(pdf_inspect::pageCount(result.pdf_out), 3);
}

// The URIs poppler finds linked on each page of `path`, in the page's
// order: poppler takes an object in an object stream where the
// cross-reference says it stands, and finds nothing elsewhere.
std::vector<QStringList> popplerLinks(const QString& path) {
    std::vector<QStringList> pages;
    auto doc = Poppler::Document::load(path);
    if (!doc) return pages;
    for (int p = 0; p < doc->numPages(); ++p) {
        QStringList uris;
        if (auto page = doc->page(p))
            for (const auto& link : page->links())
                if (link->linkType() == Poppler::Link::Browse)
                    uris << static_cast<const Poppler::LinkBrowse&>(*link).url();
        pages.push_back(uris);
    }
    return pages;
}

// Some writers give an object's place in its object stream two bytes in the
// cross-reference however many objects the stream holds: a place past
// 65,535 is written modulo 65,536, while the stream's own table says which
// object stands where. An index whose catalog, page and later links stand
// past that reach is carried all the same (its objects keep their numbers),
// and the output lists each object where it stands.
TEST(CarriedLargeInputs, AnIndexWhoseCrossReferenceWrapsPlacesInItsObjectStreamIsCarried) {
    constexpr int kLinks = 300;
    link_heavy::Packing wrapped;
    wrapped.filler = 65536 - kLinks / 2;  // the second half of the links past the reach
    wrapped.structureLast = true;
    wrapped.indexBytes = 2;
    TempFolder folder;
    const QString input = folder.file("index.pdf"), copy = folder.file("copy.pdf");
    ASSERT_TRUE(link_heavy::write(input, kLinks, {}, wrapped));
    ASSERT_TRUE(QFile::copy(input, copy));
    const CombineResult result = combined({input, copy});
    ASSERT_TRUE(result.ok) << result.message.toStdString();

    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
    const int pastTheReach = 7 + kLinks - 1;  // the last link
    EXPECT_TRUE(keptAt(input, result.pdf_out, pastTheReach, 0));
    EXPECT_TRUE(keptAt(copy, result.pdf_out, pastTheReach, trailerSize(input)));
    QStringList uris;
    for (int i = 0; i < kLinks; ++i) uris << QString::fromStdString(link_heavy::uriOf(i));
    EXPECT_EQ(popplerLinks(result.pdf_out), (std::vector<QStringList>{uris, uris}));
    const QStringList expected = carried_checks::annotationsOf(input, 1);
    ASSERT_EQ(expected.size(), kLinks);
    EXPECT_EQ(carried_checks::annotationsOf(result.pdf_out, 1), expected);
    EXPECT_EQ(carried_checks::annotationsOf(result.pdf_out, 2), expected);
    EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(result.pdf_out), QStringList());
}

// What qpdf --check says of `path` beyond the names with a stray "#" (which
// it only warns of, reading them as written).
QStringList checkedBeyondStrayNames(const QString& path) {
    QString log;
    pdf_inspect::qpdfCheck(path, &log);
    QStringList beyond;
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts))
        if ((line.contains(QStringLiteral("WARNING")) || line.contains(QStringLiteral("ERROR"))) &&
            !line.contains(QStringLiteral("stray #")))
            beyond << line;
    return beyond;
}

// The names of each page's /Font and /Properties resources in `path`, as
// qpdf writes them.
QStringList resourceNames(const QString& path) {
    QStringList all;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QStringList names;
            QPDFObjectHandle resources = page.getObjectHandle().getKey("/Resources");
            for (const char* category : {"/Font", "/Properties"})
                for (const std::string& key : resources.getKey(category).getKeys())
                    names << QString::fromStdString(QPDFObjectHandle::newName(key).unparse());
            all << names.join(' ');
        }
    } catch (const std::exception&) {
        all << QStringLiteral("unreadable");
    }
    return all;
}

struct StrayCase {
    const char* label;
    const char* name;
    pdf_fixtures::StrayNamesIn where;
    bool carried;
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.label; }

class CarriedStrayNames : public ::testing::TestWithParam<StrayCase> {};

// Some writers leave a "#" unescaped in names ("/#Completed"): qpdf warns of
// each such name, and reads it as it is written. The file is not damaged
// for that: it is carried, its names kept as it writes them, wherever they
// stand. A name whose "#" does escape a byte after a stray one is read
// otherwise than written: that file is copied.
TEST_P(CarriedStrayNames, AFileIsCarriedWhereItsNamesAreReadAsWritten) {
    const StrayCase& c = GetParam();
    TempFolder folder;
    const QString input = folder.file("stray.pdf"), copy = folder.file("copy.pdf");
    ASSERT_TRUE(pdf_fixtures::makeStrayNamesPdf(input, c.name, c.where));
    ASSERT_TRUE(QFile::copy(input, copy));
    const CombineResult result = combined({input, copy});
    ASSERT_TRUE(result.ok) << result.message.toStdString();

    EXPECT_EQ(checkedBeyondStrayNames(result.pdf_out), QStringList());
    constexpr int kFirstContent = 4;
    EXPECT_EQ(keptAt(input, result.pdf_out, kFirstContent, 0), c.carried);
    EXPECT_EQ(keptAt(copy, result.pdf_out, kFirstContent, trailerSize(input)), c.carried);
    ASSERT_EQ(pdf_inspect::pageCount(result.pdf_out), 4);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(pdf_inspect::pageText(result.pdf_out, p).simplified(),
                  QStringLiteral("Stray page %1").arg(2 - p % 2));
    if (!c.carried) return;
    const QStringList names = resourceNames(input);
    ASSERT_EQ(names.size(), 2);
    ASSERT_TRUE(names.front().contains(QString::fromLatin1(c.name))) << names.front().toStdString();
    EXPECT_EQ(resourceNames(result.pdf_out), names + names);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CarriedStrayNames,
    ::testing::Values(StrayCase{"in_the_pages", "/#Completed", pdf_fixtures::StrayNamesIn::Pages, true},
                      StrayCase{"in_pages_the_parser_reads", "/#SqtPyMtPMK3yAIAoFo2LdC",
                                pdf_fixtures::StrayNamesIn::ParsedPages, true},
                      StrayCase{"in_packed_pages_the_parser_reads", "/#Completed",
                                pdf_fixtures::StrayNamesIn::PackedParsedPages, true},
                      StrayCase{"a_hash_at_the_end", "/Done#", pdf_fixtures::StrayNamesIn::Pages, true},
                      StrayCase{"an_escape_after_a_stray_hash", "/Z##41", pdf_fixtures::StrayNamesIn::Pages,
                                false},
                      StrayCase{"an_escape_after_a_stray_hash_the_parser_reads", "/Z##41",
                                pdf_fixtures::StrayNamesIn::ParsedPages, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
