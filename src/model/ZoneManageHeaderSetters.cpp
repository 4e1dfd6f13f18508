// The back ends of the zone screens: the header fields of conventional and trunking zones, the
// LTR repeaters with their frequency entry, the zone-level operations and the manager's state.

#include <QComboBox>
#include <QLineEdit>

#include <array>

#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "platform/Cp932.h"
#include "ui/Common.h"
#include "ui/Frequency.h"
#include "ui/Language.h"
#include "ui/NetFrequency.h"

using namespace zone_field_bits;

namespace {

// Conventional zone header fields.
constexpr int kConvNameField = 0;
constexpr int kConvDataZoneField = 1;
constexpr int kConvDataChannelField = 2;
constexpr int kConvNxdnZoneField = 3;
constexpr int kConvNxdnChannelField = 4;
constexpr int kConvHomeField = 5;
constexpr int kConvDecodeConditionField = 6;
constexpr int kConvAudioAnalogField = 7;
constexpr int kConvAudioDigitalField = 8;
constexpr int kConvTotField = 9;
constexpr int kConvPreAlertField = 10;
constexpr int kConvRekeyField = 11;
constexpr int kConvResetField = 12;
constexpr int kConvBclOverrideField = 13;
constexpr int kConvZoneAddField = 14;
constexpr int kConvScanListField = 15;

// Trunking zone header fields.
constexpr int kTrunkNameField = 0;
constexpr int kTrunkScanWeightField = 1;
constexpr int kTrunkSpacingField = 2;
constexpr int kTrunkDataZoneField = 3;
constexpr int kTrunkDataGidField = 4;
constexpr int kTrunkDataDelayField = 5;
constexpr int kTrunkHomeGidField = 6;
constexpr int kTrunkTotDispatchField = 7;
constexpr int kTrunkTotTelephoneField = 8;
constexpr int kTrunkAudioField = 9;
constexpr int kTrunkEncodeTypeField = 10;
constexpr int kTrunkDecodeTypeField = 11;
constexpr int kTrunkZoneAddField = 12;
constexpr int kTrunkScanListField = 13;
constexpr int kTrunkAutoTelephoneField = 15;
constexpr int kTrunkTaBclField = 16;
constexpr int kTrunkTaKeyField = 17;
constexpr int kTrunkFixId1Field = 22;
constexpr int kTrunkFixId2Field = 23;
constexpr int kTrunkFixFlag1Field = 24;
constexpr int kTrunkFixFlag2Field = 25;
constexpr int kTrunkFixOption1Field = 26;
constexpr int kTrunkFixOption2Field = 27;
constexpr int kTrunkFixSecond1Field = 28;
constexpr int kTrunkFixSecond2Field = 29;
constexpr int kTrunkBlockFirstField = 30;
constexpr int kTrunkBlockLastField = 35;

// Bits of conventional +44 and trunking word +46.
constexpr int kAudioAnalogShift = 0;
constexpr int kAudioDigitalShift = 2;
constexpr int kDecodeConditionShift = 4;
constexpr int kConvScanListShift = 5;
constexpr int kBclOverrideShift = 6;
constexpr int kSignallingFlagShift = 7;
constexpr int kTrunkSpacingShift = 0;
constexpr int kTrunkScanListShift = 2;
constexpr int kTaBclShift = 3;
constexpr int kTaKeyShift = 4;
constexpr int kEncodeTypeShift = 5;
constexpr int kDecodeTypeShift = 6;
constexpr int kTrunkAudioShift = 8;
constexpr int kAutoTelephoneShift = 10;
constexpr int kZoneRepeaterShift = 11;
constexpr std::size_t kTrunkFixFlags1 = 44;
constexpr std::size_t kTrunkFixFlags2 = 45;
constexpr std::uint8_t kFixFlagBits = 0x03;

// Repeaters.
constexpr int kRepeaterZoneFlag = 0;
constexpr int kRepeaterZoneNumber = 1;
constexpr int kRepeaterRxField = 3;
constexpr int kRepeaterTxField = 4;
constexpr int kRepeaterTelephoneField = 5;
constexpr int kRepeaterTransceiverField = 7;
constexpr int kRepeaterTvuField = 8;
constexpr int kRepeaterKrmField = 9;
constexpr std::size_t kRepeaterRx = 4;
constexpr std::size_t kRepeaterTx = 8;
constexpr std::size_t kRepeaterFlags = 12;
constexpr std::uint8_t kNewRepeaterFlags = 0x0F;
constexpr int kTransceiverFlagShift = 1;
constexpr int kTvuFlagShift = 2;
constexpr int kKrmFlagShift = 3;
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
constexpr std::array<int, 3> kTimerMaxima{10, 60, 15};  // pre-alert, rekey, reset
constexpr int kMaxScanWeight = 8;
constexpr int kMaxDataDelay = 100;
constexpr int kMaxRepeaterNumber = 20;
constexpr int kPersistentGidEntries = 8;
constexpr int kDataZoneType = 5;
constexpr int kNxdnDataZoneType = 6;
constexpr int kModeNxdn = 0;
constexpr int kModeAnalog = 1;
constexpr int kNoneItem = 255;
constexpr int kNoneText = 10029001;
constexpr int kTimerOffText = 10029020;

constexpr int kSignallingNone = 15;
constexpr int kSignalling10002 = 0x10002;
constexpr int kSignalling1000F = 0x1000F;
constexpr int kSignallingFlag = 0x10000;

constexpr std::uint16_t kTrunkDataOffBit = 1u << 6;  // GID word +28
constexpr std::uint16_t kConvDataOffBit = 1u << 12;  // channel word +60
constexpr std::size_t kGidFlagsWord = 28;

std::string Text(int number) {
    return CLanguage::Instance().GetText(number);
}

bool IsNoneText(const std::string& text) {
    return text.empty() || text == Text(kNoneText);
}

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

int SelectedItem(const QComboBox& combo, int& item) {
    const int selected = combo.currentIndex();
    if (selected < 0) {
        return 0;
    }
    item = combo.itemData(selected).toInt();
    return 1;
}

int TimerIndex(int field) {
    return field - kConvPreAlertField;
}

}  // namespace

// ---- Data zone references shared by the conventional and trunking headers.

int CZoneManage::SetDataZoneReference(int zone, std::span<std::uint8_t> header, std::size_t pair,
                                      int number, int type, bool fromList) {
    if (number == kNoneItem) {
        header[pair] = kNoneByte;
        header[pair + 1] = kNoneByte;
        return 1;
    }
    const int dataZone = number - 1;
    const bool accepted = fromList ? IsZonePresent(dataZone)
                                   : CanBeDataZone(dataZone, type) &&
                                         (dataZone == zone || IsNonSubtypeZone(dataZone));
    if (!accepted) {
        header[pair + 1] = kNoneByte;
        return 0;
    }
    if (header[pair] != number) {
        header[pair] = static_cast<std::uint8_t>(number);
        header[pair + 1] = kNoneByte;
    }
    return 1;
}

int CZoneManage::SetDataChannelReference(std::span<std::uint8_t> header, std::size_t pair,
                                         int number, const DataChannelRule& rule) {
    if (number == kNoneItem) {
        header[pair + 1] = kNoneByte;
        return 1;
    }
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
    if (rule.mark) {
        MarkDataChannel(dataZone, channel);
    }
    return 1;
}

int CZoneManage::SetHomeReference(int zone, int number, int maximum) {
    const std::span<std::uint8_t> home = CommonTable(kHomeChannelTable, kHomeChannelTableSize);
    if (number == kNoneItem) {
        SetTableByte(home, zone, kNoneByte);
        return 1;
    }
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
    const auto number = [&text, none](int maximum) {
        return none ? kNoneItem : Clamped(text, 1, maximum);
    };
    switch (field) {
        case kConvNameField:
            CCommon::TrimRightSpaces(text);
            StoreName(header.subspan(kHeaderName, kNameLength),
                      NameBytes<kNameLength>(text, false));
            return 1;
        case kConvDataZoneField:
            return SetDataZoneReference(zone, header, kConvDataZone, number(kMaxZoneNumber),
                                        kDataZoneType, false);
        case kConvDataChannelField:
            return SetDataChannelReference(header, kConvDataZone, number(kMaxRecordNumber),
                                           {true, kModeAnalog, true, true});
        case kConvNxdnZoneField:
            return SetDataZoneReference(zone, header, kConvNxdnDataZone, number(kMaxZoneNumber),
                                        kNxdnDataZoneType, false);
        case kConvNxdnChannelField:
            return SetDataChannelReference(header, kConvNxdnDataZone, number(kMaxRecordNumber),
                                           {true, kModeNxdn, true, false});
        case kConvHomeField:
            return SetHomeReference(zone, number(kMaxHomeChannel), kMaxHomeChannel);
        case kConvTotField: {
            const int maximum = CRadioModel::Instance().HasLongTot() ? kMaxLongTot : kMaxTot;
            SetWord(header, kConvTot,
                    static_cast<std::uint16_t>(Clamped(text, kMinTot, maximum, kTotStep)));
            return 1;
        }
        case kConvPreAlertField:
        case kConvRekeyField:
        case kConvResetField: {
            const std::size_t offset =
                kConvTotPreAlert + 2 * static_cast<std::size_t>(TimerIndex(field));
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

int CZoneManage::SetConvZoneFieldFromEdit(const QLineEdit& edit, int zone, int field) {
    return SetConvZoneFieldText(Cp932::FromUnicode(edit.text()), zone, field);
}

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
        case kConvDataZoneField:
            return SetDataZoneReference(zone, header, kConvDataZone, item, kDataZoneType, true);
        case kConvDataChannelField:
            return SetDataChannelReference(header, kConvDataZone, item, {false, 0, false, true});
        case kConvNxdnZoneField:
            return SetDataZoneReference(zone, header, kConvNxdnDataZone, item, kNxdnDataZoneType,
                                        true);
        case kConvNxdnChannelField:
            return SetDataChannelReference(header, kConvNxdnDataZone, item,
                                           {false, 0, false, false});
        case kConvHomeField:
            return SetHomeReference(zone, item, kMaxHomeChannel);
        case kConvDecodeConditionField:
            SetByteBits(header[kConvFlags], kDecodeConditionShift, 1, static_cast<unsigned>(item));
            return 1;
        case kConvAudioAnalogField:
            SetByteBits(header[kConvFlags], kAudioAnalogShift, 2, static_cast<unsigned>(item));
            return 1;
        case kConvAudioDigitalField:
            SetByteBits(header[kConvFlags], kAudioDigitalShift, 2, static_cast<unsigned>(item));
            return 1;
        default:
            return 0;
    }
}

int CZoneManage::SetConvZoneCheckField(int zone, int field, bool ticked) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    switch (field) {
        case kConvBclOverrideField:
            SetByteBit(header[kConvFlags], kBclOverrideShift, !ticked);
            break;
        case kConvScanListField:
            SetByteBit(header[kConvFlags], kConvScanListShift, !ticked);
            break;
        case kConvZoneAddField:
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
    if (field == kConvTotField) {
        const int maximum = CRadioModel::Instance().HasLongTot() ? kMaxLongTot : kMaxTot;
        SetWord(header, kConvTot,
                static_cast<std::uint16_t>(
                    CCommon::SpinValue(Word(header, kConvTot), maximum, kMinTot, kTotStep, delta)));
        return 1;
    }
    if (field < kConvPreAlertField || field > kConvResetField) {
        return 0;
    }
    const std::size_t offset = kConvTotPreAlert + 2 * static_cast<std::size_t>(TimerIndex(field));
    const int maximum = kTimerMaxima[static_cast<std::size_t>(TimerIndex(field))];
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
    SetWord(header, kConvPersistentGids + 2 * static_cast<std::size_t>(entry), value);
    return 1;
}

int CZoneManage::SetPersistentGidFromText(std::string text, int zone, int entry, int enabled) {
    if (enabled != 1 || GetConvZoneHeader(zone).empty() || entry < 0 ||
        entry >= kPersistentGidEntries) {
        return -1;
    }
    if (text == Text(kNoneText) || ParsedNumber(text) == 0) {
        return StorePersistentGid(zone, entry, kNoneWord);
    }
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
    int value = IsNoneText(text) ? kNoneWord : ParsedNumber(text);
    const int count = IdListCount(true);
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
    SetByteBits(header[kHeaderSubtype], 0, 4, static_cast<unsigned>(value & 0x0F));
    SetByteBit(header[kConvFlags], kSignallingFlagShift, (value & kSignallingFlag) != 0);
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
    SetByteBits(header[kHeaderSubtype], 4, 4, static_cast<unsigned>(subtype));
    return 1;
}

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
        case kTrunkNameField:
            StoreName(header.subspan(kHeaderName, kNameLength), NameBytes<kNameLength>(text, true));
            return 1;
        case kTrunkScanWeightField:
            header[kTrunkScanWeight] = static_cast<std::uint8_t>(Clamped(text, 1, kMaxScanWeight));
            return 1;
        case kTrunkDataDelayField:
            // Stored as a word: the byte after it goes to 0.
            SetWord(header, kTrunkDataDelay,
                    static_cast<std::uint16_t>(Clamped(text, 0, kMaxDataDelay)));
            return 1;
        case kTrunkTotDispatchField:
        case kTrunkTotTelephoneField:
            SetWord(header,
                    field == kTrunkTotDispatchField ? kTrunkTotDispatch : kTrunkTotTelephone,
                    static_cast<std::uint16_t>(Clamped(text, kMinTot, kMaxLongTot, kTotStep)));
            return 1;
        case kTrunkDataZoneField:
            return SetDataZoneReference(zone, header, kTrunkDataZone,
                                        none ? kNoneItem : Clamped(text, 1, kMaxZoneNumber),
                                        kDataZoneType, false);
        case kTrunkDataGidField:
            return SetDataChannelReference(header, kTrunkDataZone,
                                           none ? kNoneItem : Clamped(text, 1, kMaxRecordNumber),
                                           {true, kModeAnalog, false, true});
        case kTrunkHomeGidField:
            return SetHomeReference(zone, none ? kNoneItem : Clamped(text, 1, kMaxRecordNumber),
                                    kMaxRecordNumber);
        case kTrunkFixId1Field:
        case kTrunkFixId2Field: {
            const bool first = field == kTrunkFixId1Field;
            const std::size_t id = first ? kTrunkFixId1 : kTrunkFixId2;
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
    if (field < kTrunkBlockFirstField || field > kTrunkBlockLastField) {
        return 0;
    }
    // Block ID's rows: a start and an end byte each, from +32.
    const bool isStart = (field - kTrunkBlockFirstField) % 2 == 0;
    const std::size_t start =
        kTrunkBlockIdFrom +
        static_cast<std::size_t>(field - kTrunkBlockFirstField - (isStart ? 0 : 1));
    const std::size_t end = start + 1;
    if (!isStart && header[start] == kNoneByte) {
        return 0;
    }
    if (text.empty()) {
        header[start] = kNoneByte;
        header[end] = kNoneByte;
        return 1;
    }
    const int number = Clamped(text, 1, kMaxRecordNumber);
    if (isStart) {
        header[start] = static_cast<std::uint8_t>(number);
        if (header[end] == kNoneByte || header[end] < number) {
            header[end] = kMaxRecordNumber;
        }
    } else {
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
        case kTrunkSpacingField:
            SetWordBits(header, kTrunkFlags, kTrunkSpacingShift, 2, value);
            return 1;
        case kTrunkAudioField:
            SetWordBits(header, kTrunkFlags, kTrunkAudioShift, 2, value);
            return 1;
        case kTrunkEncodeTypeField:
            SetWordBits(header, kTrunkFlags, kEncodeTypeShift, 1, value);
            return 1;
        case kTrunkDecodeTypeField:
            SetWordBits(header, kTrunkFlags, kDecodeTypeShift, 1, value);
            return 1;
        case kTrunkDataZoneField:
            return SetDataZoneReference(zone, header, kTrunkDataZone, item, kDataZoneType, true);
        case kTrunkDataGidField:
            return SetDataChannelReference(header, kTrunkDataZone, item, {false, 0, false, true});
        case kTrunkHomeGidField:
            return SetHomeReference(zone, item, kMaxRecordNumber);
        case kTrunkFixFlag1Field:
        case kTrunkFixFlag2Field:
            SetByteBits(header[field == kTrunkFixFlag1Field ? kTrunkFixFlags1 : kTrunkFixFlags2], 0,
                        1, value);
            return 1;
        case kTrunkFixOption1Field:
        case kTrunkFixOption2Field:
            header[field == kTrunkFixOption1Field ? kTrunkFixIdOption1 : kTrunkFixIdOption2] =
                static_cast<std::uint8_t>(item);
            return 1;
        case kTrunkFixSecond1Field:
        case kTrunkFixSecond2Field:
            SetByteBits(header[field == kTrunkFixSecond1Field ? kTrunkFixFlags1 : kTrunkFixFlags2],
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
    const unsigned off = ticked ? 0u : 1u;
    switch (field) {
        case kTrunkZoneAddField:
            SetZoneAddFlag(zone, ticked);
            break;
        case kTrunkScanListField:
            SetWordBits(header, kTrunkFlags, kTrunkScanListShift, 1, off);
            break;
        case kTrunkAutoTelephoneField:
            SetWordBits(header, kTrunkFlags, kAutoTelephoneShift, 1, off);
            break;
        case kTrunkTaBclField:
            SetWordBits(header, kTrunkFlags, kTaBclShift, 1, off);
            break;
        case kTrunkTaKeyField:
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
        case kTrunkScanWeightField:
            stepByte(kTrunkScanWeight, 1, kMaxScanWeight);
            return 1;
        case kTrunkDataDelayField:
            stepWord(kTrunkDataDelay, 0, kMaxDataDelay, 1);
            return 1;
        case kTrunkTotDispatchField:
            stepWord(kTrunkTotDispatch, kMinTot, kMaxLongTot, kTotStep);
            return 1;
        case kTrunkTotTelephoneField:
            stepWord(kTrunkTotTelephone, kMinTot, kMaxLongTot, kTotStep);
            return 1;
        case kTrunkFixId1Field:
            stepByte(kTrunkFixId1, 1, kMaxRecordNumber);
            return 1;
        case kTrunkFixId2Field:
            stepByte(kTrunkFixId2, 1, kMaxRecordNumber);
            return 1;
        default:
            return 0;
    }
}

// ---- Repeaters.

int CZoneManage::SetRepeaterZoneFieldText(std::string text, int zone, int which) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return kNoneByte;
    }
    if (which == kRepeaterZoneFlag) {
        // The flag is kept inverted: 1 clears the bit.
        SetWordBits(header, kTrunkFlags, kZoneRepeaterShift, 1,
                    Clamped(std::move(text), 0, 1) == 1 ? 0u : 1u);
        return 1;
    }
    if (which == kRepeaterZoneNumber) {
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
    if (which == kRepeaterZoneFlag) {
        SetWordBits(header, kTrunkFlags, kZoneRepeaterShift, 1,
                    WordBits(header, kTrunkFlags, kZoneRepeaterShift) == 0 ? 1u : 0u);
        return 1;
    }
    if (which == kRepeaterZoneNumber) {
        header[kTrunkHomeRepeater] = static_cast<std::uint8_t>(
            CCommon::SpinValue(header[kTrunkHomeRepeater], kMaxRepeaterNumber, 1, 1, delta));
        return 1;
    }
    return 0;
}

void CZoneManage::DeriveRepeaterTxFrequency(std::span<std::uint8_t> record) const {
    if (record.size() < kRepeaterRecordSize) {
        return;
    }
    std::string text;
    const double offset = CRadioModel::Instance().HasRepeaterTxOffset45() ? kRepeaterTxOffset45Mhz
                                                                          : kRepeaterTxOffsetMhz;
    CFrequency::FormatOffsetFrequency(Dword(record, kRepeaterRx), offset, text);
    const CNetFrequency& frequency = CNetFrequency::Instance();
    frequency.CheckFrequencyRange(text, CFrequency::kTransmit, 0);
    std::uint32_t hz = kNoneDword;
    if (frequency.TextToHz(text, hz, CRadioModel::Instance().GetBand()) >= 0) {
        SetDword(record, kRepeaterTx, hz);
    }
}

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

int CZoneManage::SetRepeaterFrequencyText(std::string text, int zone, int repeater, int field,
                                          bool showMessages, QWidget* owner) {
    if ((field != kRepeaterRxField && field != kRepeaterTxField) || !IsValidZone(zone) ||
        repeater < 0 || repeater > kMaxRepeaterIndex) {
        return kRefused;
    }
    SetOwnerWindow(owner);
    if (text.empty()) {
        if (!HasRepeater(zone, repeater)) {
            return kRefused;
        }
        DeleteRepeater(zone, repeater);
        return 0;
    }
    if (!HasRepeater(zone, repeater)) {
        if (field == kRepeaterTxField) {
            return kRefused;
        }
        const int inserted = InsertRepeater(zone, repeater);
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
    const std::span<std::uint8_t> record = GetRepeaterRecord(zone, repeater);
    const CNetFrequency& frequency = CNetFrequency::Instance();
    const int direction = field == kRepeaterTxField ? CFrequency::kTransmit : CFrequency::kReceive;
    if (frequency.CheckFrequencyRange(text, direction, 0) == 0 && showMessages) {
        CFrequency::ShowOutOfRangeWarning(GetOwnerWindow(), direction);
    }
    std::uint32_t hz = kNoneDword;
    const bool converted = frequency.TextToHz(text, hz, CRadioModel::Instance().GetBand()) >= 0;
    if (!converted) {
        hz = kNoneDword;
    }
    if (field == kRepeaterRxField) {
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
    static constexpr std::array<std::pair<int, int>, 4> kFlagBits{{{kRepeaterTelephoneField, 0},
                                                                   {kRepeaterTransceiverField, 1},
                                                                   {kRepeaterTvuField, 2},
                                                                   {kRepeaterKrmField, 3}}};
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

int CZoneManage::SetRepeaterCheckField(int zone, int repeater, int field, bool ticked) {
    return SetRepeaterFieldValue(zone, repeater, field, ticked ? 0 : 1);
}

int CZoneManage::ImportRepeaterFieldText(std::string text, int zone, int repeater, int field) {
    if (!IsValidZone(zone)) {
        return kRefused;
    }
    switch (field) {
        case kRepeaterZoneFlag:
        case kRepeaterZoneNumber:
            return SetRepeaterZoneFieldText(std::move(text), zone, field);
        case kRepeaterRxField:
        case kRepeaterTxField:
            return SetRepeaterFrequencyText(std::move(text), zone, repeater, field, false, nullptr);
        case kRepeaterTelephoneField: {
            std::vector<int> numbers;
            std::vector<int> values;
            GetRepeaterFieldChoices(field, numbers, values);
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
    return SetMapBit(CommonTable(kZoneAddMap, kZoneAddMapSize), zone, !added) ? 1 : 0;
}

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
    if (marker != kNoneByte) {
        currentZoneType_ = marker;
    }
    return currentZoneType_;
}

std::uint8_t CZoneManage::SetCurrentZoneSubtype(std::uint8_t subtype, std::uint8_t marker) {
    if (marker != kNoneByte) {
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
    const std::size_t offset = FindChannel(zone, record);
    return offset == kNoOffset ? std::span<std::uint8_t>{}
                               : RecordAt(offset, RecordSize(GetZoneKind(zone)));
}

std::span<std::uint8_t> CZoneManage::GetRecordPointer(std::size_t offset) {
    return GetImagePointer(offset);
}

std::span<std::uint8_t> CZoneManage::GetChannelRanEntry(int zone, int channel) {
    if (GetConvChannel(zone, channel).empty()) {
        return {};
    }
    return RanEntryOf(GetGlobalChannelIndex(zone, channel));
}

std::span<std::uint8_t> CZoneManage::GetZoneHeaderAndKind(int zone, int& kind) {
    const std::span<std::uint8_t> header = ZoneHeader(zone);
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
