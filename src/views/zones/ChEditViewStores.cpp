// The Channel Edit screen's stores: lists, pickers, check boxes, edits and spins, each written at
// once through the zone manager, with the follow-ups that keep the screen and the Zone Information
// row in step.

#include "views/zones/ChEditView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <span>
#include <string>
#include <vector>

#include "core/Message.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "ui/ComboGrCh.h"
#include "ui/EditCbDummy.h"
#include "ui/InitCtrl.h"
#include "ui/PickerChange.h"
#include "ui/ScreenHost.h"
#include "views/zones/ChGidCopyDlg.h"
#include "views/zones/FreqCopyDlg.h"
#include "views/zones/XtdxtCopyDlg.h"
#include "views/zones/ZnInfoView.h"

namespace {

// The zone manager's refusals of a typed ID list number: PTT ID list, unit and group ID list.
constexpr int kPttIdListRefused = 1;
constexpr int kUnitListRefused = 2;
constexpr int kGroupListRefused = 3;
// Compared with what GetChannelFieldText returns for the Selcall kind item. That result is a
// character code, so this is the digit '0' (48) and not the number 0.
constexpr int kUnitIdKind = '0';

// The transmit frequency and the receive tone of a record (IsRecordFrequencySet, IsRecordToneSet).
constexpr int kTransmitWhich = 1;
constexpr int kDecodeToneWhich = 0;

// Text passes through the zone manager as CP932 bytes while Qt holds Unicode, so list entries are
// converted on the way out.
std::string SelectedText(const QComboBox& combo) {
    return Cp932::FromUnicode(combo.itemText(combo.currentIndex()));
}

// With no entry selected Qt gives an invalid item and this returns 0, which cannot be told from an
// entry whose value is 0. The stores therefore check currentIndex() before they get here.
int SelectedValue(const QComboBox& combo) {
    return combo.itemData(combo.currentIndex()).toInt();
}

}  // namespace

// ---- Lists.

void CChEditView::StoreComboItem(int item, QComboBox& combo) {
    if (combo.currentIndex() < 0) {
        return;
    }
    const int value = SelectedValue(combo);
    const std::string text = SelectedText(combo);
    CZoneManage::Instance().SetChannelFieldChoice({true, value, text}, zone_, channel_, item);
    // The edited channel is stored first, then the choice may spread over the zone. For an item
    // without a collective box this call does nothing.
    StoreCollectiveList(item, combo);
    switch (item) {
        case 4:
        case kTypeItem:
        case kRxListItem:
            CZoneManage::Instance().NotifyZoneListChanged();
            break;
        case kTransmitModeItem:
            CZoneManage::Instance().NotifyEmerView();
            break;
        // The list number is read according to the kind, as the refusal message in CommitEdit also
        // shows, so it is displayed again once the kind has changed.
        case kSelcallKindItem:
            DisplayItem(kSelcallListItem);
            break;
        case kPttIdItem:
            DisplayItem(kPttIdListItem);
            break;
        default:
            break;
    }
    if (item == kRxListItem) {
        // The transmit list is filled anew from the receive entry just stored, and only then is
        // its item displayed, so that the display works on the new entries.
        if (auto* transmit = GetItem<QComboBox>(Row(kTxListItem).inputId)) {
            FillList(kTxListItem, *transmit);
        }
        DisplayItem(kTxListItem);
    }
    // The enable rules run once before the Zone Information screen is told. The full pass
    // afterwards reads the image again, and its true argument brings the focus back to the first
    // item if the view itself has ended up with it.
    EnableItemsOnly();
    RefreshZoneInfo(CZnInfoView::kZoneChanged);
    EnableItems(true);
}

// TX power, digital signalling and Selcall on PTT go to every channel of the zone that takes
// them while their collective box in the Zone Information screen is ticked.
void CChEditView::StoreCollectiveList(int item, QComboBox& combo) {
    // Each of the three items answers to its own box. If the power box is ticked, a new TX power
    // spreads, but a new signalling choice still stays in the one channel until the signalling box
    // is ticked too.
    const bool collective =
        (item == kTxPowerItem && CZoneManage::Instance().GetPowerConf()) ||
        (item == kOptSignallingItem && CZoneManage::Instance().GetSignalConf()) ||
        (item == kSelcallKindItem && CZoneManage::Instance().GetSelcallConf());
    if (!HasFixedPlan() || !collective) {
        return;
    }
    // The list of channels is taken once and used twice, for the stores and for the redraw, so
    // exactly the rows that were written are redrawn, in one call after the loop.
    const std::vector<int> channels = EnabledChannels(zone_, item);
    for (const int channel : channels) {
        CZoneManage::Instance().SetChannelFieldChoice(
            {true, SelectedValue(combo), SelectedText(combo)}, zone_, channel, item);
    }
    RefreshRows(channels);
}

void CChEditView::OpenSharedList(int item) {
    // The owner is set before the check, so when the item has no such edit the owner is null and a
    // later CloseSharedList returns at once.
    listOwner_ = GetItem<CEditCbDummy>(Row(item).inputId);
    if (listOwner_ == nullptr) {
        return;
    }
    // One combo box serves several edits, so it is filled for this item at every opening. The text
    // to preselect comes from the image, not from what the edit shows.
    FillList(item, *sharedList_);
    std::string text;
    GetItemValueText(zone_, channel_, item, text);
    CInitCtrl::Instance().ShowComboOverEdit(listOwner_, sharedList_, text, 1, this);
}

void CChEditView::CloseSharedList() {
    if (listOwner_ == nullptr) {
        return;
    }
    // The item is found again from the owner's control id. Displaying it puts the stored value
    // into the edit before ShowInsteadOf deals with the edit and the list.
    const int item = ItemOfControl(GetControlId(listOwner_));
    if (item >= 0) {
        DisplayItem(item);
    }
    CInitCtrl::Instance().ShowInsteadOf(listOwner_, sharedList_, 0);
}

// ---- The XT/DXT and RAN pickers.

void CChEditView::StorePickerSelection(int item, QComboBox& picker) {
    if (picker.currentIndex() < 0) {
        return;
    }
    // Leaves a mark with the same helper that StorePickerText asks, through TakeChange, whether
    // the picker still has something to store.
    CPickerChange::MarkPicked(picker);
    const bool ran = item == kRanDecodeItem || item == kRanEncodeItem;
    const bool collective =
        ran ? CZoneManage::Instance().GetUcConf() : CZoneManage::Instance().GetCtcssDcsConf();
    // In the collective case the helper stores the text over the zone's digital or analog channels
    // and returns the rows to redraw. The single store below is then skipped.
    if (HasFixedPlan() && collective) {
        const std::string text = SelectedText(picker);
        RefreshRows(ran ? StoreRanInDigitalChannels(zone_, text)
                        : StoreToneInAnalogChannels(zone_, text));
        // Decode and encode items are neighbours, encode being decode + 1. The collective store
        // can change the other half of the pair, so a pick in decode displays item + 1 and a pick
        // in encode displays item - 1. Renumbering the items must keep them adjacent.
        const bool decode = item == kRanDecodeItem || item == kDecodeToneItem;
        DisplayItem(decode ? item + 1 : item - 1);
        return;
    }
    CZoneManage::Instance().SetChannelFieldChoice(
        {true, SelectedValue(picker), SelectedText(picker)}, zone_, channel_, item);
    RefreshZoneInfo(CZnInfoView::kRedrawRow);
}

void CChEditView::StorePickerText(int item) {
    auto* picker = GetItem<QComboBox>(Row(item).inputId);
    // TakeChange stands last on purpose: it is not reached when the item is unavailable or the
    // picker disabled, so a pending change is not used up without being stored.
    if (picker == nullptr || !IsItemAvailable(item) || !picker->isEnabled() ||
        !CPickerChange::TakeChange(*picker)) {
        return;
    }
    CZoneManage::Instance().SetChannelFieldText(Cp932::FromUnicode(picker->currentText()), zone_,
                                                channel_, item);
    DisplayItem(item);
    // A decode value typed for a channel may have become its encode value too.
    if (item == kDecodeToneItem || item == kRanDecodeItem) {
        DisplayItem(item + 1);
    }
    RefreshZoneInfo(CZnInfoView::kRedrawRow);
}

// ---- Check boxes.

void CChEditView::StoreCheckBox(int item) {
    // A check box is its own caption, so its control is found under the row's labelId and not
    // under inputId as for the other items.
    const auto* box = GetItem<QCheckBox>(Row(item).labelId);
    if (box == nullptr) {
        return;
    }
    const bool checked = box->isChecked();
    if (item == kTalkAroundItem) {
        CZoneManage::Instance().SetChannelOffsetFlag(zone_, channel_, checked);
        // Talk-around affects the transmit side. With a fixed plan the transmit frequency is shown
        // by the list item, otherwise by the edit, so only the one in use is displayed, followed
        // by the encode tone and RAN.
        DisplayItem(HasFixedPlan() ? kTxListItem : kTxItem);
        DisplayItem(kEncodeToneItem);
        DisplayItem(kRanEncodeItem);
        EnableItemsOnly();
        RefreshZoneInfo(CZnInfoView::kRedrawRow);
        return;
    }
    if (item == kDataItem && CZoneManage::Instance().IsDataZoneChannel(zone_, channel_)) {
        // The Data Zone-CH/GID of a zone must stay a data channel.
        CZoneManage::Instance().SetChannelCheckField(zone_, channel_, item, true);
        CZoneManage::ShowDataChannelInUseMessage(this);
        // The box follows the image, which now holds true, so a tick the user has just removed
        // comes back.
        DisplayItem(item);
        return;
    }
    CZoneManage::Instance().SetChannelCheckField(zone_, channel_, item, checked);
    switch (item) {
        case kEncryptionItem:
            DisplayItem(kMultiKeyItem);
            RefreshZoneInfo(CZnInfoView::kRedrawRow);
            if (HasFixedPlan() && CZoneManage::Instance().GetEncryptionConf()) {
                // The edited channel is already stored and its row redrawn. This passes the same
                // state on to the zone's other channels that take the item, and redraws their rows
                // together.
                const std::vector<int> channels = EnabledChannels(zone_, item);
                for (const int channel : channels) {
                    CZoneManage::Instance().SetChannelCheckField(zone_, channel, item, checked);
                }
                RefreshRows(channels);
            }
            break;
        case kEmergencyItem:
        case kVoiceScramblerItem:
            // These two boxes get a full pass instead of a single DisplayItem, because the enable
            // rules for other items have to be applied again.
            EnableItems(true);
            RefreshZoneInfo(CZnInfoView::kRedrawRow);
            break;
        default:
            RefreshZoneInfo(CZnInfoView::kRedrawRow);
            break;
    }
}

// ---- Edits and spins.

void CChEditView::CommitEdit(int item) {
    auto* edit = GetItem<QLineEdit>(Row(item).inputId);
    // Qt sets the modified flag when the user types and clears it in setText, so leaving an edit
    // without typing stores nothing and raises no message.
    if (edit == nullptr || !edit->isModified()) {
        return;
    }
    const std::string text = Cp932::FromUnicode(edit->text());
    switch (item) {
        case kZoneItem:
            CommitZoneNumber();
            return;
        case kChannelItem:
            CommitChannelNumber();
            return;
        case kTxItem:
            CommitTransmitFrequency();
            return;
        case kNameItem:
            CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, item);
            DisplayItem(item);
            RefreshZoneInfo(CZnInfoView::kRedrawRow);
            return;
        case kSelcallListItem:
        case kPttIdListItem:
            // A return of 0 means the number was refused. The message is then chosen in steps: the
            // PTT ID item gives 1; for the Selcall list, kind '0' gives 2 and another kind gives
            // 3.
            if (CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, item) == 0) {
                std::string kind;
                const bool unit = CZoneManage::Instance().GetChannelFieldText(
                                      zone_, channel_, kSelcallKindItem, kind) == kUnitIdKind;
                CZoneManage::ShowFieldRefusedMessage(this, item == kPttIdListItem
                                                               ? kPttIdListRefused
                                                           : unit ? kUnitListRefused
                                                                  : kGroupListRefused);
            }
            // Runs after success and refusal alike. After a refusal it replaces the typed number
            // with the one still stored.
            DisplayItem(item);
            return;
        case kMultiKeyItem:
            if (CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, item) == 0) {
                CMessage::Instance().ShowErrorId(this, kMultiKeyRefusedText);
            } else {
                // Only an accepted number is spread over the zone, since the method reads the
                // value back from the edited channel.
                StoreMultiKeyInZone();
            }
            DisplayItem(item);
            RefreshZoneInfo(CZnInfoView::kRedrawRow);
            return;
        case kScramblerCodeItem:
            if (CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, item) == 0) {
                CMessage::Instance().ShowErrorId(this, kScramblerRefusedText);
            }
            DisplayItem(item);
            return;
        default:
            CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, item);
            DisplayItem(item);
            return;
    }
}

void CChEditView::CommitZoneNumber() {
    // While all screens are closing, a typed zone number must not select another zone or send
    // refreshes to the Zone Information screen.
    if (ScreenHost::IsEveryScreenClosing()) {
        return;
    }
    const int zone = ZoneOfTypedNumber(GetItemText(Row(kZoneItem).inputId));
    // The typed text may differ in form yet mean the current zone. Then only the edit is
    // rewritten, with no new selection.
    if (zone == zone_) {
        DisplayItem(kZoneItem);
        return;
    }
    zone_ = zone;
    EnableItems(false);
    RefreshZoneInfo(CZnInfoView::kSelectZone);
}

void CChEditView::CommitChannelNumber() {
    const int channel = ChannelOfTypedNumber(GetItemText(Row(kChannelItem).inputId));
    if (channel == channel_) {
        DisplayItem(kChannelItem);
        return;
    }
    // The member changes before the display and the refresh, since both work from zone_ and
    // channel_.
    channel_ = channel;
    EnableItems(false);
    RefreshZoneInfo(CZnInfoView::kShowRow);
}

void CChEditView::CommitTransmitFrequency() {
    auto* edit = GetItem<QLineEdit>(Row(kTxItem).inputId);
    if (committingTransmit_ || edit == nullptr || !edit->isModified()) {
        return;
    }
    // The zone manager's messages move the focus; the commit must not start again meanwhile.
    committingTransmit_ = true;
    // Cleared before the store, so a focus change caused by a message finds nothing modified in
    // CommitEdit either. The text itself stays in the edit and is read just below.
    edit->setModified(false);
    // Out of range the frequency is stored all the same, with a warning; only a channel that
    // finds no room refuses it.
    CZoneManage::Instance().SetChannelFrequencyText(Cp932::FromUnicode(edit->text()), zone_,
                                                    channel_, kTxItem, true, nullptr);
    EnableItems(false);
    RefreshZoneInfo(CZnInfoView::kRedrawRow);
    committingTransmit_ = false;
}

// The multi-key list number just stored goes to every channel that takes one while the Zone
// Information screen's Multi Conf box is ticked.
void CChEditView::StoreMultiKeyInZone() {
    if (!HasFixedPlan() || !CZoneManage::Instance().GetMultiConf()) {
        return;
    }
    std::string text;
    // The number is read back from the image and not from the edit, so the method serves both a
    // typed commit and a spin step, and the channels get the value as stored.
    CZoneManage::Instance().GetChannelFieldText(zone_, channel_, kMultiKeyItem, text);
    const std::vector<int> channels = EnabledChannels(zone_, kMultiKeyItem);
    for (const int channel : channels) {
        CZoneManage::Instance().SetChannelFieldText(text, zone_, channel, kMultiKeyItem);
    }
    RefreshRows(channels);
}

void CChEditView::StepSpin(int item, int delta) {
    const std::string text = GetItemText(Row(item).inputId);
    switch (item) {
        case kZoneItem:
            // Zone and channel steps start from the number in the edit, even if it was never
            // committed. With channel 3 current and 7 typed, the step counts from 7, and 7 itself
            // is never selected.
            zone_ = StepZone(text, delta);
            EnableItems(false);
            RefreshZoneInfo(CZnInfoView::kSelectZone);
            return;
        case kChannelItem:
            channel_ = StepChannel(ChannelOfTypedNumber(text), delta);
            EnableItems(false);
            RefreshZoneInfo(CZnInfoView::kShowRow);
            return;
        case kSelcallListItem:
        case kPttIdListItem:
        case kMultiKeyItem:
        case kScramblerCodeItem:
            break;
        default:
            return;
    }
    // The typed number is stored first through the checked setter, so a refused one keeps the
    // stored value, and the step goes on from what is stored.
    CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, item);
    // For example, with 5 stored and 8 typed, the step goes on from 8 if 8 was accepted and from 5
    // if it was refused. No message appears here, unlike in CommitEdit.
    CZoneManage::Instance().StepChannelFieldValue(zone_, channel_, item, delta);
    DisplayItem(item);
    if (auto* edit = GetItem<QLineEdit>(Row(item).inputId)) {
        edit->selectAll();
    }
    if (item == kMultiKeyItem) {
        StoreMultiKeyInZone();
    }
    if (item == kSelcallListItem || item == kMultiKeyItem) {
        RefreshZoneInfo(CZnInfoView::kRedrawRow);
    }
}

// ---- Emergency Zone-CH.

void CChEditView::RememberEmergencyPair() {
    // Both halves are saved, because storing a zone can change the channel as well.
    // CommitEmergencyZone puts them back after a refusal.
    CZoneManage::Instance().GetChannelFieldText(zone_, channel_, kEmergencyZoneItem,
                                                savedEmergencyZone_);
    CZoneManage::Instance().GetChannelFieldText(zone_, channel_, kEmergencyChannelItem,
                                                savedEmergencyChannel_);
}

void CChEditView::StoreEmergencyZone() {
    auto* box = GetItem<QComboBox>(Row(kEmergencyZoneItem).inputId);
    if (box == nullptr || box->currentIndex() < 0) {
        return;
    }
    CZoneManage::Instance().SetChannelFieldChoice(
        {true, SelectedValue(*box), SelectedText(*box)}, zone_, channel_, kEmergencyZoneItem);
    // The emergency channel depends on the zone just picked, so its display and its enabled state
    // are both renewed. The rest of the screen is left alone.
    DisplayItem(kEmergencyChannelItem);
    EnableItem(kEmergencyChannelItem);
}

void CChEditView::CommitEmergencyZone() {
    const std::string text = GetItemText(Row(kEmergencyZoneItem).inputId);
    if (CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, kEmergencyZoneItem) ==
        0) {
        CMessage::Instance().ShowErrorId(this, kEmergencyRefusedText);
        // A pick from the list is stored at once, so the image may no longer hold the original
        // pair. If 2 and 5 were saved, zone 3 was picked and a bad text then typed, both values
        // return to 2 and 5. The zone goes first, so that the channel is set with its own zone in
        // place.
        CZoneManage::Instance().SetChannelFieldText(savedEmergencyZone_, zone_, channel_,
                                                    kEmergencyZoneItem);
        CZoneManage::Instance().SetChannelFieldText(savedEmergencyChannel_, zone_, channel_,
                                                    kEmergencyChannelItem);
    }
    DisplayItem(kEmergencyZoneItem);
    DisplayItem(kEmergencyChannelItem);
    EnableItem(kEmergencyChannelItem);
}

void CChEditView::CommitEmergencyChannel() {
    const std::string text = GetItemText(Row(kEmergencyChannelItem).inputId);
    if (CZoneManage::Instance().SetChannelFieldText(text, zone_, channel_, kEmergencyChannelItem) ==
        0) {
        CMessage::Instance().ShowErrorId(this, kEmergencyRefusedText);
    }
    // No saved value is needed here: the display reads the image, so a refused channel number
    // gives way to the stored one.
    DisplayItem(kEmergencyChannelItem);
}

// ---- The copy commands.

void CChEditView::CopyChannel() {
    if (!CZoneManage::Instance().IsChannelPresent(zone_, channel_)) {
        return;
    }
    CChGidCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetSource(channel_);
    dialog.SetKind(CZoneManage::kKindConv);
    dialog.DoModal();
}

void CChEditView::CopyFrequency() {
    if (!CZoneManage::Instance().IsChannelPresent(zone_, channel_)) {
        return;
    }
    CFreqCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetChannel(channel_);
    dialog.DoModal();
}

void CChEditView::CopyTone() {
    // A decode tone typed but not yet stored goes into the image first, because the checks below
    // read the record and not the picker.
    StorePickerText(kDecodeToneItem);
    const std::span<std::uint8_t> record =
        CZoneManage::Instance().GetChannelRecord(zone_, channel_);
    // The empty test comes first, so the other two are not asked about a record that does not
    // exist. The dialog opens only for a channel with both a transmit frequency and a decode tone.
    if (record.empty() || !CZoneManage::IsRecordFrequencySet(record, kTransmitWhich) ||
        !CZoneManage::IsRecordToneSet(record, kDecodeToneWhich)) {
        return;
    }
    CXtdxtCopyDlg dialog(this);
    dialog.SetZone(zone_);
    dialog.SetChannel(channel_);
    dialog.DoModal();
}
