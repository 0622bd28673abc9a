#include "controls/pdf_drop_button.h"

#include "controls/file_types.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPalette>
#include <QUrl>

namespace {

// Every dropped item in order, an empty entry for one that is no local file.
QStringList dropped_paths(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) paths.append(url.isLocalFile() ? url.toLocalFile() : QString());
    return paths;
}

bool carries_a_file(const QStringList& paths) {
    for (const QString& path : paths)
        if (!path.isEmpty()) return true;
    return false;
}

}  // namespace

pdf_drop_button::pdf_drop_button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAcceptDrops(true);
    set_caption_color(kIdleColor);
}

pdf_drop_button::pdf_drop_button(const QString& caption, const QString& name, QWidget* parent)
    : pdf_drop_button(caption, parent) {
    setObjectName(name);
}

QColor pdf_drop_button::caption_color() const { return palette().color(QPalette::ButtonText); }

void pdf_drop_button::set_caption_color(const QColor& color) {
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, color);
    setPalette(pal);
    // The operator is still holding the mouse: show the colour now, not after the drag.
    repaint();
}

bool pdf_drop_button::refuses(const QStringList& paths) const {
    if (!pdf_only_) return false;
    for (const QString& path : paths)
        if (!path.isEmpty() && FileTypes1::Pdf().matches(path)) return false;
    return true;
}

void pdf_drop_button::dragEnterEvent(QDragEnterEvent* event) {
    const QStringList paths = dropped_paths(event->mimeData());
    if (carries_a_file(paths)) {
        // Only the first item is judged; a mixed drop shows what it starts with.
        const bool is_pdf = QFileInfo(paths.first()).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
        set_caption_color(is_pdf ? kPdfColor : kOtherColor);
    }
    event->acceptProposedAction();
}

void pdf_drop_button::dragMoveEvent(QDragMoveEvent* event) {
    // The enter is always taken, so that the leave comes and resets the colour.
    if (refuses(dropped_paths(event->mimeData()))) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void pdf_drop_button::dragLeaveEvent(QDragLeaveEvent* event) {
    set_caption_color(kIdleColor);
    event->accept();
}

void pdf_drop_button::dropEvent(QDropEvent* event) {
    if (!keep_color_on_drop_) set_caption_color(kIdleColor);
    QStringList paths = dropped_paths(event->mimeData());
    if (refuses(paths)) {
        // A refused drop ends the drag with no leave to follow.
        set_caption_color(kIdleColor);
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (pdf_only_) paths.removeIf([](const QString& path) { return !FileTypes1::Pdf().matches(path); });
    if (!carries_a_file(paths)) return;
    emit files_dropped(paths);
}
