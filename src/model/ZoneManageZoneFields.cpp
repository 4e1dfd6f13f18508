// The zone headers, trunking group IDs and LTR repeaters seen as numbered fields: texts, choice
// lists, enable rules and availability, and the signalling and zone types of a zone.

#include <algorithm>
#include <array>

#include "core/Common.h"
#include "core/Frequency.h"
#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"

using namespace zone_field_bits;
using namespace zone_screen_fields;

namespace {

constexpr int kOffText = text_number::kOffValue;
constexpr int kYesText = text_number::kYes;
constexpr int kNoText = text_number::kNo;
constexpr int kOnText = text_number::kOn;
constexpr int kOffSwitchText = text_number::kOff;
constexpr int kTimerOffText = text_number::kOffTimer;
constexpr int kPttIdCode4Text = 10029021;
constexpr int kSignalling10002Text = 10030070;
constexpr int kSignalling1000FText = 10030071;
constexpr int kSignallingNoneText = 10030072;
constexpr int kZoneTypeText = 10030050;
constexpr int kOptSignalling0Text = 10030060;
constexpr int kOptSignalling5Text = 10030065;

// Lies above the 16-bit range, so it can be combined with the low four signalling bits without
// touching them: 0x1000F is this flag plus 15.
constexpr int kSignallingFlag = 0x10000;
constexpr int kSignallingNone = 15;
constexpr int kSignalling10002 = 0x10002;
constexpr int kSignalling1000F = 0x1000F;
// Put together as GetZoneTypeText does it, with subtype 0x0F in the high byte and marker 0x31 in
// the low byte.
constexpr int kPlainConvZoneType = 0x0F31;

constexpr int kTranspondBit = 3;  // of GID word +28

// Byte offsets within a repeater record: two 32-bit frequencies, then a byte whose low four bits
// are switches.
constexpr std::size_t kRepeaterRxFrequency = 4;
constexpr std::size_t kRepeaterTxFrequency = 8;
constexpr std::size_t kRepeaterFlags = 12;

// Limits.
constexpr int kMaxZoneNumber = 128;
// Shared by channel and group ID numbers. The unset byte 0xFF is 255 and so lies outside this
// range, which NumberText relies on to leave unset IDs blank.
constexpr int kMaxRecordNumber = 250;
constexpr int kMaxHomeChannel = 100;
constexpr int kMinTot = 15;
constexpr int kMaxTot = 300;
constexpr int kMaxLongTot = 600;
constexpr int kMaxPreAlert = 10;
constexpr int kMaxRekey = 60;
constexpr int kMaxReset = 15;
constexpr int kMaxScanWeight = 8;
constexpr int kMaxDataDelay = 100;
constexpr int kMaxRepeaterNumber = 20;
constexpr int kMaxKey = 16;
constexpr int kMaxIdListNumber = 1000;
constexpr int kPersistentGidEntries = 8;

constexpr std::size_t kScanModeByte = 12;  // ScanBlock
// The settings from here to kOptSignalling5 are stored as digit characters, so they must be
// compared with '1', '2' and so on, not with plain numbers.
constexpr std::uint8_t kScanModeZoneAdd = '1';
constexpr std::uint8_t kScanModeScanList = '2';
constexpr std::size_t kPttIdSetting = 65;  // FeatureBlock
constexpr std::uint8_t kPttIdSettingCode4 = '2';
constexpr std::size_t kLoneWorkerSetting = 49;  // EmergencyBlock
constexpr std::uint8_t kLoneWorkerEnabled = '2';
// This one PTT ID value decides three things: whether the choice needs signalling, whether the
// list number is shown, and whether that number is enabled.
constexpr std::uint8_t kPttIdFromList = '3';
constexpr std::uint8_t kPttIdCode4 = '4';
constexpr std::uint8_t kOptSignalling5 = '5';
constexpr int kPortableRadio = 1;
constexpr int kScramblerOptionType = 1;
constexpr int kTvuOptionType = 4;

CRadioModel& Model() {
    return CRadioModel::Instance();
}

// Returns the stored value even when the choice list lacks it; the text is then left untouched.
// The callers clear the text beforehand, so an unlisted value appears blank.
int ChoiceText(const std::vector<int>& textNumbers, const std::vector<int>& values, int value,
               std::string& text) {
    const int number = FindChoiceText(textNumbers, values, value);
    if (number != 0) {
        text = Text(number);
    }
    return value;
}

// On/off fields: a clear bit is "on" (value 1, the first text).
int ToggleText(bool bit, int onText, int offText, std::string& text) {
    text = Text(bit ? offText : onText);
    return bit ? 0 : 1;
}

// A number outside the range leaves the text as it was but is still returned. A TOT of 10 against
// a minimum of 15 therefore shows nothing and returns 10.
int NumberText(int value, int minimum, int maximum, std::string& text) {
    if (InRange(value, minimum, maximum)) {
        text = std::to_string(value);
    }
    return value;
}

// A number whose unset value shows a text of its own.
int NumberOrOffText(int value, int unset, int maximum, int offText, std::string& text) {
    // Tested before the range, because an unset 255 or 65535 exceeds the maximum and would
    // otherwise show as blank. A stored 0 is neither unset nor in range, so it does show blank.
    if (value == unset) {
        text = Text(offText);
        return value;
    }
    return NumberText(value, 1, maximum, text);
}

// The upper limit for the conventional TOT text. The trunking TOT fields and ClampZoneTot use 600
// on every model.
int MaxTot() {
    return Model().HasLongTot() ? kMaxLongTot : kMaxTot;
}

void AddSpacingChoices(ChoiceSink<int>& choices) {
    // Value 3 has a different text on models with three spacings, and value 2 is offered on those
    // alone; elsewhere a stored 2 shows no text.
    if (Model().HasThreeChannelSpacings()) {
        choices.Add(10031063, 3);
        choices.Add(10031062, 2);
    } else {
        choices.Add(10031050, 3);
    }
    choices.Add(10031051, 1);
}

void AddOptionSignallingChoices(ChoiceSink<int>& choices, bool noSignalling) {
    choices.Add(kOffText, kNoneByte);
    choices.Add(kOptSignalling0Text, '0');
    // Option '5' is offered just where the zone has signalling. A stored '5' in a zone without it
    // keeps its value but shows no text.
    if (!noSignalling) {
        choices.Add(kOptSignalling5Text, kOptSignalling5);
    }
}

void AddYesNoChoices(ChoiceSink<int>& choices) {
    // The values are the raw bits, which are inverted: a set bit means no and a clear bit means
    // yes.
    choices.Add(kNoText, 1);
    choices.Add(kYesText, 0);
}

}  // namespace

// ---- Signalling and zone types.

int CZoneManage::GetConvSignallingChoices(std::vector<int>& textNumbers, std::vector<int>& values) {
    ChoiceSink<int> choices{textNumbers, values};
    // The caller's vectors may hold an earlier list, and texts and values must stay paired by
    // position.
    choices.Clear();
    // On a model without this type, a zone that still stores 0x10002 returns the value with an
    // empty text.
    if (Model().HasZoneSignallingType10002()) {
        choices.Add(kSignalling10002Text, kSignalling10002);
    }
    choices.Add(kSignalling1000FText, kSignalling1000F);
    choices.Add(kSignallingNoneText, kSignallingNone);
    return choices.Count();
}

// Trunking zones are offered two types on every model; 0x10002 belongs to conventional zones.
int CZoneManage::GetTrunkSignallingChoices(std::vector<int>& textNumbers,
                                           std::vector<int>& values) {
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    choices.Add(kSignalling1000FText, kSignalling1000F);
    choices.Add(kSignallingNoneText, kSignallingNone);
    return choices.Count();
}

// Returns the signalling value, or -1 when the zone has none to give.
int CZoneManage::GetConvZoneSignallingText(int zone, std::string& text) const {
    text.clear();
    const int value = ConvSignallingValue(zone);
    if (value < 0) {
        return -1;
    }
    const int subtype = GetZoneSubtype(zone);
    // For subtypes 2 and 3 the value is returned but the text stays empty.
    if (subtype != 2 && subtype != 3) {
        std::vector<int> numbers;
        std::vector<int> values;
        GetConvSignallingChoices(numbers, values);
        ChoiceText(numbers, values, value, text);
    }
    return value;
}

// Joins two header fields into one value. With the flag bit set and a low nibble of 15 the result
// is 0x1000F, with the bit clear it is 15. Other nibbles give values that the choice list does not
// contain.
int CZoneManage::TrunkSignallingValue(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindTrunk);
    if (header.empty()) {
        return -1;
    }
    const int flag = WordBits(header, kTrunkFlags, kSignallingFlagShift) != 0 ? kSignallingFlag : 0;
    return flag | (header[kTrunkSignalling] & 0x0F);
}

int CZoneManage::GetTrunkZoneSignallingText(int zone, std::string& text) const {
    text.clear();
    const int value = TrunkSignallingValue(zone);
    if (value < 0) {
        // A zone that is not trunking gives 0 here, while the conventional counterpart gives -1,
        // so callers cannot test both results in the same way.
        return 0;
    }
    std::vector<int> numbers;
    std::vector<int> values;
    GetTrunkSignallingChoices(numbers, values);
    return ChoiceText(numbers, values, value, text);
}

bool CZoneManage::IsConvSignalling10002(int zone) const {
    return ConvSignallingValue(zone) == kSignalling10002;
}

bool CZoneManage::IsConvSignalling1000F(int zone) const {
    return ConvSignallingValue(zone) == kSignalling1000F;
}

bool CZoneManage::IsConvSignallingNone(int zone) const {
    return ConvSignallingValue(zone) == kSignallingNone;
}

// For a zone that is not trunking the value is -1, so both this test and the next are false. The
// choice lists that ask for no signalling then treat such a zone as one with signalling.
bool CZoneManage::IsTrunkSignalling1000F(int zone) const {
    return TrunkSignallingValue(zone) == kSignalling1000F;
}

bool CZoneManage::IsTrunkSignallingNone(int zone) const {
    return TrunkSignallingValue(zone) == kSignallingNone;
}

// There is a single choice, so a zone of another kind or with another subtype finds no text in
// GetZoneTypeText.
int CZoneManage::GetZoneTypeChoices(std::vector<int>& textNumbers, std::vector<int>& values) {
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    choices.Add(kZoneTypeText, kPlainConvZoneType);
    return 1;
}

int CZoneManage::GetZoneTypeText(int zone, std::string& text) const {
    text.clear();
    // Stands in when the zone is not present: the current subtype and type are combined in the
    // same layout.
    int type = (GetCurrentZoneSubtype() << 8) | GetCurrentZoneType();
    if (IsZonePresent(zone)) {
        // Only conventional zones carry a subtype of their own; the others get the none value, so
        // the combined number keeps its form.
        const int subtype = GetZoneKind(zone) == kKindConv ? GetZoneSubtype(zone) : kNoSubtype;
        type = (subtype << 8) | GetZoneMarker(zone);
    }
    std::vector<int> numbers;
    std::vector<int> values;
    GetZoneTypeChoices(numbers, values);
    return ChoiceText(numbers, values, type, text);
}

// ---- Conventional zones.

int CZoneManage::GetConvZoneFieldChoices(int field, std::vector<int>& textNumbers,
                                         std::vector<int>& values) {
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    // The values are those stored in the header's flag bits, so a chosen value can be compared
    // with the bits directly.
    switch (field) {
        case kConvFieldDecodeCondition:
            choices.Add(10034501, 0);
            choices.Add(10034502, 1);
            break;
        case kConvFieldAudioAnalog:
            choices.Add(10034501, 0);
            choices.Add(10034503, 1);
            // The analog audio field is two bits wide but has three choices; a stored 3 is
            // returned without a text.
            choices.Add(10034504, 2);
            break;
        case kConvFieldAudioDigital:
            choices.Add(10034506, 0);
            choices.Add(10034507, 1);
            break;
        default:
            choices.Clear();
            break;
    }
    return choices.Count();
}

// Returns -1 if the zone is not conventional, the stored number for numeric and choice fields, and
// 1 or 0 for on/off fields. The name and fields without a text return 0, so a 0 alone does not
// mean off.
int CZoneManage::GetConvZoneFieldText(int zone, int field, std::string& text) const {
    text.clear();
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    if (header.empty()) {
        return -1;
    }
    const std::uint8_t flags = header[kConvFlags];
    std::vector<int> numbers;
    std::vector<int> values;
    // Looks the value up in the same list that the field offers for selection, so the two cannot
    // show different texts.
    const auto choice = [&](int value) {
        GetConvZoneFieldChoices(field, numbers, values);
        return ChoiceText(numbers, values, value, text);
    };
    switch (field) {
        case kConvFieldName:
            text = NameText(header.subspan(kHeaderName, kNameLength));
            return 0;
        case kConvFieldDataZone:
            // Each data reference is two neighbouring bytes, zone number then channel number, both
            // counted from 1 and 0xFF when unset.
            return NumberOrOffText(header[CZoneManage::kConvDataZone], kNoneByte, kMaxZoneNumber,
                                   kOffText, text);
        case kConvFieldDataChannel:
            return NumberOrOffText(header[CZoneManage::kConvDataZone + 1], kNoneByte,
                                   kMaxRecordNumber, kOffText, text);
        case kConvFieldNxdnDataZone:
            return NumberOrOffText(header[CZoneManage::kConvNxdnDataZone], kNoneByte,
                                   kMaxZoneNumber, kOffText, text);
        case kConvFieldNxdnDataChannel:
            return NumberOrOffText(header[CZoneManage::kConvNxdnDataZone + 1], kNoneByte,
                                   kMaxRecordNumber, kOffText, text);
        case kConvFieldHomeChannel:
            // The home channel is kept outside the header, in a common table with one byte per
            // zone. Trunking zones read their home group ID from the same table, with a limit of
            // 250 instead of 100.
            return NumberOrOffText(
                TableByte(CommonTable(kHomeChannelTable, kHomeChannelTableSize), zone), kNoneByte,
                kMaxHomeChannel, kOffText, text);
        case kConvFieldDecodeCondition:
            return choice(ByteBits(flags, kDecodeConditionShift));
        case kConvFieldAudioAnalog:
            return choice(ByteBits(flags, kAudioAnalogShift, 2));
        case kConvFieldAudioDigital:
            return choice(ByteBits(flags, kAudioDigitalShift, 2));
        case kConvFieldTot:
            // The limit follows the model: a stored 450 is shown on a radio with the long TOT and
            // blank on another, though 450 is returned both times.
            return NumberText(Word(header, CZoneManage::kConvTot), kMinTot, MaxTot(), text);
        case kConvFieldPreAlert:
            // These timers are 16-bit words, so their unset value is 0xFFFF, not the 0xFF of the
            // byte fields.
            return NumberOrOffText(Word(header, kConvTotPreAlert), kNoneWord, kMaxPreAlert,
                                   kTimerOffText, text);
        case kConvFieldRekey:
            return NumberOrOffText(Word(header, kConvTotRekey), kNoneWord, kMaxRekey, kTimerOffText,
                                   text);
        case kConvFieldReset:
            return NumberOrOffText(Word(header, kConvTotReset), kNoneWord, kMaxReset, kTimerOffText,
                                   text);
        case kConvFieldBclOverride:
            return ToggleText(ByteBits(flags, kBclOverrideShift) != 0, kOnText, kOffSwitchText,
                              text);
        case kConvFieldZoneAdd:
            // The zone-add switch is a bit in a common map indexed by zone, not part of the
            // header; a clear bit is on.
            return ToggleText(MapBit(CommonTable(kZoneAddMap, kZoneAddMapSize), zone), kOnText,
                              kOffSwitchText, text);
        case kConvFieldScanList:
            return ToggleText(ByteBits(flags, kConvScanListShift) != 0, kOnText, kOffSwitchText,
                              text);
        default:
            return 0;
    }
}

// Depends on the model alone. Conditions that come from a zone's own values are in
// IsConvZoneFieldEnabled.
bool CZoneManage::IsConvZoneFieldAvailable(int field) {
    if (field == kConvFieldScanList || field == kConvFieldScanTable) {
        return Model().HasZoneScanLists();
    }
    return true;
}

bool CZoneManage::IsConvZoneFieldEnabled(int zone, int field) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    if (header.empty()) {
        return false;
    }
    // Plain means without a subtype; the data references, home channel and scan fields apply to
    // such zones alone.
    const bool plain = !HasConvZoneSubtype(zone);
    const int subtype = GetZoneSubtype(zone);
    const std::uint8_t scanMode = TableByte(Sections().ScanBlock, static_cast<int>(kScanModeByte));
    const auto namesZone = [&header](std::size_t offset) { return header[offset] != kNoneByte; };
    switch (field) {
        case kConvFieldDataZone:
        case kConvFieldNxdnDataZone:
        case kConvFieldHomeChannel:
            return plain;
        // A channel number makes sense just when its zone is chosen and present. The stored number
        // counts from 1, so 1 is checked as zone 0. The unset test comes first so that 0xFF is
        // never taken as zone 254.
        case kConvFieldDataChannel:
            return plain && namesZone(CZoneManage::kConvDataZone) &&
                   IsZonePresent(header[CZoneManage::kConvDataZone] - 1);
        case kConvFieldNxdnDataChannel:
            return plain && namesZone(CZoneManage::kConvNxdnDataZone) &&
                   IsZonePresent(header[CZoneManage::kConvNxdnDataZone] - 1);
        case kConvFieldDecodeCondition:
        case kConvFieldAudioAnalog:
            // Subtypes 2 and 3 lose the analog fields, and subtypes 0 and 1 lose the digital ones
            // in the next case. A zone with any other subtype value keeps both, unless signalling
            // 0x10002 turns the analog ones off.
            return subtype != 2 && subtype != 3 && !IsConvSignalling10002(zone);
        case kConvFieldAudioDigital:
        case kConvFieldPersistentGids:
            return subtype != 0 && subtype != 1;
        case kConvFieldZoneAdd:
            return scanMode == kScanModeZoneAdd && plain;
        case kConvFieldScanList:
            return scanMode == kScanModeScanList && plain;
        case kConvFieldScanTable:
            // The table needs the zone's own scan list switch as well, and that switch is on when
            // its bit is 0.
            return scanMode == kScanModeScanList && plain &&
                   ByteBits(header[kConvFlags], kConvScanListShift) == 0;
        case kConvFieldName:
        case kConvFieldTot:
        case kConvFieldPreAlert:
        case kConvFieldRekey:
        case kConvFieldReset:
        case kConvFieldBclOverride:
        case kConvFieldPersistentGroup:
            return true;
        default:
            // An unknown field is disabled here, whereas IsTrunkZoneFieldEnabled lets unlisted
            // fields through. A new conventional field must be added to this switch.
            return false;
    }
}

// Column 0 is the row number and column 1 the group ID, held as eight consecutive words in the
// header. Other columns, rows outside 0 to 7 and zones that are not conventional give -1.
int CZoneManage::GetPersistentGidText(int zone, int entry, int column, std::string& text) const {
    text.clear();
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    if (header.empty() || entry < 0 || entry >= kPersistentGidEntries) {
        return -1;
    }
    if (column == 0) {
        text = std::to_string(entry + 1);
        return entry + 1;
    }
    if (column != 1) {
        return -1;
    }
    // Two bytes per entry, so entry 2 is read 4 bytes into the list.
    const int gid =
        Word(header, CZoneManage::kConvPersistentGids + 2 * static_cast<std::size_t>(entry));
    // The number points into an ID list, so one beyond the list's present count shows blank while
    // its value is still returned.
    return NumberOrOffText(gid, kNoneWord, IdListCount(true), kOffText, text);
}

// Lowers an excessive TOT to 600 in the image itself. It sets no lower limit and uses the long
// limit whatever the model, so a radio without the long TOT can still hold a value above 300.
void CZoneManage::ClampZoneTot(int zone) {
    const int kind = GetZoneKind(zone);
    // Conventional and LU headers are both read at the same TOT offset here; trunking headers have
    // two TOT words elsewhere and are skipped.
    if (kind != kKindConv && kind != kKindLu) {
        return;
    }
    const std::span<std::uint8_t> header = ZoneHeader(zone, kind);
    if (Word(header, CZoneManage::kConvTot) > kMaxLongTot) {
        SetWord(header, CZoneManage::kConvTot, kMaxLongTot);
    }
}

// ---- Trunking zones.

bool CZoneManage::IsTrunkZoneFieldAvailable(int field) {
    if (field == kTrunkFieldDecodeType) {
        return Model().HasDecodeDataType();
    }
    // These two fields are left out on portable radios, for the first and second fixed ID alike.
    if (field == kTrunkFieldFixSecond1 || field == kTrunkFieldFixSecond2) {
        return Model().GetRadioType() != kPortableRadio;
    }
    return true;
}

// The zone matters just for the fixed ID options, whose list depends on the zone's signalling; the
// other lists depend on the field and the model.
int CZoneManage::GetTrunkZoneFieldChoices(int field, std::vector<int>& textNumbers,
                                          std::vector<int>& values, int zone) const {
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    switch (field) {
        case kTrunkFieldSpacing:
            AddSpacingChoices(choices);
            break;
        case kTrunkFieldAudio:
            choices.Add(10035503, 0);
            choices.Add(10035504, 1);
            break;
        case kTrunkFieldEncodeType:
        case kTrunkFieldDecodeType:
            choices.Add(10035501, 0);
            choices.Add(10035502, 1);
            break;
        // Four fields share one inverted yes/no list, as each is a single bit of a fixed ID's flag
        // byte.
        case kTrunkFieldFixFlag1:
        case kTrunkFieldFixFlag2:
        case kTrunkFieldFixSecond1:
        case kTrunkFieldFixSecond2:
            AddYesNoChoices(choices);
            break;
        case kTrunkFieldFixOption1:
        case kTrunkFieldFixOption2:
            AddOptionSignallingChoices(choices, IsTrunkSignallingNone(zone));
            break;
        default:
            break;
    }
    return choices.Count();
}

// Follows the return rules of GetConvZoneFieldText: -1 without a trunking header, the stored value
// for numbers and choices, 1 or 0 for switches.
int CZoneManage::GetTrunkZoneFieldText(int zone, int field, std::string& text) const {
    text.clear();
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindTrunk);
    if (header.empty()) {
        return -1;
    }
    std::vector<int> numbers;
    std::vector<int> values;
    const auto choice = [&](int value) {
        // The zone is passed on because the option lists vary with its signalling; without it a
        // '5' could be given a text in a zone that does not offer it.
        GetTrunkZoneFieldChoices(field, numbers, values, zone);
        return ChoiceText(numbers, values, value, text);
    };
    const auto flagBit = [&header](int bit) { return WordBits(header, kTrunkFlags, bit) != 0; };
    switch (field) {
        case kTrunkFieldName:
            text = NameText(header.subspan(kHeaderName, kNameLength));
            return 0;
        case kTrunkFieldScanWeight:
            return NumberText(header[CZoneManage::kTrunkScanWeight], 1, kMaxScanWeight, text);
        case kTrunkFieldSpacing:
            return choice(WordBits(header, kTrunkFlags, kTrunkSpacingShift, 2));
        case kTrunkFieldDataZone:
            return NumberOrOffText(header[CZoneManage::kTrunkDataZone], kNoneByte, kMaxZoneNumber,
                                   kOffText, text);
        case kTrunkFieldDataGid:
            return NumberOrOffText(header[CZoneManage::kTrunkDataZone + 1], kNoneByte,
                                   kMaxRecordNumber, kOffText, text);
        case kTrunkFieldDataDelay:
            // The minimum is 0 here, so a delay of zero is a real value and is shown as 0.
            return NumberText(header[CZoneManage::kTrunkDataDelay], 0, kMaxDataDelay, text);
        case kTrunkFieldHomeGid:
            return NumberOrOffText(
                TableByte(CommonTable(kHomeChannelTable, kHomeChannelTableSize), zone), kNoneByte,
                kMaxRecordNumber, kOffText, text);
        case kTrunkFieldTotDispatch:
            // Both trunking TOTs are checked against 600 directly, not against the model's limit.
            return NumberText(Word(header, CZoneManage::kTrunkTotDispatch), kMinTot, kMaxLongTot,
                              text);
        case kTrunkFieldTotTelephone:
            return NumberText(Word(header, CZoneManage::kTrunkTotTelephone), kMinTot, kMaxLongTot,
                              text);
        case kTrunkFieldAudio:
            return choice(WordBits(header, kTrunkFlags, kTrunkAudioShift, 2));
        case kTrunkFieldEncodeType:
            return choice(WordBits(header, kTrunkFlags, kEncodeTypeShift));
        case kTrunkFieldDecodeType:
            return choice(WordBits(header, kTrunkFlags, kDecodeTypeShift));
        case kTrunkFieldZoneAdd:
            return ToggleText(MapBit(CommonTable(kZoneAddMap, kZoneAddMapSize), zone), kOnText,
                              kOffSwitchText, text);
        case kTrunkFieldScanList:
            return ToggleText(flagBit(kTrunkScanListShift), kOnText, kOffSwitchText, text);
        case kTrunkFieldAutoTelephone:
            return ToggleText(flagBit(kAutoTelephoneShift), kOnText, kOffSwitchText, text);
        case kTrunkFieldTaBcl:
            return ToggleText(flagBit(kTaBclShift), kOnText, kOffSwitchText, text);
        case kTrunkFieldTaKey:
            return ToggleText(flagBit(kTaKeyShift), kOnText, kOffSwitchText, text);
        case kTrunkFieldFixId1:
            // An unset fixed ID (0xFF) has no off text; it falls outside 1 to 250 and is shown
            // blank.
            return NumberText(header[CZoneManage::kTrunkFixId1], 1, kMaxRecordNumber, text);
        case kTrunkFieldFixId2:
            return NumberText(header[CZoneManage::kTrunkFixId2], 1, kMaxRecordNumber, text);
        case kTrunkFieldFixFlag1:
            // Each fixed ID has its own flag byte: bit 0 is this flag and bit 1 the second one
            // read further down.
            return choice(ByteBits(header[kTrunkFixFlags1], 0));
        case kTrunkFieldFixFlag2:
            return choice(ByteBits(header[kTrunkFixFlags2], 0));
        case kTrunkFieldFixOption1:
            return choice(header[CZoneManage::kTrunkFixIdOption1]);
        case kTrunkFieldFixOption2:
            return choice(header[CZoneManage::kTrunkFixIdOption2]);
        case kTrunkFieldFixSecond1:
            return choice(ByteBits(header[kTrunkFixFlags1], 1));
        case kTrunkFieldFixSecond2:
            return choice(ByteBits(header[kTrunkFixFlags2], 1));
        default:
            break;
    }
    // The block IDs are consecutive bytes in the same order as their field numbers, so the
    // distance from the first field is also the byte offset. Unset bytes show blank.
    if (field >= kTrunkFieldBlockFirst && field <= kTrunkFieldBlockLast) {
        return NumberText(
            header[kTrunkBlockIdFrom + static_cast<std::size_t>(field - kTrunkFieldBlockFirst)], 1,
            kMaxRecordNumber, text);
    }
    // Fields without a text of their own end here with an empty text and 0.
    return 0;
}

// ---- Group IDs.

int CZoneManage::GetGidFieldChoices(int field, std::vector<int>& textNumbers,
                                    std::vector<int>& values, int zone) const {
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    switch (field) {
        case kGidFieldTxPower:
            // Value 1 comes before 0 on purpose of order in the list; the lookup goes by value, so
            // the position does not matter to it.
            choices.Add(10117004, 1);
            choices.Add(10117005, 0);
            break;
        case kGidFieldOptSignalling:
            AddOptionSignallingChoices(choices, IsTrunkSignallingNone(zone));
            break;
        case kGidFieldPttId: {
            const std::uint8_t setting =
                TableByte(Sections().FeatureBlock, static_cast<int>(kPttIdSetting));
            choices.Add(kTimerOffText, kNoneByte);
            // A radio-wide setting of '2' reduces the list to off and '4'. A group that still
            // stores '0' to '3' then shows no text, although its value is returned unchanged.
            if (setting == kPttIdSettingCode4) {
                choices.Add(kPttIdCode4Text, kPttIdCode4);
                break;
            }
            choices.Add(10031055, '0');
            choices.Add(10031056, '1');
            choices.Add(10031057, '2');
            // Taking the ID from the list requires signalling in the zone, so zones without it do
            // not get this choice.
            if (!IsTrunkSignallingNone(zone)) {
                choices.Add(10031058, kPttIdFromList);
            }
            break;
        }
        case kGidFieldCallIndicate:
        case kGidFieldScanAdd:
        case kGidFieldTranspond:
        case kGidFieldTalkAround:
            AddYesNoChoices(choices);
            break;
        default:
            break;
    }
    return choices.Count();
}

// Gives the PTT ID choices as finished texts instead of text numbers. It reuses the normal list,
// so the radio-wide setting and the zone's signalling still apply.
int CZoneManage::GetGidFieldChoiceTexts(std::vector<std::string>& texts, std::vector<int>& values,
                                        int zone) const {
    std::vector<int> entryNumbers;
    std::vector<int> entryValues;
    GetGidFieldChoices(kGidFieldPttId, entryNumbers, entryValues, zone);
    ChoiceSink<std::string> choices{texts, values};
    choices.Clear();
    for (std::size_t index = 0; index < entryValues.size(); ++index) {
        // Dropping the entry here keeps texts and values paired, since both are added together.
        if (entryValues[index] != kPttIdFromList) {
            choices.Add(Text(entryNumbers[index]), entryValues[index]);
        }
    }
    return choices.Count();
}

// Returns an empty span when the group or zone does not fit, which callers must test before
// indexing. The span is writable even though the method is const.
std::span<std::uint8_t> CZoneManage::GetGidRecord(int zone, int gid) const {
    const std::size_t offset = FindChannel(zone, gid);
    // The kind test keeps a channel record of another zone kind from being read with the group ID
    // layout.
    if (offset == kNoOffset || GetZoneKind(zone) != kKindTrunk) {
        return {};
    }
    return RecordAt(offset, kGidRecordSize);
}

int CZoneManage::GetGidSetFlags(int zone, int gid) const {
    const std::span<const std::uint8_t> record = GetGidRecord(zone, gid);
    if (record.empty()) {
        return -1;
    }
    // Bit 0 is set when the encode ID is missing, bit 1 when option signalling is chosen. A group
    // with no encode ID and option '0' gives 3; one with an encode ID and no option gives 0.
    return (record[kGidEncodeId] == kNoneByte ? 1 : 0) |
           (record[CZoneManage::kGidOptSignalling] != kNoneByte ? 2 : 0);
}

int CZoneManage::GetGidFieldText(int zone, int gid, int field, std::string& text) const {
    text.clear();
    // The zone and group numbers come from the arguments, so they are answered before the record
    // lookup and work for a group that does not exist.
    if (field == kGidFieldZone) {
        text = std::to_string(zone + 1);
        return zone + 1;
    }
    if (field == kGidFieldNumber) {
        text = std::to_string(gid + 1);
        return gid + 1;
    }
    const std::span<const std::uint8_t> record = GetGidRecord(zone, gid);
    if (record.empty()) {
        return -1;
    }
    // Scan add, voice scrambler and scrambler code are stored in side tables by global index, not
    // in the record, so the zone-relative number would hit another channel's entry.
    const int globalIndex = GetGlobalChannelIndex(zone, gid);
    std::vector<int> numbers;
    std::vector<int> values;
    const auto choice = [&](int value) {
        GetGidFieldChoices(field, numbers, values, zone);
        return ChoiceText(numbers, values, value, text);
    };
    const auto flagBit = [&record](int bit) { return WordBits(record, kGidFlagsWord, bit) != 0; };
    switch (field) {
        case kGidFieldEncodeId:
            return NumberText(record[kGidEncodeId], 1, kMaxRecordNumber, text);
        case kGidFieldDecodeId:
            return NumberText(record[kGidDecodeId], 1, kMaxRecordNumber, text);
        case kGidFieldName:
            text = NameText(record.subspan(kGidName, kNameLength));
            return 0;
        case kGidFieldTxPower:
            return choice(WordBits(record, kGidFlagsWord, 0));
        case kGidFieldOptSignalling:
            return choice(record[CZoneManage::kGidOptSignalling]);
        case kGidFieldPttId:
            return choice(record[CZoneManage::kGidPttId]);
        case kGidFieldPttIdList: {
            const int number = Word(record, CZoneManage::kGidPttIdList);
            // The list number is always returned, but its text appears just when the PTT ID is set
            // to come from the list.
            if (record[CZoneManage::kGidPttId] == kPttIdFromList) {
                NumberText(number, 1, kMaxIdListNumber, text);
            }
            return number;
        }
        case kGidFieldCallIndicate:
            return choice(WordBits(record, kGidFlagsWord, 1));
        case kGidFieldScanAdd:
            // The map bit is passed as a choice value, so a set bit reads as no and a clear one as
            // yes.
            return choice(MapBit(CommonTable(kScanAddMap, kChannelBitMapSize), globalIndex) ? 1
                                                                                            : 0);
        case kGidFieldTranspond: {
            // Yes needs both a clear bit and no option signalling. With option '0' chosen the
            // answer is no, whatever the bit holds.
            const bool on =
                record[CZoneManage::kGidOptSignalling] == kNoneByte && !flagBit(kTranspondBit);
            text = Text(on ? kYesText : kNoText);
            // Returns 1 for yes, as the on/off fields do, and not the raw bit.
            return on ? 1 : 0;
        }
        case kGidFieldTalkAround:
            return choice(WordBits(record, kGidFlagsWord, 4));
        case kGidFieldVoiceScrambler:
            return ToggleText(
                MapBit(CommonTable(kVoiceScramblerMap, kChannelBitMapSize), globalIndex), kOnText,
                kOffSwitchText, text);
        case kGidFieldScramblerCode:
            // Codes run from 1 to 16; an empty entry of 0xFF shows blank.
            return NumberText(
                TableByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), globalIndex), 1,
                kMaxKey, text);
        default:
            break;
    }
    // Horn Alert, Compander, Data, PTT ID Pause, Mute Hold and Lone Worker: bits of word +28.
    static constexpr std::array<std::pair<int, int>, 6> kOnOffBits{
        {{kGidFieldHornAlert, 2}, {14, 5}, {15, 6}, {16, 8}, {17, 9}, {kGidFieldLoneWorker, 7}}};
    // The bits do not follow the field order (fields 14 to 17 use bits 5, 6, 8 and 9, as bit 7 is
    // the lone worker's), so the pairs are searched instead of calculated.
    for (const auto& [onOffField, bit] : kOnOffBits) {
        if (onOffField == field) {
            return ToggleText(flagBit(bit), kOnText, kOffSwitchText, text);
        }
    }
    return 0;
}

// Tells whether a field applies given the rest of the record, the radio-wide settings and the
// model. A missing group disables every field.
bool CZoneManage::IsGidFieldEnabled(int zone, int gid, int field) const {
    const std::span<const std::uint8_t> record = GetGidRecord(zone, gid);
    if (record.empty()) {
        return false;
    }
    // Without an encode ID the group's transmit fields, such as power and PTT ID, have no use and
    // are disabled.
    const bool encodeSet = record[kGidEncodeId] != kNoneByte;
    switch (field) {
        case kGidFieldTxPower:
        case kGidFieldPttId:
            return encodeSet;
        case kGidFieldPttIdList:
            return encodeSet && record[CZoneManage::kGidPttId] == kPttIdFromList;
        case kGidFieldHornAlert:
            return Model().GetRadioType() != kPortableRadio;
        case kGidFieldTranspond:
            // The same option signalling condition that makes GetGidFieldText answer no for this
            // field.
            return encodeSet && record[CZoneManage::kGidOptSignalling] == kNoneByte;
        case kGidFieldLoneWorker:
            return TableByte(Sections().EmergencyBlock, static_cast<int>(kLoneWorkerSetting)) ==
                   kLoneWorkerEnabled;
        case kGidFieldScramblerCode:
            return Model().HasOptionType(kScramblerOptionType);
        default:
            // Known fields without a rule are enabled; numbers outside the field range are not.
            return field >= kGidFieldZone && field <= kGidFieldScramblerCode;
    }
}

// Printing follows the same rules as the screen, so a change to IsGidFieldEnabled changes both.
bool CZoneManage::IsGidFieldEnabledForPrint(int zone, int gid, int field) const {
    return IsGidFieldEnabled(zone, gid, field);
}

// ---- Repeaters.

int CZoneManage::GetRepeaterFieldChoices(int field, std::vector<int>& textNumbers,
                                         std::vector<int>& values) {
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    // Other repeater fields have no list and return 0 choices.
    if (field == kRepeaterFieldTelephone || field == kRepeaterFieldTransceiver ||
        field == kRepeaterFieldTvu) {
        AddYesNoChoices(choices);
    }
    return choices.Count();
}

// Two fields depend on the model's option type or module range; zone and repeater values play no
// part.
bool CZoneManage::IsRepeaterFieldAvailable(int field) {
    if (field == kRepeaterFieldTvu) {
        return Model().HasOptionType(kTvuOptionType);
    }
    if (field == kRepeaterFieldKrm) {
        return Model().HasKrmModuleRange();
    }
    return true;
}

// Works in two stages: fields of the zone header and the repeater's own number first, then fields
// that need the repeater record.
int CZoneManage::GetRepeaterFieldText(int zone, int repeater, int field, std::string& text) const {
    text.clear();
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindTrunk);
    if (header.empty()) {
        return -1;
    }
    switch (field) {
        case kRepeaterFieldZoneFlag: {
            // Inverted like the other switches, but shown as the digit 1 or 0 instead of on or
            // off.
            const int value = WordBits(header, kTrunkFlags, kZoneRepeaterShift) == 0 ? 1 : 0;
            text = std::to_string(value);
            return value;
        }
        case kRepeaterFieldZoneNumber:
            return NumberText(header[kTrunkHomeRepeater], 1, kMaxRepeaterNumber, text);
        case kRepeaterFieldNumber:
            text = std::to_string(repeater + 1);
            return repeater + 1;
        default:
            break;
    }
    const std::size_t offset = FindRepeater(zone, repeater);
    // Reached after the zone-wide fields, so those still have a text when this repeater does not
    // exist.
    if (offset == kNoOffset) {
        return -1;
    }
    const std::span<const std::uint8_t> record = RecordAt(offset, kRepeaterRecordSize);
    if (record.empty()) {
        return -1;
    }
    const std::uint8_t flags = record[kRepeaterFlags];
    switch (field) {
        case kRepeaterFieldRx:
            // The frequency is delivered through the text alone; the returned 0 just says that the
            // record was found.
            CFrequency::FormatHz(text, Dword(record, kRepeaterRxFrequency));
            return 0;
        case kRepeaterFieldTx:
            CFrequency::FormatHz(text, Dword(record, kRepeaterTxFrequency));
            return 0;
        case kRepeaterFieldTelephone: {
            // Bit 0 uses the yes/no texts but returns like a switch: 1 when the bit is clear. Bits
            // 1 to 3 below use the on/off texts.
            const bool bit = ByteBits(flags, 0) != 0;
            text = Text(bit ? kNoText : kYesText);
            return bit ? 0 : 1;
        }
        case kRepeaterFieldTransceiver:
            return ToggleText(ByteBits(flags, 1) != 0, kOnText, kOffSwitchText, text);
        case kRepeaterFieldTvu:
            return ToggleText(ByteBits(flags, 2) != 0, kOnText, kOffSwitchText, text);
        case kRepeaterFieldKrm:
            return ToggleText(ByteBits(flags, 3) != 0, kOnText, kOffSwitchText, text);
        default:
            return 0;
    }
}
