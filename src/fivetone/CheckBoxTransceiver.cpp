#include "fivetone/CheckBoxTransceiver.h"

#include <QFocusEvent>

#include "fivetone/ControlEvent.h"

namespace Transceiver {

CCheckBoxTransceiver::CCheckBoxTransceiver(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, [this] { Notify(kClicked); });
}

void CCheckBoxTransceiver::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    Notify(kSetFocus);
}

void CCheckBoxTransceiver::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    // A menu or a list taking the focus for a moment is not the box losing it.
    if (event->reason() != Qt::PopupFocusReason) {
        Notify(kKillFocus);
    }
}

}  // namespace Transceiver
