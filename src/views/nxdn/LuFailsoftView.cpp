/*
 * Edits the failsoft entries of a zone in a grid, with one edit and spin that are laid over the
 * current cell. BeginEdit opens the overlay, and losing the focus runs Commit, which stores the
 * text and reads the cell back from the zone data; a spin step is stored at once. Copy, paste and
 * delete work on whole rows through the CLuFsChCopy buffer and then reload the list. Entries count
 * from 0 and grid rows from 1, row 0 being the header, so an entry is its row minus 1. Changes
 * also update the free area on the zone information screen when it is open.
 */
#include "views/nxdn/LuFailsoftView.h"

#include <QKeyEvent>

#include "core/Language.h"
#include "model/LuZoneManage.h"
#include "platform/Cp932.h"
#include "rules/nxdn/LuFsChCopy.h"
#include "ui/CmdUI.h"
#include "ui/CommandIds.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/ZnInfoView.h"

namespace {

using L = CLuZoneManage;

constexpr int kScreenTopic = 0x31900;
constexpr int kNumberDigits = 4;
constexpr int kRightButtonTrigger = 2;
constexpr int kMenuKeyTrigger = 93;

constexpr int kAlignCenter = 4;
constexpr std::array<GridColumnDesc, 2> kColumns{{
    {10028001, 40, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10039302, 200, kAlignCenter, CMyFlexGrid::kFontDefault},
}};

L& Lu() {
    return CLuZoneManage::Instance();
}

CLuFsChCopy& Buffer() {
    return CLuFsChCopy::Instance();
}

}  // namespace

CLuFailsoftView::CLuFailsoftView() : CLuListView(kGrid, kTitleText, kScreenTopic) {
    // Both controls are children of the view, which frees them. They stay hidden until BeginEdit
    // lays them over a cell.
    cellEdit_ = new CInputChar(this);
    cellEdit_->hide();
    AddControl(kCellEdit, cellEdit_);
    auto* spin = new CMySpin(this);
    spin->SetBuddy(cellEdit_);
    spin->hide();
    AddControl(kCellSpin, spin);
}

void CLuFailsoftView::GetColumnLabel(std::string& text, int column) {
    const bool known = column >= 0 && column < static_cast<int>(kColumns.size());
    text = Text(known ? kColumns[static_cast<std::size_t>(column)].textNumber : 0);
}

std::span<const GridColumnDesc> CLuFailsoftView::Columns() const {
    return kColumns;
}

QWidget* CLuFailsoftView::Editor() const {
    return cellEdit_.data();
}

// ---- Showing.

void CLuFailsoftView::LoadCell(int entry) {
    // Stays empty when the zone has no such entry, which blanks a cell left over from a deleted
    // one.
    std::string text;
    if (Lu().HasFailsoftEntry(zone_, entry)) {
        Lu().GetFailsoftEntryText(zone_, entry, kNumberColumn, text);
    }
    Grid()->SetCellText(entry + 1, kNumberColumn, text);
}

void CLuFailsoftView::LoadList() {
    for (int entry = 0; entry < kListRows; ++entry) {
        LoadCell(entry);
    }
}

// ---- Editing.

void CLuFailsoftView::PrepareEditor() {
    CInitCtrl::Instance().InitEdit(cellEdit_, CInputChar::kTypeDigits, kNumberDigits,
                                   GetItem<CMySpin>(kCellSpin), 0);
}

// Returns 1 once the editor is open and 0 on the header row or left of the number column. With
// empty set, the editor opens blank instead of with the stored text.
int CLuFailsoftView::BeginEdit(bool empty) {
    CMyFlexGrid& grid = *Grid();
    const int row = grid.GetCurRow();
    if (row < 1 || grid.GetCurCol() < kNumberColumn) {
        return 0;
    }
    // A row without an entry has to get its number first, so the cursor is moved back to that
    // column.
    if (grid.GetCurCol() > kNumberColumn && !Lu().HasFailsoftEntry(zone_, row - 1)) {
        grid.SetCurCol(kNumberColumn);
        grid.ScrollToCurCell();
    }
    PrepareEditor();
    std::string text;
    if (!empty) {
        Lu().GetFailsoftEntryText(zone_, row - 1, kNumberColumn, text);
    }
    grid.EditCellWithSpin(cellEdit_, GetDlgItem(kCellSpin), text, true, true);
    // An editor opened blank counts as changed; one opened with the stored text does not, so
    // leaving it untouched writes nothing.
    cellEdit_->setModified(empty);
    return 1;
}

// An empty text deletes the row's entry; a number is stored only while the frequency table has
// it in use.
void CLuFailsoftView::Commit() {
    CMyFlexGrid& grid = *Grid();
    // Storing can show a message and closing the overlay takes the edit away; either can bring a
    // second focus-lost notification. The flag and the visibility test make that one do nothing.
    if (commitBusy_ || !cellEdit_->isVisible()) {
        return;
    }
    commitBusy_ = true;
    const int entry = grid.GetCurRow() - 1;
    if (entry >= 0 && grid.GetCurCol() >= kNumberColumn) {
        if (cellEdit_->isModified() || cellEdit_->text().isEmpty()) {
            std::string text = Cp932::FromUnicode(cellEdit_->text());
            Lu().SetFailsoftEntryText(text, zone_, entry, kNumberColumn, true, this);
        }
        if (CZnInfoView* info = lu_screens::ZoneInfo()) {
            info->UpdateFreeArea();
        }
    }
    grid.EndOverlayEdit(true);
    if (entry >= 0) {
        // Read back from the zone data, so a refused number is replaced by what is really stored.
        LoadCell(entry);
    }
    commitBusy_ = false;
}

void CLuFailsoftView::StepCell(int delta) {
    const int entry = Grid()->GetCurRow() - 1;
    if (entry < 0 || !cellEdit_->isVisible()) {
        return;
    }
    std::string text = Cp932::FromUnicode(cellEdit_->text());
    Lu().StepFailsoftEntryValue(text, zone_, entry, kNumberColumn, delta);
    // The step has already been stored, so the edit shows the stored result and its changed flag
    // is cleared. Otherwise Commit would write the same value again on leaving.
    Lu().GetFailsoftEntryText(zone_, entry, kNumberColumn, text);
    cellEdit_->setText(Cp932::ToUnicode(text));
    cellEdit_->setModified(false);
    cellEdit_->selectAll();
    if (CZnInfoView* info = lu_screens::ZoneInfo()) {
        info->UpdateFreeArea();
    }
}

// ---- Keys, notifications, commands.

bool CLuFailsoftView::OnDeleteKey() {
    if (Grid()->GetRowSelectMode() == 1) {
        DeleteRows();
        Grid()->SetFocus();
    } else if (BeginEdit(true) == 1) {
        // Delete on a single cell only opens a blank editor; the entry goes when that is left
        // empty, since Commit then stores an empty text.
        cellEdit_->clear();
    }
    return true;
}

bool CLuFailsoftView::OnOtherGridKey(QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Only the row selection is brought up to date here; false lets the arrow key go on
            // and move the cursor.
            Grid()->UpdateRowSelectOnKey(key.key());
            return false;
        case Qt::Key_Menu:
            ShowGridMenu(kMenuKeyTrigger);
            return true;
        default:
            break;
    }
    if (key.text().isEmpty() || Grid()->GetCurCol() != kNumberColumn) {
        return false;
    }
    PrepareEditor();
    // The editor needs its type set before it can judge the key, and the key is judged before
    // anything opens. A letter therefore leaves the grid as it is.
    if (cellEdit_->IsKeyAccepted(key) == 0 || BeginEdit(true) == 0) {
        return false;
    }
    // The key that opened the editor is passed on to it, so typing 12 in a cell does not lose the
    // 1.
    ForwardKey(cellEdit_, key);
    return true;
}

bool CLuFailsoftView::OnEditorKey(QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // The order matters: giving the grid the focus runs Commit, which takes its entry from the
        // current row. Moving on first would store the number in the next cell.
        Grid()->SetFocus();
        Grid()->AdvanceCell(1);
        return true;
    }
    return grid_screen::HandleEditorKey(*Grid(), cellEdit_, key);
}

bool CLuFailsoftView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == cellEdit_.data()) {
        return OnEditorKey(*static_cast<QKeyEvent*>(event));
    }
    return CLuListView::eventFilter(watched, event);
}

void CLuFailsoftView::OnRightButton() {
    if (Grid()->hasFocus()) {
        ShowGridMenu(kRightButtonTrigger);
    }
}

void CLuFailsoftView::ShowGridMenu(int trigger) {
    if (ScreenHost* host = ScreenHost::Instance()) {
        host->ShowGridMenu(this, *Grid(), trigger, Buffer().HasData(), false);
    }
}

bool CLuFailsoftView::OnCommand(int id, int notification) {
    if (id == kCellEdit) {
        if (notification == ctlnotify::kEditKillFocus) {
            Commit();
        }
        return true;
    }
    return CLuListView::OnCommand(id, notification);
}

bool CLuFailsoftView::OnNotify(int id, int code, int value) {
    if (id == kCellSpin && code == ctlnotify::kSpinDeltaPos) {
        StepCell(value);
        return true;
    }
    return CLuListView::OnNotify(id, code, value);
}

bool CLuFailsoftView::OnCmdMsg(int command) {
    switch (command) {
        case cmd::kCopy:
            CopyRows();
            return true;
        case cmd::kPaste:
            PasteRows();
            return true;
        case cmd::kGridDelete:
            DeleteRows();
            return true;
        default:
            return false;
    }
}

bool CLuFailsoftView::OnUpdateCmdUI(CCmdUI& state) {
    switch (state.Id()) {
        case cmd::kCopy:
        case cmd::kPaste:
        case cmd::kGridDelete:
            // Always enabled; the commands themselves return without effect when the focus,
            // selection or buffer does not fit.
            state.Enable(true);
            return true;
        default:
            return false;
    }
}

// ---- Row commands.

bool CLuFailsoftView::TakeFocusFromEditor() {
    // Moving the focus to the grid commits a running edit, so the row command works on the number
    // just typed.
    if (cellEdit_->hasFocus()) {
        Grid()->SetFocus();
    }
    return Grid()->hasFocus();
}

void CLuFailsoftView::CopyRows() {
    if (!TakeFocusFromEditor()) {
        return;
    }
    const auto [first, last] = Grid()->GetSelectedRows();
    Buffer().Copy(zone_, first, last);
}

void CLuFailsoftView::PasteRows() {
    if (!TakeFocusFromEditor() || !Buffer().HasData()) {
        return;
    }
    const int first = Grid()->GetRowSelectMode() == 1 ? Grid()->GetSelectedRows().first
                                                      : Grid()->GetCurRow();
    // The target is as long as the copied block: rows 3 to 5 pasted at row 10 fill rows 10 to 12,
    // as 10 + 5 - 3 = 12. The list is reloaded even when the paste reports no space.
    if (Buffer().Paste(zone_, first, first + Buffer().LastRow() - Buffer().FirstRow()) == 0) {
        CZoneManage::ShowNoSpaceMessage(this);
    }
    AfterListChanged();
}

void CLuFailsoftView::DeleteRows() {
    // Unlike copy and paste, this needs whole rows selected and does not take the focus from the
    // editor.
    if (Grid()->GetRowSelectMode() != 1 || !Grid()->hasFocus()) {
        return;
    }
    const auto [first, last] = Grid()->GetSelectedRows();
    if (CLuFsChCopy::Delete(zone_, first, last) == 1) {
        AfterListChanged();
    }
}

void CLuFailsoftView::AfterListChanged() {
    LoadList();
    if (CZnInfoView* info = lu_screens::ZoneInfo()) {
        info->UpdateFreeArea();
    }
}
