/*
 * Builds the page of conventional-feature settings and stores what the user changes as the control
 * notifications arrive. The constructor only makes the controls; InitPage has to follow, to set
 * texts and limits, fill the lists and show the stored values. After that OnCommand and OnNotify
 * hand each change to the rules base class, and typed values are shown again from what the rules
 * answer. The second PTT channel and the Priority 1 channel take their own path through two
 * channel pickers, which refill on focus and submit typed text when the focus leaves.
 */
#include "views/features/FeatureViewConventional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include "core/Message.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"
#include "ui/ComboGrCh.h"
#include "ui/EditGrCh.h"
#include "ui/FormBuilder.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MySpin.h"
#include "ui/ScreenParts.h"
#include "views/zones/ZonePickerSource.h"

namespace {

constexpr int kSecondChannelPicker = 2276;
constexpr int kPriority1ChannelPicker = 1514;
constexpr int kDigits = 2;
constexpr int kChannelTextLimit = 3;
// The list kinds of the second channel: the channels of zone 1 the second PTT may use.
constexpr int kFirstModelChannelKind = 22;
constexpr int kVhfChannelKind = 23;
constexpr int kChannelKind = 13;
constexpr int kZoneOne = 0;
constexpr int kPriority1 = 0;

// Pairs an edit row with the character count that InitPage passes to InitEdit for it.
struct EditSetUp {
    int row;
    int characters;
};
constexpr std::array<EditSetUp, 3> kEdits{{
    {CFeatureViewConventionalRules::kVoxGainRow, 2},
    {CFeatureViewConventionalRules::kProceedDelayRow, 4},
    {CFeatureViewConventionalRules::kCarrierSenseRow, 3},
}};

// Does not check the range: a negative row would turn into a huge index, so callers test the row
// first or loop within kRowCount.
const SettingItemDesc& RowDesc(int row) {
    return CFeatureViewConventionalRules::kRows[static_cast<std::size_t>(row)];
}

bool IsValidRow(int row) {
    return row >= 0 && row < CFeatureViewConventionalRules::kRowCount;
}

// Selects the entry with this text. A text that is not in the list clears the selection, yet an
// editable combo still shows it.
void SelectText(QComboBox* combo, const std::string& text) {
    if (combo == nullptr) {
        return;
    }
    // Without this the change made here would be signalled like a choice of the user and could be
    // stored again.
    const QSignalBlocker quiet(combo);
    const int index = combo->findText(Cp932::ToUnicode(text));
    combo->setCurrentIndex(index);
    // Has to come after setCurrentIndex, which replaces the edit text and empties it for index -1.
    if (combo->isEditable()) {
        combo->setEditText(Cp932::ToUnicode(text));
    }
}

}  // namespace

CFeatureViewConventional::CFeatureViewConventional(QWidget* parent) : FormView(parent) {
    secondChannel_ = new CComboGrCh(this);
    priority1Channel_ = new CComboGrCh(this);
    secondChannel_->SetZoneQueries(&CZonePickerSource::Instance());
    priority1Channel_->SetZoneQueries(&CZonePickerSource::Instance());
    FormBuilder builder(*this);
    // The pickers are provided before BuildRows so that the rows take these two objects for their
    // ids.
    builder.Provide(kSecondChannelPicker, secondChannel_);
    builder.Provide(kPriority1ChannelPicker, priority1Channel_);
    QWidget* rows = builder.BuildRows(kRows, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rows);
    layout->addStretch(1);
}

// A row outside the table gives 0, so callers may pass an unchecked number.
int CFeatureViewConventional::InputOf(int row) {
    return IsValidRow(row) ? CScreenParts::InputControlOf(RowDesc(row)) : 0;
}

int CFeatureViewConventional::SpinOf(int row) {
    return IsValidRow(row) ? CScreenParts::SpinControlOf(RowDesc(row)) : 0;
}

int CFeatureViewConventional::RowOfControl(int id) {
    return CScreenParts::FindRowOfControl(kRows, id);
}

// Runs after the constructor and before the page is used. The lists are filled before the values
// are shown, because a value is selected by finding its text in the list.
void CFeatureViewConventional::InitPage() {
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetItemTexts(*this, kRows);
    for (const EditSetUp& edit : kEdits) {
        init.InitEdit(GetItem<CInputChar>(InputOf(edit.row)), kDigits, edit.characters,
                      GetItem<CMySpin>(SpinOf(edit.row)), 0);
    }
    for (int row = 0; row < kRowCount; ++row) {
        if (RowDesc(row).kind == ItemKind::Combo) {
            FillCombo(row);
        }
        if (!IsItemShown(row)) {
            // The row keeps its bytes; it is only never offered here.
            for (const int id :
                 {RowDesc(row).labelId, RowDesc(row).inputId, RowDesc(row).extraId}) {
                // Hidden and disabled together; EnableItems skips such rows, so nothing there
                // enables them again.
                ShowItem(id, false);
                EnableItem(id, false);
            }
        }
    }
    ShowAllItems();
}

// Replaces the list but does not select the stored value, so callers show the value afterwards. A
// missing control or a negative answer from GetChoices leaves the old list in place.
void CFeatureViewConventional::FillCombo(int row) {
    auto* combo = GetItem<QComboBox>(InputOf(row));
    std::vector<std::string> texts;
    std::vector<int> values;
    if (combo == nullptr || GetChoices(row, texts, values) < 0) {
        return;
    }
    const QSignalBlocker quiet(combo);
    CInitCtrl::Instance().FillComboFromStrings(combo, texts, values);
}

// Brings one control in line with the stored data, with its signals blocked so that showing a
// value does not count as a change. An invalid row is ignored.
void CFeatureViewConventional::ShowItemValue(int row) {
    if (!IsValidRow(row)) {
        return;
    }
    // This row's list depends on the model and is rebuilt each time, so it does not use the
    // general path below.
    if (row == kSecondChannelRow) {
        ShowSecondChannel();
        return;
    }
    std::string text;
    const int state = CFeatureViewConventionalRules::GetItemText(text, row);
    const SettingItemDesc& desc = RowDesc(row);
    switch (desc.kind) {
        case ItemKind::CheckBox:
            // For a check box the label id is the control itself. Only state 1 shows as checked;
            // any other answer clears the box.
            if (auto* box = GetItem<QCheckBox>(desc.labelId)) {
                const QSignalBlocker quiet(box);
                box->setChecked(state == 1);
            }
            break;
        case ItemKind::Combo:
        case ItemKind::ComboOrText:
            SelectText(GetItem<QComboBox>(desc.inputId), text);
            break;
        case ItemKind::EditWithSpin: {
            const QSignalBlocker quiet(GetDlgItem(desc.inputId));
            SetItemText(desc.inputId, text);
            break;
        }
        default:
            break;
    }
}

void CFeatureViewConventional::ShowAllItems() {
    for (int row = 0; row < kRowCount; ++row) {
        ShowItemValue(row);
    }
    EnableItems();
}

// Called after a check or choice is stored, since one setting can decide whether another row is
// enabled.
void CFeatureViewConventional::EnableItems() {
    for (int row = 0; row < kRowCount; ++row) {
        if (!IsItemShown(row)) {
            continue;
        }
        CScreenParts::EnableRow(*this, this, RowDesc(row),
                                CFeatureViewConventionalRules::IsItemEnabled(row));
    }
}

// Serves both the spin buttons and the loss of focus, which passes a delta of 0: the typed text is
// then committed and shown again as stored.
void CFeatureViewConventional::SpinEdit(int row, int delta) {
    // The typed text is committed first so that the step starts from it and not from the older
    // stored value.
    CommitEdit(row, ControlHost::GetItemText(InputOf(row)));
    StepEdit(row, delta);
    ShowItemValue(row);
    EnableItems();
    if (auto* edit = GetItem<CInputChar>(InputOf(row))) {
        edit->selectAll();
    }
}

// ---- The second PTT channel.

void CFeatureViewConventional::ShowSecondChannel() {
    const CRadioModel& model = CRadioModel::Instance();
    // The first model is tested before the band, so it gets kind 22 even when the band is VHF.
    const int kind = model.IsFirstModel() ? kFirstModelChannelKind
                     : model.IsVhfBand()  ? kVhfChannelKind
                                          : kChannelKind;
    const QSignalBlocker quiet(secondChannel_);
    secondChannel_->Fill(kind, kChannelTextLimit, kZoneOne);
    std::string text;
    CFeatureViewConventionalRules::GetItemText(text, kSecondChannelRow);
    const int index = secondChannel_->findText(Cp932::ToUnicode(text));
    // A stored channel that the list does not offer shows as the first entry; the stored value
    // itself is not changed here.
    secondChannel_->setCurrentIndex(index < 0 ? 0 : index);
    // Marks the text just shown as the starting point, so that OnSecondChannelText can tell
    // whether the user typed something since.
    secondChannel_->SaveText();
}

void CFeatureViewConventional::OnSecondChannelSelect() {
    if (secondChannel_->currentIndex() < 0) {
        return;
    }
    const int chosen = secondChannel_->currentData().toInt();
    // The item data counts channels from 0 and the stored byte from 1, so data 4 is stored as 5.
    // The off entry is stored as 0xFF.
    SetSecondChannel(chosen == CComboGrCh::kOffItemData ? 0xFF
                                                        : static_cast<std::uint8_t>(chosen + 1));
}

void CFeatureViewConventional::OnSecondChannelText() {
    // Leaving the picker without a change stores nothing.
    if (secondChannel_->IsTextChanged() == 0) {
        return;
    }
    const std::string text = Cp932::FromUnicode(secondChannel_->currentText());
    if (!SetSecondChannelText(text, ListedTexts(kSecondChannelPicker))) {
        CMessage::Instance().ShowErrorId(this, SecondChannelRefusedText());
    }
    // Shown again in both cases: a refused text gives way to the stored channel, and an accepted
    // one appears as the list writes it.
    ShowSecondChannel();
}

// Returns the entries in list order as CP932 text, the encoding the rules are given. An id without
// a combo gives an empty list.
std::vector<std::string> CFeatureViewConventional::ListedTexts(int id) const {
    std::vector<std::string> texts;
    const auto* combo = GetItem<QComboBox>(id);
    for (int index = 0; combo != nullptr && index < combo->count(); ++index) {
        texts.push_back(Cp932::FromUnicode(combo->itemText(index)));
    }
    return texts;
}

// ---- The Priority 1 channel of the scan settings.

// Filling the list writes nothing.
void CFeatureViewConventional::FillPriority1Channels() {
    // Called when the picker gets the focus, so the list follows the channels as they are at that
    // moment.
    std::vector<std::string> texts;
    std::vector<int> values;
    CScanViewRules::GetPriorityChannelList(kPriority1, texts, values);
    {
        // The block ends the signal blocking right after the fill; ShowItemValue then selects the
        // stored channel.
        const QSignalBlocker quiet(priority1Channel_);
        CInitCtrl::Instance().FillComboFromStrings(priority1Channel_, texts, values);
    }
    // Channel numbers have three digits at the most, as in the Second Channel picker.
    priority1Channel_->DigitEdit()->SetLimitText(kChannelTextLimit);
    ShowItemValue(kPriority1ChannelRow);
    priority1Channel_->SaveText();
}

void CFeatureViewConventional::OnPriority1ChannelSelect() {
    if (priority1Channel_->currentIndex() < 0) {
        return;
    }
    // The item data is the value to store. A refusal is reported, and the channel edit view is
    // refreshed either way.
    if (!CScanViewRules::StoreComboChoice(CScanViewRules::kItemPriority1Channel,
                                          priority1Channel_->currentData().toInt())) {
        CMessage::Instance().ShowErrorId(this, CScanViewRules::kPriority1ChannelRefusedText);
    }
    CZoneManage::Instance().RefreshChannelEditView();
}

void CFeatureViewConventional::OnPriority1ChannelText() {
    if (priority1Channel_->IsTextChanged() != 0) {
        const std::string text = Cp932::FromUnicode(priority1Channel_->currentText());
        if (!CScanViewRules::SetPriority1ChannelText(text, ListedTexts(kPriority1ChannelPicker))) {
            CMessage::Instance().ShowErrorId(this, CScanViewRules::kPriority1ChannelRefusedText);
        }
        CZoneManage::Instance().RefreshChannelEditView();
    }
    // Runs even for unchanged text, so a refused entry does not stay in the picker once the focus
    // has left.
    ShowItemValue(kPriority1ChannelRow);
}

// ---- Notifications.

bool CFeatureViewConventional::OnCommand(int id, int notification) {
    // The two pickers are handled by id before the row lookup, since they also need the focus
    // notifications. Their other notifications are taken here without effect.
    if (id == kSecondChannelPicker) {
        if (notification == ctlnotify::kComboSelChange) {
            OnSecondChannelSelect();
            // The selection is stored first; showing it again then refills the list and saves the
            // new text.
            ShowSecondChannel();
        } else if (notification == ctlnotify::kComboSetFocus) {
            ShowSecondChannel();
        } else if (notification == ctlnotify::kComboKillFocus) {
            OnSecondChannelText();
        }
        return true;
    }
    if (id == kPriority1ChannelPicker) {
        if (notification == ctlnotify::kComboSetFocus) {
            FillPriority1Channels();
        } else if (notification == ctlnotify::kComboSelChange) {
            OnPriority1ChannelSelect();
        } else if (notification == ctlnotify::kComboKillFocus) {
            OnPriority1ChannelText();
        }
        return true;
    }
    const int row = RowOfControl(id);
    if (row < 0) {
        return FormView::OnCommand(id, notification);
    }
    switch (RowDesc(row).kind) {
        case ItemKind::CheckBox:
            if (notification == ctlnotify::kButtonClicked) {
                CommitCheck(row, GetItem<QCheckBox>(id)->isChecked());
                EnableItems();
            }
            return true;
        case ItemKind::Combo: {
            auto* combo = GetItem<QComboBox>(id);
            if (notification == ctlnotify::kComboSelChange && combo->currentIndex() >= 0) {
                CommitCombo(row, combo->currentData().toInt());
                EnableItems();
            } else if (notification == ctlnotify::kComboSetFocus) {
                // The choices can depend on other settings, so the list is rebuilt on focus and
                // the stored value selected again.
                FillCombo(row);
                ShowItemValue(row);
            }
            return true;
        }
        case ItemKind::EditWithSpin:
            if (notification == ctlnotify::kEditKillFocus) {
                SpinEdit(row, 0);
            }
            return true;
        default:
            return FormView::OnCommand(id, notification);
    }
}

bool CFeatureViewConventional::OnNotify(int id, int code, int value) {
    const int row = RowOfControl(id);
    // Comparing the id with SpinOf makes sure the message comes from the row's spin control and
    // not from another control of the same row.
    if (code == ctlnotify::kSpinDeltaPos && row >= 0 && SpinOf(row) == id) {
        SpinEdit(row, value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}
