/*
 * Shows one bound area of bytes as an editable grid and writes the edits back on closing. Bind
 * fixes the area, DoModal copies it to the work buffer and builds the rows, CommitCellText stores
 * an edited cell there, and OnButtonClose ends an open edit and copies the result to the image.
 * Row 0 holds the column titles and the lines count upwards from the bottom row, so ByteIndex
 * turns cells into byte positions. Key presses pass through eventFilter before the focused control
 * sees them. While busy_ is set, the grid's change signals are ignored.
 */
#include "app/MemMapDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Common.h"
#include "core/Language.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace {

// The byte stored when a hex cell's text is empty or does not parse.
constexpr std::uint8_t kEmptyHexByte = 0xFF;
constexpr int kHexBase = 16;
constexpr int kLineTitleDigits = 4;
// Sixteen lines of sixteen bytes; JumpToAddress scrolls in steps of this size.
constexpr int kBytesPerPage = 256;
constexpr int kAddressWidth = 60;
// A page of 256 bytes fills the grid.
constexpr int kVisibleLines = 16;
constexpr int kRowPadding = 4;
constexpr int kHelpCommand = 0;

// Pads with zeros to at least the given number of digits but never cuts: Hex(10, 2) gives 0A,
// while 12345 in hexadecimal asked for with 4 digits keeps its five.
QString Hex(unsigned value, int digits) {
    return QStringLiteral("%1").arg(value, digits, kHexBase, QLatin1Char('0')).toUpper();
}

// Converts the byte by itself, so the two halves of a double-byte character are not joined across
// neighbouring cells.
QString CharacterText(std::uint8_t byte) {
    return Cp932::ToUnicode(std::string(1, static_cast<char>(byte)));
}

}  // namespace

CMemMapDlg::CMemMapDlg(QWidget* parent) : FormDialog(parent) {
    auto* grid = new QTableWidget(this);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Cells are edited in the dialog's own cell editor, laid over the cell.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The viewport is the parent because BeginEdit places the editor with visualRect, which
    // answers in viewport coordinates.
    auto* editor = new CInputChar(grid->viewport());
    editor->hide();
    auto* address = new CInputChar(this);
    address->SetInputType(CInputChar::kTypeHex);
    address->SetLimitText(kAddressDigits);
    address->setFixedWidth(kAddressWidth);
    auto* addressText = new QLabel(this);
    addressText->hide();
    auto* characters = new QCheckBox(this);
    auto* close = new QPushButton(this);
    AddControl(kGrid, grid);
    AddControl(kCellEditor, editor);
    AddControl(kAddressEdit, address);
    AddControl(kAddressText, addressText);
    AddControl(kCharacterCheck, characters);
    AddControl(kCloseButton, close);
    for (QWidget* control : {static_cast<QWidget*>(grid), static_cast<QWidget*>(editor),
                             static_cast<QWidget*>(address), static_cast<QWidget*>(characters),
                             static_cast<QWidget*>(close)}) {
        // The dialog must see keys such as Enter and the arrows before the control acts on them;
        // eventFilter hands them to PreTranslateKey.
        control->installEventFilter(this);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(address);
    bottom->addWidget(addressText);
    bottom->addWidget(characters);
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    // CommitCellText rewrites the byte's cells, which raises this signal again; the busy_ test
    // stops that from recursing.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!busy_) {
            CommitCellText(item->row(), item->column(), Cp932::FromUnicode(item->text()));
        }
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { ShowAddress(); });
    connect(grid, &QTableWidget::cellClicked, this, [this] { BeginEdit(); });
}

// Windows are numbered from 1 and the lookup counts from 0, so window 1 is index 0. The number
// must be at least 1.
CMemMapDlg& CMemMapDlg::Window(int number) {
    return ProcessObjects::Current().Get<CMemMapDlg>(static_cast<std::size_t>(number - 1));
}

// The dialog keeps spans and not copies, so both buffers must outlive it. Once an area is bound,
// the two spans passed in are not looked at again and the answer is 1.
int CMemMapDlg::Bind(std::span<std::uint8_t> image, std::span<std::uint8_t> work,
                     bool characterView, bool addressEntry, const std::string& caption) {
    if (image_.empty()) {
        if (image.empty() || image.size() != work.size() || image.size() % kBytesPerLine != 0) {
            return 0;
        }
        image_ = image;
        work_ = work;
        lines_ = static_cast<int>(image.size() / kBytesPerLine);
        // The bottom row shows the first line, so the first opening starts on the area's first
        // byte.
        rememberedRow_ = lines_;
        rememberedColumn_ = 1;
    }
    characterViewAvailable_ = characterView;
    characterViewShown_ = characterView;
    addressEntry_ = addressEntry;
    // An empty caption leaves the former one in place; with none set at all, OpenWindow falls back
    // to the language text.
    if (!caption.empty()) {
        caption_ = caption;
    }
    return 1;
}

// The first address is the radio address of byte 0 of the area. It shifts the line titles, the
// address shown and the address typed, while positions in the buffers still count from 0.
int CMemMapDlg::BindAt(std::span<std::uint8_t> image, std::span<std::uint8_t> work,
                       bool characterView, bool addressEntry, std::uint32_t firstAddress,
                       const std::string& caption) {
    firstAddress_ = firstAddress;
    return Bind(image, work, characterView, addressEntry, caption);
}

void CMemMapDlg::SetHelp(bool enabled, int context) {
    helpEnabled_ = enabled;
    helpContext_ = context;
}

int CMemMapDlg::DoModal() {
    if (image_.empty()) {
        return 0;
    }
    // Every opening starts from the image as it is then: the work copy of most areas is their
    // as-read copy, which a radio read or a file load has changed since.
    OpenWindow();
    return FormDialog::DoModal();
}

QTableWidget& CMemMapDlg::Grid() const {
    return *GetItem<QTableWidget>(kGrid);
}

CInputChar& CMemMapDlg::CellEditor() const {
    return *GetItem<CInputChar>(kCellEditor);
}

void CMemMapDlg::OpenWindow() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(caption_.empty() ? language.GetUiText(kCaptionTextNumber)
                                    : Cp932::ToUnicode(caption_));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kCloseButton, language.GetText(kCloseTextNumber));
    SetItemText(kCharacterCheck, language.GetText(kCharacterTextNumber));
    ShowItem(kCharacterCheck, characterViewAvailable_);
    GetItem<QCheckBox>(kCharacterCheck)->setChecked(characterViewShown_);
    ShowItem(kAddressEdit, addressEntry_);
    ShowItem(kAddressText, !addressEntry_);

    // The window shows the image as it is now; edits collect in the work copy.
    if (work_.data() != image_.data()) {
        std::copy(image_.begin(), image_.end(), work_.begin());
    }
    editing_ = false;
    CellEditor().hide();
    QTableWidget& grid = Grid();
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    // One row more than there are lines: the grid's own headers are hidden and row 0 carries the
    // column titles instead.
    grid.setRowCount(lines_ + 1);
    SetupColumns();
    FillRows();
    // The cell can be made current once its row and column exist, so this follows the filling. A
    // change of cell then shows its address through ShowAddress.
    grid.setCurrentCell(rememberedRow_, rememberedColumn_);
    grid.setFocus();
}

void CMemMapDlg::SetupColumns() {
    // Without the blocker, setting the titles would raise itemChanged as if the user had edited
    // cells.
    const QSignalBlocker blocker(Grid());
    QTableWidget& grid = Grid();
    // Going down to the hex columns drops the separator and the character cells, so FillRows has
    // to build them anew when the characters come back.
    grid.setColumnCount(characterViewShown_ ? kAllColumnCount : kHexColumnCount);
    for (int column = 0; column < grid.columnCount(); ++column) {
        const bool isByte = column != 0 && column != kSeparatorColumn;
        // Both sides number their bytes 0 to F: columns 1 and 18 are titled __0, columns 16 and 33
        // __F. For column 0 the result is -1, which isByte keeps from being used.
        const int offset = column < kSeparatorColumn ? column - 1 : column - kFirstCharacterColumn;
        auto* title =
            new QTableWidgetItem(isByte ? QStringLiteral("__%1").arg(Hex(offset, 1)) : QString());
        title->setFlags(Qt::ItemIsEnabled);
        title->setTextAlignment(Qt::AlignCenter);
        grid.setItem(0, column, title);
    }
    grid.resizeColumnsToContents();
}

// Row r shows line L - r: the area's first line is at the bottom.
int CMemMapDlg::ByteIndex(int row, int column) const {
    // Row 0 is the title row, so it belongs to no byte; callers take -1 as "not a byte cell".
    if (row < 1 || row > lines_) {
        return -1;
    }
    // Stays -1 for the line title and the separator, and for the character columns while they are
    // hidden.
    int offset = -1;
    if (column >= 1 && column <= kBytesPerLine) {
        offset = column - 1;
    } else if (characterViewShown_ && column >= kFirstCharacterColumn &&
               column < kFirstCharacterColumn + kBytesPerLine) {
        offset = column - kFirstCharacterColumn;
    }
    // With 16 lines, row 16 column 1 is byte 0, row 16 column 18 is that same byte as a character,
    // and row 1 column 16 is 15 * 16 + 15 = 255.
    return offset < 0 ? -1 : (lines_ - row) * kBytesPerLine + offset;
}

void CMemMapDlg::FillRows() {
    // Blocks itemChanged while the items are replaced; otherwise each filled cell would come back
    // as an edit to commit.
    const QSignalBlocker blocker(Grid());
    for (int row = 1; row <= lines_; ++row) {
        FillRow(row);
    }
    FitGrid();
}

// The grid shows every column and a page of lines, and the dialog fits the grid.
void CMemMapDlg::FitGrid() {
    QTableWidget& grid = Grid();
    grid.resizeColumnsToContents();
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + kRowPadding);
    // The horizontal scroll bar is switched off, so the width has to hold both frame edges, the
    // vertical scroll bar and the sum of the columns.
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < grid.columnCount(); ++column) {
        width += grid.columnWidth(column);
    }
    // The extra one is the title row: an area of 8 lines shows 9 rows, one of 64 lines shows 17
    // and scrolls.
    const int visibleRows = std::min(lines_, kVisibleLines) + 1;
    const int height = 2 * grid.frameWidth() + visibleRows * grid.verticalHeader()->defaultSectionSize();
    grid.setFixedSize(width, height);
    adjustSize();
}

void CMemMapDlg::FillRow(int row) {
    QTableWidget& grid = Grid();
    // The title leaves out the last address digit, which the column title supplies. With first
    // address 1000 (hexadecimal) and 16 lines, row 1 gives 100 + F, shown as 010F_, and column 4
    // adds __3 for address 010F3. This fits a first address that is a multiple of 16.
    const unsigned line = firstAddress_ / kBytesPerLine + static_cast<unsigned>(lines_ - row);
    auto* title = new QTableWidgetItem(QStringLiteral("   %1_").arg(Hex(line, kLineTitleDigits)));
    title->setFlags(Qt::ItemIsEnabled);
    grid.setItem(row, 0, title);
    // True just when the character view is shown, as the hex view ends before the separator
    // column.
    if (grid.columnCount() > kSeparatorColumn) {
        auto* separator = new QTableWidgetItem;
        separator->setFlags(Qt::ItemIsEnabled);
        grid.setItem(row, kSeparatorColumn, separator);
    }
    for (int offset = 0; offset < kBytesPerLine; ++offset) {
        // The row is between 1 and lines_ here, so ByteIndex cannot answer -1.
        const std::uint8_t byte = work_[static_cast<std::size_t>(ByteIndex(row, offset + 1))];
        auto* hex = new QTableWidgetItem(Hex(byte, kHexDigits));
        hex->setTextAlignment(Qt::AlignCenter);
        grid.setItem(row, offset + 1, hex);
        if (characterViewShown_) {
            grid.setItem(row, kFirstCharacterColumn + offset,
                         new QTableWidgetItem(CharacterText(byte)));
        }
    }
}

void CMemMapDlg::CommitCellText(int row, int column, const std::string& text) {
    // Title and separator cells have no byte behind them, so their text is dropped.
    const int index = ByteIndex(row, column);
    if (index < 0) {
        return;
    }
    std::uint8_t byte = 0;
    if (column >= kFirstCharacterColumn) {
        byte = text.empty() ? 0 : static_cast<std::uint8_t>(text.front());
    } else {
        // Text past two characters is ignored: 7 is stored as 07, 1A3 as 1A, and G1 does not parse
        // and gives FF.
        std::string digits = text.substr(0, kHexDigits);
        if (digits.size() == 1) {
            digits.insert(digits.begin(), '0');
        }
        bool ok = false;
        const unsigned value = QString::fromLatin1(digits.c_str()).toUInt(&ok, kHexBase);
        // Anything but hexadecimal digits leaves the byte empty rather than half-parsed.
        byte = digits.empty() || !ok ? kEmptyHexByte : static_cast<std::uint8_t>(value);
    }
    work_[static_cast<std::size_t>(index)] = byte;
    // The earlier value is put back at the end instead of false, so a commit made inside another
    // guarded step does not lift that step's guard.
    const bool wasBusy = busy_;
    busy_ = true;
    // Both cells of the byte are rewritten whichever was edited, so the two views agree and the
    // hex text is back to two capital digits.
    const int offset = index % kBytesPerLine;
    SetCellText(row, offset + 1, Hex(byte, kHexDigits));
    if (characterViewShown_) {
        SetCellText(row, kFirstCharacterColumn + offset, CharacterText(byte));
    }
    busy_ = wasBusy;
}

// The item keeps living: the edit that led here may still be inside its change signal.
void CMemMapDlg::SetCellText(int row, int column, const QString& text) {
    // Replacing the item would delete the old one, so a new item is made just for a cell that has
    // none.
    if (QTableWidgetItem* item = Grid().item(row, column); item != nullptr) {
        item->setText(text);
    } else {
        Grid().setItem(row, column, new QTableWidgetItem(text));
    }
}

void CMemMapDlg::JumpToAddress(const std::string& text) {
    bool ok = true;
    // Empty text counts as address 0 and leaves ok true; it is then checked against the area like
    // a typed 0.
    const std::uint32_t value =
        text.empty() ? 0 : QString::fromLatin1(text.c_str()).toUpper().toUInt(&ok, kHexBase);
    // Worked out in signed 64 bits, so an address below the first one turns negative and fails the
    // range test instead of wrapping to a large index.
    const std::int64_t index = static_cast<std::int64_t>(value) - firstAddress_;
    if (ok && index >= 0 && index < static_cast<std::int64_t>(lines_) * kBytesPerLine) {
        // Holds ShowAddress back while the cell changes; the call at the end then shows the
        // address once.
        busy_ = true;
        // With 64 lines from address 0, typing 123 (hexadecimal) gives index 291: row 64 - 18 =
        // 46, column 3 + 1 = 4.
        const int row = lines_ - static_cast<int>(index / kBytesPerLine);
        Grid().setCurrentCell(row, static_cast<int>(index % kBytesPerLine) + 1);
        // The 256-byte page that holds the address fills the view.
        constexpr int kLinesPerPage = kBytesPerPage / kBytesPerLine;
        if (lines_ > kLinesPerPage) {
            // The page's last line is its topmost row. For index 291 of 64 lines that is 64 - 16 -
            // 15 = row 33, and rows 33 to 48 hold bytes 100 to 1FF. A last page shorter than 16
            // lines would give a row below 1, hence the lower bound.
            const int top = std::max(1, lines_ - kLinesPerPage * static_cast<int>(
                                                     index / kBytesPerPage) -
                                            (kLinesPerPage - 1));
            Grid().scrollToItem(Grid().item(top, 0), QAbstractItemView::PositionAtTop);
        }
        busy_ = false;
    }
    // Also runs when the address was refused, which replaces the typed text with the address of
    // the cell that is still current.
    ShowAddress();
}

void CMemMapDlg::ShowAddress() {
    if (busy_) {
        return;
    }
    // A cell without a byte blanks the address. Both controls are filled, though OpenWindow shows
    // one of them.
    const int index = ByteIndex(Grid().currentRow(), Grid().currentColumn());
    const std::string text =
        index < 0 ? std::string()
                  : Hex(firstAddress_ + static_cast<unsigned>(index), kAddressDigits).toStdString();
    SetItemText(kAddressEdit, text);
    SetItemText(kAddressText, text);
}

void CMemMapDlg::ShowCharacters(bool show) {
    if (show == characterViewShown_ || !characterViewAvailable_) {
        return;
    }
    busy_ = true;
    // The position is read before SetupColumns, since removing columns can take the current cell
    // away.
    const int row = Grid().currentRow();
    int column = Grid().currentColumn();
    if (!show && column >= kFirstCharacterColumn) {
        // Keeps the cursor on the same byte when its character cell goes: column 18 becomes 1,
        // column 33 becomes 16. The address shown therefore stays right without a refresh.
        column -= kSeparatorColumn;
    }
    characterViewShown_ = show;
    SetupColumns();
    FillRows();
    Grid().setCurrentCell(row, column);
    busy_ = false;
}

bool CMemMapDlg::CommitWork() {
    // When image and work copy are one buffer they always compare equal, so the answer is false
    // although edits have already reached the image.
    if (std::equal(work_.begin(), work_.end(), image_.begin())) {
        return false;
    }
    std::copy(work_.begin(), work_.end(), image_.begin());
    return true;
}

void CMemMapDlg::OnButtonClose() {
    // An edit still open is stored first; otherwise the comparison in CommitWork would miss the
    // last typed byte.
    if (editing_) {
        OnKillFocusCellEdit();
    }
    const bool written = CommitWork();
    // The bounds keep the next opening off the title row and title column, and off -1 when no cell
    // is current.
    rememberedRow_ = std::max(1, Grid().currentRow());
    rememberedColumn_ = std::max(1, Grid().currentColumn());
    done(written ? kIdOk : kIdCancel);
}

bool CMemMapDlg::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kButtonClicked) {
        if (id == kCloseButton) {
            OnButtonClose();
            return true;
        }
        if (id == kCharacterCheck) {
            ShowCharacters(GetItem<QCheckBox>(kCharacterCheck)->isChecked());
            return true;
        }
    }
    // Leaving a field is what completes it: the cell editor commits its text and the address edit
    // jumps.
    if (notification == ctlnotify::kEditKillFocus) {
        if (id == kCellEditor) {
            OnKillFocusCellEdit();
            return true;
        }
        if (id == kAddressEdit) {
            JumpToAddress(GetItemText(kAddressEdit));
            return true;
        }
    }
    return FormDialog::OnCommand(id, notification);
}

// ---- The cell editor

bool CMemMapDlg::IsCharacterColumn(int column) const {
    return column >= kFirstCharacterColumn;
}

void CMemMapDlg::SetCellEditorType(int column) {
    CInputChar& editor = CellEditor();
    // The separator counts as a character column here, in line with BeginEdit, which moves on from
    // it to the first character column.
    const bool character = column > kBytesPerLine;
    editor.SetInputType(character ? CInputChar::kTypeAny : CInputChar::kTypeHex);
    editor.SetLimitText(character ? kCharacterLength : kHexDigits);
}

void CMemMapDlg::BeginEdit() {
    QTableWidget& grid = Grid();
    const int row = grid.currentRow();
    const int column = grid.currentColumn();
    // This moves the cell without opening the editor, so callers test editing_ afterwards.
    if (column == kSeparatorColumn) {
        SetCurrent(row, kFirstCharacterColumn);
        return;
    }
    if (ByteIndex(row, column) < 0) {
        return;
    }
    SetCellEditorType(column);
    const QTableWidgetItem* item = grid.item(row, column);
    // Kept so that Escape can put the old text back before the commit.
    savedCellText_ = item != nullptr ? Cp932::FromUnicode(item->text()) : std::string();
    CInputChar& editor = CellEditor();
    editor.setText(Cp932::ToUnicode(savedCellText_));
    editor.setGeometry(grid.visualRect(grid.model()->index(row, column)));
    editor.selectAll();
    editRow_ = row;
    editColumn_ = column;
    editing_ = true;
    editor.show();
    editor.setFocus();
}

void CMemMapDlg::OnKillFocusCellEdit() {
    // Enter and Escape call this directly after moving the focus, and the focus loss can bring a
    // call of its own. Whichever comes second finds the edit closed and must not commit the
    // cleared text.
    if (!editing_) {
        return;
    }
    // Cleared before the editor is hidden, because hiding a focused control makes it lose focus
    // and could lead back here.
    editing_ = false;
    CInputChar& editor = CellEditor();
    // The cell the editor was opened on: a key may have moved the current cell meanwhile.
    CommitCellText(editRow_, editColumn_, Cp932::FromUnicode(editor.text()));
    editor.hide();
    editor.clear();
}

// ---- Keys

void CMemMapDlg::SetCurrent(int row, int column) {
    Grid().setCurrentCell(row, column);
}

bool CMemMapDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (PreTranslateKey(qobject_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
            return true;
        }
    }
    return FormDialog::eventFilter(watched, event);
}

// Answers true when the key is used up, which keeps it from the focused control; false lets it go
// on.
bool CMemMapDlg::PreTranslateKey(QWidget* focus, const QKeyEvent& key) {
    QTableWidget& grid = Grid();
    CInputChar& editor = CellEditor();
    const bool gridFocused = focus == &grid;
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    switch (key.key()) {
        case Qt::Key_Tab:
            if (control && gridFocused && characterViewShown_) {
                SwapSides();
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (gridFocused) {
                BeginEdit();
                return true;
            }
            if (focus == &editor) {
                // Leaving the editor commits it; Enter then moves on like Right.
                grid.setFocus();
                // Commits at once if the change of focus has not done so already, so the byte is
                // stored before the cell moves.
                OnKillFocusCellEdit();
                QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                // Sent through the grid's event filter, so WrapArrow applies: Enter in column 16
                // of row 5 continues in column 1 of row 4.
                QCoreApplication::sendEvent(&grid, &right);
                return true;
            }
            if (focus == GetDlgItem(kAddressEdit)) {
                grid.setFocus();
                JumpToAddress(GetItemText(kAddressEdit));
                return true;
            }
            return false;
        case Qt::Key_F1:
            if (gridFocused && helpEnabled_) {
                CCommonWindow::HtmlHelp(this, helpContext_, kHelpCommand);
            }
            // F1 is used up even where no help is opened.
            return true;
        case Qt::Key_Escape:
            if (focus == &editor) {
                // The commit that follows writes back what the cell held.
                editor.setText(Cp932::ToUnicode(savedCellText_));
                grid.setFocus();
                OnKillFocusCellEdit();
                return true;
            }
            return false;
        default:
            break;
    }
    // Tried before the focus test, so Home and End can move the current cell while an editor has
    // the focus. That is why a commit goes by editRow_ and editColumn_.
    if (JumpWithinSide(key.key(), control)) {
        return true;
    }
    if (!gridFocused) {
        return false;
    }
    if (WrapArrow(key.key())) {
        return true;
    }
    return OnGridKey(key);
}

// Ctrl+Tab goes between a byte's hex cell and its character cell.
void CMemMapDlg::SwapSides() {
    // A byte's two cells lie 17 columns apart, so column 3 goes to 20 and back. From the separator
    // the move is to column 1, and the line title column stays put.
    const int column = Grid().currentColumn();
    int target = column;
    if (column == kSeparatorColumn) {
        target = 1;
    } else if (IsCharacterColumn(column)) {
        target = column - kSeparatorColumn;
    } else if (column >= 1) {
        target = column + kSeparatorColumn;
    }
    SetCurrent(Grid().currentRow(), target);
}

// Right at the end of a line goes on to the start of the next line (the row above), Left at the
// start of a line back to the end of the line before it, within the hex cells and within the
// character cells.
bool CMemMapDlg::WrapArrow(int key) {
    const int row = Grid().currentRow();
    const int column = Grid().currentColumn();
    const int lastCharacterColumn = kFirstCharacterColumn + kBytesPerLine - 1;
    const bool hexEnd = column == kBytesPerLine;
    const bool characterEnd = characterViewShown_ && column == lastCharacterColumn;
    const bool hexStart = column == 1;
    const bool characterStart = characterViewShown_ && column == kFirstCharacterColumn;
    if (key == Qt::Key_Right && (hexEnd || characterEnd)) {
        // Row 1 is the area's last line, so there is nothing further to go to.
        if (row != 1) {
            SetCurrent(row - 1, hexEnd ? 1 : kFirstCharacterColumn);
        }
        // Used up at the last byte too; otherwise the grid's own Right would step out of this
        // side, for example from column 16 into the separator.
        return true;
    }
    if (key == Qt::Key_Left && (hexStart || characterStart)) {
        // The bottom row is the area's first line, so Left stops there.
        if (row != lines_) {
            SetCurrent(row + 1, hexStart ? kBytesPerLine : lastCharacterColumn);
        }
        return true;
    }
    return false;
}

// Home and End keep to the side the current cell is on: Home from a character cell goes to the
// first character column, End from a hex cell to the last hex column; with Ctrl to the top or
// the bottom row as well.
bool CMemMapDlg::JumpWithinSide(int key, bool control) {
    // Home from a hex cell and End from a character cell match neither branch and are passed on,
    // as are both keys while the characters are hidden.
    const int column = Grid().currentColumn();
    if (key == Qt::Key_Home && characterViewShown_ && IsCharacterColumn(column)) {
        const int row = control ? 1 : Grid().currentRow();
        SetCurrent(row, kFirstCharacterColumn);
        Grid().scrollToItem(Grid().item(row, 0));
        return true;
    }
    if (key == Qt::Key_End && characterViewShown_ && column >= 1 && column <= kBytesPerLine) {
        const int row = control ? lines_ : Grid().currentRow();
        SetCurrent(row, kBytesPerLine);
        Grid().scrollToItem(Grid().item(row, 0));
        return true;
    }
    return false;
}

bool CMemMapDlg::OnGridKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) {
        // Opens the editor empty. Leaving it that way stores FF in a hex cell and 0 in a character
        // cell.
        BeginEdit();
        if (editing_) {
            CellEditor().clear();
        }
        return true;
    }
    // Set before the key is tested, since the editor may still have the type of the last cell
    // edited. A refused key goes on to the grid.
    SetCellEditorType(Grid().currentColumn());
    if (CellEditor().IsKeyAccepted(key) == 0) {
        return false;
    }
    BeginEdit();
    if (editing_) {
        // The key that opened the editor is its first character.
        CellEditor().clear();
        // The event is queued and arrives after this key press has been handled. The queue takes
        // ownership and deletes it, so it has to be created with new.
        QCoreApplication::postEvent(&CellEditor(),
                                    new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(),
                                                  key.text()));
    }
    // The key is used up even if BeginEdit merely moved off the separator or found no byte to
    // edit.
    return true;
}
