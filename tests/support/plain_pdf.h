#pragma once

// A PDF written plainly from the text of its objects, for hand-made inputs
// of the tests and the benchmarks: every object at an offset, one
// cross-reference table. Header-only (Qt Core alone), so the benchmarks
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

}  // namespace plain_pdf
