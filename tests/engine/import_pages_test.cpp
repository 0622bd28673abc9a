// How an import file's pages are read as it is opened: straight from its
// bytes where its page tree is written plainly, through the parser where
// it is not. Either way the rest of the file (its catalog, the objects its
// pages list) is still read from its bytes, one value at a time; only a file
// the parser had to repair is read through the parser alone.
#include <gtest/gtest.h>

#include "engine/destination_records.h"
#include "engine/engine_impl.h"  // first: it sets up the qpdf headers
#include "support/box_reference_pdf.h"
#include "support/plain_pdf.h"
#include "support/temp_folder.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The import file `path` as the engine opens it, its pages read.
std::unique_ptr<ImportSource> opened(const QString& path) {
    auto src = std::make_unique<ImportSource>();
    src->path = path;
    src->pdf = std::make_shared<QPDF>();
    src->pdf->setSuppressWarnings(true);
    src->input = std::make_shared<BlockFileInput>(path);
    src->pdf->processInputSource(src->input);
    engine::readPages(*src);
    if (src->layout) engine::markPages(*src->layout, src->pages);
    return src;
}

// A one-page file: 1 catalog, 2 page tree, 3 page, 4 its content, 5 a link
// on it, 6 an array of the page; the catalog, tree and page as `catalog`,
// `tree` and `page` say.
bool writeFile(const QString& path, const std::string& catalog, const std::string& tree,
               const std::string& page) {
    return plain_pdf::write_objects(
        path, {catalog, tree, page, plain_pdf::stream("0 0 m 10 10 l S"),
               "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Dest [3 0 R /Fit] >>", "[3 0 R]"});
}

}  // namespace

TEST(ImportPages, AValueTheByteReaderCannotReadSendsOnlyItToTheParser) {
    const std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const std::string tree = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    const std::string page =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 4 0 R /Annots [5 0 R] >>";
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string catalog, tree, page;
        bool records;  // the pages read from the bytes
        bool bytes;    // the rest of the file too
        int pages = 1;
    } cases[] = {
        {"written plainly", catalog, tree, page, true, true},
        {"kids given by reference", catalog, replaced(tree, "[3 0 R]", "6 0 R"), page, false, true},
        // The parser makes the page listed again a page of its own: a repair.
        {"a page listed twice", catalog, replaced(tree, "[3 0 R] /Count 1", "[3 0 R 3 0 R] /Count 2"), page,
         false, false, 2},
        {"a turn of a kind the reader does not know", catalog, tree,
         replaced(page, "/Contents", "/Rotate /Ninety /Contents"), false, true},
        {"a catalog written with an escape", replaced(catalog, "/Type", "/Typ#65"), tree, page, true, true},
    };
    TempFolder tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.file("in.pdf");
        ASSERT_TRUE(writeFile(path, c.catalog, c.tree, c.page));
        const std::unique_ptr<ImportSource> src = opened(path);
        ASSERT_EQ(int(src->pages.size()), c.pages);
        EXPECT_EQ(!src->records.empty(), c.records);
        EXPECT_EQ(src->bytes != nullptr, c.bytes);
        EXPECT_EQ(src->catalog.has_value(), c.bytes);
        EXPECT_EQ(src->visibleBox(0), QRectF(0, 0, 300, 400));
        // The page's annotations and content, read from the bytes.
        const std::optional<std::vector<engine::ObjectRef>> annots = src->annotRefs(0);
        ASSERT_EQ(annots.has_value(), c.bytes);
        if (annots) {
            EXPECT_EQ(*annots, (std::vector<engine::ObjectRef>{{5, 0}}));
        }
        EXPECT_EQ(src->readPlainContent(0).has_value(), c.bytes);
    }
    // A file the parser repaired is read through it alone: its bytes are
    // not what it read.
    const QString damaged = tmp.file("damaged.pdf");
    ASSERT_TRUE(writeFile(damaged, catalog, tree, page));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        bytes.replace("startxref\n", "startxref\n9");
        f.seek(0);
        f.write(bytes);
    }
    const std::unique_ptr<ImportSource> src = opened(damaged);
    ASSERT_EQ(src->pages.size(), 1u);
    EXPECT_TRUE(src->records.empty());
    EXPECT_FALSE(src->layout.has_value());
    EXPECT_EQ(src->bytes, nullptr);
    EXPECT_FALSE(src->annotRefs(0).has_value());
}

// qpdf's page merge writes a box a page inherited as an object of its own,
// and other writers give a box as an array of references: such a page is
// read from the bytes with the others, not sending the whole file to the
// parser.
TEST(ImportPages, APageBoxGivenByReferenceIsReadWithThePages) {
    TempFolder tmp;
    for (const auto box : {box_reference::Box::InPlace, box_reference::Box::ByReference,
                           box_reference::Box::ArrayOfReferences}) {
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(std::to_string(int(box)) + (packed ? ", packed" : ""));
            const QString path = tmp.file("boxes.pdf");
            ASSERT_TRUE(box_reference::write(path, {box, 3, 2, packed}));
            const std::unique_ptr<ImportSource> src = opened(path);
            ASSERT_EQ(src->records.size(), 2u);
            EXPECT_EQ(src->visibleBox(1), QRectF(0, 0, 420, 595));
            // The page as written, its box in place for the output.
            QPDFObjectHandle page = src->pageAsWritten(1);
            ASSERT_TRUE(page.getKey("/MediaBox").isArray());
            EXPECT_FALSE(page.getKey("/MediaBox").isIndirect());
            EXPECT_EQ(engine::toRect(page.getKey("/MediaBox")), QRectF(0, 0, 420, 595));
        }
    }
}

// A node of the name tree the byte reader cannot read (a name given by
// reference) is read by the parser, with the nodes below it: the other
// nodes are still read from the bytes, and every name comes once, in the
// tree's order.
TEST(ImportPages, ANameTreeNodeTheByteReaderCannotReadIsReadByTheParserAlone) {
    TempFolder tmp;
    const QString path = tmp.file("names.pdf");
    ASSERT_TRUE(plain_pdf::write_objects(
        path, {"<< /Type /Catalog /Pages 2 0 R /Names << /Dests 6 0 R >> >>",
               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 4 0 R >>",
               plain_pdf::stream("0 0 m 10 10 l S"), "(c)", "<< /Kids [7 0 R 8 0 R 9 0 R] >>",
               "<< /Names [(a) [3 0 R /Fit] (b) [3 0 R /XYZ 0 0 0]] /Limits [(a) (b)] >>",
               "<< /Names [5 0 R [3 0 R /FitH 5] (d) [3 0 R /Fit]] /Limits [(c) (d)] >>",
               "<< /Names [(e) [3 0 R /Fit]] /Limits [(e) (e)] >>"}));
    const std::unique_ptr<ImportSource> src = opened(path);
    ASSERT_TRUE(src->bytes);
    std::vector<QPDFObjGen> tree;
    const std::vector<engine::NamedDestination> named =
        engine::namedDestinations(*src, src->objectStreams, &tree);
    std::vector<std::string> names;
    for (const engine::NamedDestination& n : named) {
        names.push_back(n.bytes);
        EXPECT_EQ(n.page, QPDFObjGen(3, 0)) << n.bytes;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // The tree's nodes, each read one way or the other.
    for (const int node : {6, 7, 8, 9})
        EXPECT_NE(std::find(tree.begin(), tree.end(), QPDFObjGen(node, 0)), tree.end()) << node;
}
