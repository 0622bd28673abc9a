#pragma once

// The one PDF engine of the program. Every module reads, composes, writes and
// renders its PDFs through one PdfEngine object, one output document and one
// import file at a time. The calls keep the names the modules use for them.
//
// Conventions of every call:
// - lengths are points, angles degrees; the origin is the lower-left corner of
//   the page, y grows upward;
// - pages and import pages are numbered from 1;
// - an int result below 0 is an error (nothing was changed); 0 or above is
//   success, or a handle where the call says so;
// - a call out of order (drawing with no open page, an unknown handle) returns
//   an error and leaves the document as it was. No call throws.
//
// Only this folder touches the PDF, font and rendering libraries; this header
// shows nothing of them.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>

// The opacity record that CreateExtGState turns into an extended graphics
// state: 1 is opaque, 0 invisible.
struct PdfExtGState {
    double FillAlpha = 1.0;    // /ca: fills, text fills, images, shadings
    double StrokeAlpha = 1.0;  // /CA: strokes, text outlines
};

// A font name that SetFont was asked for and that is not installed, and the
// installed family its text was set in instead.
struct PdfFontSubstitution {
    QString asked;
    QString used;
};

// Characters WriteText was given in a face that has no glyph for them, so
// that they print as nothing, by the face's family.
struct PdfMissingGlyphs {
    QString family;
    QString characters;  // each once, in the order first met
};

class PdfEngine {
public:
    // Colour space codes of SetColorSpace / GetColorSpace.
    enum ColorSpaceCode { csDeviceRGB = 0, csDeviceCMYK = 1, csDeviceGray = 2, csImageOwn = 4 };
    // Fill modes of the path calls: fill (nonzero rule), stroke, fill then
    // stroke, or only add the shape to the current path (for ClipPath).
    enum FillMode { fmFill = 3, fmStroke = 4, fmFillStroke = 5, fmNoFill = 10 };
    // Text rendering modes of SetTextDrawMode (the PDF Tr values).
    enum TextDrawMode {
        dmFill = 0,
        dmStroke = 1,
        dmFillStroke = 2,
        dmFillClip = 4,
        dmStrokeClip = 5,
        dmClip = 7
    };

    PdfEngine();
    ~PdfEngine();
    PdfEngine(const PdfEngine&) = delete;
    PdfEngine& operator=(const PdfEngine&) = delete;

    // A packed CMYK colour for SetFillColor, SetStrokeColor, the shadings and
    // CreateSeparationCS: four ink amounts 0..255 (clamped), cyan in the
    // highest byte, black in the lowest.
    static uint32_t CMYK(int c, int m, int y, int k);

    // Text of the last error, for logs and messages; empty after a success.
    QString GetErrorMessage() const;
    // The import file (its path) that the last call refused to read on
    // because it is not the file opened any more: another file was put in
    // its place, or it was written over or removed, while it was in use.
    // Empty when the last call found no such file.
    QString GetChangedImportFile() const;
    // Why the last call, an OpenImportFile that failed, opened nothing: the
    // file is not there (moved or deleted since it was chosen), it opens
    // only with a password, or it is no PDF that can be read. `none` after
    // any other call.
    enum class ImportFailure { none, notFound, needsPassword, unreadable };
    ImportFailure GetImportFailure() const;
    // Why the last call refused a page: an ImportPage, ImportPDFPage or
    // ImportPDFFile whose page has no size (its MediaBox is empty), is
    // larger than a page can be (tooLarge, below) or has content that
    // cannot be read; a SetPageWidth, SetPageHeight or SetPageUserUnit that
    // would make the open page too large; a CloseFile of a document such a
    // call refused a size for. `none` after any other call.
    enum class PageFailure { none, noSize, tooLarge, unreadable };
    PageFailure GetPageFailure() const;
    // Why the last call, a CloseFile that failed, left no file: the disk
    // (or the share of it this user may take) has too little room for it
    // (noRoom), or it would be larger than this program may write
    // (tooLarge). `none` after any other call, and after a CloseFile that
    // failed for another cause. Also the cause of a drawing call that
    // failed as the long output's finished pages were kept beside it.
    enum class WriteFailure { none, noRoom, tooLarge };
    WriteFailure GetWriteFailure() const;

    // The largest page side PDF readers take, in the page's own units (its
    // /UserUnit: a point unless the page says otherwise). Every page size
    // the engine makes keeps to it: one set (SetPageWidth, SetPageHeight,
    // SetPageUserUnit) or an import page scaled (ImportPDFPage,
    // ImportPDFFile). The call that would make a larger one is refused
    // (tooLarge), and so is the CloseFile of its document, so that no output
    // holds such a page even where the refusal went unread. A size an input
    // page already has is no new one: that page imported whole at its own
    // size, and a page given its size (SetPageSizeOfTemplate), keep it
    // whatever it is, as asking no more of a reader than the input does. A
    // template (ImportPage) is no page: it is refused only where its box is
    // beyond any number an output can hold.
    static constexpr double kMaxPageSide = 14400;

    // ---------------------------------------------------------------- document
    // Starts a new, empty output document that CloseFile writes to `path`; an
    // empty path keeps it in memory (for viewing and rendering). A document
    // still open is dropped first (unwritten). The import files stay.
    int CreateNewPDF(const QString& path = QString());
    // Ends the open page, if any, and opens a new page at the end of the
    // document (A4 until SetPageWidth/SetPageHeight). Returns its number.
    int Append();
    // Ends the open page: its content stream is finished and balanced.
    int EndPage();
    // Size of the open page (its MediaBox), above 0 and at most kMaxPageSide
    // of the page's units. An error with no page open.
    int SetPageWidth(double width);
    int SetPageHeight(double height);
    // The size of the open page's unit in points, above 0 (its /UserUnit; 1
    // until set). Every length of the page stays in points, its size and
    // its drawing alike: its boxes are written in its units and its content
    // scaled to them. A page of a size made from an import page's (two
    // pages joined) takes that page's unit (GetInPageUserUnit), so that it
    // is as large in every reader, and may be as many points as the unit
    // allows. Set before the size: an error where the size so far would
    // come to more than kMaxPageSide units.
    int SetPageUserUnit(double unit);
    // Gives the open page the size of template `templ` (GetTemplWidth x
    // GetTemplHeight, turned as RotateTemplate turned it) in the unit of
    // the import page it was made from, for a page that holds that page or
    // stands beside it: it has the page's size in every reader, those that
    // read the unit and those that do not. The size is the input's, not one
    // of the engine's making, so it may be past kMaxPageSide. An error with
    // no page open or no such template.
    int SetPageSizeOfTemplate(int templ);
    int GetPageCount() const;
    // Size of the open page, else of the last page (0 when there is none).
    double GetPageWidth() const;
    double GetPageHeight() const;
    // Size of page `page` as it is stored, before its /Rotate: the CropBox,
    // else the MediaBox, in points (times its /UserUnit). 0 for a page that
    // does not exist.
    double GetPageWidth(int page) const;
    double GetPageHeight(int page) const;
    // Ends the open page and writes the document to the file of CreateNewPDF,
    // replacing any file of that name only once the whole file is written. A
    // memory document is written nowhere. Negative when the file cannot be
    // written, or when an import file it draws from changed since it was
    // read (GetChangedImportFile); the old file, if any, is then untouched,
    // and no new one is left. The document stays
    // readable (GetPageCount, RenderPagePicture) until FreePDF or CreateNewPDF.
    int CloseFile();
    // Drops the output document and every import file. Settings stay.
    int FreePDF();

    // ------------------------------------------------------------------ import
    // Opens `path` read-only as the current import file; the file on disk is
    // never changed. An encrypted file opens only with its user password
    // (`passwordType` is accepted and ignored). Returns the import handle for
    // ReOpenImportFile (handles count from 0 in opening order while files
    // stay open), or a negative value for a missing, damaged or encrypted
    // file (GetImportFailure tells which); the engine then has no current
    // import file. A sound file with
    // no pages opens, with a page count of 0.
    // Without SetUseGlobalImpFiles(true) earlier import files are closed.
    int OpenImportFile(const QString& path, int passwordType = 0, const QString& password = QString());
    // Closes the current import file. Templates already made from it stay valid.
    int CloseImportFile();
    // Makes an import file opened earlier (and not closed) current again.
    int ReOpenImportFile(int handle);
    // Import settings, kept on the object for later jobs. The engine always
    // imports pages whole (content, resources, fonts, colour spaces,
    // transparency, and annotations for ImportPDFPage), so the flags are
    // recorded only.
    int SetImportFlags(uint32_t flags);
    int SetImportFlags2(uint32_t flags);
    // True: OpenImportFile keeps earlier import files open beside the new one.
    int SetUseGlobalImpFiles(bool global);
    // Page count of the current import file (0 with none).
    int GetInPageCount() const;
    // The most objects the current import file brings to an output that
    // takes all its pages, whole or as templates (output_objects.h): every
    // object its cross-reference numbers, whether the output carries them as
    // they stand or copies them, and what the output makes for it: two
    // objects a page (the page's own dictionary or form, its list of
    // annotations), the tree of its named destinations and the list of its
    // form's fields. 0 with no import file.
    std::int64_t GetInObjectCount() const;
    // /Rotate of an import page, normalised to 0, 90, 180 or 270 (clockwise,
    // as a viewer turns the page). Negative for a bad page or no import file.
    int GetInOrientation(int page) const;
    // Size of import page `page` as ImportPage's template would have it (the
    // visible CropBox, else the MediaBox, before /Rotate), in points: the
    // box's units times the page's /UserUnit. Read from the page's boxes
    // alone: a page whose content cannot be read still has a size; 0 for a
    // page whose boxes give it none (an empty MediaBox), which ImportPage
    // and ImportPDFPage refuse. Negative for a bad page or no import file.
    double GetInPageWidth(int page) const;
    double GetInPageHeight(int page) const;
    // The size of import page `page`'s unit in points: its /UserUnit, 1
    // where it has none or one that is no number above 0 (readers then use
    // points). Negative for a bad page or no import file.
    double GetInPageUserUnit(int page) const;

    // Makes import page `page` a template: the page as a form XObject, unrotated
    // (its /Rotate is not applied), its resources, fonts, colour spaces and
    // transparency intact, its box the CropBox (else the MediaBox), placed at
    // its size in points (its /UserUnit applied). Returns the template
    // handle. Importing the same page again gives a handle to the same form;
    // the form is written only into documents that place it, once each. A
    // page whose content cannot be read, or whose box is beyond any number
    // an output can hold, is refused (negative result, GetPageFailure).
    // Templates stay valid after CloseImportFile and across CreateNewPDF;
    // FreePDF drops them.
    int ImportPage(int page);
    // Size of a template in points: the imported page's CropBox (else
    // MediaBox) times its /UserUnit, before its rotation; for a
    // RotateTemplate result, the turned size. 0 for a bad handle.
    double GetTemplWidth(int templ) const;
    double GetTemplHeight(int templ) const;
    // A new template that shows `templ` turned clockwise by `angle` degrees
    // (a multiple of 90), so RotateTemplate(t, GetInOrientation(p)) shows the
    // page as a viewer displays it; its width and height swap for 90 and 270.
    // `rotateCoords` must be false. The old handle stays valid.
    int RotateTemplate(int templ, int angle, bool rotateCoords = false);
    // Draws a template on the open page, its box scaled into the box from
    // (x, y) of size width x height in the current coordinate system. A width
    // or height of 0 keeps the template's aspect from the other; both 0 draw it
    // at its own size. Negative sizes draw it mirrored. Later placements cover
    // earlier ones. A template stays valid across output documents.
    int PlaceTemplate(int templ, double x, double y, double width, double height);
    int PlaceTemplateEx(int templ, double x, double y, double width, double height);
    // Appends import page `page` as the next output page at its own size and
    // rotation (its boxes, /Rotate, /UserUnit and annotations kept), scaled
    // by sx, sy (above 0). Ends an open page. Returns the new page's number;
    // a page number the file does not have, a page that cannot be read, one
    // whose boxes are beyond any number an output can hold, or one scaled
    // (sx or sy other than 1) to a MediaBox larger than kMaxPageSide of its
    // units, is an error. At its own size a page larger than kMaxPageSide is
    // imported as it stands.
    int ImportPDFPage(int page, double sx = 1.0, double sy = 1.0);
    // Imports every page of the current import file as output pages
    // destPage, destPage + 1, ... (inserted there; a destPage past the end
    // appends). Returns the number of pages imported; when any page cannot be
    // read nothing is imported.
    int ImportPDFFile(int destPage, double sx = 1.0, double sy = 1.0);
    // Makes the pages of the current import file, as they stand, the pages
    // of the open memory document, which must have none: nothing is copied
    // or decoded, so a file of any length is ready at once. GetPageCount and
    // GetPageWidth/GetPageHeight(page) then answer from the file's page
    // boxes, and RenderPagePicture draws from the file itself; a page whose
    // content cannot be read gives no picture, just as ImportPage refuses
    // it. A page the rendering library refuses in the file, and every page
    // of a file whose form it would take hours to build, is drawn from the
    // page alone, without its form fields (their appearances stay). The
    // document takes no pages or drawing of its own. Returns the page
    // count.
    int ViewImportFile();

    // ------------------------------------------- coordinates and graphics state
    // Moves the origin to (x, y) of the current coordinate system.
    int TranslateCoords(double x, double y);
    // Moves the origin to (originX, originY), then turns the axes
    // counter-clockwise by `angle` degrees.
    int RotateCoords(double angle, double originX, double originY);
    // q / Q: the restore brings back coordinates, colours, line width, clip,
    // extended graphics state and text draw mode of the matching save (not
    // the colour space code or the font, which are engine settings).
    // Unmatched saves are closed when the page ends; a restore without a save
    // is an error.
    int SaveGraphicState();
    int RestoreGraphicState();

    // ------------------------------------------------------------------- paths
    // Path building: a new subpath at (x, y); a straight segment to (x, y).
    // The path is painted by the next painting call; colours, line width and
    // opacity may be set while it is built. Any other drawing drops it.
    int MoveTo(double x, double y);
    int LineTo(double x, double y);
    // Closes the current path and paints it by `fillMode` (FillMode).
    int ClosePath(int fillMode);
    // Strokes the current path with the stroke colour and line width.
    int StrokePath();
    // Makes the current path the clip (clipMode 0 nonzero rule, 1 even-odd)
    // and paints it by `fillMode`; the clip lasts until the matching restore.
    int ClipPath(int clipMode, int fillMode);
    // Shapes, added to the current path and painted by `fillMode`:
    // rectangle from (x, y) to (x + width, y + height) (negative sizes mirror);
    int Rectangle(double x, double y, double width, double height, int fillMode);
    // the same box with corners rounded by `radius` (clamped to half a side);
    int RoundRect(double x, double y, double width, double height, double radius, int fillMode);
    // a circle centred on (x, y);
    int DrawCircle(double x, double y, double radius, int fillMode);
    // an ellipse arc centred on (x, y), full extents width x height, from
    // startAngle to endAngle (counter-clockwise from the x axis), added to the
    // current path without painting; 0 to 360 is the whole ellipse;
    int DrawArcEx(double x, double y, double width, double height, double startAngle, double endAngle);
    // the same arc closed by its chord and painted;
    int DrawChord(double x, double y, double width, double height, double startAngle, double endAngle,
                  int fillMode);
    // a closed triangle.
    int Triangle(double x1, double y1, double x2, double y2, double x3, double y3, int fillMode);
    int SetLineWidth(double width);

    // ------------------------------------------------------------------ colour
    // The colour space of later SetFillColor / SetStrokeColor values
    // (ColorSpaceCode); csImageOwn reads them as CMYK. Images always keep
    // their own colour space. An engine setting: it lasts across pages and
    // documents (DeviceCMYK until changed).
    int SetColorSpace(int code);
    int GetColorSpace() const;
    // Colour values in the current colour space, 0..1 (clamped): RGB takes the
    // first three, grey the first, CMYK four; missing values count as 0.
    int SetFillColor(double c, double m, double y, double k);
    int SetFillColor(const QList<double>& values);
    int SetFillColor(std::span<const double> values);
    // A packed value: CMYK() in CMYK; in RGB the three highest bytes, in grey
    // the highest byte. 0 is no ink in CMYK.
    int SetFillColor(uint32_t packed);
    int SetStrokeColor(double c, double m, double y, double k);
    int SetStrokeColor(const QList<double>& values);
    int SetStrokeColor(std::span<const double> values);
    int SetStrokeColor(uint32_t packed);

    // A Separation colour space for ink `name`, its alternate DeviceCMYK
    // (altSpace 1, altHandle -1) shown as `cmyk` (a CMYK() value) at full tint.
    // Returns a colour space handle. On an open page it is listed in the page's
    // resources.
    int CreateSeparationCS(const QString& name, int altSpace, int altHandle, uint32_t cmyk);
    // A DeviceN colour space of `colorants` with alternate DeviceCMYK and the
    // tint transform `tintTransform`, a PostScript calculator function text
    // ("{ ... }"), written as a Type 4 function. Returns a handle.
    int CreateDeviceNColorSpace(const QStringList& colorants, const QString& tintTransform, int altSpace,
                                int altHandle);
    // Records the Separation spaces of some colorants in the DeviceN space's
    // attributes (/Colorants), so that each ink's own look is known.
    int AddDeviceNSeparations(int deviceN, const QStringList& names, const QList<int>& separations);
    // Fills / strokes with a colour space made above, at the given tints
    // (one per colorant, 0..1).
    int SetFillColorSpaceTints(int colorSpace, const QList<double>& tints);
    int SetStrokeColorSpaceTints(int colorSpace, const QList<double>& tints);

    // ---------------------------------------------------------------- shadings
    // An axial shading from (sx, sy) to (ex, ey) blending two CMYK() colours
    // (DeviceCMYK, Type 2 function), in the user space in force now. `sCenter`
    // must be 1.0. extend1/extend2 continue the end colours beyond the ends.
    int CreateAxialShading(double sx, double sy, double ex, double ey, double sCenter, uint32_t sColor,
                           uint32_t eColor, bool extend1, bool extend2);
    // A radial shading between the circle (sx, sy, r1) and (ex, ey, r2);
    // negative radii count as 0.
    int CreateRadialShading(double sx, double sy, double r1, double ex, double ey, double r2, double sCenter,
                            uint32_t sColor, uint32_t eColor, bool extend1, bool extend2);
    // Paints a shading inside the current clip, where it was defined: the
    // moves and turns of the coordinates made since its creation are undone
    // for it. The current fill alpha applies.
    int ApplyShading(int shading);

    // ------------------------------------------------ extended graphics state
    // Adds an extended graphics state of the record's alphas (equal records
    // share one object) and returns its handle.
    int CreateExtGState(const PdfExtGState& state);
    // Puts a state made by CreateExtGState in force on the open page.
    int SetExtGState(int handle);
    // Settings kept on the object for later jobs: graphics-state flags,
    // whether transparency is used, whether images are stored in the newer
    // form, and the JPEG quality (1..100) for images that get recompressed.
    int SetGStateFlags(int flags, bool reset);
    int SetUseTransparency(bool use);
    int SetSaveNewImageFormat(bool newFormat);
    int SetJPEGQuality(int quality);

    // -------------------------------------------------------------------- text
    // Chooses the font of later text: an installed family (Arial finds its
    // metric twin; an unknown name falls back to a default face), `style` 1280
    // regular, 1 italic, weight in bits 20 and up (700 << 20 bold), `size` in
    // points. Fonts are always embedded as subsets; `embed` and `codepage`
    // are accepted (text is Unicode). Size 0 is allowed (invisible text).
    int SetFont(const QString& name, int style, double size, bool embed = true, int codepage = 0);
    // The names SetFont was asked for since the last call that are not
    // installed, each once (letter case ignored) with the family used in its
    // place, in the order first asked; empties the list. An empty name is
    // never one of them.
    QList<PdfFontSubstitution> TakeFontSubstitutions();
    // The families WriteText set characters in since the last call that have
    // no glyph for some of them, each family once, in the order first met;
    // empties the list. Control characters print as nothing in any face and
    // are not among them.
    QList<PdfMissingGlyphs> TakeMissingGlyphs();
    // Advance width of `text` in the current font and size (0 with no font).
    double GetTextWidth(const QString& text) const;
    // Ascent above the baseline and descent below it in the current font and
    // size, both as positive distances in points.
    double GetAscent() const;
    double GetDescent() const;
    // Writes `text` with the start of its baseline at (x, y) in the current
    // font, colours and text draw mode.
    int WriteText(double x, double y, const QString& text);
    // TextDrawMode: 0 fill, 1 stroke, 2 fill and stroke, 4 fill and add to the
    // clip, 5 stroke and add to the clip, 7 only add to the clip (nothing
    // painted). Clip modes clip until the restore.
    int SetTextDrawMode(int mode);

    // ------------------------------------------------------------------ images
    // Draws image `index` (from 1) of `file` scaled into the box from (x, y)
    // of size width x height. JPEG is stored as it is (DCTDecode, its own
    // colour space, CMYK included); PNG, TIFF and other formats are decoded
    // and stored Flate-compressed (alpha as a soft mask). The same file placed
    // again shares one image object. Negative when the file cannot be read.
    int InsertImageEx(double x, double y, double width, double height, const QString& file, int index = 1);

    // --------------------------------------------------------------- rendering
    // A picture of exactly width x height pixels of output page `page`, the
    // page's rotation applied and its box stretched over the picture (mode 2;
    // other modes draw the same). A null QImage for a bad page or size.
    // `replaced`, when given, is the picture the new one replaces: it is let
    // go once the page is found drawable, just before it is drawn, so that
    // a viewer never holds two pages' pictures at once. A page refused
    // before that leaves it as it was.
    QImage RenderPagePicture(int page, int width, int height, int mode = 2, QImage* replaced = nullptr);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
