#pragma once

#include "views/zones/RxTxCopyDlg.h"

// The "Frequency Copy" dialog: offers a conventional channel's receive frequency as its new
// transmit frequency in an edit the user may change before Copy stores it.
class CFreqCopyDlg final : public CRxTxCopyDlg {
    Q_OBJECT

public:
    static constexpr int kReceiveDisplay = 1037;
    static constexpr int kTransmitEdit = 1043;

    explicit CFreqCopyDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
};
