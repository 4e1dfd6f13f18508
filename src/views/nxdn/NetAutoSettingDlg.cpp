/*
 * Collects a channel range, receive and transmit start frequencies, a step and a spacing, and on
 * OK writes them as a run of entries into the frequency table. Each edit is committed when it
 * loses the focus: OnCommand calls its Commit method, which updates state_, and ShowValues and
 * EnableControls then redraw the form, so OK works from state_ and not from the controls. A start
 * of 0 in state_ means an empty form, with the inputs other than the start edit disabled. OnOK
 * commits the focused edit, tests the range with IsRangeInUse and only then calls ApplyToTable.
 */
#include "views/nxdn/NetAutoSettingDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <clocale>
#include <span>
#include <string>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "rules/nxdn/NetFreqTblViewRules.h"
#include "ui/CommonWindow.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"

namespace {

using Table = CNetFreqTblViewRules;

constexpr int kChannelDigits = 4;
constexpr int kFrequencyLength = 10;
constexpr int kHelpTopic = 0x3A004;
constexpr int kHelpCommand = 15;
constexpr int kFirstChannel = 1;
// Channels are counted from 1, so the last one equals the entry count, and channel n is table
// entry n - 1.
constexpr int kLastChannel = Table::kEntryCount;
// Typed start frequencies are cut down to this step (kHz).
constexpr const char* kTypedFrequencyStep = "3.125";
// One below the largest 32-bit value, so a clamped frequency fits std::uint32_t without reaching
// all ones.
constexpr std::int64_t kLargestHz = 0xFFFFFFFE;

struct StepChoice {
    const char* text;
    int choice;
    std::uint32_t hz;
};
// Text in kHz, the stored choice and the same step in Hz; the step combo lists them in this order.
constexpr std::array<StepChoice, 3> kSteps{{
    {"6.25", CNetAutoSettingDlg::kStep6250, 6250},
    {"12.5", CNetAutoSettingDlg::kStep12500, 12500},
    {"25", CNetAutoSettingDlg::kStep25000, 25000},
}};

// The list shows the steps with the decimal point of the current locale.
std::string LocalStepText(const char* text) {
    std::string local = text;
    const char* point = std::localeconv()->decimal_point;
    const auto dot = local.find('.');
    // Text without a dot stays as it is. With a decimal comma "6.25" becomes "6,25", and a
    // separator of several bytes fits too, since one character is replaced by the whole string.
    if (dot != std::string::npos && point != nullptr && *point != '\0') {
        local.replace(dot, 1, point);
    }
    return local;
}

// The value converted as a typed frequency is: pulled into the range (silently) and put on the
// band's step; the value itself when it converts to none.
std::uint32_t ConvertedHz(std::int64_t value, int direction) {
    // ApplyToTable adds in 64 bits, so a sum below zero or above the limit arrives intact and is
    // clamped before the narrowing cast: -5000 becomes 0 instead of wrapping round to about 4.29
    // GHz.
    const auto hz = static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, kLargestHz));
    std::string text;
    CFrequency::FormatHz(text, hz);
    const CNetFrequency& frequency = CNetFrequency::Instance();
    // The result is dropped on purpose: CommitFrequency warns on 0, but a warning for each entry
    // of a filled range would be too much.
    frequency.CheckFrequencyRange(text, direction, 0);
    std::uint32_t converted = Table::kUnsetFrequency;
    // A negative result means no conversion; what goes back then is the clamped hz, not the raw
    // argument.
    if (frequency.TextToHz(text, converted, CRadioModel::Instance().GetBand()) < 0) {
        return hz;
    }
    return converted;
}

bool IsEnterKey(const QEvent* event) {
    // The type has to be tested first, because the static_cast below is valid only for key events.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

CNetAutoSettingDlg::CNetAutoSettingDlg(QWidget* parent) : FormDialog(parent) {
    FormBuilder builder(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(builder.BuildRows(kItemRows, this));
    layout->addLayout(MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs after the rows and buttons are built, so that their ids are listed; without the filter
    // Enter would not reach eventFilter.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

// Searches kSteps by choice: kStep12500 gives 12500. With the 0 of an unknown choice ApplyToTable
// would give each entry of the range the same frequencies.
std::uint32_t CNetAutoSettingDlg::StepHz(int stepChoice) {
    for (const StepChoice& step : kSteps) {
        if (step.choice == stepChoice) {
            return step.hz;
        }
    }
    return 0;
}

// Compares raw bytes instead of decoding entries: one byte other than kUnusedByte anywhere in the
// range makes it used. The bounds are tested before the block is touched, as the iterators below
// are not checked.
int CNetAutoSettingDlg::IsRangeInUse(int start, int stop) {
    if (start > stop || start < kFirstChannel || stop > kLastChannel || !Table::HasTable()) {
        return -1;
    }
    const std::span<const std::uint8_t> table = CMemory::Instance().Sections().FrequencyTableBlock;
    // For channels 3 to 5 the bytes run from 2 * kEntrySize up to, but not including, 5 *
    // kEntrySize.
    const auto first = table.begin() + static_cast<std::ptrdiff_t>((start - 1) * Table::kEntrySize);
    const auto last = table.begin() + static_cast<std::ptrdiff_t>(stop * Table::kEntrySize);
    return std::all_of(first, last, [](std::uint8_t byte) { return byte == Table::kUnusedByte; })
               ? 0
               : 1;
}

// Tests neither the range nor the table itself, so IsRangeInUse must have returned 0 first, as in
// OnOK. Entries already in use would be overwritten.
void CNetAutoSettingDlg::ApplyToTable(int start, int stop, std::uint32_t receiveHz,
                                      std::uint32_t transmitHz, int stepChoice, int spacing) {
    const std::int64_t step = StepHz(stepChoice);
    // Signed, since transmit may lie below receive: 450000000 and 445000000 Hz give -5000000,
    // which is carried through the whole range.
    const std::int64_t shift = std::int64_t{transmitHz} - std::int64_t{receiveHz};
    for (int k = 0; k <= stop - start; ++k) {
        const int n = start - 1 + k;
        // Counted from the start value and not from the previous converted entry, so rounding does
        // not add up. With start 5, stop 7 and a step of 12500, entries 4, 5 and 6 get 0, 12500
        // and 25000 Hz added.
        const std::int64_t receive = std::int64_t{receiveHz} + k * step;
        Table::SetFrequencyHz(n, Table::kReceiveColumn, ConvertedHz(receive, CFrequency::kReceive));
        Table::SetFrequencyHz(n, Table::kTransmitColumn,
                              ConvertedHz(receive + shift, CFrequency::kTransmit));
        Table::SetEntryChoice(spacing, n, Table::kSpacingColumn);
    }
}

// ---- The form.

void CNetAutoSettingDlg::OnInitDialog() {
    CLanguage& language = CLanguage::Instance();
    setWindowTitle(language.GetUiText(kCaptionText));
    setWindowIcon(QApplication::windowIcon());
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(text_number::kOk));
    SetItemText(kIdCancel, language.GetText(text_number::kCancel));
    SetItemText(kHelpButton, language.GetText(text_number::kHelp));
    init.SetItemTexts(*this, kItemRows);
    for (const int id : {kStartEdit, kStopEdit}) {
        init.InitEdit(GetItem<CInputChar>(id), CInputChar::kTypeDigits, kChannelDigits, nullptr, 0);
    }
    for (const int id : {kReceiveEdit, kTransmitEdit}) {
        init.InitEdit(GetItem<CInputChar>(id), CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                      0);
    }
    std::vector<std::string> stepTexts;
    std::vector<int> stepValues;
    for (const StepChoice& step : kSteps) {
        stepTexts.push_back(LocalStepText(step.text));
        stepValues.push_back(step.choice);
    }
    // The stored choice goes in as item data; ShowValues finds an item by it and OnCommand reads
    // it back, so neither depends on the position in the list.
    init.FillComboFromStrings(GetItem<QComboBox>(kStepCombo), stepTexts, stepValues);
    init.FillComboFromTextIds(GetItem<QComboBox>(kSpacingCombo), Table::kSpacingTexts,
                              Table::kSpacingValues);
    // The combos have to be filled by now, because ShowValues looks up their items.
    ResetState();
    EnableControls();
    ShowValues();
}

// Draws from state_ alone. An empty form gets blank edits and combos without a selection (index
// -1); in a started one a frequency of 0 is blank too.
void CNetAutoSettingDlg::ShowValues() {
    const bool started = state_.start != 0;
    SetItemText(kStartEdit, started ? std::to_string(state_.start) : std::string());
    SetItemText(kStopEdit, started ? std::to_string(state_.stop) : std::string());
    const auto frequencyText = [started](std::uint32_t hz) {
        std::string text;
        if (started && hz != 0) {
            CFrequency::FormatHz(text, hz);
        }
        return text;
    };
    SetItemText(kReceiveEdit, frequencyText(state_.receiveHz));
    SetItemText(kTransmitEdit, frequencyText(state_.transmitHz));
    // TakeText accepts only modified edits, so text written here must not count as typed, or the
    // next focus loss would commit it again.
    for (const int id : {kStartEdit, kStopEdit, kReceiveEdit, kTransmitEdit}) {
        GetItem<CInputChar>(id)->setModified(false);
    }
    auto* step = GetItem<QComboBox>(kStepCombo);
    auto* spacing = GetItem<QComboBox>(kSpacingCombo);
    step->setCurrentIndex(started ? CInitCtrl::FindComboItemData(step, state_.stepChoice) : -1);
    spacing->setCurrentIndex(started ? CInitCtrl::FindComboItemData(spacing, state_.spacing) : -1);
}

// The start edit is left out of the list: it has to stay usable, as a number typed there is what
// starts the form.
void CNetAutoSettingDlg::EnableControls() {
    const bool started = state_.start != 0;
    for (const int id : {kStopEdit, kReceiveEdit, kTransmitEdit, kStepCombo, kSpacingCombo}) {
        EnableItem(id, started);
    }
}

// ---- Entering values.

bool CNetAutoSettingDlg::TakeText(int id, std::string& text) {
    auto* edit = GetItem<CInputChar>(id);
    // Tabbing through an unchanged edit commits nothing; text is then left as the caller passed
    // it.
    if (edit == nullptr || !edit->isModified()) {
        return false;
    }
    text = Cp932::FromUnicode(edit->text());
    return true;
}

// An empty start clears the whole form, the first number fills in defaults for the rest, and a
// later number only keeps the stop from falling below the start.
void CNetAutoSettingDlg::CommitStart() {
    std::string text;
    if (!TakeText(kStartEdit, text)) {
        return;
    }
    if (text.empty()) {
        ResetState();
        return;
    }
    // The lower bound of 1 matters, because a start of 0 would mean an empty form.
    state_.start = CCommon::ClampIntText(text, kLastChannel, kFirstChannel, 1);
    if (state_.stop == 0) {
        // A fresh form: the range starts as one entry on the radio's lowest receive frequency.
        state_.stop = state_.start;
        const std::string lowest =
            CNetFrequency::Instance().GetMinFrequencyText(CFrequency::kReceive);
        // A text or value that cannot be converted ends as 0, this dialog's mark for no frequency;
        // OnOK stores nothing while one is 0.
        state_.receiveHz =
            CFrequency::MhzToHz(CFrequency::ReadValue(lowest).value_or(0.0)).value_or(0);
        state_.transmitHz = Table::LinkedTxOf(state_.receiveHz);
        if (state_.transmitHz == Table::kUnsetFrequency) {
            state_.transmitHz = 0;
        }
        state_.stepChoice = kStep12500;
        state_.spacing = Table::kNarrowValue;
    } else if (state_.stop < state_.start) {
        // With 10 to 20 set, a new start of 25 gives 25 to 25, while a start of 15 leaves the stop
        // at 20.
        state_.stop = state_.start;
    }
}

void CNetAutoSettingDlg::CommitStop() {
    std::string text;
    if (!TakeText(kStopEdit, text)) {
        return;
    }
    if (text.empty()) {
        // Clearing the stop clears everything, the start and the frequencies included.
        ResetState();
        return;
    }
    const int stop = CCommon::ClampIntText(text, kLastChannel, kFirstChannel, 1);
    // A stop before the start is not taken.
    if (stop >= state_.start) {
        // With 10 to 20 set, a typed 5 leaves 20 in place, and ShowValues puts it back into the
        // edit.
        state_.stop = stop;
    }
}

void CNetAutoSettingDlg::CommitFrequency(int id) {
    std::string text;
    // committing_ stops a second run when the warning below takes the focus and the edit reports
    // its loss again.
    if (committing_ || !TakeText(id, text)) {
        return;
    }
    committing_ = true;
    const int direction = id == kTransmitEdit ? CFrequency::kTransmit : CFrequency::kReceive;
    // A result of 0 brings the warning but does not end the commit; the conversion goes on with
    // the text as the check left it.
    if (!text.empty() && CNetFrequency::Instance().CheckFrequencyRange(text, direction, 0) == 0) {
        CFrequency::ShowOutOfRangeWarning(this, direction);
    }
    std::uint32_t hz = 0;
    if (CNetFrequency::TextToHzOnStep(text, hz, kTypedFrequencyStep) < 0) {
        // Text that gives no frequency clears the whole form, not just this edit.
        ResetState();
    } else if (direction == CFrequency::kReceive) {
        // A new receive frequency also replaces the transmit one, even if that was typed by hand,
        // so a transmit frequency of one's own has to be entered after it. A transmit edit leaves
        // receive alone.
        state_.receiveHz = hz;
        const std::uint32_t linked = Table::LinkedTxOf(hz);
        state_.transmitHz = linked == Table::kUnsetFrequency ? 0 : linked;
    } else {
        state_.transmitHz = hz;
    }
    committing_ = false;
}

bool CNetAutoSettingDlg::OnCommand(int id, int notification) {
    if (notification == ctlnotify::kEditKillFocus) {
        switch (id) {
            case kStartEdit:
                CommitStart();
                break;
            case kStopEdit:
                CommitStop();
                break;
            case kReceiveEdit:
            case kTransmitEdit:
                CommitFrequency(id);
                break;
            default:
                return FormDialog::OnCommand(id, notification);
        }
        // Done even when the commit took nothing, so that a refused text gives way to the value
        // held in state_.
        ShowValues();
        EnableControls();
        return true;
    }
    if (notification == ctlnotify::kComboSelChange && (id == kStepCombo || id == kSpacingCombo)) {
        const auto* combo = GetItem<QComboBox>(id);
        // Without a selection there is no item data, and reading it would store 0 as the choice.
        if (combo->currentIndex() >= 0) {
            (id == kStepCombo ? state_.stepChoice : state_.spacing) =
                combo->itemData(combo->currentIndex()).toInt();
        }
        return true;
    }
    if (notification == ctlnotify::kButtonClicked && id == kHelpButton) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

void CNetAutoSettingDlg::OnOK() {
    // A value still being typed counts.
    if (QWidget* focus = QApplication::focusWidget()) {
        // A focused combo or button has no commit of its own and falls through to the base class.
        OnCommand(GetControlId(focus), ctlnotify::kEditKillFocus);
    }
    // An incomplete form closes like Cancel, without a message and with the table untouched.
    if (state_.start == 0 || state_.stop == 0 || state_.receiveHz == 0 || state_.transmitHz == 0) {
        reject();
        return;
    }
    // Both 1 and -1 stop here, so a bad range or an absent table is refused as well, and the
    // dialog stays open for another try.
    if (IsRangeInUse(state_.start, state_.stop) != 0) {
        CMessage::Instance().ShowErrorId(this, kRangeInUseText);
        return;
    }
    ApplyToTable(state_.start, state_.stop, state_.receiveHz, state_.transmitHz, state_.stepChoice,
                 state_.spacing);
    accept();
}

// Enter moves on to the next control, where QDialog would otherwise press its default button. On
// OK, Cancel and Help the key keeps its usual effect.
bool CNetAutoSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    const int id = GetControlId(qobject_cast<QWidget*>(watched));
    if (IsEnterKey(event) && id != kIdOk && id != kIdCancel && id != kHelpButton) {
        focusNextChild();
        return true;
    }
    return FormDialog::eventFilter(watched, event);
}
