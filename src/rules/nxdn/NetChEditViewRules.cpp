/*
 * Maps the items of the channel form onto one entry of the frequency table. The entry is read and
 * written through CNetFreqTblViewRules, so this class keeps no state; its own share is the choice
 * of column or flag bit and the inverted meaning of the beat-shift boxes. An entry is in use once
 * its receive frequency is set, and that decides whether the dependent items can be enabled.
 */
#include "rules/nxdn/NetChEditViewRules.h"

#include "core/Language.h"
#include "model/RadioModel.h"
#include "rules/nxdn/NetFreqTblViewRules.h"

namespace {

using Table = CNetFreqTblViewRules;

// Bit positions in the entry's flags byte, not masks: 2, 3 and 4 stand for 0x04, 0x08 and 0x10.
constexpr int kTransceiverBit = 2;
constexpr int kTvuBit = 3;
constexpr int kKrmBit = 4;

bool IsValidItem(int k) {
    return k >= 0 && k < CNetChEditViewRules::kItemCount;
}

}  // namespace

int CNetChEditViewRules::BeatShiftBit(int k) {
    switch (k) {
        case kTransceiverBeatShiftItem:
            return kTransceiverBit;
        case kTvuBeatShiftItem:
            return kTvuBit;
        case kKrmBeatShiftItem:
            return kKrmBit;
        default:
            // Not a usable shift count, so callers pass only the three beat-shift items.
            return -1;
    }
}

int CNetChEditViewRules::GetItemText(int n, int k, std::string* out) {
    std::string text;
    int value = 0;
    switch (k) {
        case kChannelItem:
            value = n + 1;
            text = std::to_string(value);
            break;
        case kReceiveItem:
            value = Table::GetEntryText(n, Table::kReceiveColumn, &text);
            break;
        case kTransmitItem:
            value = Table::GetEntryText(n, Table::kTransmitColumn, &text);
            break;
        case kSpacingItem:
            value = Table::GetEntryText(n, Table::kSpacingColumn, &text);
            break;
        case kTransceiverBeatShiftItem:
        case kTvuBeatShiftItem:
        case kKrmBeatShiftItem:
            // Without the table GetFlags answers 0, which would read as a ticked box; this check
            // leaves the text empty and the value 0 instead.
            if (Table::HasTable()) {
                value = (Table::GetFlags(n) & (1u << BeatShiftBit(k))) == 0 ? 1 : 0;
                text = CLanguage::Instance().GetText(value == 1 ? kTickedText : kUntickedText);
            }
            break;
        default:
            break;
    }
    if (out != nullptr) {
        *out = text;
    }
    return value;
}

int CNetChEditViewRules::IsItemEnabled(int n, int k) {
    // The receive frequency must stay open on an unused entry, because setting it is what brings
    // the entry into use.
    if (k == kChannelItem || k == kReceiveItem) {
        return 1;
    }
    if (!IsValidItem(k) || !Table::IsNumberInUse(n, Table::kInUseQuery)) {
        return 0;
    }
    const CRadioModel& model = CRadioModel::Instance();
    if (k == kTvuBeatShiftItem) {
        return model.HasOptionType(kTvuOptionType) ? 1 : 0;
    }
    if (k == kKrmBeatShiftItem) {
        return model.HasKrmModuleRange() ? 1 : 0;
    }
    return 1;
}

void CNetChEditViewRules::GetItemDesc(SettingItemDesc* out, int k) {
    if (out != nullptr && IsValidItem(k)) {
        *out = kItemRows[static_cast<std::size_t>(k)];
    }
}

int CNetChEditViewRules::SetFrequency(int n, int k, std::string* text, QWidget* warnOwner) {
    if (k != kReceiveItem && k != kTransmitItem) {
        return 0;
    }
    return Table::SetEntryText(
        text, n, k == kReceiveItem ? Table::kReceiveColumn : Table::kTransmitColumn, warnOwner);
}

int CNetChEditViewRules::SetItem(int n, int k, std::string* text, int value, QWidget* warnOwner) {
    switch (k) {
        case kReceiveItem:
        case kTransmitItem:
            SetFrequency(n, k, text, warnOwner);
            break;
        case kSpacingItem:
            // Spacing is taken from value alone; a call that brings a text stores nothing, though
            // the answer is still 1.
            if (text == nullptr) {
                Table::SetEntryChoice(value, n, Table::kSpacingColumn);
            }
            break;
        case kTransceiverBeatShiftItem:
        case kTvuBeatShiftItem:
        case kKrmBeatShiftItem:
            // A ticked box is a cleared bit.
            Table::SetFlagBit(n, BeatShiftBit(k), value == 1 ? 0 : 1);
            break;
        default:
            break;
    }
    return 1;
}
