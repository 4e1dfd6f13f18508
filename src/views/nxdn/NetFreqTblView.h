#pragma once

#include "rules/nxdn/NetFreqTblViewRules.h"
#include "views/nxdn/NetGridView.h"

// The NXDN network frequency table screen: the 1023 entries of the table in a grid. The grid
// edits the receive frequency only; the channel edit screen, the auto setting dialog and the
// import set the rest. Every value goes straight into the FrequencyTableBlock; a model without
// one shows an empty grid and stores nothing.
class CNetFreqTblView final : public CNetGridView, public CNetFreqTblViewRules {
    Q_OBJECT

public:
    static constexpr int kDialogId = 195;
    static constexpr int kGrid = 1364;
    static constexpr int kFrequencyEdit = 1367;
    static constexpr int kAutoSettingButton = 1695;
    static constexpr int kFrequencyEditButton = 1694;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10027024;
    static constexpr int kAutoSettingCommand = 32833;
    static constexpr int kFrequencyEditCommand = 32807;

    CNetFreqTblView();
    ~CNetFreqTblView() override;
    CNetFreqTblView(const CNetFreqTblView&) = delete;
    CNetFreqTblView& operator=(const CNetFreqTblView&) = delete;

    int GetCurrentEntry() const { return current_; }
    // Makes the entry current, brings its row into view and shows the grid again.
    void SelectEntry(int n);
    void LoadGrid();

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    // The grid edits the receive frequency only: the edit opens on column 1 of the row.
    bool BeginEdit(bool empty) override;
    void PrepareEditor() override;
    void DeleteRows() override;
    void ShowGridMenu(int trigger) override;
    int HelpTopic() const override;
    bool TakesEnter(int id) const override;
    bool BackspaceEmpties(int column) const override;
    bool OnArrowKey(int key) override;

private:
    void LoadRow(int n);
    void Commit();
    void OnRowColChange();
    void OnDblClick();
    void RunAutoSetting();
    void OpenChannelEdit();
    void TellChannelEdit();
    static void CloseChannelEdit();

    int current_ = 0;
    bool committing_ = false;
    bool followingRow_ = false;
};
