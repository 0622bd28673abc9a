/*
 * Describes the file types known to the dialogs and drop targets as function-local statics built
 * on first use. From them it derives extension matching, glob patterns and file-dialog filter
 * strings. Lookups walk a family's types() list in creation order and take the first type whose
 * extension ends the file name.
 */
#include "controls/file_types.h"

namespace {

file_type make(const char* name, const char* extensions, const char* mac_type, const char* mac_creator,
               const char* identifier, const char* conforms_to) {
    file_type type;
    type.name = QString::fromLatin1(name);
    // Extensions are split at semicolons with empty pieces dropped, so an empty extension string
    // gives a type that matches no name.
    type.extensions = QString::fromLatin1(extensions).split(';', Qt::SkipEmptyParts);
    type.mac_type = QString::fromLatin1(mac_type);
    type.mac_creator = QString::fromLatin1(mac_creator);
    type.type_identifier = QString::fromLatin1(identifier);
    type.conforms_to = QString::fromLatin1(conforms_to);
    return type;
}

const file_type* first_match(const QList<const file_type*>& types, const QString& file_name) {
    for (const file_type* type : types) {
        if (type->matches(file_name)) return type;
    }
    return nullptr;
}

}  // namespace

bool file_type::matches(const QString& file_name) const {
    for (const QString& extension : extensions) {
        // The name must be longer than the extension, so a bare ".pdf" is no PDF, while "a.pdf"
        // and "A.PDF" are.
        if (file_name.size() > extension.size() && file_name.endsWith(extension, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QString file_type::patterns() const {
    QStringList globs;
    for (const QString& extension : extensions) {
        globs << "*" + extension.toLower();
        // An extension with no letters would give the same glob twice, so the upper-case form is
        // added only when it differs.
        if (extension.toUpper() != extension.toLower()) globs << "*" + extension.toUpper();
    }
    return globs.join(' ');
}

QString file_type::name_filter() const { return name + " (" + patterns() + ")"; }

namespace FileTypes1 {

const file_type& Pdf() {
    static const file_type type = make("application/pdf", ".pdf", "PDF ", "prvw", "com.adobe.pdf", "");
    return type;
}

const file_type& Text() {
    static const file_type type = make(
        "text/plain", ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
        "TEXT", "????", "public.text", "");
    return type;
}

const file_type& Template() {
    static const file_type type = make("template", ".stp", "TEXT", "", "public.text", "");
    return type;
}

const file_type& script() {
    static const file_type type = make("script", ".sts", "TEXT", "", "public.text", "");
    return type;
}

const file_type& Jpeg() {
    static const file_type type =
        make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "public.jpeg", "public.image");
    return type;
}

QList<const file_type*> types() { return {&Pdf(), &Text(), &Template(), &script(), &Jpeg()}; }

QString All() {
    QString all;
    for (const file_type* type : types()) all += type->name + ";";
    return all;
}

QString dialog_filter(const QString& type_names) {
    QList<const file_type*> chosen;
    for (const QString& name : type_names.split(';', Qt::SkipEmptyParts)) {
        for (const file_type* type : types()) {
            // A name is compared trimmed and with letter case ignored, and a type asked for twice
            // is listed once.
            if (type->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0 && !chosen.contains(type)) {
                chosen << type;
            }
        }
    }
    QStringList entries;
    // With two or more types a combined entry comes first: "application/pdf;script" gives "All
    // supported files (*.pdf *.PDF *.sts *.STS);;application/pdf (*.pdf *.PDF);;script (*.sts
    // *.STS)".
    if (chosen.size() > 1) {
        QStringList globs;
        for (const file_type* type : chosen) globs << type->patterns();
        entries << "All supported files (" + globs.join(' ') + ")";
    }
    for (const file_type* type : chosen) entries << type->name_filter();
    return entries.join(";;");
}

const file_type* type_of(const QString& file_name) { return first_match(types(), file_name); }

}  // namespace FileTypes1

namespace images {

const file_type& pJpeg() {
    static const file_type type =
        make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw", "public.jpeg", "");
    return type;
}

const file_type& pPng() {
    static const file_type type = make("image/png", ".png", "PNGf", "ogle", "public.png", "");
    return type;
}

const file_type& pImageTiff() {
    static const file_type type = make("image/tiff", ".jfx;.tif;.tiff", "TIFF", "????", "public.tiff", "");
    return type;
}

QList<const file_type*> types() { return {&pJpeg(), &pPng(), &pImageTiff()}; }

// The string is fixed rather than built from types(); it holds the names the three types are made
// with above.
QString All() { return QStringLiteral("image/jpeg;image/png;image/tiff;"); }

bool accepts(const QString& file_name) { return first_match(types(), file_name) != nullptr; }

}  // namespace images
