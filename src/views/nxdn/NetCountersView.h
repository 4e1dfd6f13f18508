/*
 * Joins a form base class, which works in pages and rows, with the rules class that knows the
 * counter values. The protected overrides are the link: the base asks for rows, texts, digit
 * counts and enabled states through them and hands edits back the same way.
 */
#pragma once

#include "rules/nxdn/NetCountersViewRules.h"
#include "views/nxdn/NetNumberFormView.h"

class QTabBar;

// The network counters screen: the system search parameters on the first tab, the random-access
// values on the second.
class CNetCountersView final : public CNetNumberFormView, public CNetCountersViewRules {
    Q_OBJECT

public:
    static constexpr int kDialogId = 207;
    static constexpr int kTabControl = 1458;
    static constexpr int kCaptionText = 10027030;

    CNetCountersView();

    using CNetCountersViewRules::IsItemEnabled;
    using ControlHost::IsItemEnabled;

    int CurrentPage() const;

protected:
    void OnInitialUpdate() override;
    bool OnNotify(int id, int code, int value) override;
    int PageCount() const override { return kPageCount; }
    std::span<const SettingItemDesc> PageRows(int page) const override;
    bool HasBlock() const override;
    int ItemText(int page, int row, std::string& out) const override;
    bool ItemEnabled(int page, int row) const override;
    // Row numbers start again on each page, so a value is named by page and row together.
    void CommitRow(int page, int row, const std::string& text) override;
    void StepRow(int page, int row, int delta) override;
    int DigitsOf(int page, int row) const override;
    void OnCheckBox(int page, int row, bool checked) override;
    void OnCtrlTab(bool backwards) override;

private:
    // Created in the constructor with the view as parent, so Qt deletes it.
    QTabBar* tabs_ = nullptr;
};
