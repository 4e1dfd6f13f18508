#pragma once

#include "views/zones/RecordNumberDlg.h"

// The "CH/GID Jump" dialog: the user types or spins a channel, GID or ID number, and the Zone
// Information screen makes that record's row the top and current row of its grid.
class CChGidJumpDlg final : public CRecordNumberDlg {
    Q_OBJECT

public:
    static constexpr int kNumberEdit = 1400;
    static constexpr int kNumberSpin = 1401;
    static constexpr int kHelpButton = 9;

    explicit CChGidJumpDlg(QWidget* parent = nullptr);

    // The 0-based starting number; the zone kind is set with SetKind.
    void SetInitialNumber(int number) { initial_ = number; }
    int CurrentNumber() const { return Number(); }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    int initial_ = 0;
};
