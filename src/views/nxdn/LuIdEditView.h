#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CEditCbDummy;
class QKeyEvent;
class QShowEvent;

// The Lumarion ID Edit screen: one ID record of a Lumarion trunking zone, the one current in the
// Zone Information screen's ID grid. Typing the ID of a record that does not exist creates it,
// and in a free zone the Lumarion zone too. Every change goes into the image at once through the
// zone manager; the screen keeps only its zone and record numbers.
class CLuIdEditView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kDialogId = 197;
    static constexpr int kItemCount = 12;
    static constexpr int kChoiceCombo = 1394;
    static constexpr int kCaptionText = 10039201;
    static constexpr int kCaptionDetailText = 10030056;

    static const std::array<SettingItemDesc, kItemCount> kItemRows;

    CLuIdEditView();

    int CurrentZone() const { return zone_; }
    int CurrentRecord() const { return record_; }
    // Shows the record of the zone; the Zone Information screen calls it when its cell moves.
    void SelectId(int zone, int record);
    // Shows the record again, as the zone manager asks after a change elsewhere.
    void Reload();
    // The label of field 0-11, for printing.
    static void GetFieldLabel(std::string& text, int field);

    static int InputOf(int field);
    static int SpinOf(int field);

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
    void UpdateTitle();
    void LoadField(int field);
    void EnableFields(bool focusFirst);
    bool IsFieldEnabled(int field) const;

    // 1 when the zone or record number changed (fields 0 and 1), else the store's answer.
    int CommitField(int field);
    void CommitAndRefresh(int field, int action);
    void StepField(int field, int delta);
    void CommitId();
    void ShowChoiceCombo(int field);
    void OnChoiceChosen();
    void HideChoiceCombo();
    void RefreshZoneInfo(int action) const;
    int ChoiceTargetField() const;

    void OnActivated();
    bool OnKey(QWidget* control, const QKeyEvent& key);

    int zone_ = 0;
    int record_ = 0;
    // Off while an ID is being stored: its own message boxes and refreshes move the focus.
    bool idCommitFree_ = true;
    QPointer<CEditCbDummy> choiceTarget_;
};
