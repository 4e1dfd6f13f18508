/*
 * Builds a Qt settings screen over a scratch byte buffer, with a text field, a spin edit, check
 * boxes, level lists and an editable grid. Each setting object converts between its own bytes and
 * the text or check state shown, through LoadFromMemory and StoreToMemory. TestObserver owns the
 * settings and divides them into tabs, while TestScreen creates the widgets and joins each one to
 * its setting. The two sides meet in the screen's member variables, whose addresses go to both the
 * setting and the control. The observer must therefore exist before the screen and outlive it.
 */
#include "fivetone/FivetoneTestScreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <utility>

#include "fivetone/ControlEvent.h"
#include "ui/FormBuilder.h"
#include "ui/InputChar.h"
#include "core/Language.h"

namespace fivetone_test {

namespace {

// Marks a number that was left blank. It lies outside 1 to 99, so it cannot collide with a valid
// entry.
constexpr std::uint8_t kEmpty = 0xFF;
// Fills both bytes of the delay word and lies far above kDelayMax, so it cannot be confused with a
// real delay.
constexpr unsigned kOffValue = 0xFFFF;
constexpr int kOffText = 10029020;
constexpr int kDelayMax = 300;
constexpr int kNumberMax = 99;

// Each choice gets its list index as its value, and that index is what lands in memory. Reordering
// the texts therefore changes the meaning of bytes already stored. Old choices are cleared first,
// so a repeated call does not pile up duplicates.
void SetChoices(Transceiver::CTransceiverProperty& property,
                const std::vector<std::string>& texts) {
    property.ClearChoices();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        property.AddChoice(static_cast<int>(i), texts[i]);
    }
}

// The empty test is needed because all_of returns true for an empty range. The cast matters too:
// isdigit is undefined for negative char values.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

// ---- Settings.

NumberSetting::NumberSetting(Scratch& memory)
    : CTransceiverPropertyText(id::kNumber, id::kNumberLabel), memory_(memory) {
    SetInputType(CInputChar::kTypeDigits);
    SetMaxLength(3);
    SetHelpTopic(kNumberTopic);
}

// Returns 1 to accept and 0 to refuse. Blank is valid and means no number. Three digits may be
// typed, but the value must still be 1 to 99: "007" passes as 7, while "100" and "0" are refused.
int NumberSetting::Validate(const std::string& text) {
    if (text.empty()) {
        return 1;
    }
    // Must run before stoi, which throws on text without a leading number and on values too large
    // for int.
    if (!AllDigits(text) || text.size() > 3) {
        return 0;
    }
    const int number = std::stoi(text);
    return number >= 1 && number <= kNumberMax ? 1 : 0;
}

// Expects text that Validate accepts, since stoi gets no further check here and the result is
// narrowed to one byte.
int NumberSetting::StoreToMemory() {
    const std::string& text = GetRawText();
    memory_[at::kNumber] = text.empty() ? kEmpty : static_cast<std::uint8_t>(std::stoi(text));
    return 1;
}

// Only the empty marker becomes blank text. Other bytes are shown as they are, even outside the
// range Validate allows, so a stored 0 appears as "0".
void NumberSetting::LoadFromMemory() {
    const std::uint8_t byte = memory_[at::kNumber];
    SetRawText(byte == kEmpty ? std::string() : std::to_string(byte));
}

DelaySetting::DelaySetting(Scratch& memory)
    : CTransceiverPropertyWithSpinEdit(id::kSpin, id::kSpinLabel, id::kSpinButton),
      memory_(memory) {
    SetInputType(CInputChar::kTypeDigits);
    SetMaxLength(3);
    SetRange(0, kDelayMax, 1);
}

// Adds the off state as a named choice beside the numeric range, because its value lies outside
// the 0 to 300 set in the constructor.
void DelaySetting::FillChoices() {
    ClearChoices();
    AddChoice(static_cast<int>(kOffValue), Text(kOffText));
}

// Stores the word low byte first. A delay of 300 is 0x012C, so 0x2C goes to the first byte and
// 0x01 to the second; the off value writes 0xFF to both. LoadFromMemory must use the same order.
int DelaySetting::StoreToMemory() {
    const Value value = GetValue();
    memory_[at::kSpinWord] = static_cast<std::uint8_t>(value & 0xFF);
    memory_[at::kSpinWord + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    return 1;
}

void DelaySetting::LoadFromMemory() {
    const Value word = memory_[at::kSpinWord] | (memory_[at::kSpinWord + 1] << 8);
    SetRawText(FormatValue(word));
}

BeepSetting::BeepSetting(Scratch& memory)
    : CTransceiverPropertyWithCheck(id::kCheck, id::kCheck), memory_(memory) {}

// The stored bit is inverted: checked writes 0 to bit 0, unchecked writes 1. The other seven bits
// are kept, so flags of 0x07 become 0x06 when the box is checked.
int BeepSetting::StoreToMemory() {
    const auto flags = static_cast<std::uint8_t>(memory_[at::kCheckFlags] & ~1U);
    memory_[at::kCheckFlags] = static_cast<std::uint8_t>(flags | (IsChecked() != 0 ? 0U : 1U));
    return 1;
}

void BeepSetting::LoadFromMemory() {
    SetRawText(CheckStateText((memory_[at::kCheckFlags] & 1U) == 0 ? 1 : 0));
}

// The offset selects the byte to use, which lets one class serve both level settings.
LevelSetting::LevelSetting(Scratch& memory, std::size_t offset, int editId, int labelId,
                           std::string caption)
    : CTransceiverPropertyWithShareComboBox(editId, labelId),
      memory_(memory),
      offset_(offset),
      caption_(std::move(caption)) {}

void LevelSetting::FillChoices() {
    SetChoices(*this, kLevelTexts);
}

// Text that matches no choice returns 0 before memory is touched, so the old byte survives.
int LevelSetting::StoreToMemory() {
    int value = 0;
    if (FindChoiceValue(GetRawText(), value) == 0) {
        return 0;
    }
    memory_[offset_] = static_cast<std::uint8_t>(value);
    return 1;
}

// A byte with no matching choice is shown as its decimal number, so an unexpected value stays
// visible.
void LevelSetting::LoadFromMemory() {
    std::string text;
    if (GetChoiceText(memory_[offset_], text) == 0) {
        text = std::to_string(memory_[offset_]);
    }
    SetRawText(text);
}

MaskSetting::MaskSetting(Scratch& memory)
    : CEightCheckBoxToContinueInterface(id::kMaskBox, id::kMaskLabel), memory_(memory) {
    SetLabelBase(id::kMaskNumber);
}

int MaskSetting::StoreToMemory() {
    memory_[at::kMask] = GetMask();
    return 1;
}

void MaskSetting::LoadFromMemory() {
    SetMask(memory_[at::kMask]);
}

CellSetting::CellSetting(Scratch& memory)
    : CTransceiverPropertyWithComboBox(id::kCellCombo, 0), OwnerGrid(static_cast<CTransceiverProperty&>(*this)), memory_(memory) {
    SetHelpTopic(kCellTopic);
}

void CellSetting::FillChoices() {
    SetChoices(*this, kCellTexts);
}

// Grid rows count from 1 here because row 0 is the heading, so row 1 maps to the first cell byte.
// Without a row, or with unknown text, it returns 0 and writes nothing.
int CellSetting::StoreToMemory() {
    int value = 0;
    if (!HasRow() || FindChoiceValue(GetRawText(), value) == 0) {
        return 0;
    }
    memory_[at::kCells + static_cast<std::size_t>(GetRow() - 1)] =
        static_cast<std::uint8_t>(value);
    return 1;
}

void CellSetting::LoadFromMemory() {
    std::string text;
    if (HasRow()) {
        GetChoiceText(memory_[at::kCells + static_cast<std::size_t>(GetRow() - 1)], text);
    }
    SetRawText(text);
}

// The base class handles every event first. Only loss of focus, with a view present, goes on to
// detach the editor, close the grid's overlay and have the grid's owner refresh the edited row.
void CellSetting::OnControlEvent(int event) {
    CTransceiverPropertyWithComboBox::OnControlEvent(event);
    if (event != Transceiver::kKillFocus || GetView() == nullptr) {
        return;
    }
    AttachEditor(0);
    if (auto* grid = GetView()->GetItem<Transceiver::CTFlexGrid>(id::kGrid)) {
        grid->EndOverlayEdit(false);
        if (grid->GetOwner() != nullptr) {
            grid->GetOwner()->UpdateRow(GetRow());
        }
    }
}

CellGrid::CellGrid(CellSetting& editor, int rows)
    : CTransceiverGrid(id::kGrid, id::kGridLabel), editor_(editor) {
    SetSize(rows + kFixedRows, 3);
    AddColumn(Column{"", nullptr, 30, CMSFlexGrid::kAlignCenterCenter, kFontArial});
    AddColumn(Column{"Tone", &editor, 90, CMSFlexGrid::kAlignCenterCenter, kFontArial});
    AddColumn(Column{"Note", nullptr, 120, CMSFlexGrid::kAlignLeftCenter, kFontArial});
    AddSubProperty(editor);
    SetHelpTopic(kGridTopic);
}

// Column 2 is made from the row number, so row 3 reads "Row 3", and column 0 is blank. Column 1
// borrows the shared editor, whose text depends on the cell it is set to; its previous row and
// column are saved first so that an edit in progress keeps its place.
void CellGrid::GetCellText(std::string& out, int row, int column) {
    if (column == 2) {
        out = std::string("Row ").append(std::to_string(row));
        return;
    }
    if (column != 1) {
        out.clear();
        return;
    }
    // The editor stands for one cell at a time; it goes back to its cell afterwards.
    const int editorRow = editor_.GetRow();
    const int editorColumn = editor_.GetColumn();
    editor_.SetCell(row, column);
    out = editor_.GetText();
    editor_.SetCell(editorRow, editorColumn);
}

bool CellGrid::IsCellEditable(int row, int column) {
    return column == 1 && row >= kFixedRows && row < GetRowCount();
}

// The grid takes a reference to cell and registers it as a sub-property, so cell must stay
// declared before grid in the class.
TestObserver::TestObserver(Scratch& memory, int gridRows)
    : number(memory),
      delay(memory),
      beep(memory),
      level(memory, at::kLevel, id::kLevel, id::kLevelLabel, "Level"),
      secondLevel(memory, at::kSecondLevel, id::kSecondLevel, id::kSecondLevelLabel, "Level 2"),
      mask(memory),
      cell(memory),
      grid(cell, gridRows) {
    BuildAndRefresh();
    RegisterProperties();
}

// Order matters: the tab groups refer to positions in this list, with the end excluded. Positions
// 0 to 4 go on the General tab and 5 to 7 on Tones, so adding or moving an entry means adjusting
// both ranges. The cell setting is absent because the grid already holds it as a sub-property.
void TestObserver::BuildProperties() {
    for (Transceiver::CTransceiverProperty* property :
         std::initializer_list<Transceiver::CTransceiverProperty*>{
             &number, &delay, &beep, &level, &secondLevel, &maskGroup, &mask, &grid}) {
        AddProperty(*property);
    }
    AddTabGroup(kGeneralPage, "General", 0, 5);
    AddTabGroup(kTonesPage, "Tones", 5, 8);
    SetTitle("Test settings");
    SetHelpBase(kHelpBase);
}

// ---- The screen.

namespace {

constexpr SettingItemDesc kGeneralRows[] = {
    {id::kNumberLabel, id::kNumber, 0, 0, ItemKind::Edit},
    {id::kSpinLabel, id::kSpin, id::kSpinButton, 0, ItemKind::EditWithSpin},
    {id::kCheck, id::kCheck, 0, 0, ItemKind::CheckBox},
    {id::kLevelLabel, id::kLevel, 0, 0, ItemKind::ComboOrText},
    {id::kSecondLevelLabel, id::kSecondLevel, 0, 0, ItemKind::ComboOrText},
};

constexpr SettingItemDesc kTonesRows[] = {
    {id::kMaskGroup, 0, 0, 0, ItemKind::GroupBox},
    {id::kMaskLabel, id::kMaskRow, 0, 0, ItemKind::Edit},
    {id::kGridLabel, id::kGrid, 0, 0, ItemKind::Grid},
};

}  // namespace

// The steps depend on each other. Controls must exist before the tab control can be looked up by
// id, and variables must be bound before values are loaded. UpdateAll loads the settings first,
// then UpdateData(false) carries the bound variables to the controls.
TestScreen::TestScreen(TestObserver& observerOfScreen) : observer(observerOfScreen) {
    SetObserver(&observer);
    BuildControls();
    observer.AttachView(this);
    BindSettings();
    auto* tabs = GetItem<Transceiver::CTabAutoVisibleSupport>(id::kTabs);
    SetTabControl(tabs);
    observer.SetTabControl(tabs);
    tabs->InsertTabs(observer.TabGroups());
    tabs->AddObserver(&observer);
    observer.InitializeView();
    observer.UpdateAll(Transceiver::kExchangeLoad);
    UpdateData(false);
}

// The observer belongs to the caller and its settings hold addresses of this screen's variables,
// so the ties are cut here, while the child widgets still exist.
TestScreen::~TestScreen() {
    if (auto* tabs = GetItem<Transceiver::CTabAutoVisibleSupport>(id::kTabs)) {
        tabs->RemoveObserver(&observer);
    }
    observer.DetachAll();
}

// Counts only transfers towards the controls; saves pass through uncounted.
bool TestScreen::UpdateData(bool save) {
    if (!save) {
        ++loads;
    }
    return CFormTransceiverView::UpdateData(save);
}

void TestScreen::BuildControls() {
    auto* column = new QVBoxLayout(this);
    auto* tabs = new Transceiver::CTabAutoVisibleSupport(this);
    AddControl(id::kTabs, tabs);
    column->addWidget(tabs);

    FormBuilder builder(*this);
    builder.Provide(id::kNumber, new Transceiver::CEditTransceiver);
    builder.Provide(id::kSpin, new Transceiver::CEditTransceiver);
    builder.Provide(id::kSpinButton, new Transceiver::CSpinTransceiver);
    builder.Provide(id::kCheck, new Transceiver::CCheckBoxTransceiver);
    builder.Provide(id::kLevel, new Transceiver::CEditShareComboBox);
    builder.Provide(id::kSecondLevel, new Transceiver::CEditShareComboBox);
    builder.Provide(id::kGrid, new Transceiver::CTFlexGrid);
    auto* maskRow = new QWidget;
    auto* boxes = new QGridLayout(maskRow);
    boxes->setContentsMargins(0, 0, 0, 0);
    // Box and number ids run consecutively from their bases, so each base needs kBoxes free ids
    // after it. All boxes attach to the single mask setting, and box 0 is labelled 1.
    for (int box = 0; box < Transceiver::Fivetone::CEightCheckBoxToContinueInterface::kBoxes;
         ++box) {
        auto* check = new Transceiver::CCheckBoxTransceiver(maskRow);
        auto* number = new QLabel(QString::number(box + 1), maskRow);
        number->setAlignment(Qt::AlignCenter);
        boxes->addWidget(check, 0, box, Qt::AlignCenter);
        boxes->addWidget(number, 1, box, Qt::AlignCenter);
        AddControl(id::kMaskBox + box, check);
        AddControl(id::kMaskNumber + box, number);
        check->Attach(&observer.mask);
    }
    builder.Provide(id::kMaskRow, maskRow);
    column->addWidget(builder.BuildRows(kGeneralRows, this));
    // Set after the General rows are built and before the Tones rows, the only ones here with a
    // group box.
    builder.SetGroupExtent(0, 1);
    column->addWidget(builder.BuildRows(kTonesRows, this));
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* help = new QPushButton(this);
    auto* close = new QPushButton(this);
    AddControl(kHelpButton, help);
    AddControl(kCloseButton, close);
    buttons->addWidget(help);
    buttons->addWidget(close);
    column->addLayout(buttons);

    // Both combo boxes are left out of the layout and start hidden and disabled, so they take no
    // space in the form.
    shareCombo_ = new Transceiver::CComboBoxTransceiver(this);
    shareCombo_->hide();
    shareCombo_->setEnabled(false);
    AddControl(id::kShareCombo, shareCombo_);
    auto* cellCombo = new Transceiver::CComboBoxTransceiver(this);
    cellCombo->hide();
    cellCombo->setEnabled(false);
    AddControl(id::kCellCombo, cellCombo);

    // These lookups are used without a null test, so each id must already hold a control of the
    // named type. The delay field and its spin button share one setting.
    GetItem<Transceiver::CEditTransceiver>(id::kNumber)->Attach(&observer.number);
    GetItem<Transceiver::CEditTransceiver>(id::kSpin)->Attach(&observer.delay);
    GetItem<Transceiver::CSpinTransceiver>(id::kSpinButton)->Attach(&observer.delay);
    GetItem<Transceiver::CCheckBoxTransceiver>(id::kCheck)->Attach(&observer.beep);
}

// Each variable's address must be the same on the setting side and the control side, or the two
// would stop seeing each other's values. The cell setting has both a text and an index variable,
// and its combo box is bound to the index.
void TestScreen::BindSettings() {
    observer.number.SetBoundVariable(&numberText);
    observer.delay.SetBoundVariable(&delayText);
    observer.beep.SetBoundVariable(&beepCheck);
    observer.level.SetBoundVariable(&levelText);
    observer.secondLevel.SetBoundVariable(&secondLevelText);
    observer.cell.SetBoundVariable(&cellText);
    observer.cell.SetIndexVariable(&cellIndex);
    BindText(id::kNumber, &numberText);
    BindText(id::kSpin, &delayText);
    BindCheck(id::kCheck, &beepCheck);
    BindText(id::kLevel, &levelText);
    BindText(id::kSecondLevel, &secondLevelText);
    for (std::size_t box = 0; box < maskChecks.size(); ++box) {
        observer.mask.SetBoxVariable(&maskChecks[box], static_cast<int>(box));
        BindCheck(id::kMaskBox + static_cast<int>(box), &maskChecks[box]);
    }
    BindComboIndex(id::kShareCombo, &shareIndex_);
    BindComboIndex(id::kCellCombo, &cellIndex);
}

}  // namespace fivetone_test
