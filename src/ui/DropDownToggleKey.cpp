#include "ui/DropDownToggleKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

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

// The combo box that a key sent to the object goes to: the box itself, or its edit part.
QComboBox* KeyedComboBox(QObject* watched) {
    if (auto* combo = qobject_cast<QComboBox*>(watched)) {
        return combo;
    }
    auto* combo = qobject_cast<QComboBox*>(watched != nullptr ? watched->parent() : nullptr);
    return combo != nullptr && combo->lineEdit() == watched ? combo : nullptr;
}

}  // namespace

CDropDownToggleKey::CDropDownToggleKey(QCoreApplication& application) {
    application.installEventFilter(this);
}

bool CDropDownToggleKey::eventFilter(QObject* watched, QEvent* event) {
    if (IsAltUp(*event)) {
        if (QComboBox* combo = DroppedComboBox()) {
            combo->hidePopup();
            return true;
        }
        if (QComboBox* combo = KeyedComboBox(watched)) {
            combo->showPopup();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
