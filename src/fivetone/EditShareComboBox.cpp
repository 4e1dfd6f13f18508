/*
 * A read-only line that, on gaining focus, asks the form view around it to begin the shared combo
 * box in its place.
 */
#include "fivetone/EditShareComboBox.h"

#include <QContextMenuEvent>
#include <QFocusEvent>

#include "fivetone/FormTransceiverView.h"
#include "platform/ControlHost.h"

namespace Transceiver {

CEditShareComboBox::CEditShareComboBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setCursor(Qt::ArrowCursor);
}

void CEditShareComboBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The flag tells a mouse click from other focus changes and holds just during BeginShareCombo.
    clicked_ = event->reason() == Qt::MouseFocusReason ? 1 : 0;
    if (auto* view = dynamic_cast<CFormTransceiverView*>(ControlHost::Find(parentWidget()))) {
        view->BeginShareCombo(this);
    }
    clicked_ = 0;
}

void CEditShareComboBox::contextMenuEvent(QContextMenuEvent* event) {
    // Accepting the event without calling the base class keeps the line edit's standard menu from
    // opening.
    event->accept();
}

}  // namespace Transceiver
