#pragma once

#include "fivetone/FormTransceiverView.h"

namespace Transceiver {
class CComboBoxTransceiver;
namespace Fivetone {
class CMemoryEncodeDecode;
}  // namespace Fivetone
}  // namespace Transceiver

// The screen of the 5-tone encode/decode settings on two pages. Closing it closes an open
// decode-configuration screen too.
class CEncodeDecodeView : public Transceiver::CFormTransceiverView {
    Q_OBJECT

public:
    static constexpr int kTabs = 2125;
    static constexpr int kShareCombo = 2126;

    CEncodeDecodeView();
    ~CEncodeDecodeView() override;

    Transceiver::CComboBoxTransceiver* GetShareComboBox() override { return shareCombo_; }
    int* GetShareComboIndexVariable() override { return &shareIndex_; }

protected:
    void OnInitialUpdate() override;

private:
    void BuildControls();

    Transceiver::Fivetone::CMemoryEncodeDecode& observer_;
    Transceiver::CComboBoxTransceiver* shareCombo_ = nullptr;
    int shareIndex_ = -1;
};
