#pragma once

#include <QLineEdit>
#include <QtGlobal>

// The field in which the operator names the pages a run acts on: page numbers
// and ranges separated by commas, or one of the words "Odd", "Even", "All",
// "Right,Left", "Bottom,Top". Releasing o, e, r or b fills in the matching word
// at once. The field handles no text or focus change itself, so a window may
// attach its own text-change handler.
class page_list : public QLineEdit {
    Q_OBJECT

public:
    explicit page_list(QWidget* parent = nullptr);
    page_list(const QString& name, QWidget* parent);

    // The field's text expanded for a document of `count` pages (see the static
    // overload).
    QString pages(qint64 count) const;

    // Expands a page list text into "," followed by every selected page and a
    // "," after each, in the order of the items, duplicates kept; the empty
    // text gives the empty text. A caller asks whether page n is selected by
    // searching for ",n,". Items that are no number or range are copied as
    // typed (they then select nothing). A range reaching far beyond `count`
    // stops at `count`, so a typing slip cannot exhaust memory; every page
    // from 1 to `count` it names is still listed.
    static QString pages(const QString& text, qint64 count);

    // The word that releasing `key_text` puts into the field, or "" for none.
    static QString shortcut_word(const QString& key_text);

    void Event_KeyUp(const QString& key_text);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
