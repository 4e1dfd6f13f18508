#pragma once

#include <array>
#include <cstdint>

#include "core/SettingItemDesc.h"
#include "platform/FormDialog.h"

class QEvent;

// The auto setting dialog of the network frequency table: fills a range of entries with evenly
// stepped receive and transmit frequencies and one spacing, provided no entry of the range is in
// use. The table is written only by OK once the range test passed.
class CNetAutoSettingDlg final : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 214;
    static constexpr int kStartEdit = 1718;
    static constexpr int kStopEdit = 1719;
    static constexpr int kReceiveEdit = 1659;
    static constexpr int kTransmitEdit = 1726;
    static constexpr int kStepCombo = 1720;
    static constexpr int kSpacingCombo = 1721;
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10134502;
    static constexpr int kRangeInUseText = 10026111;

    // The step choices as stored, and their steps in Hz.
    static constexpr int kStep6250 = 0x30;
    static constexpr int kStep12500 = 0x31;
    static constexpr int kStep25000 = 0x32;

    static constexpr std::array<SettingItemDesc, 6> kItemRows{{
        {1722, kStartEdit, 0, 10134002, ItemKind::Edit},
        {1723, kStopEdit, 0, 10134003, ItemKind::Edit},
        {1724, kReceiveEdit, 0, 10134004, ItemKind::Edit},
        {1725, kTransmitEdit, 0, 10134005, ItemKind::Edit},
        {1727, kStepCombo, 0, 10134006, ItemKind::Combo},
        {1728, kSpacingCombo, 0, 10134007, ItemKind::Combo},
    }};

    explicit CNetAutoSettingDlg(QWidget* parent = nullptr);

    // -1 for an invalid range (or no table), 1 when an entry of start..stop (1-based) is used.
    static int IsRangeInUse(int start, int stop);
    // Fills entries start - 1 .. stop - 1: receive and transmit stepped from the start values,
    // each pulled into the radio's range and put on the band's step, and the spacing.
    static void ApplyToTable(int start, int stop, std::uint32_t receiveHz, std::uint32_t transmitHz,
                             int stepChoice, int spacing);
    // The step of a step choice in Hz; 0 for none.
    static std::uint32_t StepHz(int stepChoice);

    void ShowValues();
    void EnableControls();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State {
        int start = 0;
        int stop = 0;
        std::uint32_t receiveHz = 0;
        std::uint32_t transmitHz = 0;
        int stepChoice = kStep12500;
        int spacing = 0;
    };

    void ResetState() { state_ = State{}; }
    void CommitStart();
    void CommitStop();
    void CommitFrequency(int id);
    // The typed text, or nothing when the edit was not changed.
    bool TakeText(int id, std::string& text);

    State state_;
    bool committing_ = false;
};
