#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The file types the open and save dialogs and the drop targets work with.
struct file_type {
    // Shown in file dialogs and used to name the type in a type list.
    QString name;
    // Each with its dot, e.g. ".pdf".
    QStringList extensions;
    QString mime_type;
    bool imported = true;
    // Carried for completeness of the type description; unused on this platform.
    QString mac_type;
    QString mac_creator;
    QString type_identifier;
    QString conforms_to;

    // True when the file name ends in one of the extensions, letter case ignored.
    bool matches(const QString& file_name) const;
    // Glob patterns for a file dialog ("*.pdf *.PDF"): the dialogs on this
    // platform compare names with letter case, so both spellings are offered.
    QString patterns() const;
    // One file-dialog filter entry: "application/pdf (*.pdf *.PDF)".
    QString name_filter() const;
};

namespace FileTypes1 {

const file_type& Pdf();
const file_type& Text();
const file_type& Template();
const file_type& script();
const file_type& Jpeg();

// The five types in the order they are created.
QList<const file_type*> types();

// "application/pdf;text/plain;template;script;image/jpeg;": every type's name
// followed by ";".
QString All();

// The file-dialog filter for a list of type names separated by ";" (such as
// All()): one entry per known type in the list's order, led by an entry that
// offers all of them together when there are several. Unknown names are left out.
QString dialog_filter(const QString& type_names);

// The type whose extensions the file name carries, or nullptr.
const file_type* type_of(const QString& file_name);

}  // namespace FileTypes1

// The picture types a photo may be dropped as: JPEG, PNG and TIFF.
namespace images {

const file_type& pJpeg();
const file_type& pPng();
const file_type& pImageTiff();

// The three types in the order they are created.
QList<const file_type*> types();

// "image/jpeg;image/png;image/tiff;": the names of the three, each followed by ";".
QString All();

// True when the file name carries an extension of one of the three types.
bool accepts(const QString& file_name);

}  // namespace images
