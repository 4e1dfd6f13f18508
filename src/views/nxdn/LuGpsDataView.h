#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "views/nxdn/LuListView.h"

class CComboGrCh;

// The GPS Data Zone-Channel screen: the GPS list of the Lumarion zone that the Zone Information
// screen shows, up to 48 entries each naming a conventional zone and one of its NXDN channels,
// chosen or typed in one combo box laid over the cell. It can be edited only while GPS reporting
// is on; leaving it with a half-set entry is refused.
class CLuGpsDataView final : public CLuListView {
    Q_OBJECT

public:
    static constexpr int kDialogId = 273;
    static constexpr int kGrid = 2249;
    static constexpr int kCellCombo = 2250;
    static constexpr int kZoneColumn = 1;
    static constexpr int kChannelColumn = 2;
    static constexpr int kTitleText = 10039401;

    CLuGpsDataView();

    // The Lumarion zone edit screen closes this screen itself: leaving is not checked.
    void SetClosingByOwner(bool byOwner) { closingByOwner_ = byOwner; }

    bool OnCmdMsg(int /*command*/) override { return false; }
    bool OnUpdateCmdUI(CCmdUI& /*state*/) override { return false; }

protected:
    void LoadList() override;
    int BeginEdit(bool empty) override;
    std::span<const GridColumnDesc> Columns() const override;
    bool OnDeleteKey() override;
    bool OnOtherGridKey(QKeyEvent& key) override;
    QWidget* Editor() const override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadRow(int entry);
    void EnableRow(int entry);
    // Paints the cell enabled or disabled; the current cell stays where it was.
    void PaintCell(int row, int column, bool enabled);
    void PrepareEditor(int entry, int column, bool show);
    void OnZoneTextChanged(int entry, const std::string& text);
    void Commit();
    int EnterStep();
    bool OnEditorKey(QKeyEvent& key);
    bool CheckBeforeClose();

    QPointer<CComboGrCh> cellCombo_;
    bool closingByOwner_ = false;
};
