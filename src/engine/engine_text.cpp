// Text: the current font, and text written with the fonts helper's faces
// and subsets (one subset per face and document, written when the document is).
#include <cmath>

#include "engine/engine_impl.h"
#include "engine/font_locator.h"

void PdfEngine::Impl::setFont(const QString& name, int style, double size) {
    // NaN, infinity and negative sizes are refused, while 0 is allowed. The check runs before
    // anything changes, so a bad call leaves the current font as it was.
    if (!std::isfinite(size) || size < 0) throw EngineError("a font size must be 0 or more");
    auto face = FontFace::resolve(name, style);
    if (!face) throw EngineError("no font face for " + name.toStdString());
    font = std::move(face);
    fontSize = size;
    // This runs only after the face resolved and was made current.
    noteSubstitution(name);
}

// Asked names are trimmed and case-folded, so substituteFamily runs once per name. An empty result
// means no substitute was needed. Each asked name is listed once: "Arial " and "arial" count as
// one.
void PdfEngine::Impl::noteSubstitution(const QString& name) {
    const QString asked = name.trimmed();
    if (asked.isEmpty()) return;
    const QString key = asked.toCaseFolded();
    auto it = fontChecks.find(key);
    if (it == fontChecks.end()) it = fontChecks.emplace(key, substituteFamily(asked)).first;
    if (it->second.isEmpty()) return;
    for (const PdfFontSubstitution& known : fontSubstitutions) {
        if (known.asked.toCaseFolded() == key) return;
    }
    fontSubstitutions.append({asked, it->second});
}

void PdfEngine::Impl::noteMissingGlyphs(const QString& text) {
    PdfMissingGlyphs* entry = nullptr;
    for (const char32_t code : text.toUcs4()) {
        // Glyph 0 counts as missing, but control characters are skipped because they are never
        // drawn.
        if (font->glyphFor(code) != 0 || QChar::category(code) == QChar::Other_Control) continue;
        // The family's entry is looked up or created only at the first missing character, so text
        // the face fully covers adds nothing.
        if (!entry) {
            const QString family = font->familyName();
            for (PdfMissingGlyphs& known : missingGlyphs) {
                if (known.family == family) entry = &known;
            }
            if (!entry) entry = &missingGlyphs.emplaceBack(PdfMissingGlyphs{family, QString()});
        }
        const QString character = QString::fromUcs4(&code, 1);
        // Each character is kept once per family, however often it is written.
        if (!entry->characters.contains(character)) entry->characters += character;
    }
}

void PdfEngine::Impl::writeText(double x, double y, const QString& text) {
    OutDoc& d = needDoc();
    needPage();
    if (!font) throw EngineError("WriteText: SetFont was not called");
    const std::string pos = engine::num(x) + " " + engine::num(y);
    auto it = d.fonts.find(font.get());
    // The first text in a face within this document creates its subset and an empty font
    // dictionary.
    if (it == d.fonts.end()) {
        DocFont f;
        f.face = font;
        f.subset = std::make_unique<FontSubset>(font);
        // Filled in when the document is written and the glyphs are known.
        f.dict = d.pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
        it = d.fonts.emplace(font.get(), std::move(f)).first;
    }
    // The subset turns the text into byte codes, which are written as hex digit pairs. For
    // example, the byte 0x3A becomes "3A".
    const std::string bytes = it->second.subset->encode(text);
    std::string hex;
    hex.reserve(bytes.size() * 2);
    static const char* digits = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    const std::string name = resourceName("/Font", it->second.dict.getObjGen().unparse(','), it->second.dict);
    // Each call is its own BT…ET text object, with font, size, render mode and position all set
    // again. The position x y is therefore taken in the current user space.
    addOps("BT " + name + " " + engine::num(fontSize) + " Tf " + std::to_string(textMode) + " Tr " + pos +
           " Td <" + hex + "> Tj ET\n");
    // Missing glyphs are noted after the operators are added.
    noteMissingGlyphs(text);
}
