/*
 * Builds a tab order by walking the controls and linking each stop behind the last one placed,
 * starting from the anchor. The object is the anchor's child and goes with it; until then it
 * filters the events of the listed combo boxes to place edit parts that appear later.
 */
#include "ui/FocusChain.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {

bool TakesTabFocus(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) != 0;
}

// The focus hand-over of a widget, lifted for as long as this lives.
class LiftedFocusProxy {
public:
    explicit LiftedFocusProxy(QWidget* widget)
        : widget_(widget), proxy_(widget != nullptr ? widget->focusProxy() : nullptr) {
        if (proxy_ != nullptr) {
            widget_->setFocusProxy(nullptr);
        }
    }
    // Both pointers clear themselves when their widget is destroyed, so the proxy is restored only
    // if both widgets still exist.
    ~LiftedFocusProxy() {
        if (proxy_ != nullptr && widget_ != nullptr) {
            widget_->setFocusProxy(proxy_);
        }
    }
    LiftedFocusProxy(const LiftedFocusProxy&) = delete;
    LiftedFocusProxy& operator=(const LiftedFocusProxy&) = delete;

private:
    QPointer<QWidget> widget_;
    QPointer<QWidget> proxy_;
};

QLineEdit* EditPartOf(QWidget* control) {
    auto* box = qobject_cast<QComboBox*>(control);
    return box != nullptr ? box->lineEdit() : nullptr;
}

}  // namespace

CFocusChain::CFocusChain(QWidget& anchor, const std::vector<QWidget*>& controls)
    : QObject(&anchor) {
    // The anchor takes the focus only for as long as it marks the place.
    const Qt::FocusPolicy anchorPolicy = anchor.focusPolicy();
    anchor.setFocusPolicy(Qt::TabFocus);
    QWidget* previous = &anchor;
    for (QWidget* control : controls) {
        for (QWidget* stop : StopsOf(control)) {
            // Carrying the last placed widget forward keeps the order: A, an editable box B and C
            // end up as anchor, A, B, B's edit part, C.
            previous = PlaceBehind(previous, stop);
        }
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            box->installEventFilter(this);
        }
    }
    anchor.setFocusPolicy(anchorPolicy);
}

std::vector<QWidget*> CFocusChain::StopsOf(QWidget* control) {
    if (control == nullptr) {
        return {};
    }
    if (TakesTabFocus(*control)) {
        return {control};
    }
    std::vector<QWidget*> stops;
    for (QWidget* part : control->findChildren<QWidget*>()) {
        // A part with a focus proxy is left out, since it would only hand the focus on to another
        // widget.
        if (TakesTabFocus(*part) && part->focusProxy() == nullptr) {
            stops.push_back(part);
        }
    }
    return stops;
}

QWidget* CFocusChain::PlaceBehind(QWidget* previous, QWidget* control) {
    if (control == previous) {
        return previous;
    }
    QLineEdit* part = EditPartOf(control);
    // The previous widget may itself be the edit part of the box before, so its proxy is lifted as
    // well. Both are restored on return, after the links are made.
    const LiftedFocusProxy previousLifted(previous);
    const LiftedFocusProxy partLifted(part);
    QWidget::setTabOrder(previous, control);
    if (part == nullptr) {
        return control;
    }
    QWidget::setTabOrder(control, part);
    return part;
}

void CFocusChain::KeepEditPartWithBox(QComboBox& box) {
    QLineEdit* part = box.lineEdit();
    // Nothing to do when the part already follows its box, so repeated calls are harmless.
    if (part == nullptr || box.nextInFocusChain() == part) {
        return;
    }
    const LiftedFocusProxy partLifted(part);
    QWidget::setTabOrder(&box, part);
}

bool CFocusChain::eventFilter(QObject* watched, QEvent* event) {
    // A box made editable gets its edit part as a new child, at the end of the chain; it is put
    // back behind the box once it is made whole.
    if (event->type() == QEvent::ChildAdded) {
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            // Queued because ChildAdded can arrive before the child is fully constructed and
            // before the box knows it as its line edit. With the box as context, the call is
            // dropped if the box is destroyed first.
            QMetaObject::invokeMethod(
                box, [box] { KeepEditPartWithBox(*box); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
