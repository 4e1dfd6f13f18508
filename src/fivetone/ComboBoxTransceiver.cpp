#include "fivetone/ComboBoxTransceiver.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QFocusEvent>

#include "fivetone/ControlEvent.h"

namespace Transceiver {

CComboBoxTransceiver::CComboBoxTransceiver(QWidget* parent) : QComboBox(parent) {
    // Only the user's choice is a selection change, not the program filling or selecting.
    connect(this, &QComboBox::activated, this, [this] { Notify(kSelChange); });
}

void CComboBoxTransceiver::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Its own list opening takes the focus for a moment (on some platforms by activating the
    // list's window); that is not leaving the box.
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible()) {
        Notify(kKillFocus);
    }
}

void CComboBoxTransceiver::contextMenuEvent(QContextMenuEvent* event) {
    QComboBox::contextMenuEvent(event);
    Notify(kContextMenu);
}

}  // namespace Transceiver
