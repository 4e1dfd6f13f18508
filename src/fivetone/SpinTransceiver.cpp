/*
 * Turns each step of the spin button into an up or down event for the attached settings.
 */
#include "fivetone/SpinTransceiver.h"

#include "fivetone/ControlEvent.h"

namespace Transceiver {

CSpinTransceiver::CSpinTransceiver(QWidget* parent) : CMySpin(parent) {
    connect(this, &CMySpin::Stepped, this,
            [this](int direction) { Notify(direction == kUp ? kSpinUp : kSpinDown); });
}

}  // namespace Transceiver
