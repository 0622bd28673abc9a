#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Where a face lives on disk: the file and, for a collection, the face in it.
struct FontLocation {
    QString path;
    int index = 0;
};

// Installed faces for a family name, best match first, as fontconfig ranks them
// (so "Arial" finds its metric twin), followed by the program's default faces.
// Only faces the writer can embed are listed: TrueType outlines, and OpenType
// with CFF outlines. `weight` is on the OpenType scale (400 regular, 700 bold).
std::vector<FontLocation> locateFont(const QString& family, int weight, bool italic);

// The family of the face that locateFont(family, 400, false) puts first from
// fontconfig's ranking: the face a regular text set in `family` is embedded
// with ("Liberation Sans" for "Arial" where fontconfig knows that metric
// twin), spelled as embeddableFamilies() spells it. Empty when fontconfig
// offers no face the writer can embed.
QString matchedFamily(const QString& family);

// The family text set in `family` prints in when `family` is not installed:
// the face fontconfig ranks first carries another family name. Empty when the
// face is of `family` (letter case and blanks ignored, as fontconfig matches),
// for an empty name, and when fontconfig offers no face at all.
QString substituteFamily(const QString& family);

// Every installed family with at least one face the writer can embed, each
// once, by the name fontconfig gives it (its English name where it has
// several), sorted alphabetically without regard to letter case. Families
// whose faces are all Type 1 or bitmaps are left out: text set in them would
// print in another face. Asks fontconfig anew on every call.
QStringList embeddableFamilies();
