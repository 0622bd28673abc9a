#pragma once

// Installed families chosen by what their faces can set, read from their
// character maps, so that a test holds whatever fonts the machine has.
#include "engine/font_face.h"
#include "engine/font_locator.h"

#include <QString>
#include <QStringList>

namespace font_coverage {

// True when the regular face of `family` has a glyph for every character of
// `text`.
inline bool sets(const QString& family, const QString& text) {
    const auto face = FontFace::resolve(family, 1280);
    for (const char32_t c : text.toUcs4())
        if (face->glyphFor(c) == 0) return false;
    return true;
}

// True when the regular face of `family` has a glyph for no character of
// `text`.
inline bool lacks(const QString& family, const QString& text) {
    const auto face = FontFace::resolve(family, 1280);
    for (const char32_t c : text.toUcs4())
        if (face->glyphFor(c) != 0) return false;
    return true;
}

// The first installed family, in embeddableFamilies() order, whose regular
// face sets `has` and lacks every character of `lacks_all`; "" when none.
inline QString family_that(const QString& has, const QString& lacks_all = {}) {
    for (const QString& family : embeddableFamilies())
        if (sets(family, has) && lacks(family, lacks_all)) return family;
    return QString();
}

// The family name of the face a regular text in `family` is set in.
inline QString face_family(const QString& family) { return FontFace::resolve(family, 1280)->familyName(); }

}  // namespace font_coverage
