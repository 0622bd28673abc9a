#include "controls/window_coordinates.h"

#include "controls/caption_fit.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// Watches one parent (a tab page, or the window itself) and keeps its
// registered children at their window places, each widened where its caption
// needs more than its form gives (caption_fit.h).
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
        if (watched != page_) return false;
        const bool on_page = page_ != window_;
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                // The window's own moves leave its children where they are.
                if (on_page) apply_all(false);
                break;
            case QEvent::Show:
                // Captions set when the window opened are measured here.
                apply_all(false);
                break;
            case QEvent::LayoutRequest:
                // A caption or font changed while shown: only a control that
                // no longer fits is put back at its (widened) place, so one
                // that its window moved on purpose stays where it was moved.
                apply_all(true);
                break;
            default:
                break;
        }
        return false;
    }

private:
    void apply_all(bool only_too_narrow) {
        std::erase_if(places_, [](const auto& place) { return place.first.isNull(); });
        for (const auto& [control, rect] : places_) {
            if (!only_too_narrow || caption_fit::needed_width(*control) > control->width())
                apply(control, rect);
        }
    }

    void apply(QWidget* control, const QRect& window_rect) {
        if (!window_) return;
        const QPoint origin = page_ == window_ ? QPoint(0, 0) : page_->mapTo(window_, QPoint(0, 0));
        control->setGeometry(caption_fit::fitted(*control, window_rect).translated(-origin));
    }

    QWidget* page_;
    QPointer<QWidget> window_;
    std::vector<std::pair<QPointer<QWidget>, QRect>> places_;
};

}  // namespace

void place_in_window(QWidget* control, QWidget* window, const QRect& window_rect) {
    QWidget* parent = control->parentWidget();
    if (!parent) {
        control->setGeometry(window_rect);
        return;
    }
    // The placer has no meta-object of its own, so it is found by its name.
    auto* placer = static_cast<page_placer*>(
        parent->findChild<QObject*>(page_placer::kName, Qt::FindDirectChildrenOnly));
    if (!placer) placer = new page_placer(parent, window);
    placer->add(control, window_rect);
}
