#pragma once

#include <QPointer>

#include <string>
#include <vector>

#include "platform/FormView.h"
#include "rules/zones/ChEditViewRules.h"
#include "ui/CmdTarget.h"
#include "ui/CommandIds.h"

class CEditCbDummy;
class CZnInfoView;
class QComboBox;
class QKeyEvent;
class QShowEvent;
class QTabBar;

// The Channel Edit screen: one channel of a conventional zone, item by item, always the zone and
// channel that are current in the Zone Information screen. Every change goes at once through the
// zone manager into the image, and the Zone Information screen redraws the channel's row; the
// screen keeps no copy of the data, so every display reads the image again.
class CChEditView final : public FormView, public CCmdTarget, public CChEditViewRules {
    Q_OBJECT

public:
    static constexpr int kSharedList = 1062;
    static constexpr int kTabControl = 1874;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;

    static constexpr int kCaptionText = 10031002;
    static constexpr int kFirstPageText = 10031027;
    static constexpr int kSecondPageText = 10031028;
    static constexpr int kEmergencyInvalidText = 10026127;
    static constexpr int kEmergencyRefusedText = 10026046;
    static constexpr int kMultiKeyRefusedText = 10026134;
    static constexpr int kScramblerRefusedText = 10026177;

    // Commands the screen takes.
    static constexpr int kChannelCopyCommand = cmd::kChannelCopy;
    static constexpr int kFrequencyCopyCommand = cmd::kFrequencyCopy;
    static constexpr int kToneCopyCommand = cmd::kToneCopy;
    static constexpr int kZoneUpCommand = cmd::kZoneUp;
    static constexpr int kZoneDownCommand = cmd::kZoneDown;

    CChEditView();

    // The item rules and the control helpers by id stand side by side.
    using CChEditViewRules::IsItemEnabled;
    using ControlHost::IsItemEnabled;

    // What the Zone Information screen and the copy dialogs call (through the notifier).
    void SelectChannel(int zone, int channel);
    void SetForcedClose(bool forced) { forcedClose_ = forcedClose_ || forced; }
    void RefreshEnables() { EnableItems(true); }

    int CurrentZone() const { return zone_; }
    int CurrentChannel() const { return channel_; }

    // Displays every item and applies the enable rules; with resetFocus the focus goes back to
    // the first item when the view itself holds it.
    void EnableItems(bool resetFocus);
    void EnableItemsOnly();
    void DisplayItem(int item);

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

private:
    // Building and setting up.
    void BuildForm();
    void SetUpInputs();
    void ConnectNotifier();
    void ShowPage(int page, bool show);
    void HideUnavailableItems();

    // The item of a control id (as input, extra or label); -1 when none.
    static int ItemOfControl(int id);
    static const SettingItemDesc& Row(int item);
    void EnableItem(int item);
    void FillList(int item, QComboBox& combo);
    void DisplayCombo(int item, const std::string& text);

    // Stores.
    void StoreComboItem(int item, QComboBox& combo);
    void StoreCollectiveList(int item, QComboBox& combo);
    void StorePickerSelection(int item, QComboBox& picker);
    void StorePickerText(int item);
    void StoreCheckBox(int item);
    void CommitEdit(int item);
    void CommitZoneNumber();
    void CommitChannelNumber();
    void CommitTransmitFrequency();
    void StoreMultiKeyInZone();
    void StepSpin(int item, int delta);
    void RememberEmergencyPair();
    void StoreEmergencyZone();
    void CommitEmergencyZone();
    void CommitEmergencyChannel();

    // The shared list over the list edits.
    void OpenSharedList(int item);
    void CloseSharedList();

    // The Zone Information screen and the refreshes it is sent.
    static CZnInfoView* ZoneInfo();
    // The screen's frame is no longer in the main frame's area: it is being destroyed.
    bool IsLeaving() const;
    void RefreshZoneInfo(int action) const;
    void RefreshRows(const std::vector<int>& channels) const;

    // Commands, keys, activation, closing.
    void CopyChannel();
    void CopyFrequency();
    void CopyTone();
    void StepZoneCommand(int delta);
    void StepChannelByKey(int delta);
    bool OnKey(QWidget* control, const QKeyEvent& key);
    bool IsListOpen() const;
    void CommitFocusedControl();
    bool IsCloseRefused();
    void OnActivate();
    void FocusFirstItem();

    int zone_ = 0;
    int channel_ = 0;
    int page_ = 0;
    bool forcedClose_ = false;
    bool activationWatched_ = false;
    bool closing_ = false;
    bool committingTransmit_ = false;
    // The emergency zone and channel as they were when the zone box got the focus.
    std::string savedEmergencyZone_;
    std::string savedEmergencyChannel_;
    // The list edit the shared list stands for; null when none.
    QPointer<CEditCbDummy> listOwner_;
    QTabBar* tabs_ = nullptr;
    QComboBox* sharedList_ = nullptr;
};
