/*
 * Scans rows from the end, stopping at the first hit; the placeholder is cleared whenever a row
 * matches.
 */
#include "controls/font_popup.h"

#include <QComboBox>

void font_popup::show_font(QComboBox* popup, const QString& name) {
    int row = -1;
    for (int i = popup->count() - 1; i >= 0 && row < 0; --i) {
        if (popup->itemText(i).compare(name, Qt::CaseInsensitive) == 0) row = i;
    }
    popup->setPlaceholderText(row < 0 ? name : QString());
    popup->setCurrentIndex(row);
}
