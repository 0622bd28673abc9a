#pragma once

// A one-page file of many link annotations, tagged, the way a large
// generated report or index comes out of some producers: the page's /Annots
// lists every /Link (each with /Rect, /QuadPoints, /BS, /P, a /URI action
// and a /StructParent), the structure tree holds one /Link element per
// annotation and a /ParentTree, and every object but the streams (catalog,
// page tree and page included) stands in ONE object stream whose /Length is
// an object of its own, behind a cross-reference stream. Or the same with
// every link naming a destination of its own (a book's sections, figures
// and citations). Header-only (Qt Core alone), so the benchmarks build the
// same file as the tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace link_heavy {

// The URI link `i` leads to: every link its own.
inline std::string uriOf(int i) { return "https://example.org/entry/" + std::to_string(i); }
// The destination link `i` names, where the links name theirs: "d" and
// its number, made up to `length` bytes with dots where that is longer.
inline std::string destinationOf(int i, int length = 0) {
    std::string name = "d" + std::to_string(i);
    if (int(name.size()) < length) name.append(size_t(length) - name.size(), '.');
    return name;
}

// Where the links lead: each to its URI, or each to a destination of its
// own (destinationOf(i), at the link's place on the page), named in one flat
// /Names array of the catalog's /Names /Dests tree; or named by a name object
// (/Dest /d12) in the catalog's older /Dests dictionary.
enum class Leads { ToUri, ByName, ByNameObject };
struct Shape {
    Leads leads = Leads::ToUri;
    // The name tree an object at an offset of its own, outside the object
    // stream: with tens of thousands of names, one object of over a megabyte.
    bool treeApart = false;
    int nameLength = 0;  // destinationOf's
};

// How the object stream and the cross-reference list the objects. Some
// writers pack other objects before the links, or the catalog and page tree
// after them, and some give an object's place in its stream fewer bytes than
// the stream's places need: every place past the field's reach is then
// written modulo it (two bytes: place 65,541 listed as 5), where the
// stream's own table still says which object stands where.
struct Packing {
    int filler = 0;              // small objects of no use packed before everything else
    bool structureLast = false;  // catalog, page tree, page and structure after the links
    int indexBytes = 3;          // bytes of the cross-reference's place field
    // The page content's /Length a reference to a number packed last in the
    // object stream, as most writers that pack objects give their streams'
    // lengths.
    bool contentLengthPacked = false;
};

// Writes the file with `links` links at `path`. Objects: 1 catalog, 2 page
// tree, 3 page, 4 structure tree root, 5 parent tree, 6 the document's
// element, then the links and their elements, then the name tree where the
// links name their destinations, then the filler, then the content's length
// where it is packed; after the packed objects the page's content, the
// object stream, its length and the cross-reference stream.
inline bool write(const QString& path, int links, Shape shape = {}, const Packing& packing = {}) {
    const bool byNameObject = shape.leads == Leads::ByNameObject;
    const bool named = shape.leads == Leads::ByName || byNameObject;
    const int firstLink = 7, firstElem = firstLink + links, tree = firstElem + links;
    const int firstFiller = named ? tree + 1 : tree;
    const int lastFiller = firstFiller + packing.filler - 1;
    const int contentLength = packing.contentLengthPacked ? lastFiller + 1 : 0;
    const int last = packing.contentLengthPacked ? contentLength : lastFiller;
    const bool treeApart = named && shape.treeApart;
    const int content = last + 1, objStm = last + 2, length = last + 3, xref = last + 4;
    std::vector<std::string> objects(size_t(last) + 1);
    std::string annots, kids, nums;
    for (int i = 0; i < links; ++i) {
        annots += std::to_string(firstLink + i) + " 0 R ";
        kids += std::to_string(firstElem + i) + " 0 R ";
        nums += std::to_string(i) + ' ' + std::to_string(firstElem + i) + " 0 R ";
    }
    objects[1] = "<</Type/Catalog/Pages 2 0 R/StructTreeRoot 4 0 R/MarkInfo<</Marked true>>" +
                 (byNameObject ? "/Dests " + std::to_string(tree) + " 0 R"
                  : named      ? "/Names<</Dests " + std::to_string(tree) + " 0 R>>"
                               : std::string()) +
                 ">>";
    objects[2] = "<</Type/Pages/Kids[3 0 R]/Count 1>>";
    objects[3] =
        "<</Type/Page/Parent 2 0 R/MediaBox[0 0 612 792]/Contents " + std::to_string(content) +
        " 0 R/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>/Tabs/S/Annots[" +
        annots + "]>>";
    objects[4] =
        "<</Type/StructTreeRoot/K 6 0 R/ParentTree 5 0 R/ParentTreeNextKey " + std::to_string(links) + ">>";
    objects[5] = "<</Nums[" + nums + "]>>";
    objects[6] = "<</Type/StructElem/S/Document/P 4 0 R/K[" + kids + "]>>";
    std::vector<std::string> destinations(size_t(named ? links : 0));
    for (int i = 0; i < links; ++i) {
        const int x = 20 + (i % 40) * 14, y = 20 + (i / 40) % 55 * 13;
        const std::string x0 = std::to_string(x), y0 = std::to_string(y), x1 = std::to_string(x + 12),
                          y1 = std::to_string(y + 10);
        const std::string name = destinationOf(i, shape.nameLength);
        const std::string leads = byNameObject ? "/Dest/" + name
                                  : named      ? "/Dest(" + name + ")"
                                               : "/A<</S/URI/URI(" + uriOf(i) + ")>>";
        objects[size_t(firstLink + i)] = "<</Type/Annot/Subtype/Link/Rect[" + x0 + ' ' + y0 + ' ' + x1 + ' ' +
                                         y1 + "]/QuadPoints[" + x0 + ' ' + y1 + ' ' + x1 + ' ' + y1 + ' ' +
                                         x0 + ' ' + y0 + ' ' + x1 + ' ' + y0 + "]/BS<</W 0>>/P 3 0 R" +
                                         leads + "/StructParent " + std::to_string(i) + ">>";
        objects[size_t(firstElem + i)] = "<</Type/StructElem/S/Link/P 6 0 R/Pg 3 0 R/K<</Type/OBJR/Obj " +
                                         std::to_string(firstLink + i) + " 0 R>>>>";
        if (named)
            destinations[size_t(i)] =
                (byNameObject ? "/" + name : "(" + name + ")") + "[3 0 R/XYZ " + x0 + ' ' + y1 + " 0]";
    }
    if (named) {
        // In the sorted order of their names, as a name tree lists them.
        std::sort(destinations.begin(), destinations.end());
        std::string names;
        for (const std::string& d : destinations) names += d;
        objects[size_t(tree)] = byNameObject ? "<<" + names + ">>" : "<</Names[" + names + "]>>";
    }
    for (int n = firstFiller; n <= lastFiller; ++n) objects[size_t(n)] = std::to_string(n % 97);
    // The content deflated where its length is packed, as such writers
    // write it.
    const std::string text = "BT /F1 12 Tf 72 760 Td (Index of many links) Tj ET";
    const std::string contentData =
        contentLength ? qCompress(QByteArray::fromStdString(text), 6).mid(4).toStdString() : text;
    if (contentLength) objects[size_t(contentLength)] = std::to_string(contentData.size());
    // The stream's order: filler, links and their elements (and the name
    // tree where it is packed), the rest first or last.
    std::vector<int> order;
    for (int n = firstFiller; n <= lastFiller; ++n) order.push_back(n);
    if (!packing.structureLast)
        for (int n = 1; n < firstLink; ++n) order.push_back(n);
    for (int n = firstLink; n < firstFiller; ++n)
        if (!(treeApart && n == tree)) order.push_back(n);
    if (packing.structureLast)
        for (int n = 1; n < firstLink; ++n) order.push_back(n);
    if (contentLength) order.push_back(contentLength);
    std::vector<long long> place(size_t(last) + 1, -1);
    std::string head, body;
    for (size_t i = 0; i < order.size(); ++i) {
        place[size_t(order[i])] = (long long)i;
        head += std::to_string(order[i]) + ' ' + std::to_string(body.size()) + ' ';
        body += objects[size_t(order[i])] + '\n';
    }
    // qCompress puts the length before a zlib stream: the stream is the rest.
    const QByteArray whole = QByteArray::fromStdString(head + body);
    const QByteArray deflated = qCompress(whole, 6).mid(4);

    std::string pdf = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    std::vector<size_t> offsets(size_t(xref) + 1, 0);
    if (treeApart) {
        offsets[size_t(tree)] = pdf.size();
        pdf += std::to_string(tree) + " 0 obj\n" + objects[size_t(tree)] + "\nendobj\n";
    }
    offsets[size_t(content)] = pdf.size();
    const std::string contentDict =
        contentLength ? "/Filter/FlateDecode/Length " + std::to_string(contentLength) + " 0 R"
                      : "/Length " + std::to_string(text.size());
    pdf += std::to_string(content) + " 0 obj\n<<" + contentDict + ">>stream\n" + contentData +
           "\nendstream\nendobj\n";
    offsets[size_t(objStm)] = pdf.size();
    pdf += std::to_string(objStm) + " 0 obj\n<</Type/ObjStm/N " + std::to_string(order.size()) + "/First " +
           std::to_string(head.size()) + "/Filter/FlateDecode/Length " + std::to_string(length) +
           " 0 R>>stream\n" + deflated.toStdString() + "\nendstream\nendobj\n";
    offsets[size_t(length)] = pdf.size();
    pdf += std::to_string(length) + " 0 obj\n" + std::to_string(deflated.size()) + "\nendobj\n";
    offsets[size_t(xref)] = pdf.size();
    // Rows of 1 + 4 + indexBytes bytes: type, offset or stream, generation
    // or place (a place past 65,535 needs a third byte).
    std::string rows;
    const auto row = [&](int type, long long field2, long long field3) {
        rows += char(type);
        for (int shift = 24; shift >= 0; shift -= 8) rows += char((field2 >> shift) & 0xff);
        for (int shift = 8 * (packing.indexBytes - 1); shift >= 0; shift -= 8)
            rows += char((field3 >> shift) & 0xff);
    };
    row(0, 0, 0xffff);
    for (int n = 1; n <= last; ++n) {
        if (place[size_t(n)] >= 0)
            row(2, objStm, place[size_t(n)]);
        else
            row(1, (long long)offsets[size_t(n)], 0);
    }
    for (int n = content; n <= xref; ++n) row(1, (long long)offsets[size_t(n)], 0);
    pdf += std::to_string(xref) + " 0 obj\n<</Type/XRef/Size " + std::to_string(xref + 1) + "/W[1 4 " +
           std::to_string(packing.indexBytes) + "]/Root 1 0 R/Length " + std::to_string(rows.size()) +
           ">>stream\n" + rows + "\nendstream\nendobj\nstartxref\n" + std::to_string(offsets[size_t(xref)]) +
           "\n%%EOF\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(pdf.data(), qint64(pdf.size())) == qint64(pdf.size());
}

}  // namespace link_heavy
