#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "views/nxdn/LuListView.h"

class CInputChar;

// The Failsoft Channel screen: the failsoft list of the Lumarion zone that the Zone Information
// screen shows, up to 48 frequency-table numbers, typed or stepped into the rows, and copied,
// pasted and deleted by rows through the failsoft copy buffer.
class CLuFailsoftView final : public CLuListView {
    Q_OBJECT

public:
    static constexpr int kDialogId = 253;
    static constexpr int kGrid = 2163;
    static constexpr int kCellEdit = 2164;
    static constexpr int kCellSpin = 2165;
    static constexpr int kNumberColumn = 1;
    static constexpr int kTitleText = 10039301;

    CLuFailsoftView();

    // The title of grid column 0 or 1, for printing.
    static void GetColumnLabel(std::string& text, int column);

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void LoadList() override;
    int BeginEdit(bool empty) override;
    std::span<const GridColumnDesc> Columns() const override;
    bool OnDeleteKey() override;
    bool OnOtherGridKey(QKeyEvent& key) override;
    void OnRightButton() override;
    QWidget* Editor() const override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCell(int entry);
    void PrepareEditor();
    void Commit();
    void StepCell(int delta);
    bool OnEditorKey(QKeyEvent& key);
    void ShowGridMenu(int trigger);
    bool TakeFocusFromEditor();
    void CopyRows();
    void PasteRows();
    void DeleteRows();
    void AfterListChanged();

    QPointer<CInputChar> cellEdit_;
    bool commitBusy_ = false;
};
