// Links between a file's pages, by every form a destination takes and
// wherever the page holds them (links of their own or written inside its
// /Annots, actions run after others, a button's and the page's own
// actions), lead to those pages in the combined output, however the file is
// written there: carried as its bytes stand, renumbered after another, or
// copied (a replace keeps too few of the first file's pages to carry it). A
// link that leads nowhere in its file leads nowhere in the output either.
#include "combine/combine_writer.h"

#include "combine_test_files.h"
#include "support/link_fixtures.h"
#include "support/link_heavy_pdf.h"

#include <gtest/gtest.h>

namespace {

using combine_test::CombineWriterTest;
using link_fixtures::Shown;

// The file at `path` with its cross-reference offset wrong: qpdf reads it
// only by repairing it.
bool breakCrossReference(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) return false;
    const qsizetype begin = bytes.indexOf('\n', at) + 1, end = bytes.indexOf('\n', begin);
    bytes.replace(begin, end - begin, "17");
    return file.resize(0) && file.write(bytes) == bytes.size();
}

// The object numbers of the file's pages, in order, and the file's /Size.
struct Numbers {
    std::vector<int> pages;
    int size = 0;
};
Numbers numbersOf(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    Numbers numbers;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages())
        numbers.pages.push_back(page.getObjectHandle().getObjectID());
    numbers.size = int(pdf.getTrailer().getKey("/Size").getIntValue());
    return numbers;
}

// The bytes of the file's name tree's root, as written.
size_t treeBytes(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    return pdf.getRoot().getKey("/Names").getKey("/Dests").unparseResolved().size();
}

// The number of the file's name tree's root.
int treeRoot(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFObjectHandle root = pdf.getRoot();
    // The older /Dests dictionary of the catalog, or the /Names tree.
    return root.hasKey("/Dests") ? root.getKey("/Dests").getObjectID()
                                 : root.getKey("/Names").getKey("/Dests").getObjectID();
}

// Whether the file holds object `number` as a dictionary.
bool holdsDictionary(const QString& path, int number) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    return pdf.getObjectByID(number, 0).isDictionary();
}

// Every page of copy `copy`, from page `from` to page `to`.
std::vector<Shown> pagesOf(int copy, int from = 1, int to = 4) {
    std::vector<Shown> pages;
    for (int p = from; p <= to; ++p) pages.emplace_back(copy, p);
    return pages;
}

std::vector<Shown> joined(std::initializer_list<std::vector<Shown>> parts) {
    std::vector<Shown> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every page of the first `copies` copies, in turn.
std::vector<Shown> copiesOf(int copies) {
    std::vector<Shown> all;
    for (int c = 0; c < copies; ++c) {
        const std::vector<Shown> pages = pagesOf(c);
        all.insert(all.end(), pages.begin(), pages.end());
    }
    return all;
}

TEST_F(CombineWriterTest, LinksByEveryFormOfDestinationLeadToTheirPages) {
    std::vector<Shown> interleaved;
    for (int p = 1; p <= 4; ++p) interleaved.insert(interleaved.end(), {{0, p}, {1, p}});
    const struct {
        const char* name;
        CombineOperation operation;
        int copies;  // the file listed this many times
        QString page_text;
        std::vector<Shown> shown;
        // The copy listed as the file naming its destinations otherwise
        // than its links do: those links lead nowhere in it, though the
        // other file names their destinations.
        int unnamed = -1;
    } cases[] = {
        {"concatenate", CombineOperation::Concatenate, 1, "", pagesOf(0)},
        {"a file with itself", CombineOperation::Concatenate, 2, "", joined({pagesOf(0), pagesOf(1)})},
        {"interleave", CombineOperation::Interleave, 2, "", interleaved},
        {"insert after page 1", CombineOperation::Insert, 2, "1",
         joined({pagesOf(0, 1, 1), pagesOf(1), pagesOf(0, 2, 4)})},
        // The first file's page 1 is left out: its links to it lead nowhere,
        // not to the page 1 of the second.
        {"replace page 1", CombineOperation::Replace, 2, "1", joined({pagesOf(1), pagesOf(0, 2, 4)})},
        {"last PDF", CombineOperation::LastPdf, 2, "", joined({pagesOf(0), pagesOf(1)})},
        {"a file lacking its links' names, then one naming them", CombineOperation::Concatenate, 2, "",
         joined({pagesOf(0), pagesOf(1)}), 0},
        {"a file naming its links' destinations, then one lacking them", CombineOperation::Concatenate, 2, "",
         joined({pagesOf(0), pagesOf(1)}), 1},
        // Past a thousand pages the output's pages are written as they are
        // made: every copy still carried, its links renamed where they stand.
        {"a file listed past a thousand pages", CombineOperation::Concatenate, 260, "", copiesOf(260)},
    };
    // The links objects of their own, or written inside the pages'
    // /Annots; each alone, or running more after it, beside the pages' own
    // actions (link_fixtures::Links).
    const struct {
        const char* name;
        link_fixtures::Links links;
    } shapes[] = {
        {"links of their own", {}},
        {"links in place", {true}},
        {"links of their own, chained", {false, true}},
        {"links in place, chained", {true, true}},
    };
    // Written plainly, in object streams, or so that it must be repaired
    // (and is then copied).
    for (const auto& shape : shapes)
        for (const char* written : {"plainly", "in object streams", "to be repaired"}) {
            const bool packed = written == std::string("in object streams");
            const bool broken = written == std::string("to be repaired");
            const link_fixtures::Links links = shape.links;
            const QString input = files.file(QStringLiteral("links/%1, %2.pdf").arg(shape.name, written));
            const QString unnamed =
                files.file(QStringLiteral("links/%1, %2, named otherwise.pdf").arg(shape.name, written));
            QDir().mkpath(QFileInfo(input).path());
            ASSERT_TRUE(
                link_fixtures::makeLinkedPages(input, packed, 0, link_fixtures::Names::AsLinked, links));
            ASSERT_TRUE(
                link_fixtures::makeLinkedPages(unnamed, packed, 0, link_fixtures::Names::Others, links));
            ASSERT_EQ(link_fixtures::linkTargets(input),
                      link_fixtures::expectedTargets(pagesOf(0), {}, links));
            ASSERT_EQ(link_fixtures::linkTargets(unnamed),
                      link_fixtures::expectedTargets(pagesOf(0), {0}, links));
            if (broken) {
                ASSERT_TRUE(breakCrossReference(input));
                ASSERT_TRUE(breakCrossReference(unnamed));
            }
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.name) + ", " + shape.name + ", written " + written);
                QStringList inputs;
                for (int i = 0; i < c.copies; ++i) inputs << (i == c.unnamed ? unnamed : input);
                const CombineResult result = run(c.operation, inputs, c.page_text);
                ASSERT_TRUE(result.ok) << result.message.toStdString();
                QString log;
                EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
                std::set<int> unnamedCopies;
                if (c.unnamed >= 0) unnamedCopies.insert(c.unnamed);
                EXPECT_EQ(link_fixtures::linkTargets(result.pdf_out),
                          link_fixtures::expectedTargets(c.shown, unnamedCopies, links));
                EXPECT_TRUE(link_fixtures::destinationTreeSorted(result.pdf_out));
                EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(result.pdf_out), QStringList());
            }
        }
}

// More destinations than a flat list of names holds well: the output's tree
// is split into leaves, each with its limits, in sorted order, and a reader
// searching it finds every name.
TEST_F(CombineWriterTest, ManyNamedDestinationsMakeASortedTreeOfLeaves) {
    const QString input = files.file("links/many.pdf");
    QDir().mkpath(QFileInfo(input).path());
    ASSERT_TRUE(link_fixtures::makeLinkedPages(input, true, 1500));
    const CombineResult result = run(CombineOperation::Concatenate, {input, input});
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
    EXPECT_EQ(link_fixtures::linkTargets(result.pdf_out),
              link_fixtures::expectedTargets(joined({pagesOf(0), pagesOf(1)})));
    EXPECT_TRUE(link_fixtures::destinationTreeSorted(result.pdf_out));
    const link_fixtures::TreeSize tree = link_fixtures::destinationTreeSize(result.pdf_out);
    EXPECT_EQ(tree.names, 2 * (1500 + 8));
    EXPECT_GT(tree.leaves, 1);
}

// A book's links each name a destination of their own, every name in one
// flat list (link_heavy_pdf.h), or by name objects in the catalog's /Dests
// dictionary, read straight from the file. Combined with
// itself, each copy's links lead to its own page (the second copy's under
// the names the output gives them), and the output keeps every link and
// every name. The copy is carried renumbered after the first file, as any
// plain file is, also where its list of names is one object of over a
// megabyte: each page keeps its file's page's number, the copy's moved by the
// first file's size. The copy's own name tree, which the output's replaces,
// is left out: a book's is megabytes.
TEST_F(CombineWriterTest, ABooksNamedLinksLeadToTheirPagesAndTheCopyIsCarried) {
    const struct {
        const char* name;
        int links;
        link_heavy::Shape shape;
    } cases[] = {
        {"names in the object stream", 600, {link_heavy::Leads::ByName}},
        // Long names make it so with a few thousand.
        {"names in one object of over a megabyte", 2600, {link_heavy::Leads::ByName, true, 420}},
        {"name objects in the catalog's /Dests", 600, {link_heavy::Leads::ByNameObject}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = files.file(QStringLiteral("named/%1 %2.pdf").arg(&c - cases).arg(c.links));
        const QString copy = files.file(QStringLiteral("named/%1 %2 copy.pdf").arg(&c - cases).arg(c.links));
        QDir().mkpath(QFileInfo(input).path());
        ASSERT_TRUE(link_heavy::write(input, c.links, c.shape));
        ASSERT_TRUE(QFile::copy(input, copy));
        if (c.shape.treeApart) {
            ASSERT_GT(treeBytes(input), size_t(1) << 20);
        }
        const CombineResult result = run(CombineOperation::Concatenate, {input, copy});
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();
        const std::vector<std::vector<int>> targets{std::vector<int>(size_t(c.links), 1),
                                                    std::vector<int>(size_t(c.links), 2)};
        EXPECT_TRUE(link_fixtures::linkTargets(result.pdf_out) == targets);
        EXPECT_TRUE(link_fixtures::destinationTreeSorted(result.pdf_out));
        EXPECT_EQ(link_fixtures::destinationTreeSize(result.pdf_out).names, 2 * c.links);
        const Numbers in = numbersOf(input);
        ASSERT_EQ(in.pages.size(), 1u);
        EXPECT_EQ(numbersOf(result.pdf_out).pages, std::vector<int>({in.pages[0], in.size + in.pages[0]}));
        const int root = treeRoot(copy);
        ASSERT_GT(root, 0);
        EXPECT_FALSE(holdsDictionary(result.pdf_out, in.size + root));
        EXPECT_TRUE(
            holdsDictionary(result.pdf_out, treeRoot(input)));  // the first file's bytes as they stand
    }
}

}  // namespace
