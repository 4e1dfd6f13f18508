#pragma once

#include <QPointer>

#include <span>

#include "platform/FormView.h"
#include "rules/signalling/DtmfViewRules.h"
#include "ui/CmdTarget.h"

class CMyFlexGrid;
class QComboBox;
class QKeyEvent;
class QShowEvent;
class QStackedWidget;
class QTabBar;

// The DTMF screen: the dialling settings on the first tab; the two DTMF code rows, the stun code
// and the auto reset timer on the second; the DTMF memory rows on the third. Every value goes into
// the DtmfBlock at once: edits when they lose the focus, picks and ticks when chosen, spins when
// clicked. The settings chosen from a list show in read-only edits, over which one shared list is
// laid while they have the focus; that list also serves the code grid's two-state column. No area
// of the radio memory holds the DTMF memory rows, so their grid is read-only and stays empty.
class CDtmfView final : public FormView, public CCmdTarget, public CDtmfViewRules {
    Q_OBJECT

public:
    static constexpr int kDialogId = 139;
    static constexpr int kTabControl = 1098;
    static constexpr int kPickCombo = 1111;
    static constexpr int kCellEdit = 1453;
    static constexpr int kCellSpin = 1130;
    static constexpr int kCodeGridId = 1071;
    static constexpr int kMemoryGridId = 1072;
    static constexpr int kCaptionText = 10027017;

    CDtmfView();

    // The item rules and the control helpers by id stand side by side.
    using CDtmfViewRules::IsItemEnabled;
    using ControlHost::EnableItem;
    using ControlHost::IsItemEnabled;

    // Empties the combo box and adds the numbers as texts in order, entry i keeping values[i]
    // (when given) as its item data. The optional features use it too.
    static void FillNumberCombo(QComboBox* combo, std::span<const int> numbers,
                                std::span<const int> values = {});

    // Applies the enable rule to the input (and spin) of every item of the page; a control that
    // loses its enabling passes the focus on. The key screen calls it after key changes.
    void EnablePage(int page);
    void EnableItem(int page, int row);
    // Writes every item of page 0 or 1 into its control; page 2 has nothing to load.
    void LoadPage(int page);
    // Loads and enables every page; the memory grid shows empty cells.
    void Refresh();

    int CurrentTab() const { return currentTab_; }
    CMyFlexGrid* CodeGrid() const;
    CMyFlexGrid* MemoryGrid() const;
    // The control ids of an item's input and extra control; 0 for none.
    static int InputOf(int page, int row);
    static int ExtraOf(int page, int row);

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
    struct ItemRef {
        int page = -1;
        int row = -1;
    };
    // The item whose control (a kField... of CInitCtrl) has the id; page -1 when none.
    static ItemRef FindItem(int id, int field);

    void BuildForm();
    void SetTabOrder(int page);
    void ConnectNotifier();
    void SetUpEdits();
    void SetUpGrids();
    void HideAbsentItems(int page);
    void LoadRow(int page, int row);
    void LoadCodeGrid();
    void LoadMemoryGrid();

    // Edits, spins and check boxes.
    void StoreEdit(int page, int row);
    void OnSpin(int page, int row, int direction);
    void OnCheckBox(int id);

    // The shared pick list.
    void OpenPick(int editId);
    void OnPickChosen();
    void OnPickLeft();

    // The grids (DtmfViewGrids.cpp).
    void WatchGrids();
    void OnCodeGridMouseDown(int button);
    void OnMemoryGridMouseDown(int button);
    int BeginCellEdit(CMyFlexGrid& grid);
    void PrepareCellEditor(int column);
    void CommitCell();
    void OnCellSpin(int direction);
    void EndCellEdit();
    bool OnCodeGridKey(QKeyEvent& key);
    bool OnMemoryGridKey(QKeyEvent& key);
    bool OnEditorKey(QKeyEvent& key);
    void ShowMemoryGridMenu(int trigger);
    void CopyRows();
    void PasteRows();
    void DeleteRows();

    // Tabs, keys and activation.
    void OnTabLeaving();
    void OnTabChanged(int tab);
    // Ctrl+Tab and Ctrl+Shift+Tab: the next (previous) tab, with wrap-around.
    void StepTab(int backwards);
    bool OnKey(QWidget* control, QKeyEvent& key);
    void OnActivated();

    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    int currentTab_ = kDialPage;
    // The edit or grid the pick list and the cell edit serve now; none when null.
    QPointer<QWidget> pickTarget_;
    bool committing_ = false;
};
