#pragma once

#include <QComboBox>

#include "fivetone/PropertyObserver.h"

namespace Transceiver {

// A drop-down list that tells its settings of the user's choice, of leaving it and of its
// context menu.
class CComboBoxTransceiver : public QComboBox, public CPropertyObserver {
    Q_OBJECT

public:
    explicit CComboBoxTransceiver(QWidget* parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace Transceiver
