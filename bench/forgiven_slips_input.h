#pragma once

// Real files whose writers slipped in a way readers forgive, each made here
// from the slip itself:
// - the one-page index of link_heavy_pdf.h whose cross-reference gives an
//   object's place in the object stream two bytes while the stream holds
//   65,542 objects: every place past 65,535 is written modulo 65,536 (the
//   catalog, page tree and page last in the stream, listed at places 0 to 5);
// - a long file joined by qpdf whose one page names eight resources with a
//   "#" left unescaped ("/#Completed"), as qpdf 11 writes such names: qpdf
//   warns of each name while reading, and reads it as it is written.

#include "../tests/support/link_heavy_pdf.h"
#include "child_process.h"
#include "peer_runs.h"
#include "plain_pdf.h"

#include <QString>

#include <string>

namespace bench {

// The index of `links` links with its places wrapped, at `path`.
inline bool write_wrapped_index(const QString& path, int links) {
    link_heavy::Packing wrapped;
    wrapped.structureLast = true;
    wrapped.indexBytes = 2;
    return link_heavy::write(path, links, {}, wrapped);
}

// A one-page file whose page names four fonts and four marked-content
// properties with a stray "#" each, at `path`.
inline bool write_stray_names_page(const QString& path) {
    const char* names[] = {"/#Completed", "/#SqtPyMtPMK3yAIAoFo2LdC", "/#Draft", "/#Reviewed"};
    std::string fonts = "/F1 5 0 R", properties;
    for (const char* name : names) {
        fonts += std::string(" ") + name + " 5 0 R";
        properties += std::string(" ") + name + "Layer << /Marked true >>";
    }
    return write_objects(path,
                         {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
                          " /Resources << /Font << " +
                              fonts + " >> /Properties <<" + properties + " >> >> >>",
                          stream("BT /F1 24 Tf 72 700 Td (Names with a stray hash) Tj ET"),
                          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// The 998 pages of `joined` with the page of write_stray_names_page after
// its 500th, joined by qpdf (run through `launcher`) into `out`; `page`
// is where that page is made.
inline bool make_stray_names_joined(ChildLauncher& launcher, const QString& joined, const QString& page,
                                    const QString& out) {
    if (!write_stray_names_page(page)) return false;
    const auto r =
        run_process(launcher, QStringLiteral("qpdf"),
                    {QStringLiteral("--empty"), QStringLiteral("--pages"), joined, QStringLiteral("1-500"),
                     page, joined, QStringLiteral("501-998"), QStringLiteral("--"), out});
    return r && r->ran;
}

}  // namespace bench
