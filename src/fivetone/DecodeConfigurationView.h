#pragma once

#include "fivetone/FormTransceiverView.h"

namespace Transceiver {
class CComboBoxTransceiver;
namespace Fivetone {
class CMemoryDecodeConfiguration;
}  // namespace Fivetone
}  // namespace Transceiver

// The screen of one 5-tone decode configuration, chosen by its decode number. Escape closes it
// unless a list is open.
class CDecodeConfigurationView : public Transceiver::CFormTransceiverView {
    Q_OBJECT

public:
    static constexpr int kShareCombo = 2170;
    static constexpr int kSingleTone = 2174;

    CDecodeConfigurationView();
    ~CDecodeConfigurationView() override;

    Transceiver::CComboBoxTransceiver* GetShareComboBox() override { return shareCombo_; }
    int* GetShareComboIndexVariable() override { return &shareIndex_; }

protected:
    void OnInitialUpdate() override;
    bool PreTranslateScreenKey(QWidget* focus, const QKeyEvent& key) override;

private:
    void BuildControls();
    void BindSettings();

    Transceiver::Fivetone::CMemoryDecodeConfiguration& observer_;
    Transceiver::CComboBoxTransceiver* shareCombo_ = nullptr;
    int shareIndex_ = -1;
};
