#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"

class CEditCbDummy;
class CMyFlexGrid;
class QKeyEvent;
class QShowEvent;

// The Lumarion Zone Edit screen: the zone-level settings of the Lumarion trunking zone that the
// Zone Information screen shows, with its four priority monitor IDs and its two preferential hunt
// control channels in grids. Every change goes into the image at once through the zone manager;
// the screen keeps only the zone number. The failsoft and GPS screens follow its zone and close
// with it.
class CLuZoneEditView final : public FormView {
    Q_OBJECT

public:
    static constexpr int kDialogId = 198;
    static constexpr int kItemCount = 20;
    static constexpr int kCaptionText = 10039101;
    static constexpr int kPriorityGrid = 1414;
    static constexpr int kPriorityCombo = 2090;
    static constexpr int kHuntGrid = 1404;
    static constexpr int kHuntEdit = 1408;
    static constexpr int kHuntSpin = 2060;
    static constexpr int kChoiceCombo = 1418;
    static constexpr int kPriorityRows = 4;
    static constexpr int kHuntRows = 2;

    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    CLuZoneEditView();
    ~CLuZoneEditView() override;

    int CurrentZone() const { return zone_; }
    // Shows the zone (the Zone Information screen calls it when its zone changes); an absent
    // zone closes the screen. The scan list, failsoft and GPS screens follow.
    void SelectZone(int zone);
    // Shows the current zone again, as the zone manager asks after a change elsewhere.
    void Reload();
    // The Zone Information screen closes this screen itself: leaving is not checked.
    void SetClosingByOwner(bool byOwner) { closingByOwner_ = byOwner; }

    // The label of field 0-19, and the title of preferential hunt column 0-2, for printing.
    static void GetFieldLabel(std::string& text, int field);
    static void GetHuntColumnLabel(std::string& text, int column);

    static int InputOf(int field);
    static int SpinOf(int field);
    CMyFlexGrid* PriorityGrid() const;
    CMyFlexGrid* HuntGrid() const;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building and set-up.
    void BuildForm();
    void BuildCellEditors();
    void WatchGrid(CMyFlexGrid* grid);
    void InitEdits();
    void InitGrids();
    void HideUnavailableRows();
    void UpdateTitle();
    void UpdateButtons();

    // Showing.
    void LoadZone();
    void LoadItem(int field);
    bool EnableItem(int field);
    void LoadPriorityGrid();
    void LoadHuntRow(int entry);

    // Edits, pickers and the choice list.
    void CommitEdit(int field);
    void StepItem(int field, int delta);
    void OnPickerFocus(int field);
    void OnDataZoneTyped();
    void OnPickerChosen(int field);
    void OnPickerLeft(int field);
    void AfterFieldCommit(int field, int result);
    void OnCheckBox(int field);
    void ShowChoiceCombo(int field);
    void OnChoiceChosen();
    void HideChoiceCombo();

    // The grids.
    int BeginPriorityEdit(bool empty);
    void OnPriorityChosen();
    void CommitPriorityCell();
    int BeginHuntEdit(bool empty);
    void CommitHuntCell();
    void StepHuntCell(int delta);
    int HuntEnterStep();
    bool OnGridKey(CMyFlexGrid& grid, QKeyEvent& key);
    bool OnCellEditorKey(QWidget* editor, QKeyEvent& key);
    bool OnKey(QWidget* control, const QKeyEvent& key);
    bool IsComboDropped() const;
    int GetHelpTopic(int id) const;

    bool CheckBeforeClose();
    void OnActivated();
    // Closes the failsoft and GPS screens that follow this one.
    static void CloseFollowers();

    int zone_ = 0;
    bool closingByOwner_ = false;
    bool huntCommitBusy_ = false;
    QPointer<CEditCbDummy> choiceTarget_;
    // The data zone and channel texts shown when the zone picker took the focus.
    std::array<std::string, 2> savedPair_;
};
