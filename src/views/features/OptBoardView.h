#pragma once

#include "platform/FormView.h"
#include "rules/features/OptBoardViewRules.h"

class QKeyEvent;

// The option board screen of radios that are not mobile ones: the option board, OPT1 and OPT11,
// the voice scrambler switches, the function of pin 11 of the universal connector and the
// vibrator's alert tone cancel. The list items show one shared list over their edit while they
// have the focus and store a choice at once; the check boxes store at once.
class COptBoardView final : public FormView, public COptBoardViewRules {
    Q_OBJECT

public:
    static constexpr int kSharedList = 1540;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kCaptionText = 10027018;

    COptBoardView();

    using COptBoardViewRules::GetItemText;
    using ControlHost::GetItemText;
    using COptBoardViewRules::IsItemEnabled;
    using ControlHost::IsItemEnabled;
    using ControlHost::EnableItem;

    // Shows every item's value and enable state.
    void LoadAllItems();
    void ShowItemValue(int item);
    void EnableItem(int item);
    // The input control of an item (the check box itself for a check box); 0 for none.
    static int InputOf(int item);

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int ItemOfControl(int id);
    void BuildForm();
    void ConnectNotifier();
    void OpenSharedList(int item);
    void CloseSharedList();
    void StoreSharedListChoice();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    int sharedListItem_ = -1;
};
