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

}  // namespace detail

// Per page of the file, the page number each of its links leads to, in
// the page's order (0: nowhere). A name is looked up where the syntax says:
// a PDF name in the catalog's /Dests, a string in the /Names /Dests tree,
// through its sorted order and /Limits as a reader searches it.
inline std::vector<std::vector<int>> linkTargets(const QString& path) {
    std::vector<std::vector<int>> targets;
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::map<QPDFObjGen, int> numbers;
    const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    for (size_t i = 0; i < pages.size(); ++i) numbers[pages[i].getObjectHandle().getObjGen()] = int(i) + 1;
    for (QPDFPageObjectHelper page : pages) {
        std::vector<int> here;
        for (auto& annot : page.getAnnotations("/Link")) {
            QPDFObjectHandle link = annot.getObjectHandle();
            QPDFObjectHandle dest = link.getKey("/Dest");
            QPDFObjectHandle action = link.getKey("/A");
            if (dest.isNull() && action.isDictionary() && action.getKey("/S").isName() &&
                action.getKey("/S").getName() == "/GoTo")
                dest = action.getKey("/D");
            QPDFObjectHandle target = detail::destinationPage(pdf, dest);
            auto it = target.isIndirect() ? numbers.find(target.getObjGen()) : numbers.end();
            here.push_back(it == numbers.end() ? 0 : it->second);
        }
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
