#pragma once

// Where a PDF's links lead, read back as a reader reads them, and the size of
// its name tree: for the tests and the benchmarks alike (header-only, on
// qpdf).

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>
#include <QString>

#include <map>
#include <vector>

namespace link_fixtures {

namespace detail {

// The page an explicit or named destination leads to, as an object.
inline QPDFObjectHandle destinationPage(QPDF& pdf, QPDFObjectHandle dest) {
    QPDFObjectHandle root = pdf.getRoot();
    if (dest.isName()) {
        QPDFObjectHandle dests = root.getKey("/Dests");
        dest = dests.isDictionary() ? dests.getKey(dest.getName()) : QPDFObjectHandle::newNull();
    } else if (dest.isString()) {
        QPDFObjectHandle names = root.getKey("/Names");
        QPDFObjectHandle tree = names.isDictionary() ? names.getKey("/Dests") : QPDFObjectHandle::newNull();
        QPDFObjectHandle found;
        if (!tree.isDictionary() ||
            !QPDFNameTreeObjectHelper(tree, pdf).findObject(dest.getStringValue(), found))
            return QPDFObjectHandle::newNull();
        dest = found;
    }
    if (dest.isDictionary()) dest = dest.getKey("/D");
    return dest.isArray() && dest.getArrayNItems() > 0 ? dest.getArrayItem(0) : QPDFObjectHandle::newNull();
}

inline bool isGoTo(QPDFObjectHandle action) {
    return action.isDictionary() && action.getKey("/S").isName() && action.getKey("/S").getName() == "/GoTo";
}

// The destinations of the GoTo actions `action` runs: its own, then those
// its /Next runs after it (an action or an array of them), in order.
inline void chainDestinations(QPDFObjectHandle action, std::vector<QPDFObjectHandle>& out, int depth = 0) {
    if (!action.isDictionary() || depth > 32) return;
    if (isGoTo(action)) out.push_back(action.getKey("/D"));
    QPDFObjectHandle next = action.getKey("/Next");
    if (next.isArray()) {
        for (auto& item : next.aitems()) chainDestinations(item, out, depth + 1);
    } else {
        chainDestinations(next, out, depth + 1);
    }
}

// The same for each action of an /AA dictionary, in the order of its keys.
inline void additionalDestinations(QPDFObjectHandle actions, std::vector<QPDFObjectHandle>& out) {
    if (!actions.isDictionary()) return;
    for (auto& [key, action] : actions.getDictAsMap()) chainDestinations(action, out);
}

}  // namespace detail

// Per page of the file, the page number each of its links leads to, in
// the page's order (0: nowhere); then, for each link, where the GoTo
// actions lead that its action runs after it (/Next) and those of its /AA;
// for each other annotation, where its action's GoTo actions lead, those
// of its /AA and of the /AA of the form fields above it; then those of the
// page's own /AA. A name is looked up where the syntax says: a PDF name in
// the catalog's /Dests, a string in the /Names /Dests tree, through its
// sorted order and /Limits as a reader searches it.
inline std::vector<std::vector<int>> linkTargets(const QString& path) {
    std::vector<std::vector<int>> targets;
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::map<QPDFObjGen, int> numbers;
    const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t i = 0; i < pages.size(); ++i) numbers[pages[i].getObjectHandle().getObjGen()] = int(i) + 1;
    for (QPDFPageObjectHelper page : pages) {
        std::vector<int> here;
        const auto lead = [&](QPDFObjectHandle dest) {
            QPDFObjectHandle target = detail::destinationPage(pdf, dest);
            auto it = target.isIndirect() ? numbers.find(target.getObjGen()) : numbers.end();
            here.push_back(it == numbers.end() ? 0 : it->second);
        };
        for (auto& annot : page.getAnnotations()) {
            QPDFObjectHandle link = annot.getObjectHandle();
            QPDFObjectHandle action = link.getKey("/A");
            std::vector<QPDFObjectHandle> more;
            if (!link.getKey("/Subtype").isName() || link.getKey("/Subtype").getName() != "/Link") {
                detail::chainDestinations(action, more);
                detail::additionalDestinations(link.getKey("/AA"), more);
                QPDFObjectHandle field = link.getKey("/Parent");
                for (int depth = 0; field.isDictionary() && depth < 32;
                     ++depth, field = field.getKey("/Parent"))
                    detail::additionalDestinations(field.getKey("/AA"), more);
                for (auto& d : more) lead(d);
                continue;
            }
            QPDFObjectHandle dest = link.getKey("/Dest");
            if (dest.isNull() && detail::isGoTo(action)) dest = action.getKey("/D");
            lead(dest);
            if (action.isDictionary()) {
                QPDFObjectHandle next = action.getKey("/Next");
                if (next.isArray()) {
                    for (auto& item : next.aitems()) detail::chainDestinations(item, more);
                } else {
                    detail::chainDestinations(next, more);
                }
            }
            detail::additionalDestinations(link.getKey("/AA"), more);
            for (auto& d : more) lead(d);
        }
        std::vector<QPDFObjectHandle> own;
        detail::additionalDestinations(page.getObjectHandle().getKey("/AA"), own);
        for (auto& d : own) lead(d);
        targets.push_back(here);
    }
    return targets;
}

// The names in the file's /Names /Dests tree, and the nodes that list them.
struct TreeSize {
    int names = 0;
    int leaves = 0;
};
inline TreeSize destinationTreeSize(const QString& path) {
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
    TreeSize size;
    std::vector<QPDFObjectHandle> todo;
    if (names.isDictionary()) todo.push_back(names.getKey("/Dests"));
    while (!todo.empty() && size.leaves < 100000) {
        QPDFObjectHandle node = todo.back();
        todo.pop_back();
        if (!node.isDictionary()) continue;
        QPDFObjectHandle list = node.getKey("/Names");
        if (list.isArray()) {
            ++size.leaves;
            size.names += list.getArrayNItems() / 2;
        }
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (kids.isArray())
            for (auto& kid : kids.aitems()) todo.push_back(kid);
    }
    return size;
}

}  // namespace link_fixtures
