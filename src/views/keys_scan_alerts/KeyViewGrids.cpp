// The key screen's grids: the side, front and REM key grids with the function picker laid over
// a cell, the channel-key grid with its channel picker, their cell states and their keys.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "core/Message.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "ui/ComboGrCh.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/ScreenHost.h"
#include "ui/ZonePickerQueries.h"
#include "views/keys_scan_alerts/KeyImageView.h"
#include "views/keys_scan_alerts/KeyView.h"

namespace {

using Rules = CKeyViewRules;

// Grid columns: the title column, then the key's columns (rule column + 1).
constexpr int kPressCol = 1;
// Grid column numbers run one above the rules' column numbers, because column 0 is the title. Grid
// column 3, the hold function, is therefore passed to the rules as column 2. Mixing the two stores
// a function in the neighbouring column.
constexpr int kSecondCol = 2;
constexpr int kHoldCol = 3;
constexpr int kHoldTimeCol = 4;
constexpr int kChannelCol = 2;
constexpr int kZoneCol = 1;
constexpr int kChannelKeyGridType = 4;
constexpr int kKeyGridKind = 0;
constexpr int kChannelKeyGridKind = 1;
constexpr int kVisibleChannelKeyRows = 1;
constexpr int kHoldTimeDigits = 3;
constexpr int kEmergencyFunction = 37;
constexpr int kSecondFunctionEnabler = 41;
constexpr std::size_t kOptionFlags = 12;
// Both flags are inverted: a set bit switches the feature off. A flag word of 0x0081 turns off
// hold and the REM keys, and 0 leaves both on.
constexpr unsigned kHoldOffBit = 1u << 0;
constexpr unsigned kRemKeyOffBit = 1u << 7;
// The channel picker lists the first 30 channels of zone 1, or OFF alone without it.
constexpr int kChannelsOfFirstZone = 22;
constexpr int kOffOnly = 18;
constexpr int kChannelDigits = 2;
constexpr int kGridRoomWidth = 2000;

// Normal cells are the ones the Enter key's walk stops on. Greyed and Disabled share the
// button-face background, but Greyed keeps the normal text colour. PaintCell turns the state into
// colours and IsEditableCell turns it into a yes or no.
enum class CellState { Normal, Disabled, Greyed };

// The flags are a little-endian word at offset 12, so the block needs at least 14 bytes. A shorter
// block reads as "bit not set", which means hold and the REM keys count as on. The block is
// fetched on each call, so a changed option takes effect at the next paint.
bool OptionBitSet(unsigned bit) {
    const std::span<const std::uint8_t> block = CMemory::Instance().Sections().KeyBlock;
    return block.size() >= kOptionFlags + 2 && (byteorder::ReadLe16(block, kOptionFlags) & bit) != 0;
}

// The second-function column is live only while some key holds function 41. Giving or taking 41 on
// one key therefore changes the second column of the other keys too, on other pages as well.
bool SomeKeyHolds41() {
    return Rules::IsFunctionAssigned(kSecondFunctionEnabler, nullptr) != 0;
}

// Decides how a cell looks and whether it can be edited. The order of the tests matters: the REM
// key option overrides the rest of its page, the press and second columns depend on their own
// rules, and just the two hold columns reach the code below the switch.
CellState KeyCellState(int page, int row, int col) {
    const int slot = Rules::GetGridSlot(page, row);
    if (page == Rules::kRemKeyPage && OptionBitSet(kRemKeyOffBit)) {
        return CellState::Disabled;
    }
    const auto normalWhen = [](bool normal) { return normal ? CellState::Normal : CellState::Disabled; };
    const bool pressApplies = Rules::IsSlotColumnEnabled(slot, Rules::kPressColumn);
    switch (col) {
        case kPressCol:
            return normalWhen(pressApplies);
        case kSecondCol:
            return normalWhen(Rules::IsSlotColumnEnabled(slot, Rules::kSecondColumn) &&
                              SomeKeyHolds41());
        default:
            break;
    }
    // Here the return value, the function code, is what counts; no text is wanted, hence the null.
    const bool emergency = Rules::GetKeySlotText(nullptr, slot, Rules::kHoldColumn) == kEmergencyFunction;
    // With hold switched off neither hold column is ever Normal. A key with a press function or
    // with function 37 on hold shows them Greyed, another key shows them Disabled.
    if (OptionBitSet(kHoldOffBit)) {
        return pressApplies || emergency ? CellState::Greyed : CellState::Disabled;
    }
    const bool applies = Rules::IsSlotColumnEnabled(slot, col - 1);
    // A key that takes a press function but has no use for this hold column is Greyed, not
    // Disabled. The hold time of a key with function 37 on hold is Greyed as well, even where the
    // column itself applies.
    if ((pressApplies && !applies) || (col == kHoldTimeCol && emergency)) {
        return CellState::Greyed;
    }
    return normalWhen(applies);
}

// The zone column is never Normal, so the channel column is the one place to edit.
// IsChannelKeyAssigned takes the 1-based grid row, unlike GetKeyChannelText and ChannelKeyZone,
// which take row - 1.
CellState ChannelCellState(int row, int col) {
    const bool assigned = Rules::IsChannelKeyAssigned(row, kZoneCol);
    return col == kChannelCol && assigned ? CellState::Normal : CellState::Disabled;
}

// The colours go to the grid's current cell, so painting moves it. A caller has to save the
// current row and column first and put them back afterwards, as PaintGridCells does.
void PaintCell(CMyFlexGrid& grid, int row, int col, CellState state) {
    grid.SetCurRow(row);
    grid.SetCurCol(col);
    const bool plain = state == CellState::Normal;
    grid.SetCellBackColor(plain ? 0 : CMSFlexGrid::SysButtonFace());
    grid.SetCellForeColor(state == CellState::Disabled ? CMSFlexGrid::SysGrayText() : 0);
}

// The zone manager as the channel picker asks it.
class ZoneManagerQueries final : public ZonePickerQueries {
public:
    bool IsZonePresent(int zone) const override { return Zones().IsZonePresent(zone); }
    int GetZoneMarker(int zone) const override { return Zones().GetZoneMarker(zone); }
    int GetZoneKind(int zone) const override { return Zones().GetZoneKind(zone); }
    bool HasConvZoneSubtype(int zone) const override { return Zones().HasConvZoneSubtype(zone); }
    bool IsNonSubtypeZone(int zone) const override { return Zones().IsNonSubtypeZone(zone); }
    bool CanBeDataZone(int zone, int field) const override {
        return Zones().CanBeDataZone(zone, field);
    }
    bool IsChannelPresent(int zone, int channel) const override {
        return Zones().IsChannelPresent(zone, channel);
    }
    // The channel key's lists ask no channel type.
    int GetChannelType(int /*zone*/, int /*channel*/) const override { return kChannelTypeAnalog; }
    bool IsLowFixedDigitalChannel(int zone, int channel) const override {
        return Zones().IsLowFixedDigitalChannel(zone, channel);
    }
    int GetChannelPlanNumber(int zone, int channel) const override {
        return Zones().GetChannelPlanNumber(zone, channel);
    }
    bool IsCallChannelNumber(int number) const override {
        return CZoneManage::IsCallChannelNumber(number);
    }

private:
    static CZoneManage& Zones() { return CZoneManage::Instance(); }
};

// The picture is optional: the result is null without a screen host, so callers test it before
// use.
CKeyImageView* OpenPicture() {
    ScreenHost* host = ScreenHost::Instance();
    return host != nullptr ? host->FindView<CKeyImageView>() : nullptr;
}

}  // namespace

// ---- Building.

void CKeyView::BuildEditors() {
    // One set of editors serves all the key grids. At most one cell is being edited at a time, and
    // editPage_, editRow_ and editCol_ say which one.
    functionPicker_ = new QComboBox(this);
    AddControl(kFunctionPicker, functionPicker_);
    // The picker is handed a raw pointer to the queries, so the view keeps ownership in
    // zoneQueries_ and creates them before the picker needs them.
    zoneQueries_ = std::make_unique<ZoneManagerQueries>();
    channelPicker_ = new CComboGrCh(this);
    channelPicker_->SetZoneQueries(zoneQueries_.get());
    AddControl(kChannelPicker, channelPicker_);
    holdTimeEdit_ = new CInputChar(this);
    holdTimeSpin_ = new CMySpin(this);
    holdTimeSpin_->SetBuddy(holdTimeEdit_);
    AddControl(kHoldTimeEdit, holdTimeEdit_);
    AddControl(kHoldTimeSpin, holdTimeSpin_);
    for (QWidget* editor : {static_cast<QWidget*>(functionPicker_.data()),
                            static_cast<QWidget*>(channelPicker_.data()),
                            static_cast<QWidget*>(holdTimeEdit_.data()),
                            static_cast<QWidget*>(holdTimeSpin_.data())}) {
        editor->hide();
    }
}

// Returns null for a page out of range as well as for a page without a grid. With editPage_ at -1
// the lookup gives null, which the editor handlers use as their test for "nothing is being
// edited".
CMyFlexGrid* CKeyView::PageGrid(int page) const {
    return page >= 0 && page < kPageCount ? grids_[static_cast<std::size_t>(page)].data() : nullptr;
}

void CKeyView::SetUpGrid(int page) {
    CMyFlexGrid* grid = PageGrid(page);
    if (grid == nullptr) {
        return;
    }
    // The rules' grid type equals the page number except on the channel key page, which has its
    // own type and kind.
    const int type = page == kChannelKeyPage ? kChannelKeyGridType : page;
    const int kind = page == kChannelKeyPage ? kChannelKeyGridKind : kKeyGridKind;
    const int rows = GetGridRowCount(type, kind);
    std::vector<GridColumnDesc> columns;
    std::vector<int> hiddenColumns;
    GridColumnDesc column;
    // The count of columns gathered so far is the index of the next one asked for. The loop ends
    // when the rules have no description for that index.
    while (GetGridColumnDesc(column, type, kind, static_cast<int>(columns.size()))) {
        if (column.width == 0) {
            // A column without width takes a width to be set up and is then hidden.
            hiddenColumns.push_back(static_cast<int>(columns.size()));
            column.width = 1;
        }
        columns.push_back(column);
    }
    if (page != kChannelKeyPage && page != kListKeyPage) {
        // The three grids of this model show no hold time.
        hiddenColumns.push_back(kHoldTimeCol);
    }
    grid->SetRowCount(rows);
    grid->SetColCount(static_cast<int>(columns.size()));
    grid->SetFixedRowCount(1);
    grid->SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(grid, columns, 0);
    // Columns without a text number get an empty heading, written after SetGridColumns has set the
    // columns up.
    for (std::size_t col = 0; col < columns.size(); ++col) {
        if (columns[col].textNumber == 0) {
            grid->SetCellText(0, static_cast<int>(col), std::string());
        }
    }
    for (int row = 1; row < rows; ++row) {
        std::string title;
        GetGridRowTitle(title, type, kind, row);
        grid->SetCellText(row, 0, title);
    }
    // Widths go to zero only now, since SetGridColumns has just applied the placeholder width.
    // Hidden columns stay in the grid, so the column constants remain valid.
    for (const int hidden : hiddenColumns) {
        grid->SetColWidth(hidden, 0);
    }
    int visibleRows = rows - 1;
    if (page == kChannelKeyPage) {
        // Only the first channel key (function 26) is this model's.
        for (int row = kVisibleChannelKeyRows + 1; row < rows; ++row) {
            // The surplus rows get no height but are not removed, so row numbers still match the
            // rules' rows. Filling and painting go on treating them like the others.
            grid->SetRowHeight(row, 0);
        }
        visibleRows = kVisibleChannelKeyRows;
    }
    grid->SetRowSelectMode(false);
    grid->SetArrowWrap(false);
    grid->SetAutoFocusMode(CMyFlexGrid::kAutoFocusWhileEditing);
    grid->SetOption22(true);
    grid->SetDefaultGridLineColor();
    // The grid's room holds every row it shows; the grid is then fitted to it.
    const int rowPixels = grid->TwipsToPixelsY(grid->GetRowHeight(1));
    const int titlePixels = grid->TwipsToPixelsY(grid->GetRowHeight(0));
    // The height is both frame edges, the title row and the shown rows. With a frame of 1, rows of
    // 20 pixels and 6 shown rows that is 2 + 20 + 120 = 142.
    grid->MoveWindow(0, 0, kGridRoomWidth,
                     2 * grid->frameWidth() + titlePixels + visibleRows * rowPixels, false);
    grid->UpdatePageRows(visibleRows);
    grid->FitWindow();
    grid->SetCurRow(1);
    // The start cell is in a column that can open an editor; the zone column of the channel key
    // page never does.
    grid->SetCurCol(page == kChannelKeyPage ? kChannelCol : kPressCol);

    grid->SetKeyHandler([this, page](QKeyEvent& key) { return OnGridKey(page, key); });
    connect(grid, &CMSFlexGrid::MouseDown, this, [this, page](short button, short, int, int) {
        CMyFlexGrid& clicked = *PageGrid(page);
        clicked.ReleaseMouseOnDataCell();
        if (button != Qt::LeftButton) {
            return;
        }
        // A click on the title row or title column gives the grid the focus but leaves the current
        // cell where it was.
        if (clicked.GetMouseCol() <= 0 || clicked.GetMouseRow() <= 0) {
            clicked.SetFocus();
            return;
        }
        clicked.SetCurRow(clicked.GetMouseRow());
        clicked.SetCurCol(clicked.GetMouseCol());
        if (page == kChannelKeyPage) {
            BeginChannelKeyEdit();
            return;
        }
        // The picture is updated whether or not an editor opened, so a click on a disabled cell
        // still marks its key. A click in the list-key grid just moves the current cell.
        if (page != kListKeyPage) {
            BeginKeyCellEdit(page);
            ShowGridKey(page);
        }
    });
}

// ---- Filling and cell states.

void CKeyView::FillPageGrid(int page) {
    CMyFlexGrid* grid = PageGrid(page);
    if (grid == nullptr) {
        return;
    }
    grid->SetRedraw(false);
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        for (int col = 1; col < grid->GetColCount(); ++col) {
            std::string text;
            if (page == kChannelKeyPage) {
                GetKeyChannelText(text, row - 1, col - 1);
            } else if (page == kListKeyPage) {
                GetListRefText(text, row - 1, col - 1);
            } else {
                GetKeySlotText(&text, GetGridSlot(page, row), col - 1);
            }
            // The cell under an open editor stays blank.
            if (!(page == editPage_ && row == editRow_ && col == editCol_ &&
                  grid->GetOverlayKind() != CMyFlexGrid::kOverlayNone)) {
                grid->SetCellText(row, col, text);
            }
        }
    }
    grid->SetRedraw(true);
}

// The page must have a grid, as the pointer is used without a test. Redraw is off while the
// current cell travels over the grid, and the user's cell is restored before it is turned on
// again.
void CKeyView::PaintGridCells(int page) {
    CMyFlexGrid& grid = *PageGrid(page);
    const int row = grid.GetCurRow();
    const int col = grid.GetCurCol();
    grid.SetRedraw(false);
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        for (int c = 1; c < grid.GetColCount(); ++c) {
            PaintCell(grid, r, c,
                      page == kChannelKeyPage ? ChannelCellState(r, c) : KeyCellState(page, r, c));
        }
    }
    grid.SetCurRow(row);
    grid.SetCurCol(col);
    grid.SetRedraw(true);
}

// Stricter than BeginKeyCellEdit: a Greyed cell counts as not editable here, while a click on it
// may still open the editor of another column in the same row.
bool CKeyView::IsEditableCell(int page, int row, int col) const {
    if (row <= 0 || col <= 0) {
        return false;
    }
    if (page == kChannelKeyPage) {
        return ChannelCellState(row, col) == CellState::Normal;
    }
    return KeyCellState(page, row, col) == CellState::Normal;
}

// Meaningful only while editPage_ and editRow_ describe an edited cell, so it has to be called
// before editPage_ is reset.
int CKeyView::EditSlot() const {
    return GetGridSlot(editPage_, editRow_);
}

// ---- Editing a key.

bool CKeyView::BeginKeyCellEdit(int page) {
    CMyFlexGrid* grid = PageGrid(page);
    // The list-key grid opens no editor: no key column is ever offered a list-key function, so
    // none of its entries is ever in use and there is nothing to store.
    if (grid == nullptr || page == kChannelKeyPage || page == kListKeyPage) {
        return false;
    }
    const int row = grid->GetCurRow();
    int col = grid->GetCurCol();
    if (row <= 0 || col <= 0 || (page == kRemKeyPage && OptionBitSet(kRemKeyOffBit))) {
        return false;
    }
    const int slot = GetGridSlot(page, row);
    const bool holdOff = OptionBitSet(kHoldOffBit);
    const bool pressApplies = IsSlotColumnEnabled(slot, kPressColumn);
    // While hold is off, a key with function 37 on hold cannot be edited in any column.
    if (holdOff && GetKeySlotText(nullptr, slot, kHoldColumn) == kEmergencyFunction) {
        return false;
    }
    if (!IsSlotColumnEnabled(slot, col - 1)) {
        if (!pressApplies) {
            return false;
        }
        col = kPressCol;
    }
    if (holdOff && col >= kHoldCol) {
        col = SomeKeyHolds41() ? kSecondCol : kPressCol;
    }
    if (col == kSecondCol && !SomeKeyHolds41()) {
        col = kPressCol;
    }
    // The steps above can lead to the press column of a key that takes no press function, so that
    // column is checked last.
    if (col == kPressCol && !pressApplies) {
        return false;
    }
    grid->SetCurCol(col);
    // The cell is recorded before the editor opens, because storing, cancelling and refreshing all
    // find it through these members.
    editPage_ = page;
    editRow_ = row;
    editCol_ = col;
    lastGridPage_ = page;
    const std::string text = grid->GetCurCellText();
    if (col == kHoldTimeCol) {
        CInitCtrl::Instance().InitEdit(holdTimeEdit_, CInputChar::kTypeDecimal, kHoldTimeDigits,
                                       holdTimeSpin_, CMyFlexGrid::kFontDefault);
        return grid->EditCellWithSpin(holdTimeEdit_, holdTimeSpin_, text, true, true);
    }
    std::vector<std::string> texts;
    std::vector<int> codes;
    GetOfferedFunctions(slot, col - 1, texts, codes);
    {
        // Clearing a combo box and adding its first item change its current index. Blocking the
        // signals keeps that from being taken for a choice by the user. Each item carries its
        // function code as data, so a pick does not depend on the text or position.
        const QSignalBlocker blocker(functionPicker_);
        functionPicker_->clear();
        for (std::size_t index = 0; index < codes.size(); ++index) {
            functionPicker_->addItem(Cp932::ToUnicode(texts[index]), codes[index]);
        }
    }
    // A pick stores at once, so Esc needs the text the cell had and the key's bytes to go back to.
    grid->SaveCurCellText();
    slotBeforeEdit_ = KeySlotBytes(slot);
    return grid->EditCellWithList(functionPicker_, text, true);
}

// An index below 0 means no item. Once EndFunctionEdit has set editPage_ to -1, a late notice from
// the picker stores nothing.
void CKeyView::OnFunctionChosen(int index) {
    if (index < 0 || editPage_ < 0) {
        return;
    }
    StoreFunction(functionPicker_->itemData(index).toInt());
}

// Takes the three function columns only; the hold time has its own commit. A pick in grid column 3
// is stored as rule column 2. The refresh covers all pages because one pick can change other
// columns of the key and, through function 41, other keys.
void CKeyView::StoreFunction(int code) {
    if (editPage_ < 0 || editCol_ < kPressCol || editCol_ > kHoldCol) {
        return;
    }
    CommitKeyCell(EditSlot(), editCol_ - 1, code);
    RefreshAllPages();
}

void CKeyView::EndFunctionEdit() {
    CMyFlexGrid* grid = PageGrid(editPage_);
    if (grid == nullptr) {
        return;
    }
    // The page is copied first because editPage_ has to be -1 before the refresh; with the edit
    // over, FillPageGrid writes the cell's text again instead of leaving it blank.
    const int page = editPage_;
    grid->EndOverlayEdit(false);
    editPage_ = -1;
    RefreshPage(page);
    CKeyImageView* picture = OpenPicture();
    // When the focus went back to the grid its current key stays marked; otherwise the mark is
    // removed.
    if (picture != nullptr && QApplication::focusWidget() != grid) {
        picture->ResetHighlight();
    }
}

void CKeyView::OnGridFocus(int notice) {
    // The notice comes after the focus moved. A key's own editor keeps the key marked; while one
    // of the grids has the focus its current key is shown; a focus gone anywhere else takes the
    // mark away.
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr &&
        (focused == functionPicker_.data() || functionPicker_->isAncestorOf(focused) ||
         focused == holdTimeEdit_.data())) {
        return;
    }
    for (int page = 0; page < kPageCount; ++page) {
        if (focused != nullptr && PageGrid(page) == focused) {
            ShowGridKey(page);
            return;
        }
    }
    // Only a focus-lost notice removes the mark. Another notice that arrives while no grid has the
    // focus leaves the picture as it is.
    if (CKeyImageView* picture = OpenPicture();
        picture != nullptr && notice == CMyFlexGrid::kFocusLost) {
        picture->ResetHighlight();
    }
}

void CKeyView::CommitHoldTime() {
    CMyFlexGrid* grid = PageGrid(editPage_);
    if (grid == nullptr || editCol_ != kHoldTimeCol) {
        return;
    }
    // The text is stored while editPage_ still names the cell; closing the editor and refreshing
    // come afterwards, so the cell shows the value as stored.
    CommitKeyCell(EditSlot(), Cp932::FromUnicode(holdTimeEdit_->text()));
    const int page = editPage_;
    grid->EndOverlayEdit(false);
    editPage_ = -1;
    RefreshPage(page);
}

void CKeyView::SpinHoldTime(int direction) {
    if (editCol_ != kHoldTimeCol || editPage_ < 0) {
        return;
    }
    // What the user typed is stored first, so that the step starts from it and not from the older
    // stored value. The result is then read back into the edit, which stays open. The class name
    // on the next call is needed because this method hides the rules' method of the same name.
    CommitKeyCell(EditSlot(), Cp932::FromUnicode(holdTimeEdit_->text()));
    CKeyViewRules::SpinHoldTime(EditSlot(), direction);
    std::string text;
    GetKeySlotText(&text, EditSlot(), kHoldTimeColumn);
    holdTimeEdit_->setText(Cp932::ToUnicode(text));
    holdTimeEdit_->selectAll();
}

// ---- The channel key.

bool CKeyView::BeginChannelKeyEdit() {
    CMyFlexGrid* grid = PageGrid(kChannelKeyPage);
    const int row = grid->GetCurRow();
    if (row <= 0 || !IsChannelKeyAssigned(row, kZoneCol)) {
        return false;
    }
    grid->SetCurCol(kChannelCol);
    const int zone = ChannelKeyZone(row - 1);
    channelPicker_->Fill(zone >= 0 ? kChannelsOfFirstZone : kOffOnly, kChannelDigits,
                         std::max(zone, 0));
    editPage_ = kChannelKeyPage;
    editRow_ = row;
    editCol_ = kChannelCol;
    lastGridPage_ = kChannelKeyPage;
    // Leaving the picker stores what it shows; Esc first puts this text back.
    grid->SaveCurCellText();
    return grid->EditCellWithCombo(channelPicker_, grid->GetCurCellText(), true);
}

void CKeyView::CommitChannelKey() {
    CMyFlexGrid* grid = PageGrid(kChannelKeyPage);
    // The error box and the closing of the editor both move the focus, which can lead back here;
    // the flag stops a second commit of the same entry.
    if (committingChannel_ || editPage_ != kChannelKeyPage ||
        grid->GetOverlayKind() == CMyFlexGrid::kOverlayNone) {
        return;
    }
    committingChannel_ = true;
    // The row is passed 0-based, the column as the grid counts it.
    const int result = CommitChannelKeyCell(editCol_, editRow_ - 1,
                                            Cp932::FromUnicode(channelPicker_->currentText()));
    // The box comes while the picker still holds the refused channel: a close or a command that
    // waits on it leaves the user in the picker.
    if (result == kChannelKeyRefused) {
        CMessage::Instance().ShowErrorId(this, ChannelKeyErrorText());
    }
    grid->EndOverlayEdit(false);
    // The editor may still be open after the call. The cell is then kept as the edited one, so
    // that a later commit can find it.
    if (grid->GetOverlayKind() == CMyFlexGrid::kOverlayNone) {
        editPage_ = -1;
    }
    RefreshPage(kChannelKeyPage);
    committingChannel_ = false;
}

// ---- Keys.

bool CKeyView::OnGridKey(int page, QKeyEvent& key) {
    CMyFlexGrid* grid = PageGrid(page);
    if (grid == nullptr || key.type() != QEvent::KeyPress) {
        return false;
    }
    if (StepPageOnCtrlTab(key)) {
        return true;
    }
    const bool channel = page == kChannelKeyPage;
    const auto begin = [this, page, channel] {
        return channel ? BeginChannelKeyEdit() : BeginKeyCellEdit(page);
    };
    switch (key.key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // Delete works through the editor, so it clears the column that BeginKeyCellEdit
            // settles on. A function is cleared in the data at once, a channel just in the
            // picker's text, and a hold time is merely opened for editing.
            if (begin()) {
                if (channel) {
                    channelPicker_->clearEditText();
                } else if (grid->GetOverlayKind() == CMyFlexGrid::kOverlayList) {
                    StoreFunction(kNoFunctionCode);
                    grid->SetFocus();
                }
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Where no editor can open, Enter moves on to the next cell, so the user is not stuck
            // on a disabled one.
            if (!begin()) {
                grid->AdvanceCell(1);
                ShowGridKey(page);
            }
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid->MoveToVisibleCell(key.key());
            return true;
        case Qt::Key_F1:
            return false;
        default:
            break;
    }
    if (key.text().isEmpty() || !key.text().at(0).isPrint()) {
        return false;
    }
    // A typed character is used up even if the cell cannot be edited.
    if (!channel && !begin()) {
        return true;
    }
    if (channel) {
        // Posted behind the picker's select-all, so that the typed digit starts a new entry.
        if (begin()) {
            QCoreApplication::postEvent(
                channelPicker_->lineEdit(),
                new QKeyEvent(key.type(), key.key(), key.modifiers(), key.text()));
        }
        return true;
    }
    QWidget* overlay = grid->GetOverlay();
    // The character that opened the list is passed on to it, if it is one the list accepts. For a
    // hold time it only opens the editor.
    if (overlay == functionPicker_.data() && CMyFlexGrid::IsKeyInCombo(*functionPicker_, key)) {
        QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text());
        QApplication::sendEvent(functionPicker_, &copy);
    }
    return true;
}

bool CKeyView::OnPickerKey(QKeyEvent& key) {
    CMyFlexGrid* grid = PageGrid(editPage_);
    if (grid == nullptr) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            StoreFunction(kNoFunctionCode);
            functionPicker_->setCurrentIndex(0);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            grid->TabToNextControl();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The page is kept in a local because moving the focus can end the edit and reset
            // editPage_, while the cell test and the picture still need it.
            const int page = editPage_;
            grid->MoveToNextEditableCell(
                [this, page](CMyFlexGrid&, int row, int col) { return IsEditableCell(page, row, col); },
                true);
            grid->SetFocus();
            ShowGridKey(page);
            return true;
        }
        case Qt::Key_Escape: {
            const int index = functionPicker_->findText(Cp932::ToUnicode(grid->GetSavedCellText()));
            if (index >= 0) {
                functionPicker_->setCurrentIndex(index);
            }
            // The bytes are put back before the focus moves: ending the edit resets editPage_, and
            // EditSlot depends on it. Setting the picker's index alone would leave the stored
            // functions changed. If the saved text is not among the offered ones, the picker's
            // index stays and the bytes are restored all the same.
            RestoreKeySlot(EditSlot(), slotBeforeEdit_);
            RefreshAllPages();
            grid->SetFocus();
            return true;
        }
        case Qt::Key_F1:
            grid->SetFocus();
            return true;
        default:
            return false;
    }
}

bool CKeyView::OnEditorKey(CMyFlexGrid& grid, QKeyEvent& key,
                           const std::function<void(const QString&)>& restore) {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            grid.TabToNextControl();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F1:
            grid.SetFocus();
            return true;
        // The text is put back before the focus moves, since leaving the editor is what stores its
        // content.
        case Qt::Key_Escape:
            restore(Cp932::ToUnicode(grid.GetSavedCellText()));
            grid.SetFocus();
            return true;
        default:
            return false;
    }
}

bool CKeyView::OnHoldTimeKey(QKeyEvent& key) {
    // Without an edited cell there is no grid, and the key is left to its default handling.
    CMyFlexGrid* grid = PageGrid(editPage_);
    return grid != nullptr &&
           OnEditorKey(*grid, key, [this](const QString& text) { holdTimeEdit_->setText(text); });
}

// Backspace and Delete are the picker's own edit keys here; only on the grid cell do they empty it.
bool CKeyView::OnChannelPickerKey(QKeyEvent& key) {
    return OnEditorKey(*PageGrid(kChannelKeyPage), key,
                       [this](const QString& text) { channelPicker_->setEditText(text); });
}
