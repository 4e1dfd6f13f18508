// The back ends of the zone screens: the header fields of conventional and trunking zones, the
// LTR repeaters with their frequency entry, the zone-level operations and the manager's state.

#include <QComboBox>
#include <QLineEdit>

#include <array>

#include "core/Common.h"
#include "core/Frequency.h"
#include "core/Language.h"
#include "core/NetFrequency.h"
#include "core/SharedTextNumbers.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "platform/Cp932.h"

using namespace zone_field_bits;
using namespace zone_screen_fields;

namespace {

// The fixed-ID flag bits of trunking header bytes +44 and +45.
constexpr std::uint8_t kFixFlagBits = 0x03;

// Repeaters.
constexpr std::size_t kRepeaterRx = 4;
// Both frequencies are 32-bit values side by side, receive at +4 to +7 and transmit at +8 to +11,
// so the flags byte follows directly at +12.
constexpr std::size_t kRepeaterTx = 8;
constexpr std::size_t kRepeaterFlags = 12;
// Sets the telephone, transceiver, TVU and KRM bits together. These flags are stored inverted, so
// a new repeater starts with all four unticked.
constexpr std::uint8_t kNewRepeaterFlags = 0x0F;
constexpr int kTransceiverFlagShift = 1;
constexpr int kTvuFlagShift = 2;
constexpr int kKrmFlagShift = 3;
// Selector bits for UpdateRepeaterRangeFlags, not bits of the record. The low three choose which
// flags to work out; the two keep bits modify how the KRM and TVU flags are treated.
constexpr unsigned kRangeTransceiver = 1u << 0;
constexpr unsigned kRangeTvu = 1u << 1;
constexpr unsigned kRangeKrm = 1u << 2;
constexpr unsigned kRangeKeepKrm = 1u << 6;
constexpr unsigned kRangeKeepTvu = 1u << 7;
constexpr double kRepeaterTxOffsetMhz = 5.0;
constexpr double kRepeaterTxOffset45Mhz = -45.0;
constexpr int kMaxRepeaterIndex = 19;
constexpr int kTvuOptionType = 4;

// Limits.
constexpr int kMaxZoneNumber = 128;
constexpr int kMaxRecordNumber = 250;
constexpr int kMaxHomeChannel = 100;
constexpr int kTotStep = 15;
constexpr int kMinTot = 15;
constexpr int kMaxTot = 300;
constexpr int kMaxLongTot = 600;
// Indexed by TimerIndex, so the order must follow the field numbers from kConvFieldPreAlert on.
// Swapping two entries would apply one timer's limit to another.
constexpr std::array<int, 3> kTimerMaxima{10, 60, 15};  // pre-alert, rekey, reset
constexpr int kMaxScanWeight = 8;
constexpr int kMaxDataDelay = 100;
constexpr int kMaxRepeaterNumber = 20;
constexpr int kPersistentGidEntries = 8;
constexpr int kDataZoneType = 5;
constexpr int kNxdnDataZoneType = 6;
constexpr int kModeNxdn = 0;
constexpr int kModeAnalog = 1;
// The item number that clears a reference. Zone and record numbers end at 128 and 250, so 255
// can't be mistaken for a real one.
constexpr int kNoneItem = 255;
constexpr int kNoneText = text_number::kOffValue;
constexpr int kTimerOffText = text_number::kOffTimer;

constexpr int kSignallingNone = 15;
// A signalling value is stored in two places: its low four bits in a nibble, bit 16 in a separate
// flag. 0x10002 becomes 2 with the flag on, 0x1000F becomes 15 with the flag on, and plain 15
// becomes 15 with it off, so only the flag tells the last two apart.
constexpr int kSignalling10002 = 0x10002;
constexpr int kSignalling1000F = 0x1000F;
constexpr int kSignallingFlag = 0x10000;

// Both bits mean "data off", so a record is made a data channel by clearing its bit; see
// MarkDataChannel.
constexpr std::uint16_t kTrunkDataOffBit = 1u << 6;  // GID word +28
constexpr std::uint16_t kConvDataOffBit = 1u << 12;  // channel word +60

// An empty field and the off text of the current language both mean "no reference".
bool IsNoneText(const std::string& text) {
    return text.empty() || text == Text(kNoneText);
}

// Takes the minimum first, while ClampIntText takes the maximum first; this wrapper is where the
// two are swapped.
int Clamped(std::string text, int minimum, int maximum, int step = 1) {
    return CCommon::ClampIntText(text, maximum, minimum, step);
}

int ParsedNumber(std::string text) {
    // Clamping with the maximum below the minimum only reads the number.
    return CCommon::ClampIntText(text, -1, 0, 1);
}

void SetByteBit(std::uint8_t& byte, int shift, bool value) {
    SetByteBits(byte, shift, 1, value ? 1u : 0u);
}

// Gives the item's data, not its row. Without a selection it returns 0 and leaves item untouched,
// so callers must test the result before they use item.
int SelectedItem(const QComboBox& combo, int& item) {
    const int selected = combo.currentIndex();
    if (selected < 0) {
        return 0;
    }
    item = combo.itemData(selected).toInt();
    return 1;
}

// Turns a timer field into 0 for pre-alert, 1 for rekey and 2 for reset. The same index picks the
// word in the header and the limit in kTimerMaxima, so the three field numbers must stay
// consecutive.
int TimerIndex(int field) {
    return field - kConvFieldPreAlert;
}

}  // namespace

// ---- Data zone references shared by the conventional and trunking headers.

int CZoneManage::SetDataZoneReference(int zone, std::span<std::uint8_t> header, std::size_t pair,
                                      int number, int type, bool fromList) {
    // Clearing the zone clears the channel as well, since a channel number means nothing without
    // its zone.
    if (number == kNoneItem) {
        header[pair] = kNoneByte;
        header[pair + 1] = kNoneByte;
        return 1;
    }
    const int dataZone = number - 1;
    // A choice from the list only has to exist. Typed or imported numbers get the full test: the
    // zone must be able to carry this data type and, unless it is the zone being edited, must not
    // have a subtype.
    const bool accepted = fromList ? IsZonePresent(dataZone)
                                   : CanBeDataZone(dataZone, type) &&
                                         (dataZone == zone || IsNonSubtypeZone(dataZone));
    // A refusal keeps the stored zone but drops its channel, so a return of 0 doesn't mean that
    // the header is unchanged.
    if (!accepted) {
        header[pair + 1] = kNoneByte;
        return 0;
    }
    // The channel belongs to the old zone and is dropped when the zone changes. From a pair of 3
    // and 12, number 5 gives 5 with no channel, while entering 3 again keeps 12.
    if (header[pair] != number) {
        header[pair] = static_cast<std::uint8_t>(number);
        header[pair + 1] = kNoneByte;
    }
    return 1;
}

// Sets the second byte of a pair whose first byte SetDataZoneReference has stored, so the zone has
// to be set before the channel. The rule says whether the target's kind and mode are examined and
// whether the target is marked as a data channel.
int CZoneManage::SetDataChannelReference(std::span<std::uint8_t> header, std::size_t pair,
                                         int number, const DataChannelRule& rule) {
    if (number == kNoneItem) {
        header[pair + 1] = kNoneByte;
        return 1;
    }
    // Without a zone there is nothing to look the channel up in, so the number is refused and the
    // header stays as it was.
    if (header[pair] == kNoneByte) {
        return 0;
    }
    const int dataZone = header[pair] - 1;
    const int channel = number - 1;
    bool accepted = IsChannelPresent(dataZone, channel);
    if (rule.checkKind) {
        switch (GetZoneKind(dataZone)) {
            case kKindConv:
                accepted = (Word(GetConvChannel(dataZone, channel), kChannelModeWord) & 0x3) ==
                           static_cast<std::uint16_t>(rule.mode);
                break;
            case kKindTrunk:
                break;
            default:
                accepted = accepted && rule.otherKinds;
                break;
        }
    }
    if (!accepted) {
        return 0;
    }
    header[pair + 1] = static_cast<std::uint8_t>(number);
    // The chosen record is switched to data as well, so this setter can change another zone's
    // record besides the header it was given.
    if (rule.mark) {
        MarkDataChannel(dataZone, channel);
    }
    return 1;
}

// The table holds one byte per zone with a one-based channel or GID of that same zone. A refused
// number leaves the old entry in place, unlike a refused data zone.
int CZoneManage::SetHomeReference(int zone, int number, int maximum) {
    const std::span<std::uint8_t> home = CommonTable(kHomeChannelTable, kHomeChannelTableSize);
    if (number == kNoneItem) {
        SetTableByte(home, zone, kNoneByte);
        return 1;
    }
    // The two kinds of zone differ only in the maximum passed in, 100 for conventional and 250 for
    // trunking zones.
    if (!InRange(number, 1, maximum) || !IsChannelPresent(zone, number - 1)) {
        return 0;
    }
    SetTableByte(home, zone, static_cast<std::uint8_t>(number));
    return 1;
}

// ---- Conventional zones.

int CZoneManage::SetConvZoneFieldText(std::string text, int zone, int field) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    const bool none = IsNoneText(text);
    // A number out of range is pulled to the limit, not rejected: 300 typed as a data zone becomes
    // 128, and zone 128 is then validated like any other entry.
    const auto number = [&text, none](int maximum) {
        return none ? kNoneItem : Clamped(text, 1, maximum);
    };
    switch (field) {
        case kConvFieldName:
            // Trailing spaces are taken off before the name is turned into its fixed-length bytes.
            CCommon::TrimRightSpaces(text);
            StoreName(header.subspan(kHeaderName, kNameLength),
                      NameBytes<kNameLength>(text, false));
            return 1;
        case kConvFieldDataZone:
            return SetDataZoneReference(zone, header, kConvDataZone, number(kMaxZoneNumber),
                                        kDataZoneType, false);
        case kConvFieldDataChannel:
            return SetDataChannelReference(header, kConvDataZone, number(kMaxRecordNumber),
                                           {true, kModeAnalog, true, true});
        case kConvFieldNxdnDataZone:
            return SetDataZoneReference(zone, header, kConvNxdnDataZone, number(kMaxZoneNumber),
                                        kNxdnDataZoneType, false);
        case kConvFieldNxdnDataChannel:
            return SetDataChannelReference(header, kConvNxdnDataZone, number(kMaxRecordNumber),
                                           {true, kModeNxdn, true, false});
        case kConvFieldHomeChannel:
            return SetHomeReference(zone, number(kMaxHomeChannel), kMaxHomeChannel);
        case kConvFieldTot: {
            // The upper limit depends on the model: 600 with the long time-out, otherwise 300.
            // StepConvZoneTimer has to use the same choice, or the spin buttons and the text field
            // would disagree.
            const int maximum = CRadioModel::Instance().HasLongTot() ? kMaxLongTot : kMaxTot;
            SetWord(header, kConvTot,
                    static_cast<std::uint16_t>(Clamped(text, kMinTot, maximum, kTotStep)));
            return 1;
        }
        case kConvFieldPreAlert:
        case kConvFieldRekey:
        case kConvFieldReset: {
            // The three timers are consecutive 16-bit words, so reset, with index 2, lies 4 bytes
            // after pre-alert.
            const std::size_t offset =
                kConvTotPreAlert + 2 * static_cast<std::size_t>(TimerIndex(field));
            // Zero has to be caught here, because the clamp below starts at 1 and would turn a
            // typed 0 into the shortest time instead of off.
            const bool off = text.empty() || text == Text(kTimerOffText) || ParsedNumber(text) == 0;
            SetWord(header, offset,
                    off ? kNoneWord
                        : static_cast<std::uint16_t>(Clamped(
                              text, 1, kTimerMaxima[static_cast<std::size_t>(TimerIndex(field))])));
            return 1;
        }
        default:
            return 0;
    }
}

// The text goes to code page 932 first, the byte form in which names are stored; imported text can
// enter SetConvZoneFieldText directly.
int CZoneManage::SetConvZoneFieldFromEdit(const QLineEdit& edit, int zone, int field) {
    return SetConvZoneFieldText(Cp932::FromUnicode(edit.text()), zone, field);
}

// Returns -1 for a zone that isn't conventional and 0 for an empty selection or an unknown field.
// References go through the same helpers as typed text, but with the looser rules for list
// choices.
int CZoneManage::SetConvZoneFieldFromCombo(const QComboBox& combo, int zone, int field) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    int item = 0;
    if (SelectedItem(combo, item) == 0) {
        return 0;
    }
    switch (field) {
        case kConvFieldDataZone:
            return SetDataZoneReference(zone, header, kConvDataZone, item, kDataZoneType, true);
        case kConvFieldDataChannel:
            return SetDataChannelReference(header, kConvDataZone, item, {false, 0, false, true});
        case kConvFieldNxdnDataZone:
            return SetDataZoneReference(zone, header, kConvNxdnDataZone, item, kNxdnDataZoneType,
                                        true);
        case kConvFieldNxdnDataChannel:
            return SetDataChannelReference(header, kConvNxdnDataZone, item,
                                           {false, 0, false, false});
        case kConvFieldHomeChannel:
            return SetHomeReference(zone, item, kMaxHomeChannel);
        case kConvFieldDecodeCondition:
            SetByteBits(header[kConvFlags], kDecodeConditionShift, 1, static_cast<unsigned>(item));
            return 1;
        case kConvFieldAudioAnalog:
            SetByteBits(header[kConvFlags], kAudioAnalogShift, 2, static_cast<unsigned>(item));
            return 1;
        case kConvFieldAudioDigital:
            SetByteBits(header[kConvFlags], kAudioDigitalShift, 2, static_cast<unsigned>(item));
            return 1;
        default:
            return 0;
    }
}

// The two header flags are stored inverted, so a tick clears the bit. The result just repeats the
// tick and says nothing about whether the field was known; -1 marks a zone that isn't
// conventional.
int CZoneManage::SetConvZoneCheckField(int zone, int field, bool ticked) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    switch (field) {
        case kConvFieldBclOverride:
            SetByteBit(header[kConvFlags], kBclOverrideShift, !ticked);
            break;
        case kConvFieldScanList:
            SetByteBit(header[kConvFlags], kConvScanListShift, !ticked);
            break;
        case kConvFieldZoneAdd:
            // This flag lives in a common map of all zones, not in the zone's header.
            SetZoneAddFlag(zone, ticked);
            break;
        default:
            break;
    }
    return ticked ? 1 : 0;
}

int CZoneManage::StepConvZoneTimer(int zone, int field, int delta) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    // The time-out has no off value and steps in 15s within its limits, whereas the timers further
    // down also have one.
    if (field == kConvFieldTot) {
        const int maximum = CRadioModel::Instance().HasLongTot() ? kMaxLongTot : kMaxTot;
        SetWord(header, kConvTot,
                static_cast<std::uint16_t>(
                    CCommon::SpinValue(Word(header, kConvTot), maximum, kMinTot, kTotStep, delta)));
        return 1;
    }
    // Guards the array access below: a field outside the three timers would give TimerIndex a
    // value beyond kTimerMaxima.
    if (field < kConvFieldPreAlert || field > kConvFieldReset) {
        return 0;
    }
    const std::size_t offset = kConvTotPreAlert + 2 * static_cast<std::size_t>(TimerIndex(field));
    const int maximum = kTimerMaxima[static_cast<std::size_t>(TimerIndex(field))];
    // Passing kNoneWord as the special value makes off one of the positions the spin buttons can
    // reach, next to the range from 1 to the timer's maximum.
    SetWord(header, offset,
            static_cast<std::uint16_t>(CCommon::SpinValueWithSpecial(Word(header, offset), maximum,
                                                                     1, 1, kNoneWord, delta)));
    return 1;
}

// ---- Persistent group IDs (entries 0-7 of a conventional zone).

int CZoneManage::StorePersistentGid(int zone, int entry, std::uint16_t value) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty() || entry < 0 || entry >= kPersistentGidEntries) {
        return -1;
    }
    // The entries are 16-bit words in a row, so entry 7, the last one, begins 14 bytes after entry
    // 0.
    SetWord(header, kConvPersistentGids + 2 * static_cast<std::size_t>(entry), value);
    return 1;
}

// Returns -1 when the field is disabled, the zone isn't conventional or the entry is outside 0 to
// 7. A result of 0 means that the number names a group ID that isn't set, and the stored entry is
// then kept.
int CZoneManage::SetPersistentGidFromText(std::string text, int zone, int entry, int enabled) {
    if (enabled != 1 || GetConvZoneHeader(zone).empty() || entry < 0 ||
        entry >= kPersistentGidEntries) {
        return -1;
    }
    if (text == Text(kNoneText) || ParsedNumber(text) == 0) {
        return StorePersistentGid(zone, entry, kNoneWord);
    }
    // The upper limit is the length of the group ID list. The number is one-based, so group 1 is
    // tested as index 0 but stored as 1.
    const int gid = Clamped(text, 1, IdListCount(true));
    if (!IsGroupIdSet(gid - 1)) {
        return 0;
    }
    return StorePersistentGid(zone, entry, static_cast<std::uint16_t>(gid));
}

int CZoneManage::StepPersistentGid(std::string text, int zone, int entry, int enabled, int delta) {
    if (enabled != 1 || GetConvZoneHeader(zone).empty() || entry < 0 ||
        entry >= kPersistentGidEntries) {
        return -1;
    }
    // Stepping starts from the text on the screen, not from the stored word, so an edit not yet
    // stored is taken into account.
    int value = IsNoneText(text) ? kNoneWord : ParsedNumber(text);
    const int count = IdListCount(true);
    // Group IDs that aren't set are stepped over: with only 1 and 4 set, going up from 1 passes 2
    // and 3 and stores 4. The try count ends the search when nothing suitable turns up, and off is
    // always a valid stop.
    for (int tries = 0; tries < count; ++tries) {
        value = CCommon::SpinValueWithSpecial(value, count, 1, 1, kNoneWord, delta);
        if (value == kNoneWord || IsGroupIdSet(value - 1)) {
            return StorePersistentGid(zone, entry, static_cast<std::uint16_t>(value));
        }
    }
    return 0;
}

// ---- Signalling types and the subtype.

int CZoneManage::SetConvZoneSignalling(int zone, int value) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty() ||
        (value != kSignallingNone && value != kSignalling10002 && value != kSignalling1000F)) {
        return 0;
    }
    // The signalling takes the low nibble and SetZoneSubtype the high nibble of the same byte, so
    // each writes only its own four bits. Storing the whole byte would lose the other value.
    SetByteBits(header[kHeaderSubtype], 0, 4, static_cast<unsigned>(value & 0x0F));
    SetByteBit(header[kConvFlags], kSignallingFlagShift, (value & kSignallingFlag) != 0);
    // Taking the signalling away can leave option signalling in the zone's channels that no longer
    // fits. The clean-up gets only the zone number, so it runs after the header holds the new
    // value.
    if (value == kSignallingNone) {
        ClearInvalidOptionSignalling(zone);
        ClearUnusableOptionSignalling(zone);
    }
    return 1;
}

int CZoneManage::SetConvZoneSignallingFromCombo(const QComboBox& combo, int zone) {
    int item = 0;
    return SelectedItem(combo, item) == 0 ? 0 : SetConvZoneSignalling(zone, item);
}

int CZoneManage::SetZoneSubtype(int zone, int subtype) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty()) {
        return 0;
    }
    // Only the subtype nibble changes; the signalling in the low nibble and the zone's channels
    // are left alone.
    SetByteBits(header[kHeaderSubtype], 4, 4, static_cast<unsigned>(subtype));
    return 1;
}

// Works like the conventional setter but refuses 0x10002, and its flag lies in the trunking flags
// word instead of a flags byte.
int CZoneManage::SetTrunkZoneSignalling(int zone, int value) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty() || (value != kSignallingNone && value != kSignalling1000F)) {
        return 0;
    }
    SetByteBits(header[kTrunkSignalling], 0, 4, static_cast<unsigned>(value & 0x0F));
    SetWordBits(header, kTrunkFlags, kSignallingFlagShift, 1,
                (value & kSignallingFlag) != 0 ? 1 : 0);
    if (value == kSignallingNone) {
        ClearInvalidOptionSignalling(zone);
        ClearUnusableOptionSignalling(zone);
    }
    return 1;
}

int CZoneManage::SetTrunkZoneSignallingFromCombo(const QComboBox& combo, int zone) {
    int item = 0;
    return SelectedItem(combo, item) == 0 ? 0 : SetTrunkZoneSignalling(zone, item);
}

// ---- Trunking zones.

int CZoneManage::SetTrunkZoneFieldText(std::string text, int zone, int field) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    const bool none = IsNoneText(text);
    switch (field) {
        case kTrunkFieldName:
            StoreName(header.subspan(kHeaderName, kNameLength), NameBytes<kNameLength>(text, true));
            return 1;
        case kTrunkFieldScanWeight:
            // An empty scan weight isn't treated as off: the byte gets whatever the clamp makes of
            // it, within 1 to 8.
            header[kTrunkScanWeight] = static_cast<std::uint8_t>(Clamped(text, 1, kMaxScanWeight));
            return 1;
        case kTrunkFieldDataDelay:
            // Stored as a word: the byte after it goes to 0.
            SetWord(header, kTrunkDataDelay,
                    static_cast<std::uint16_t>(Clamped(text, 0, kMaxDataDelay)));
            return 1;
        case kTrunkFieldTotDispatch:
        case kTrunkFieldTotTelephone:
            SetWord(header,
                    field == kTrunkFieldTotDispatch ? kTrunkTotDispatch : kTrunkTotTelephone,
                    static_cast<std::uint16_t>(Clamped(text, kMinTot, kMaxLongTot, kTotStep)));
            return 1;
        case kTrunkFieldDataZone:
            return SetDataZoneReference(zone, header, kTrunkDataZone,
                                        none ? kNoneItem : Clamped(text, 1, kMaxZoneNumber),
                                        kDataZoneType, false);
        case kTrunkFieldDataGid:
            return SetDataChannelReference(header, kTrunkDataZone,
                                           none ? kNoneItem : Clamped(text, 1, kMaxRecordNumber),
                                           {true, kModeAnalog, false, true});
        case kTrunkFieldHomeGid:
            return SetHomeReference(zone, none ? kNoneItem : Clamped(text, 1, kMaxRecordNumber),
                                    kMaxRecordNumber);
        case kTrunkFieldFixId1:
        case kTrunkFieldFixId2: {
            const bool first = field == kTrunkFieldFixId1;
            const std::size_t id = first ? kTrunkFixId1 : kTrunkFixId2;
            // Emptying a fixed ID resets its whole row. The option byte and the two flag bits must
            // go with it, or settings of the removed ID would remain for the next one entered.
            if (text.empty()) {
                header[id] = kNoneByte;
                header[first ? kTrunkFixIdOption1 : kTrunkFixIdOption2] = kNoneByte;
                header[first ? kTrunkFixFlags1 : kTrunkFixFlags2] |= kFixFlagBits;
                return 1;
            }
            header[id] = static_cast<std::uint8_t>(Clamped(text, 1, kMaxRecordNumber));
            return 1;
        }
        default:
            break;
    }
    if (field < kTrunkFieldBlockFirst || field > kTrunkFieldBlockLast) {
        return 0;
    }
    // Block ID's rows: a start and an end byte each, from +32.
    const bool isStart = (field - kTrunkFieldBlockFirst) % 2 == 0;
    // Both fields of a row lead to the row's start byte. The fourth field, 3 past the first, is an
    // end, so 1 is taken off and the row starts at +2 of the table with its end at +3.
    const std::size_t start =
        kTrunkBlockIdFrom +
        static_cast<std::size_t>(field - kTrunkFieldBlockFirst - (isStart ? 0 : 1));
    const std::size_t end = start + 1;
    // A row can't have an end without a start, so the start must be entered or imported first.
    if (!isStart && header[start] == kNoneByte) {
        return 0;
    }
    // Emptying either field clears the whole row, which keeps half a range from being stored.
    if (text.empty()) {
        header[start] = kNoneByte;
        header[end] = kNoneByte;
        return 1;
    }
    const int number = Clamped(text, 1, kMaxRecordNumber);
    // A new start keeps the end if the range still makes sense. For 10 to 20, a start of 15 gives
    // 15 to 20, but a start of 30 gives 30 to 250.
    if (isStart) {
        header[start] = static_cast<std::uint8_t>(number);
        if (header[end] == kNoneByte || header[end] < number) {
            header[end] = kMaxRecordNumber;
        }
    } else {
        // An end below the start isn't refused but becomes 250: with start 30, typing 12 stores 30
        // to 250, so the start is never greater than the end.
        header[end] = static_cast<std::uint8_t>(number < header[start] ? kMaxRecordNumber : number);
    }
    return 1;
}

int CZoneManage::SetTrunkZoneFieldFromEdit(const QLineEdit& edit, int zone, int field) {
    return SetTrunkZoneFieldText(Cp932::FromUnicode(edit.text()), zone, field);
}

int CZoneManage::SetTrunkZoneFieldFromCombo(const QComboBox& combo, int zone, int field) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    int item = 0;
    if (SelectedItem(combo, item) == 0) {
        return 0;
    }
    const auto value = static_cast<unsigned>(item);
    switch (field) {
        case kTrunkFieldSpacing:
            // The trunking options share one flags word, so each is written as a bit field of its
            // own width and the neighbouring options stay as they are.
            SetWordBits(header, kTrunkFlags, kTrunkSpacingShift, 2, value);
            return 1;
        case kTrunkFieldAudio:
            SetWordBits(header, kTrunkFlags, kTrunkAudioShift, 2, value);
            return 1;
        case kTrunkFieldEncodeType:
            SetWordBits(header, kTrunkFlags, kEncodeTypeShift, 1, value);
            return 1;
        case kTrunkFieldDecodeType:
            SetWordBits(header, kTrunkFlags, kDecodeTypeShift, 1, value);
            return 1;
        case kTrunkFieldDataZone:
            return SetDataZoneReference(zone, header, kTrunkDataZone, item, kDataZoneType, true);
        case kTrunkFieldDataGid:
            return SetDataChannelReference(header, kTrunkDataZone, item, {false, 0, false, true});
        case kTrunkFieldHomeGid:
            return SetHomeReference(zone, item, kMaxRecordNumber);
        case kTrunkFieldFixFlag1:
        case kTrunkFieldFixFlag2:
            // Each fixed ID's flags byte holds two choices, this one in bit 0 and the second in
            // bit 1. They are the two bits that emptying the ID sets again.
            SetByteBits(header[field == kTrunkFieldFixFlag1 ? kTrunkFixFlags1 : kTrunkFixFlags2], 0,
                        1, value);
            return 1;
        case kTrunkFieldFixOption1:
        case kTrunkFieldFixOption2:
            header[field == kTrunkFieldFixOption1 ? kTrunkFixIdOption1 : kTrunkFixIdOption2] =
                static_cast<std::uint8_t>(item);
            return 1;
        case kTrunkFieldFixSecond1:
        case kTrunkFieldFixSecond2:
            SetByteBits(header[field == kTrunkFieldFixSecond1 ? kTrunkFixFlags1 : kTrunkFixFlags2],
                        1, 1, value);
            return 1;
        default:
            return 0;
    }
}

int CZoneManage::SetTrunkZoneCheckField(int zone, int field, bool ticked) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    // Check boxes are stored inverted, so a tick writes 0 into the flag bit. The zone add flag
    // gets the tick itself, because SetZoneAddFlag does its own inversion.
    const unsigned off = ticked ? 0u : 1u;
    switch (field) {
        case kTrunkFieldZoneAdd:
            SetZoneAddFlag(zone, ticked);
            break;
        case kTrunkFieldScanList:
            SetWordBits(header, kTrunkFlags, kTrunkScanListShift, 1, off);
            break;
        case kTrunkFieldAutoTelephone:
            SetWordBits(header, kTrunkFlags, kAutoTelephoneShift, 1, off);
            break;
        case kTrunkFieldTaBcl:
            SetWordBits(header, kTrunkFlags, kTaBclShift, 1, off);
            break;
        case kTrunkFieldTaKey:
            SetWordBits(header, kTrunkFlags, kTaKeyShift, 1, off);
            break;
        default:
            break;
    }
    return ticked ? 1 : 0;
}

int CZoneManage::StepTrunkZoneField(int zone, int field, int delta) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    // The value is stepped from what the header holds, and SpinValue expects the maximum before
    // the minimum. Words need the second helper, since a time-out of up to 600 doesn't fit in a
    // byte.
    const auto stepByte = [&header, delta](std::size_t offset, int minimum, int maximum) {
        header[offset] = static_cast<std::uint8_t>(
            CCommon::SpinValue(header[offset], maximum, minimum, 1, delta));
    };
    const auto stepWord = [&header, delta](std::size_t offset, int minimum, int maximum, int step) {
        SetWord(header, offset,
                static_cast<std::uint16_t>(
                    CCommon::SpinValue(Word(header, offset), maximum, minimum, step, delta)));
    };
    switch (field) {
        case kTrunkFieldScanWeight:
            stepByte(kTrunkScanWeight, 1, kMaxScanWeight);
            return 1;
        case kTrunkFieldDataDelay:
            // The delay is the one field here that may step down to 0; the others start at 1 or
            // 15.
            stepWord(kTrunkDataDelay, 0, kMaxDataDelay, 1);
            return 1;
        case kTrunkFieldTotDispatch:
            stepWord(kTrunkTotDispatch, kMinTot, kMaxLongTot, kTotStep);
            return 1;
        case kTrunkFieldTotTelephone:
            stepWord(kTrunkTotTelephone, kMinTot, kMaxLongTot, kTotStep);
            return 1;
        case kTrunkFieldFixId1:
            stepByte(kTrunkFixId1, 1, kMaxRecordNumber);
            return 1;
        case kTrunkFieldFixId2:
            stepByte(kTrunkFixId2, 1, kMaxRecordNumber);
            return 1;
        default:
            return 0;
    }
}

// ---- Repeaters.

int CZoneManage::SetRepeaterZoneFieldText(std::string text, int zone, int which) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    // A zone that isn't trunking gives kNoneByte here, whereas StepRepeaterZoneField gives -1 for
    // the same case, so callers can't share one test for both.
    if (header.empty()) {
        return kNoneByte;
    }
    if (which == kRepeaterFieldZoneFlag) {
        // The flag is kept inverted: 1 clears the bit.
        SetWordBits(header, kTrunkFlags, kZoneRepeaterShift, 1,
                    Clamped(std::move(text), 0, 1) == 1 ? 0u : 1u);
        return 1;
    }
    if (which == kRepeaterFieldZoneNumber) {
        // The number is only clamped to 1 to 20, and nothing here asks whether that repeater
        // exists. It can therefore be entered before the repeater; CheckZoneRepeaterNumbers
        // reports one that is still absent.
        header[kTrunkHomeRepeater] =
            static_cast<std::uint8_t>(Clamped(std::move(text), 1, kMaxRepeaterNumber));
        return 1;
    }
    return 0;
}

int CZoneManage::SetRepeaterZoneFieldFromEdit(const QLineEdit& edit, int zone, int which) {
    return SetRepeaterZoneFieldText(Cp932::FromUnicode(edit.text()), zone, which);
}

int CZoneManage::StepRepeaterZoneField(int zone, int which, int delta) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    // The flag has just two states, so each step flips it and the size and sign of delta don't
    // matter.
    if (which == kRepeaterFieldZoneFlag) {
        SetWordBits(header, kTrunkFlags, kZoneRepeaterShift, 1,
                    WordBits(header, kTrunkFlags, kZoneRepeaterShift) == 0 ? 1u : 0u);
        return 1;
    }
    if (which == kRepeaterFieldZoneNumber) {
        header[kTrunkHomeRepeater] = static_cast<std::uint8_t>(
            CCommon::SpinValue(header[kTrunkHomeRepeater], kMaxRepeaterNumber, 1, 1, delta));
        return 1;
    }
    return 0;
}

// Reads the receive frequency from the record, so the caller must store that first. The result
// goes through text to be converted by the same path as a typed frequency.
void CZoneManage::DeriveRepeaterTxFrequency(std::span<std::uint8_t> record) const {
    if (record.size() < kRepeaterRecordSize) {
        return;
    }
    std::string text;
    const double offset = CRadioModel::Instance().HasRepeaterTxOffset45() ? kRepeaterTxOffset45Mhz
                                                                          : kRepeaterTxOffsetMhz;
    CFrequency::FormatOffsetFrequency(Dword(record, kRepeaterRx), offset, text);
    const CNetFrequency& frequency = CNetFrequency::Instance();
    // The range result isn't used, so a derived frequency outside the range raises no warning.
    frequency.CheckFrequencyRange(text, CFrequency::kTransmit, 0);
    std::uint32_t hz = kNoneDword;
    // If the text can't be converted, the transmit frequency already in the record is kept.
    if (frequency.TextToHz(text, hz, CRadioModel::Instance().GetBand()) >= 0) {
        SetDword(record, kRepeaterTx, hz);
    }
}

// Recomputes the selected flags from the stored receive frequency, so it too must run after that
// is written. The flags are inverted: a set bit means off.
void CZoneManage::UpdateRepeaterRangeFlags(std::span<std::uint8_t> record, unsigned which) const {
    if (record.size() < kRepeaterRecordSize) {
        return;
    }
    const CRadioModel& model = CRadioModel::Instance();
    const std::uint32_t rx = Dword(record, kRepeaterRx);
    std::uint8_t& flags = record[kRepeaterFlags];
    if ((which & kRangeTransceiver) != 0) {
        SetByteBit(flags, kTransceiverFlagShift, !IsBeatShiftFrequency(rx, 0));
    }
    if ((which & kRangeTvu) != 0) {
        // Without the option the TVU flag is forced off whatever the frequency is, even with the
        // keep bit. With the option, the keep bit leaves the present flag alone, and otherwise the
        // frequency decides.
        if (!model.HasOptionType(kTvuOptionType)) {
            SetByteBit(flags, kTvuFlagShift, true);
        } else if ((which & kRangeKeepTvu) == 0) {
            SetByteBit(flags, kTvuFlagShift, !IsBeatShiftFrequency(rx, 1));
        }
    }
    if ((which & kRangeKrm) != 0) {
        // No model of this build has a range for the module: its flag stays off.
        if (!model.HasKrmModuleRange() || (which & kRangeKeepKrm) == 0) {
            SetByteBit(flags, kKrmFlagShift, true);
        }
    }
}

// Stores a typed or imported frequency and creates or deletes the repeater on the way. It returns
// 1 for a stored frequency, 0 for a deletion or for text that couldn't be converted, and otherwise
// a refusal or limit code.
int CZoneManage::SetRepeaterFrequencyText(std::string text, int zone, int repeater, int field,
                                          bool showMessages, QWidget* owner) {
    if ((field != kRepeaterFieldRx && field != kRepeaterFieldTx) || !IsValidZone(zone) ||
        repeater < 0 || repeater > kMaxRepeaterIndex) {
        return kRefused;
    }
    SetOwnerWindow(owner);
    // Emptying either frequency deletes the whole repeater, not just that field.
    if (text.empty()) {
        if (!HasRepeater(zone, repeater)) {
            return kRefused;
        }
        DeleteRepeater(zone, repeater);
        return 0;
    }
    if (!HasRepeater(zone, repeater)) {
        // Only a receive frequency can create a repeater. An import must therefore bring receive
        // before transmit.
        if (field == kRepeaterFieldTx) {
            return kRefused;
        }
        const int inserted = InsertRepeater(zone, repeater);
        // These two results are passed on unchanged so that the caller can tell lack of space from
        // the total limit, even when showMessages is off and nothing is displayed.
        if (inserted == kRefused || inserted == kTotalLimitReached) {
            if (showMessages) {
                inserted == kRefused ? ShowNoSpaceMessage(GetOwnerWindow())
                                     : ShowTotalLimitMessage(GetOwnerWindow());
            }
            return inserted;
        }
        if (inserted != kDone) {
            return kRefused;  // a full zone or one that is not trunking
        }
        GetRepeaterRecord(zone, repeater)[kRepeaterFlags] |= kNewRepeaterFlags;
    }
    // The record is fetched only now because it may have been inserted just above; a span taken
    // earlier would have been empty.
    const std::span<std::uint8_t> record = GetRepeaterRecord(zone, repeater);
    const CNetFrequency& frequency = CNetFrequency::Instance();
    const int direction = field == kRepeaterFieldTx ? CFrequency::kTransmit : CFrequency::kReceive;
    // A frequency out of range only brings up a warning, and the conversion and storing below
    // still go ahead.
    if (frequency.CheckFrequencyRange(text, direction, 0) == 0 && showMessages) {
        CFrequency::ShowOutOfRangeWarning(GetOwnerWindow(), direction);
    }
    std::uint32_t hz = kNoneDword;
    const bool converted = frequency.TextToHz(text, hz, CRadioModel::Instance().GetBand()) >= 0;
    // A failed conversion stores the unset value, whatever TextToHz left in hz, so the old
    // frequency is not kept.
    if (!converted) {
        hz = kNoneDword;
    }
    // Entering receive also replaces the transmit frequency and the range flags. A transmit
    // frequency of the user's own has to be entered afterwards, and that leaves receive and the
    // flags as they are.
    if (field == kRepeaterFieldRx) {
        SetDword(record, kRepeaterRx, hz);
        DeriveRepeaterTxFrequency(record);
        UpdateRepeaterRangeFlags(record, kRangeTransceiver | kRangeTvu | kRangeKrm);
    } else {
        SetDword(record, kRepeaterTx, hz);
    }
    return converted ? 1 : 0;
}

int CZoneManage::SetRepeaterFieldFromEdit(const QLineEdit& edit, int zone, int repeater, int field,
                                          bool showMessages) {
    return SetRepeaterFrequencyText(Cp932::FromUnicode(edit.text()), zone, repeater, field,
                                    showMessages, edit.parentWidget());
}

int CZoneManage::SetRepeaterFieldValue(int zone, int repeater, int field, int value) {
    const std::span<std::uint8_t> record = GetRepeaterRecord(zone, repeater);
    if (record.empty()) {
        return kRefused;
    }
    // Maps each flag field to its bit in the flags byte. A field not in the table changes nothing,
    // yet the function still returns 1 for an existing repeater.
    static constexpr std::array<std::pair<int, int>, 4> kFlagBits{{{kRepeaterFieldTelephone, 0},
                                                                   {kRepeaterFieldTransceiver, 1},
                                                                   {kRepeaterFieldTvu, 2},
                                                                   {kRepeaterFieldKrm, 3}}};
    for (const auto& [flagField, shift] : kFlagBits) {
        if (flagField == field) {
            SetByteBit(record[kRepeaterFlags], shift, value != 0);
        }
    }
    return 1;
}

int CZoneManage::SetRepeaterFieldFromCombo(const QComboBox& combo, int zone, int repeater,
                                           int field) {
    int item = 0;
    return SelectedItem(combo, item) == 0 ? 0 : SetRepeaterFieldValue(zone, repeater, field, item);
}

// Inverts the tick, as the flags are stored with 1 for off: a ticked box writes 0.
int CZoneManage::SetRepeaterCheckField(int zone, int repeater, int field, bool ticked) {
    return SetRepeaterFieldValue(zone, repeater, field, ticked ? 0 : 1);
}

// Sends imported text to the setter of its field. Zone fields ignore the repeater number, and of
// the four flags only the telephone one can be imported; the others are refused.
int CZoneManage::ImportRepeaterFieldText(std::string text, int zone, int repeater, int field) {
    if (!IsValidZone(zone)) {
        return kRefused;
    }
    switch (field) {
        case kRepeaterFieldZoneFlag:
        case kRepeaterFieldZoneNumber:
            return SetRepeaterZoneFieldText(std::move(text), zone, field);
        case kRepeaterFieldRx:
        case kRepeaterFieldTx:
            // An import shows no message boxes, so trouble is visible only in the result.
            return SetRepeaterFrequencyText(std::move(text), zone, repeater, field, false, nullptr);
        case kRepeaterFieldTelephone: {
            std::vector<int> numbers;
            std::vector<int> values;
            GetRepeaterFieldChoices(field, numbers, values);
            // The text must match one of the choices in the current language. The two lists run in
            // parallel, so the position found in numbers picks the value to store.
            const int found = CCommon::FindLanguageTextIndex(text, numbers);
            return found < 0 ? kRefused
                             : SetRepeaterFieldValue(zone, repeater, field,
                                                     values[static_cast<std::size_t>(found)]);
        }
        default:
            return kRefused;
    }
}

// ---- Zones.

int CZoneManage::ChangeZoneKind(int zone, int kind, bool force) {
    // Returns 0 when the user declines, and force skips the question. The messages for lack of
    // space or the total limit appear even with force.
    if (!force && ConfirmZoneKindChange(zone, kind) != 1) {
        return 0;
    }
    const int result = ResetZone(zone, kind);
    if (result == kRefused) {
        ShowNoSpaceMessage(GetOwnerWindow());
    } else if (result == kTotalLimitReached) {
        ShowTotalLimitMessage(GetOwnerWindow());
    }
    return result;
}

// The given kind must be the zone's real kind, otherwise the call is refused. This keeps a screen
// for one kind from changing the scan list of a zone that has since become another.
int CZoneManage::SetZoneScanListEntry(int zone, int kind, int otherZone, bool inList) {
    bool matches = false;
    switch (kind) {
        case kKindTrunk:
            matches = !GetTrunkZoneHeader(zone).empty();
            break;
        case kKindConv:
            matches = !GetConvZoneHeader(zone).empty();
            break;
        case kKindLu:
            matches = !GetLuZoneHeader(zone).empty();
            break;
        default:
            break;
    }
    if (!matches || !IsValidZone(otherZone)) {
        return kRefused;
    }
    SetScanListBit(zone, otherZone, inList);
    return 1;
}

int CZoneManage::SetZoneAddFlag(int zone, bool added) {
    // The map is inverted, a set bit meaning that the zone is not added. The result is 0 if the
    // bit couldn't be set, for example in a missing table.
    return SetMapBit(CommonTable(kZoneAddMap, kZoneAddMapSize), zone, !added) ? 1 : 0;
}

// Clears the "data off" bit of a GID or a conventional channel and keeps the other bits of its
// word. Zones of other kinds have no such bit and count as done; a missing record is refused.
int CZoneManage::MarkDataChannel(int zone, int channel) {
    switch (GetZoneKind(zone)) {
        case kKindTrunk: {
            const std::span<std::uint8_t> record = GetGidRecord(zone, channel);
            if (record.empty()) {
                return kRefused;
            }
            SetWord(record, kGidFlagsWord,
                    static_cast<std::uint16_t>(Word(record, kGidFlagsWord) & ~kTrunkDataOffBit));
            return 1;
        }
        case kKindConv: {
            const std::span<std::uint8_t> record = GetConvChannel(zone, channel);
            if (record.empty()) {
                return kRefused;
            }
            SetWord(record, kChannelModeWord,
                    static_cast<std::uint16_t>(Word(record, kChannelModeWord) & ~kConvDataOffBit));
            return 1;
        }
        default:
            return 1;
    }
}

// ---- Manager state.

std::uint8_t CZoneManage::SetCurrentZoneType(std::uint8_t marker) {
    // kNoneByte changes nothing, so passing it is the way to read the current type.
    if (marker != kNoneByte) {
        currentZoneType_ = marker;
    }
    return currentZoneType_;
}

std::uint8_t CZoneManage::SetCurrentZoneSubtype(std::uint8_t subtype, std::uint8_t marker) {
    if (marker != kNoneByte) {
        // Only a conventional zone has a subtype. With any other marker the given subtype is
        // ignored and the state goes back to kNoSubtype, so none is carried over from the zone
        // before.
        currentZoneSubtype_ = marker == kConvMarker ? subtype : kNoSubtype;
    }
    return currentZoneSubtype_;
}

void CZoneManage::SetPowerConf(bool on) {
    powerConf_ = on;
}

void CZoneManage::SetSignalConf(bool on) {
    signalConf_ = on;
}

void CZoneManage::SetEncryptionConf(bool on) {
    encryptionConf_ = on;
}

void CZoneManage::SetMultiConf(bool on) {
    multiConf_ = on;
}

void CZoneManage::SetSelcallConf(bool on) {
    selcallConf_ = on;
}

// ---- Accessors.

std::span<std::uint8_t> CZoneManage::GetChannelRecord(int zone, int record) {
    // The record's length depends on the kind of zone, so callers must know the kind before they
    // use fixed offsets. A record that isn't found gives an empty span.
    const std::size_t offset = FindChannel(zone, record);
    return offset == kNoOffset ? std::span<std::uint8_t>{}
                               : RecordAt(offset, RecordSize(GetZoneKind(zone)));
}

std::span<std::uint8_t> CZoneManage::GetRecordPointer(std::size_t offset) {
    return GetImagePointer(offset);
}

std::span<std::uint8_t> CZoneManage::GetChannelRanEntry(int zone, int channel) {
    // The presence test comes first because the entry is reached through the channel's global
    // index, which is only meaningful for an existing channel.
    if (GetConvChannel(zone, channel).empty()) {
        return {};
    }
    return RanEntryOf(GetGlobalChannelIndex(zone, channel));
}

std::span<std::uint8_t> CZoneManage::GetZoneHeaderAndKind(int zone, int& kind) {
    const std::span<std::uint8_t> header = ZoneHeader(zone);
    // Set before the early return, so the caller's variable is defined for an absent zone too. A
    // header with an unknown marker is still returned, with kKindNone, so a non-empty span alone
    // doesn't prove a known kind.
    kind = kKindNone;
    if (header.empty()) {
        return {};
    }
    switch (header[kHeaderMarker]) {
        case kConvMarker:
            kind = kKindConv;
            break;
        case kTrunkMarker:
            kind = kKindTrunk;
            break;
        case kLuMarker:
            kind = kKindLu;
            break;
        default:
            break;
    }
    return header;
}
