#pragma once

#include <QColor>
#include <QPushButton>
#include <QStringList>

// The run button of a PDF module: besides being clicked, it takes files dropped
// on it. While files are dragged over it the caption tells the operator at a
// glance whether the first one is a PDF (green) or not (red); the drag itself is
// never refused, so a wrong file still drops and the run decides what to do.
class pdf_drop_button : public QPushButton {
    Q_OBJECT

public:
    explicit pdf_drop_button(const QString& caption = QString(), QWidget* parent = nullptr);
    // A button the window names (`action_button`, `pdf_view_button`).
    pdf_drop_button(const QString& caption, const QString& name, QWidget* parent);

    QColor caption_color() const;

    // A page viewer's select button takes PDF files only: a drag of other
    // files still shows red but cannot be dropped, and a drop delivers only
    // the PDFs among the items.
    void set_accepts_pdf_only(bool only) { pdf_only_ = only; }
    // A page viewer's select button leaves the caption colour as the drag
    // left it when the files are dropped; only a drag that leaves turns it
    // black again.
    void set_keeps_color_on_drop(bool keep) { keep_color_on_drop_ = keep; }

    static inline const QColor kPdfColor{0x00, 0xFF, 0x00};
    static inline const QColor kOtherColor{0xFF, 0x00, 0x00};
    static inline const QColor kIdleColor{0x00, 0x00, 0x00};

signals:
    // The dropped items in drop order; an item that is no local file gives an
    // empty entry so the run sees where the list went wrong.
    void files_dropped(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void set_caption_color(const QColor& color);
    bool refuses(const QStringList& paths) const;

    bool pdf_only_ = false;
    bool keep_color_on_drop_ = false;
};
