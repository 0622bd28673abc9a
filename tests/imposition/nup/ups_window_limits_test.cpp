// The n-up window reads its lengths as typed, however long: a sheet or length
// no output can take is refused with its field named and its bounds in the
// form's unit, the earlier output stays. A sheet set whose defaults file
// carries such a length is refused when it is applied, and the form keeps
// what it shows. A margin that puts the pages off the sheet is refused.
#include "engine/pdf_engine.h"
#include "imposition/common/margin_cases.h"
#include "shared/defaults_reader.h"
#include "support/file_bytes.h"
#include "support/file_drag.h"
#include "support/pdf_fixtures.h"
#include "support/temp_folder.h"
#include "ups_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

class UpsLimits : public UpsWindowWithEngineTest {
protected:
    TempFolder folder;
};

TEST_F(UpsLimits, ATypedLengthPastItsBoundsIsRefusedAndTheEarlierOutputStays) {
    const QString page = " makes a page larger than a PDF page can be: at most 5080 mm a side.";
    struct {
        const char* field;
        const char* typed;
        QString message;
    } cases[] = {
        {"sh_wd", "99999999999", "Sheet width" + page},
        {"sh_ht", "100000000000000000000", "Sheet height" + page},
        {"bleed", "10000000000000000000", "Bleed must be from 0 to 5080 mm."},
        {"xg", "5081", "Gutter X must be from 0 to 5080 mm."},
        {"left_margin", "10000000000000000000", "Margin Left must be from 0 to 5080 mm."},
        // A font size, in points whatever the form's unit.
        {"job_desc_size", "10000000000000000000", "Job text size must be from 0 to 14400 pt."},
    };
    const QString input = folder.file("card.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 2, 100, 100));
    const QString output = folder.file("card_ups.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(writeBytes(output, "earlier output"));
        ups& w = open();
        w.columns->setText("3");
        w.rows->setText("2");
        // The print area is as large as the sheet, so only the sheet's own
        // size is in question.
        if (QString(c.field) == "sh_wd") w.prt_wd->setText(c.typed);
        if (QString(c.field) == "sh_ht") w.prt_ht->setText(c.typed);
        field(c.field)->setText(c.typed);
        EXPECT_EQ(field(c.field)->text(), c.typed);
        messages.clear();
        file_drag::drop(w.action_button, {input});
        EXPECT_EQ(messages, QStringList{c.message});
        QFile kept(output);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "earlier output");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"card.pdf", "card_ups.pdf"}));
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::openwindows.clear();
    }
}

TEST_F(UpsLimits, ASheetSetWithATwentyDigitLengthIsRefusedWhenApplied) {
    Module1::defaults_folder = folder.file("defaults.txt");
    ASSERT_TRUE(
        writeBytes(Module1::defaults_folder,
                   "default_font~Arial,Normal,10\r\n"
                   "Huge:type:sheet\rHuge:pref_unit:mm\rHuge:sh_wd:10000000000000000000\rHuge:sh_ht:450\r"
                   "Huge:prt_wd:300\rHuge:prt_ht:440\r\n"
                   "Fine:type:sheet\rFine:pref_unit:in\rFine:sh_wd:12\rFine:sh_ht:18\rFine:prt_wd:11\r"
                   "Fine:prt_ht:17\rFine:bleed_offset:-200.01\r\n"));
    Module1::scan_defaults();
    ASSERT_EQ(Module1::default_group_name, (QStringList{"Huge", "Fine"}));
    ups& w = open();  // opens on the first set
    EXPECT_EQ(
        messages,
        QStringList{"Sheet set Huge: Sheet width makes a page larger than a PDF page can be: at most 5080 "
                    "mm a side."});
    EXPECT_EQ(w.sh_wd->text(), "320.00");  // the form's own opening sheet
    messages.clear();
    choose("set_names", "Fine");
    // The set is in inches, the form in millimetres.
    EXPECT_EQ(messages, QStringList{"Sheet set Fine: Cut Mark offset must be from -5080 to 5080 mm."});
    EXPECT_EQ(w.sh_wd->text(), "320.00");
}

// The bounds are named in the unit the form shows lengths in.
TEST_F(UpsLimits, TheBoundsOfARefusalAreInTheFormsUnit) {
    struct {
        const char* unit;
        const char* gutter;  // just past the bound in that unit
        QString bounds;
        QString largest_side;
    } cases[] = {
        {"mm", "5080.01", "0 to 5080 mm", "5080 mm"},
        {"in", "200.01", "0 to 200 in", "200 in"},
        {"cm", "508.01", "0 to 508 cm", "508 cm"},
        {"pt", "14400.01", "0 to 14400 pt", "14400 pt (200 in)"},
    };
    const QString input = folder.file("card.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 1, 100, 100));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        Module1::pref_unit = c.unit;
        ups& w = open();
        w.xg->setText(c.gutter);
        messages.clear();
        file_drag::drop(w.action_button, {input});
        EXPECT_EQ(messages, QStringList{"Gutter X must be from " + c.bounds + "."});

        w.xg->setText(QString());
        w.sh_wd->setText(c.gutter);
        w.prt_wd->setText(c.gutter);
        messages.clear();
        file_drag::drop(w.action_button, {input});
        EXPECT_EQ(messages, QStringList{"Sheet width makes a page larger than a PDF page can be: at most " +
                                        c.largest_side + " a side."});
        EXPECT_FALSE(QFileInfo::exists(folder.file("card_ups.pdf")));
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Module1::openwindows.clear();
    }
}

TEST_F(UpsLimits, AMarginThatPutsThePagesOffTheSheetIsRefused) {
    const QString input = folder.file("card.pdf");
    ASSERT_TRUE(pdf_fixtures::makePdf(input, 2, 200, 300));
    ups& w = open();
    margin_cases::run_in_window(w, folder.file("card_ups.pdf"), messages,
                                "card_ups.pdf file created with 4 columns and 4 rows.", [&] {
                                    file_drag::drop(w.action_button, {input});
                                    EXPECT_EQ(w.action_button->text(), "Impose Pages");
                                });
}

}  // namespace
