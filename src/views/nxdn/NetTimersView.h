/*
 * Joins a form base, whose hooks are overridden here, with a rules base that reads and stores the
 * timers. Both bases have a GetItemText, so the using declarations bring the two into one overload
 * set; without them an unqualified call would be ambiguous.
 */
#pragma once

#include "rules/nxdn/NetTimersViewRules.h"
#include "views/nxdn/NetNumberFormView.h"

// The network timers screen: seven timers of the NetTimerBlock.
class CNetTimersView final : public CNetNumberFormView, public CNetTimersViewRules {
    Q_OBJECT

public:
    static constexpr int kDialogId = 205;
    static constexpr int kCaptionText = 10027029;

    CNetTimersView();

    using CNetTimersViewRules::GetItemText;
    using ControlHost::GetItemText;

protected:
    int PageCount() const override { return 1; }
    std::span<const SettingItemDesc> PageRows(int page) const override;
    bool HasBlock() const override;
    int ItemText(int page, int row, std::string& out) const override;
    bool ItemEnabled(int /*page*/, int /*row*/) const override { return true; }
    void CommitRow(int page, int row, const std::string& text) override;
    void StepRow(int page, int row, int delta) override;
    int DigitsOf(int page, int row) const override;
};
