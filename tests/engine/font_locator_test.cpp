// The list of families the writer can embed, and what fontconfig sets a name
// in, checked against fc-list on the fonts installed here.
#include "engine/font_locator.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace {

// fc-list's own account: families with a face of a format the writer embeds
// (TrueType; CFF kept in an OpenType file, .otf or a collection such as the
// CJK faces' .ttc), by their first name.
QSet<QString> fcListFamilies() {
    QProcess fcList;
    fcList.start(QStringLiteral("fc-list"),
                 {QStringLiteral("--format"), QStringLiteral("%{family[0]}\t%{fontformat}\t%{file}\n")});
    if (!fcList.waitForFinished(30000)) return {};
    QSet<QString> families;
    for (const QString& line : QString::fromUtf8(fcList.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.split('\t');
        if (fields.size() != 3) continue;
        const QString suffix = QFileInfo(fields[2]).suffix().toLower();
        if (fields[1] == "TrueType" ||
            (fields[1] == "CFF" && (suffix == "otf" || suffix == "ttc" || suffix == "otc")))
            families.insert(fields[0]);
    }
    return families;
}

TEST(EmbeddableFamilies, AreTheInstalledFamiliesOnceEachSortedAndUntagged) {
    const QStringList families = embeddableFamilies();
    ASSERT_FALSE(families.isEmpty());
    QSet<QString> seen;
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString& family = families[i];
        EXPECT_FALSE(family.contains('[')) << family.toStdString();  // no foundry tag
        EXPECT_EQ(family, family.trimmed());
        EXPECT_FALSE(seen.contains(family.toCaseFolded())) << "twice: " << family.toStdString();
        seen.insert(family.toCaseFolded());
        if (i > 0) {
            EXPECT_LT(families[i - 1].compare(family, Qt::CaseInsensitive), 0) << family.toStdString();
        }
    }
    for (const char* family : {"C059", "Nimbus Sans", "Nimbus Roman", "P052", "URW Bookman", "Z003",
                               "Liberation Sans", "DejaVu Sans", "Open Sans"})
        EXPECT_TRUE(families.contains(family)) << family;
    const QSet<QString> listed(families.begin(), families.end());
    EXPECT_EQ(listed, fcListFamilies());
}

TEST(EmbeddableFamilies, EachPrintsAsItselfAndOnlyFromFilesTheWriterEmbeds) {
    for (const QString& family : embeddableFamilies()) {
        EXPECT_EQ(matchedFamily(family), family);
        EXPECT_EQ(substituteFamily(family), QString()) << family.toStdString();
        for (const FontLocation& location : locateFont(family, 700, true)) {
            const QString suffix = QFileInfo(location.path).suffix().toLower();
            EXPECT_TRUE(suffix == "ttf" || suffix == "otf" || suffix == "ttc") << location.path.toStdString();
        }
    }
}

TEST(SubstituteFamily, NamesTheFamilyUsedOnlyForANameThatIsNotInstalled) {
    const struct {
        const char* asked;
        const char* used;
    } cases[] = {
        {"Arial", "Liberation Sans"},  // the metric twins fontconfig knows
        {"Helvetica", "Nimbus Sans"},
        {"Courier", "Nimbus Mono PS"},
        {"Liberation Sans", ""},
        {"liberation sans", ""},  // fontconfig ignores letter case and blanks
        {"LiberationSans", ""},
        {" C059 ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(substituteFamily(c.asked), c.used) << c.asked;
    const QString fallback = substituteFamily("No Such Face");
    EXPECT_TRUE(embeddableFamilies().contains(fallback)) << fallback.toStdString();
}

}  // namespace
