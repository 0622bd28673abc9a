#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class PdfEngine;

// Helpers the PDF writers call around the engine.
namespace Module1 {

// One coordinate turn as the engine's RotateCoords takes it: the origin moves
// to (ox, oy) and the axes turn anticlockwise by `angle` degrees.
struct PageTurn {
    int angle = 0;
    double ox = 0, oy = 0;
};

// The turn that shows a w by h page turned by `angle` (90, 180, 270) inside
// its cell when it is placed at the origin afterwards; any other angle gives
// angle 0, nothing to turn. This is what page_rotate applies.
PageTurn page_turn(qint64 angle, double w, double h);

// Turns the coordinates of the page open in `engine` so that a template w by
// h placed at (0, 0) next shows turned by `angle` (90, 180, 270) inside the
// cell whose corner is the current origin. Other angles turn nothing.
void page_rotate(PdfEngine& engine, qint64 angle, double w, double h);
// The same on Module1::pdfo (nothing while there is no engine).
void page_rotate(qint64 angle, double w, double h);

// Colour space codes the engine's SetColorSpace takes.
enum ColorSpaceCode { kDeviceRGB = 0, kDeviceCMYK = 1, kDeviceGray = 2, kUnknownComponents = 4 };

// Colour space code of a JPEG (.jpg/.jpeg) or TIFF (.tif/.tiff) file from its
// header: 1 component gives 2, 3 give 0, 4 give 1, any other count 4; a file
// that cannot be read, or of another extension, gives 0.
int GetColorSpace(const QString& path);

// The value of key `key` (without "/") in the text of one PDF object: a
// bracketed value whole ("[...]", "<<...>>"), otherwise up to the next "/" or
// ">"; single-spaced. Stream data is never searched. "" when absent.
QString get_property(const QByteArray& block, const QString& key);

// Replaces `text` by the PostScript calculator function that maps n ink tints
// to CMYK; `values` holds four alternate CMYK values per ink.
void CreateBlendFunction(QString& text, const QList<double>& values);
// Appends one term of that function: the tint at stack `index` times `value`.
void AddOperator(QString& text, double value, qint64 index);

}  // namespace Module1
