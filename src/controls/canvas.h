#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMimeData;
class QPainter;

// A plain drawing surface of a module window: the window paints it through
// `on_paint` and hears the mouse in the canvas's own coordinates. Dropped
// files arrive only when the window has called setAcceptDrops(true).
class canvas : public QWidget {
    Q_OBJECT

public:
    explicit canvas(QWidget* parent = nullptr);

    // Paints the canvas; called on every repaint while set.
    std::function<void(QPainter&)> on_paint;

    // While set, only files it approves can be dropped, and a drop delivers
    // only those.
    std::function<bool(const QString& path)> accepts_file;

signals:
    void mouse_down(QPoint at);
    void mouse_drag(QPoint at);
    void mouse_up(QPoint at);
    // The dropped items in drop order; an item that is no local file gives an
    // empty entry.
    void files_dropped(const QStringList& paths);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QStringList dropped(const QMimeData* data) const;
};
