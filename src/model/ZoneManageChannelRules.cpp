/*
 * Fills the preset channels of a new data set and applies the rules that keep a conventional
 * channel record consistent when its frequency or type changes. Both setters find the record in
 * the shared image and edit it in place. A receive frequency can create the channel, fill in its
 * transmit frequency and refresh its beat-shift bits, while a type change rewrites the transmit
 * mode, signalling fields and spacing copy. The mode word is shared by these steps, so each one
 * reads it from the record and writes it back before the next begins.
 */
#include "model/ZoneManage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "files/Merge.h"
#include "model/FullWidthText.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManageShared.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"

using byteorder::ReadLe16;
using byteorder::ReadLe32;
using byteorder::WriteLe16;
using byteorder::WriteLe32;
using zone_field_bits::MapBit;
using zone_field_bits::SetMapBit;
using namespace zone_manage;

namespace {

// Mode word (+60) and flags word (+62) of a channel record.
constexpr std::uint16_t kSpacingCopyMask = 0x0300;
constexpr std::uint16_t kSpacingCopyWide = 0x0100;
// Both beat-shift bits are stored inverted: a set bit means beat shift is off for the channel.
constexpr std::uint16_t kTransceiverBeatShiftBit = 1u << 13;
constexpr std::uint16_t kTvuBeatShiftBit = 1u << 14;
constexpr int kNxdnSpacingCopyShift = 4;  // bits 12-13 down to 8-9

// Channel fields of the setters used here.
constexpr int kFieldTypeEdit = 4;
constexpr int kFieldTypeCombo = 5;
constexpr int kFieldRxEdit = 2;
constexpr int kFieldTxEdit = 3;
constexpr int kFieldRxCombo = 6;
constexpr int kFieldTxCombo = 7;
constexpr std::size_t kMaxFrequencyText = 99;

// Range flags.
constexpr unsigned kRangeTransceiver = 1u << 0;
constexpr unsigned kRangeTvu = 1u << 1;
// Leaves an existing TVU bit as it stands on models with the TVU option; without that option the
// bit is still forced to off.
constexpr unsigned kRangeKeepTvu = 1u << 7;
constexpr int kTvuOptionType = 4;
constexpr int kBeatShiftTransceiver = 0;
constexpr int kBeatShiftTvu = 1;
constexpr std::uint16_t kBeatShiftVariantWord = 0x0800;

// Both ends are inclusive, and the comparison is made in whole hertz.
struct MhzRange {
    double low;
    double high;
};
constexpr std::array<MhzRange, 15> kTransceiverBeatShiftRanges{{
    {336.37, 336.40},
    {340.97, 341.01},
    {345.59, 345.61},
    {350.20, 350.22},
    {354.80, 354.83},
    {357.93, 357.96},
    {359.41, 359.44},
    {364.02, 364.05},
    {368.62, 368.66},
    {373.23, 373.27},
    {376.37, 376.39},
    {382.45, 382.48},
    {387.05, 387.09},
    {390.19, 390.22},
    {394.79, 394.83},
}};
constexpr std::array<MhzRange, 1> kTvuBeatShiftRanges{{{154.815, 154.845}}};

// The preset channels of the 351 MHz plan: the list's 35 entries into channels 0-34 of zone 0;
// channels from number 30 on are receive-only.
constexpr int kPresetZone = 0;
constexpr int kDigital351ListSize = 35;
constexpr int kFirstReceiveOnlyPreset = 30;

// Rounds to the nearest hertz because values such as 336.37 have no exact binary form. Truncating
// the product could land one hertz low and move a range edge.
std::int64_t WholeHz(double mhz) {
    return std::llround(mhz * 1e6);
}

bool IsRangeMember(std::int64_t hz, std::span<const MhzRange> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [hz](const MhzRange& range) {
        return WholeHz(range.low) <= hz && hz <= WholeHz(range.high);
    });
}

}  // namespace

// ---- The preset channels of a new data set.

void CZoneManage::CreateDefaultChannels() {
    if (Model().HasDigital351ChannelPlan()) {
        FillDigital351PlanZone();
    }
}

// Each entry goes through the ordinary setters in a fixed order: receive frequency first, since
// only that can insert a channel, then the transmit field, then the type, which needs an existing
// record.
void CZoneManage::FillDigital351PlanZone() {
    for (int channel = 0; channel < kDigital351ListSize; ++channel) {
        const std::string text = CFrequency::GetDigital351ChannelFrequencyText(channel);
        const OwnerScope mainWindowOwner(*this, nullptr);
        // The zone is created when the first entry with text needs it. If the total limit is
        // reached or the reset is refused, only this entry is skipped, and the next one tries
        // again because the zone is still absent.
        if (!IsZonePresent(kPresetZone) && !text.empty()) {
            if (GetTotalRecordCount() >= kMaxTotalRecords) {
                continue;
            }
            if (ConfirmZoneKindChange(kPresetZone, kKindConv) == 1) {
                const int result = ResetZone(kPresetZone, kKindConv);
                if (result == kRefused) {
                    ShowNoSpaceMessage(GetOwnerWindow());
                    continue;
                }
                if (result == kTotalLimitReached) {
                    ShowTotalLimitMessage(GetOwnerWindow());
                    continue;
                }
            }
        }
        StoreChannelFrequencyText(text, kPresetZone, channel, kFieldRxCombo, false);
        // A conventional zone is not left behind without channels. If the store above inserted
        // nothing, the zone goes back to no kind, and a later entry with text can create it anew.
        if (GetConvChannelCount(kPresetZone) == 0) {
            ResetZone(kPresetZone, kKindNone);
        }
        RenumberChannels();
        // Storing the receive frequency also derives a transmit frequency for a channel that has
        // none, so the transmit field of channels 30 to 34 has to be overwritten after that step,
        // not before.
        if (channel >= kFirstReceiveOnlyPreset) {
            StoreChannelFrequencyText({}, kPresetZone, channel, kFieldTxCombo, false);
        }
        StoreChannelType(kPresetZone, channel, kFieldTypeCombo, kChannelTypeNxdn);
    }
}

// ---- Channel rules.

int CZoneManage::StoreChannelFrequencyText(std::string text, int zone, int channel, int field,
                                           bool showMessages) {
    const bool transmit = field == kFieldTxEdit || field == kFieldTxCombo;
    if (!transmit && field != kFieldRxEdit && field != kFieldRxCombo) {
        return kRefused;
    }
    const bool present = IsChannelPresent(zone, channel);
    if (!transmit && text.empty()) {
        return present ? 0 : 1;
    }
    if (!present) {
        if (text.empty()) {
            return 1;
        }
        // Only a receive frequency may bring a channel into being, so a transmit text for an
        // absent channel is refused.
        if (transmit) {
            return kRefused;
        }
        const int inserted = InsertChannel(zone, channel);
        if (inserted == kNotDone) {
            if (showMessages) {
                ShowNoSpaceMessage(GetOwnerWindow());
            }
            return kRefused;
        }
        if (inserted == kTotalLimitReached) {
            if (showMessages) {
                ShowTotalLimitMessage(GetOwnerWindow());
            }
            return kTotalLimitReached;
        }
        if (inserted != kDone) {
            return inserted;
        }
    }
    // The record is looked up only after a possible insertion, since a new channel has no record
    // before that.
    const std::span<std::uint8_t> record = RecordAt(FindChannel(zone, channel), kConvRecordSize);
    if (record.empty() || GetZoneKind(zone) != kKindConv) {
        return kRefused;
    }

    text.resize(std::min(text.size(), kMaxFrequencyText));
    const CNetFrequency& frequency = CNetFrequency::Instance();
    const int direction = transmit ? CFrequency::kTransmit : CFrequency::kReceive;
    // The range check only decides whether to warn. A value out of range still goes on to the
    // conversion and can be stored.
    if (frequency.CheckFrequencyRange(text, direction, 0) == 0 && showMessages) {
        CFrequency::ShowOutOfRangeWarning(GetOwnerWindow(), direction);
    }
    std::uint32_t hz = CFrequency::kUnsetHz;
    const bool converted = frequency.TextToHz(text, hz, Model().GetBand()) >= 0;
    // Discards whatever a failed conversion may have left in the variable, so the record gets the
    // unset marker.
    if (!converted) {
        hz = CFrequency::kUnsetHz;
    }
    int result = converted ? 1 : 0;

    if (transmit) {
        // Without a transmit frequency the transmit-side signalling has no use: the encode tone
        // and the second word of the channel's RAN entry, at offset 2, are cleared. The first word
        // of that entry is kept.
        if (!converted) {
            WriteLe16(record, kChannelEncodeTone, kNoneWord);
            const int index = GetGlobalChannelIndex(zone, channel);
            const std::span<std::uint8_t> ran =
                CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize);
            if (!ran.empty() && index >= 0 && static_cast<std::size_t>(index) < kRanEntries) {
                WriteLe16(ran, static_cast<std::size_t>(index) * kRanEntrySize + 2, kNoneWord);
            }
        }
        WriteLe32(record, kChannelTxFrequency, hz);
        // The mode rules also touch tones, lists and references, so they are rerun only when the
        // transmit mode bit disagrees with the channel type.
        if (!IsTransmitModeConsistent(record)) {
            ApplyChannelModeRules(record, kFieldTypeCombo);
        }
        return result;
    }

    // Must be written before the steps below, because DeriveTxFrequency and
    // UpdateChannelRangeFlags both read the receive frequency back from the record.
    WriteLe32(record, kChannelRxFrequency, hz);
    // An existing transmit frequency survives a receive change unless the model always derives it.
    if (ReadLe32(record, kChannelTxFrequency) == CFrequency::kUnsetHz ||
        Model().AlwaysDerivesTxFrequency()) {
        DeriveTxFrequency(record);
    }
    if (Model().HasFixedChannelList()) {
        const int index =
            CFrequency::FindFixedChannelIndex(text, ChannelType(record) == kChannelTypeAnalog);
        if (index >= 0) {
            // Plan numbers are stored from 1, so list index 0 becomes 1. When no entry matches,
            // the old number stays.
            record[kChannelPlanNumber] = static_cast<std::uint8_t>(index + 1);
        }
    }
    UpdateChannelRangeFlags(record, kRangeTransceiver | kRangeTvu);
    return result;
}

// Builds a text from the stored receive frequency, shifted by -45 MHz on models with the fixed
// offset, and converts it like typed input. If the conversion fails, the transmit frequency
// already in the record is kept.
void CZoneManage::DeriveTxFrequency(std::span<std::uint8_t> record) const {
    if (record.size() < kConvRecordSize) {
        return;
    }
    constexpr double kFixedTxOffsetMhz = -45.0;
    std::string text;
    const std::uint32_t rx = ReadLe32(record, kChannelRxFrequency);
    if (Model().HasFixedTxOffset()) {
        CFrequency::FormatOffsetFrequency(rx, kFixedTxOffsetMhz, text);
    } else {
        CFrequency::FormatHz(text, rx);
    }
    const CNetFrequency& frequency = CNetFrequency::Instance();
    frequency.CheckFrequencyRange(text, CFrequency::kTransmit, 0);
    std::uint32_t hz = CFrequency::kUnsetHz;
    if (frequency.TextToHz(text, hz, Model().GetBand()) >= 0) {
        WriteLe32(record, kChannelTxFrequency, hz);
    }
}

// Returns 0 if the field, record or zone kind does not fit, otherwise 1.
int CZoneManage::StoreChannelType(int zone, int channel, int field, int type) {
    if (field != kFieldTypeEdit && field != kFieldTypeCombo) {
        return 0;
    }
    const std::span<std::uint8_t> record = RecordAt(FindChannel(zone, channel), kConvRecordSize);
    if (record.empty() || GetZoneKind(zone) != kKindConv) {
        return 0;
    }
    const auto newType = static_cast<std::uint16_t>(type & kChannelTypeMask);
    // Selecting the same type again ends here, so references to the channel and its signalling
    // fields are not cleared for nothing.
    if (ChannelType(record) == newType) {
        return 1;
    }
    ClearDataZoneRefsToChannel(zone, channel);
    // Only the type bits are replaced. This has to precede ApplyChannelModeRules, which picks its
    // branch from the type in the record.
    WriteLe16(record, kChannelModeWord,
              static_cast<std::uint16_t>((ModeWord(record) & ~kChannelTypeMask) | newType));
    ApplyChannelModeRules(record, field);
    RemoveChannelReferences(zone, channel);
    return 1;
}

// Tests a frequency against the list for the given kind, after ruling out other variants, portable
// radios and frequencies that are zero or unreadable. For example, 350.21 MHz becomes 350210000
// Hz, which lies between 350200000 and 350220000, so the transceiver kind yields true unless the
// model has an empty list.
bool CZoneManage::IsBeatShiftFrequency(std::uint32_t hz, int kind) const {
    if (Model().GetVariantWord() != kBeatShiftVariantWord) {
        return false;
    }
    std::string text;
    CFrequency::FormatHz(text, hz);
    const std::optional<double> mhz = CFrequency::ReadValue(text);
    if (!mhz || *mhz == 0.0) {
        return false;
    }
    if (Model().GetRadioType() == CRadioModel::kPortableRadio) {
        return false;
    }
    const std::int64_t wholeHz = WholeHz(*mhz);
    if (kind == kBeatShiftTransceiver) {
        return !Model().HasEmptyBeatShiftList() &&
               IsRangeMember(wholeHz, kTransceiverBeatShiftRanges);
    }
    return kind == kBeatShiftTvu && IsRangeMember(wholeHz, kTvuBeatShiftRanges);
}

// Recomputes the beat-shift bits selected by the flags from the receive frequency alone, and
// leaves the other mode bits untouched. With flags 0x82 (TVU plus keep), a model with the TVU
// option keeps its bit, while one without it gets the bit set.
void CZoneManage::UpdateChannelRangeFlags(std::span<std::uint8_t> record, unsigned flags) const {
    if (record.size() < kConvRecordSize) {
        return;
    }
    const std::uint32_t rx = ReadLe32(record, kChannelRxFrequency);
    std::uint16_t mode = ModeWord(record);
    const auto setOff = [&mode](std::uint16_t bit, bool off) {
        mode =
            off ? static_cast<std::uint16_t>(mode | bit) : static_cast<std::uint16_t>(mode & ~bit);
    };
    if ((flags & kRangeTransceiver) != 0) {
        setOff(kTransceiverBeatShiftBit, !IsBeatShiftFrequency(rx, kBeatShiftTransceiver));
    }
    if ((flags & kRangeTvu) != 0) {
        if (!Model().HasOptionType(kTvuOptionType)) {
            setOff(kTvuBeatShiftBit, true);
        } else if ((flags & kRangeKeepTvu) == 0) {
            setOff(kTvuBeatShiftBit, !IsBeatShiftFrequency(rx, kBeatShiftTvu));
        }
    }
    WriteLe16(record, kChannelModeWord, mode);
}

// NXDN needs the transmit mode bit clear and analog needs it set; type 2 accepts either. Any other
// type counts as inconsistent, but ApplyChannelModeRules then changes nothing for it.
bool CZoneManage::IsTransmitModeConsistent(std::span<const std::uint8_t> record) {
    const std::uint16_t mode = ModeWord(record);
    switch (mode & kChannelTypeMask) {
        case kChannelTypeNxdn:
            return (mode & kTransmitModeBit) == 0;
        case kChannelTypeAnalog:
            return (mode & kTransmitModeBit) != 0;
        case 2:
            return true;
        default:
            return false;
    }
}

// Copies the spacing for the current type from the flags word into bits 8-9 of the mode word. For
// NXDN, flags 0x2000 shifted right by 4 give 0x0200, which the mask keeps; analog takes bits 8-9
// directly. An unknown type leaves the mode word alone. Expects a full-size record, as
// ApplyChannelModeRules has checked before calling.
void CZoneManage::UpdateChannelSpacingBits(std::span<std::uint8_t> record) {
    const std::uint16_t mode = ModeWord(record);
    const std::uint16_t flags = ReadLe16(record, kChannelFlagsWord);
    std::uint16_t spacing = 0;
    switch (mode & kChannelTypeMask) {
        case kChannelTypeNxdn:
            spacing =
                static_cast<std::uint16_t>((flags >> kNxdnSpacingCopyShift) & kSpacingCopyMask);
            break;
        case kChannelTypeAnalog:
            spacing = flags & kSpacingCopyMask;
            break;
        case 2:
            spacing = kSpacingCopyWide;
            break;
        default:
            return;
    }
    WriteLe16(record, kChannelModeWord,
              static_cast<std::uint16_t>((mode & ~kSpacingCopyMask) | spacing));
}

// Brings the fields that depend on the channel type into line with the type already stored in the
// record. The span must point into the image, since the analog branch works out the global index
// from its offset there.
void CZoneManage::ApplyChannelModeRules(std::span<std::uint8_t> record, int field) {
    if ((field != kFieldTypeEdit && field != kFieldTypeCombo) || record.size() < kConvRecordSize) {
        return;
    }
    // Channel numbers are stored from 1 in the record but counted from 0 by the calls below.
    const int number = record[kRecordNumber] - 1;
    const bool followsPreset = field == kFieldTypeCombo || Model().ClearsReferencesOnTypeChange();
    std::uint16_t mode = ModeWord(record);
    switch (mode & kChannelTypeMask) {
        case kChannelTypeAnalog: {
            record[kChannelSelcallKind] = kNoneByte;
            WriteLe16(record, kChannelSelcallList, kNoneWord);
            // Written before UpdateChannelSpacingBits, which rereads the mode word. Storing the
            // local copy afterwards would undo the new spacing bits.
            WriteLe16(record, kChannelModeWord,
                      static_cast<std::uint16_t>(mode | kTransmitModeBit));
            const int index =
                GlobalIndexOfRecord(static_cast<std::size_t>(record.data() - Image().data()));
            const std::span<std::uint8_t> ran =
                CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize);
            if (!ran.empty() && index >= 0 && static_cast<std::size_t>(index) < kRanEntries) {
                // Clears both 16-bit words of the RAN entry at once, unlike the loss of a transmit
                // frequency, which clears only the second.
                WriteLe32(ran, static_cast<std::size_t>(index) * kRanEntrySize, kNoneDword);
            }
            UpdateChannelSpacingBits(record);
            if (followsPreset) {
                ClearPairIf(BlockField(Sections().FeatureBlock, kFeaturePresetPair, kPairSize),
                            kPresetZone, number);
                ClearScanChannelRefs(kPresetZone, number);
                ClearEmergencyPairRef(kPresetZone, number);
                SetScanAddBit(kPresetZone, number, false);
            }
            break;
        }
        case kChannelTypeNxdn:
            // The reverse of the analog case: the PTT ID fields and decode tone are cleared here,
            // while the selcall fields and RAN entry are left alone.
            record[kChannelPttId] = kNoneByte;
            WriteLe16(record, kChannelPttIdList, kNoneWord);
            WriteLe16(record, kChannelModeWord,
                      static_cast<std::uint16_t>(mode & ~kTransmitModeBit));
            WriteLe16(record, kChannelDecodeTone, kNoneWord);
            UpdateChannelSpacingBits(record);
            if (followsPreset) {
                SetScanAddBit(kPresetZone, number, true);
            }
            break;
        case 2:
            UpdateChannelSpacingBits(record);
            break;
        default:
            break;
    }
}

// The map is stored inverted: turning a channel on clears its bit and turning it off sets it. An
// index that is negative or beyond the map is ignored.
void CZoneManage::SetScanAddBit(int zone, int number, bool on) {
    const int index = GetGlobalChannelIndex(zone, number);
    const std::span<std::uint8_t> map = CommonTable(kScanAddMap, kChannelBitMapSize);
    if (index >= 0 && index < BitCount(map)) {
        SetMapBit(map, index, !on);
    }
}

// The range flags of every channel or repeater of a zone, after the band limits changed.
void CZoneManage::UpdateFrequencyRangeFlags(int zone, unsigned flags) {
    switch (GetZoneKind(zone)) {
        case kKindConv:
            // Goes through each possible slot without asking whether it is used;
            // UpdateChannelRangeFlags returns at once for a span shorter than a record.
            for (int number = 0; number < kMaxConvChannels; ++number) {
                UpdateChannelRangeFlags(GetConvChannel(zone, number), flags);
            }
            break;
        case kKindTrunk:
            for (int number = 0; number < kMaxRepeaters; ++number) {
                UpdateRepeaterRangeFlags(GetRepeaterRecord(zone, number), flags);
            }
            break;
        default:
            break;
    }
}

// Zones that are neither conventional nor trunked pass through unchanged, so the loop needs no
// test for absent ones.
void CZoneManage::UpdateFrequencyRangeFlagsAll(unsigned flags) {
    for (int zone = 0; zone < kMaxZones; ++zone) {
        UpdateFrequencyRangeFlags(zone, flags);
    }
}
