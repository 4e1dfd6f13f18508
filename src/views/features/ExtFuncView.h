#pragma once

#include <QPointer>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/FormView.h"
#include "rules/features/ExtFuncViewRules.h"

class CComboGrCh;
class CInputLogicDiagram;
class CMyFlexGrid;
class QComboBox;
class QKeyEvent;
class QTabBar;

// The extended function screen of mobile radios, one tab per page: the option board; the AUX
// port grid with the data dwell, mic sense, debounce, mic mute, LOK logic signal and status
// message settings; the external-control channel list; the input-logic flags with their
// diagram; the DI and DEO levels. Other radio types get one tab with a fixed table. Every change
// is stored at once; the grids edit a cell with a list laid over it.
class CExtFuncView final : public FormView, public CExtFuncViewRules {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1500;
    static constexpr int kSharedList = 1540;
    static constexpr int kPortList = 1472;
    static constexpr int kEightPortList = 1474;
    static constexpr int kChannelPicker = 1515;
    static constexpr int kFlagList = 1518;
    static constexpr int kPortGrid = 1015;
    static constexpr int kEightPortGrid = 1016;
    static constexpr int kChannelGrid = 1014;
    static constexpr int kFlagGrid = 1030;
    static constexpr int kFixedGrid = 1180;
    static constexpr int kDiagram = 1525;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kCaptionText = 10027018;
    static constexpr int kBrokenRunText = 10026023;
    static constexpr int kNoRunText = 10026024;

    CExtFuncView();
    ~CExtFuncView() override;

    using CExtFuncViewRules::GetItemText;
    using ControlHost::GetItemText;
    using CExtFuncViewRules::IsItemEnabled;
    using ControlHost::IsItemEnabled;
    using ControlHost::EnableItem;

    // The pages of the tabs, in tab order.
    const std::vector<int>& TabPages() const { return tabPages_; }
    int CurrentPage() const { return currentPage_; }
    // Shows the page of the tab, as a tab change does.
    void SelectTab(int tab);

    // Shows every page's values, grids and enables.
    void LoadAllPages();
    void ShowItemValue(int page, int item);
    void UpdatePageItems(int page);
    // Stores the item's edit text (its loss of focus); then shows what was stored.
    void StoreItemText(int page, int item);
    // Stores the edit's text, then steps the stored value.
    void SpinItem(int page, int item, int delta);
    // The close request: a pending edit is stored, then the port run and the channel list are
    // checked. Answers true when the screen must stay open.
    bool CheckBeforeClose();

    static int InputOf(int page, int item);
    static int ExtraOf(int page, int item);

    CMyFlexGrid* Grid(int id) const;
    CInputLogicDiagram* Diagram() const { return diagram_; }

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
    static ItemRef FindItem(int id, int field);

    void BuildForm();
    void ConnectNotifier();
    void SetUpEdits();
    void ShowPage(int page);
    void OpenSharedList(const ItemRef& ref);
    void CloseSharedList();
    void StoreSharedListChoice();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    // ---- The grids (ExtFuncViewGrids.cpp).
    void BuildGridEditors();
    void SetUpGrids();
    void ConnectGrid(int id);
    static void FillGridRows(CMyFlexGrid* grid, int firstRow,
                             const std::function<void(int)>& fillRow);
    void FillPortGrid();
    void FillPortRow(int row);
    void FillChannelGrid();
    void FillChannelRow(int row);
    void FillFlagGrid();
    void FillFlagRow(int row);
    bool BeginCellEdit(int gridId);
    bool BeginPortEdit();
    bool BeginChannelEdit();
    bool BeginFlagEdit();
    void CommitPortChoice();
    void CommitChannelEdit();
    void CommitFlagChoice();
    void EndCellEdit(int gridId);
    bool OnGridKey(int gridId, QKeyEvent& key);
    void UpdateDiagram();

    QTabBar* tabs_ = nullptr;
    std::vector<int> tabPages_;
    int currentPage_ = -1;
    ItemRef sharedListItem_;
    bool storing_ = false;
    bool reloading_ = false;
    QPointer<QComboBox> portList_;
    QPointer<QComboBox> flagList_;
    QPointer<CComboGrCh> channelPicker_;
    CInputLogicDiagram* diagram_ = nullptr;
    int editGrid_ = 0;
    int editRow_ = -1;
    int editCol_ = -1;
    bool committing_ = false;
};
