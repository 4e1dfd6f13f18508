// The commands of the Zone Information screen: its buttons, the keys the main frame hands it, the
// copy, jump and tone-copy dialogs it opens, and the rows it puts on the clipboard.

#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>

#include <algorithm>

#include "core/Common.h"
#include "core/Message.h"
#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "ui/CmdUI.h"
#include "ui/CommonWindow.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/Ran.h"
#include "ui/ScreenHost.h"
#include "ui/Xtdxt.h"
#include "views/zones/ChGidCopyDlg.h"
#include "views/zones/ChGidJumpDlg.h"
#include "views/zones/FreqCopyDlg.h"
#include "views/zones/XtdxtCopyDlg.h"
#include "views/zones/ZnInfoClipText.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoView.h"

using namespace zninfo;

namespace {

// Reported when the zone to be opened is absent: the plain and fixed grids use this text, the
// other two grids the next one.
constexpr int kNoConvZoneText = 10026070;
constexpr int kNoTrunkZoneText = 10026071;
// Selectors for the record checks in CopyTone. The two count separately: 1 picks the transmit
// frequency in IsRecordFrequencySet, 0 the decode tone in IsRecordToneSet.
constexpr int kTxWhich = 1;
constexpr int kDecodeToneWhich = 0;
// The plain grid's columns of the receive frequency and the XT/DXT decode tone.
constexpr int kRxColumn = 1;
constexpr int kDecodeToneColumn = 4;

// Without a screen host the command is dropped without a message, so callers need no check of
// their own.
void PostToFrame(int command) {
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->PostCommand(command);
    }
}

}  // namespace

// True means the command belongs to this screen, even when the current grid makes it do nothing;
// false leaves it to the caller. OnUpdateCmdUI lists the same ids, so a command added to one
// switch has to be added to the other.
bool CZnInfoView::OnCmdMsg(int command) {
    switch (command) {
        case kRecordEditCommand:
            OpenRecordEditor();
            return true;
        case kZoneEditCommand:
            OpenZoneEditor();
            return true;
        case kRepeaterCommand:
            OpenRepeaterScreen();
            return true;
        case kZoneUpCommand:
            StepZone(1);
            return true;
        case kZoneDownCommand:
            StepZone(-1);
            return true;
        case kClipCommand:
            CopyRowsToClipboard(false);
            return true;
        case kClipWithTitleCommand:
            CopyRowsToClipboard(true);
            return true;
        case kCopyCommand:
            CopyRecord();
            return true;
        case kFrequencyCopyCommand:
            CopyFrequency();
            return true;
        case kToneCopyCommand:
            CopyTone();
            return true;
        case kGridDeleteCommand:
        case kGridCopyCommand:
        case kGridPasteCommand:
        case kMemoryMapCommand:
        case kShiftF12Command:
            return true;  // the grids copy no rows of their own; the copy buffers stay empty
        case kJumpCommand: {
            CChGidJumpDlg dialog(this);
            dialog.SetKind(KindOfGrid(GetGridIndex(zone_)));
            dialog.SetInitialNumber(row_);
            dialog.DoModal();
            return true;
        }
        default:
            return false;
    }
}

// Sets only how a command is shown. The open and copy methods repeat the conditions they depend
// on, because OnButton reaches the open methods without passing through here.
bool CZnInfoView::OnUpdateCmdUI(CCmdUI& state) {
    const int index = GetGridIndex(zone_);
    switch (state.Id()) {
        case kRecordEditCommand:
            state.Enable(CanOpenScreen(kGridScreens[index].recordView));
            return true;
        case kZoneEditCommand:
            state.Enable(!HasFixedPlan() && CanOpenScreen(kGridScreens[index].zoneView));
            return true;
        case kRepeaterCommand:
            // Narrower than OpenRepeaterScreen, which also has a branch for kGridId: here the
            // command is enabled for kGridGid alone.
            state.Enable(index == kGridGid && CanOpenScreen(kRepeaterView));
            return true;
        case kZoneUpCommand:
        case kZoneDownCommand:
            state.Enable(!HasFixedPlan());
            return true;
        case kFrequencyCopyCommand:
        case kToneCopyCommand:
            state.Enable(index == kGridPlain);
            return true;
        case kClipCommand:
        case kClipWithTitleCommand:
        case kCopyCommand:
        case kJumpCommand:
        case kGridDeleteCommand:
        case kGridCopyCommand:
        case kGridPasteCommand:
        case kMemoryMapCommand:
        case kShiftF12Command:
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

// Each handler returns false for an id it does not know, which gives the next one its turn. A
// button click that OnButton does not recognise therefore still reaches the zone controls and then
// the cell editors.
bool CZnInfoView::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked && OnButton(id)) {
        return true;
    }
    if (OnZoneControlCommand(id, notification)) {
        return true;
    }
    return OnEditorCommand(id, notification);
}

bool CZnInfoView::OnButton(int id) {
    // The buttons of all the grids are searched, not just those of the grid in use. Which editor
    // opens is then decided from zone_ inside the open methods, not from the table row that
    // matched.
    for (const GridButtons& buttons : kGridButtons) {
        if (id == buttons.recordEdit) {
            OpenRecordEditor();
            return true;
        }
        if (id == buttons.zoneEdit) {
            OpenZoneEditor();
            return true;
        }
        // The test for 0 keeps a control without an id from matching a table row whose repeater
        // entry is 0.
        if (id != 0 && id == buttons.repeater) {
            OpenRepeaterScreen();
            return true;
        }
    }
    switch (id) {
        case kZoneUpButton:
            StepZone(1);
            return true;
        case kZoneDownButton:
            StepZone(-1);
            return true;
        case kHelpButton:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        case kCloseButton:
            if (QWidget* frame = Frame()) {
                frame->close();
            }
            return true;
        default:
            break;
    }
    // Past this point only check boxes are handled. An id that belongs to some other control is
    // given back as not handled, so OnCommand can try it elsewhere.
    const auto* box = qobject_cast<QCheckBox*>(GetDlgItem(id));
    if (box == nullptr) {
        return false;
    }
    // Ticking a box changes no channel by itself. The commits on the fixed grid read the flags
    // later: with the power flag set, for example, CommitList writes a chosen power to each
    // channel whose power field is enabled.
    const bool ticked = box->isChecked();
    switch (id) {
        case kCtcssConfBox:
            Zones().SetCtcssDcsConf(ticked);
            return true;
        case kUcConfBox:
            Zones().SetUcConf(ticked);
            return true;
        case kPowerConfBox:
            Zones().SetPowerConf(ticked);
            return true;
        case kSignalConfBox:
            Zones().SetSignalConf(ticked);
            return true;
        case kEncryptionConfBox:
            Zones().SetEncryptionConf(ticked);
            return true;
        case kMultiConfBox:
            Zones().SetMultiConf(ticked);
            return true;
        default:
            return true;  // "Selcall Conf" has no effect
    }
}

void CZnInfoView::OpenRecordEditor() {
    const GridScreens& screens = kGridScreens[GetGridIndex(zone_)];
    if (CanOpenScreen(screens.recordView)) {
        PostToFrame(screens.recordCommand);
    }
}

void CZnInfoView::OpenZoneEditor() {
    if (HasFixedPlan()) {
        return;
    }
    // Presence is asked in two ways: the kGridId grid has its own zone check, while the others
    // compare the zone's offset with the absent mark. An absent zone gets its message even if the
    // editor screen could not be opened anyway.
    const int index = GetGridIndex(zone_);
    const GridScreens& screens = kGridScreens[index];
    const bool present = index == kGridId
                             ? Zones().IsZonePresent(zone_)
                             : Zones().GetZoneOffset(zone_) != CZoneManage::kAbsentZoneOffset;
    if (!present) {
        const int text =
            index == kGridPlain || index == kGridFixed ? kNoConvZoneText : kNoTrunkZoneText;
        CMessage::Instance().ShowErrorId(this, text);
        return;
    }
    if (CanOpenScreen(screens.zoneView)) {
        PostToFrame(screens.zoneCommand);
    }
}

// Only the kGridGid branch checks that the zone exists before posting; the kGridId branch posts at
// once. The plain and fixed grids have no repeater screen, so the call does nothing there.
void CZnInfoView::OpenRepeaterScreen() {
    switch (GetGridIndex(zone_)) {
        case kGridGid:
            if (Zones().GetZoneOffset(zone_) == CZoneManage::kAbsentZoneOffset) {
                CMessage::Instance().ShowErrorId(this, kNoTrunkZoneText);
            } else if (CanOpenScreen(kRepeaterView)) {
                PostToFrame(kRepeaterListCommand);
            }
            break;
        case kGridId:
            PostToFrame(kLuRepeaterCommand);
            break;
        default:
            break;
    }
}

void CZnInfoView::CopyRecord() {
    const int kind = Zones().GetZoneKind(zone_);
    if (kind == CZoneManage::kKindNone) {
        return;
    }
    // A number being typed is committed first, so that the copy starts from the stored record.
    const int index = GetGridIndex(zone_);
    CMyFlexGrid& grid = GridAt(index);
    // Grid columns count from 1. Column 1 holds the number or frequency that makes a record, and
    // kGridGid has a second number in column 2. Giving the grid the focus takes it from the
    // editor, and that loss of focus is what runs CommitText.
    const bool typingNumber =
        QApplication::focusWidget() == editors_[index].text.data() &&
        (grid.GetCurCol() == 1 || (index == kGridGid && grid.GetCurCol() == 2));
    if (typingNumber) {
        grid.SetFocus();
    }
    // Must come after the commit above, since the number just typed may be what creates the
    // record. Asked earlier, a new record would be taken for absent and the dialog would not open.
    if (!Zones().IsChannelPresent(zone_, row_)) {
        return;
    }
    CChGidCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetSource(row_);
    dialog.SetKind(kind);
    dialog.DoModal();
}

void CZnInfoView::CopyFrequency() {
    if (GetGridIndex(zone_) != kGridPlain) {
        return;
    }
    CMyFlexGrid& grid = GridAt(kGridPlain);
    const Editors& editors = editors_[kGridPlain];
    QWidget* focus = QApplication::focusWidget();
    // Only the receive frequency has to be committed before the presence check, because storing it
    // is what makes a plain channel exist.
    if (focus == editors.text.data() && grid.GetCurCol() == kRxColumn) {
        grid.SetFocus();
    }
    if (!Zones().IsChannelPresent(zone_, row_)) {
        return;
    }
    // The focus is read again because the grid may have just taken it. Another plain editor still
    // open, such as the name or a tone, is closed here so that its value is stored before the
    // dialog starts.
    focus = QApplication::focusWidget();
    if (focus != nullptr && GridOfEditor(focus) == kGridPlain) {
        grid.SetFocus();
    }
    CFreqCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetChannel(row_);
    dialog.DoModal();
}

void CZnInfoView::CopyTone() {
    if (GetGridIndex(zone_) != kGridPlain) {
        return;
    }
    CMyFlexGrid& grid = GridAt(kGridPlain);
    const Editors& editors = editors_[kGridPlain];
    const QWidget* focus = QApplication::focusWidget();
    // The focus can rest on a child of the tone picker, such as the line edit inside an editable
    // combo box, so the parent widget is compared as well.
    const bool inPicker =
        focus != nullptr && (focus == editors.tones.data() || focus == editors.ran.data() ||
                             focus->parentWidget() == editors.tones.data());
    if (inPicker && grid.GetCurCol() == kDecodeToneColumn) {
        grid.SetFocus();
    }
    // Fetched after the commit so that a tone just picked is seen. An empty span stands for an
    // absent channel; a channel without a transmit frequency or a decode tone is not offered for
    // copying either.
    const std::span<std::uint8_t> record = Zones().GetChannelRecord(zone_, row_);
    if (record.empty() || !CZoneManage::IsRecordFrequencySet(record, kTxWhich) ||
        !CZoneManage::IsRecordToneSet(record, kDecodeToneWhich)) {
        return;
    }
    CXtdxtCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetChannel(row_);
    dialog.DoModal();
}

std::string CZnInfoView::SelectedRowsText(bool withTitle) const {
    const CMyFlexGrid& grid = *grids_[gridIndex_];
    const auto [first, last] = grid.GetSelectedRows();
    // Grid row 0 is not a record, so rows become zero-based record numbers: a selection of rows 2
    // to 4 gives 1 to 3. A selection starting at row 0 is treated as starting at row 1, which
    // keeps the first record number from becoming -1.
    const int from = std::max(first, 1) - 1;
    const int to = last - 1;
    switch (gridIndex_) {
        case kGridFixed:
            return CZnInfoClipText::WriteConv(zone_, from, to, withTitle);
        case kGridGid:
            return CZnInfoClipText::WriteGid(zone_, from, to, withTitle);
        case kGridId:
            return CZnInfoClipText::WriteId(zone_, from, to, withTitle);
        default:
            return {};  // the plain grid has no clipboard form
    }
}

// Works only while rows are being selected and the grid itself has the focus, so a copy made from
// inside a cell editor is ignored. The text has to be built before the selection mode is ended,
// because SelectedRowsText reads the selected rows from the grid.
void CZnInfoView::CopyRowsToClipboard(bool withTitle) {
    CMyFlexGrid& grid = GridAt(gridIndex_);
    if (grid.GetRowSelectMode() == 0 || !grid.hasFocus()) {
        return;
    }
    grid.CopyTextToClipboard(SelectedRowsText(withTitle));
    grid.SetRowSelectMode(false);
    grid.SetSelEndRow(grid.GetCurRow());
}
