// The help of the information, paper-defaults, shapes, variable-data and
// blank-PDF windows. The PDF viewer shows the variable-data help unchanged.
#include "help/help_texts.h"

namespace help_texts {

// Step 2's sub-items a) to c) stand in column 5 under the step's text, each letter and bracket
// followed by two spaces; the last, c), ends the whole text with no full stop and, since the
// literal closes on that line, with no line break.
QString pdf_info() {
    return with_crlf(R"(USES :

 1.  Get information about the PDF file like number of pages and page sizes.

HOW TO

 1.  Drag and drop the PDF file onto the "Analyze PDF" box, or click "Select" to select
     the PDF file.

 2.  The following information about the PDF file will be displayed
     a)  Number of pages in the file
     b)  Page size
     c)  If the file has different page sizes, then the size of each page)");
}

// Eleven steps; 10 and 11 fill the three-character number column, so their text keeps to column 5.
// Steps 1 to 8 carry no closing full stop, and the window shows them exactly as written, since
// with_crlf changes only line endings.
QString defaults() {
    return with_crlf(R"(USES :

 1.  Create different Paper sizes

HOW TO

 1.  Enter a name for the paper size setting

 2.  Select the preferred units (mm/cm/in)

 3.  Enter the width and height for the paper

 4.  Enter the width and height of the print size

 5.  Enter the default bleed size

 6.  Enter the length of the cut mark

 7.  Enter the offset for the cut mark

 8.  Select the colour for the cut mark

 9.  Press the "Add/Update Setting" button. The changes are kept for the time being;
     they are stored permanently only when the "Save Defaults" button is pressed.

10.  Select any setting in the list box on the left side to show its details, which
     can then be changed.

11.  Finally press the Save Defaults button to permanently store all the changes.)");
}

// The sub-items of step 2 start in column 5, and the continuation lines of b) and e) go to column
// 9, under the text after the letter, not back to column 5. Steps 3 and 5 wrap to column 5 like
// the other texts.
QString shapes() {
    return with_crlf(R"(USES :

 1.  Add lines, rectangles, circles, ovals and triangles to all the pages or to selected
     pages of a PDF file.

HOW TO

 1.  Select one of the shapes.

 2.  Specify the required details
     a)  For line specify the co-ordinates of the origin and the end point
     b)  For rectangle specify the co-ordinates of the origin, the width, the height
         and the corner radius
     c)  For circle specify the co-ordinates of the centre and the radius
     d)  For oval specify the co-ordinates of the centre, the width and the height
     e)  For triangle specify the co-ordinates of the centre, the base length and the
         height

 3.  Specify the stroke and fill colours and their opacities. For a gradient fill, add
     the colours to the gradient table.

 4.  Specify the width of the stroke

 5.  Drag and drop one or more PDF files onto the "Add Lines, Boxes or Circles" button,
     or click the button to browse for and select them.

 6.  The output PDF file will be created with "_shapes" added to the name of the input
     file.)");
}

// The longest text. The example in step 6 is indented to column 8, deeper than its step, and its
// bracketed field numbers [1] and [2] are literal characters shown to the operator; nothing in
// this function fills them. The double quotes around "Mr." and around the menu and button names
// stand unescaped inside the raw string.
QString variable_data() {
    return with_crlf(R"(USES :

 1.  Add Barcodes/Text/Images for sequential numbers with prefix and suffix

 2.  Add Barcodes/Text/Images for data from an external data file (VDP)

HOW TO

 1.  Enter the starting sequential number. If the data come from an external tab
     delimited file, click "Select Data File", choose the file and then select the
     field.

 2.  Enter number of digits. Leading zeroes will be added to the number

 3.  Enter Text to appear before and after sequential number.

 4.  Select the type of field (barcode, text or JPEG image) in the "Variable Type" menu,
     then click the first cell of the selected row to give the row that type. Specify
     the location: if X is left blank, the field is centred across the page; if Y is
     left blank, it is centred down the page; a negative value gives the distance from
     the right or top edge. Select the alignment in the alignment menu, then click the
     Align cell of the row. Specify the remaining parameters.

 5.  For each further location of the barcode, press the "+" button and enter the
     details as in step 4. To remove a location, select it and press the "-" button.

 6.  If the barcode or text is different for each location, type it in the Text column.
     With a data file selected, it can hold data from that file, for example:
        Mr.[1]  gives "Mr." followed by field 1 of the data file
        [2]     gives the second field of the data file

 7.  Select whether the barcode is to be added to all, odd or even pages, or to
     selected pages.

 8.  If a single page is selected and a quantity is entered, that page is repeated that
     many times with the barcode added, and all other pages are left out.

 9.  With "Right,Left" or "Bottom,Top", the barcode is placed at the given location and
     at its mirror image location, alternately on odd and even pages.

10.  Specify the Opacity for the text.

11.  Drag and drop the PDF file onto the "Variable Data" box, or select the PDF file.

12.  The output PDF file will be created with "_variable" added to the name of the
     input file.)");
}

// Four steps; unlike the other texts, the last step names no output suffix, because step 3 has the
// operator choose the file name and location.
QString blank_pdf() {
    return with_crlf(R"(USES :

 1.  Create pdf of specificed size and required number of blank pages.

HOW TO

 1.  Enter Width and Height of each pdf page.

 2.  Enter number of blank pages required.

 3.  Click on the Create BLANK PDF button and select the pdf file name and location

 4.  The output PDF file will be created.)");
}

}  // namespace help_texts
