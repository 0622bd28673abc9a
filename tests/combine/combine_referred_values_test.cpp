// Values a file gives by reference come through a combine as the file means
// them. A page's MediaBox written as `10 0 R`, or as four references to
// numbers, reads in the output as one written in place, beside the fields
// and links of the page before it, whether the file packs its objects in an
// object stream or not. A book whose small objects are spread over many
// object streams keeps its links: each leads, through the output's own
// names, to the output page made of the page it led to, or nowhere where
// that page was left out; and so where its streams, decoded, are more than
// the engine keeps at once, so that it sets them aside and reads them back.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "combine_test_files.h"
#include "engine/object_stream.h"
#include "support/box_reference_pdf.h"
#include "support/link_fixtures.h"
#include "support/spread_streams_pdf.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// An output read back with qpdf: its pages by number (from 1), and where
// its links lead through its own names.
class Output {
public:
    explicit Output(const QString& path) {
        pdf.processFile(QFile::encodeName(path).constData());
        pages_ = QPDFPageDocumentHelper(pdf).getAllPages();
        for (size_t i = 0; i < pages_.size(); ++i)
            numbers_[pages_[i].getObjectHandle().getObjGen()] = int(i) + 1;
    }

    int count() const { return int(pages_.size()); }
    QPDFPageObjectHelper& page(int number) { return pages_[size_t(number - 1)]; }
    std::vector<QPDFObjectHandle> annotations(int number, const std::string& subtype) {
        std::vector<QPDFObjectHandle> found;
        for (auto& annot : page(number).getAnnotations(subtype)) found.push_back(annot.getObjectHandle());
        return found;
    }

    // The page's MediaBox, inherited or not, the array and each of its
    // numbers resolved where given by reference; empty where it is not four
    // numbers.
    std::vector<double> mediaBox(int number) {
        QPDFObjectHandle box = page(number).getAttribute("/MediaBox", false);
        if (!box.isArray() || box.getArrayNItems() != 4) return {};
        std::vector<double> values;
        for (auto& item : box.aitems()) {
            if (!item.isNumber()) return {};
            values.push_back(item.getNumericValue());
        }
        return values;
    }

    // The N of the "% page N" its content ends with (the page of its book
    // the page was made of); 0 where it has none.
    int bookPage(int number) {
        std::string text;
        for (auto& stream : page(number).getPageContents()) {
            const auto data = stream.getStreamData(qpdf_dl_generalized);
            text.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        }
        const size_t at = text.find("% page ");
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 7);
    }

    // Whether the link runs a GoTo action naming a destination the
    // output's /Names /Dests tree holds.
    bool goesByName(QPDFObjectHandle link) {
        QPDFObjectHandle action = link.getKey("/A"), found;
        return action.isDictionary() && action.getKey("/S").isName() &&
               action.getKey("/S").getName() == "/GoTo" && action.getKey("/D").isString() &&
               named(action.getKey("/D").getUTF8Value(), found);
    }

    // The link's destination array, from its /Dest or its GoTo action,
    // looked up by name where it names one; null where there is none.
    QPDFObjectHandle destination(QPDFObjectHandle link) {
        QPDFObjectHandle dest = link.getKey("/Dest"), action = link.getKey("/A");
        if (dest.isNull() && action.isDictionary() && action.getKey("/S").isName() &&
            action.getKey("/S").getName() == "/GoTo")
            dest = action.getKey("/D");
        if (dest.isString() && !named(dest.getUTF8Value(), dest)) return QPDFObjectHandle::newNull();
        if (dest.isDictionary()) dest = dest.getKey("/D");
        return dest.isArray() && dest.getArrayNItems() > 0 ? dest : QPDFObjectHandle::newNull();
    }

    // The output page the link leads to; 0 where it leads nowhere (no
    // destination, or its page null or missing), -1 where its destination
    // names an object that is none of the output's pages.
    int leadsTo(QPDFObjectHandle link) {
        QPDFObjectHandle dest = destination(link);
        if (dest.isNull()) return 0;
        QPDFObjectHandle target = dest.getArrayItem(0);
        if (target.isNull()) return 0;
        const auto it = target.isIndirect() ? numbers_.find(target.getObjGen()) : numbers_.end();
        return it == numbers_.end() ? -1 : it->second;
    }

    QPDF pdf;

private:
    bool named(const std::string& name, QPDFObjectHandle& found) {
        QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
        QPDFObjectHandle tree = names.isDictionary() ? names.getKey("/Dests") : QPDFObjectHandle::newNull();
        return tree.isDictionary() && QPDFNameTreeObjectHelper(tree, pdf).findObject(name, found);
    }

    std::vector<QPDFPageObjectHelper> pages_;
    std::map<QPDFObjGen, int> numbers_;
};

// The numbers of a link's /Rect, and whether its destination stands where
// the book put it: at the link's lower-left corner (spread_streams.h).
std::vector<double> rectOf(QPDFObjectHandle link) {
    std::vector<double> values;
    QPDFObjectHandle rect = link.getKey("/Rect");
    if (!rect.isArray()) return values;
    for (auto& item : rect.aitems()) values.push_back(item.isNumber() ? item.getNumericValue() : -1);
    return values;
}

bool destinationAtLink(Output& out, QPDFObjectHandle link) {
    QPDFObjectHandle dest = out.destination(link);
    const std::vector<double> rect = rectOf(link);
    return dest.isArray() && dest.getArrayNItems() == 5 && rect.size() == 4 &&
           dest.getArrayItem(1).isName() && dest.getArrayItem(1).getName() == "/XYZ" &&
           dest.getArrayItem(2).isNumber() && dest.getArrayItem(2).getNumericValue() == rect[0] &&
           dest.getArrayItem(3).isNumber() && dest.getArrayItem(3).getNumericValue() == rect[1];
}

// Every object reached from the form's /Fields down their kids, and those
// of them with no kids (the fields a reader lists).
struct Listed {
    std::set<QPDFObjGen> reached;
    int terminal = 0;
};
Listed listedFields(QPDF& pdf) {
    Listed listed;
    std::vector<QPDFObjectHandle> todo;
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    QPDFObjectHandle fields = form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull();
    if (fields.isArray())
        for (auto& field : fields.aitems()) todo.push_back(field);
    while (!todo.empty()) {
        QPDFObjectHandle field = todo.back();
        todo.pop_back();
        if (!field.isDictionary() || !listed.reached.insert(field.getObjGen()).second) continue;
        QPDFObjectHandle kids = field.getKey("/Kids");
        if (kids.isArray() && kids.getArrayNItems() > 0) {
            for (auto& kid : kids.aitems()) todo.push_back(kid);
        } else {
            ++listed.terminal;
        }
    }
    return listed;
}

TEST(CombineReferredValues,
     APageBoxGivenByReferenceReadsAsInPlaceBesideTheFieldsAndLinksOfAFileCombinedWithItself) {
    constexpr int kFields = 40, kLinks = 25;
    const std::vector<double> letter{0, 0, 612, 792};
    const std::vector<double> second(std::begin(box_reference::kSecondBox),
                                     std::end(box_reference::kSecondBox));
    const struct {
        const char* name;
        box_reference::Box box;
    } boxes[] = {
        {"the box in place", box_reference::Box::InPlace},
        {"the box by reference", box_reference::Box::ByReference},
        {"the box an array of references", box_reference::Box::ArrayOfReferences},
    };
    // Every way of writing the box gives the same output fields, by name.
    QStringList firstNames;
    for (const bool packed : {false, true})
        for (const auto& b : boxes) {
            SCOPED_TRACE(std::string(b.name) + (packed ? ", in an object stream" : ", at offsets"));
            TempFolder folder;
            const QString input = folder.file("box.pdf"), copy = folder.file("copy.pdf");
            box_reference::Shape shape;
            shape.box = b.box;
            shape.fields = kFields;
            shape.links = kLinks;
            shape.packed = packed;
            ASSERT_TRUE(box_reference::write(input, shape));
            ASSERT_TRUE(QFile::copy(input, copy));

            const CombineResult result = combine_test::combined({input, copy});
            ASSERT_TRUE(result.ok) << result.message.toStdString();
            QString log;
            EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();

            Output out(result.pdf_out);
            ASSERT_EQ(out.count(), 4);
            for (int p = 1; p <= 4; ++p) {
                SCOPED_TRACE("page " + std::to_string(p));
                const bool heavy = p % 2 == 1;
                EXPECT_EQ(out.mediaBox(p), heavy ? letter : second);
                EXPECT_EQ(out.annotations(p, "/Widget").size(), size_t(heavy ? kFields : 0));
                EXPECT_EQ(out.annotations(p, "/Link").size(), size_t(heavy ? kLinks : 0));
            }
            // Each copy's links lead to its own second page.
            EXPECT_EQ(link_fixtures::linkTargets(result.pdf_out),
                      (std::vector<std::vector<int>>{
                          std::vector<int>(kLinks, 2), {}, std::vector<int>(kLinks, 4), {}}));

            // The form lists the fields of both copies, each once, each a
            // widget on its copy's first page, each under a name of its own.
            const Listed listed = listedFields(out.pdf);
            EXPECT_EQ(listed.terminal, 2 * kFields);
            for (const int p : {1, 3}) {
                int unlisted = 0;
                for (auto& widget : out.annotations(p, "/Widget"))
                    unlisted += !listed.reached.count(widget.getObjGen());
                EXPECT_EQ(unlisted, 0) << "page " << p;
            }
            const QStringList names = pdf_inspect::fieldNames(result.pdf_out, true);
            EXPECT_EQ(names.size(), 2 * kFields);
            EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
                << names.join(' ').toStdString();
            if (firstNames.isEmpty()) firstNames = names;
            EXPECT_EQ(names, firstNames);
        }
}

// A book's pages named by the file they came from (A or B, told apart by
// the length of their links' texts) and their page in it, e.g. "A1 B1 B2".
QString bookPages(Output& out, int textA, int textB) {
    QStringList shown;
    for (int p = 1; p <= out.count(); ++p) {
        std::vector<QPDFObjectHandle> links = out.annotations(p, "/Link");
        const size_t text = links.empty() ? 0 : links.front().getKey("/Contents").getStringValue().size();
        const QString letter = text == size_t(textA) ? "A" : text == size_t(textB) ? "B" : "?";
        shown << letter + QString::number(out.bookPage(p));
    }
    return shown.join(' ');
}

TEST(CombineReferredValues, ABookSpreadOverObjectStreamsKeepsItsLinksToThePagesAReplaceOrInsertKeeps) {
    constexpr int kLinks = 30, kTextA = 100, kTextB = 60;
    TempFolder folder;
    const QString a = folder.file("a/book.pdf"), b = folder.file("b/book.pdf");
    QDir().mkpath(QFileInfo(a).path());
    QDir().mkpath(QFileInfo(b).path());
    ASSERT_TRUE(spread_streams::write(
        a, {.pages = 4, .streams = 3, .linksPerPage = kLinks, .linksPerRun = 10, .textBytes = kTextA}));
    ASSERT_TRUE(spread_streams::write(
        b, {.pages = 2, .streams = 3, .linksPerPage = kLinks, .linksPerRun = 10, .textBytes = kTextB}));

    const struct {
        const char* name;
        CombineOperation operation;
        const char* page_text;
        const char* pages;
        // The output page every link of each output page leads to: that
        // made of the next page of its book (0: that page is left out).
        std::vector<int> leads;
    } cases[] = {
        // A's page 2 is replaced: A1's links lead nowhere, not to B1 or B2,
        // whose destinations B names as A names A's.
        {"replace pages 2-3", CombineOperation::Replace, "2-3", "A1 B1 B2 A4", {0, 3, 2, 1}},
        {"insert after page 1", CombineOperation::Insert, "1", "A1 B1 B2 A2 A3 A4", {4, 3, 2, 5, 6, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CombineResult result = combine_test::combined({a, b}, c.operation, c.page_text);
        ASSERT_TRUE(result.ok) << result.message.toStdString();
        QString log;
        EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();

        Output out(result.pdf_out);
        ASSERT_EQ(out.count(), int(c.leads.size()));
        EXPECT_EQ(bookPages(out, kTextA, kTextB).toStdString(), c.pages);
        for (int p = 1; p <= out.count(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            std::vector<int> leads;
            // The links that reach a page otherwise than by a name, or away
            // from their own place on it.
            QStringList astray;
            for (auto& link : out.annotations(p, "/Link")) {
                leads.push_back(out.leadsTo(link));
                if (leads.back() > 0 && !(out.goesByName(link) && destinationAtLink(out, link)))
                    astray << QString::fromStdString(link.getKey("/Rect").unparseResolved() + " by " +
                                                     link.getKey("/A").unparseResolved() + " to " +
                                                     out.destination(link).unparseResolved());
            }
            EXPECT_EQ(leads, std::vector<int>(kLinks, c.leads[size_t(p - 1)]));
            EXPECT_EQ(astray.join('\n').toStdString(), "");
        }
        EXPECT_TRUE(link_fixtures::destinationTreeSorted(result.pdf_out));
        // The pages left out leave their links out too.
        EXPECT_EQ(pdf_inspect::countObjects(result.pdf_out, "/Link"), kLinks * out.count());
        if (c.operation == CombineOperation::Replace) {
            EXPECT_LT(QFileInfo(result.pdf_out).size(), QFileInfo(a).size() + QFileInfo(b).size());
        }
    }
}

TEST(CombineReferredValues,
     ABookWhoseStreamsPassTheDecodingBudgetCombinedWithItsCopyKeepsEveryLinksPlaceAndPage) {
    constexpr int kPages = 10, kLinks = 600;
    TempFolder folder;
    const QString input = folder.file("book.pdf"), copy = folder.file("copy.pdf");
    // Texts of 3200 bytes make each file's streams about 20 MB decoded
    // (5 MB written): each alone past the budget, the two far past it.
    ASSERT_TRUE(spread_streams::write(
        input,
        {.pages = kPages, .streams = 12, .linksPerPage = kLinks, .linksPerRun = 100, .textBytes = 3200}));
    ASSERT_TRUE(QFile::copy(input, copy));
    const size_t decoded = pdf_inspect::decodedObjectStreamBytes(input);
    EXPECT_GT(decoded, engine::DecodedBudget::kDefaultBytes + engine::DecodedBudget::kDefaultBytes / 8);

    const CombineResult result = combine_test::combined({input, copy});
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(result.pdf_out, &log)) << log.toStdString();

    Output out(result.pdf_out);
    ASSERT_EQ(out.count(), 2 * kPages);
    for (int p = 1; p <= out.count(); ++p) EXPECT_EQ(out.bookPage(p), (p - 1) % kPages + 1) << "page " << p;
    // The first, middle and last link of the first, a middle and the last
    // page of each copy: each where the book put it, leading by its name to
    // its copy's next page (the last page's to the first).
    for (const int p : {1, 5, 10, 11, 15, 20}) {
        std::vector<QPDFObjectHandle> links = out.annotations(p, "/Link");
        ASSERT_EQ(links.size(), size_t(kLinks)) << "page " << p;
        const int copyStart = p <= kPages ? 1 : kPages + 1;
        const int next = copyStart + (p - copyStart + 1) % kPages;
        for (const int l : {0, kLinks / 2, kLinks - 1}) {
            SCOPED_TRACE("page " + std::to_string(p) + ", link " + std::to_string(l));
            QPDFObjectHandle link = links[size_t(l)];
            const double x = 20 + (l % 40) * 14, y = 20 + (l / 40) % 55 * 14;
            EXPECT_EQ(rectOf(link), (std::vector<double>{x, y, x + 12, y + 12}));
            EXPECT_TRUE(out.goesByName(link)) << link.getKey("/A").unparseResolved();
            EXPECT_EQ(out.leadsTo(link), next);
            EXPECT_TRUE(destinationAtLink(out, link)) << out.destination(link).unparseResolved();
        }
    }
    EXPECT_EQ(link_fixtures::destinationTreeSize(result.pdf_out).names, 2 * kPages * kLinks);
}

}  // namespace
