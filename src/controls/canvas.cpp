#include "controls/canvas.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

canvas::canvas(QWidget* parent) : QWidget(parent) {}

void canvas::paintEvent(QPaintEvent*) {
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

void canvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void canvas::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths.append(url.isLocalFile() ? url.toLocalFile() : QString());
    event->acceptProposedAction();
    emit files_dropped(paths);
}
