// The setters of conventional channel and trunking group-ID fields: they parse, check and store
// what the screens, the copy dialogs and the text import hand over, and create a zone and its
// record from the first value typed into them.

#include <algorithm>
#include <array>

#include "core/Common.h"
#include "core/Frequency.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "core/RanText.h"
#include "core/SharedTextNumbers.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/Cp932.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"

using namespace zone_field_bits;
using namespace zone_screen_fields;
using namespace zone_screen_fields::channel_fields;

namespace {

// The group-ID fields that are check boxes, and the last that is a combo.
constexpr int kGidFirstCheckField = kGidFieldCallIndicate;
// The range test in SetGidCheckField depends on the check box fields having consecutive numbers up
// to this one.
constexpr int kGidLastCheckField = kGidFieldLoneWorker;
constexpr int kGidLastComboField = kGidFieldTalkAround;

// Says where a field sits inside a 16-bit word of the channel record. The shift counts from the
// lowest bit: a shift of 8 with a width of 4 covers bits 8 to 11.
struct WordBit {
    int field;
    std::size_t word;
    int shift;
    int width;
};
// Channel fields stored in the mode word (+60) or the flags word (+62).
constexpr std::array<WordBit, 16> kChannelWordFields{{
    {kTransmitMode, CZoneManage::kChannelModeWord, 2, 1},
    {kTxPower, CZoneManage::kChannelModeWord, 10, 1},
    {kNxdnSpacing, CZoneManage::kChannelFlagsWord, 12, 4},
    {kWideNarrow, CZoneManage::kChannelFlagsWord, 8, 4},
    {kGidScan, CZoneManage::kChannelModeWord, 6, 1},
    {kTalkAround, CZoneManage::kChannelFlagsWord, 3, 1},
    {32, CZoneManage::kChannelFlagsWord, 0, 1},  // PTT ID Pause
    {33, CZoneManage::kChannelFlagsWord, 1, 1},  // Mute Hold
    {34, CZoneManage::kChannelModeWord, 11, 1},  // Compander
    {35, CZoneManage::kChannelModeWord, 12, 1},  // Data
    {36, CZoneManage::kChannelModeWord, 3, 1},   // Lone Worker
    {37, CZoneManage::kChannelModeWord, 5, 1},   // Activity Detection
    {38, CZoneManage::kChannelFlagsWord, 7, 1},  // Channel Select Tone
    {43, CZoneManage::kChannelModeWord, 13, 1},  // Transceiver beat shift
    {44, CZoneManage::kChannelModeWord, 14, 1},  // TVU-3 beat shift
    {kEmergency, CZoneManage::kChannelModeWord, 7, 1},
}};
// Channel fields stored in a byte of the record.
constexpr std::array<std::pair<int, std::size_t>, 5> kChannelByteFields{{
    {kNxdnBcl, CZoneManage::kChannelNxdnBcl},
    {kOptSignallingDigital, CZoneManage::kChannelOptSignallingDigital},
    {kBcl, CZoneManage::kChannelBcl},
    {kOptSignallingAnalog, CZoneManage::kChannelOptSignallingAnalog},
    {kSystemReference, CZoneManage::kChannelSystemReference},
}};
// Check boxes whose tick stores 0 (a clear bit is "on").
constexpr std::array<int, 14> kActiveLowChannelChecks{28, 30, 32, 33, 34, 35, 36,
                                                      37, 38, 40, 43, 44, 46, 49};
// Group-ID fields stored in a bit of word +28.
constexpr std::array<std::pair<int, int>, 10> kGidWordBits{{{kGidFieldTxPower, 0},
                                                            {9, 1},
                                                            {kGidFieldHornAlert, 2},
                                                            {12, 3},
                                                            {13, 4},
                                                            {14, 5},
                                                            {15, 6},
                                                            {18, 7},
                                                            {16, 8},
                                                            {17, 9}}};

// Index limits count from 0 and number limits from 1: zone index 127 is zone number 128, and
// channel index 99 is channel number 100.
constexpr int kMaxZoneIndex = 127;
constexpr int kMaxChannelIndex = 99;
constexpr int kMaxGidIndex = 249;
constexpr int kMaxZoneNumber = 128;
constexpr int kMaxChannelNumber = 100;
constexpr int kMaxIdNumber = 250;
constexpr int kMaxKey = 16;
// ResetChannelKeyNumber leaves the key of this channel index alone.
constexpr int kCallChannel = 14;
// Channel indexes from here on get no transmit frequency when the 351 plan is in use.
constexpr int kFirstReceiveOnlyChannel = 30;
constexpr int kPresetZone = 0;
// As a type choice this item means no channel, and SetChannelTypeFromList then clears the receive
// frequency.
constexpr int kNoneItem = 255;
constexpr int kOffText = text_number::kOffValue;

// Kinds and PTT ID codes are ASCII digits in the record, so they must not be compared with plain
// 0, 1 or 3.
constexpr std::uint8_t kUnitKind = '0';
constexpr std::uint8_t kGroupKind = '1';
constexpr std::uint8_t kPttIdFromList = '3';
// The two mode values are what the low two bits of the mode word hold.
constexpr int kModeNxdn = 0;
constexpr int kModeAnalog = 1;
constexpr int kModeBits = 0x0003;
constexpr std::uint16_t kEmergencyOffBit = 1u << 7;
constexpr std::uint16_t kLoneWorkerOffBit = 1u << 3;
constexpr std::uint16_t kActivityDetectionOffBit = 1u << 5;
constexpr std::uint16_t kDataOffBit = 1u << 12;
// Lies in the flags word, while kLoneWorkerOffBit has the same position in the mode word. The two
// constants are equal, so mixing up the words would not be noticed by the compiler.
constexpr std::uint16_t kTalkAroundOffBit = 1u << 3;
constexpr std::size_t kEmergencyBlockPair = 0;

CRadioModel& Model() {
    return CRadioModel::Instance();
}

int Mode(std::span<const std::uint8_t> record) {
    return Word(record, CZoneManage::kChannelModeWord) & kModeBits;
}

int ClampedNumber(std::string text, int minimum, int maximum) {
    // ClampIntText wants the maximum before the minimum; the wrapper lets its callers name them in
    // the usual order.
    return CCommon::ClampIntText(text, maximum, minimum, 1);
}

// A list entry's frequency text of the channel's list.
std::string FixedListText(int entry, bool analog) {
    // Analog channels have one list for all models here, while the digital list depends on whether
    // the model uses the 351 plan. Entries count from 0.
    if (analog) {
        return CFrequency::GetAnalogChannelFrequencyText(entry);
    }
    return Model().HasDigital351ChannelPlan() ? CFrequency::GetDigital351ChannelFrequencyText(entry)
                                              : CFrequency::GetDigitalChannelFrequencyText(entry);
}

}  // namespace

// ---- Channel type and key rules used by the setters.

bool CZoneManage::ApplyZoneSubtypeToChannelMode(int zone, std::span<std::uint8_t> record) {
    // Makes a channel follow the subtype of its conventional zone: subtypes 0 and 1 force analog,
    // 2 and 3 force NXDN. With another subtype, another zone kind or a short record, nothing is
    // changed and the result is false.
    if (GetZoneKind(zone) != kKindConv || record.size() < kConvRecordSize) {
        return false;
    }
    const int subtype = GetZoneSubtype(zone);
    int forced = -1;
    if (subtype == 0 || subtype == 1) {
        forced = kModeAnalog;
    } else if (subtype == 2 || subtype == 3) {
        forced = kModeNxdn;
    } else {
        return false;
    }
    bool changed = false;
    // The new type bits are written before the mode rules get the record, so the rules see the new
    // type. A channel that already has the right type skips both.
    if (Mode(record) != forced) {
        SetWordBits(record, kChannelModeWord, 0, 2, static_cast<unsigned>(forced));
        ApplyChannelModeRules(record,
                              Model().ClearsReferencesOnTypeChange() ? kTypeCombo : kTypeEdit);
        changed = true;
    }
    // This runs even if the type was already right: the Data function is switched off by setting
    // its bit, and data zone pairs that name the channel are dropped. The result reports a change
    // of type alone.
    SetWord(record, kChannelModeWord,
            static_cast<std::uint16_t>(Word(record, kChannelModeWord) | kDataOffBit));
    // The record number counts from 1 and the function wants an index, so record number 8 is
    // passed as channel 7.
    ClearDataZoneRefsToChannel(zone, record[kRecordNumber] - 1);
    return changed;
}

void CZoneManage::ResetChannelKeyNumber(int field, int channel) {
    // Gives a channel of the preset zone the first key number again after a type was chosen. Other
    // fields and the call channel are passed over.
    if (field != kTypeCombo || channel == kCallChannel) {
        return;
    }
    SetTableByte(ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize),
                 GetGlobalChannelIndex(kPresetZone, channel),
                 static_cast<std::uint8_t>(CEncryptionViewRules::GetFirstKeyNumber()));
}

int CZoneManage::CheckChannelFrequencyRange(std::string& text, int which) {
    return CNetFrequency::Instance().CheckFrequencyRange(text, which, 0);
}

// ---- Channel frequencies.

int CZoneManage::SetChannelFrequencyText(std::string text, int zone, int channel, int field,
                                         bool showMessages, QWidget* owner) {
    // Serves typed, picked and imported frequencies alike. It can create the zone, stores the
    // text, removes the zone again if it ended up empty and then renumbers the channels. The
    // result is that of the storing step, or the failure code if the zone could not be created.
    const bool receive = field == kRxEdit || field == kRxList;
    const bool transmit = field == kTxEdit || field == kTxList;
    if ((!receive && !transmit) || zone < 0 || zone > kMaxZoneIndex || channel < 0 ||
        channel > kMaxChannelIndex) {
        return kRefused;
    }
    // The scope object needs a name to last until the function returns; as a temporary it would
    // end on this line.
    const OwnerScope ownerScope(*this, owner);
    // A channel goes into a conventional zone only: any other zone's records are not channels.
    if (IsZonePresent(zone) && GetZoneKind(zone) != kKindConv) {
        return kRefused;
    }
    // A zone that does not exist yet is started by a receive frequency and not by a transmit one.
    // Empty text means clearing, for which no zone has to be made.
    if (receive && !IsZonePresent(zone) && !text.empty()) {
        const int created = CreateZoneForEntry(zone, kKindConv, showMessages);
        if (created != kDone) {
            return created;
        }
    }
    const int result =
        StoreChannelFrequencyText(std::move(text), zone, channel, field, showMessages);
    // A zone made for a value that was then refused does not stay.
    RemoveZoneIfEmpty(zone, kKindConv);
    RenumberChannels();
    return result;
}

// ---- Values.

int CZoneManage::SetChannelFieldValue(int zone, int channel, int field, int value) {
    // Stores a raw value wherever the field lives: in the record, in its RAN entry, in a side
    // table or in a common bit map. It does not create a channel, and a missing one gives 0.
    // Ranges are mostly left to the callers, as the casts below simply cut the value to the
    // field's size.
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    const int index = GetGlobalChannelIndex(zone, channel);
    const auto byte = static_cast<std::uint8_t>(value);
    const auto word = static_cast<std::uint16_t>(value);
    switch (field) {
        // The frequency goes in as a number, without the zone handling and renumbering of
        // SetChannelFrequencyText.
        case kRxEdit:
        case kRxList:
            SetDword(record, kChannelRxFrequency, static_cast<std::uint32_t>(value));
            return 1;
        case kTxEdit:
        case kTxList:
            SetDword(record, kChannelTxFrequency, static_cast<std::uint32_t>(value));
            return 1;
        case kTypeEdit:
        case kTypeCombo:
            return StoreChannelType(zone, channel, field, value);
        case kDecodeTone:
            SetWord(record, kChannelDecodeTone, word);
            return 1;
        case kEncodeTone:
            SetWord(record, kChannelEncodeTone, word);
            return 1;
        case kRanDecode:
        case kRanEncode:
            // A RAN entry holds two words, decode at byte 0 and encode at byte 2. It lies outside
            // the channel record and is found by global index.
            SetWord(RanEntryOf(index), field == kRanDecode ? 0 : 2, word);
            return 1;
        case kSelcallKind:
            StoreSelcallKind(zone, channel, byte);
            return 1;
        case kSelcallList:
            SetWord(record, kChannelSelcallList, word);
            return 1;
        case kPttId:
            record[kChannelPttId] = byte;
            // A list number has a meaning with the from-list code alone, so choosing another code
            // drops it. Otherwise it would come back when the list is chosen again.
            if (byte != kPttIdFromList) {
                SetWord(record, kChannelPttIdList, kNoneWord);
            }
            return 1;
        case kPttIdList:
            SetWord(record, kChannelPttIdList, word);
            return 1;
        case kScanAdd:
            SetMapBit(CommonTable(kScanAddMap, kChannelBitMapSize), index, value != 0);
            return 1;
        case kEncryption: {
            // A clear bit means encryption is on, so value 0 switches it on. The channel must then
            // have a key, and a missing one is replaced by the first key number. A key already
            // stored is kept, also when encryption is switched off.
            SetMapBit(ChannelSideTable(kEncryptionMap, kChannelBitMapSize), index, value != 0);
            const std::span<std::uint8_t> keys =
                ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize);
            if (value == 0 && TableByte(keys, index) == kNoneByte) {
                SetTableByte(keys, index,
                             static_cast<std::uint8_t>(CEncryptionViewRules::GetFirstKeyNumber()));
            }
            return 1;
        }
        case kMultiKey:
            SetTableByte(ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize), index,
                         byte);
            return 1;
        case kVoiceScrambler:
            SetMapBit(CommonTable(kVoiceScramblerMap, kChannelBitMapSize), index, value != 0);
            return 1;
        case kScramblerCode:
            SetTableByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), index, byte);
            return 1;
        case kEmergencyZone:
            return StoreEmergencyZone(record, value);
        case kEmergencyChannel:
            return StoreEmergencyChannel(record, value);
        default:
            break;
    }
    // Fields with rules of their own have returned from the switch. What is left is looked up in
    // the tables, first the plain byte fields and then the bit fields.
    for (const auto& [byteField, offset] : kChannelByteFields) {
        if (byteField == field) {
            record[offset] = byte;
            return 1;
        }
    }
    for (const WordBit& bits : kChannelWordFields) {
        if (bits.field == field) {
            SetWordBits(record, bits.word, bits.shift, bits.width, static_cast<unsigned>(value));
            // The spacing bits are worked out from the record, so the new value has to be in it
            // before the update runs.
            if (field == kNxdnSpacing || field == kWideNarrow) {
                UpdateChannelSpacingBits(record);
            }
            // The emergency rules read the emergency bit back from the record, which is why they
            // follow the write.
            if (field == kEmergency) {
                ApplyEmergencyRules(record);
            }
            return 1;
        }
    }
    return 1;
}

// Unit and group numbers refer to different lists, so a number does not survive a change of kind.
// None clears it; a change to unit or group looks for a usable ID in the new list; choosing the
// stored kind again keeps it. The channel must exist, because the record is read without a check.
void CZoneManage::StoreSelcallKind(int zone, int channel, std::uint8_t kind) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    const std::uint8_t stored = record[kChannelSelcallKind];
    record[kChannelSelcallKind] = kind;
    if (kind == kNoneByte) {
        SetWord(record, kChannelSelcallList, kNoneWord);
    } else if ((kind == kUnitKind || kind == kGroupKind) && kind != stored) {
        SetWord(record, kChannelSelcallList, kNoneWord);
        // StepChannelIdListNumber reads the kind from the record, so the new kind has to be stored
        // by now. If the list has no usable ID, the number stays kNoneWord.
        StepChannelIdListNumber(zone, channel, kSelcallList, kNoneWord, 1);
    }
}

// Takes a zone index, or kNoneByte to clear both bytes. The zone is stored as index + 1.
int CZoneManage::StoreEmergencyZone(std::span<std::uint8_t> record, int value) {
    std::uint8_t& zoneByte = record[kChannelEmergencyZone];
    std::uint8_t& channelByte = record[kChannelEmergencyZone + 1];
    if (value == kNoneByte) {
        zoneByte = kNoneByte;
        channelByte = kNoneByte;
        return 1;
    }
    if (!IsNonSubtypeZone(value)) {
        channelByte = kNoneByte;
        return 0;
    }
    // A channel number belongs to its zone, so changing the zone clears it. With 3, 8 stored,
    // value 2 names the same zone and keeps the 8, while value 4 leaves 5 and none.
    if (zoneByte != value + 1) {
        zoneByte = static_cast<std::uint8_t>(value + 1);
        channelByte = kNoneByte;
    }
    return 1;
}

// The zone must be stored before its channel, since the channel is checked against that zone. With
// zone byte 3 and value 8, zone index 2 must have a channel at index 8, and 9 is stored. A refusal
// leaves the record as it was.
int CZoneManage::StoreEmergencyChannel(std::span<std::uint8_t> record, int value) {
    std::uint8_t& channelByte = record[kChannelEmergencyZone + 1];
    if (value == kNoneByte) {
        channelByte = kNoneByte;
        return 1;
    }
    const std::uint8_t zoneByte = record[kChannelEmergencyZone];
    if (zoneByte == kNoneByte || !IsChannelPresent(zoneByte - 1, value)) {
        return 0;
    }
    channelByte = static_cast<std::uint8_t>(value + 1);
    return 1;
}

// Works in two directions. With emergency off, models with per-channel emergency also get Lone
// Worker and Activity Detection switched off. With emergency on, a channel without a target takes
// the pair from the emergency block.
void CZoneManage::ApplyEmergencyRules(std::span<std::uint8_t> record) {
    const std::uint16_t mode = Word(record, kChannelModeWord);
    if ((mode & kEmergencyOffBit) != 0) {
        if (CEmerViewRules::IsPerChannelEmergency()) {
            SetWord(
                record, kChannelModeWord,
                static_cast<std::uint16_t>(mode | kLoneWorkerOffBit | kActivityDetectionOffBit));
        }
        return;
    }
    // Both bytes must be none, so a zone that was already chosen is not overwritten even if its
    // channel is still open.
    if (record[kChannelEmergencyZone] == kNoneByte &&
        record[kChannelEmergencyZone + 1] == kNoneByte) {
        const std::span<const std::uint8_t> fixed =
            BlockField(Sections().EmergencyBlock, kEmergencyBlockPair, 2);
        if (!fixed.empty()) {
            record[kChannelEmergencyZone] = fixed[0];
            record[kChannelEmergencyZone + 1] = fixed[1];
        }
    }
}

int CZoneManage::SetChannelCheckField(int zone, int channel, int field, bool ticked) {
    // GID Scan and the fields without an on/off descriptor take the tick as it is.
    const bool activeLow = std::find(kActiveLowChannelChecks.begin(), kActiveLowChannelChecks.end(),
                                     field) != kActiveLowChannelChecks.end();
    // An active-low field such as 36 stores 0 when ticked and 1 when not; the fields missing from
    // the list store 1 when ticked.
    return SetChannelFieldValue(zone, channel, field, (ticked != activeLow) ? 1 : 0);
}

// Drives the talk-around bit of the flags word directly, the same bit that kTalkAround has in the
// field table. It is active low: ticking turns flags 0x0008 into 0x0000, and unticking sets the
// bit again. The other bits are kept.
int CZoneManage::SetChannelOffsetFlag(int zone, int channel, bool ticked) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    const std::uint16_t flags = Word(record, kChannelFlagsWord);
    SetWord(record, kChannelFlagsWord,
            ticked ? static_cast<std::uint16_t>(flags & ~kTalkAroundOffBit)
                   : static_cast<std::uint16_t>(flags | kTalkAroundOffBit));
    return 1;
}

// ---- Texts.

int CZoneManage::SetChannelFieldText(std::string text, int zone, int channel, int field) {
    // Parses text for the fields that accept typing and stores the result. The channel must
    // already exist; frequencies, which can create one, go through SetChannelFrequencyText. A
    // result of 0 means that the text was refused or that the field takes no text here.
    if (zone < 0 || zone > kMaxZoneIndex || channel < 0 || channel > kMaxChannelIndex) {
        return 0;
    }
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    const int index = GetGlobalChannelIndex(zone, channel);
    switch (field) {
        case kDecodeTone:
        case kEncodeTone:
            // The true marks the value as typed, which lets a decode tone fill an empty encode
            // tone. The RAN setter below uses the flag in a similar way.
            return SetChannelToneText(std::move(text), zone, channel, field, true);
        case kRanDecode:
        case kRanEncode:
            return SetChannelRanText(std::move(text), zone, channel, field, true);
        case kName:
            return SetChannelName(std::move(text), zone, channel);
        case kSelcallList: {
            const std::uint8_t kind = record[kChannelSelcallKind];
            // The kind decides which list the number belongs to, so without a unit or group kind
            // the text cannot be used.
            if (kind != kUnitKind && kind != kGroupKind) {
                return 0;
            }
            const bool group = kind == kGroupKind;
            // The number is brought into the list's range before the ID is checked. With 20
            // entries, a typed 99 becomes 20 and is stored if ID 20 is usable.
            const int number = ClampedNumber(std::move(text), 1, IdListCount(group));
            if (!(group ? IsGroupIdUsable(number - 1) : IsUnitIdUsable(number - 1))) {
                return 0;
            }
            SetWord(record, kChannelSelcallList, static_cast<std::uint16_t>(number));
            return 1;
        }
        case kRxAddress:
        case kTxAddress:
            return SetChannelAddressText(std::move(text), zone, channel, field);
        case kMultiKey: {
            const std::span<std::uint8_t> keys =
                ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize);
            if (text.empty()) {
                // While Encryption is on the channel keeps its key.
                if (MapBit(ChannelSideTable(kEncryptionMap, kChannelBitMapSize), index)) {
                    SetTableByte(keys, index, kNoneByte);
                }
                return 1;
            }
            const int key = ClampedNumber(std::move(text), 1, kMaxKey);
            // A key that is not defined is refused and the old one stays. Stepping to the next
            // defined key is done by StepChannelFieldValue.
            if (!CEncryptionViewRules::IsKeyDefined(key - 1)) {
                return 0;
            }
            SetTableByte(keys, index, static_cast<std::uint8_t>(key));
            return 1;
        }
        case kScramblerCode: {
            const int code = ClampedNumber(std::move(text), 1, kMaxKey);
            if (!CFeatureViewConventionalRules::IsListEntrySet(code - 1)) {
                return 0;
            }
            SetTableByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), index,
                         static_cast<std::uint8_t>(code));
            return 1;
        }
        case kEmergencyZone:
        case kEmergencyChannel: {
            // Empty text and the off text in the current language both clear the reference.
            if (text.empty() || text == CLanguage::Instance().GetText(kOffText)) {
                return SetChannelFieldValue(zone, channel, field, kNoneByte);
            }
            // The user types numbers from 1 while SetChannelFieldValue takes an index. A typed
            // zone 12 is passed on as 11 and ends up as 12 again in the record.
            const int maximum = field == kEmergencyZone ? kMaxZoneNumber : kMaxChannelNumber;
            return SetChannelFieldValue(zone, channel, field,
                                        ClampedNumber(std::move(text), 1, maximum) - 1);
        }
        default:
            return 0;
    }
}

// Stores a decode or encode tone. The typed flag tells keyboard entry from a list choice: a choice
// from the list changes nothing but its own field.
int CZoneManage::SetChannelToneText(std::string text, int zone, int channel, int field,
                                    bool typed) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    const std::uint16_t code = CFrequency::ToneTextToCode(text);
    // The 1 selects the transmit frequency. A channel without one cannot take an encode tone,
    // neither directly nor as a copy of the decode tone.
    const bool transmit = IsRecordFrequencySet(record, 1);
    if (field == kDecodeTone) {
        SetWord(record, kChannelDecodeTone, code);
        // A decode tone typed for a channel without an encode tone gives it the same one.
        if (typed && transmit && Word(record, kChannelEncodeTone) == kNoneWord &&
            IsChannelFieldEnabled(zone, channel, kEncodeTone)) {
            SetWord(record, kChannelEncodeTone, code);
        }
        return 1;
    }
    if (field != kEncodeTone || !transmit) {
        return 0;
    }
    SetWord(record, kChannelEncodeTone, code);
    return 1;
}

// Works like SetChannelToneText, but the values go into the RAN entry and their range depends on
// the model.
int CZoneManage::SetChannelRanText(std::string text, int zone, int channel, int field, bool typed) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    // Channels from global index 100 on have no RAN entry: nothing to store for them.
    const std::span<std::uint8_t> entry = RanEntryOf(GetGlobalChannelIndex(zone, channel));
    if (record.empty() || entry.empty()) {
        return 0;
    }
    const bool wide = Model().HasWideRan();
    // The off text is produced by the same formatter that the model's width calls for, so it can
    // be compared with the text that was handed in.
    std::string noneText;
    if (wide) {
        CRanText::FormatRan16(noneText, CRanText::kRan16Off);
    } else {
        CRanText::FormatRan8(noneText, CRanText::kRan8Off);
    }
    const CRanText::Range range = wide ? CRanText::kRan16Range : CRanText::kRan8Range;
    std::uint16_t value = kNoneWord;
    // Empty text, the off text and a plain 0 all mean no RAN and are kept as kNoneWord. Other text
    // is clamped to the model's range.
    if (!text.empty() && text != noneText && text != "0") {
        value = static_cast<std::uint16_t>(
            ClampedNumber(std::move(text), range.minimum, range.maximum));
    }
    const bool transmit = IsRecordFrequencySet(record, 1);
    if (field == kRanDecode) {
        SetWord(entry, 0, value);
        // A typed decode RAN is copied to the encode side. Models with the wide RAN overwrite the
        // encode value each time, while the others fill it just when it is still empty.
        if (typed && transmit && IsChannelFieldEnabled(zone, channel, kRanEncode) &&
            (wide || Word(entry, 2) == kNoneWord)) {
            SetWord(entry, 2, value);
        }
        return 1;
    }
    // An encode RAN needs a transmit frequency, as an encode tone does.
    if (field != kRanEncode || !transmit) {
        return 0;
    }
    SetWord(entry, 2, value);
    return 1;
}

int CZoneManage::SetChannelName(std::string text, int zone, int channel) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    // A zero byte ends the name, as it does in the record. Trimmed again after the cut: a name cut
    // in front of a space would otherwise keep the space, and the next import of the exported
    // name would store it without.
    CutAtNul(text);
    CCommon::TrimRightSpaces(text);
    CutToBytes(text, kNameLength);
    CCommon::TrimRightSpaces(text);
    StoreName(record.subspan(kChannelName, kNameLength),
              NameBytes<kNameLength>(std::move(text), false));
    return 1;
}

// Stores an address as a count byte followed directly by the packed digits. The receive and
// transmit addresses have the same form at different offsets.
int CZoneManage::SetChannelAddressText(std::string text, int zone, int channel, int field) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty() || (field != kRxAddress && field != kTxAddress)) {
        return 0;
    }
    const std::size_t count = field == kRxAddress ? kChannelRxAddressCount : kChannelTxAddressCount;
    // The buffer starts as zeros and is copied in full, so digits of a longer address stored
    // earlier do not stay behind a shorter one.
    std::array<std::uint8_t, kChannelAddressSize> packed{};
    const int digits = CCommon::PackDigits(packed, text, 0);
    // Text without digits stores kNoneByte as the count, which marks the address as not set.
    record[count] = digits > 0 ? static_cast<std::uint8_t>(digits) : kNoneByte;
    std::copy(packed.begin(), packed.end(),
              record.begin() + static_cast<std::ptrdiff_t>(count + 1));
    return 1;
}

// ---- Combo boxes, spins and the import.

int CZoneManage::SetChannelFieldChoice(const ListChoice& choice, int zone, int channel, int field) {
    // Stores what was picked in a combo box. The range test relies on the order of the field
    // numbers, and fields inside the range without a case below are refused. Tone and RAN choices
    // are read from the item's text, the others from its value.
    if (!choice.selected || field < kTypeEdit || field > kEmergencyZone) {
        return 0;
    }
    const int item = choice.value;
    const std::string& itemText = choice.text;
    switch (field) {
        case kDecodeTone:
        case kEncodeTone:
            return SetChannelToneText(itemText, zone, channel, field, false);
        case kRanDecode:
        case kRanEncode:
            return SetChannelRanText(itemText, zone, channel, field, false);
        case kTypeEdit:
        case kTypeCombo:
            return SetChannelTypeFromList(zone, channel, field, item);
        case kRxList:
            return SetChannelRxFromList(zone, channel, item);
        case kTxList:
            return SetChannelTxFromList(zone, channel, item);
        case kTransmitMode:
        case kTxPower:
        case kNxdnSpacing:
        case kNxdnBcl:
        case kOptSignallingDigital:
        case kSelcallKind:
        case kWideNarrow:
        case kBcl:
        case kOptSignallingAnalog:
        case kPttId:
        case kSystemReference:
        case kScanAdd:
        case kEncryption:
        case kBeatShiftGroup:
        case kEmergencyZone:
            return SetChannelFieldValue(zone, channel, field, item);
        default:
            return 0;
    }
}

// Finds the channel's receive frequency in the fixed list of its mode and stores the position,
// counted from 1. Entry 0 therefore gives plan number 1. A frequency that is not in the list
// leaves the old number in place.
void CZoneManage::RefreshChannelPlanNumber(int zone, int channel) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return;
    }
    std::string text;
    // The search takes text, so the stored number is formatted first.
    CFrequency::FormatHz(text, Dword(record, kChannelRxFrequency));
    const int index = CFrequency::FindFixedChannelIndex(text, Mode(record) == kModeAnalog ? 1 : 0);
    if (index >= 0) {
        record[kChannelPlanNumber] = static_cast<std::uint8_t>(index + 1);
    }
}

// On a model without a fixed channel list this just stores the type. With one, a new type also
// brings frequencies from the matching list, and the plan number is worked out again at the end.
int CZoneManage::SetChannelTypeFromList(int zone, int channel, int field, int item) {
    QWidget* owner = GetOwnerWindow();
    if (!Model().HasFixedChannelList()) {
        return SetChannelFieldValue(zone, channel, field, item);
    }
    if (item == kNoneItem) {
        SetChannelFrequencyText({}, zone, channel, kRxEdit, true, owner);
        return 0;
    }
    std::string frequency;
    if (Model().HasDigital351ChannelPlan()) {
        // In the 351 plan the position in the zone settles the frequency, so the channel index is
        // looked up and not the chosen item.
        frequency = CFrequency::GetDigital351ChannelFrequencyText(channel);
        SetChannelFrequencyText(frequency, zone, channel, kRxEdit, true, owner);
        // The plan's channels from 30 on are receive-only.
        SetChannelFrequencyText(channel < kFirstReceiveOnlyChannel ? frequency : std::string{},
                                zone, channel, kTxEdit, true, owner);
    } else {
        // Analog and digital have separate lists, so the channel starts at the first entry of the
        // list for the new type.
        frequency = FixedListText(0, item == kModeAnalog);
        SetChannelFrequencyText(frequency, zone, channel, kRxEdit, true, owner);
        SetChannelFrequencyText(frequency, zone, channel, kTxEdit, true, owner);
    }
    // The type comes after the frequencies because SetChannelFieldValue does nothing as long as
    // the channel does not exist, and the receive frequency is what brings a new one into being.
    const int result = SetChannelFieldValue(zone, channel, field, item);
    if (Model().HasDigital351ChannelPlan()) {
        ResetChannelKeyNumber(field, channel);
    }
    // Needs the frequency and the type in place, since the list to search is chosen by the stored
    // mode.
    RefreshChannelPlanNumber(zone, channel);
    return result;
}

// Handles a choice from the receive list, both for a channel that exists and for one that the
// choice creates. The transmit frequency is set along with it, except for receive-only channels of
// the 351 plan.
int CZoneManage::SetChannelRxFromList(int zone, int channel, int item) {
    QWidget* owner = GetOwnerWindow();
    const bool plan351 = Model().HasDigital351ChannelPlan();
    // Item 0 is the empty entry, so list entry 0 is item 1.
    if (item == 0) {
        SetChannelFrequencyText({}, zone, channel, kRxList, true, owner);
        return 0;
    }
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    // A missing channel has no mode to choose a list by, so a digital frequency is used and the
    // channel is made NXDN afterwards. Type, key number and plan number follow once the frequency
    // has been stored.
    if (record.empty()) {
        const std::string frequency = plan351
                                          ? CFrequency::GetDigital351ChannelFrequencyText(channel)
                                          : CFrequency::GetDigitalChannelFrequencyText(item - 1);
        SetChannelFrequencyText(frequency, zone, channel, kRxList, true, owner);
        if (!plan351 || channel < kFirstReceiveOnlyChannel) {
            SetChannelFrequencyText(frequency, zone, channel, kTxList, true, owner);
        }
        SetChannelFieldValue(zone, channel, kTypeCombo, kModeNxdn);
        ResetChannelKeyNumber(kTypeCombo, channel);
        RefreshChannelPlanNumber(zone, channel);
        return 0;
    }
    SetChannelFrequencyText(FixedListText(item - 1, Mode(record) != kModeNxdn), zone, channel,
                            kRxList, true, owner);
    // Both functions judge the channel by its record, so they follow the new receive frequency.
    if (Model().IsVhfBand()) {
        ClearEmergencyChannelRef(zone, channel);
        ClearFixedChannelKeyRef(zone, channel);
    }
    // Clearing the transmit frequency explicitly matters for a channel that had one before.
    if (plan351 && channel >= kFirstReceiveOnlyChannel) {
        SetChannelFrequencyText({}, zone, channel, kTxList, true, owner);
        return 0;
    }
    // Here 1 merely has to differ from 0: the transmit entry is taken from the plan number and so
    // follows the receive entry.
    return SetChannelTxFromList(zone, channel, 1);
}

// The list gives a choice between off and the frequency of the channel's own plan entry: item 0
// clears it, and other items lead to the same entry. Each path returns 0, also after a frequency
// was stored.
int CZoneManage::SetChannelTxFromList(int zone, int channel, int item) {
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    std::string frequency;
    if (item != 0) {
        // The plan number counts from 1 and the list from 0, so plan number 5 reads entry 4.
        frequency = FixedListText(record[kChannelPlanNumber] - 1, Mode(record) == kModeAnalog);
    }
    SetChannelFrequencyText(frequency, zone, channel, kTxList, true, GetOwnerWindow());
    return 0;
}

// Moves the selective call number to the next usable ID in the given direction. It returns 1 when
// one was stored, 0 when nothing fits and -1 when the channel does not exist. The search starts
// from the number passed in, not from the stored one.
int CZoneManage::StepChannelIdListNumber(int zone, int channel, int field, int number,
                                         int direction) {
    if (field != kSelcallList) {
        return 0;
    }
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return -1;
    }
    const std::uint8_t kind = record[kChannelSelcallKind];
    if (kind != kUnitKind && kind != kGroupKind) {
        return 0;
    }
    const bool group = kind == kGroupKind;
    const int count = IdListCount(group);
    int value = number;
    // One try per list entry is the limit, so a list without a usable ID ends the loop. If 3 and 4
    // are unusable, stepping up from 2 passes over them.
    for (int tries = 0; tries < count; ++tries) {
        value = CCommon::SpinValue(value, count, 1, 1, direction);
        if (group ? IsGroupIdUsable(value - 1) : IsUnitIdUsable(value - 1)) {
            SetWord(record, kChannelSelcallList, static_cast<std::uint16_t>(value));
            return 1;
        }
    }
    return 0;
}

// Serves the spin buttons. Selective call numbers go to StepChannelIdListNumber; key numbers and
// scrambler codes are searched here in the table that holds them.
int CZoneManage::StepChannelFieldValue(int zone, int channel, int field, int delta) {
    const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
    if (field == kSelcallList) {
        return record.empty() ? -1
                              : StepChannelIdListNumber(zone, channel, field,
                                                        Word(record, kChannelSelcallList), delta);
    }
    if ((field != kMultiKey && field != kScramblerCode) || record.empty()) {
        return 0;
    }
    const std::span<std::uint8_t> table =
        field == kMultiKey ? ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize)
                           : CommonTable(kScramblerCodeTable, kChannelByteTableSize);
    const int index = GetGlobalChannelIndex(zone, channel);
    int value = TableByte(table, index);
    // Sixteen tries are enough to visit the whole range. If no key or list entry is set, the
    // stored value stays and the result is 0.
    for (int tries = 0; tries < kMaxKey; ++tries) {
        value = CCommon::SpinValue(value, kMaxKey, 1, 1, delta);
        // Numbers count from 1 and both lookups from 0, hence the value - 1.
        const bool usable = field == kMultiKey
                                ? CEncryptionViewRules::IsKeyDefined(value - 1)
                                : CFeatureViewConventionalRules::IsListEntrySet(value - 1);
        if (usable) {
            SetTableByte(table, index, static_cast<std::uint8_t>(value));
            return 1;
        }
    }
    return 0;
}

// Takes the texts of an imported file, whose words and off marks differ from typed entry. No
// message boxes are asked for, and the result is 1 or 0.
int CZoneManage::ImportChannelFieldText(std::string text, int zone, int channel, int field) {
    if (zone < 0 || zone > kMaxZoneIndex || channel < 0 || channel > kMaxChannelIndex) {
        return 0;
    }
    switch (field) {
        case kTxEdit:
        case kTxList:
            // The export writes the off text for a channel without a transmit frequency; read as a
            // number it would become the bottom of the radio's range.
            if (text == CLanguage::Instance().GetText(kOffText)) {
                text.clear();
            }
            [[fallthrough]];
        case kRxEdit:
        case kRxList:
            // SetChannelFrequencyText can return several codes, and those other than 1 are
            // reported as 0.
            return SetChannelFrequencyText(std::move(text), zone, channel, field, false, nullptr) ==
                           1
                       ? 1
                       : 0;
        case kTypeEdit:
        case kTypeCombo:
        case kTransmitMode:
        case kNxdnSpacing:
        case kWideNarrow: {
            // A word that cannot be converted ends the import of this field with nothing stored.
            if (!ConvertExportWord(field, text, true)) {
                return 0;
            }
            // The two lists run in parallel: the word is searched among the text numbers, and the
            // value at the same position is what gets stored.
            std::vector<int> numbers;
            std::vector<int> values;
            GetChannelFieldChoices(field, numbers, values, zone, channel);
            const int found = CCommon::FindLanguageTextIndex(text, numbers);
            // A word that is not among the channel's choices leaves the field as it is, yet the
            // rules below still run and the result is 1.
            if (found >= 0) {
                SetChannelFieldValue(zone, channel, field, values[static_cast<std::size_t>(found)]);
            }
            const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
            // The spacing fields do not touch the type or the transmit mode, so they skip both
            // rules. The zone subtype is applied last and thereby has the final say on the type.
            if (!record.empty() && field != kNxdnSpacing && field != kWideNarrow) {
                if (!IsTransmitModeConsistent(record)) {
                    ApplyChannelModeRules(record, kTypeCombo);
                }
                ApplyZoneSubtypeToChannelMode(zone, record);
            }
            return 1;
        }
        case kDecodeTone:
        case kEncodeTone:
        case kRanDecode:
        case kRanEncode: {
            const int result = SetChannelFieldText(std::move(text), zone, channel, field);
            // The rules run after the text was stored, so they work on the new tone or RAN.
            ApplyChannelModeRules(GetConvChannel(zone, channel), kTypeCombo);
            return result;
        }
        case kName:
            return SetChannelFieldText(std::move(text), zone, channel, field);
        default:
            return 0;
    }
}

// ---- Group IDs.

int CZoneManage::SetGidFieldValue(int zone, int gid, int field, int value) {
    // The counterpart of SetChannelFieldValue for group IDs. A missing record gives 0, and values
    // are stored without a range check.
    const std::span<std::uint8_t> record = GetGidRecord(zone, gid);
    if (record.empty()) {
        return 0;
    }
    // Group IDs use the same scan, voice scrambler and scrambler code tables as channels, and the
    // global index finds their place there.
    const int index = GetGlobalChannelIndex(zone, gid);
    const auto byte = static_cast<std::uint8_t>(value);
    switch (field) {
        case kGidFieldEncodeId:
            record[kGidEncodeId] = byte;
            return 1;
        case kGidFieldDecodeId:
            record[kGidDecodeId] = byte;
            return 1;
        case kGidFieldOptSignalling:
            record[kGidOptSignalling] = byte;
            return 1;
        case kGidFieldPttId:
            record[kGidPttId] = byte;
            // As with channels, the list number goes when the code no longer refers to the list.
            if (byte != kPttIdFromList) {
                SetWord(record, kGidPttIdList, kNoneWord);
            }
            return 1;
        case kGidFieldPttIdList:
            SetWord(record, kGidPttIdList, static_cast<std::uint16_t>(value));
            return 1;
        case kGidFieldScanAdd:
            SetMapBit(CommonTable(kScanAddMap, kChannelBitMapSize), index, value != 0);
            return 1;
        case kGidFieldVoiceScrambler:
            SetMapBit(CommonTable(kVoiceScramblerMap, kChannelBitMapSize), index, value != 0);
            return 1;
        case kGidFieldScramblerCode:
            SetTableByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), index, byte);
            return 1;
        default:
            break;
    }
    // What the switch did not handle may be one of the bits of the group ID's flags word. Values
    // other than 0 are stored as 1.
    for (const auto& [bitField, bit] : kGidWordBits) {
        if (bitField == field) {
            SetWordBits(record, kGidFlagsWord, bit, 1, value != 0 ? 1u : 0u);
            break;
        }
    }
    return 1;
}

int CZoneManage::SetGidFieldText(std::string text, int zone, int gid, int field) {
    // Out-of-range numbers give -1, whereas 0 says that the field takes no text here. Encode and
    // decode IDs belong to the latter, since SetGidIdText stores them.
    if (zone < 0 || zone > kMaxZoneIndex || gid < 0 || gid > kMaxGidIndex) {
        return -1;
    }
    if (field == kGidFieldName) {
        return SetGidName(std::move(text), zone, gid);
    }
    if (field == kGidFieldScramblerCode) {
        return SetGidFieldValue(zone, gid, field, ClampedNumber(std::move(text), 1, kMaxKey));
    }
    return 0;
}

int CZoneManage::SetGidFieldChoice(const ListChoice& choice, int zone, int gid, int field) {
    // The PTT ID list number and the horn alert have field numbers inside the combo range but are
    // not accepted as choices, so they are taken out by name.
    if (!choice.selected || field < kGidFieldTxPower || field > kGidLastComboField ||
        field == kGidFieldPttIdList || field == kGidFieldHornAlert) {
        return 0;
    }
    return SetGidFieldValue(zone, gid, field, choice.value);
}

// These check boxes are active low: a tick stores 0 and no tick stores 1. Voice scrambler follows
// the same rule but has a field number outside the range, so it is tested separately.
int CZoneManage::SetGidCheckField(int zone, int gid, int field, bool ticked) {
    const bool checkField = (field >= kGidFirstCheckField && field <= kGidLastCheckField) ||
                            field == kGidFieldVoiceScrambler;
    return checkField ? SetGidFieldValue(zone, gid, field, ticked ? 0 : 1) : 0;
}

int CZoneManage::StepGidFieldValue(int zone, int gid, int field, int delta) {
    if (field != kGidFieldScramblerCode || GetGidRecord(zone, gid).empty()) {
        return 0;
    }
    // The code lives in the common table and not in the group ID record, so the record is used
    // above just to make sure the group ID exists.
    const int current = TableByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize),
                                  GetGlobalChannelIndex(zone, gid));
    return SetGidFieldValue(zone, gid, field, CCommon::SpinValue(current, kMaxKey, 1, 1, delta));
}

int CZoneManage::SetGidName(std::string text, int zone, int gid) {
    const std::span<std::uint8_t> record = GetGidRecord(zone, gid);
    if (record.empty()) {
        return 0;
    }
    StoreName(record.subspan(kGidName, kNameLength), NameBytes<kNameLength>(std::move(text), true));
    return 1;
}

// Has the same frame as SetChannelFrequencyText, for trunk zones: create the zone if needed, store
// the ID, remove a zone that stayed empty, renumber. Here either of the two IDs can start a zone.
int CZoneManage::SetGidIdText(std::string text, int zone, int gid, int field, bool showMessages,
                              QWidget* owner) {
    if ((field != kGidFieldEncodeId && field != kGidFieldDecodeId) || zone < 0 ||
        zone > kMaxZoneIndex || gid < 0 || gid > kMaxGidIndex) {
        return kRefused;
    }
    const OwnerScope ownerScope(*this, owner);
    if (IsZonePresent(zone) && GetZoneKind(zone) != kKindTrunk) {
        return kRefused;
    }
    if (!IsZonePresent(zone) && !text.empty()) {
        const int created = CreateZoneForEntry(zone, kKindTrunk, showMessages);
        if (created != kDone) {
            return created;
        }
    }
    const int result = StoreGidIdText(std::move(text), zone, gid, field, showMessages);
    // If the group ID could not be inserted, a zone created above is still empty and goes again.
    // Renumbering follows, so it sees the channels that really remain.
    RemoveZoneIfEmpty(zone, kKindTrunk);
    RenumberChannels();
    return result;
}

// Inserts the group ID when it is missing and then stores the number. The zone must exist already,
// which SetGidIdText sees to for text that is not empty.
int CZoneManage::StoreGidIdText(std::string text, int zone, int gid, int field, bool showMessages) {
    if (!IsChannelPresent(zone, gid)) {
        // Clearing a group ID that does not exist is already done, so it counts as success and
        // inserts nothing.
        if (text.empty()) {
            return 1;
        }
        const int inserted = InsertChannel(zone, gid);
        // Two failures have a message: no space, which is returned as kRefused, and the total
        // limit, which keeps its own code. The message depends on showMessages, the return code
        // does not. Other codes are passed on below.
        if (inserted == kNotDone || inserted == kTotalLimitReached) {
            if (showMessages) {
                inserted == kNotDone ? ShowNoSpaceMessage(GetOwnerWindow())
                                     : ShowTotalLimitMessage(GetOwnerWindow());
            }
            return inserted == kNotDone ? kRefused : kTotalLimitReached;
        }
        if (inserted != kDone) {
            return inserted;
        }
    }
    // The record is fetched after the insertion, because a new group ID had none before it.
    const std::span<std::uint8_t> record = GetGidRecord(zone, gid);
    if (record.empty()) {
        return kRefused;
    }
    if (field == kGidFieldEncodeId) {
        // Empty text clears the encode ID and returns 0, while the decode ID and the record stay.
        if (text.empty()) {
            record[kGidEncodeId] = kNoneByte;
            return 0;
        }
        const auto id = static_cast<std::uint8_t>(ClampedNumber(std::move(text), 1, kMaxIdNumber));
        record[kGidEncodeId] = id;
        // The first encode ID also fills an empty decode ID. Typing 12 into a new group ID gives
        // 12 and 12; changing the encode ID to 15 later leaves decode at 12.
        if (record[kGidDecodeId] == kNoneByte) {
            record[kGidDecodeId] = id;
        }
        return 1;
    }
    // Unlike the encode ID, the decode ID cannot be emptied, so the stored one stays.
    if (text.empty()) {
        return kRefused;
    }
    record[kGidDecodeId] =
        static_cast<std::uint8_t>(ClampedNumber(std::move(text), 1, kMaxIdNumber));
    return 1;
}
