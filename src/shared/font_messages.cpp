#include "shared/font_messages.h"

#include "engine/pdf_engine.h"

QStringList font_messages::substitutions(PdfEngine& engine) {
    QStringList messages;
    for (const PdfFontSubstitution& substitution : engine.TakeFontSubstitutions())
        messages.append(QStringLiteral("Font %1 is not installed; %2 was used.")
                            .arg(substitution.asked, substitution.used));
    return messages;
}
