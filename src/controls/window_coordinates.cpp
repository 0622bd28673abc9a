#include "controls/window_coordinates.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// Watches one parent (a tab page) and keeps its registered children at their
// window places.
class page_placer : public QObject {
public:
    static constexpr const char* kName = "ov_window_coordinates";

    page_placer(QWidget* page, QWidget* window) : QObject(page), page_(page), window_(window) {
        setObjectName(kName);
        page->installEventFilter(this);
    }

    void add(QWidget* control, const QRect& window_rect) {
        bool known = false;
        for (auto& [placed, rect] : places_) {
            if (placed == control) {
                rect = window_rect;
                known = true;
            }
        }
        if (!known) places_.emplace_back(control, window_rect);
        apply(control, window_rect);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == page_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                 event->type() == QEvent::Show)) {
            std::erase_if(places_, [](const auto& place) { return place.first.isNull(); });
            for (const auto& [control, rect] : places_) apply(control, rect);
        }
        return false;
    }

private:
    void apply(QWidget* control, const QRect& window_rect) {
        if (!window_) return;
        const QPoint origin = page_->mapTo(window_, QPoint(0, 0));
        control->setGeometry(window_rect.translated(-origin));
    }

    QWidget* page_;
    QPointer<QWidget> window_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> places_;
};

}  // namespace

void place_in_window(QWidget* control, QWidget* window, const QRect& window_rect) {
    QWidget* parent = control->parentWidget();
    if (!parent || parent == window) {
        control->setGeometry(window_rect);
        return;
    }
    // The placer has no meta-object of its own, so it is found by its name.
    auto* placer = static_cast<page_placer*>(
        parent->findChild<QObject*>(page_placer::kName, Qt::FindDirectChildrenOnly));
    if (!placer) placer = new page_placer(parent, window);
    placer->add(control, window_rect);
}
