#pragma once

#include "views/zones/RxTxCopyDlg.h"

class QEvent;
class QObject;

// The "XT/DXT Copy" dialog: offers a conventional channel's XT/DXT decode tone as its new XT/DXT
// encode tone in a tone picker the user may change before Copy stores it.
class CXtdxtCopyDlg final : public CRxTxCopyDlg {
    Q_OBJECT

public:
    static constexpr int kDecodeDisplay = 1318;
    static constexpr int kEncodePicker = 1353;

    explicit CXtdxtCopyDlg(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The typed tone in the picker's own text form.
    void NormaliseTone();
};
