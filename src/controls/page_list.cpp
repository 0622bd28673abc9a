#include "controls/page_list.h"

#include "shared/bounded_number.h"
#include "shared/units.h"

#include <QKeyEvent>

#include <cmath>

namespace {

// Whole page number from a range bound: fraction dropped toward zero, kept in a
// range where the arithmetic below cannot overflow.
qint64 whole_page(const QString& bound) {
    constexpr qint64 limit = 1'000'000'000'000'000;
    return Module1::bounded_whole(bound, -limit, limit);
}

void append_page(QString& out, qint64 page) {
    out += QString::number(page);
    out += ',';
}

void append_every(QString& out, qint64 first, qint64 step, qint64 count) {
    for (qint64 p = first; p <= count; p += step) append_page(out, p);
}

void append_range(QString& out, const QString& item, qint64 count) {
    const QStringList parts = item.split('-');
    const qint64 first = whole_page(parts.value(0));
    qint64 last = whole_page(parts.value(1));
    // A range stops at the page count: callers only look at pages 1 to the
    // count, and a slip such as "1-2000000000" must not list every number.
    if (last > count) last = count;
    for (qint64 p = first; p <= last; ++p) append_page(out, p);
}

}  // namespace

page_list::page_list(QWidget* parent) : QLineEdit(parent) {}

page_list::page_list(const QString& name, QWidget* parent) : page_list(parent) { setObjectName(name); }

QString page_list::pages(qint64 count) const { return pages(text(), count); }

QString page_list::pages(const QString& text, qint64 count) {
    QString t = text;
    t.remove(' ');
    if (t.isEmpty()) return QString();

    QString out = ",";
    auto is = [&t](const char* word) { return t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; };
    if (is("Odd")) {
        append_every(out, 1, 2, count);
    } else if (is("Even")) {
        append_every(out, 2, 2, count);
    } else if (is("All") || is("Right,Left") || is("Bottom,Top")) {
        append_every(out, 1, 1, count);
    } else {
        for (const QString& item : t.split(',')) {
            if (item.contains('-')) {
                append_range(out, item, count);
            } else {
                out += item;
                out += ',';
            }
        }
    }
    return out;
}

QString page_list::shortcut_word(const QString& key_text) {
    const QString key = key_text.toLower();
    if (key == "o") return "Odd";
    if (key == "e") return "Even";
    if (key == "r") return "Right,Left";
    if (key == "b") return "Bottom,Top";
    return QString();
}

void page_list::Event_KeyUp(const QString& key_text) {
    const QString word = shortcut_word(key_text);
    if (!word.isEmpty()) setText(word);
}

void page_list::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    // Holding a key repeats its press and release; the word is written once when
    // the key really comes up.
    if (!event->isAutoRepeat()) Event_KeyUp(event->text());
}
