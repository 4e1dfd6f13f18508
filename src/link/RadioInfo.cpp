/*
 * Reads identification and version data from the radio and shows it in a dialog built from one
 * table of rows. RunCommand does the reading first and opens the dialog only when the read and the
 * closing of the session both succeed. ReadFromRadio fills the raw members, ShowValues turns them
 * into text, and LayOutServedModel then hides the rows that do not apply. A row number ties it
 * together: it selects the label, the value control and the text number for building, filling and
 * the row accessors.
 */
#include "link/RadioInfo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/ScreenHost.h"

namespace {

using Row = SettingItemDesc;
constexpr ItemKind kGroup = ItemKind::GroupBox;
constexpr ItemKind kText = ItemKind::StaticText;

constexpr std::chrono::milliseconds kSettleAfterOpen{50};
constexpr std::uint8_t kUnsetByte = 0xFF;
constexpr char kBlank = ' ';
constexpr std::string_view kValueIndent = "  ";

// The rows of each group box, by first and last row; the first row is the group box itself.
struct GroupSpan {
    int first;
    int last;
    bool rightColumn;
};
// The spans cover rows 0 to 31 without a gap or overlap. A row added to or removed from the table
// shifts the spans after it, and they must be adjusted here.
constexpr std::array kGroups{
    GroupSpan{0, 14, false}, GroupSpan{15, 21, false}, GroupSpan{22, 24, true},
    GroupSpan{25, 26, true}, GroupSpan{27, 29, true},  GroupSpan{30, 31, true},
};

// The indent is for display only; GetItemValueText takes it off again through TrimLeadingBlanks.
std::string Indented(const std::string& value) {
    return std::string(kValueIndent) + value;
}

std::string TrimLeadingBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(kBlank);
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A field ends at its first zero byte, or fills the whole array when it has none.
template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
    return std::string(field.data(), std::find(field.begin(), field.end(), '\0'));
}

}  // namespace

// The position in this table is the row number that kGroups, SetValue and the accessors use, so
// the order matters. The first id is the label or group box and the second the value control,
// which is 0 for a group box.
const std::array<SettingItemDesc, CRadioInfo::kRowCount> CRadioInfo::kItemRows{{
    Row{2039, 0, 0, 10021005, kGroup},          Row{1139, 1141, 0, 10021008, kText},
    Row{1140, 1142, 0, 10013004, kText},        Row{1291, 1137, 0, 10021002, kText},
    Row{1292, 1146, 0, 10021009, kText},        Row{2089, 2088, 0, 10021015, kText},
    Row{2176, 2175, 0, 10021016, kText},        Row{1295, 1162, 0, 10021027, kText},
    Row{2092, 2093, 0, 10021028, kText},        Row{2246, 2179, 0, 10021023, kText},
    Row{2245, 2244, 0, 10021024, kText},        Row{1143, 1144, 0, 10021004, kText},
    Row{1135, 1138, 0, 10021003, kText},        Row{1163, 1164, 0, 10021029, kText},
    Row{1145, kOptionGrid, 0, 10021006, kText}, Row{2043, 0, 0, 10021019, kGroup},
    Row{1154, 1155, 0, 10013003, kText},        Row{1156, 1157, 0, 10021002, kText},
    Row{1293, 1158, 0, 10021020, kText},        Row{1294, 1159, 0, 10021021, kText},
    Row{2090, 2091, 0, 10021004, kText},        Row{2177, 2178, 0, 10021003, kText},
    Row{2040, 0, 0, 10021010, kGroup},          Row{1147, 1148, 0, 10021013, kText},
    Row{1136, 1149, 0, 10021014, kText},        Row{2041, 0, 0, 10021011, kGroup},
    Row{1150, 1151, 0, 10021004, kText},        Row{2042, 0, 0, 10021012, kGroup},
    Row{1152, 1153, 0, 10021004, kText},        Row{2087, 2086, 0, 10021013, kText},
    Row{2044, 0, 0, 10021025, kGroup},          Row{1160, 1161, 0, 10021026, kText},
}};

CRadioInfo::CRadioInfo(QWidget* parent) : FormDialog(parent) {
    BuildControls();
}

// The radio is read before anything is shown. A failed read, or a session that does not close
// properly, answers as Cancel without the dialog appearing.
int CRadioInfo::RunCommand(QWidget* owner) {
    CRadioInfo dialog(owner);
    if (dialog.ReadFromRadio() != kReadOk) {
        return kIdCancel;
    }
    return dialog.DoModal();
}

// Makes one group box per span and a label and value pair for each further row in it. Both
// controls are registered under their table ids, which is how SetValue and the accessors find them
// later.
void CRadioInfo::BuildControls() {
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (const GroupSpan& span : kGroups) {
        const SettingItemDesc& head = kItemRows[static_cast<std::size_t>(span.first)];
        auto* group = new QGroupBox(this);
        AddControl(head.labelId, group);
        auto* grid = new QGridLayout(group);
        for (int row = span.first + 1; row <= span.last; ++row) {
            const SettingItemDesc& item = kItemRows[static_cast<std::size_t>(row)];
            auto* label = new QLabel(group);
            AddControl(item.labelId, label);
            // The table row doubles as the grid row. Within a group just the order counts, so the
            // second group starting at grid row 16 does no harm.
            grid->addWidget(label, row, 0);
            if (item.inputId == kOptionGrid) {
                auto* table = new QTableWidget(0, 1, group);
                table->setEditTriggers(QAbstractItemView::NoEditTriggers);
                AddControl(item.inputId, table);
                grid->addWidget(table, row, 1);
                // The option module list is not offered on this radio.
                label->hide();
                table->hide();
                continue;
            }
            auto* value = new QLabel(group);
            // Values are filled in later, so a minimum width of 24 capital X keeps the column from
            // shrinking around short or empty ones.
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QString(24, 'X')));
            AddControl(item.inputId, value);
            grid->addWidget(value, row, 1);
        }
        (span.rightColumn ? right : left)->addWidget(group);
    }
    left->addStretch(1);
    right->addStretch(1);

    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kHelpButton, kPrintButton}, ButtonRowAlign::kRight);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// ---- Reading

void CRadioInfo::ClearRadioValues() {
    // Clears the fields that ReadRadioSteps does not fill as well. The boot, DSP and display texts
    // therefore come out empty after a read, and the boot checksum as 0000.
    programInfo_.fill(0);
    checksum_.fill(0);
    urk_.fill(0);
    modelInfo_.fill(0);
    urc_.fill(0);
    bootVersion_.fill(0);
    dspVersion_.fill(0);
    displayVersion_.fill(0);
    bootRevision_.fill(0);
    bootChecksum_ = 0;
    atis_.fill(0);
}

int CRadioInfo::ReadFromRadio() {
    ClearRadioValues();
    CRadioCom& com = CRadioCom::Instance();
    // Messages are attached to the parent window, since RunCommand reads before this dialog is
    // visible.
    QWidget* owner = parentWidget();
    if (!com.OpenPortOrReport(owner)) {
        return kReadFailed;
    }
    CCom::Wait(kSettleAfterOpen);
    if (ReadRadioSteps(com) != CRadioCom::kOk) {
        // Nothing of a half-read radio may be shown later.
        ClearRadioValues();
        return kReadFailed;
    }
    // The values are kept even when closing fails; the result tells the caller that the session
    // did not end properly.
    return com.EndAndClose() ? kReadOk : kEndFailed;
}

// The chain stops at the first step that fails, so later requests are not sent to a radio that did
// not answer an earlier one. The different failures become one result, which makes ReadFromRadio
// clear whatever was already read.
int CRadioInfo::ReadRadioSteps(CRadioCom& com) {
    QWidget* owner = parentWidget();
    if (com.ConnectOrReport(owner) != CRadioCom::kOk ||
        com.IdentifyForInfo(owner, modelInfo_) != CRadioCom::kOk ||
        com.ReadUrkOrReport(owner, urk_) != CRadioCom::kOk ||
        com.ReadRadioWord(owner, checksum_) != CRadioCom::kOk ||
        com.ReadProgramInfo(owner, programInfo_) != CRadioCom::kOk ||
        com.ReadUrcOrReport(owner, urc_) != CRadioCom::kOk) {
        return CRadioCom::kFailed;
    }
    return CRadioCom::kOk;
}

// ---- Showing

void CRadioInfo::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionTextNumber));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    CInitCtrl::Instance().SetItemTexts(*this, kItemRows);
    SetItemText(kIdOk, language.GetText(kCloseTextNumber));
    SetItemText(kHelpButton, language.GetText(kHelpTextNumber));
    SetItemText(kPrintButton, language.GetText(kPrintTextNumber));
    // Values are written to all rows before most are hidden, so GetItemValueText can still return
    // the text of a hidden row.
    ShowValues();
    LayOutServedModel();
}

void CRadioInfo::SetValue(int row, const std::string& value) {
    SetItemText(kItemRows[static_cast<std::size_t>(row)].inputId, value);
}

void CRadioInfo::ShowValues() {
    const std::span<const std::uint8_t> urk(urk_);
    SetValue(kSerialNumberRow, Indented(RadioText(urk.subspan(kUrkSerialOffset, kUrkSerialSize))));
    SetValue(kChecksumRow, Indented(CRadioCom::WordToHex(checksum_)));
    // Type and suffix are separate fixed-width fields. Their padding is trimmed before joining, so
    // "AB" and "C", both padded with 0xFF, give "AB:C". The colon stays even when the suffix is
    // blank.
    SetValue(
        kModelTypeRow,
        Indented(TrimTrailingBlanks(RadioText(urk.first(kUrkTypeSize))) + ":" +
                 TrimTrailingBlanks(RadioText(urk.subspan(kUrkSuffixOffset, kUrkSuffixSize)))));

    const CRadioModel& model = CRadioModel::Instance();
    std::string frequency;
    // The frequency text is not sent by the radio: its model information supplies a code and a
    // variant, and these select a record in the model tables.
    model.FormatFrequencyRecord(frequency,
                                model.FindFrequencyRecord(CRadioModel::GetFrequencyCode(modelInfo_),
                                                          CRadioModel::GetTypeVariant(modelInfo_)));
    SetValue(kFrequencyRow, Indented(frequency));

    const std::span<const std::uint8_t> program(programInfo_);
    SetValue(kVersionRow, Indented(RadioText(program.first(kVersionSize))));
    // This model keeps no ATIS text, so the row stays empty.
    SetValue(kAtisRow, std::string());
    // A zero first byte means there is no text, and the row is left empty without even the indent.
    SetValue(kUrcRow, urc_[0] != 0 ? Indented(RadioText(urc_)) : std::string());
    SetValue(kDataStatusRow, Indented(DataStatusText()));

    SetValue(kBootVersionRow, Indented(FieldText(bootVersion_)));
    SetValue(kDspVersionRow, Indented(FieldText(dspVersion_)));
    SetValue(kDisplayVersionRow, Indented(FieldText(displayVersion_)));
    SetValue(kBootRevisionRow, Indented(FieldText(bootRevision_)));
    std::array<char, kFieldSize> checksumText{};
    // Padded with zeros to at least four hexadecimal digits, so 0x1F shows as 001F.
    std::snprintf(checksumText.data(), checksumText.size(), "%04X", bootChecksum_);
    SetValue(kBootChecksumRow, Indented(checksumText.data()));
}

// Gives one of three texts. A type code that is excluded, or model information that fails
// IsFirstModelInfo, gives the "none" text. For the rest the flag works in reverse: clear means the
// lock is on, set means it is off.
std::string CRadioInfo::DataStatusText() const {
    const CRadioModel& model = CRadioModel::Instance();
    const CLanguage& language = CLanguage::Instance();
    if (!CRadioModel::IsExcludedTypeCode(modelInfo_) && model.IsFirstModelInfo(modelInfo_)) {
        return language.GetText(model.IsInfoFlag4Clear(modelInfo_) ? kDataLockOnTextNumber
                                                                   : kDataLockOffTextNumber);
    }
    return language.GetText(kDataLockNoneTextNumber);
}

// Starting at row 1 leaves the first group box visible. The heads of the other groups are rows of
// the table too, so hiding them takes away whole boxes.
void CRadioInfo::LayOutServedModel() {
    // This radio has neither boot, DSP, display unit nor font information worth showing, and of
    // the transceiver only the firmware version: the layouts close the gaps the hidden rows
    // leave, and Print goes with the rows it would print.
    for (int row = 1; row < kRowCount; ++row) {
        if (row == kVersionRow) {
            continue;
        }
        const SettingItemDesc& item = kItemRows[static_cast<std::size_t>(row)];
        ShowItem(item.labelId, false);
        ShowItem(item.inputId, false);
    }
    ShowItem(kPrintButton, false);
}

// Bytes of 0xFF become blanks so that unset positions do not show as odd characters: 0x41 0xFF
// 0x42 gives "A B". Zero bytes are passed on unchanged, and the result is as long as the input.
std::string CRadioInfo::RadioText(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        text.push_back(byte == kUnsetByte ? kBlank : static_cast<char>(byte));
    }
    return text;
}

std::string CRadioInfo::TrimTrailingBlanks(std::string text) {
    const auto last = text.find_last_not_of(kBlank);
    // For "AB" and two blanks the last other character is at 1, so erasing starts at 2. Text of
    // blanks alone is erased from 0 and becomes empty.
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// ---- Accessors

void CRadioInfo::GetItemDesc(int row, SettingItemDesc& desc) {
    // A row out of range leaves the caller's descriptor as it was, unlike the text accessors
    // below, which clear their result first.
    if (row >= 0 && row < kRowCount) {
        desc = kItemRows[static_cast<std::size_t>(row)];
    }
}

void CRadioInfo::GetItemValueText(int row, std::string& text) const {
    text.clear();
    if (row < 0 || row >= kRowCount) {
        return;
    }
    const int id = kItemRows[static_cast<std::size_t>(row)].inputId;
    // Group boxes have value id 0 and the option grid holds cells instead of one text, so both
    // give an empty result. Grid cells are read with GetGridCellText.
    if (id != 0 && id != kOptionGrid && GetDlgItem(id) != nullptr) {
        text = TrimLeadingBlanks(GetItemText(id));
    }
}

void CRadioInfo::GetItemLabelText(int row, std::string& text) const {
    text.clear();
    if (row >= 0 && row < kRowCount) {
        // The label comes from the language texts and not from the control, so it does not depend
        // on the dialog having been initialised.
        text = CLanguage::Instance().GetText(kItemRows[static_cast<std::size_t>(row)].textNumber);
    }
}

void CRadioInfo::GetGridCellText(int row, std::string& text) const {
    text.clear();
    const auto* table = GetItem<QTableWidget>(kOptionGrid);
    // Counting starts below the first table row: row 0 reads table row 1. A negative row is
    // refused separately, because -1 would otherwise reach the first table row.
    const int gridRow = row + 1;
    // The null test must come first, as the later ones use the table. The grid is created without
    // rows, and for such a grid the text stays empty.
    if (table == nullptr || row < 0 || gridRow >= table->rowCount() ||
        table->item(gridRow, 0) == nullptr) {
        return;
    }
    const QString cell = table->item(gridRow, 0)->text();
    text = TrimLeadingBlanks(Cp932::FromUnicode(cell));
}

// ---- Commands

bool CRadioInfo::OnCommand(int id, int notification) {
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    if (id == kPrintButton && notification == ctlnotify::kButtonClicked) {
        OnPrint();
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

void CRadioInfo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_P) {
        // P would otherwise reach the hidden Print button's mnemonic.
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}

// ---- Printing

void CRadioInfo::OnPrint() {
    // The page is printed by the program around the dialog, which keeps the printer.
    ScreenHost* host = ScreenHost::Instance();
    // Without a host there is nobody to print, and the command does nothing.
    if (host == nullptr) {
        return;
    }
    // The focused control is remembered because the print windows take the focus. QPointer turns
    // null if that widget is destroyed meanwhile, and the Print button then takes its place below.
    QPointer<QWidget> focused = focusWidget();
    if (host->ShowPrintSetup(this) != msgbox::kIdOk) {
        return;
    }
    // The page is laid out for portrait paper.
    if (CCommon::GetPrinterOrientation() == kLandscapeOrientation) {
        // Landscape paper is switched to portrait only with the user's consent; any other answer
        // ends the command before anything is printed.
        if (CMessage::Instance().ShowWarningOkCancelId(this, kPortraitQuestionTextNumber,
                                                       CMessage::kWarningQuestionCaption) !=
            msgbox::kIdOk) {
            return;
        }
        CCommon::SetPrinterPortrait();
    }
    host->PrintRadioInformation(this);
    if (focused == nullptr) {
        focused = GetDlgItem(kPrintButton);
    }
    if (focused != nullptr) {
        focused->setFocus();
    }
}
