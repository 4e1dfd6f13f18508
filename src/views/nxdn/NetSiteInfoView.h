#pragma once

#include <string>

#include "views/nxdn/NetGridView.h"

// The site information screen: the names of the NXDN network's 48 sites in a grid, typed in
// place and copied, pasted and deleted by rows through the site-name copy buffer. The names live
// in the SiteNameBlock through the network manager; without that area the grid shows empty names
// and nothing is stored.
class CNetSiteInfoView final : public CNetGridView {
    Q_OBJECT

public:
    static constexpr int kDialogId = 248;
    static constexpr int kGrid = 2133;
    static constexpr int kNameEdit = 2136;
    static constexpr int kNameColumn = 1;
    static constexpr int kSiteRows = 48;
    static constexpr int kCaptionText = 10027039;

    CNetSiteInfoView();

    // The title of grid column 0 or 1, for the report.
    static void GetColumnLabel(std::string* out, int column);

    void LoadRow(int site);
    void LoadRows();

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool BeginEdit(bool empty) override;
    void PrepareEditor() override;
    void DeleteRows() override;
    void ShowGridMenu(int trigger) override;
    int HelpTopic() const override;

private:
    void Commit();
    void CopyRows();
    void PasteRows();

    bool committing_ = false;
};
