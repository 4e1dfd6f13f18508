/*
 * Declares the page that joins the form controls with the rules for the conventional settings. The
 * owner constructs it and calls InitPage; from then on the protected handlers react to the
 * controls, while the public Show methods refresh them from the stored data.
 */
#pragma once

#include "platform/FormView.h"
#include "rules/features/FeatureViewConventionalRules.h"

class CComboGrCh;

// The conventional-feature page on the second tab of the optional features screen. Every change
// is stored at once.
class CFeatureViewConventional final : public FormView, public CFeatureViewConventionalRules {
    Q_OBJECT

public:
    explicit CFeatureViewConventional(QWidget* parent = nullptr);

    using CFeatureViewConventionalRules::GetItemText;
    using CFeatureViewConventionalRules::IsItemEnabled;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;

    void InitPage();
    void ShowItemValue(int row);
    void ShowAllItems();
    void EnableItems();
    void ShowSecondChannel();

    static int InputOf(int row);
    static int SpinOf(int row);

protected:
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;

private:
    static int RowOfControl(int id);
    void FillCombo(int row);
    // Commits the typed text, then steps it by delta; 0 only commits.
    void SpinEdit(int row, int delta);
    void OnSecondChannelSelect();
    void OnSecondChannelText();
    void FillPriority1Channels();
    void OnPriority1ChannelSelect();
    void OnPriority1ChannelText();
    std::vector<std::string> ListedTexts(int id) const;

    // Both are made in the constructor with the page as Qt parent, which deletes them.
    CComboGrCh* secondChannel_ = nullptr;
    CComboGrCh* priority1Channel_ = nullptr;
};
