#pragma once

#include <QPointer>

#include <string>

#include "platform/FormView.h"
#include "rules/zones/RepInfoViewRules.h"
#include "ui/CmdTarget.h"
#include "ui/CommandIds.h"
#include "ui/RepeaterReferenceCheck.h"

class CInputChar;
class CMyFlexGrid;
class QComboBox;
class QKeyEvent;
class QShowEvent;

// The LTR repeater list: the 20 repeaters of one trunking zone in a grid, edited in place, and the
// zone's area code and home repeater. It follows the zone the Zone Information screen shows and
// keeps the open repeater edit screen on its current row. Everything shown is read from the image
// through the zone manager; the screen keeps only the zone and the row.
class CRepInfoView final : public FormView,
                           public CCmdTarget,
                           public RepeaterReferenceCheck,
                           public CRepInfoViewRules {
    Q_OBJECT

public:
    static constexpr int kGrid = 1014;
    static constexpr int kAreaCodeEdit = 1296;
    static constexpr int kAreaCodeSpin = 1089;
    static constexpr int kHomeRepeaterEdit = 1044;
    static constexpr int kHomeRepeaterSpin = 1090;
    static constexpr int kCellEdit = 1032;
    static constexpr int kTelephoneList = 1047;
    static constexpr int kRepeaterEditButton = 1906;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kClipCommand = cmd::kClip;
    static constexpr int kClipWithTitleCommand = cmd::kClipWithTitle;

    // Grid columns.
    static constexpr int kRxColumn = 1;
    static constexpr int kTxColumn = 2;
    static constexpr int kTelephoneColumn = 3;

    CRepInfoView();

    // Shows the zone; a zone that is gone closes the screen. The edit screen reloads with
    // reloadEdit 1.
    void ShowZone(int zone, int reloadEdit);
    void RefreshOrClose(int reloadEdit);
    // Shows the zone with the repeater's row current.
    void SelectRepeater(int zone, int index, int reloadEdit);
    // Rewrites the repeater's row only.
    void RefreshRepeaterRow(int zone, int index, int reloadEdit);
    // The free area of the open Zone Information screen follows a change of the zone's size.
    static void UpdateZoneInfoFreeArea();
    void FillGrid(int zone, int reloadEdit);

    int CurrentZone() const { return zone_; }
    int CurrentRepeater() const { return repeater_; }
    CMyFlexGrid* Grid() const;
    // The text the clipboard commands write for the selected rows.
    std::string SelectedRowsText(bool withTitle) const;
    // The view became the active screen.
    void OnActivateView();

    bool IsRepeaterReferenceSound() const override;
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
    void BuildForm();
    void SetUpGrid();
    void CloseScreen();
    bool CloseIfZoneGone();
    void DrawRow(int index);
    void LoadEditScreen() const;
    std::string FieldText(int index, int field) const;
    void ShowZoneField(int editId, int field);

    // Cell editing.
    void BeginCellEdit();
    void CommitCellEdit();
    void CommitTelephone();
    void OnMouseDown(int button);
    void OnCurrentCellChanged();
    bool OnGridKey(QKeyEvent& key);
    bool OnEditorKey(QWidget* editor, QKeyEvent& key);
    bool OnOtherKey(QWidget* control, QKeyEvent& key);
    void CommitZoneField(int editId);
    void StepZoneField(int editId, int delta);

    // Commands.
    bool TakeFocusFromEditors();
    void CopyRows();
    void PasteRows();
    void DeleteRows();
    void CopyRowsToClipboard(bool withTitle);

    int zone_ = 0;
    int repeater_ = 0;
    bool commitGuard_ = false;
    bool activationWatched_ = false;
    // The cell the open editor edits.
    int editRow_ = 0;
    int editColumn_ = 0;
    QPointer<CMyFlexGrid> grid_;
    QPointer<CInputChar> cellEdit_;
    QPointer<QComboBox> telephoneList_;
};
