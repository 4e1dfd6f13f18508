#pragma once

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"
#include "ui/CmdTarget.h"
#include "ui/CommandIds.h"

class QKeyEvent;

// A small service screen for two switches of the application: the Encrypt Mode flag, which it
// only shows, and the File Information flag, which the display-customisation import passes to its
// file dialog. A wait time of service use is shown as 0 and kept nowhere. Nothing in the menus
// opens it; it has its screen template like every screen.
class CSupportUtilView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kEncryptModeBox = 2098;
    static constexpr int kFileInformationBox = 2157;
    static constexpr int kWaitTimeLabel = 1424;
    static constexpr int kWaitTimeEdit = 1425;
    static constexpr int kWaitTimeSpin = 1426;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;

    static constexpr int kEncryptModeRow = 0;
    static constexpr int kFileInformationRow = 1;
    static constexpr int kWaitTimeRow = 2;
    static constexpr int kRowCount = 3;

    static constexpr int kCaptionTextNumber = 10135001;
    // The screen's command (Ctrl+Shift+D), taken and left without effect.
    static constexpr int kServiceCommand = cmd::kCtrlShiftD;

    // The wait time's edit: digits, up to six; the spin steps it by 10 within 0 to 100000.
    static constexpr int kWaitTimeDigits = 6;
    static constexpr int kWaitTimeReadLength = 9;
    static constexpr int kWaitTimeMinimum = 0;
    static constexpr int kWaitTimeMaximum = 100000;
    static constexpr int kWaitTimeStep = 10;

    static const std::array<SettingItemDesc, kRowCount> kItemRows;

    CSupportUtilView();

    // ---- Item rules: the row's text and value from the application's flags.

    // Rows 0 and 1: 1 when their flag is 1, else 0. Row 2: the text "0" and 0. Others: 0.
    static int GetItemText(int row, std::string& text);
    // The control texts stay reachable by id beside the rule of the same name.
    using ControlHost::GetItemText;

    // Sets the row's control from its item text.
    void RefreshItem(int row);
    // Row 2: the number typed into the edit (at most nine characters), which is not kept.
    int StoreItem(int row);

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    // Enter moves on to the next control, as Tab does; Ctrl+Tab does nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
