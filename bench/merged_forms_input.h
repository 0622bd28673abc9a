#pragma once

// A long file that qpdf's page merge makes from several hundred small forms
// and the pages of other documents, as an office joins the forms it
// gathered: every small form a page of text and a few fields of varied kinds
// (text fields with their appearances, check boxes, radio buttons under one
// field, a field of named parts, a choice list). A third of them keep their
// widgets on the page with no /AcroForm of their own, as some form makers
// write them: qpdf's merge copies those widgets and lists none of them in
// the merged form, so they are reachable from the pages only.

#include "child_process.h"
#include "plain_pdf.h"

#include <QDir>
#include <QString>

#include <string>
#include <vector>

namespace bench {

namespace merged_forms_detail {

inline std::string ref(size_t n) { return std::to_string(n) + " 0 R"; }

inline std::string rect(int x, int y, int w, int h) {
    return "[" + std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(x + w) + ' ' +
           std::to_string(y + h) + "]";
}

// Objects of one small form, object n at objects[n - 1].
class FormObjects {
public:
    size_t add(std::string text) {
        objects.push_back(std::move(text));
        return objects.size();
    }
    // An appearance of `w` by `h` drawing `ops`.
    size_t appearance(int w, int h, const std::string& ops) {
        return add("<< /Type /XObject /Subtype /Form /BBox [0 0 " + std::to_string(w) + ' ' +
                   std::to_string(h) + "] /Resources << /Font << /Helv 3 0 R >> >> /Length " +
                   std::to_string(ops.size()) + " >>\nstream\n" + ops + "\nendstream");
    }
    std::vector<std::string> objects;
};

}  // namespace merged_forms_detail

// Small form `i` at `path`: one page, 2 to 4 fields; no /AcroForm where
// `i` is a multiple of 3.
inline bool write_small_form(const QString& path, int i) {
    using namespace merged_forms_detail;
    FormObjects o;
    o.add("");  // 1 catalog, made last
    o.add("<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    o.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    o.add("");  // 4 the page, made last
    std::string content = "BT /Helv 11 Tf 72 770 Td 14 TL (Form " + std::to_string(i) + ") Tj";
    for (int line = 0; line < 30; ++line)
        content += " (Line " + std::to_string(line) + " of the form's instructions, to be read with care) '";
    content += " ET";
    const size_t contents = o.add(stream(content));
    std::vector<size_t> fields, widgets;
    const std::string page = ref(4), tag = std::to_string(i);
    // Text fields with a value and its appearance.
    const int texts = 1 + i % 2;
    for (int t = 0; t < texts; ++t) {
        const size_t ap =
            o.appearance(200, 20, "/Tx BMC BT /Helv 10 Tf 2 6 Td (Value " + tag + ") Tj ET EMC");
        const size_t w =
            o.add("<< /Type /Annot /Subtype /Widget /FT /Tx /T (name" + std::to_string(t) + ") /V (Value " +
                  tag + ") /DA (/Helv 10 Tf 0 g) /Rect " + rect(72, 600 - 30 * t, 200, 20) + " /P " + page +
                  " /F 4 /AP << /N " + ref(ap) + " >> >>");
        fields.push_back(w);
        widgets.push_back(w);
    }
    // A check box, on or off.
    {
        const size_t yes = o.appearance(12, 12, "0 g 2 2 8 8 re f");
        const size_t off = o.appearance(12, 12, "0 G 0.5 0.5 11 11 re S");
        const char* state = i % 2 ? "/Yes" : "/Off";
        const size_t w = o.add("<< /Type /Annot /Subtype /Widget /FT /Btn /T (agree) /V " +
                               std::string(state) + " /AS " + state + " /Rect " + rect(300, 600, 12, 12) +
                               " /P " + page + " /F 4 /MK << /CA (4) >> /AP << /N << /Yes " + ref(yes) +
                               " /Off " + ref(off) + " >> >> >>");
        fields.push_back(w);
        widgets.push_back(w);
    }
    // Every other form: two radio buttons under one field.
    if (i % 2 == 0) {
        const size_t group = o.objects.size() + 1;
        const size_t first = group + 1, second = group + 2;
        o.add("<< /FT /Btn /Ff 49152 /T (choice) /V /A /Kids [" + ref(first) + ' ' + ref(second) + "] >>");
        for (const char* option : {"A", "B"}) {
            o.add("<< /Type /Annot /Subtype /Widget /Parent " + ref(group) + " /AS /" +
                  std::string(*option == 'A' ? "A" : "Off") + " /Rect " +
                  rect(*option == 'A' ? 72 : 120, 500, 12, 12) + " /P " + page + " /F 4 >>");
        }
        fields.push_back(group);
        widgets.push_back(first);
        widgets.push_back(second);
    }
    // Every third form: an address of named parts.
    if (i % 3 == 1) {
        const size_t top = o.objects.size() + 1;
        o.add("<< /FT /Tx /T (address) /Kids [" + ref(top + 1) + ' ' + ref(top + 2) + "] >>");
        int y = 450;
        for (const char* part : {"street", "city"}) {
            o.add("<< /Type /Annot /Subtype /Widget /Parent " + ref(top) + " /T (" + part + ") /Rect " +
                  rect(72, y, 200, 18) + " /P " + page + " /F 4 /DA (/Helv 9 Tf 0 g) >>");
            widgets.push_back(o.objects.size());
            y -= 24;
        }
        fields.push_back(top);
    }
    // Every fifth form: a choice list.
    if (i % 5 == 2) {
        const size_t w = o.add(
            "<< /Type /Annot /Subtype /Widget /FT /Ch /Ff 131072 /T (size) /Opt [(S) (M) (L)]"
            " /V (M) /DA (/Helv 10 Tf 0 g) /Rect " +
            rect(300, 450, 60, 18) + " /P " + page + " /F 4 >>");
        fields.push_back(w);
        widgets.push_back(w);
    }
    std::string annots, listed;
    for (const size_t w : widgets) annots += ref(w) + ' ';
    for (const size_t f : fields) listed += ref(f) + ' ';
    o.objects[3] =
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /Helv 3 0 R >> "
        ">> /Contents " +
        ref(contents) + " /Annots [" + annots + "] >>";
    const std::string form = i % 3 == 0 ? std::string()
                                        : " /AcroForm << /Fields [" + listed +
                                              "] /DA (/Helv 0 Tf 0 g) /DR << /Font << /Helv 3 0 R >> >> >>";
    o.objects[0] = "<< /Type /Catalog /Pages 2 0 R" + form + " >>";
    return write_objects(path, o.objects);
}

// `forms` small forms made in `folder`, each followed by pages of `joined`
// (a long real-like file) until `pages` pages in all, merged by qpdf (run
// through `launcher`) into `out`; `packed`: its objects packed into object
// streams as qpdf packs them (--object-streams=generate), where reading
// any one of them makes a parser read its whole stream.
inline bool make_merged_forms_input(ChildLauncher& launcher, const QString& folder, const QString& joined,
                                    int forms, int pages, const QString& out, bool packed = false) {
    // Its warnings (the widgets it leaves unreached) unprinted.
    std::vector<std::string> argv{"qpdf", "--no-warn", "--empty", "--pages"};
    if (packed) argv.insert(argv.begin() + 1, "--object-streams=generate");
    const int others = pages - forms;
    int taken = 0;
    for (int i = 0; i < forms; ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("form%1.pdf").arg(i, 3, 10, QLatin1Char('0')));
        if (!write_small_form(path, i)) return false;
        argv.push_back(path.toStdString());
        const int upTo = int((long long)others * (i + 1) / forms);
        if (upTo > taken) {
            argv.push_back(joined.toStdString());
            argv.push_back(std::to_string(taken + 1) + "-" + std::to_string(upTo));
            taken = upTo;
        }
    }
    argv.push_back("--");
    argv.push_back(out.toStdString());
    const std::optional<ChildRun> r = launcher.run(argv, "");
    // qpdf exits 3 for "succeeded with warnings" (the widgets it leaves
    // unreached); the output is written.
    return r && WIFEXITED(r->status) && (WEXITSTATUS(r->status) == 0 || WEXITSTATUS(r->status) == 3);
}

}  // namespace bench
