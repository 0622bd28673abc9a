#pragma once

#include <QStringList>

class PdfEngine;

// What a run says about the fonts its texts asked for.
namespace font_messages {

// "Font <name> is not installed; <face> was used." for each font name the
// engine was asked for since the last call that is not installed here (a
// name stored on another machine), each once, in the order first asked.
// Takes the names from the engine, so a run that calls this when it is done
// speaks of its own texts only.
QStringList substitutions(PdfEngine& engine);

// "Font <family> has no glyph for <characters>." for each family that text
// was written in since the last call and that lacks some of its characters,
// which print as nothing: each family once, its characters in the order
// first met, each once. Taken from the engine as substitutions are.
QStringList missing_glyphs(PdfEngine& engine);

// Both of the above, substitutions first: everything a run says about its
// fonts, since the last call.
QStringList take(PdfEngine& engine);

}  // namespace font_messages
