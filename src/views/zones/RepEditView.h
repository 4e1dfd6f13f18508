#pragma once

#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CRepInfoView;
class QKeyEvent;
class QShowEvent;

// The LTR repeater edit screen: one repeater of the list's zone (its number, frequencies,
// telephone flag and beat-shift flags). It shows the repeater that is current in the repeater
// list, stores every change at once through the zone manager and has the list redisplay it.
class CRepEditView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kNumberEdit = 1894;
    static constexpr int kNumberSpin = 1895;
    static constexpr int kRxEdit = 1896;
    static constexpr int kTxEdit = 1659;
    static constexpr int kTelephoneBox = 1897;
    static constexpr int kTransceiverBox = 1898;
    static constexpr int kTvuBox = 1899;
    static constexpr int kKrmBox = 1900;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kRowCount = 8;

    CRepEditView();

    // Shows the repeater of the zone.
    void LoadRepeater(int zone, int index);
    // The screen goes when the list goes.
    void FollowList(const CRepInfoView& list);
    void OnActivateView();

    int CurrentZone() const { return zone_; }
    int CurrentRepeater() const { return index_; }

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void CloseScreen();

private:
    void LoadRow(int row);
    void EnableRow(int row);
    void LoadAll();
    void CommitNumber();
    void StepNumber(int delta);
    void CommitFrequency(int row);
    void OnCheckBox(int row);
    bool OnKey(QWidget* control, QKeyEvent& key);
    // The list, when open, shows the repeater again and the free area follows.
    void TellList(bool selected) const;

    int zone_ = 0;
    int index_ = 0;
    bool rxCommitting_ = false;
    bool txCommitting_ = false;
    bool activationWatched_ = false;
};
