#pragma once

struct page_view;
class QPainter;

// The paint of a page viewer's canvas: clears the fit box, shows the page area
// white with a black outline, and stretches the visible region of the picture
// over it. Recomputes the visible region first, so what the measuring reads is
// what is on the screen. Every drawing coordinate is truncated to a whole
// pixel; the view keeps the fractions.
void pdf_canvas_Paint(QPainter& g, page_view& view);
