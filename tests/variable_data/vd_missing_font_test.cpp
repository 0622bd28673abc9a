// A face named on another machine and not installed here: the window keeps
// the name, and the run says once which face printed instead.
#include "engine/font_locator.h"
#include "engine/pdf_engine.h"
#include "support/pdf_fixtures.h"
#include "support/pdf_inspect.h"
#include "support/temp_folder.h"
#include "vd_window_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

class VdMissingFontTest : public VdWindowTest {
protected:
    void SetUp() override {
        VdWindowTest::SetUp();
        Module1::fonts = embeddableFamilies();
        Module1::default_font = "Liberation Sans";
        Module1::pdfo = &engine;
        variable_data::set_text_file_chooser([this](QWidget*, bool, const QString&) { return chosen; });
    }
    void TearDown() override {
        variable_data::set_text_file_chooser({});
        VdWindowTest::TearDown();
        Module1::pdfo = nullptr;
    }

    PdfEngine engine;
    TempFolder folder;
    QString chosen;
};

// Two text rows in "No Such Face" (one bold) on two pages, and a row in an
// installed face: one message for the missing face, and the output is written.
TEST_F(VdMissingFontTest, ASettingsFileNamingAFaceNotInstalledSaysSoOnceAndWrites) {
    chosen = folder.file("from_elsewhere.txt");
    QFile settings(chosen);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        "variable_data\r\n"
        "variable_box~Text^20^-15^L^0^*^*^First^No Such Face*Normal^12^0 0 0 1,None,.25,100,100"
        "#Text^20^-30^L^0^*^*^Second^no such face*Bold^12^0 0 0 1,None,.25,100,100"
        "#Text^20^-45^L^0^*^*^Third^DejaVu Sans*Normal^12^0 0 0 1,None,.25,100,100"
        "|num_start~1|odd_even~0,0,1,0\r\n");
    settings.close();
    const QString input = folder.file("two.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 2));

    variable_data& w = open();
    w.load_settings->click();
    ASSERT_EQ(w.variable_box->rowCount(), 3);
    // The last row loaded into the editors; the first keeps its stored face.
    w.variable_box_CellClick(0, 0);
    EXPECT_EQ(w.font_name->currentIndex(), -1);
    EXPECT_EQ(w.font_name->placeholderText(), "No Such Face");
    EXPECT_EQ(cell(w, 0, 8), "No Such Face*Normal");

    const QString used = substituteFamily("No Such Face");
    ASSERT_FALSE(used.isEmpty());
    w.action_button_DropObject({input});
    EXPECT_EQ(messages, QStringList{"Font No Such Face is not installed; " + used + " was used."});
    const QString output = folder.file("two_variable.pdf");
    ASSERT_TRUE(QFileInfo::exists(output));
    EXPECT_EQ(pdf_inspect::pageCount(output), 2);
    EXPECT_TRUE(pdf_inspect::pageText(output, 2).contains("First"));
    EXPECT_TRUE(pdf_inspect::pageText(output, 2).contains("Third"));

    // A second run says it again: once per run, not once per program.
    messages.clear();
    w.action_button_DropObject({input});
    EXPECT_EQ(messages.size(), 1);
}

}  // namespace
