#include "ui/DropDownPick.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

void CDropDownPick::Follow(QComboBox* combo, PickHandler onPick) {
    Stop();
    if (combo == nullptr) {
        return;
    }
    combo_ = combo;
    onPick_ = std::move(onPick);
    // Asking for the view makes the list's popup, which watches the view itself; watching it
    // after that, this object hears of a click or a key before the popup acts on it.
    QAbstractItemView* view = combo->view();
    list_ = view;
    listViewport_ = view->viewport();
    popup_ = view->window();
    for (QObject* watched :
         {static_cast<QObject*>(combo), static_cast<QObject*>(view),
          static_cast<QObject*>(view->viewport()), static_cast<QObject*>(popup_.data())}) {
        Watch(watched);
    }
    activated_ = connect(combo, &QComboBox::activated, this, &CDropDownPick::OnActivated);
}

void CDropDownPick::Watch(QObject* object) {
    if (object != nullptr) {
        object->installEventFilter(this);
    }
}

void CDropDownPick::Stop() {
    for (QObject* watched :
         {static_cast<QObject*>(combo_.data()), static_cast<QObject*>(list_.data()),
          static_cast<QObject*>(listViewport_.data()), static_cast<QObject*>(popup_.data())}) {
        if (watched != nullptr) {
            watched->removeEventFilter(this);
        }
    }
    disconnect(activated_);
    combo_ = nullptr;
    popup_ = nullptr;
    list_ = nullptr;
    listViewport_ = nullptr;
    onPick_ = nullptr;
    picking_ = false;
}

// A left click released on the list, or Enter on it: the ways the dropped list picks its entry.
// The list takes Enter as it is offered as a shortcut, before it arrives as a key press.
bool CDropDownPick::IsPickingEvent(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease) {
        return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    }
    if (event.type() == QEvent::ShortcutOverride || event.type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return false;
}

bool CDropDownPick::eventFilter(QObject* watched, QEvent* event) {
    const bool onList = watched == list_.data() || watched == listViewport_.data();
    if (onList && popup_ != nullptr && popup_->isVisible() && IsPickingEvent(*event)) {
        picking_ = true;
    } else if (watched == combo_.data() || watched == popup_.data()) {
        // The closed box's own keys and wheel, or the list dropping open again.
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::Wheel || type == QEvent::Show) {
            picking_ = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CDropDownPick::OnActivated() {
    if (!picking_ || combo_ == nullptr) {
        return;
    }
    picking_ = false;
    // Posted, so that the box has finished its own work on the pick first.
    QMetaObject::invokeMethod(
        this,
        [this, combo = combo_] {
            if (combo != nullptr && combo == combo_ && onPick_) {
                onPick_(*combo);
            }
        },
        Qt::QueuedConnection);
}
