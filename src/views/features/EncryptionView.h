#pragma once

#include <QPointer>

#include <string>

#include "platform/FormView.h"
#include "rules/features/EncryptionViewRules.h"

class CInputChar;
class CMyFlexGrid;
class CMySpin;
class QKeyEvent;

// The encryption screen: the 16 keys in a grid (ID, number, name), the encryption type and
// setting, and the collective switch with its code. While the setting is collective the key
// grid is shown disabled and cannot be edited. A key cell is edited in an edit (with a spin for
// the ID and number) laid over the cell, and stored when the edit loses the focus.
class CEncryptionView final : public FormView, public CEncryptionViewRules {
    Q_OBJECT

public:
    static constexpr int kCaptionText = 10027037;
    static constexpr int kGrid = 1801;
    static constexpr int kCellEdit = 2061;
    static constexpr int kCellSpin = 2062;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kKeyRows = 16;

    CEncryptionView();

    using CEncryptionViewRules::GetItemText;
    using ControlHost::GetItemText;
    using CEncryptionViewRules::IsItemEnabled;
    using ControlHost::IsItemEnabled;
    using ControlHost::EnableItem;

    void ShowItemValue(int item);
    void EnableItem(int item);
    // Every item's value and enable state, then the grid with its cell states.
    void RefreshAll();
    void FillKeyGrid();
    void StoreItem(int item);
    void SpinItem(int item, int delta);
    // Opens the cell editor on the current cell (or the nearest editable cell to its left).
    // Answers 1 when an editor opened.
    int BeginCellEdit(bool fromMouse);

    CMyFlexGrid* Grid() const { return grid_; }
    CInputChar* CellEdit() const { return cellEdit_; }
    CMySpin* CellSpin() const { return cellSpin_; }

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void SetUpGrid();
    void DrawRow(int row);
    // Stores the editor's text into its cell when it was changed; answers 1 stored, 0 refused.
    int CommitCellEdit(bool close);
    void SpinCell(int delta);
    bool MoveToNextEditableCell();
    bool MoveToPreviousEditableCell();
    bool OnGridKey(QKeyEvent& key);
    bool OnEditorKey(QKeyEvent& key);
    bool OnOtherKey(QWidget* control, const QKeyEvent& key);

    CMyFlexGrid* grid_ = nullptr;
    CInputChar* cellEdit_ = nullptr;
    CMySpin* cellSpin_ = nullptr;
    int editRow_ = 0;
    int editColumn_ = 0;
    bool committing_ = false;
    bool storingItem_ = false;
    int lastCommit_ = 1;
};
