/*
 * Runs the encryption screen: a key grid with one editor laid over the cell being edited, and the
 * collective items below it. Values are read from the rules and edits go back through them,
 * followed by a redraw, so the controls show what was stored and not what was typed. BeginCellEdit
 * opens the editor and notes its cell in editRow_ and editColumn_, and CommitCellEdit stores the
 * text, usually because the editor lost the focus. An editRow_ of 0 means that no cell is being
 * edited.
 */
#include "views/features/EncryptionView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>
#include <vector>

#include "core/Language.h"
#include "model/RadioModel.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"

namespace {

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 0;
constexpr int kPageRows = 8;
constexpr int kGridRoomWidth = 600;
constexpr int kCodeDigits = 5;
constexpr int kIdDigits = 5;
constexpr int kNumberDigits = 2;
constexpr int kNameCharacters = 12;

// The item number is the index into kItemRows, so the order of that table must match the item
// constants. The item is not range-checked.
const SettingItemDesc& Row(int item) {
    return CEncryptionViewRules::kItemRows[static_cast<std::size_t>(item)];
}

bool IsEnterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The cells the editor opens on and the arrows and Enter stop at: grid row r is key r - 1.
bool IsEditableKeyCell(CMyFlexGrid& /*grid*/, int row, int col) {
    // Row 0 is the title row. Testing the row first keeps key index -1 away from the rules.
    return row >= 1 && CEncryptionViewRules::IsKeyCellSelectable(row - 1, col);
}

// Splits the entries into two parallel lists, where text i belongs to value i. StoreItem later
// reads the chosen value back as the entry's data, so the order of the entries on screen does not
// matter to what is stored.
template <class Entries>
void FillList(QComboBox* combo, const Entries& entries) {
    std::vector<int> texts;
    std::vector<int> values;
    for (const PackedComboVocabularyEntry& entry : entries) {
        texts.push_back(entry.textNumber);
        values.push_back(entry.value);
    }
    // Filling a combo box changes its current index. Without the blocker that could be taken for a
    // choice by the user and stored.
    const QSignalBlocker quiet(combo);
    CInitCtrl::Instance().FillComboFromTextIds(combo, texts, values);
}

}  // namespace

CEncryptionView::CEncryptionView() {
    BuildForm();
}

// ---- The form.

void CEncryptionView::BuildForm() {
    grid_ = new CMyFlexGrid(this);
    AddControl(kGrid, grid_);
    // One editor and one spin serve all cells. They stay hidden until BeginCellEdit lays them over
    // a cell.
    cellEdit_ = new CInputChar(this);
    cellSpin_ = new CMySpin(this);
    cellSpin_->SetBuddy(cellEdit_);
    cellEdit_->hide();
    cellSpin_->hide();
    AddControl(kCellEdit, cellEdit_);
    AddControl(kCellSpin, cellSpin_);

    // The first entry of kItemRows is left out and gets no row from the builder, although
    // RefreshAll still walks through it.
    FormBuilder builder(*this);
    QWidget* rows = builder.BuildRows(std::span(kItemRows).subspan(1), this);

    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 0, Qt::AlignLeft);
    layout->addWidget(rows);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The handler's answer tells whether the key was used up here.
    grid_->SetKeyHandler([this](QKeyEvent& key) { return OnGridKey(key); });
    connect(grid_, &CMSFlexGrid::MouseDown, this, [this](short button, short, int, int) {
        if (button != Qt::LeftButton) {
            return;
        }
        grid_->ReleaseMouseOnDataCell();
        if (grid_->GetMouseCol() == 0) {
            // A row's title or the corner: no column at or left of it takes an edit, and the
            // key the user works on stays one in view.
            grid_->SetFocus();
            grid_->BringCurRowDownIntoView();
            return;
        }
        if (grid_->GetMouseRow() > 0) {
            grid_->SetCurRow(grid_->GetMouseRow());
        }
        if (grid_->GetMouseCol() > 0) {
            grid_->SetCurCol(grid_->GetMouseCol());
        }
        BeginCellEdit(true);
    });
    // This loop comes last because it covers only controls already added. The grid is left out
    // since its keys arrive through the handler set above; filtered as well, its Enter would reach
    // OnOtherKey and move the focus on instead of opening the editor.
    for (const int id : ControlIds()) {
        if (id != kGrid) {
            GetDlgItem(id)->installEventFilter(this);
        }
    }
}

// The order matters: the lists need their entries before RefreshAll can select one, and the grid
// needs its rows and columns before cells are written. The frame is fitted after that, when the
// contents have their size.
void CEncryptionView::OnInitialUpdate() {
    setWindowTitle(CLanguage::Instance().GetUiText(kCaptionText));
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetGridFont(grid_);
    init.SetHelpCloseTexts(*this);
    init.SetItemTexts(*this, kItemRows);
    FillList(GetItem<QComboBox>(Row(kTypeItem).inputId), kTypeChoices);
    FillList(GetItem<QComboBox>(Row(kSettingItem).inputId), kSettingChoices);
    init.InitEdit(GetItem<CInputChar>(Row(kCodeItem).inputId), CInputChar::kTypeDigits,
                  kCodeDigits, GetItem<CMySpin>(Row(kCodeItem).extraId), 0);
    SetUpGrid();
    RefreshAll();
    CFrameFit::FitNow(*this);
    // With the collective setting the grid takes no edits, so the focus starts on the type list
    // instead.
    if (IsCollectiveSetting()) {
        GetDlgItem(Row(kTypeItem).inputId)->setFocus();
    } else {
        grid_->SetFocus();
    }
}

void CEncryptionView::SetUpGrid() {
    // One row more than there are keys, for the titles in row 0. Key index k is therefore in grid
    // row k + 1, and the row - 1 in the calls to the rules undoes that.
    grid_->SetRowCount(kKeyRows + 1);
    grid_->SetColCount(kColumnCount);
    grid_->SetFixedRowCount(1);
    grid_->SetFixedColCount(1);
    CInitCtrl::Instance().SetGridColumns(grid_, kColumns, 0);
    grid_->FillRowNumbers(1);
    grid_->SetRowSelectMode(false);
    grid_->SetHighlightMode(0);
    grid_->SetDefaultGridLineColor();
    // This model's keys carry no number: the column is not shown.
    if (CRadioModel::Instance().HidesEncryptionKeyNumber()) {
        // A width of 0 hides the column but keeps its index, so the column constants and the loop
        // in DrawRow hold for every model.
        grid_->SetColWidth(kNumberColumn, 0);
    }
    // Room for a page of key rows under the title row; the grid then fits its columns.
    const int rowPixels = grid_->TwipsToPixelsY(grid_->GetRowHeight(1));
    const int titlePixels = grid_->TwipsToPixelsY(grid_->GetRowHeight(0));
    // The height is the frame on both sides, the title row and eight key rows. With a 1-pixel
    // frame, a 24-pixel title and 20-pixel rows that is 2 + 24 + 160 = 186.
    grid_->MoveWindow(0, 0, kGridRoomWidth,
                      2 * grid_->frameWidth() + titlePixels + kPageRows * rowPixels, false);
    grid_->UpdatePageRows(kPageRows);
    grid_->FitWindow();
    grid_->SetAutoFocusMode(CMyFlexGrid::kAutoFocusAlways);
    // Left and Right go from editable cell to editable cell, wrapping from row to row by the
    // screen's own rule.
    grid_->SetArrowWrap(false);
    grid_->SetCurRow(1);
    grid_->SetCurCol(kIdColumn);
}

// ---- Showing.

void CEncryptionView::ShowItemValue(int item) {
    const SettingItemDesc& row = Row(item);
    std::string text;
    // The rules answer twice: the text serves the lists and the edit, the number serves the check
    // box.
    const int value = CEncryptionViewRules::GetItemText(text, item);
    switch (item) {
        case kTypeItem:
        case kSettingItem:
        case kCodeItem: {
            QWidget* input = GetDlgItem(row.inputId);
            // Showing a stored value must not look like an edit, or it would be stored again.
            const QSignalBlocker quiet(input);
            SetItemText(row.inputId, text);
            break;
        }
        case kCollectiveItem:
            if (auto* box = GetItem<QCheckBox>(row.labelId)) {
                const QSignalBlocker quiet(box);
                box->setChecked(value == 1);
            }
            break;
        default:
            break;
    }
}

void CEncryptionView::EnableItem(int item) {
    const SettingItemDesc& row = Row(item);
    const bool enable = CEncryptionViewRules::IsItemEnabled(item) == 1;
    // Read before the loop, because Qt takes the focus off a widget that gets disabled and the
    // check below could no longer tell where it was.
    QWidget* focused = QApplication::focusWidget();
    for (const int id : {row.labelId, row.inputId, row.extraId}) {
        ControlHost::EnableItem(id, enable);
    }
    if (!enable && focused != nullptr && GetControlId(focused) != 0 && !focused->isEnabled()) {
        focusNextChild();
    }
}

void CEncryptionView::RefreshAll() {
    for (int item = 0; item < kItemCount; ++item) {
        ShowItemValue(item);
        EnableItem(item);
    }
    FillKeyGrid();
}

// SetCellEnabled takes no position and works on the current cell, so the cursor is walked along
// the row. It is put back at the end; otherwise each redraw would move the cell the user is on.
void CEncryptionView::DrawRow(int row) {
    const int savedRow = grid_->GetCurRow();
    const int savedCol = grid_->GetCurCol();
    for (int column = kIdColumn; column <= kNameColumn; ++column) {
        std::string text;
        GetKeyText(text, row - 1, column);
        grid_->SetCellText(row, column, text);
        grid_->SetCurRow(row);
        grid_->SetCurCol(column);
        grid_->SetCellEnabled(IsKeyCellEnabled(row - 1, column) == 1);
    }
    grid_->SetCurRow(savedRow);
    grid_->SetCurCol(savedCol);
}

// Painting is held back while DrawRow moves the cursor through all the rows, so the user does not
// see it travel.
void CEncryptionView::FillKeyGrid() {
    grid_->SetRedraw(false);
    for (int row = 1; row <= kKeyRows; ++row) {
        DrawRow(row);
    }
    grid_->SetRedraw(true);
}

// ---- The items.

void CEncryptionView::StoreItem(int item) {
    // A store can set off another one: RefreshAll may disable the code edit while it has the
    // focus, and its loss of focus asks for a store again. Such nested calls are dropped.
    if (storingItem_) {
        return;
    }
    storingItem_ = true;
    const SettingItemDesc& row = Row(item);
    switch (item) {
        case kTypeItem:
        case kSettingItem: {
            auto* combo = GetItem<QComboBox>(row.inputId);
            // An index of -1 means that no entry is selected; the stored value is then left alone.
            if (combo != nullptr && combo->currentIndex() >= 0) {
                if (item == kTypeItem) {
                    SetEncryptionType(combo->currentData().toInt());
                } else {
                    SetEncryptionSetting(combo->currentData().toInt());
                }
            }
            break;
        }
        case kCollectiveItem:
            if (auto* box = GetItem<QCheckBox>(row.labelId)) {
                SetCollectiveEncryption(box->isChecked());
            }
            break;
        case kCodeItem: {
            std::string text = GetItemText(row.inputId);
            StoreCollectiveCode(text);
            break;
        }
        default:
            break;
    }
    // Everything is shown again and not just this item, because the setting also decides whether
    // the key cells can be edited. Text the rules did not take is replaced by the stored value
    // here.
    RefreshAll();
    storingItem_ = false;
}

void CEncryptionView::SpinItem(int item, int delta) {
    if (item != kCodeItem) {
        return;
    }
    // The typed text is stored first so that the step starts from what the user sees: with 12
    // typed over a stored 7, it starts from 12.
    StoreItem(item);
    SpinCollectiveCode(delta);
    RefreshAll();
    if (auto* edit = GetItem<CInputChar>(Row(item).inputId)) {
        edit->selectAll();
    }
}

// ---- Cell editing.

int CEncryptionView::BeginCellEdit(bool fromMouse) {
    // An editor that is already open is left as it is, so a second request cannot redirect it to
    // another cell before its text is stored.
    if (IsCollectiveSetting() || grid_->GetOverlay() != nullptr) {
        return 0;
    }
    if (fromMouse) {
        // A column's title keeps the current key; one the view was scrolled past gives way to
        // the first key shown, so the editor opens where the user looks.
        grid_->BringCurRowDownIntoView();
    }
    const int row = grid_->GetCurRow();
    if (row < 1 || row > kKeyRows) {
        return 0;
    }
    int column = grid_->GetCurCol();
    // Steps left past cells that take no edit, for example from the name to the number and then to
    // the ID.
    while (column >= kIdColumn && !IsKeyCellSelectable(row - 1, column)) {
        --column;
    }
    // Nothing from the starting column leftwards takes an edit, or the cursor stood on the row
    // title.
    if (column < kIdColumn) {
        return 0;
    }
    grid_->SetCurCol(column);
    // The cell is noted because the cursor may move before the text is stored. CommitCellEdit
    // writes to this cell, not to the current one.
    editRow_ = row;
    editColumn_ = column;
    std::string text;
    GetKeyText(text, row - 1, column);
    CInitCtrl& init = CInitCtrl::Instance();
    if (column == kNameColumn) {
        init.InitEdit(cellEdit_, CInputChar::kTypeDoubleByte, kNameCharacters, nullptr,
                      CInitCtrl::kFontJapaneseGothic);
        grid_->EditCellEx(cellEdit_, text, true, true);
    } else {
        init.InitEdit(cellEdit_, CInputChar::kTypeDigits,
                      column == kIdColumn ? kIdDigits : kNumberDigits, cellSpin_, 0);
        grid_->EditCellWithSpin(cellEdit_, cellSpin_, text, true, true);
    }
    // Opening the editor does not count as a change, so leaving the cell untouched stores nothing.
    cellEdit_->setModified(false);
    return 1;
}

int CEncryptionView::CommitCellEdit(bool close) {
    // Closing the editor can take its focus and ask for another commit while this one runs. That
    // call, like one without an open cell, answers 1 and leaves lastCommit_ as it was.
    if (committing_ || editRow_ == 0) {
        return 1;
    }
    committing_ = true;
    const std::string saved = grid_->GetSavedCellText();
    std::string text = Cp932::FromUnicode(cellEdit_->text());
    int stored = 1;
    // An empty editor over a cell that held text counts as a change even when it is not marked
    // modified, so emptying a cell is stored too.
    if (cellEdit_->isModified() || (text.empty() && !saved.empty())) {
        stored = SetKeyCell(text, editRow_ - 1, editColumn_, true);
        // The same text is not stored twice when the editor stays open after this commit, as it
        // does while spinning.
        cellEdit_->setModified(false);
    }
    // Closing may set editRow_ to 0, and the row still has to be redrawn after that.
    const int row = editRow_;
    if (close) {
        grid_->EndOverlayEdit(true);
        // A refused key ID the user stays with keeps its editor open on the cell.
        if (grid_->GetOverlayKind() == CMyFlexGrid::kOverlayNone) {
            editRow_ = 0;
        }
    }
    DrawRow(row);
    committing_ = false;
    // OnEditorKey causes the commit by moving the focus and does not see its answer, so the result
    // is kept for it here.
    lastCommit_ = stored;
    return stored;
}

void CEncryptionView::SpinCell(int delta) {
    if (editRow_ == 0) {
        return;
    }
    // The typed text is stored before the step, and the editor stays open for the next one.
    CommitCellEdit(false);
    SpinKeyCell(editRow_ - 1, editColumn_, delta);
    DrawRow(editRow_);
    std::string text;
    GetKeyText(text, editRow_ - 1, editColumn_);
    // The editor is filled again from the stored key, because the rules and not the editor decide
    // where a step ends.
    cellEdit_->setText(Cp932::ToUnicode(text));
    cellEdit_->setModified(false);
    cellEdit_->selectAll();
}

bool CEncryptionView::MoveToNextEditableCell() {
    return grid_->MoveToNextEditableCell(IsEditableKeyCell, true);
}

bool CEncryptionView::MoveToPreviousEditableCell() {
    return grid_->MoveToPreviousEditableCell(IsEditableKeyCell, true);
}

// ---- Keys.

bool CEncryptionView::OnGridKey(QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress) {
        return false;
    }
    const int code = key.key();
    if (code == Qt::Key_Tab && (key.modifiers() & Qt::ControlModifier) != 0) {
        return false;
    }
    if (IsEnterKey(code)) {
        BeginCellEdit(false);
        return true;
    }
    switch (code) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            // The stored key is not erased at once. The editor opens empty, leaving it stores the
            // empty text, and Escape still brings the old text back.
            if (BeginCellEdit(false) == 1) {
                cellEdit_->clear();
            }
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Only the cells a key can be given are stopped at; the move wraps from row to row
            // and stays put at either end.
            code == Qt::Key_Right ? MoveToNextEditableCell() : MoveToPreviousEditableCell();
            return true;
        // Home and End change only the row, so the cursor stays in its column.
        case Qt::Key_Home:
            grid_->SetCurRow(1);
            return true;
        case Qt::Key_End:
            grid_->SetCurRow(kKeyRows);
            return true;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            return true;
        default:
            break;
    }
    if (key.text().isEmpty() || IsCollectiveSetting()) {
        return false;
    }
    const int column = grid_->GetCurCol();
    // The editor is set up before it opens so that IsKeyAccepted judges the key by the type of the
    // current column. A key that type does not take is left to the grid and opens nothing.
    // BeginCellEdit then sets the editor up again with the cell's own length and spin.
    CInitCtrl::Instance().InitEdit(
        cellEdit_, column == kNameColumn ? CInputChar::kTypeDoubleByte : CInputChar::kTypeDigits,
        column == kNameColumn ? kNameCharacters : kIdDigits, nullptr, 0);
    if (cellEdit_->IsKeyAccepted(key) == 0) {
        return false;
    }
    if (BeginCellEdit(false) == 1) {
        cellEdit_->clear();
        // The key that opened the editor is also its first input: typing 7 on a cell with 123
        // leaves 7. It is posted so that it arrives after this handler has returned. Qt deletes a
        // posted event itself, so it must be created with new.
        QCoreApplication::postEvent(
            cellEdit_, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CEncryptionView::OnEditorKey(QKeyEvent& key) {
    const int code = key.key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        // Giving the grid the focus makes the editor lose it, which stores the cell through
        // OnCommand. Only then does the focus go on to the next control, counted from the grid.
        grid_->SetFocus();
        grid_->TabToNextControl();
        return true;
    }
    if (IsEnterKey(code)) {
        // A refused value keeps the user in the editor on its cell, the text selected to be typed
        // again; only a stored one moves the cursor on.
        const bool refused = CommitBeforeLeaving(cellEdit_, [this] { grid_->SetFocus(); });
        if (!refused && lastCommit_ == 1) {
            MoveToNextEditableCell();
        }
        return true;
    }
    if (code == Qt::Key_Escape) {
        // The saved text must be back and marked unchanged before the focus moves. The commit set
        // off by the loss of focus then finds nothing to store.
        cellEdit_->setText(Cp932::ToUnicode(grid_->GetSavedCellText()));
        cellEdit_->setModified(false);
        grid_->SetFocus();
        return true;
    }
    if (code == Qt::Key_F1) {
        grid_->SetFocus();
        return true;
    }
    return false;
}

bool CEncryptionView::OnOtherKey(QWidget* control, const QKeyEvent& key) {
    if (!IsEnterKey(key.key())) {
        return false;
    }
    const int id = GetControlId(control);
    // The two buttons keep Enter for themselves. On the other controls it moves the focus on,
    // which also stores the code when its edit is left.
    if (id == kCloseButton || id == kHelpButton) {
        return false;
    }
    focusNextChild();
    return true;
}

bool CEncryptionView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == cellEdit_) {
            if (OnEditorKey(key)) {
                return true;
            }
        } else if (OnOtherKey(qobject_cast<QWidget*>(watched), key)) {
            return true;
        }
    }
    return FormView::eventFilter(watched, event);
}

// ---- Notifications.

bool CEncryptionView::OnCommand(int id, int notification) {
    if (id == kCellEdit) {
        // Using the spin may take the focus from the edit. The cell must stay open then, since
        // SpinCell works on the open cell; any other loss of focus stores the text and closes the
        // editor.
        if (notification == ctlnotify::kEditKillFocus && editRow_ != 0 &&
            QApplication::focusWidget() != cellSpin_) {
            CommitCellEdit(true);
        }
        return true;
    }
    if (id == Row(kTypeItem).inputId && notification == ctlnotify::kComboSetFocus) {
        FillList(GetItem<QComboBox>(id), kTypeChoices);
        // Refilling the list loses its selection, so the stored type is selected again.
        ShowItemValue(kTypeItem);
        return true;
    }
    if ((id == Row(kTypeItem).inputId || id == Row(kSettingItem).inputId) &&
        notification == ctlnotify::kComboSelChange) {
        StoreItem(id == Row(kTypeItem).inputId ? kTypeItem : kSettingItem);
        return true;
    }
    if (id == Row(kCodeItem).inputId && notification == ctlnotify::kEditKillFocus) {
        StoreItem(kCodeItem);
        return true;
    }
    if (notification != ctlnotify::kButtonClicked) {
        return FormView::OnCommand(id, notification);
    }
    if (id == Row(kCollectiveItem).labelId) {
        StoreItem(kCollectiveItem);
        return true;
    }
    if (id == kHelpButton) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    if (id == kCloseButton) {
        CloseFrame();
        return true;
    }
    return FormView::OnCommand(id, notification);
}

bool CEncryptionView::OnNotify(int id, int code, int value) {
    if (code == ctlnotify::kSpinDeltaPos) {
        if (id == kCellSpin) {
            SpinCell(value);
            return true;
        }
        if (id == Row(kCodeItem).extraId) {
            SpinItem(kCodeItem, value);
            return true;
        }
    }
    return FormView::OnNotify(id, code, value);
}

std::intptr_t CEncryptionView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                            std::intptr_t lParam) {
    // Reads every value and enable state again, so changes made to the settings outside this
    // screen are shown.
    if (message == appmsg::kRefreshView) {
        RefreshAll();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}
