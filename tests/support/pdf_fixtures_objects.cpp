// Files of a known number of objects, written plainly.
#include "support/pdf_fixtures.h"
#include "support/plain_pdf.h"

namespace pdf_fixtures {

// Three objects: the catalog, the page tree and one 200-by-200 page with neither /Resources nor
// /Contents, so a reader finds a page that carries nothing but its box.
bool makeBarePagePdf(const QString& path) {
    return plain_pdf::write_objects(
        path, {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"});
}

bool makeAnnotatedPdf(const QString& path, int pages, int links) {
    // 1 catalog, 2 page tree, 3 font; then each page, its content and its links.
    const auto pageNumber = [links](int p) { return 4 + p * (2 + links); };
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
    std::string kids;
    for (int p = 0; p < pages; ++p) kids += std::to_string(pageNumber(p)) + " 0 R ";
    objects.push_back("<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + kids + "] >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int p = 0; p < pages; ++p) {
        const int self = pageNumber(p);
        std::string annots;
        for (int i = 0; i < links; ++i) annots += std::to_string(self + 2 + i) + " 0 R ";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 3 0 R "
            ">> >> /Contents " +
            std::to_string(self + 1) + " 0 R /Annots [" + annots + "] >>");
        objects.push_back(
            plain_pdf::stream("BT /F1 24 Tf 20 100 Td (Page " + std::to_string(p + 1) + ") Tj ET"));
        for (int i = 0; i < links; ++i) {
            // Links sit on a 10-point grid, 18 to a row and 18 rows, as 8-point squares; for i 20
            // that gives x 30, y 20. From i 324 on, the positions repeat.
            const int x = 10 + i % 18 * 10, y = 10 + i / 18 % 18 * 10;
            objects.push_back("<< /Type /Annot /Subtype /Link /Rect [" + std::to_string(x) + " " +
                              std::to_string(y) + " " + std::to_string(x + 8) + " " + std::to_string(y + 8) +
                              "] /Border [0 0 0] /A << /S /URI /URI (https://example.org/" +
                              std::to_string(p) + "/" + std::to_string(i) + ") >> >>");
        }
    }
    // The objects are pushed page, content, links for each page, which keeps object n at objects[n
    // - 1] in step with pageNumber.
    return plain_pdf::write_objects(path, objects);
}

}  // namespace pdf_fixtures
