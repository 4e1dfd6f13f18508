// The Lumarion ID Edit screen's notifications, commands, keys and activation.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include "model/LuZoneManage.h"
#include "platform/AppMessages.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/nxdn/LuIdEditView.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/zones/LuZoneFieldInput.h"
#include "views/zones/ZnInfoView.h"

namespace {

using L = CLuZoneManage;

// Passed as the last argument of each HtmlHelp call here, together with a topic number from the
// table below or kScreenTopic.
constexpr int kHelpCommand = 15;
constexpr int kScreenTopic = 0x31800;
// Indexed by field number, in the same order as the rows of kItemRows. A 0 marks a field without a
// topic of its own, and F1 then opens kScreenTopic: index 5 gives 0x31808, index 9 holds 0 and so
// gives 0x31800. The topic numbers do not run in field order, so a new field needs its entry at
// its own index.
constexpr std::array<int, CLuIdEditView::kItemCount> kHelpTopics{
    0x31801, 0x31802, 0x31803, 0x31804, 0x31805, 0x31808,
    0x31809, 0x31806, 0x31807, 0,       0x3180A, 0x3180B};

L& Lu() {
    return CLuZoneManage::Instance();
}

}  // namespace

// Sorts a control message by sender first and by notification after that. The choice combo is
// dealt with before the table lookup and everything it sends counts as handled. Edits store on
// losing the focus, buttons on the click, and whatever is left goes to the Help and Close row and
// then to the base class.
bool CLuIdEditView::OnCommand(int id, int notification) {
    if (id == kChoiceCombo) {
        if (notification == ctlnotify::kComboSelChange) {
            OnChoiceChosen();
        } else if (notification == ctlnotify::kComboKillFocus) {
            HideChoiceCombo();
        }
        return true;
    }
    const int field = CInitCtrl::FindSettingItem(kItemRows, id, CInitCtrl::kFieldInputId);
    if (notification == ctlnotify::kEditKillFocus) {
        auto* edit = GetItem<CInputChar>(id);
        // Once all screens are closing, a lost focus stores nothing and refreshes nothing; the
        // message still counts as handled.
        if (edit == nullptr || ScreenHost::IsEveryScreenClosing()) {
            return true;
        }
        switch (field) {
            case L::kIdFieldZone:
                // Zone and record are committed whether or not the text was modified, unlike the
                // name, list index and key number below. The second argument tells the Zone
                // Information screen how much to follow: a new zone is selected, a new record has
                // its row shown.
                CommitAndRefresh(field, CZnInfoView::kSelectZone);
                return true;
            case L::kIdFieldRecord:
                CommitAndRefresh(field, CZnInfoView::kShowRow);
                return true;
            case L::kIdFieldNumber:
                CommitId();
                return true;
            case L::kIdFieldName:
                // An untouched edit is left alone, so tabbing through the fields writes nothing.
                // After a commit the field is loaded again, and for the name the row on the Zone
                // Information screen is redrawn too, since it belongs to the record edited here.
                if (edit->isModified()) {
                    CommitField(field);
                    LoadField(field);
                    RefreshZoneInfo(CZnInfoView::kRedrawRow);
                }
                return true;
            case L::kIdFieldListIndex:
            case L::kIdFieldKeyNumber:
                if (edit->isModified()) {
                    CommitField(field);
                    LoadField(field);
                }
                return true;
            default:
                return true;
        }
    }
    // Mode and list kind are not typed: their edits hand over to the choice combo as soon as they
    // get the focus.
    if (notification == ctlnotify::kEditSetFocus &&
        (field == L::kIdFieldMode || field == L::kIdFieldListKind)) {
        ShowChoiceCombo(field);
        return true;
    }
    if (notification == ctlnotify::kButtonClicked) {
        switch (field) {
            case L::kIdFieldScanAdd:
                CommitField(field);
                RefreshZoneInfo(CZnInfoView::kRedrawRow);
                return true;
            case L::kIdFieldLoneWorker:
                CommitField(field);
                return true;
            // The key number is loaded again after the encryption box has been stored, because the
            // two settings belong together.
            case L::kIdFieldEncryption:
                CommitField(field);
                LoadField(L::kIdFieldKeyNumber);
                return true;
            default:
                break;
        }
        if (id == CInitCtrl::kHelpButton) {
            CCommonWindow::HtmlHelp(this, kScreenTopic, kHelpCommand);
            return true;
        }
    }
    // The base class sees the command only when the Help and Close row did not take it.
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

bool CLuIdEditView::OnNotify(int id, int code, int value) {
    if (code != ctlnotify::kSpinDeltaPos) {
        return FormView::OnNotify(id, code, value);
    }
    // Spin messages carry the spin's id, so the lookup goes by the extra id column and not by the
    // input id that OnCommand uses.
    const int field = CInitCtrl::FindSettingItem(kItemRows, id, CInitCtrl::kFieldExtraId);
    switch (field) {
        case L::kIdFieldZone:
        case L::kIdFieldRecord:
            // The step comes first, because the enabling and the Zone Information screen both have
            // to follow the new position. List index and key number below stay within the record
            // and need neither.
            StepField(field, value);
            EnableFields(false);
            RefreshZoneInfo(field == L::kIdFieldZone ? CZnInfoView::kSelectZone
                                                     : CZnInfoView::kShowRow);
            return true;
        case L::kIdFieldListIndex:
        case L::kIdFieldKeyNumber:
            StepField(field, value);
            return true;
        default:
            return FormView::OnNotify(id, code, value);
    }
}

std::intptr_t CLuIdEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                          std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        Reload();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CLuIdEditView::OnCmdMsg(int command) {
    if (command != cmd::kZoneUp && command != cmd::kZoneDown) {
        return false;
    }
    // The focus moves before the step, so that an edit being left gets its focus-loss commit while
    // the screen is still on the old zone.
    GetDlgItem(InputOf(L::kIdFieldZone))->setFocus();
    // Zone Up counts forwards: it adds 1 to the zone, Zone Down takes 1 away. The rest is the same
    // path as a click on the zone spin.
    StepField(L::kIdFieldZone, command == cmd::kZoneUp ? 1 : -1);
    EnableFields(false);
    RefreshZoneInfo(CZnInfoView::kSelectZone);
    return true;
}

bool CLuIdEditView::OnUpdateCmdUI(CCmdUI& state) {
    if (state.Id() != cmd::kZoneUp && state.Id() != cmd::kZoneDown) {
        return false;
    }
    // Both commands stay enabled at either end of the zone range; the limits are left to
    // StepField.
    state.Enable(true);
    return true;
}

// ---- Keys and activation.

bool CLuIdEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const auto* combo = GetItem<QComboBox>(kChoiceCombo);
    // An open drop-down list needs Escape, Page Up, Page Down and Enter for itself, so those cases
    // below return false while it is shown.
    const bool dropped = combo->view() != nullptr && combo->view()->isVisible();
    const int id = GetControlId(control);
    switch (key.key()) {
        case Qt::Key_Tab:
            // Ctrl+Tab is swallowed and changes nothing. Plain Tab is swallowed just when the
            // focus is in the number edit and CommitBeforeLeaving answers true; otherwise Qt moves
            // the focus.
            if (key.modifiers().testFlag(Qt::ControlModifier)) {
                return true;
            }
            return id == InputOf(L::kIdFieldNumber) &&
                   CommitBeforeLeaving(control, [this] { CommitId(); });
        case Qt::Key_Escape:
            if (dropped) {
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (dropped) {
                return false;
            }
            // As with the zone commands, the focus goes to the record edit before the record
            // changes. Page Up adds 1 and Page Down takes 1 away.
            GetDlgItem(InputOf(L::kIdFieldRecord))->setFocus();
            StepField(L::kIdFieldRecord, key.key() == Qt::Key_PageUp ? 1 : -1);
            EnableFields(false);
            RefreshZoneInfo(CZnInfoView::kShowRow);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On Close and Help the key is left to the button, and on an open list to the combo.
            // Anywhere else Enter acts like Tab.
            if (id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton ||
                (dropped && id == kChoiceCombo)) {
                return false;
            }
            focusNextChild();
            return true;
        case Qt::Key_F1: {
            // The choice combo has no field of its own while it lies over an edit, so the field it
            // stands in for is asked instead. A control outside the table gives a negative field,
            // which must be tested before it is used as an index.
            const int field = id == kChoiceCombo
                                  ? ChoiceTargetField()
                                  : CInitCtrl::FindSettingItem(kItemRows, id,
                                                               CInitCtrl::kFieldInputId);
            const int topic = field >= 0 && kHelpTopics[static_cast<std::size_t>(field)] != 0
                                  ? kHelpTopics[static_cast<std::size_t>(field)]
                                  : kScreenTopic;
            CCommonWindow::HtmlHelp(this, topic, kHelpCommand);
            return true;
        }
        default:
            return false;
    }
}

bool CLuIdEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        OnKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}

// The screen follows the Zone Information screen's record; a zone of another kind there (or a
// present zone changing under it) closes it, two free zones are simply taken over.
void CLuIdEditView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    const QWidget* focus = QApplication::focusWidget();
    // Focus on the bare form or on the choice combo goes back to the edit the combo was opened
    // for, which puts the user where they left off.
    if ((focus == this || focus == GetDlgItem(kChoiceCombo)) && choiceTarget_ != nullptr) {
        choiceTarget_->setFocus();
    }
    const CZnInfoView* info = lu_screens::ZoneInfo();
    if (info == nullptr ||
        (info->GetCurrentZone() == zone_ && info->GetCurrentRecord() == record_)) {
        return;
    }
    // A different position is taken over only when both zones are free. If either is present the
    // screen closes, and that includes another record of the same present zone: record 3 here and
    // record 4 there in one zone is enough.
    if (Lu().GetZoneKind(zone_) != CZoneManage::kKindNone ||
        Lu().GetZoneKind(info->GetCurrentZone()) != CZoneManage::kKindNone) {
        CloseFrame();
        return;
    }
    zone_ = info->GetCurrentZone();
    record_ = info->GetCurrentRecord();
    EnableFields(true);
}

void CLuIdEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
