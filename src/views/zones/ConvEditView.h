#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"

class CComboGrCh;
class CEditCbDummy;
class CInputChar;
class CMyFlexGrid;
class CMySpin;
class QComboBox;
class QKeyEvent;
class QShowEvent;

// The Conventional Zone Edit screen: the zone-level settings of the conventional zone that is
// current in the Zone Information screen (name, the Data Zone-CH/GID pairs, home channel,
// options, timers, flags and the persistent group IDs). Every change goes into the image at once
// through the zone manager.
class CConvEditView final : public FormView {
    Q_OBJECT

public:
    static constexpr int kItemCount = 19;
    static constexpr int kDialogId = 172;
    static constexpr int kSharedList = 1267;
    static constexpr int kGrid = 2236;
    static constexpr int kCellEdit = 2239;
    static constexpr int kCellSpin = 2240;
    static constexpr int kPersistentEntries = 8;
    static constexpr int kCaptionText = 10032001;

    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    CConvEditView();

    int CurrentZone() const { return zone_; }
    // Shows the zone (closing the screen when it is absent); the Zone Information screen calls it
    // when its zone changes.
    void SelectZone(int zone);
    // Shows the current zone again, as the zone manager asks after a change.
    void ReloadZone();
    // The language text of the item's label, for printing.
    static void GetItemLabelText(std::string& text, int item);
    // The title of a column of the persistent GID grid (0 the entry, 1 the group); empty for
    // another column.
    static std::string GetPersistentGidColumnLabel(int column);

    static int InputOf(int item);
    static int SpinOf(int item);
    CMyFlexGrid* Grid() const;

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
    void SetUpInputs();
    void SetUpGrid();
    void UpdateCaption();
    void DisplayItem(int item);
    void EnableItem(int item);
    void DisplayAndEnableAll();
    void DrawGrid();
    static int ItemOfControl(int id, int field);

    void CommitEdit(int item);
    void OnTimerSpin(int item, int direction);
    void OnPickerFocus(int item);
    void OnPickerLeft(int item);
    void OnZoneTyped(int item);
    bool StorePicker(int item);
    void SetPairBack(int zoneItem);
    void OnCheckBox(int item);
    void TellScanList() const;
    void ShowSharedList(int item);
    void OnSharedListChosen();
    void HideSharedList();

    // The persistent GID grid.
    int BeginCellEdit(bool empty);
    void CommitCell();
    void StepCell(int direction);
    bool OnGridKey(QKeyEvent& key);
    bool OnEditorKey(QKeyEvent& key);

    bool CheckDataZoneChannels();
    void OnActivated();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    int zone_ = 0;
    bool forcedClose_ = false;
    bool cellCommitBusy_ = false;
    int editEntry_ = -1;
    QPointer<CEditCbDummy> listOwner_;
    // The texts of a Data Zone-CH/GID pair when its zone box took the focus.
    std::array<std::string, 2> savedPair_;
};
