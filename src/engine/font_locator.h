#pragma once

#include <QString>

#include <vector>

// Where a face lives on disk: the file and, for a collection, the face in it.
struct FontLocation {
    QString path;
    int index = 0;
};

// Installed faces for a family name, best match first, as fontconfig ranks them
// (so "Arial" finds its metric twin), followed by the program's default faces.
// Only faces with TrueType outlines are listed, because those are what the
// writer embeds. `weight` is on the OpenType scale (400 regular, 700 bold).
std::vector<FontLocation> locateFont(const QString& family, int weight, bool italic);

// The family of the face that locateFont(family, 400, false) puts first from
// fontconfig's ranking: the face a regular text set in `family` is embedded
// with ("Liberation Sans" for "Arial" where fontconfig knows that metric
// twin). Empty when fontconfig offers no TrueType face.
QString matchedFamily(const QString& family);
