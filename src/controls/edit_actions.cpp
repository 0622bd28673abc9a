/*
 * Sends an editing command to the focused widget according to its type. A one-line field goes
 * through apply_line, and the two multi-line editors share the apply_area template, which uses
 * only member names both classes provide.
 */
#include "controls/edit_actions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace edit_actions {
namespace {

void apply_line(Kind kind, QLineEdit* field) {
    switch (kind) {
        case Kind::Undo:
            field->undo();
            break;
        case Kind::Cut:
            field->cut();
            break;
        case Kind::Copy:
            field->copy();
            break;
        case Kind::Paste:
            field->paste();
            break;
        // Delete removes the selection only; without one it must not eat a character.
        case Kind::Delete:
            if (field->hasSelectedText() && !field->isReadOnly()) field->del();
            break;
        case Kind::SelectAll:
            field->selectAll();
            break;
    }
}

template <typename Area>
void apply_area(Kind kind, Area* area) {
    switch (kind) {
        case Kind::Undo:
            area->undo();
            break;
        case Kind::Cut:
            area->cut();
            break;
        case Kind::Copy:
            area->copy();
            break;
        case Kind::Paste:
            area->paste();
            break;
        case Kind::Delete:
            if (!area->isReadOnly()) {
                // textCursor gives a copy, so it is set back to make the editor take its new
                // position. With no selection, removeSelectedText removes nothing, so here Delete
                // never takes a character.
                QTextCursor cursor = area->textCursor();
                cursor.removeSelectedText();
                area->setTextCursor(cursor);
            }
            break;
        case Kind::SelectAll:
            area->selectAll();
            break;
    }
}

}  // namespace

bool apply(Kind kind, QWidget* target) {
    // A null target, or a widget of none of the three types, fails every cast, and the function
    // returns false without acting.
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        apply_line(kind, field);
        return true;
    }
    if (auto* area = qobject_cast<QTextEdit*>(target)) {
        apply_area(kind, area);
        return true;
    }
    if (auto* area = qobject_cast<QPlainTextEdit*>(target)) {
        apply_area(kind, area);
        return true;
    }
    return false;
}

}  // namespace edit_actions
