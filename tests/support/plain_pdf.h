#pragma once

// A PDF written plainly from the text of its objects, for hand-made inputs
// of the tests and the benchmarks: every object at an offset, one
// cross-reference table; or its small objects packed in one object stream,
// behind a cross-reference stream. Header-only (Qt Core alone), so the benchmarks
// build the same files as the tests.

#include <QFile>
#include <QString>

#include <cstdio>
#include <string>
#include <vector>

namespace plain_pdf {

// A PDF of `objects` (object n is objects[n - 1]), the catalog first, at
// `path`.
inline bool write_objects(const QString& path, const std::vector<std::string>& objects) {
    std::string out = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    char line[32];
    for (const size_t offset : offsets) {
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out.data(), qint64(out.size())) == qint64(out.size());
}

// A stream object holding `data` unfiltered.
inline std::string stream(const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// The same PDF with the objects whose numbers `packed` lists (no streams)
// in one object stream, as most writers pack their small objects: the
// object stream and a cross-reference stream follow the objects, numbered
// after them.
inline bool write_packed(const QString& path, const std::vector<std::string>& objects,
                         const std::vector<int>& packed) {
    const int objStm = int(objects.size()) + 1, xref = objStm + 1;
    std::vector<long long> offset(size_t(xref) + 1, -1), place(size_t(xref) + 1, -1);
    std::string head, body;
    long long count = 0;
    for (const int n : packed) {
        place[size_t(n)] = count++;
        head += std::to_string(n) + ' ' + std::to_string(body.size()) + ' ';
        body += objects[size_t(n - 1)] + '\n';
    }
    std::string out = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    for (size_t i = 0; i < objects.size(); ++i) {
        if (place[i + 1] >= 0) continue;
        offset[i + 1] = (long long)out.size();
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::string data = head + body;
    offset[size_t(objStm)] = (long long)out.size();
    out += std::to_string(objStm) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(packed.size()) +
           " /First " + std::to_string(head.size()) + " /Length " + std::to_string(data.size()) +
           " >>\nstream\n" + data + "\nendstream\nendobj\n";
    offset[size_t(xref)] = (long long)out.size();
    // Rows of 1 + 4 + 2 bytes: type, offset or object stream, generation or place.
    std::string rows;
    const auto row = [&](int type, long long a, long long b) {
        rows += char(type);
        for (int shift = 24; shift >= 0; shift -= 8) rows += char((a >> shift) & 0xff);
        rows += char((b >> 8) & 0xff);
        rows += char(b & 0xff);
    };
    row(0, 0, 0xffff);
    for (int n = 1; n <= xref; ++n)
        if (place[size_t(n)] >= 0)
            row(2, objStm, place[size_t(n)]);
        else
            row(1, offset[size_t(n)], 0);
    out += std::to_string(xref) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(xref + 1) +
           " /W [1 4 2] /Root 1 0 R /Length " + std::to_string(rows.size()) + " >>\nstream\n" + rows +
           "\nendstream\nendobj\nstartxref\n" + std::to_string(offset[size_t(xref)]) + "\n%%EOF\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out.data(), qint64(out.size())) == qint64(out.size());
}

}  // namespace plain_pdf
