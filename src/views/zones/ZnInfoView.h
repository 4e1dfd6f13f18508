#pragma once

#include <QPointer>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FormView.h"
#include "ui/CmdTarget.h"
#include "views/zones/ZnInfoGridTables.h"

class CInputChar;
class CMyFlexGrid;
class CMySpin;
class CRan;
class CXtdxt;
class QComboBox;
class QKeyEvent;
class QShowEvent;

// The Zone Information screen, the program's home screen: one zone of the image as a table of its
// records (channels, GIDs or ID records), each in the grid of its kind, edited in place through
// editors laid over the current cell. Every cell is read from and every edit written to the image
// through the zone manager; the screen keeps only the zone, the grid and the row it shows.
class CZnInfoView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    // Actions of RefreshGrid, as the other screens send them.
    static constexpr int kShowRow = 1;
    static constexpr int kShowRowAtTop = 2;
    static constexpr int kSelectZone = 3;
    static constexpr int kReload = 4;
    static constexpr int kRedrawRowAndFreeArea = 5;
    static constexpr int kRedrawRow = 6;
    static constexpr int kRedisplayName = 7;
    static constexpr int kZoneChanged = 8;
    static constexpr int kRedrawAll = 9;
    static constexpr int kRedisplaySignalling = 10;

    // Form items (their numbers in the item table).
    static constexpr int kItemZoneNumber = 0;
    static constexpr int kItemZoneType = 1;
    static constexpr int kItemSignalling = 2;
    static constexpr int kItemZoneName = 3;
    static constexpr int kItemFreeArea = 4;
    static constexpr int kItemCtcssConf = 5;
    static constexpr int kItemUcConf = 6;
    static constexpr int kItemZoneUp = 7;
    static constexpr int kItemZoneDown = 8;
    static constexpr int kItemPowerConf = 9;
    static constexpr int kItemSignalConf = 10;
    static constexpr int kItemEncryptionConf = 11;
    static constexpr int kItemMultiConf = 12;
    static constexpr int kLastRefreshedItem = 12;

    // The channel plan is the model's unless a plan is given (a screen of the other plan).
    explicit CZnInfoView(QWidget* parent = nullptr, std::optional<bool> fixedPlan = std::nullopt);
    ~CZnInfoView() override;

    // What the record and zone screens call after they changed the image.
    Q_INVOKABLE void RefreshGrid(int kind, int zone, int record, int action);
    Q_INVOKABLE void ReloadGrid();
    Q_INVOKABLE void UpdateFreeArea();

    // The zone shown (0-127) and the record of the current cell (0-249).
    int GetCurrentZone() const { return zone_; }
    int GetCurrentRecord() const { return row_; }
    int CurrentGridIndex() const { return gridIndex_; }
    int GetGridIndex(int zone) const;
    bool HasFixedPlan() const { return fixedPlan_; }
    // A grid is made when its kind of zone is first shown (or touched), the grid of the model's
    // channel plan with the form: null for one not made yet.
    CMyFlexGrid* Grid(int index) const;
    CMyFlexGrid* CurrentGrid() const { return Grid(gridIndex_); }

    // Shows the zone in the grid of its kind and closes the editor screens of the other kinds.
    void SelectZone(int zone);
    // The view became the active screen: the focus goes back to where the user was.
    void OnActivateView();

    // Opens the editor of the current cell, or moves the cell to where editing can start;
    // answers 1 when it opened an editor or moved the cell.
    int BeginCellEdit();
    // The text the clipboard commands write for the current grid's selected rows.
    std::string SelectedRowsText(bool withTitle) const;

    // The form has no layout: its size is the one its set-up gave it.
    QSize sizeHint() const override { return minimumSize(); }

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
    struct Editors {
        QPointer<CInputChar> text;
        QPointer<QComboBox> list;
        QPointer<CXtdxt> tones;
        QPointer<CRan> ran;
    };

    // Building the form.
    void BuildControls();
    void BuildGrid(int index);
    // The grid, made and set up as the others were if it was not made yet.
    CMyFlexGrid& GridAt(int index);
    int PlanGridIndex() const { return fixedPlan_ ? zninfo::kGridFixed : zninfo::kGridPlain; }
    void BuildEditors();
    void BuildCollectiveBoxes();
    void SetUpGrid(int index);

    // The zone-level controls above the grid.
    void BuildZoneControls();
    void FillZoneTypeList();
    void CommitZoneNumber();
    void StepZoneNumber(int delta);
    void StepZone(int delta);
    void OnZoneTypeChosen();
    void ShowSignallingList();
    void OnSignallingChosen();
    void HideSignallingList();
    void CommitZoneName();
    void CloseOtherEditors(int index);
    void CloseEditors(bool trunkScreens, bool convScreens, bool luScreens);
    // The screen's frame closes: the editor screens go with it.
    bool OnFrameEvent(const QEvent& event);
    bool IsItemRuleEnabled(int item) const;
    void ReloadZoneScreen(int index);
    void ShowRepeaterZone() const;
    // Enter on a control outside the grids steps on to the next control.
    bool OnOtherControlKey(QWidget* control, QKeyEvent& key);
    bool IsCellEditor(const QWidget* widget) const;

    // Showing and drawing.
    void ShowGrid(int index);
    void ReloadRows(int index, bool sync);
    void DrawRow(int index, int record, bool sync);
    std::string CellText(int index, int record, int dataColumn) const;
    void UpdateTitle(int index);
    void RefreshItem(int item);
    // What an item shows: the text of an edit, list or display, the state of a check box.
    std::string ItemText(int item);
    bool ItemValue(int item) const;
    void RefreshItems();
    void SyncRecordEditor(int index, int record) const;
    void OnCurrentCellChanged(int index);

    // Cell editing.
    int BeginEditPlain(int d, int r, bool present);
    int BeginEditGid(int d, int r, bool present);
    int BeginEditId(int d, int r, bool present);
    int BeginEditFixed(int d, int r, bool present);
    int MoveToColumn(int column);
    int OpenEditor(int dataColumn, bool focus);
    QWidget* EditorFor(int index, int dataColumn) const;
    void PrepareText(int index, int dataColumn);
    void PrepareList(int index, int dataColumn);
    std::string FieldText(int index, int record, int field) const;
    bool FieldEnabled(int index, int record, int field) const;
    bool IsExtraChannel(int record) const;
    int EnterStep(int index, int dataColumn);
    bool OnGridKey(int index, QKeyEvent& key);
    bool OnEditorKey(int index, QWidget* editor, QKeyEvent& key);
    void CommitText(int index);
    void CommitList(int index, QComboBox& list);
    void CommitPicker(int index, QComboBox& picker);
    void CommitSpin();
    void StepSpin(int direction);
    void ApplyCollective(int field, QComboBox& list);
    void ApplyCollectiveRan(QComboBox& picker);
    void ApplyCollectiveMulti(const std::string& text);
    void AfterZoneStored(int index);
    int GridOfEditor(const QWidget* editor) const;
    bool OnEditorCommand(int id, int notification);

    // Commands.
    bool OnButton(int id);
    bool OnZoneControlCommand(int id, int notification);
    void OpenRecordEditor();
    void OpenZoneEditor();
    void OpenRepeaterScreen();
    void CopyRecord();
    void CopyFrequency();
    void CopyTone();
    void CopyRowsToClipboard(bool withTitle);

    int zone_ = 0;
    int row_ = 0;
    int gridIndex_ = zninfo::kGridFixed;
    std::array<QPointer<CMyFlexGrid>, zninfo::kGridCount> grids_;
    // The grids made so far are set up; one made from now on is set up as it is made.
    bool gridsSetUp_ = false;
    std::array<Editors, zninfo::kGridCount> editors_;
    QPointer<CInputChar> spinEdit_;
    QPointer<CMySpin> spin_;
    std::array<bool, zninfo::kGridCount> commitGuard_{true, true, true, true};
    std::array<bool, zninfo::kGridCount> syncGuard_{true, true, true, true};
    bool spinBusy_ = false;
    bool fixedPlan_ = true;
    // The signalling edit whose list is open over it; null when none.
    QPointer<QWidget> signallingOwner_;
    bool activationWatched_ = false;
    // The cell the open editor edits (grid row, grid column); the current cell may have moved on
    // by the time the editor's commit runs.
    int editRow_ = 0;
    int editColumn_ = 0;
};
