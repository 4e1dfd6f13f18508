/*
 * Edits the GPS list of one zone in a grid, using a single combo box that is refilled for the
 * column being edited and laid over the current cell. BeginEdit checks that the cell may be edited
 * and has PrepareEditor fill and show the combo. Losing the focus runs Commit, which stores the
 * text through the zone manager and reads the row back, so the grid shows stored values once an
 * edit ends. Until then OnZoneTextChanged changes just the look of the channel cell. Closing takes
 * the focus away first, so that an open edit is stored before the list is checked.
 */
#include "views/nxdn/LuGpsDataView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/ViewNotifier.h"
#include "model/LuZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/ChildFrame.h"
#include "ui/ComboGrCh.h"
#include "ui/MyFlexGrid.h"
#include "ui/ScreenHost.h"
#include "views/nxdn/LuScreenLinks.h"
#include "views/nxdn/LuZoneEditView.h"
#include "views/zones/GridScreenHelpers.h"
#include "views/zones/ZnInfoView.h"
#include "views/zones/ZonePickerSource.h"

namespace {

using L = CLuZoneManage;

constexpr int kScreenTopic = 0x31A00;
// The two list kinds given to CComboGrCh::Fill: the first serves the zone column, the second the
// channel column.
constexpr int kGpsZoneList = 6;
constexpr int kNxdnChannelList = 15;
constexpr int kPickerDigits = 3;

constexpr int kAlignCenter = 4;
constexpr std::array<GridColumnDesc, 3> kColumns{{
    {10039118, 150, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10030002, 120, kAlignCenter, CMyFlexGrid::kFontDefault},
    {10030001, 120, kAlignCenter, CMyFlexGrid::kFontDefault},
}};

L& Lu() {
    return CLuZoneManage::Instance();
}

std::string EntryText(int zone, int entry, int column) {
    std::string text;
    Lu().GetGpsEntryText(zone, entry, column, text);
    return text;
}

}  // namespace

CLuGpsDataView::CLuGpsDataView() : CLuListView(kGrid, kTitleText, kScreenTopic) {
    cellCombo_ = new CComboGrCh(this);
    cellCombo_->SetZoneQueries(&CZonePickerSource::Instance());
    cellCombo_->hide();
    AddControl(kCellCombo, cellCombo_);
    cellCombo_->Fill(kGpsZoneList, kPickerDigits, 0);
    cellCombo_->lineEdit()->installEventFilter(this);
    // Typing a zone shows at once whether its channel can be chosen.
    connect(cellCombo_, &CComboGrCh::TextTyped, this, [this] {
        // Grid row 0 holds the titles, so grid row 1 is entry 0; the same shift by one recurs
        // throughout.
        if (Grid()->GetCurCol() == kZoneColumn) {
            OnZoneTextChanged(Grid()->GetCurRow() - 1,
                              Cp932::FromUnicode(cellCombo_->currentText()));
        }
    });
    connect(&CViewNotifier::Instance(), &CViewNotifier::LuGpsDataViewRefresh, this,
            [this] { SelectZone(zone_); });
}

std::span<const GridColumnDesc> CLuGpsDataView::Columns() const {
    return kColumns;
}

QWidget* CLuGpsDataView::Editor() const {
    return cellCombo_.data();
}

// ---- Showing.

void CLuGpsDataView::LoadRow(int entry) {
    for (const int column : {kZoneColumn, kChannelColumn}) {
        Grid()->SetCellText(entry + 1, column, EntryText(zone_, entry, column));
    }
}

// SetCellEnabled works on the current cell, so the grid is moved to the target cell and back.
// Updates are off meanwhile, to keep the moves from being drawn.
void CLuGpsDataView::PaintCell(int row, int column, bool enabled) {
    CMyFlexGrid& grid = *Grid();
    const int currentRow = grid.GetCurRow();
    const int currentColumn = grid.GetCurCol();
    grid.setUpdatesEnabled(false);
    grid.SetCurRow(row);
    grid.SetCurCol(column);
    grid.SetCellEnabled(enabled);
    grid.SetCurRow(currentRow);
    grid.SetCurCol(currentColumn);
    grid.setUpdatesEnabled(true);
}

// The state is asked from the zone manager, not taken from the grid, so after a change this must
// run once the new value is stored.
void CLuGpsDataView::EnableRow(int entry) {
    for (const int column : {kZoneColumn, kChannelColumn}) {
        PaintCell(entry + 1, column, Lu().IsGpsEntryFieldEnabled(zone_, entry, column));
    }
}

void CLuGpsDataView::LoadList() {
    for (int entry = 0; entry < kListRows; ++entry) {
        LoadRow(entry);
        EnableRow(entry);
    }
}

// ---- Editing.

void CLuGpsDataView::PrepareEditor(int entry, int column, bool show) {
    const std::string text = EntryText(zone_, entry, column);
    if (column == kZoneColumn) {
        cellCombo_->Fill(kGpsZoneList, kPickerDigits, zone_);
    } else {
        // The channel list depends on the zone already stored in the entry, so that is looked up
        // first. With no stored entry the combo is neither refilled nor shown.
        const std::span<const std::uint8_t> stored = Lu().GetGpsEntry(zone_, entry);
        if (stored.empty()) {
            return;
        }
        // Stored zones count from 1 and 0 stands for none: a stored 5 gives zone 4, a stored 0
        // gives -1.
        const int zone = stored[L::kGpsEntryZone] - 1;
        cellCombo_->Fill(kNxdnChannelList, kPickerDigits,
                         zone >= 0 && zone < CZoneManage::GetMaxZoneCount() ? zone : -1);
        if (zone < 0 || zone >= CZoneManage::GetMaxZoneCount()) {
            // An entry without a zone offers none only.
            while (cellCombo_->count() > 1) {
                // Removing item 1 again and again moves the later items up, until item 0 alone is
                // left.
                cellCombo_->removeItem(1);
            }
        }
    }
    if (show) {
        CMyFlexGrid& grid = *Grid();
        grid.EditCellWithCombo(cellCombo_, text, true);
        grid.SaveCurCellText();
        cellCombo_->SaveText();
    }
}

// Returns 1 when the editor was opened and 0 when the cell cannot be edited: a title row or
// column, a zone of another kind, or a zone field that is disabled.
int CLuGpsDataView::BeginEdit(bool empty) {
    CMyFlexGrid& grid = *Grid();
    const int row = grid.GetCurRow();
    if (row < 1 || grid.GetCurCol() < kZoneColumn ||
        Lu().GetZoneKind(zone_) != CZoneManage::kKindLu ||
        !Lu().IsGpsEntryFieldEnabled(zone_, row - 1, kZoneColumn)) {
        return 0;
    }
    // A disabled channel cell cannot be edited before its zone is set, so the edit moves to the
    // zone cell of the same row.
    if (grid.GetCurCol() > kZoneColumn &&
        !Lu().IsGpsEntryFieldEnabled(zone_, row - 1, kChannelColumn)) {
        grid.SetCurCol(kZoneColumn);
        grid.ScrollToCurCell();
    }
    PrepareEditor(row - 1, grid.GetCurCol(), true);
    if (empty) {
        cellCombo_->setEditText(QString());
    }
    return 1;
}

// While a zone is typed or picked, before anything is stored, the channel cell shows whether a
// channel can follow.
void CLuGpsDataView::OnZoneTextChanged(int entry, const std::string& text) {
    // The channel shown belonged to the former zone, so it gives way to the none text even when
    // the typed zone is valid; validity decides just whether the cell looks enabled.
    std::string noneText;
    L::GetNoneText(noneText);
    Grid()->SetCellText(entry + 1, kChannelColumn, noneText);
    PaintCell(entry + 1, kChannelColumn, Lu().IsGpsZoneTextValid(text));
}

void CLuGpsDataView::Commit() {
    CMyFlexGrid& grid = *Grid();
    // A hidden combo means that no edit is open, so a late loss of focus must not store its old
    // text in the current cell.
    if (!cellCombo_->isVisible()) {
        return;
    }
    const int entry = grid.GetCurRow() - 1;
    std::string text = Cp932::FromUnicode(cellCombo_->currentText());
    Lu().SetGpsEntryFieldFromControl(text, zone_, entry, grid.GetCurCol(), true, this);
    grid.EndOverlayEdit(true);
    // Read back after the overlay has ended, so the stored text has the last word over what was
    // typed. The whole row is redone because a new zone also affects the channel cell.
    LoadRow(entry);
    EnableRow(entry);
    if (CZnInfoView* info = lu_screens::ZoneInfo()) {
        info->UpdateFreeArea();
    }
}

// Enter in the zone cell stores it, then goes to the channel when the row now has an entry, else
// to the next row's zone.
int CLuGpsDataView::EnterStep() {
    CMyFlexGrid& grid = *Grid();
    if (grid.GetCurCol() != kZoneColumn) {
        return 1;
    }
    // Moving the focus makes the combo report its loss, which runs Commit. The question below
    // therefore sees the zone just typed; asked earlier, it would answer for the old one.
    grid.SetFocus();
    return Lu().IsGpsEntryFieldEnabled(zone_, grid.GetCurRow() - 1, kChannelColumn) ? 1 : 2;
}

// ---- Keys, notifications, closing.

bool CLuGpsDataView::OnDeleteKey() {
    // Delete opens an empty editor and stores nothing yet; the entry changes when that editor is
    // committed.
    BeginEdit(true);
    return true;
}

bool CLuGpsDataView::OnOtherGridKey(QKeyEvent& key) {
    const int column = Grid()->GetCurCol();
    if (key.text().isEmpty() || column < kZoneColumn) {
        return false;
    }
    // The combo is filled but not shown, because IsKeyInCombo tests the key against its list. If
    // the key fits, BeginEdit opens the editor empty and the key is passed on, so the first
    // character typed is not lost.
    PrepareEditor(Grid()->GetCurRow() - 1, column, false);
    if (!CMyFlexGrid::IsKeyInCombo(*cellCombo_, key) || BeginEdit(true) == 0) {
        return false;
    }
    ForwardKey(cellCombo_->lineEdit(), key);
    return true;
}

bool CLuGpsDataView::OnEditorKey(QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        // The step is worked out before the cell moves. In the channel column EnterStep leaves the
        // focus alone, so the SetFocus call below is what commits there.
        const int step = EnterStep();
        Grid()->SetFocus();
        Grid()->AdvanceCell(step);
        return true;
    }
    return grid_screen::HandleEditorKey(*Grid(), cellCombo_->lineEdit(), key);
}

bool CLuGpsDataView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == cellCombo_.data() || watched == cellCombo_->lineEdit())) {
        return OnEditorKey(*static_cast<QKeyEvent*>(event));
    }
    return CLuListView::eventFilter(watched, event);
}

bool CLuGpsDataView::OnCommand(int id, int notification) {
    if (id != kCellCombo) {
        return CLuListView::OnCommand(id, notification);
    }
    // The visibility test keeps out selection changes made while the combo is hidden, such as
    // those from filling it.
    if (notification == ctlnotify::kComboSelChange && cellCombo_->isVisible() &&
        Grid()->GetCurCol() == kZoneColumn && cellCombo_->currentIndex() >= 0) {
        OnZoneTextChanged(Grid()->GetCurRow() - 1, Cp932::FromUnicode(cellCombo_->currentText()));
    } else if (notification == ctlnotify::kComboKillFocus) {
        Commit();
    }
    return true;
}

std::intptr_t CLuGpsDataView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                           std::intptr_t lParam) {
    if (message == appmsg::kCloseRequest) {
        return CheckBeforeClose() ? CChildFrame::kKeepFrameOpen : 0;
    }
    return CLuListView::OnAppMessage(message, wParam, lParam);
}

// Leaving with an entry that names a zone and no channel (or the like) is refused while GPS
// reporting is on and the Lumarion screens are open on this zone.
bool CLuGpsDataView::CheckBeforeClose() {
    // Taking the focus away commits an open edit, so the check below covers the last typed value
    // too.
    if (QWidget* focused = QApplication::focusWidget();
        focused != nullptr && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    const ScreenHost* host = ScreenHost::Instance();
    const CZnInfoView* info = lu_screens::ZoneInfo();
    const bool ownerOpen = host != nullptr && host->FindView<CLuZoneEditView>() != nullptr;
    // A true result means the warning was shown and the frame must stay open. One exempting
    // condition is enough to let the screen close.
    if (Lu().CheckGpsListRefs(zone_) || !Lu().IsGpsReportOn() || host == nullptr ||
        host->IsClosingAll() || closingByOwner_ || !ownerOpen || info == nullptr ||
        !Lu().IsZonePresent(info->GetCurrentZone()) ||
        Lu().GetZoneKind(info->GetCurrentZone()) != CZoneManage::kKindLu) {
        return false;
    }
    CZoneManage::ShowZoneChannelWarning(this, kDialogId, CZoneManage::kKindNone);
    return true;
}
