#include "controls/select_all_on_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Coming back from a context menu or another window, the operator is
            // still in the middle of the field: leave the caret where it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
            if (auto* field = qobject_cast<QLineEdit*>(watched)) {
                field->selectAll();
                // A click places the caret after the focus arrives and would undo
                // the selection; select again once the click has been handled.
                if (reason == Qt::MouseFocusReason) {
                    QPointer<QLineEdit> guard(field);
                    QTimer::singleShot(0, field, [guard] {
                        if (guard) guard->selectAll();
                    });
                }
            }
        }
        return false;
    }
};

}  // namespace

void select_all_on_focus(QLineEdit* field) {
    if (!field) return;
    field->installEventFilter(new SelectAllFilter(field));
}
