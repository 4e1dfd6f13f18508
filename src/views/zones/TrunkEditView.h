#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"

class CEditCbDummy;
class CMyFlexGrid;
class QComboBox;
class QKeyEvent;
class QShowEvent;

// The Trunking Zone Edit screen: the zone-level settings of the trunking (LTR) zone that is
// current in the Zone Information screen, with its two fixed IDs and their attributes (Fix ID
// grid) and three blocked-ID ranges (Block ID grid). Every change goes into the image at once
// through the zone manager.
class CTrunkEditView final : public FormView {
    Q_OBJECT

public:
    static constexpr int kItemCount = 22;
    static constexpr int kDialogId = 173;
    static constexpr int kSharedList = 1268;
    static constexpr int kFixGrid = 1014;
    static constexpr int kBlockGrid = 1015;
    static constexpr int kFixEdit = 1421;
    static constexpr int kFixSpin = 1246;
    static constexpr int kFixList = 1366;
    static constexpr int kBlockEdit = 1422;
    static constexpr int kCaptionText = 10035001;

    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    CTrunkEditView();

    int CurrentZone() const { return zone_; }
    void SelectZone(int zone);
    void ReloadZone();
    // The label of item 0-21, the Fix ID row of fields 22-29 or the Block ID row of fields
    // 30-35, for printing.
    static void GetItemLabelText(std::string& text, int field);

    static int InputOf(int item);
    static int SpinOf(int item);
    CMyFlexGrid* FixGrid() const;
    CMyFlexGrid* BlockGrid() const;
    int FixRowCount() const { return fixRows_; }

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
    void WatchGrid(CMyFlexGrid* grid);
    void SetUpInputs();
    void SetUpGrids();
    void UpdateCaption();
    void DisplayItem(int item);
    void EnableItem(int item);
    void DisplayAndEnableAll();
    void DrawGrids();
    static int ItemOfControl(int id, int field);

    void CommitEdit(int item);
    void OnSpin(int item, int direction);
    void OnPickerFocus(int item);
    void OnPickerLeft(int item);
    void OnZoneTyped(int item);
    void OnCheckBox(int item);
    void ShowSharedList(int item);
    void OnSharedListChosen();
    void HideSharedList();

    // The grids.
    int CellField(const CMyFlexGrid& grid, int row, int col) const;
    int BeginCellEdit(CMyFlexGrid& grid, bool empty);
    void CommitCellEdit(int editId);
    void StepFixId(int direction);
    void OnFixListChosen();
    bool OnGridKey(CMyFlexGrid& grid, QKeyEvent& key);
    bool OnEditorKey(QWidget* editor, QKeyEvent& key);

    bool CheckDataZoneChannel();
    void OnActivated();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    int zone_ = 0;
    int fixRows_ = 3;
    bool forcedClose_ = false;
    bool cellCommitBusy_ = false;
    int editField_ = -1;
    QPointer<CEditCbDummy> listOwner_;
    std::array<std::string, 2> savedPair_;
};
