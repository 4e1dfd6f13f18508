/*
 * Filters the application's events for an Alt+Up key press and, when a combo box's list is the
 * active popup, hides that list and swallows the key. Any other event, and Alt+Up with no such
 * list open, goes on to its receiver.
 */
#include "ui/DropDownCloseKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {

bool IsAltUp(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Up && (key.modifiers() & Qt::AltModifier) != 0;
}

// The combo box whose list is dropped now: the list is the open popup, a child of its box.
QComboBox* DroppedComboBox() {
    const QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
        return nullptr;
    }
    auto* combo = qobject_cast<QComboBox*>(popup->parentWidget());
    if (combo == nullptr || combo->view() == nullptr || !popup->isAncestorOf(combo->view())) {
        return nullptr;
    }
    return combo;
}

}  // namespace

CDropDownCloseKey::CDropDownCloseKey(QCoreApplication& application) {
    application.installEventFilter(this);
}

bool CDropDownCloseKey::eventFilter(QObject* watched, QEvent* event) {
    if (IsAltUp(*event)) {
        if (QComboBox* combo = DroppedComboBox()) {
            combo->hidePopup();
            // Answering true ends the delivery, so neither the list nor the box acts on the same
            // key press.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
