// The help of the two imposition windows and of the blank-page and combine
// windows. Lines in quotes in the module's own wording stay exactly as they
// were first written, spelling included; operators know them by heart.
#include "help/help_texts.h"

namespace help_texts {

// Reads the bytes as UTF-8, then turns each LF into CR LF in one pass; a CR already standing
// before an LF is kept, so a text written with CR LF would come out CR CR LF. Every call builds
// the string anew from the literal, so nothing is cached between windows.
QString with_crlf(const char* text) {
    QString result = QString::fromUtf8(text);
    result.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return result;
}

// The raw string opens right after R"( so the text begins with "USES :" and no leading blank line,
// and it closes straight after the last word, so no line break ends it. Item numbers are
// right-aligned to three characters and followed by two spaces, putting every item's text and its
// continuation lines in column 5. The text may hold double quotes freely but not )" which would
// end the literal.
QString single_copy() {
    return with_crlf(R"(USES :

 1.  Create an imposition to print a single copy of a perfect bound book, of a saddle
     stitched (centre pinned) book, or of facing pages.

 2.  Print a single copy of all the pages in a PDF file. Repeat pages if necessary

HOW TO

 1.  Select a sheet size setting, or enter the sheet size and the print size. Values are
     entered in the selected units; to enter a value in other units, type mm, cm or in
     after the number.

 2.  Enter the length, offset and colour of the cut marks. For fold marks, enter the
     number of folds.

 3.  Tick the "Repeat Pages" box if pages are to be repeated to fill the last sheet.

 4.  Untick Cut & Stack box if not required

 5.  Specify the number of columns and rows, or leave them blank to fit as many as the
     sheet takes.

 6.  Specify the margins and the X and Y gutters.

 7.  Tick "Center Individual page" to centre each page for equal margins. Tick "Equal
     Margins" for equal horizontal and vertical gutters.

 8.  Tick "Duplex" if the job is printed on both sides. For duplex, state whether the
     text runs horizontally or vertically.

 9.  Tick "Auto Rotate" to turn the pages so that more columns and rows fit. Untick it
     to avoid rotation.

10.  Tick "Cut Marks" to place the cut marks automatically.

11.  Drag and drop one or more PDF files onto the "Impose Single Copy" button, or click
     the button to browse for them.

12.  The output PDF file will be created with "_single" added to the name of the input
     file.)");
}

// Thirteen steps: from 10 on, the number fills all three characters with no leading space, so the
// text still starts in column 5. Several steps repeat single_copy's wording, some with "Specify"
// for "Enter"; they are separate literals, so editing one leaves the other as it was.
QString ups() {
    return with_crlf(R"(USES :

 1.  Create Multiple copies for every page of a PDF file.

 2.  Create imposition for multiple copies of a perfect bound book.

HOW TO

 1.  Select a sheet size setting, or enter the sheet size and the print size. Values are
     entered in the selected units; to enter a value in other units, type mm, cm or in
     after the number.

 2.  Specify the length, offset and colour of the cut marks. For fold marks, specify the
     number of folds.

 3.  Specify the number of columns and rows, or leave them blank to fit as many as the
     sheet takes.

 4.  Specify the margins and the X and Y gutters.

 5.  Tick "Center Individual page" to centre each page for equal margins. Tick "Equal
     Margins" for equal horizontal and vertical gutters.

 6.  Tick "Mixed Layout" to place portrait and landscape pages on the same sheet and so
     fit more copies.

 7.  With a mixed layout, tick "Flip Back Side" if the sheet is the back side of a
     duplex job; otherwise leave it unticked.

 8.  Tick "Auto Rotate" to turn the pages so that more columns and rows fit. Untick it
     to avoid rotation.

 9.  Tick "Head-Head" to turn every other row or column by 180 degrees, so that one cut
     serves both.

10.  Tick "Work & Turn" or "Work & Tumble" when the PDF holds the front and back sides
     alternately and each front and its back are to be on one PDF page.

11.  Tick "Cut Marks" to place the cut marks automatically.

12.  Drag and drop one or more PDF files onto the "Impose Pages" button, or click the
     button to browse for them.

13.  The output PDF file will be created with "_ups" added to the name of the input
     file.)");
}

// One use and three steps; steps 2 and 3 follow the drag-and-drop and output-name pattern of the
// other texts, with the button "Add Blank Pages" and the suffix "_blank".
QString blank_page() {
    return with_crlf(R"(USES :

 1.  Insert blank pages at different places in the PDF file.

HOW TO

 1.  Specify the number of pages you need to insert in the options you need.

 2.  Drag and drop one or more PDF files onto the "Add Blank Pages" button, or click the
     button to browse for them.

 3.  The output PDF file will be created with "_blank" added to the name of the input
     file.)");
}

// Four uses and five steps. The quoted "^", "v" and "-" are written as plain characters, since a
// raw string needs no escapes. The final step carries both the button press and the "_combined"
// output name, so the text ends inside step 5.
QString combine() {
    return with_crlf(R"(USES :

 1.  Combine two or more PDF files into one.

 2.  Combine two PDF files as odd and even pages.

 3.  Combine each of the selected pdf file with the last pdf file.

 4.  Combine one PDF file several times to get that many copies in one file.

HOW TO

 1.  Drag and drop the PDF files to be combined onto the "Files to combine" list, or
     click "Select files to combine" to select them.

 2.  Change the order of the listed files with the "^" and "v" buttons. To remove a file
     from the list, select it and press the "-" button.

 3.  Tick "Interleave Files" to combine two files as odd and even pages.

 4.  Tick "Combine each PDF with last PDF" to combine each of the selected files with
     the last file.

 5.  Click the "Combine PDF" button. The output PDF file will be created with
     "_combined" added to the name of the input file.)");
}

}  // namespace help_texts
