#pragma once

#include <string>

#include "platform/FormView.h"
#include "rules/features/EmerViewRules.h"

class QComboBox;
class QKeyEvent;
class QTabBar;

// The emergency screen: the emergency channel and cycle, the display and key behaviour, the
// emergency mic sense, the lone-worker and man-down functions and the emergency IDs, on two pages
// of one form. This model offers only the emergency mic sense, so every other row is built and
// kept live but stays hidden. Edits store when they lose the focus, lists and check boxes at
// once, spins step the stored value.
class CEmerView final : public FormView, public CEmerViewRules {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1097;
    static constexpr int kSharedList = 1278;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kCaptionText = 10027004;

    CEmerView();

    // The item rules and the control helpers by id stand side by side.
    using CEmerViewRules::GetItemText;
    using ControlHost::GetItemText;
    using CEmerViewRules::IsItemEnabled;
    using ControlHost::IsItemEnabled;
    using ControlHost::EnableItem;

    // The emergency mic sense list, which the optional features show as well: its 14 entries
    // with their stored values, the entry of the stored value, and the chosen entry stored.
    static void FillMicSenseCombo(QComboBox* combo);
    // Answers the index selected, -1 when none.
    static int SelectMicSense(QComboBox* combo);
    // Answers 1 when an entry was chosen and stored, else 0.
    static int StoreMicSense(QComboBox* combo);

    // Shows every item's value, then its enable state, page by page.
    void UpdateAllPages();
    // The enable state of every item of the page.
    void UpdatePageItems(int page);
    void ShowItemValue(int page, int item);
    void EnableItem(int page, int item);
    // The item's edit text into the blocks; answers 0 when the emergency channel was refused.
    int StoreItemText(int page, int item);
    // The selected entry of the list (its control id) into the item.
    void StoreItemChoice(int page, int control, int item);
    // Stores the edit's text, then steps the stored value (delta > 0 up).
    void SpinItem(int page, int item, int delta);
    // The close request: the focused edit is stored and the emergency channel checked. Answers
    // true when the screen must stay open.
    bool CheckBeforeClose();

    // The control ids of an item's input and extra control; 0 for none.
    static int InputOf(int page, int item);
    static int ExtraOf(int page, int item);

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ItemRef {
        int page = -1;
        int item = -1;
    };
    // The item whose control (kField... of CInitCtrl) has the id; page -1 when none.
    static ItemRef FindItem(int id, int field);

    void BuildForm();
    void ConnectNotifier();
    void SetUpControls();
    void ShowOnlyMicSense();
    void FillLists();
    void OpenSharedList(const ItemRef& ref);
    void CloseSharedList();
    void FillChannelList();
    void ReportRefusedChannel();
    void AfterCycleChange();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    QTabBar* tabs_ = nullptr;
    ItemRef sharedListItem_;
    bool storing_ = false;
};
