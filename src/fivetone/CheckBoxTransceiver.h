#pragma once

#include <QCheckBox>

#include "fivetone/PropertyObserver.h"

namespace Transceiver {

// A check box that tells its settings of clicks and of its focus.
class CCheckBoxTransceiver : public QCheckBox, public CPropertyObserver {
    Q_OBJECT

public:
    explicit CCheckBoxTransceiver(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace Transceiver
