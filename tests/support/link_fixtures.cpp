/*
 * Builds the four-page linked PDFs declared in link_fixtures.h with qpdf, checks the order of a
 * written file's /Names /Dests tree, and predicts where an output's links lead. makeLinkedPages
 * writes, from each page to the next, one link of each form and, when chained, extra actions, a
 * push button and page actions. kByName and kChainedByName follow that writing order exactly, so
 * expectedTargets can turn each entry into one expected target. destinationTreeSorted walks the
 * tree through sortedNode, which carries the last name seen across the whole walk. kPages sets
 * both the page count written and the wrap from the last page back to the first.
 */
#include "support/link_fixtures.h"

#ifndef POINTERHOLDER_TRANSITION
// Defined before the qpdf headers because they read it; a value already set by the build is kept.
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>

namespace link_fixtures {

namespace {

// Also the modulus for the wrap from last page to first, in makeLinkedPages and expectedTargets
// alike.
constexpr int kPages = 4;
// Whether each destination of a page, as linkTargets reads them, is given
// by name: the page's links, those of Links::chained after them.
constexpr bool kByName[] = {true, true, true, true, false, false};
// One entry per destination that linkTargets reads from a chained page: the six links' chains,
// then the button, its field and the page's own actions, 18 in all; reordering the writing below
// without this table breaks expectedTargets.
constexpr bool kChainedByName[] = {
    true,                      // /Dest by name object
    true,                      // /Dest by string
    true,  true, true, false,  // GoTo by string, runs one by string, then one by name and one to the page
    true,  true,               // a GoTo of its own by string, runs one by string
    false, true,               // GoTo to the page, /AA /E by string
    false,                     // /Dest to the page
    true,  true,               // a button's GoTo by string, its /AA /D by name
    false, true,               // ... its field's /AA /C to the page, runs one by string
    false, true,               // the page's /AA /C to the page, runs one by name
    true,                      // ... and /AA /O by string
};

// A new link form fails the build until kByName grows with it; kChainedByName has no such check.
static_assert(std::size(kByName) == size_t(kLinkForms));

// A direct GoTo action; callers wrap it in makeIndirectObject where an action of its own is
// wanted.
QPDFObjectHandle goTo(QPDFObjectHandle dest) {
    auto action = QPDFObjectHandle::parse("<< /S /GoTo >>");
    action.replaceKey("/D", dest);
    return action;
}

// An explicit destination, [page /Fit], which needs no name lookup.
QPDFObjectHandle fit(QPDFObjectHandle page) {
    return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/Fit")});
}

}  // namespace

bool makeLinkedPages(const QString& path, bool packed, int moreNames, Names named, Links shape) {
    try {
        QPDF pdf;
        pdf.emptyPDF();
        QPDFPageDocumentHelper helper(pdf);
        std::vector<QPDFObjectHandle> pages;
        for (int i = 0; i < kPages; ++i) {
            auto page =
                pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>"));
            page.replaceKey("/Contents", pdf.newStream("0 0 1 rg 10 10 20 20 re f\n"));
            helper.addPage(QPDFPageObjectHelper(page), false);
            pages.push_back(page);
        }
        // The handles used below are taken back from the page tree, in its order.
        pages.clear();
        for (auto& p : helper.getAllPages()) pages.push_back(p.getObjectHandle());
        auto oldDests = QPDFObjectHandle::newDictionary();
        auto names = QPDFObjectHandle::newArray();
        const bool asLinked = named == Names::AsLinked;
        for (int i = 0; i < kPages; ++i) {
            const std::string n = std::to_string(i + 1);
            auto fit = QPDFObjectHandle::newArray({pages[size_t(i)], QPDFObjectHandle::newName("/Fit")});
            // With Names::Others the keys become /Own1.. and "own 1".., so the /Old and "page"
            // names the links use match nothing.
            oldDests.replaceKey((asLinked ? "/Old" : "/Own") + n, fit);
            names.appendItem(QPDFObjectHandle::newString((asLinked ? "page " : "own ") + n));
            auto entry = QPDFObjectHandle::newDictionary();
            entry.replaceKey("/D", fit);
            // Only the second page's tree entry is a dictionary with /D, covering that form once.
            names.appendItem(i == 1 ? entry : fit);
        }
        // Before "page 1", in the sorted order a name tree asks.
        for (int i = 1; i <= moreNames; ++i) {
            char name[32];
            // Six zero-padded digits keep string order equal to number order up to 999999, and
            // "more" sorts before "own" and "page".
            std::snprintf(name, sizeof name, "more %06d", i);
            // Inserting the i-th pair at 2*(i-1) puts it after the earlier ones, so the array
            // stays sorted: "more 000001", "more 000002", ..., "page 1".
            const int at = 2 * (i - 1);
            names.insertItem(at, QPDFObjectHandle::newString(name));
            names.insertItem(at + 1,
                             QPDFObjectHandle::newArray({pages[0], QPDFObjectHandle::newName("/Fit")}));
        }
        std::vector<QPDFObjectHandle> fields;
        for (int i = 0; i < kPages; ++i) {
            // Page 4 (i = 3) links to page 1: next = 0, n = "1".
            const int next = (i + 1) % kPages;
            const std::string n = std::to_string(next + 1);
            QPDFObjectHandle target = pages[size_t(next)];
            auto byString = QPDFObjectHandle::newString("page " + n);
            auto byName = QPDFObjectHandle::newName("/Old" + n);
            std::vector<QPDFObjectHandle> links;
            for (int form = 0; form < kLinkForms; ++form) {
                auto link = QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Border [0 0 0] >>");
                // Each form gets its own 20 x 20 box at x = form*30, so form 5 spans 150..170 and
                // the button at 180..200 overlaps none.
                link.replaceKey(
                    "/Rect",
                    QPDFObjectHandle::newArray(
                        {QPDFObjectHandle::newInteger(form * 30), QPDFObjectHandle::newInteger(0),
                         QPDFObjectHandle::newInteger(form * 30 + 20), QPDFObjectHandle::newInteger(20)}));
                link.replaceKey("/P", pages[size_t(i)]);
                switch (form) {
                    case 0:
                        link.replaceKey("/Dest", QPDFObjectHandle::newName("/Old" + n));
                        break;
                    case 1:
                        link.replaceKey("/Dest", byString);
                        break;
                    case 2:
                        link.replaceKey("/A", goTo(byString));
                        if (shape.chained) {
                            QPDFObjectHandle next = goTo(byString);
                            next.replaceKey("/Next",
                                            QPDFObjectHandle::newArray(
                                                {goTo(byName), pdf.makeIndirectObject(goTo(fit(target)))}));
                            // Changing the handle returned by getKey changes the action already
                            // stored in the link.
                            link.getKey("/A").replaceKey("/Next", next);
                        }
                        break;
                    case 3:
                        link.replaceKey("/A", pdf.makeIndirectObject(goTo(byString)));
                        if (shape.chained) link.getKey("/A").replaceKey("/Next", goTo(byString));
                        break;
                    case 4:
                        link.replaceKey("/A", goTo(fit(target)));
                        if (shape.chained) {
                            auto entering = QPDFObjectHandle::newDictionary();
                            entering.replaceKey("/E", goTo(byString));
                            link.replaceKey("/AA", entering);
                        }
                        break;
                    default:
                        // The page can't appear in parsed text, so it is set into the array after
                        // parsing.
                        link.replaceKey("/Dest", QPDFObjectHandle::parse("[null /XYZ 0 200 0]"));
                        link.getKey("/Dest").setArrayItem(0, target);
                        break;
                }
                // Indirect when not inPlace; the form-3 action stays indirect either way.
                links.push_back(shape.inPlace ? link : pdf.makeIndirectObject(link));
            }
            if (shape.chained) {
                // A push button going to the page, its field's actions as
                // the form runs them.
                auto button = QPDFObjectHandle::parse(
                    "<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /Rect [180 0 200 20] >>");
                button.replaceKey("/P", pages[size_t(i)]);
                button.replaceKey("/A", goTo(byString));
                auto pressed = QPDFObjectHandle::newDictionary();
                pressed.replaceKey("/D", goTo(byName));
                button.replaceKey("/AA", pressed);
                // Ff 65536 is the push-button flag, set on both the field and its widget.
                auto field = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /FT /Btn /Ff 65536 >>"));
                field.replaceKey("/T", QPDFObjectHandle::newString("go " + n));
                auto calculated = QPDFObjectHandle::newDictionary();
                calculated.replaceKey("/C", goTo(fit(target)));
                calculated.getKey("/C").replaceKey("/Next", goTo(byString));
                field.replaceKey("/AA", calculated);
                // Made indirect before /Parent and /Kids refer to it, so the field's kid and the
                // page's annotation are one object.
                button = pdf.makeIndirectObject(button);
                button.replaceKey("/Parent", field);
                field.replaceKey("/Kids", QPDFObjectHandle::newArray({button}));
                fields.push_back(field);
                links.push_back(button);
            }
            pages[size_t(i)].replaceKey("/Annots", QPDFObjectHandle::newArray(links));
            if (shape.chained) {
                QPDFObjectHandle closing = goTo(fit(target));
                closing.replaceKey("/Next", goTo(byName));
                auto actions = QPDFObjectHandle::newDictionary();
                actions.replaceKey("/O", goTo(byString));
                actions.replaceKey("/C", pdf.makeIndirectObject(closing));
                pages[size_t(i)].replaceKey("/AA", actions);
            }
        }
        QPDFObjectHandle root = pdf.getRoot();
        // /AcroForm is written only when chained pages made buttons.
        if (!fields.empty()) {
            auto form = QPDFObjectHandle::newDictionary();
            form.replaceKey("/Fields", QPDFObjectHandle::newArray(fields));
            root.replaceKey("/AcroForm", form);
        }
        root.replaceKey("/Dests", pdf.makeIndirectObject(oldDests));
        auto tree = QPDFObjectHandle::newDictionary();
        tree.replaceKey("/Names", names);
        auto catalogNames = QPDFObjectHandle::newDictionary();
        catalogNames.replaceKey("/Dests", pdf.makeIndirectObject(tree));
        root.replaceKey("/Names", catalogNames);
        const QByteArray out = QFile::encodeName(path);
        QPDFWriter w(pdf, out.constData());
        // qpdf_o_generate packs eligible objects into object streams; otherwise the writer's
        // default is kept.
        if (packed) w.setObjectStreamMode(qpdf_o_generate);
        w.write();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Checks that names rise strictly across the whole walk, using *last as the running maximum, so
// duplicates fail; depth past 32 or a non-dictionary node fails.
bool sortedNode(QPDFObjectHandle node, std::string* last, int depth) {
    if (!node.isDictionary() || depth > 32) return false;
    std::string first, end;
    bool any = false;
    QPDFObjectHandle names = node.getKey("/Names");
    if (names.isArray()) {
        for (int i = 0; i < names.getArrayNItems(); i += 2) {
            QPDFObjectHandle key = names.getArrayItem(i);
            if (!key.isString()) return false;
            const std::string name = key.getStringValue();
            if (!last->empty() && !(*last < name)) return false;
            if (!any) first = name;
            any = true;
            end = *last = name;
        }
    }
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (kids.isArray()) {
        for (auto& kid : kids.aitems()) {
            const std::string before = *last;
            if (!sortedNode(kid, last, depth + 1)) return false;
            QPDFObjectHandle limits = kid.getKey("/Limits");
            // Each kid needs a two-item /Limits whose last name is the last one the kid listed and
            // whose first lies above the name before the kid; the root's /Limits is not checked.
            if (!limits.isArray() || limits.getArrayNItems() != 2) return false;
            if (limits.getArrayItem(1).getStringValue() != *last) return false;
            if (!before.empty() && !(before < limits.getArrayItem(0).getStringValue())) return false;
        }
    }
    return true;
}

}  // namespace

bool destinationTreeSorted(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
    // A file with no destination tree counts as sorted.
    if (!names.isDictionary() || !names.getKey("/Dests").isDictionary()) return true;
    std::string last;
    return sortedNode(names.getKey("/Dests"), &last, 0);
}

std::vector<std::vector<int>> expectedTargets(const std::vector<Shown>& shown, const std::set<int>& unnamed,
                                              Links links) {
    const std::vector<bool> byName =
        links.chained ? std::vector<bool>(std::begin(kChainedByName), std::end(kChainedByName))
                      : std::vector<bool>(std::begin(kByName), std::end(kByName));
    std::vector<std::vector<int>> targets;
    for (const auto& [copy, page] : shown) {
        std::vector<int>& here = targets.emplace_back();
        if (copy < 0) continue;
        // The 1-based page wraps: page 4 is followed by page 1.
        const Shown next{copy, page % kPages + 1};
        int at = 0;
        // at is the 1-based index of the first output page showing that copy's next page, or 0.
        // For shown {{0,1},{0,2},{-1,0}}, entry 0 gets 2, and entry 1 gets 0 because {0,3} isn't
        // shown.
        for (size_t j = 0; j < shown.size() && !at; ++j)
            if (shown[j] == next) at = int(j) + 1;
        // One target per entry of the table, in its order; for copies in `unnamed`, named entries
        // become 0 and only the page-array ones keep at.
        for (const bool name : byName) here.push_back(name && unnamed.count(copy) ? 0 : at);
    }
    return targets;
}

}  // namespace link_fixtures
