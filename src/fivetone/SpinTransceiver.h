#pragma once

#include "fivetone/PropertyObserver.h"
#include "ui/MySpin.h"

namespace Transceiver {

// A spin button that tells its settings of each step up or down.
class CSpinTransceiver : public CMySpin, public CPropertyObserver {
    Q_OBJECT

public:
    explicit CSpinTransceiver(QWidget* parent = nullptr);
};

}  // namespace Transceiver
