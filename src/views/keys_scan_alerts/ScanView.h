#pragma once

#include <QPointer>

#include <array>
#include <string>
#include <vector>

#include "platform/FormView.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"

class CEditCbDummy;
class QComboBox;
class QKeyEvent;
class QShowEvent;

// The scan settings screen: the priority channels and their modes, the revert channel, the scan
// timers and switches on its page; the voting and site-roaming pages stand built but hidden, as
// this model has no tab for them. Everything is written into the image as soon as it is chosen or
// the edit is left, through the rules the other screens and printing call.
class CScanView final : public FormView, public CScanViewRules {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1112;
    static constexpr int kSharedList = 1218;
    static constexpr int kScanDialog = 101;

    CScanView();

    // The item rules and the control texts by id stand side by side.
    using CScanViewRules::GetItemText;
    using CScanViewRules::IsItemEnabled;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;

    int CurrentPage() const { return page_; }
    // Stores the text of the item's edit, as leaving it does; false when refused.
    bool CommitItem(int item, int page);
    // Shows every item of the page with its enable states.
    void LoadPage(int page);
    void DisplayItem(int page, int item);
    void ApplyEnables(int page);

    // The control ids of an item's input and spin.
    static int InputOf(int page, int item);
    static int SpinOf(int page, int item);

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void SetUpEdits();
    void HideHiddenItems();
    void OnPageCommand(int page, int item, int notification);
    void FillChoiceCombo(int item);
    void FillChannelCombo(int item);
    void FillZoneCombo(int item);
    void ShowChannel(int item);
    void OnChannelChosen(int item);
    void OnChannelLeft(int item);
    void OnZoneChosen(int item);
    void OnZoneLeft(int item);
    void OnChoiceChosen(int item, int value);
    void ShowSharedList(int item);
    void OnSharedListChosen();
    void HideSharedList();
    void OnSpin(int page, int item, int direction);
    void ReloadPriorityPairs();
    int ChannelRefusedText(int item) const;
    // The text a priority zone or channel picker showed when it took the focus.
    std::string SavedText(int item) const;
    bool CheckPriorityChannels();
    bool OnKey(QWidget* control, const QKeyEvent& key);
    std::vector<std::string> ListedTexts(int item) const;

    int page_ = kScanPage;
    QPointer<CEditCbDummy> listOwner_;
    bool zoneCommitBusy_ = false;
    // The texts of the four priority pickers (zone 1, channel 1, zone 2, channel 2).
    std::array<std::string, 4> savedTexts_;
};
