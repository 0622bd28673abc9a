/*
 * Builds the shared menu bar once and fills its Edit menu from a table. Each item's trigger hands
 * its command kind to edit_actions::apply together with whatever widget has the keyboard focus at
 * that moment, so the items follow the focus rather than any one control.
 */
#include "controls/MenuBar1.h"

#include "controls/edit_actions.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

MenuBar1* MenuBar1::instance() {
    // A QPointer turns null when the bar it watches is deleted, which lets the next call build a
    // replacement instead of returning a dangling pointer.
    static QPointer<MenuBar1> shared;
    if (!shared) shared = new MenuBar1();
    return shared;
}

MenuBar1::MenuBar1() : QMenuBar(nullptr) {
    setObjectName("MenuBar1");
    Untitled0();
}

void MenuBar1::Untitled0() {
    auto* edit_menu = new QMenu("&Edit", this);
    edit_menu->setObjectName("EditMenu");
    edit_menu->menuAction()->setObjectName("EditMenu");
    addMenu(edit_menu);

    struct Entry {
        const char* name;
        const char* text;
        const char* shortcut;  // nullptr for a separator
        edit_actions::Kind kind;
    };
    // A null shortcut marks a separator, whose kind is never read; an empty shortcut, as for
    // Delete, gives an item with no key.
    static const Entry entries[] = {
        {"EditUndo", "&Undo", "Ctrl+Z", edit_actions::Kind::Undo},
        {"UntitledMenu1", "-", nullptr, edit_actions::Kind::Undo},
        {"EditCut", "Cu&t", "Ctrl+X", edit_actions::Kind::Cut},
        {"EditCopy", "&Copy", "Ctrl+C", edit_actions::Kind::Copy},
        {"EditPaste", "&Paste", "Ctrl+V", edit_actions::Kind::Paste},
        {"EditClear", "&Delete", "", edit_actions::Kind::Delete},
        {"UntitledMenu0", "-", nullptr, edit_actions::Kind::Undo},
        {"EditSelectAll", "Select &All", "Ctrl+A", edit_actions::Kind::SelectAll},
    };
    for (const Entry& entry : entries) {
        auto* action = new QAction(edit_menu);
        action->setObjectName(entry.name);
        if (!entry.shortcut) {
            action->setSeparator(true);
        } else {
            action->setText(entry.text);
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
            const edit_actions::Kind kind = entry.kind;
            connect(action, &QAction::triggered, this,
                    [kind] { edit_actions::apply(kind, QApplication::focusWidget()); });
        }
        // The lookup finds edit_menu itself: its menu action shares the name, but it is a QAction
        // and no direct child of the bar.
        findChild<QMenu*>("EditMenu", Qt::FindDirectChildrenOnly)->addAction(action);
    }
}
