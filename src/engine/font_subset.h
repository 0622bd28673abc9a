#pragma once

// qpdf's PointerHolder is not used here; opt into its modern form quietly.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/QPDF.hh>

#include <QString>

#include <map>
#include <memory>
#include <string>

#include "engine/font_face.h"

// One face as used in one output document: collects the glyphs the text needs
// and writes them as an embedded Type 0 font that keeps only those glyphs.
class FontSubset {
public:
    explicit FontSubset(std::shared_ptr<const FontFace> face);

    // The bytes of a PDF string operand (2-byte big-endian CIDs for
    // Identity-H) for `text`; remembers the glyphs used and their Unicode
    // values. A CID is the glyph id, except in a CID-keyed CFF face, whose
    // font program is reached by the CIDs of its glyphs.
    std::string encode(const QString& text);

    // Writes the Type0 font (Identity-H, /W widths, ToUnicode) into `doc` and
    // returns the indirect font dictionary: a CIDFontType2 with a subset
    // FontFile2 for TrueType outlines, a CIDFontType0 with a subset OpenType
    // FontFile3 (a PDF 1.6 feature) for CFF outlines, whose CFF goes in bare
    // (FontFile3 /CIDFontType0C) when it is CID-keyed. Called once per
    // document when it is written.
    QPDFObjectHandle write(QPDF& doc) const;

    const FontFace& face() const { return *face_; }
    // The six-letter tag that prefixes the BaseFont name, fixed by the glyphs used.
    std::string subsetTag() const;

private:
    std::shared_ptr<const FontFace> face_;
    std::map<uint32_t, std::u32string> used_;  // glyph id -> the text it stands for
};
