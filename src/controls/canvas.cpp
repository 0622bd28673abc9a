/*
 * Draws through a callback and turns mouse and drag-and-drop events into signals. The three drag
 * handlers share one filter, dropped, so a drag is accepted on entry, while it moves over the
 * surface and on release by the same rule that decides which paths files_dropped carries.
 */
#include "controls/canvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

canvas::canvas(QWidget* parent) : QWidget(parent) {}

void canvas::paintEvent(QPaintEvent*) {
    // Without a painter callback no QPainter is opened and nothing is drawn.
    if (!on_paint) return;
    QPainter painter(this);
    on_paint(painter);
}

void canvas::mousePressEvent(QMouseEvent* event) { emit mouse_down(event->position().toPoint()); }

void canvas::mouseMoveEvent(QMouseEvent* event) {
    // Moves without a pressed button are no drags.
    if (event->buttons() != Qt::NoButton) emit mouse_drag(event->position().toPoint());
}

void canvas::mouseReleaseEvent(QMouseEvent* event) { emit mouse_up(event->position().toPoint()); }

QStringList canvas::dropped(const QMimeData* data) const {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // Without accepts_file every URL is kept, a remote one as an empty string; with it, only a
        // non-empty path it approves is kept, so remote items are left out.
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        if (!accepts_file || (!path.isEmpty() && accepts_file(path))) paths.append(path);
    }
    return paths;
}

void canvas::dragEnterEvent(QDragEnterEvent* event) {
    if (!dropped(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void canvas::dragMoveEvent(QDragMoveEvent* event) {
    if (!dropped(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void canvas::dropEvent(QDropEvent* event) {
    const QStringList paths = dropped(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit files_dropped(paths);
}
