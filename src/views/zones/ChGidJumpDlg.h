#pragma once

#include "platform/FormDialog.h"

class QString;

// The "CH/GID Jump" dialog: the user types or spins a channel, GID or ID number, and the Zone
// Information screen makes that record's row the top and current row of its grid.
class CChGidJumpDlg final : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kNumberEdit = 1400;
    static constexpr int kNumberSpin = 1401;
    static constexpr int kHelpButton = 9;

    explicit CChGidJumpDlg(QWidget* parent = nullptr);

    // The zone kind (1 trunking, 2 conventional, 3 Lumarion) and the 0-based starting number.
    void SetKind(int kind) { kind_ = kind; }
    void SetInitialNumber(int number) { initial_ = number; }
    int CurrentNumber() const { return current_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;

private:
    // The highest number: the rows the screen's grid has for the kind, so that a jump always
    // lands on a row the grid shows.
    int MaxNumber() const;
    void ReadNumber();
    void ShowNumber();

    int kind_ = 2;
    int initial_ = 0;
    int current_ = 0;
};
