// The Lumarion Zone Edit screen's notifications, keys, close check and activation.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "model/LuZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/ChildFrame.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"
#include "ui/EditCbDummy.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/ZnInfoView.h"

namespace {

using L = CLuZoneManage;

constexpr int kHelpCommand = 15;
constexpr int kScreenTopic = 0x31700;
constexpr int kPriorityTopic = 0x31713;
constexpr int kHuntFirstTopic = 0x31714;
constexpr int kHuntSecondTopic = 0x31715;
// Indexed by field number, so the order must match kItemRows. A 0 means the field has no topic of
// its own, and GetHelpTopic then falls back to kScreenTopic: field 0 gives 0x31704, while fields
// 14 and 16 give 0x31700.
constexpr std::array<int, CLuZoneEditView::kItemCount> kHelpTopics{
    0x31704, 0x31705, 0x31706, 0x31707, 0x31708, 0x31709, 0x3170A, 0x31700, 0x3170E, 0x3170F,
    0x31710, 0x31711, 0x31712, 0x31700, 0,       0x31700, 0,       0x31A00, 0x31900, 0x3A000};

constexpr int kTableButton = 1417;
constexpr int kGpsButton = 2140;
constexpr int kFailsoftButton = 2139;
constexpr int kFrequencyTableButton = 2138;

L& Lu() {
    return CLuZoneManage::Instance();
}

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Without a screen host the command is dropped silently.
void PostToFrame(int command) {
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->PostCommand(command);
    }
}

}  // namespace

// Controls with fixed ids are handled first; any other id is looked up in kItemRows and handled by
// field number. Returning true ends the handling, so the early cases also swallow notifications
// they do not act on.
bool CLuZoneEditView::OnCommand(int id, int notification) {
    switch (id) {
        case kChoiceCombo:
            if (notification == ctlnotify::kComboSelChange) {
                OnChoiceChosen();
            } else if (notification == ctlnotify::kComboKillFocus) {
                HideChoiceCombo();
            }
            return true;
        case kPriorityCombo:
            // A selection change that arrives while the combo is hidden is not a choice made in a
            // cell, so it is ignored.
            if (notification == ctlnotify::kComboSelChange && GetDlgItem(id)->isVisible()) {
                OnPriorityChosen();
            } else if (notification == ctlnotify::kComboKillFocus) {
                CommitPriorityCell();
            }
            return true;
        case kHuntEdit:
            if (notification == ctlnotify::kEditKillFocus) {
                // Losing the focus is what stores the cell. Code that finishes an edit therefore
                // moves the focus away instead of calling the commit itself.
                CommitHuntCell();
            }
            return true;
        case kTableButton:
        case kGpsButton:
        case kFailsoftButton:
        case kFrequencyTableButton:
            if (notification == ctlnotify::kButtonClicked) {
                PostToFrame(id == kTableButton      ? cmd::kScanList
                            : id == kGpsButton      ? cmd::kLuGpsData
                            : id == kFailsoftButton ? cmd::kLuFailsoft
                                                    : cmd::kNetFrequencyTable);
            }
            return true;
        default:
            break;
    }
    const int field = CInitCtrl::FindSettingItem(kItemRows, id, CInitCtrl::kFieldInputId);
    // The three pickers need the whole focus cycle: OnPickerFocus on entry, OnPickerChosen for
    // each selection, and OnPickerLeft on exit.
    if (field == L::kZoneFieldDataZone || field == L::kZoneFieldDataRecord ||
        field == L::kZoneFieldHomeRecord) {
        if (notification == ctlnotify::kComboSetFocus) {
            OnPickerFocus(field);
        } else if (notification == ctlnotify::kComboSelChange) {
            OnPickerChosen(field);
        } else if (notification == ctlnotify::kComboKillFocus) {
            OnPickerLeft(field);
        }
        return true;
    }
    // The transmit power field is not typed into: as soon as it takes the focus, the choice combo
    // is shown for it.
    if (field == L::kZoneFieldTxPower && notification == ctlnotify::kEditSetFocus) {
        ShowChoiceCombo(field);
        return true;
    }
    // Typed fields are committed once, when the focus leaves them, and not at each keystroke, so
    // half-typed text is not stored.
    if (notification == ctlnotify::kEditKillFocus &&
        (field == L::kZoneFieldName || field == L::kZoneFieldTot ||
         field == L::kZoneFieldTotPreAlert || field == L::kZoneFieldHuntWait ||
         field == L::kZoneFieldResideTime)) {
        CommitEdit(field);
        return true;
    }
    if (notification == ctlnotify::kButtonClicked &&
        (field == L::kZoneFieldZoneAdd || field == L::kZoneFieldScanList)) {
        OnCheckBox(field);
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == CInitCtrl::kHelpButton) {
        CCommonWindow::HtmlHelp(this, kScreenTopic, kHelpCommand);
        return true;
    }
    return CScreenParts::OnHelpCloseClicked(*this, id) || FormView::OnCommand(id, notification);
}

// Handles spin buttons only. The hunt grid's spin is tested by id; the others are found through
// the extra id column of kItemRows, where OnCommand searches the input id column. The value is
// passed on as the step, sign included.
bool CLuZoneEditView::OnNotify(int id, int code, int value) {
    if (code != ctlnotify::kSpinDeltaPos) {
        return FormView::OnNotify(id, code, value);
    }
    if (id == kHuntSpin) {
        StepHuntCell(value);
        return true;
    }
    const int field = CInitCtrl::FindSettingItem(kItemRows, id, CInitCtrl::kFieldExtraId);
    if (field >= 0) {
        StepItem(field, value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CLuZoneEditView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                            std::intptr_t lParam) {
    switch (message) {
        case appmsg::kRefreshView:
            Reload();
            return 0;
        case appmsg::kCloseRequest:
            // True from CheckBeforeClose means closing is refused, so it maps to kKeepFrameOpen; 0
            // lets the frame close.
            return CheckBeforeClose() ? CChildFrame::kKeepFrameOpen : 0;
        default:
            return FormView::OnAppMessage(message, wParam, lParam);
    }
}

// Leaving with a half-set or invalid Data Zone-CH/GID is refused while the Zone Information
// screen still shows this Lumarion zone; its owner closing it, or every screen closing, is not.
bool CLuZoneEditView::CheckBeforeClose() {
    // Taking the focus away makes the field being edited report its loss of focus, which is when
    // OnCommand commits it. This must come before the validity test below, or the test would judge
    // the value from before the edit.
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    // The validity test uses this screen's zone_, but the presence and kind tests use the zone
    // that Zone Information shows now. The null test must stay ahead of those two, since both call
    // through info.
    const CZnInfoView* info = lu_screens::ZoneInfo();
    if (Lu().IsDataZoneChannelValid(zone_) || ScreenHost::IsEveryScreenClosing() ||
        closingByOwner_ || info == nullptr || !Lu().IsZonePresent(info->GetCurrentZone()) ||
        Lu().GetZoneKind(info->GetCurrentZone()) != CZoneManage::kKindLu) {
        return false;
    }
    CZoneManage::ShowZoneChannelWarning(this, kDialogId, CZoneManage::kKindNone);
    return true;
}

// ---- Keys.

bool CLuZoneEditView::IsComboDropped() const {
    for (const int id : {InputOf(L::kZoneFieldDataZone), InputOf(L::kZoneFieldDataRecord),
                         InputOf(L::kZoneFieldHomeRecord), kChoiceCombo}) {
        const auto* combo = GetItem<QComboBox>(id);
        if (combo != nullptr && combo->view() != nullptr && combo->view()->isVisible()) {
            return true;
        }
    }
    return false;
}

// Returns true when the key is used up and false when the grid should still handle it.
bool CLuZoneEditView::OnGridKey(CMyFlexGrid& grid, QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    const bool hunt = &grid == HuntGrid();
    const auto begin = [this, hunt](bool empty) {
        return hunt ? BeginHuntEdit(empty) : BeginPriorityEdit(empty);
    };
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Ctrl+Tab is used up here without effect, while plain Tab and Shift+Tab pass through.
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            begin(true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A result of 0 means no editor was opened, so Enter moves on to the next cell
            // instead.
            if (begin(false) == 0) {
                grid.AdvanceCell(1);
            }
            return true;
        case Qt::Key_Escape:
            CloseFrame();
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, GetHelpTopic(GetControlId(&grid)), kHelpCommand);
            return true;
        default:
            break;
    }
    // Keys that produce no text, such as the arrows, stay with the grid, as does typing in column
    // 0.
    if (key.text().isEmpty() || grid.GetCurCol() < 1) {
        return false;
    }
    // The key is tested before begin(true) runs, because that starts the cell empty; a character
    // the editor would reject must not open it.
    QWidget* editor = GetDlgItem(hunt ? kHuntEdit : kPriorityCombo);
    const bool accepted = hunt ? GetItem<CInputChar>(kHuntEdit)->IsKeyAccepted(key) != 0
                               : CMyFlexGrid::IsKeyInCombo(*GetItem<QComboBox>(kPriorityCombo),
                                                           key);
    if (!accepted || begin(true) == 0) {
        return false;
    }
    QWidget* target = hunt ? editor : GetItem<QComboBox>(kPriorityCombo)->lineEdit();
    // The key that opened the editor must also become its first character: typing an accepted 5
    // opens an empty cell and then delivers the 5 to it. A new event is needed because the event
    // queue takes ownership of what is posted, and the current one still belongs to its sender.
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    return true;
}

bool CLuZoneEditView::OnCellEditorKey(QWidget* editor, QKeyEvent& key) {
    const bool hunt = editor == GetDlgItem(kHuntEdit);
    CMyFlexGrid& grid = hunt ? *HuntGrid() : *PriorityGrid();
    if (IsEnter(key.key())) {
        // The order matters. The step is read while the editor is still active, SetFocus then
        // takes the focus from the editor and so triggers the commit, and only then does the
        // current cell move. Advancing first would run the commit with another cell current.
        const int step = hunt ? HuntEnterStep() : 1;
        grid.SetFocus();
        grid.AdvanceCell(step);
        return true;
    }
    if (hunt) {
        return grid_screen::HandleEditorKey(grid, GetItem<QLineEdit>(kHuntEdit), key);
    }
    auto* combo = GetItem<QComboBox>(kPriorityCombo);
    // With the list open, Escape is left to the combo, so it closes the list and does not reach
    // the cell's own handling.
    if (key.key() == Qt::Key_Escape && combo->view()->isVisible()) {
        return false;
    }
    return grid_screen::HandleEditorKey(grid, combo->lineEdit(), key);
}

bool CLuZoneEditView::OnKey(QWidget* control, const QKeyEvent& key) {
    const int id = GetControlId(control);
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return key.modifiers().testFlag(Qt::ControlModifier);
        case Qt::Key_Escape:
            // Escape closes an open list first; only with no list open does it close the screen.
            if (IsComboDropped()) {
                return false;
            }
            CloseFrame();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter must still reach buttons and open lists. Elsewhere it acts like Tab, and the
            // focus change commits the field being left.
            if (id == CInitCtrl::kCloseButton || id == CInitCtrl::kHelpButton ||
                id == kTableButton || id == kGpsButton || id == kFailsoftButton ||
                id == kFrequencyTableButton || IsComboDropped()) {
                return false;
            }
            focusNextChild();
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, GetHelpTopic(id), kHelpCommand);
            return true;
        default:
            return false;
    }
}

// Cell editors get their own key handling, and its result is final. Grid keys skip OnKey, whose
// Enter and Escape rules are meant for ordinary controls, and continue to the base filter.
bool CLuZoneEditView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        const int id = GetControlId(widget);
        if (id == kHuntEdit || id == kPriorityCombo) {
            return OnCellEditorKey(widget, key);
        }
        if (id != kPriorityGrid && id != kHuntGrid && OnKey(widget, key)) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

int CLuZoneEditView::GetHelpTopic(int id) const {
    if (id == kPriorityGrid || id == kPriorityCombo) {
        return PriorityGrid()->GetCurCol() == 1 ? kPriorityTopic : kScreenTopic;
    }
    if (id == kHuntGrid || id == kHuntEdit || id == kHuntSpin) {
        switch (HuntGrid()->GetCurCol()) {
            case L::kListFieldFirst:
                return kHuntFirstTopic;
            case L::kListFieldSecond:
                return kHuntSecondTopic;
            default:
                return kScreenTopic;
        }
    }
    // The choice combo stands in for another field, so the help shown is that of the field it
    // serves.
    if (id == kChoiceCombo && choiceTarget_ != nullptr) {
        id = GetControlId(choiceTarget_);
    }
    const int field = CInitCtrl::FindSettingItem(kItemRows, id, CInitCtrl::kFieldInputId);
    return field >= 0 && kHelpTopics[static_cast<std::size_t>(field)] != 0
               ? kHelpTopics[static_cast<std::size_t>(field)]
               : kScreenTopic;
}

// ---- Activation.

void CLuZoneEditView::OnActivated() {
    CCommonWindow::ResetMessageBoxFlag(this);
    if (lu_screens::FollowZoneInfo(*this, zone_)) {
        UpdateTitle();
        LoadZone();
    }
    const QWidget* focus = QApplication::focusWidget();
    // The focus goes back to the field or grid behind a temporary editor, not to the editor
    // itself. If the screen itself has the focus and no choice field is remembered, the priority
    // grid receives it.
    if ((focus == this || focus == GetDlgItem(kChoiceCombo)) && choiceTarget_ != nullptr) {
        choiceTarget_->setFocus();
    } else if (focus == this || focus == GetDlgItem(kPriorityCombo)) {
        PriorityGrid()->SetFocus();
    } else if (focus == GetDlgItem(kHuntEdit)) {
        HuntGrid()->SetFocus();
    }
}

void CLuZoneEditView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    CScreenParts::WatchActivation(this, [this] { OnActivated(); });
}
