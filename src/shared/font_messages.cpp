/*
 * Turns the font substitutions and missing glyphs taken from the engine into operator messages,
 * one per entry, in the order the engine hands them over; take puts the glyph messages after the
 * substitution messages in one list.
 */
#include "shared/font_messages.h"

#include "engine/pdf_engine.h"

QStringList font_messages::substitutions(PdfEngine& engine) {
    QStringList messages;
    for (const PdfFontSubstitution& substitution : engine.TakeFontSubstitutions())
        messages.append(QStringLiteral("Font %1 is not installed; %2 was used.")
                            .arg(substitution.asked, substitution.used));
    return messages;
}

QStringList font_messages::missing_glyphs(PdfEngine& engine) {
    QStringList messages;
    for (const PdfMissingGlyphs& missing : engine.TakeMissingGlyphs())
        messages.append(
            QStringLiteral("Font %1 has no glyph for %2.").arg(missing.family, missing.characters));
    return messages;
}

QStringList font_messages::take(PdfEngine& engine) { return substitutions(engine) + missing_glyphs(engine); }
