/*
 * Shows a bound memory area as an editable hex grid in a modal dialog and carries edits from cell
 * text to bytes and back. Bind must succeed before DoModal, since it sets the spans and the line
 * count the rest relies on; OnInitDialog then copies the image to the work span and fills the
 * grid. A cell edit arrives through itemChanged in CommitCellText, which stores the byte and
 * redraws its cells. ByteIndex is the shared mapping from grid cell to byte, and busy_ keeps the
 * dialog's own grid changes from being taken for user input.
 */
#include "model/MemMapDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/Cp932.h"
#include "ui/InitCtrl.h"
#include "ui/Language.h"

namespace {

constexpr int kHexDigits = 2;
constexpr int kAddressDigits = 5;
constexpr std::uint8_t kEmptyHexByte = 0xFF;
constexpr int kHexBase = 16;

// The width is a minimum, not a limit: 10 with two digits gives "0A", while 0x12345 with four
// digits still gives all five.
QString Hex(unsigned value, int digits) {
    return QStringLiteral("%1").arg(value, digits, kHexBase, QLatin1Char('0')).toUpper();
}

// Each byte is converted on its own, so a two-byte CP932 character is never put together across
// neighbouring cells.
QString CharacterText(std::uint8_t byte) {
    return Cp932::ToUnicode(std::string(1, static_cast<char>(byte)));
}

}  // namespace

CMemMapDlg::CMemMapDlg(QWidget* parent) : FormDialog(parent) {
    auto* grid = new QTableWidget(this);
    grid->setMinimumSize(520, 280);
    auto* address = new QLineEdit(this);
    address->setMaxLength(kAddressDigits);
    address->setFixedWidth(60);
    auto* addressText = new QLabel(this);
    addressText->hide();
    auto* characters = new QCheckBox(this);
    auto* close = new QPushButton(this);
    AddControl(kGrid, grid);
    AddControl(kAddressEdit, address);
    AddControl(kAddressText, addressText);
    AddControl(kCharacterCheck, characters);
    AddControl(kCloseButton, close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(address);
    bottom->addWidget(addressText);
    bottom->addWidget(characters);
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);

    // CommitCellText rewrites the cell it was called for, which raises itemChanged again; without
    // the busy_ test that second signal would re-enter it.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!busy_) {
            CommitCellText(item->row(), item->column(), Cp932::FromUnicode(item->text()));
        }
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { ShowAddress(); });
    connect(address, &QLineEdit::editingFinished, this,
            [this, address] { JumpToAddress(Cp932::FromUnicode(address->text())); });
}

int CMemMapDlg::Bind(std::span<std::uint8_t> image, std::span<std::uint8_t> work,
                     bool characterView, bool addressEntry, const std::string& caption) {
    if (image_.empty()) {
        // Later code counts on these conditions: FillRow reads sixteen bytes for every row, and
        // CommitWork compares and copies without checking lengths. An area of 40 bytes is refused,
        // one of 48 gives three lines.
        if (image.empty() || image.size() != work.size() || image.size() % kBytesPerLine != 0) {
            return 0;
        }
        image_ = image;
        work_ = work;
        lines_ = static_cast<int>(image.size() / kBytesPerLine);
        // Row numbers run against the addresses, so the last row with column 1 is the first byte
        // of the area.
        rememberedRow_ = lines_;
        rememberedColumn_ = 1;
    }
    characterViewAvailable_ = characterView;
    characterViewShown_ = characterView;
    addressEntry_ = addressEntry;
    if (!caption.empty()) {
        caption_ = caption;
    }
    return 1;
}

int CMemMapDlg::BindAt(std::span<std::uint8_t> image, std::span<std::uint8_t> work,
                       bool characterView, bool addressEntry, std::uint32_t firstAddress,
                       const std::string& caption) {
    // Stored ahead of Bind, so the base address also changes on a later call that keeps the area
    // already bound.
    firstAddress_ = firstAddress;
    return Bind(image, work, characterView, addressEntry, caption);
}

int CMemMapDlg::DoModal() {
    return image_.empty() ? 0 : FormDialog::DoModal();
}

QTableWidget& CMemMapDlg::Grid() const {
    return *GetItem<QTableWidget>(kGrid);
}

void CMemMapDlg::OnInitDialog() {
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
        // Skipped when both spans start at the same memory. Edits then land in the image at once,
        // and CommitWork finds no difference to report.
        std::copy(image_.begin(), image_.end(), work_.begin());
    }
    QTableWidget& grid = Grid();
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    // Row 0 holds the column titles as ordinary cells, which is why data rows count from 1 to
    // lines_.
    grid.setRowCount(lines_ + 1);
    SetupColumns();
    FillRows();
    grid.setCurrentCell(rememberedRow_, rememberedColumn_);
    grid.setFocus();
}

void CMemMapDlg::SetupColumns() {
    // Putting items into the grid raises itemChanged as well; blocked here, the titles never reach
    // CommitCellText.
    const QSignalBlocker blocker(Grid());
    QTableWidget& grid = Grid();
    grid.setColumnCount(characterViewShown_ ? kAllColumnCount : kHexColumnCount);
    for (int column = 0; column < grid.columnCount(); ++column) {
        const bool isByte = column != 0 && column != kSeparatorColumn;
        // Both halves number their bytes from 0: column 1 and column 18 each give offset 0 and the
        // title "__0". For column 0 and the separator the result is -1 and stays unused.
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
    if (row < 1 || row > lines_) {
        return -1;
    }
    int offset = -1;
    if (column >= 1 && column <= kBytesPerLine) {
        offset = column - 1;
    } else if (characterViewShown_ && column >= kFirstCharacterColumn &&
               column < kFirstCharacterColumn + kBytesPerLine) {
        offset = column - kFirstCharacterColumn;
    }
    // With 4 lines, row 4 column 1 is byte 0 and row 1 column 16 is byte 3 * 16 + 15 = 63. Titles,
    // the separator and hidden character columns give -1, which callers must test before indexing
    // work_.
    return offset < 0 ? -1 : (lines_ - row) * kBytesPerLine + offset;
}

void CMemMapDlg::FillRows() {
    const QSignalBlocker blocker(Grid());
    for (int row = 1; row <= lines_; ++row) {
        FillRow(row);
    }
    Grid().resizeColumnsToContents();
}

void CMemMapDlg::FillRow(int row) {
    QTableWidget& grid = Grid();
    // The title is the address without its last hex digit, which the column supplies. With a first
    // address of 0x2000 and 4 lines, row 1 gives 0x200 + 3, shown as "0203_".
    const unsigned line = firstAddress_ / kBytesPerLine + static_cast<unsigned>(lines_ - row);
    auto* title = new QTableWidgetItem(QStringLiteral("   %1_").arg(Hex(line, 4)));
    title->setFlags(Qt::ItemIsEnabled);
    grid.setItem(row, 0, title);
    if (grid.columnCount() > kSeparatorColumn) {
        auto* separator = new QTableWidgetItem;
        separator->setFlags(Qt::ItemIsEnabled);
        grid.setItem(row, kSeparatorColumn, separator);
    }
    for (int offset = 0; offset < kBytesPerLine; ++offset) {
        // Reads the work copy, not the image, so refilling the grid keeps edits that are not yet
        // written back.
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
    const int index = ByteIndex(row, column);
    if (index < 0) {
        return;
    }
    std::uint8_t byte = 0;
    if (column >= kFirstCharacterColumn) {
        byte = text.empty() ? 0 : static_cast<std::uint8_t>(text.front());
    } else {
        std::string digits = text.substr(0, kHexDigits);
        // "A" becomes "0A" and is stored as 10, "1A3" is cut to "1A", and "GZ" fails to parse and
        // is stored as 0xFF.
        if (digits.size() == 1) {
            digits.insert(digits.begin(), '0');
        }
        bool ok = false;
        const unsigned value = QString::fromLatin1(digits.c_str()).toUInt(&ok, kHexBase);
        // Anything but hexadecimal digits leaves the byte empty rather than half-parsed.
        byte = digits.empty() || !ok ? kEmptyHexByte : static_cast<std::uint8_t>(value);
    }
    work_[static_cast<std::size_t>(index)] = byte;
    // The earlier state is put back at the end instead of plain false, so a call made while busy_
    // is already set does not end the caller's protection.
    const bool wasBusy = busy_;
    busy_ = true;
    const int offset = index % kBytesPerLine;
    // The hex cell is rewritten even when it was the one edited, so the grid shows the stored byte
    // and not the typed text.
    SetCellText(row, offset + 1, Hex(byte, kHexDigits));
    if (characterViewShown_) {
        SetCellText(row, kFirstCharacterColumn + offset, CharacterText(byte));
    }
    busy_ = wasBusy;
}

// The item keeps living: the edit that led here may still be inside its change signal.
void CMemMapDlg::SetCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = Grid().item(row, column); item != nullptr) {
        item->setText(text);
    } else {
        Grid().setItem(row, column, new QTableWidgetItem(text));
    }
}

void CMemMapDlg::JumpToAddress(const std::string& text) {
    bool ok = true;
    const std::uint32_t value =
        text.empty() ? 0 : QString::fromLatin1(text.c_str()).toUpper().toUInt(&ok, kHexBase);
    // Signed 64-bit arithmetic lets an address below the area come out negative and fail the range
    // test; in 32 unsigned bits it would wrap to a large value. Empty text counts as address 0.
    const std::int64_t index = static_cast<std::int64_t>(value) - firstAddress_;
    if (ok && index >= 0 && index < static_cast<std::int64_t>(lines_) * kBytesPerLine) {
        busy_ = true;
        // With a first address of 0x1000 and 16 lines, "1025" gives index 37, hence row 16 - 2 =
        // 14 and column 5 + 1 = 6. The jump always lands in the hex half.
        const int row = lines_ - static_cast<int>(index / kBytesPerLine);
        Grid().setCurrentCell(row, static_cast<int>(index % kBytesPerLine) + 1);
        Grid().scrollToItem(Grid().item(row, 0), QAbstractItemView::PositionAtCenter);
        busy_ = false;
    }
    // Runs for refused input too, replacing what was typed with the address of the cell that is
    // still current.
    ShowAddress();
}

void CMemMapDlg::ShowAddress() {
    if (busy_) {
        return;
    }
    // A cell that stands for no byte, such as a line title, blanks the address. Both controls get
    // the text, though OnInitDialog shows just one of them.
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
    const int row = Grid().currentRow();
    int column = Grid().currentColumn();
    if (!show && column >= kFirstCharacterColumn) {
        // Moves the selection from a character cell to the hex cell of the same byte, since its
        // column is about to vanish: 18 becomes 1 and 33 becomes 16.
        column -= kSeparatorColumn;
    }
    // Must change before the two calls below, which read it to choose the column count and whether
    // to fill character cells.
    characterViewShown_ = show;
    SetupColumns();
    FillRows();
    Grid().setCurrentCell(row, column);
    busy_ = false;
}

bool CMemMapDlg::CommitWork() {
    if (std::equal(work_.begin(), work_.end(), image_.begin())) {
        return false;
    }
    std::copy(work_.begin(), work_.end(), image_.begin());
    return true;
}

void CMemMapDlg::OnButtonClose() {
    const bool written = CommitWork();
    // Keeps the position for the next opening, when OnInitDialog selects it again. The lower limit
    // of 1 avoids the title row and column, and the -1 Qt reports when no cell is current.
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
    return FormDialog::OnCommand(id, notification);
}
