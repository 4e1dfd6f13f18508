#pragma once

#include <QPointer>

#include "platform/FormView.h"
#include "rules/nxdn/NetChEditViewRules.h"

class QComboBox;
class QKeyEvent;

// The NXDN network channel edit screen: one entry of the frequency table as a form. It follows
// the frequency table screen's current entry and moves it along; every value goes straight into
// the FrequencyTableBlock, and a model without one shows empty controls and stores nothing.
class CNetChEditView final : public FormView, public CNetChEditViewRules {
    Q_OBJECT

public:
    static constexpr int kDialogId = 213;
    static constexpr int kCaptionText = 10134501;

    CNetChEditView();

    using CNetChEditViewRules::GetItemText;
    using CNetChEditViewRules::IsItemEnabled;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;

    int CurrentEntry() const { return entry_; }
    // Makes the entry current and shows it.
    void ShowEntry(int n);
    void LoadItems();
    void EnableItems();

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void LoadItem(int k);
    void CommitChannel();
    void StepChannel(int direction);
    void CommitFrequency(int k);
    void ShowSpacingCombo();
    void OnSpacingChosen();
    void HideSpacingCombo();
    void OnBoxClicked(int k);
    // The table selects the entry too.
    void AfterChange();
    bool OnKey(QWidget* control, const QKeyEvent& key);
    bool IsSpacingListDropped() const;
    void OnActivateView();

    QPointer<QComboBox> spacing_;
    int entry_ = 0;
    bool committing_ = false;
    bool activationWatched_ = false;
};
