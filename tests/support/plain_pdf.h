#pragma once

// A PDF written plainly from the text of its objects, for hand-made inputs
// of the tests and the benchmarks: every object at an offset, one
// cross-reference table; or its small objects packed in object streams,
// behind a cross-reference stream. Header-only (Qt Core and zlib alone), so
// the benchmarks build the same files as the tests.

#include <zlib.h>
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

// The same PDF with its small objects (no streams) packed in object
// streams, as most writers pack them: each list of `groups` one stream, its
// objects in the list's order, deflated where `deflate` is set (`level`:
// zlib's). The object streams and a cross-reference stream follow the
// objects, numbered after them.
inline bool write_packed_groups(const QString& path, const std::vector<std::string>& objects,
                                const std::vector<std::vector<int>>& groups, bool deflate = false,
                                int level = Z_DEFAULT_COMPRESSION) {
    const int firstStream = int(objects.size()) + 1, xref = firstStream + int(groups.size());
    std::vector<long long> offset(size_t(xref) + 1, -1), place(size_t(xref) + 1, -1), in(size_t(xref) + 1, 0);
    std::string out = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n";
    for (size_t g = 0; g < groups.size(); ++g) {
        long long count = 0;
        for (const int n : groups[g]) {
            place[size_t(n)] = count++;
            in[size_t(n)] = firstStream + int(g);
        }
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        if (place[i + 1] >= 0) continue;
        offset[i + 1] = (long long)out.size();
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        std::string head, body;
        for (const int n : groups[g]) {
            head += std::to_string(n) + ' ' + std::to_string(body.size()) + ' ';
            body += objects[size_t(n - 1)] + '\n';
        }
        std::string data = head + body;
        body = std::string();
        std::string filter;
        if (deflate) {
            uLongf size = compressBound(uLong(data.size()));
            std::string packed(size, '\0');
            if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                          reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), level) != Z_OK)
                return false;
            packed.resize(size);
            data = std::move(packed);
            filter = " /Filter /FlateDecode";
        }
        const int number = firstStream + int(g);
        offset[size_t(number)] = (long long)out.size();
        out += std::to_string(number) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(groups[g].size()) +
               " /First " + std::to_string(head.size()) + filter + " /Length " + std::to_string(data.size()) +
               " >>\nstream\n" + data + "\nendstream\nendobj\n";
    }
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
            row(2, in[size_t(n)], place[size_t(n)]);
        else
            row(1, offset[size_t(n)], 0);
    out += std::to_string(xref) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(xref + 1) +
           " /W [1 4 2] /Root 1 0 R /Length " + std::to_string(rows.size()) + " >>\nstream\n" + rows +
           "\nendstream\nendobj\nstartxref\n" + std::to_string(offset[size_t(xref)]) + "\n%%EOF\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(out.data(), qint64(out.size())) == qint64(out.size());
}

// The objects whose numbers `packed` lists in one object stream, not
// deflated.
inline bool write_packed(const QString& path, const std::vector<std::string>& objects,
                         const std::vector<int>& packed) {
    return write_packed_groups(path, objects, {packed});
}

}  // namespace plain_pdf
