#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

struct FontFaceData;

// An installed face, found through fontconfig and measured with FreeType.
// Faces are cached and shared: resolving the same family and style twice gives
// the same object, and a face never changes once loaded.
class FontFace {
public:
    // Never returns null: an unknown name falls back to a default face.
    // `style` carries the weight in bits 20 and up (0 means regular, 400) and
    // italic in bit 0.
    static std::shared_ptr<const FontFace> resolve(const QString& family, int style);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    QString postscriptName() const;
    QString familyName() const;
    QString filePath() const;  // the font file on disk
    int faceIndex() const;     // face inside a collection (.ttc), 0 otherwise
    bool isBold() const;
    bool isItalic() const;
    // True for TrueType outlines (glyf); false for CFF-flavoured OpenType.
    bool hasTrueTypeOutlines() const;
    // True for OpenType with CFF outlines, embedded as an OpenType font program.
    bool hasCffOutlines() const;
    // True for a CFF face keyed by CIDs rather than glyph names.
    bool isCidKeyed() const;
    // The CID a glyph has in a CID-keyed CFF face, which is how such a font
    // program is reached from a PDF; the glyph id itself in any other face.
    uint32_t cidFor(uint32_t glyph) const;
    // Registry, ordering and supplement of a CID-keyed CFF face; "Adobe",
    // "Identity", 0 for every other face.
    struct CharacterCollection {
        std::string registry = "Adobe", ordering = "Identity";
        int supplement = 0;
    };
    CharacterCollection characterCollection() const;

    double textWidth(const QString& text, double size) const;  // points
    double ascent(double size) const;                          // points, positive above the baseline
    double descent(double size) const;                         // points, negative below the baseline

    // Glyph-level access for embedding.
    uint32_t glyphFor(char32_t code) const;  // 0 (.notdef) when the face lacks it
    int advanceUnits(uint32_t glyph) const;  // advance width in font units
    int unitsPerEm() const;
    int glyphCount() const;
    // Values for the font descriptor, in PDF glyph space (1000 units per em).
    struct Descriptor {
        int ascent = 0, descent = 0, capHeight = 0, italicAngle = 0, stemV = 80;
        int bbox[4] = {0, 0, 0, 0};
        bool fixedPitch = false, serif = false;
    };
    Descriptor descriptor() const;
    // The whole font file's bytes for this face (the collection's face extracted
    // is left to the subsetter, which reads the face index).
    const std::string& fileBytes() const;

    explicit FontFace(std::unique_ptr<FontFaceData> data);

private:
    std::unique_ptr<FontFaceData> d_;
};
