#pragma once

#include <QPointer>

#include <string>

#include "platform/FormView.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "ui/CmdTarget.h"

class CInputChar;
class CMyFlexGrid;
class CMySpin;
class QComboBox;
class QKeyEvent;
class QStackedWidget;
class QTabBar;

// The NXDN signalling screen: the signalling settings on its first tab, the unit ID list, the
// group ID list with GID Scan and the persistent GIDs, and the status list on the other three.
// Edits store when they lose the focus, check boxes and lists at once, spins step the stored
// value; list cells are edited in place and rows copied, pasted and deleted through the list copy
// buffers. Every value goes through the signalling rules.
//
// Pages 4-10 exist as item tables only: the page-0 controls are the controls of the items they
// stand for, so loading, enabling and storing an item of those pages acts on its page-0 control
// when it has one, and on nothing otherwise.
class CDFCView final : public FormView,
                       public CDFCViewRules,
                       public CDFCViewPages,
                       public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1323;
    static constexpr int kUnitGrid = 1131;
    static constexpr int kGroupGrid = 1345;
    static constexpr int kStatusGrid = 1609;
    static constexpr int kPersistentGidGrid = 2260;
    static constexpr int kUnitEdit = 1365;
    static constexpr int kUnitSpin = 2050;
    static constexpr int kUnitCombo = 1362;
    static constexpr int kGroupEdit = 1363;
    static constexpr int kGroupSpin = 2041;
    static constexpr int kGroupCombo = 2040;
    static constexpr int kStatusEdit = 2051;
    static constexpr int kStatusCombo = 2052;
    static constexpr int kPersistentGidEdit = 2262;
    static constexpr int kPersistentGidSpin = 2263;
    static constexpr int kUnitTotal = 2023;
    static constexpr int kGroupTotal = 2025;
    static constexpr int kStatusTotal = 1659;
    static constexpr int kGidScanBox = 1077;
    static constexpr int kListPartitionButton = 1624;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10027023;

    CDFCView();

    // The item rules and the control helpers by id stand side by side.
    using CDFCViewRules::GetItemText;
    using CDFCViewRules::IsItemEnabled;
    using CDFCViewRules::IsItemVisible;
    using ControlHost::EnableItem;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;
    using ControlHost::IsItemVisible;

    // ---- Reloads other screens ask for.

    // Every tab's page loaded and enabled again.
    void Refresh();
    void ReloadTabPages();
    // The list grids take the list sizes again (after a partition change), then every tab's page
    // is reloaded.
    void RebuildListGrids();
    void LoadPage(int page);
    void EnablePage(int page);
    void LoadItem(int page, int item);
    void EnableItem(int page, int item);

    // ---- Storing from the controls (each reads the item's control and calls the rule).

    int StoreCheckItem(int page, int item);
    // 0 when nothing is chosen or the page is outside 1-10.
    int StoreComboItem(int page, int item, QComboBox* combo);
    int StoreEditItem(int page, int item);
    // Stores the typed text, steps the value once (delta > 0 up) and shows it; on the list pages
    // the current row's ID steps. 0 for a page without spins.
    int SpinItem(int page, int item, int delta);
    // The list of row item of the current page changed.
    void OnItemComboChanged(int item);
    void OnItemChoiceSelected(int page, int item);

    // ---- Persistent GIDs.

    // Steps the slot's group number from the open cell editor to the next one that has an ID;
    // 0 for a slot above 7.
    int SpinPersistentGid(int slot, int column, int delta);
    // With GID Scan on and no slot set, slot 0 takes the first group with an ID.
    void EnsurePersistentGid();
    void LoadPersistentGidGrid();

    // ---- Grid rows.

    void ShowListTotal(int list);
    void LoadUnitIdGrid();
    void LoadGroupIdGrid();
    void LoadStatusGrid();
    void OnGridCopy();
    void OnGridPaste();
    void OnGridDelete();

    int CurrentTab() const { return currentTab_; }
    CMyFlexGrid* Grid(int id) const;
    void OnActivateView();

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The user's guide topic of the screen.
    static constexpr int kHelpTopic = 0x39000;
    static constexpr int kHelpCommand = 15;

    struct ItemRef {
        int page = -1;
        int item = -1;
    };
    // The item (on pages 0-3) whose control in the field (kField... of CInitCtrl) has the id.
    static ItemRef FindItem(int id, int field);
    // The page-0 row of an item of pages 4-6 that has one, else the item itself.
    static ItemRef ShownItem(int page, int item);
    const SettingItemDesc* ShownRow(int page, int item) const;

    // ---- Construction, items and tabs (DFCView.cpp).
    void BuildForm();
    void MakeCellEditors();
    void ConnectNotifier();
    void InitItemEdits();
    void FillAllItemChoices();
    void FillItemChoices(int page, int item);
    void HideAbsentItems();
    void FocusFirstItem();
    void OnTabChanging();
    void OnTabChanged(int page);
    void AfterEditStored(int page, int item);

    // ---- Grids (DFCViewGrids.cpp).
    void ConnectGrids();
    void SetupGrids();
    void SetupListGrid(int page);
    void SetupPersistentGidGrid();
    struct GridControls;
    static int GridField(int id, int GridControls::*key, int GridControls::*field);
    // The list a grid shows and the grid of a list; the edit, list and spin of a grid's
    // in-cell editors. 0 for none.
    static int ListOfGrid(int gridId);
    static int GridOfList(int list);
    static int EditorOfGrid(int gridId);
    static int ComboOfGrid(int gridId);
    static int SpinOfGrid(int gridId);
    int FocusedListGrid() const;
    void LoadListGrid(int list);
    void LoadListRow(int list, int index);
    void LoadListCell(int list, int index, int column);
    void LoadPersistentGidCell(int slot);
    void EnablePersistentGidCell(int slot);
    void EnablePersistentGidGrid(bool enabled);
    // The editor of the column, set up for it.
    QWidget* PrepareCellEditor(int gridId, int column);
    int EditColumn(int gridId, int row, int column) const;
    bool BeginListCellEdit(int gridId, int trigger);
    bool BeginPersistentGidCellEdit();
    void CommitListEdit(int gridId);
    void CommitListCombo(int gridId);
    void CommitPersistentGidEdit();
    void AfterGroupListChange();
    void OnListGridMouseDown(int gridId, int button, int shift);
    void OnPersistentGidMouseDown(int button);
    void ShowGridMenu(int gridId, int trigger);
    // An open cell editor gives the focus back to its grid, which commits it; false when the
    // cell refused the value, and the user is back in its editor.
    bool EndCellEdit();
    bool IsListCellEditable(int gridId, int row, int column) const;
    int SpinListRow(int list, int delta);

    // ---- Keys (DFCViewKeys.cpp).
    static int GridOfEditor(int id);
    bool HandleGridKey(int gridId, QKeyEvent& key);
    bool HandlePersistentGidKey(QKeyEvent& key);
    bool HandleEditorKey(int editorId, const QKeyEvent& key);
    bool HandleFormKey(int id, const QKeyEvent& key);
    void StartEditWithKey(int gridId, const QKeyEvent& key);

    QTabBar* tabs_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QPointer<CMyFlexGrid> activeEditGrid_;
    int currentTab_ = 0;
    bool advanceAfterEdit_ = false;
    bool activationWatched_ = false;
    // Re-entry guards of the cell editors: hiding an overlay moves the focus.
    bool committingList_ = false;
    bool committingPersistentGid_ = false;
    bool storing_ = false;
};
