#include "engine/pdf_engine.h"
#include "shared/drawing_helpers.h"
#include "shared/module1_state.h"

namespace Module1 {

PageTurn page_turn(qint64 angle, double w, double h) {
    // Each turn moves the origin first so the turned page stays in the cell
    // right of and above the current corner.
    switch (angle) {
        case 90:
            return {90, h, 0};
        case 180:
            return {180, w, h};
        case 270:
            return {270, 0, w};
        default:
            return {};
    }
}

void page_rotate(PdfEngine& engine, qint64 angle, double w, double h) {
    const PageTurn turn = page_turn(angle, w, h);
    // The engine's answer is not needed.
    if (turn.angle != 0) engine.RotateCoords(turn.angle, turn.ox, turn.oy);
}

void page_rotate(qint64 angle, double w, double h) {
    if (!pdfo) return;  // no engine yet: nothing to turn
    page_rotate(*pdfo, angle, w, h);
}

}  // namespace Module1
