#pragma once

// What every output drawn whole from input pages must be, whichever writer
// made it and however the engine carried the inputs (their bytes as they
// stand, renumbered, or copied): a file qpdf reads without a warning, each
// page the input page it came from (the same text, drawn the same), every
// annotation naming its own page, and every form field a name of its own.

#include "support/pdf_fixtures_carried.h"
#include "support/pdf_inspect.h"

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace carried_checks {

// The input shapes, each made by its fixture.
enum class Shape {
    SharedValuesFont,
    HybridUpdated,
    Linearized,
    Form,
    SignatureField,
    Joined,
    LinkIndex,
    LengthPackedIndex
};

struct ShapeCase {
    const char* name;
    Shape shape;
};

inline void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

inline const ShapeCase kShapes[] = {
    {"shared_values_font", Shape::SharedValuesFont},
    {"hybrid_updated", Shape::HybridUpdated},
    {"linearized", Shape::Linearized},
    {"form", Shape::Form},
    {"signature_field", Shape::SignatureField},
    {"joined", Shape::Joined},
    {"link_index", Shape::LinkIndex},
    {"length_packed_index", Shape::LengthPackedIndex},
};

// The links of the link index shape: enough to fill its object stream.
constexpr int kIndexLinks = 300;

inline bool make(Shape shape, const QString& path) {
    switch (shape) {
        case Shape::SharedValuesFont:
            return pdf_fixtures::makeSharedValuesFontPdf(path, QStringLiteral("Shared"));
        case Shape::HybridUpdated:
            return pdf_fixtures::makeHybridUpdatedPdf(path);
        case Shape::Linearized:
            return pdf_fixtures::makeSharedValuesFontPdf(path, QStringLiteral("Linear")) &&
                   pdf_fixtures::linearize(path);
        case Shape::Form:
            return pdf_fixtures::makeFormPdf(path);
        case Shape::SignatureField:
            return pdf_fixtures::makeSignatureFieldPdf(path);
        case Shape::Joined:
            return pdf_fixtures::makeJoinedPdf(path);
        case Shape::LinkIndex:
            return pdf_fixtures::makeLinkIndexPdf(path, kIndexLinks);
        case Shape::LengthPackedIndex:
            return pdf_fixtures::makeLinkIndexPdf(path, kIndexLinks, true);
    }
    return false;
}

// An output page: page `page` of `input`, or a blank page where `page` is 0.
using Source = std::pair<QString, int>;

// Every page of `input`, in order.
inline std::vector<Source> pagesOf(const QString& input) {
    std::vector<Source> pages;
    for (int p = 1; p <= pdf_inspect::pageCount(input); ++p) pages.emplace_back(input, p);
    return pages;
}

// Each annotation of page `page` of `path`, in order: its subtype and the
// URI it leads to, if any.
inline QStringList annotationsOf(const QString& path, int page) {
    QStringList found;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(path).constData());
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (page < 1 || page > int(pages.size())) return {QStringLiteral("no page %1").arg(page)};
        for (auto& annot : pages[size_t(page - 1)].getAnnotations()) {
            QPDFObjectHandle h = annot.getObjectHandle();
            QPDFObjectHandle uri = h.getKey("/A").getKey("/URI");
            found << QString::fromStdString(h.getKey("/Subtype").unparse() + ' ' +
                                            (uri.isString() ? uri.getUTF8Value() : std::string()));
        }
    } catch (const std::exception&) {
        return {QStringLiteral("unreadable")};
    }
    return found;
}

// The object numbers of page `page` of `path`'s content streams and
// annotations, in order.
inline std::vector<int> pageObjectNumbers(const QString& path, int page) {
    std::vector<int> numbers;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    QPDFObjectHandle dict = QPDFPageDocumentHelper(pdf).getAllPages().at(size_t(page - 1)).getObjectHandle();
    for (const char* key : {"/Contents", "/Annots"}) {
        QPDFObjectHandle value = dict.getKey(key);
        if (value.isArray()) {
            for (auto& item : value.aitems()) numbers.push_back(item.getObjectID());
        } else if (value.isIndirect()) {
            numbers.push_back(value.getObjectID());
        }
    }
    return numbers;
}

// `everyBlank`: each blank page is read on its own; otherwise only counted
// (a long run of them).
inline void expectSound(const QString& out, const std::vector<Source>& pages, bool everyBlank = true) {
    QString log;
    EXPECT_TRUE(pdf_inspect::qpdfCheck(out, &log)) << log.toStdString();
    ASSERT_EQ(pdf_inspect::pageCount(out), int(pages.size()));
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto& [input, page] = pages[i];
        if (page == 0 && !everyBlank) continue;
        SCOPED_TRACE("page " + std::to_string(i + 1));
        if (page == 0) {
            EXPECT_EQ(pdf_inspect::pageText(out, int(i) + 1).trimmed(), QString());
            continue;
        }
        const QString text = pdf_inspect::pageText(input, page).simplified();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(pdf_inspect::pageText(out, int(i) + 1).simplified(), text);
        EXPECT_EQ(annotationsOf(out, int(i) + 1), annotationsOf(input, page));
        EXPECT_LT(pdf_inspect::meanDifference(pdf_inspect::render(out, int(i) + 1),
                                              pdf_inspect::render(input, page)),
                  0.5);
    }
    EXPECT_EQ(pdf_inspect::annotationsOffTheirPage(out), QStringList());
    // Each field of each input page is a field of its own here, under a
    // name of its own, and one of the form's.
    int fields = 0;
    for (const auto& [input, page] : pages)
        if (page == 1)
            fields += int(pdf_inspect::fieldNames(input).size());  // the fixtures' fields are on page 1
    const QStringList names = pdf_inspect::fieldNames(out);
    EXPECT_EQ(names.size(), fields) << names.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
        << names.join(' ').toStdString();
    EXPECT_EQ(pdf_inspect::fieldNames(out, true), names);
}

}  // namespace carried_checks
