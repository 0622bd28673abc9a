#pragma once

#include "engine/pdf_engine.h"

#include <QString>

#include <initializer_list>

// The range of lengths an output can use. PDF readers take a page of at most
// 14,400 units (200 in) a side; a larger page is misread or refused, so no
// size a run makes is larger (a page an input has already is carried at its
// own size, as the input has it). No other length has a use past the largest
// page either: a bleed, a gap or a margin that long leaves nothing on the
// sheet, and a number that large in the content reads as something else.
// Each length is checked where it is read, before any file is begun, and the
// refusal names the field and the bounds; the wording lives here only.
//
// A refusal gives its bounds in `unit`, the unit the field was typed in ("mm",
// "in", "cm" or "pt", letter case ignored), so the operator reads them as the
// form shows lengths; any other text gives them in points.
namespace Module1 {

// The largest page side, in points: the engine's, which every page size it
// makes keeps to (in the page's units, which are points unless the page has
// a /UserUnit of its own).
inline constexpr double kMaxPageSide = PdfEngine::kMaxPageSide;
// The largest length (a size, width, distance or gap), in points.
inline constexpr double kMaxLength = kMaxPageSide;

// The bounds of a length in points: sizes from 0, positions either side.
struct LengthRange {
    double low;
    double high;
};
inline constexpr LengthRange kSizeRange{0, kMaxLength};
inline constexpr LengthRange kPositionRange{-kMaxLength, kMaxLength};

// "" when `points` is a number within `range`; otherwise "<field> must be
// from <low> to <high> <unit>." (a NaN is refused too), e.g. "from 0 to 5080
// mm".
QString length_refusal(const QString& field, double points, LengthRange range = kSizeRange,
                       const QString& unit = QStringLiteral("pt"));
// The same for a position, which may lie on either side of its origin.
inline QString position_refusal(const QString& field, double points,
                                const QString& unit = QStringLiteral("pt")) {
    return length_refusal(field, points, kPositionRange, unit);
}

// One length of a form or file as its refusal names it.
struct NamedLength {
    QString field;
    double points;
    LengthRange range = kSizeRange;
};
// The refusal of the first of `lengths` outside its range (length_refusal in
// `unit`), or "" when every one is within it.
QString first_length_refusal(std::initializer_list<NamedLength> lengths,
                             const QString& unit = QStringLiteral("pt"));

// "<field> makes a page larger than a PDF page can be: at most 14400 pt (200
// in) a side.", the bound that of a page whose unit is `user_unit` points
// (its /UserUnit): kMaxPageSide of its units, given in `unit` ("5080 mm").
QString page_too_large(const QString& field, double user_unit = 1,
                       const QString& unit = QStringLiteral("pt"));
// "" when a page side of `points` is one readers take (at most
// kMaxPageSide); otherwise page_too_large(field) in `unit`. A side of no
// size is the caller's to refuse with its own words.
QString page_side_refusal(const QString& field, double points, const QString& unit = QStringLiteral("pt"));

}  // namespace Module1
