#pragma once

class PdfEngine;

// Defines the extra inks White, Orange and Violet as separations, and one
// DeviceN space of White, Orange, Violet and Black that shows them in CMYK,
// in the document open in `engine`. Keeps the DeviceN handle in Module1::spot.
void create_spot(PdfEngine& engine);
