#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CEditCbDummy;
class QComboBox;
class QKeyEvent;
class QShowEvent;

// The GID Edit screen: one group ID of a trunking zone, the one current in the Zone Information
// screen's trunking grid. Every change goes into the image at once through the zone manager, and
// the Zone Information screen redraws the row. Typing the first encode or decode ID of an absent
// GID creates it (and its trunking zone).
class CGidEditView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kItemCount = 22;
    static constexpr int kSharedList = 1057;
    static constexpr int kCaptionText = 10036001;
    static constexpr int kCaptionDetailText = 10030051;

    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    CGidEditView();

    int CurrentZone() const { return zone_; }
    int CurrentGid() const { return gid_; }

    // Shows the GID of the zone; the Zone Information screen calls it when its row changes.
    void SelectGid(int zone, int gid);
    // Shows the current GID again, as the zone manager asks after a change.
    void ReloadGid();
    // The language text of the item's label, for printing.
    static void GetItemLabelText(std::string& text, int item);

    // The control ids of an item's input and spin.
    static int InputOf(int item);
    static int SpinOf(int item);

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
    void SetUpInputs();
    void DisplayItem(int item);
    void EnableItem(int item);
    void DisplayAndEnableAll(bool focusReset);
    bool IsRuleEnabled(int item) const;
    static int ItemOfControl(int id, int field);

    void CommitZoneNumber();
    void StepZoneNumber(int delta);
    void MoveToZone(int zone);
    void CommitGidNumber();
    void StepGidNumber(int delta);
    void CommitId(int item);
    void CommitOtherEdit(int item);
    void OnSpin(int item, int direction);
    void OnCheckBox(int item);
    void ShowSharedList(int item);
    void OnSharedListChosen();
    void HideSharedList();
    void CopyChannel();
    void RefreshZoneInfo(int action) const;
    void OnActivated();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    int zone_ = 0;
    int gid_ = 0;
    // The list edit the shared list stands over; null when none.
    QPointer<CEditCbDummy> listOwner_;
    std::array<bool, 2> idCommitFree_{true, true};
};
