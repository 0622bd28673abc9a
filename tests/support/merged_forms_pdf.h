#pragma once

// The small forms an office gathers and joins with qpdf's page merge: one
// page of text and a few fields of varied kinds (text fields with their
// appearances, a check box, radio buttons under one field, a field of named
// parts, a choice list), optionally drawn in a font embedded whole so that
// its fields can be typed in. A third of them keep their widgets on the page
// with no /AcroForm of their own, as some form makers write them: qpdf's
// merge copies those widgets and lists none of them in the merged form, so
// they are reachable from the pages only. Header-only (Qt Core alone), so
// the benchmarks build the same files as the tests.

#include "plain_pdf.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace merged_forms {

namespace detail {

inline std::string ref(size_t n) { return std::to_string(n) + " 0 R"; }

inline std::string rect(int x, int y, int w, int h) {
    return "[" + std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(x + w) + ' ' +
           std::to_string(y + h) + "]";
}

// The objects of one small form, object n at objects[n - 1].
struct FormObjects {
    std::vector<std::string> objects;
    std::string fonts = "/Helv 3 0 R";  // the fonts its text is drawn in

    size_t add(std::string text) {
        objects.push_back(std::move(text));
        return objects.size();
    }
    // An appearance of `w` by `h` drawing `ops`.
    size_t appearance(int w, int h, const std::string& ops) {
        return add("<< /Type /XObject /Subtype /Form /BBox [0 0 " + std::to_string(w) + ' ' +
                   std::to_string(h) + "] /Resources << /Font << " + fonts + " >> >> /Length " +
                   std::to_string(ops.size()) + " >>\nstream\n" + ops + "\nendstream");
    }
    // A widget of the page (object 4) at `at`, its other entries `entries`.
    size_t widget(const std::string& at, const std::string& entries) {
        return add("<< /Type /Annot /Subtype /Widget /Rect " + at + " /P 4 0 R /F 4 " + entries + " >>");
    }
};

// The font program `program` embedded whole: its objects added to `o`, the
// font's returned (none where there is no program).
inline std::optional<size_t> embeddedFont(FormObjects& o, const QByteArray& program) {
    if (program.isEmpty()) return std::nullopt;
    // qCompress puts the length before a zlib stream: the stream is the rest.
    const QByteArray deflated = qCompress(program, 6).mid(4);
    const size_t file = o.add("<< /Length " + std::to_string(deflated.size()) + " /Length1 " +
                              std::to_string(program.size()) + " /Filter /FlateDecode >>\nstream\n" +
                              deflated.toStdString() + "\nendstream");
    const size_t descriptor = o.add(
        "<< /Type /FontDescriptor /FontName /Embedded /Flags 32 /FontBBox [-600 -300 2000 1000]"
        " /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 " +
        ref(file) + " >>");
    std::string widths;
    for (int c = 32; c <= 126; ++c) widths += "556 ";
    return o.add(
        "<< /Type /Font /Subtype /TrueType /BaseFont /Embedded /FirstChar 32 /LastChar 126 /Widths [" +
        widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " + ref(descriptor) + " >>");
}

}  // namespace detail

// Whether form `i` lists its fields in an /AcroForm of its own.
inline bool hasForm(int i) { return i % 3 != 0; }

// Small form `i` at `path`: one page, 2 to 5 fields (text fields, a check
// box; radio buttons where `i` is even, an address where it is 1 more than
// a multiple of 3, a choice list where it is 2 more than a multiple of 5),
// its text and values drawn in `font` (a font program embedded whole;
// Helvetica where empty). `boxInherited`: its MediaBox given on its page
// tree node, as some form makers write it; qpdf's page merge then gives the
// page its box as an object of its own (/MediaBox n 0 R).
inline bool write(const QString& path, int i, const QByteArray& font = {}, bool boxInherited = false) {
    using namespace detail;
    FormObjects o;
    o.add("");  // 1 the catalog, made last
    o.add(boxInherited ? "<< /Type /Pages /Kids [4 0 R] /Count 1 /MediaBox [0 0 595 842] >>"
                       : "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    o.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    o.add("");  // 4 the page, made last
    if (const std::optional<size_t> embedded = embeddedFont(o, font)) o.fonts = "/Helv " + ref(*embedded);
    std::string content = "BT /Helv 11 Tf 72 770 Td 14 TL (Form " + std::to_string(i) + ") Tj";
    for (int line = 0; line < 30; ++line)
        content += " (Line " + std::to_string(line) + " of the form's instructions, to be read with care) '";
    const size_t contents = o.add(plain_pdf::stream(content + " ET"));
    std::vector<size_t> fields, widgets;
    const std::string value = "(Value " + std::to_string(i) + ")";
    for (int t = 0; t <= i % 2; ++t) {
        const size_t ap = o.appearance(200, 20, "/Tx BMC BT /Helv 10 Tf 2 6 Td " + value + " Tj ET EMC");
        fields.push_back(o.widget(rect(72, 600 - 30 * t, 200, 20),
                                  "/FT /Tx /T (name" + std::to_string(t) + ") /V " + value +
                                      " /DA (/Helv 10 Tf 0 g) /AP << /N " + ref(ap) + " >>"));
        widgets.push_back(fields.back());
    }
    {
        const size_t yes = o.appearance(12, 12, "0 g 2 2 8 8 re f");
        const size_t off = o.appearance(12, 12, "0 G 0.5 0.5 11 11 re S");
        const std::string state = i % 2 ? "/Yes" : "/Off";
        fields.push_back(o.widget(rect(300, 600, 12, 12), "/FT /Btn /T (agree) /V " + state + " /AS " +
                                                              state +
                                                              " /MK << /CA (4) >> /AP << /N << /Yes " +
                                                              ref(yes) + " /Off " + ref(off) + " >> >>"));
        widgets.push_back(fields.back());
    }
    if (i % 2 == 0) {
        const size_t group = o.add("");
        o.objects[group - 1] = "<< /FT /Btn /Ff 49152 /T (choice) /V /A /Kids [" + ref(group + 1) + ' ' +
                               ref(group + 2) + "] >>";
        widgets.push_back(o.widget(rect(72, 500, 12, 12), "/Parent " + ref(group) + " /AS /A"));
        widgets.push_back(o.widget(rect(120, 500, 12, 12), "/Parent " + ref(group) + " /AS /Off"));
        fields.push_back(group);
    }
    if (i % 3 == 1) {
        const size_t top = o.add("");
        o.objects[top - 1] = "<< /FT /Tx /T (address) /Kids [" + ref(top + 1) + ' ' + ref(top + 2) + "] >>";
        widgets.push_back(o.widget(rect(72, 450, 200, 18), "/Parent " + ref(top) + " /T (street)"));
        widgets.push_back(o.widget(rect(72, 426, 200, 18), "/Parent " + ref(top) + " /T (city)"));
        fields.push_back(top);
    }
    if (i % 5 == 2) {
        fields.push_back(
            o.widget(rect(300, 450, 60, 18),
                     "/FT /Ch /Ff 131072 /T (size) /Opt [(S) (M) (L)] /V (M) /DA (/Helv 10 Tf 0 g)"));
        widgets.push_back(fields.back());
    }
    std::string annots, listed;
    for (const size_t w : widgets) annots += ref(w) + ' ';
    for (const size_t f : fields) listed += ref(f) + ' ';
    o.objects[3] = "<< /Type /Page /Parent 2 0 R" +
                   std::string(boxInherited ? "" : " /MediaBox [0 0 595 842]") + " /Resources << /Font << " +
                   o.fonts + " >> >> /Contents " + ref(contents) + " /Annots [" + annots + "] >>";
    const std::string form = hasForm(i)
                                 ? " /AcroForm << /Fields [" + listed +
                                       "] /DA (/Helv 0 Tf 0 g) /DR << /Font << " + o.fonts + " >> >> >>"
                                 : std::string();
    o.objects[0] = "<< /Type /Catalog /Pages 2 0 R" + form + " >>";
    return plain_pdf::write_objects(path, o.objects);
}

}  // namespace merged_forms
