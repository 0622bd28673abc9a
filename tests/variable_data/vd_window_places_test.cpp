// Where the controls of the variable-data window stand and whether they show,
// on a shown window whose tab panel has been laid out, in window coordinates
// as the form gives them.
#include "support/temp_folder.h"
#include "vd_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

class VdPlacesTest : public VdWindowTest {
protected:
    void SetUp() override {
        VdWindowTest::SetUp();
        variable_data::set_text_file_chooser([this](QWidget*, bool, const QString&) { return chosen; });
    }
    void TearDown() override {
        variable_data::set_text_file_chooser({});
        VdWindowTest::TearDown();
    }
    variable_data& shown() {
        variable_data& w = open();
        w.show();
        QCoreApplication::processEvents();
        return w;
    }
    static QRect in_window(const QWidget* control, const variable_data& w) {
        return QRect(control->mapTo(&w, QPoint(0, 0)), control->size());
    }
    static void visit_pdf_view(variable_data& w) {
        w.TabPanel1()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        w.TabPanel1()->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }

    TempFolder folder;
    QString chosen;
};

TEST_F(VdPlacesTest, FrameHasItsHelpButtonAndACentredNotice) {
    variable_data& w = shown();
    EXPECT_EQ(in_window(w.help_button(), w), QRect(785, 20, 50, 19));
    EXPECT_EQ(w.help_button()->text(), "HELP");
    EXPECT_EQ(in_window(w.copyright_label(), w), QRect(705, 560, 141, 20));
    EXPECT_EQ(w.copyright_label()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(w.copyright_label()->text(), "(c) test");
}

// "Skip First Page" is read by no run: it never shows, whatever the page
// selection, and is never left ticked.
TEST_F(VdPlacesTest, SkipFirstPageNeverShows) {
    variable_data& w = shown();
    EXPECT_FALSE(w.first_page->isVisible());
    for (const int mode : {0, 1, 2, 3, 2, 0}) {
        w.first_page->setChecked(true);
        w.odd_even(mode)->setChecked(true);
        EXPECT_FALSE(w.first_page->isVisible()) << mode;
        EXPECT_FALSE(w.first_page->isChecked()) << mode;
    }
    visit_pdf_view(w);
    EXPECT_FALSE(w.first_page->isVisible());
}

TEST_F(VdPlacesTest, DataButtonStandsWhereTheFormPutsIt) {
    const QRect left(495, 151, 115, 20), right(725, 151, 115, 20);
    variable_data& w = shown();
    EXPECT_EQ(in_window(w.data_button, w), left);

    chosen = folder.file("names.txt");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name\tcity\nAnn\tOslo\n");
    file.close();
    answers = {true};
    w.data_button->click();
    ASSERT_EQ(w.data_button->text(), "Clear Data File");
    EXPECT_EQ(in_window(w.data_button, w), right);
    // Whole inside the tab panel, clear of the field popup.
    EXPECT_TRUE(w.TabPanel1()->geometry().contains(in_window(w.data_button, w)));
    EXPECT_FALSE(in_window(w.data_button, w).intersects(in_window(w.field_names, w)));
    visit_pdf_view(w);
    EXPECT_EQ(in_window(w.data_button, w), right);
    EXPECT_FALSE(in_window(w.data_button, w).intersects(in_window(w.field_names, w)));

    w.data_button->click();
    ASSERT_EQ(w.data_button->text(), "Select Data File");
    EXPECT_EQ(in_window(w.data_button, w), left);
    visit_pdf_view(w);
    EXPECT_EQ(in_window(w.data_button, w), left);
}

}  // namespace
