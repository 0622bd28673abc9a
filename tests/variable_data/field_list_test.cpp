/*
 * Checks the variable_data field list: what "+" puts in each column for every kind, and how
 * duplicate, delete and the up/down arrows move rows and the current row crow. It also covers how
 * clicking a row loads its font, headings, caption and colour editors, and how typing into an open
 * cell updates derived cells and the alignment popups. Rows are read through the fixture's row,
 * cell, headings and open_cell helpers. The columns used are 0 Type, 1 X, 2 Y, 3 alignment code, 5
 * and 6 width and height, 7 Text, 8 font, 9 Size and 10 Color. Most tests compare whole rows, so a
 * change in any cell other than the expected ones fails too.
 */
#include "controls/color_picker.h"
#include "vd_window_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

using FieldListTest = VdWindowTest;

// Expected state right after "+" for one kind: columns 0 to 9, the column 10 colour spec, headings
// 5, 9 and 10, the stroke caption, and whether vtext_align, htext_align and stroke_width are
// visible.
struct add_case {
    const char* kind;
    QStringList cells;  // Type .. Size; the Color cell is checked apart
    const char* colour;
    const char* heading5;
    const char* heading9;
    const char* heading10;
    const char* stroke_label;
    bool vtext_shown;
    bool htext_shown;
    bool stroke_width_shown;
};

// gtest prints the kind in failure messages instead of the struct's bytes.
void PrintTo(const add_case& c, std::ostream* out) { *out << c.kind; }

class AddRow : public VdWindowTest, public ::testing::WithParamInterface<add_case> {};

// "+" on an empty list with the alignment popups on Left / Left / Bottom.
TEST_P(AddRow, StartsTheKindsCellsHeadingsAndEditors) {
    const add_case& c = GetParam();
    variable_data& w = open();
    add(w, c.kind);
    ASSERT_EQ(w.variable_box->rowCount(), 1);
    // Only the first ten columns are compared here, because the colour spec has its own field.
    EXPECT_EQ(row(w, 0).mid(0, 10), c.cells);
    EXPECT_EQ(cell(w, 0, 10), c.colour);
    const QStringList h = headings(w);
    EXPECT_EQ(h.value(5), c.heading5);
    EXPECT_EQ(h.value(9), c.heading9);
    EXPECT_EQ(h.value(10), c.heading10);
    EXPECT_EQ(w.stroke_label->text(), c.stroke_label);
    EXPECT_EQ(!w.vtext_align->isHidden(), c.vtext_shown);
    EXPECT_EQ(!w.htext_align->isHidden(), c.htext_shown);
    EXPECT_EQ(!w.stroke_width->isHidden(), c.stroke_width_shown);
    // The new row becomes current, and var_add is cleared again once the add has finished.
    EXPECT_EQ(w.crow, 0);
    EXPECT_FALSE(w.var_add);
    EXPECT_EQ(open_cell(w), std::make_pair(0, 1)) << "the X cell is open for typing";
}

// Jpeg and QR Code start with "None" as one colour. Barcode kinds start both colours at "0 0 0 1"
// and hide stroke_width.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AddRow,
    ::testing::Values(add_case{"Text",
                               {"Text", "10", "10", "L", "0", "", "4", "", "Arial*Normal", "10"},
                               "0 0 0 1,None,.25,100,100",
                               "Max.Wd",
                               "Size",
                               "Color",
                               "Stroke Color",
                               false,
                               false,
                               true},
                      add_case{"Text Kern",
                               {"Text Kern", "10", "10", "LL", "0", "5", "4", "", "Arial*Normal", "10"},
                               "0 0 0 1,None,.25,100,100",
                               "Kern",
                               "Size",
                               "Color",
                               "Stroke Color",
                               false,
                               true,
                               true},
                      add_case{"Jpeg",
                               {"Jpeg", "10", "10", "LB", "0", "30", "30", "", "Arial*Normal", "0"},
                               "None,None,.25,100,100",
                               "Width",
                               "Radius",
                               "Outline",
                               "Stroke Color",
                               true,
                               false,
                               true},
                      add_case{"Code 128",
                               {"Code 128", "10", "10", "L", "0", "30", "10", "", "Arial", "10,2,0"},
                               "0 0 0 1,0 0 0 1,.25,100,100",
                               "Width",
                               "S,B,G",
                               "Color",
                               "Barcode Color",
                               false,
                               false,
                               false},
                      add_case{"EAN 13",
                               {"EAN 13", "10", "10", "L", "0", "30", "10", "", "Arial", "8,2,0"},
                               "0 0 0 1,0 0 0 1,.25,100,100",
                               "Width",
                               "S,B,G",
                               "Color",
                               "Barcode Color",
                               false,
                               false,
                               false},
                      add_case{"UPC A",
                               {"UPC A", "10", "10", "L", "0", "30", "10", "", "Arial", "8,2,0"},
                               "0 0 0 1,0 0 0 1,.25,100,100",
                               "Width",
                               "S,B,G",
                               "Color",
                               "Barcode Color",
                               false,
                               false,
                               false},
                      add_case{"Code 39",
                               {"Code 39", "10", "10", "L", "0", "30", "10", "", "Arial", "10,2,0"},
                               "0 0 0 1,0 0 0 1,.25,100,100",
                               "Width",
                               "S,B,G",
                               "Color",
                               "Barcode Color",
                               false,
                               false,
                               false},
                      add_case{"Code i25",
                               {"Code i25", "10", "10", "L", "0", "30", "10", "", "Arial", "10,2,0"},
                               "0 0 0 1,0 0 0 1,.25,100,100",
                               "Width",
                               "S,B,G",
                               "Color",
                               "Barcode Color",
                               false,
                               false,
                               false},
                      add_case{"QR Code",
                               {"QR Code", "10", "10", "LB", "0", "30", "30", "", "Arial*Normal", "0,2,2"},
                               "None,0 0 0 1,.25,100,100",
                               "Width",
                               "S,B,G",
                               "Color",
                               "Stroke Color",
                               true,
                               false,
                               true},
                      add_case{"Line",
                               {"Line", "10", "10", "L", "0", "30", "", "", "Arial*Normal", "10"},
                               "0 0 0 1,None,.25,100,100",
                               "Length",
                               "Size",
                               "Outline",
                               "Stroke Color",
                               false,
                               false,
                               true},
                      add_case{"Rectangle",
                               {"Rectangle", "10", "10", "LB", "0", "30", "30", "", "Arial*Normal", "10,2"},
                               "0 0 0 1,None,.25,100,100",
                               "Width",
                               "S,Rad",
                               "Outline",
                               "Stroke Color",
                               true,
                               false,
                               true},
                      add_case{"Circle",
                               {"Circle", "10", "10", "LB", "0", "30", "30", "", "Arial*Normal", "0"},
                               "0 0 0 1,None,.25,100,100",
                               "X-Axis",
                               "Size",
                               "Outline",
                               "Stroke Color",
                               true,
                               false,
                               true}),
    [](const auto& info) {
        // gtest test names may hold only letters, digits and underscores, so the spaces in kinds
        // such as "Text Kern" are removed.
        std::string name = info.param.kind;
        std::erase(name, ' ');
        return name;
    });

TEST_F(FieldListTest, AddingKeepsTheCurrentRowAndTakesThePopupsLetters) {
    variable_data& w = open();
    add(w, "Text");
    add(w, "Text");
    add(w, "Text");
    w.variable_box_CellClick(1, 0);
    w.text_color_picker->set_color("Red");
    // Row 1 is made distinct so the add below can be shown to leave it alone.
    ASSERT_EQ(cell(w, 1, 10), "0 1 1 0,None,.25,100,100");

    // Popup indices 1 and 2 mean Centre and Right. A Text Kern row takes one letter from
    // mtext_align and one from htext_align, giving "CR".
    w.mtext_align->setCurrentIndex(1);
    w.htext_align->setCurrentIndex(2);
    add(w, "Text Kern");
    // The new row is appended as row 3 and becomes current.
    EXPECT_EQ(w.crow, 3);
    EXPECT_EQ(cell(w, 3, 3), "CR");
    EXPECT_EQ(cell(w, 1, 10), "0 1 1 0,None,.25,100,100") << "row 1 keeps its colour";
    EXPECT_EQ(cell(w, 1, 8), "Arial*Normal");
}

// A default font stored on another machine is shown and given to new rows,
// never an empty face the run would fill in without a word.
TEST_F(FieldListTest, AMissingDefaultFontIsStillTheFaceOfNewRows) {
    // The default face is not in font_name's list, so the popup shows no row and carries the name
    // as placeholder text.
    Module1::default_font = "Frutiger";
    variable_data& w = open();
    EXPECT_EQ(w.font_name->currentIndex(), -1);
    EXPECT_EQ(w.font_name->placeholderText(), "Frutiger");
    add(w, "Text");
    // A Text row stores face*style with Normal, while a barcode row stores the face alone.
    EXPECT_EQ(cell(w, 0, 8), "Frutiger*Normal");
    add(w, "Code 128");
    EXPECT_EQ(cell(w, 1, 8), "Frutiger");

    // Picking an installed face sets the row's face, not the default font.
    choose("font_name", "Courier");
    // Picking a face rewrites the current row's font cell, here the Code 128 row, with a style
    // added. Module1::default_font stays as set.
    EXPECT_EQ(cell(w, 1, 8), "Courier*Normal");
    EXPECT_EQ(Module1::default_font, "Frutiger");
}

TEST_F(FieldListTest, DuplicateAppendsACopyWithoutTextAndLoadsTheSource) {
    variable_data& w = open();
    add(w, "Circle");
    w.variable_box->item(0, 7)->setText("Hello");
    add(w, "Text");
    add(w, "Text");
    w.variable_box_CellClick(0, 0);
    // PushButton4_Action duplicates the current row. The copy is appended at the end with its Text
    // cell emptied, becomes current with its X cell open, and shows the source kind's headings.
    w.PushButton4_Action();
    ASSERT_EQ(w.variable_box->rowCount(), 4);
    QStringList expected = row(w, 0);
    expected[7] = "";
    EXPECT_EQ(row(w, 3), expected);
    EXPECT_EQ(cell(w, 0, 7), "Hello");
    EXPECT_EQ(w.crow, 3);
    EXPECT_EQ(open_cell(w), std::make_pair(3, 1));
    EXPECT_EQ(headings(w).value(5), "X-Axis");
    EXPECT_FALSE(w.vtext_align->isHidden());

    // The second duplicate copies row 3, the new current row, so row 4 also has an empty Text
    // cell.
    w.PushButton4_Action();
    EXPECT_EQ(w.variable_box->rowCount(), 5);
    EXPECT_EQ(cell(w, 4, 7), "");
}

TEST_F(FieldListTest, DuplicateOrDeleteWithoutACurrentRowChangesNothing) {
    variable_data& w = open();
    // With no rows crow is -1. Duplicate, delete and both arrows then return without adding a row
    // or setting var_add.
    w.PushButton4_Action();
    w.PushButton2_Action();
    w.UpDownArrows1_Up();
    w.UpDownArrows1_Down();
    EXPECT_EQ(w.variable_box->rowCount(), 0);
    EXPECT_EQ(w.crow, -1);
    EXPECT_FALSE(w.var_add);
}

// Rows A, B, C: the arrows move the current row with every cell.
TEST_F(FieldListTest, ArrowsMoveTheCurrentRowWithAllItsCells) {
    variable_data& w = open();
    for (const char* text : {"A", "B", "C"}) {
        add(w, "Text");
        w.variable_box->item(w.crow, 7)->setText(text);
    }
    // Row B gets its own colour spec so the test can see that column 10 moves with the row.
    w.variable_box->item(1, 10)->setText("0 1 0 0,None,.25,100,100");
    auto texts = [&] { return QStringList{cell(w, 0, 7), cell(w, 1, 7), cell(w, 2, 7)}; };
    w.variable_box_CellClick(1, 0);

    // Up swaps the current row with the one above, and crow follows it. A second Up at the top
    // changes nothing.
    w.UpDownArrows1_Up();
    EXPECT_EQ(texts(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(w.crow, 0);
    EXPECT_EQ(cell(w, 0, 10), "0 1 0 0,None,.25,100,100");
    w.UpDownArrows1_Up();
    EXPECT_EQ(texts(), (QStringList{"B", "A", "C"}));
    w.UpDownArrows1_Down();
    EXPECT_EQ(texts(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(w.crow, 1);
    // Down moves B to the last row. Both crow and the table's own current row follow; a further
    // Down at the bottom is ignored.
    w.UpDownArrows1_Down();
    EXPECT_EQ(texts(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(w.crow, 2);
    EXPECT_EQ(w.variable_box->currentRow(), 2);
    w.UpDownArrows1_Down();
    EXPECT_EQ(texts(), (QStringList{"A", "C", "B"}));
}

// "-" on B of A, B, C: C moves up and is loaded into the editors, so the next
// colour change goes into C with C's own values, not the removed B's.
TEST_F(FieldListTest, DeleteLoadsTheRowThatMovesUp) {
    variable_data& w = open();
    for (const char* text : {"A", "B", "C"}) {
        add(w, "Text");
        w.variable_box->item(w.crow, 7)->setText(text);
    }
    // B and C get different specs, so the editors show which row was loaded after the delete.
    w.variable_box->item(1, 10)->setText("0 1 1 0,None,2,50,50");
    w.variable_box->item(2, 10)->setText("1 0 0 0,None,.5,80,100");
    w.variable_box_CellClick(1, 0);
    ASSERT_EQ(w.stroke_width->text(), "2");

    // Deleting B moves C up to index 1 and loads C's spec: stroke width ".5" and fill opacity "80"
    // replace B's "2" and "50".
    w.PushButton2_Action();
    EXPECT_EQ(w.variable_box->rowCount(), 2);
    EXPECT_EQ(w.crow, 1);
    EXPECT_EQ(w.stroke_width->text(), ".5");
    EXPECT_EQ(w.fill_opacity->text(), "80");
    w.stroke_color_picker->set_color("Red");
    // The stroke change keeps C's own text colour "1 0 0 0" and opacities, showing that C's values
    // were loaded.
    EXPECT_EQ(cell(w, 1, 10), "1 0 0 0,0 1 1 0,.5,80,100");

    // Deleting the last row leaves crow at 1, past the single row left.
    w.PushButton2_Action();
    ASSERT_EQ(w.variable_box->rowCount(), 1);
    EXPECT_EQ(w.crow, 1) << "names no row now";
    const QStringList a = row(w, 0);
    // A colour, a font style, an opacity and another "-" all find no row at crow 1, so row 0 must
    // be unchanged.
    w.text_color_picker->set_color("Blue");
    w.font_type->setCurrentIndex(1);
    w.fill_opacity->setText("10");
    w.PushButton2_Action();
    EXPECT_EQ(row(w, 0), a) << "nothing written without a current row";
}

// The row "-" loads shows its own kind's headings, popups and caption, not
// those of the row that was removed.
TEST_F(FieldListTest, DeleteShowsTheLoadedRowsKindHeadings) {
    const std::pair<const char*, const char*> cases[] = {
        {"Circle", "Code 128"}, {"Code 128", "Circle"}, {"Text Kern", "QR Code"}, {"Line", "Text"}};
    for (const auto& [removed, loaded] : cases) {
        SCOPED_TRACE(std::string(removed) + " removed, " + loaded + " loaded");
        variable_data& w = open();
        add(w, removed);
        add(w, loaded);
        // The comma operator clicks row 1 first and then reads its headings, so these are the
        // loaded kind's headings.
        const QStringList loaded_headings = (w.variable_box_CellClick(1, 0), headings(w));
        const QString caption = w.stroke_label->text();
        const bool vtext = !w.vtext_align->isHidden(), htext = !w.htext_align->isHidden();
        // Clicking row 0 makes the kind to be removed current, so its headings are showing when
        // "-" is pressed.
        w.variable_box_CellClick(0, 1);
        w.PushButton2_Action();
        ASSERT_EQ(w.variable_box->rowCount(), 1);
        EXPECT_EQ(cell(w, 0, 0), loaded);
        EXPECT_EQ(headings(w), loaded_headings);
        EXPECT_EQ(w.stroke_label->text(), caption);
        EXPECT_EQ(!w.vtext_align->isHidden(), vtext);
        EXPECT_EQ(!w.htext_align->isHidden(), htext);
        // Processes the DeferredDelete events posted by close before the next iteration calls
        // open().
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "-" on the last row leaves `crow` on no row and the editors as they were,
// but the rows left are not shown under the removed kind's headings.
TEST_F(FieldListTest, DeletingTheLastRowShowsTheRowsLeftUnderTheirHeadings) {
    variable_data& w = open();
    add(w, "Code 128");
    // Clicking the Code 128 row captures its headings. Adding Circle then makes Circle current
    // with its own headings, caption and stroke colour.
    w.variable_box_CellClick(0, 0);
    const QStringList code128 = headings(w);
    add(w, "Circle");
    const QString caption = w.stroke_label->text();
    const QString stroke = w.stroke_col->text();
    ASSERT_NE(headings(w), code128);

    // Removing Circle, the last row, puts the headings back to Code 128's. The colour editors and
    // caption keep Circle's values.
    w.PushButton2_Action();
    ASSERT_EQ(w.variable_box->rowCount(), 1);
    EXPECT_EQ(w.crow, 1) << "names no row";
    EXPECT_EQ(headings(w), code128);
    EXPECT_EQ(w.stroke_label->text(), caption) << "the editors keep the removed row's values";
    EXPECT_EQ(w.stroke_col->text(), stroke);
    EXPECT_EQ(row(w, 0)[0], "Code 128");
}

TEST_F(FieldListTest, NewEmptiesTheListAndResetsTheColourEditors) {
    variable_data& w = open();
    add(w, "Code 128");
    // Code 128 hid stroke_width. New must show it again with its ".25" default.
    ASSERT_TRUE(w.stroke_width->isHidden());
    w.fill_opacity->setText("40");
    // PushButton3_Action empties the list and resets headings, caption, pickers and opacity to the
    // values an empty window shows.
    w.PushButton3_Action();
    EXPECT_EQ(w.variable_box->rowCount(), 0);
    EXPECT_FALSE(w.stroke_width->isHidden());
    EXPECT_EQ(w.stroke_width->text(), ".25");
    EXPECT_EQ(w.stroke_label->text(), "Stroke Color");
    EXPECT_EQ(headings(w).value(5), "Kern");
    EXPECT_EQ(w.text_color_picker->currentText(), "Black");
    EXPECT_EQ(w.stroke_color_picker->currentText(), "None");
    EXPECT_EQ(w.text_col->text(), "0 0 0 1");
    EXPECT_EQ(w.stroke_col->text(), "None");
    EXPECT_EQ(w.fill_opacity->text(), "100");
    EXPECT_EQ(w.fill_opacity_slider->value(), 100);
}

// Typing into an open cell, key by key, as the operator does.
void type_into(variable_data& w, int r, int c, const QString& text) {
    w.variable_box_CellClick(r, c);
    QLineEdit* field =
        qobject_cast<QLineEdit*>(w.variable_box->indexWidget(w.variable_box->model()->index(r, c)));
    // A fatal assertion inside a void helper returns only from the helper, and the calling test
    // goes on.
    ASSERT_NE(field, nullptr) << "cell " << r << "," << c << " is open";
    field->selectAll();
    if (text.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(field, &del);
    }
    for (QChar ch : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &key);
    }
}

// One typed edit. expect_column is a cell derived from it, and popup is an alignment popup found
// by name whose shown text is popup_row.
struct edit_case {
    const char* name;
    const char* kind;
    int column;
    const char* typed;
    int expect_column;  // a derived cell, or -1
    const char* expect_text;
    const char* popup;  // an alignment popup, or null
    const char* popup_row;
};

void PrintTo(const edit_case& c, std::ostream* out) { *out << c.name; }

class EditCell : public VdWindowTest, public ::testing::WithParamInterface<edit_case> {};

TEST_P(EditCell, KeepsTheDerivedCellsAndPopupsInStep) {
    const edit_case& c = GetParam();
    variable_data& w = open();
    add(w, c.kind);
    // Both popups start at index 0, so any change the edit makes to them is visible.
    w.mtext_align->setCurrentIndex(0);
    w.vtext_align->setCurrentIndex(0);
    const QStringList before = row(w, 0);
    type_into(w, 0, c.column, c.typed);
    EXPECT_EQ(cell(w, 0, c.column), c.typed);
    QStringList expected = before;
    expected[c.column] = c.typed;
    // The whole row is compared, so only the typed cell and the one derived cell may change.
    if (c.expect_column >= 0) expected[c.expect_column] = c.expect_text;
    EXPECT_EQ(row(w, 0), expected);
    if (c.popup) EXPECT_EQ(find<QComboBox>(c.popup)->currentText(), c.popup_row);
}

// X decides mtext_align: negative gives Right, empty gives Centre, positive gives Left. Y decides
// vtext_align by kind. QR width and height copy each other. EAN 13 and UPC A derive the first Size
// number from the width, and EAN width 30 returns to the default "8,2,0". Code 128 derives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditCell,
    ::testing::Values(edit_case{"XNegative", "Text", 1, "-15", -1, "", "mtext_align", "Right"},
                      edit_case{"XEmpty", "Text", 1, "", -1, "", "mtext_align", "Centre"},
                      edit_case{"XPositive", "Jpeg", 1, "15", -1, "", "mtext_align", "Left"},
                      edit_case{"YNegativeJpeg", "Jpeg", 2, "-20", -1, "", "vtext_align", "Top"},
                      edit_case{"YEmptyKern", "Text Kern", 2, "", -1, "", "vtext_align", "Centre"},
                      edit_case{"YNegativeText", "Text", 2, "-20", -1, "", "vtext_align", "Bottom"},
                      edit_case{"QrWidth", "QR Code", 5, "25", 6, "25", nullptr, nullptr},
                      edit_case{"QrHeight", "QR Code", 6, "40", 5, "40", nullptr, nullptr},
                      edit_case{"EanWidth", "EAN 13", 5, "37.29", 9, "11,2,0", nullptr, nullptr},
                      edit_case{"EanWidthBack", "EAN 13", 5, "30", 9, "8,2,0", nullptr, nullptr},
                      edit_case{"UpcWidth60", "UPC A", 5, "60", 9, "17,2,0", nullptr, nullptr},
                      edit_case{"Code128Width", "Code 128", 5, "50", -1, "", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldListTest, AnEmptyUpcSizeTakesTheDerivedSizeAlone) {
    variable_data& w = open();
    add(w, "UPC A");
    // With an empty Size, the derived value is written alone, without the ",2,0" that follows it
    // in a filled cell.
    w.variable_box->item(0, 9)->setText("");
    type_into(w, 0, 5, "50");
    EXPECT_EQ(cell(w, 0, 9), "14");
}

TEST_F(FieldListTest, CellsTheProgramWritesRunNoEditHandling) {
    variable_data& w = open();
    add(w, "QR Code");
    w.mtext_align->setCurrentIndex(0);
    // setText from code runs no edit handling: the QR height stays 30 and mtext_align stays Left
    // even with a negative X.
    w.variable_box->item(0, 5)->setText("99");
    w.variable_box->item(0, 1)->setText("-5");
    EXPECT_EQ(cell(w, 0, 6), "30");
    EXPECT_EQ(w.mtext_align->currentText(), "Left");
}

struct align_case {
    const char* kind;
    int m, h, v;
    const char* code;
};

TEST_F(FieldListTest, AlignClickWritesTheKindsAnchorCodeAndOpensNothing) {
    // Jpeg takes letters from mtext_align and vtext_align (index 2 gives T), and Text Kern from
    // mtext_align and htext_align. Line, Text and Barcode take only the mtext_align letter.
    const align_case cases[] = {{"Jpeg", 2, 0, 2, "RT"},
                                {"Text Kern", 1, 2, 0, "CR"},
                                {"Line", 0, 0, 2, "L"},
                                {"Text", 2, 1, 2, "R"},
                                {"Barcode", 1, 0, 2, "C"}};
    variable_data& w = open();
    for (const align_case& c : cases) {
        add(w, "Text");
        w.variable_box->item(w.crow, 0)->setText(c.kind);
        // Closes the X editor that "+" opened, so the click on the alignment cell is checked on
        // its own.
        w.variable_box->closePersistentEditor(w.variable_box->item(w.crow, 1));
        w.mtext_align->setCurrentIndex(c.m);
        w.htext_align->setCurrentIndex(c.h);
        w.vtext_align->setCurrentIndex(c.v);
        const QStringList before = row(w, w.crow);
        w.variable_box_CellClick(w.crow, 3);
        QStringList expected = before;
        expected[3] = c.code;
        EXPECT_EQ(row(w, w.crow), expected) << c.kind;
    }
}

TEST_F(FieldListTest, TextClickAppendsTheChosenDataFieldOnce) {
    variable_data& w = open();
    add(w, "Text");
    w.variable_box->item(0, 7)->setText("Dear ");
    // Clicking the Text cell while a field is chosen appends that field in brackets. It also
    // resets field_names to index 0, and the cell stays closed.
    w.field_names->addItems({"name", "city"});
    w.field_names->setCurrentIndex(1);
    w.variable_box_CellClick(0, 7);
    EXPECT_EQ(cell(w, 0, 7), "Dear [name]");
    EXPECT_EQ(w.field_names->currentIndex(), 0);
    EXPECT_NE(open_cell(w), std::make_pair(0, 7));
    // With index 0 chosen, a second click appends nothing and opens the cell for typing.
    w.variable_box_CellClick(0, 7);
    EXPECT_EQ(cell(w, 0, 7), "Dear [name]");
    EXPECT_EQ(open_cell(w), std::make_pair(0, 7));
}

TEST_F(FieldListTest, SelectingLoadsTheRowsFontKindHeadingsAndCaption) {
    variable_data& w = open();
    add(w, "Text");
    add(w, "Code 128");
    add(w, "QR Code");
    w.variable_box->item(0, 8)->setText("Courier*Bold");
    w.variable_type->setCurrentIndex(0);

    // The font cell is split at "*" into the face and style popups. Clicking the Color column
    // loads the row but opens no editor.
    w.variable_box_CellClick(0, 10);
    EXPECT_EQ(w.font_name->currentText(), "Courier");
    EXPECT_EQ(w.font_type->currentText(), "Bold");
    EXPECT_EQ(cell(w, 0, 8), "Courier*Bold");
    EXPECT_EQ(editor(w, 0, 10), nullptr) << "the Color cell opens nothing";

    // A barcode row clears the style popup and keeps a face-only font cell. It shows the barcode
    // headings and the Barcode Color caption, and hides both alignment popups.
    w.variable_box_CellClick(1, 0);
    EXPECT_EQ(w.font_type->currentIndex(), -1) << "a barcode keeps the face alone";
    EXPECT_EQ(cell(w, 1, 8), "Arial");
    EXPECT_EQ(headings(w).mid(9), (QStringList{"S,B,G", "Bar Code Color"}));
    EXPECT_EQ(w.stroke_label->text(), "Barcode Color");
    EXPECT_TRUE(w.vtext_align->isHidden());
    EXPECT_TRUE(w.htext_align->isHidden());

    // Clicking the QR row after the barcode row leaves the caption at "Barcode Color", while
    // vtext_align shows again and heading 10 reads "Color".
    w.variable_box_CellClick(2, 0);
    EXPECT_EQ(w.stroke_label->text(), "Barcode Color");
    EXPECT_FALSE(w.vtext_align->isHidden());
    EXPECT_EQ(headings(w).value(10), "Color");
}

TEST_F(FieldListTest, FontPopupsRewriteOnlyTheCurrentRowsFontCell) {
    variable_data& w = open();
    add(w, "Text");
    add(w, "Text");
    add(w, "Code 128");
    w.variable_box_CellClick(1, 0);
    // Style index 1 is Bold and face index 0 is Courier. Each change rewrites only the current
    // row's font cell.
    w.font_type->setCurrentIndex(1);
    EXPECT_EQ(cell(w, 1, 8), "Arial*Bold");
    w.font_name->setCurrentIndex(0);
    EXPECT_EQ(cell(w, 1, 8), "Courier*Bold");
    EXPECT_EQ(cell(w, 0, 8), "Arial*Normal");

    w.variable_box_CellClick(2, 0);
    // On the Code 128 row, picking a style writes face*style, although that row held the face
    // alone.
    w.font_type->setCurrentIndex(2);
    EXPECT_EQ(cell(w, 2, 8), "Arial*Italic");
}

// A face that is not installed shows no row; picking a style keeps it.
TEST_F(FieldListTest, AStyleChangeKeepsAFaceThatIsNotInstalled) {
    variable_data& w = open();
    add(w, "Text");
    w.variable_box->item(0, 8)->setText("Frutiger*Normal");
    w.variable_box_CellClick(0, 0);
    // The face is not installed, so the face popup shows no row. The style change still keeps
    // Frutiger in the cell.
    EXPECT_EQ(w.font_name->currentIndex(), -1);
    EXPECT_EQ(cell(w, 0, 8), "Frutiger*Normal");
    w.font_type->setCurrentIndex(2);
    EXPECT_EQ(cell(w, 0, 8), "Frutiger*Italic");
}

}  // namespace
