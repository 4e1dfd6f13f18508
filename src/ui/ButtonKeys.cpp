#include "ui/ButtonKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CButtonKeys::CButtonKeys(QWidget& screen) : QObject(&screen), screen_(screen) {
    QCoreApplication::instance()->installEventFilter(this);
}

void CButtonKeys::Add(QKeyCombination keys, QAbstractButton* button, QWidget* page) {
    keys_.push_back({keys, button, page});
}

bool CButtonKeys::IsFocusOfScreen(const QObject* watched) const {
    // The key goes to the focused widget first and then up through its parents: only the first
    // delivery counts. A list dropped from a field is a window of its own and not the screen.
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && watched == focus &&
           (focus == &screen_ || screen_.isAncestorOf(focus));
}

QAbstractButton* CButtonKeys::ButtonOf(const QKeyEvent& key) const {
    for (const Key& each : keys_) {
        if (each.keys != key.keyCombination() || each.button.isNull()) {
            continue;
        }
        const bool pageShows = each.page.isNull() || each.page->isVisibleTo(&screen_);
        if (pageShows && each.button->isEnabled() && each.button->isVisibleTo(&screen_)) {
            return each.button;
        }
    }
    return nullptr;
}

bool CButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool shortcutOverride = event->type() == QEvent::ShortcutOverride;
    if ((!shortcutOverride && event->type() != QEvent::KeyPress) || !IsFocusOfScreen(watched)) {
        return QObject::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    QAbstractButton* button = ButtonOf(key);
    if (button == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    if (shortcutOverride) {
        // The key comes as a key press, here, instead of reaching a menu of the main window.
        event->accept();
        return true;
    }
    if (!key.isAutoRepeat()) {
        button->click();
    }
    return true;
}
