// The conventional channel seen as a row of numbered fields: texts, choice lists, enable rules
// and availability, the words of the text export, and the small channel queries the screens ask.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

#include "core/Common.h"
#include "core/Frequency.h"
#include "core/Language.h"
#include "core/RanText.h"
#include "core/SharedTextNumbers.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"

using namespace zone_field_bits;
using namespace zone_screen_fields::channel_fields;

namespace {

// Stored digit counts are checked against 1 to 8 before any digits are unpacked, so a count of 0
// or 9 leaves the address text empty.
constexpr int kMaxAddressDigits = 8;

// Bits of the mode word (+60) and the flags word (+62).
constexpr int kTypeShift = 0;
constexpr int kTypeWidth = 2;
constexpr int kTransmitModeShift = 2;
// The wide/narrow and NXDN spacing values are nibbles of the flags word, while its low bits hold
// single flags. A flags word of 0x1300 gives 3 for wide/narrow and 1 for the spacing.
constexpr int kWideNarrowShift = 8;
constexpr int kNxdnSpacingShift = 12;
constexpr int kNibble = 4;
constexpr int kTxPowerShift = 10;
constexpr int kEmergencyShift = 7;

// These numbers are both the stored type bits and the values of the type choice list, so the two
// must stay equal.
constexpr int kModeNxdn = 0;
constexpr int kModeAnalog = 1;

// Texts.
constexpr int kOffText = text_number::kOffValue;
constexpr int kNoText = text_number::kNo;
constexpr int kOnText = text_number::kOn;
constexpr int kOffSwitchText = text_number::kOff;
constexpr int kNoneText17 = 10029017;
constexpr int kNoneText20 = text_number::kOffTimer;
constexpr int kPttIdCode4Text = 10029021;
constexpr int kTypeUnsetText = 10170000;
constexpr int kAnalogText = 10031064;
constexpr int kNxdnText = 10031065;
constexpr int kWideText = 10031050;
constexpr int kNarrowText = 10031051;
constexpr int kWide4kText = 10031062;
constexpr int kWide5kText = 10031063;
constexpr int kVeryNarrowText = 10031070;
constexpr int kTxPowerHighText = 10117012;
constexpr int kTxPowerLowText = 10117013;
constexpr int kUnitIdKindText = 10112009;
constexpr int kGroupIdKindText = 10133104;

// Limits of the number fields.
constexpr int kMaxKey = 16;
constexpr int kMaxEmergencyZone = 128;
constexpr int kMaxEmergencyChannel = 100;
constexpr int kMaxIdListNumber = 1000;
// Compared with the 1-based number, so a caller holding a channel index has to add 1 first.
constexpr int kCallChannelNumber = 15;  // 1-based
constexpr int kLastPlainChannelNumber = 30;
// Index 30 is channel number 31, the first one above kLastPlainChannelNumber. The two constants
// look equal but count from different bases.
constexpr int kFirstTxPowerOffChannel = 30;  // 0-based
constexpr int kLastTxListPlanNumber = 30;
// The RAN table covers global channel indexes 0 to 99; channels beyond that have no entry.
constexpr int kRanTableEntries = 100;

// Settings the rules read.
constexpr std::size_t kTxPowerSetting = 138;  // FeatureBlock
// The setting bytes are compared as characters, so disabled is the digit '0' and not a zero byte.
constexpr std::uint8_t kTxPowerDisabled = '0';
constexpr std::size_t kPttIdSetting = 65;  // FeatureBlock
constexpr std::uint8_t kPttIdSettingCode4 = '2';
constexpr std::size_t kLoneWorkerSetting = 49;  // EmergencyBlock
constexpr std::uint8_t kLoneWorkerEnabled = '2';
constexpr std::size_t kActivityDetectionWord = 62;  // EmergencyIdBlock
// All three low bits must be set to close the activity detection field; a single clear bit leaves
// it open.
constexpr unsigned kActivityDetectionOffBits = 0x0007;
constexpr std::size_t kUnitCountField = 28;   // IdListDirectory
constexpr std::size_t kGroupCountField = 36;  // IdListDirectory

// The record stores the kind as a character. kNoneByte stands for no kind at all.
constexpr std::uint8_t kUnitKind = '0';
constexpr std::uint8_t kGroupKind = '1';
constexpr std::uint8_t kPttIdFromList = '3';
constexpr std::uint8_t kPttIdCode4 = '4';
constexpr std::uint8_t kOptSignalling5 = '5';
constexpr std::uint8_t kOptSignalling7 = '7';
constexpr std::uint8_t kBcl2 = '2';

// These are results of ConvSignallingValue: the low four bits come from the zone subtype and
// 0x10000 from a header flag. So 15 and 0x1000F share the same subtype nibble and differ only in
// the flag.
constexpr int kSignallingNone = 15;
constexpr int kSignalling10002 = 0x10002;
constexpr int kSignalling1000F = 0x1000F;
constexpr int kTvuOptionType = 4;
constexpr int kMobileRadio = 2;

// An on/off field: a stored bit equal to bitA is "on" (value 1, text A), otherwise "off" (value
// 0, text B).
struct Toggle {
    int textA;
    int textB;
    bool bitA;
};
// Stored inverted: a clear bit means on and a set bit means off.
constexpr Toggle kOnOff{kOnText, kOffSwitchText, false};
// The group scan bit is the exception and is stored directly, with a set bit meaning on.
constexpr Toggle kGidScanToggle{kOnText, kOffSwitchText, true};

// Where the bit of an on/off field lives: a bit of the mode or flags word.
struct WordBit {
    int field;
    std::size_t word;
    int shift;
};
// A field listed here is formatted after the switch in FormatChannelField, which has no case for
// it. Adding a case there for the same field would bypass this table.
constexpr std::array<WordBit, 12> kWordBitFields{{
    {kGidScan, CZoneManage::kChannelModeWord, 6},
    {kTalkAround, CZoneManage::kChannelFlagsWord, 3},
    {kPttIdPause, CZoneManage::kChannelFlagsWord, 0},
    {kMuteHold, CZoneManage::kChannelFlagsWord, 1},
    {kCompander, CZoneManage::kChannelModeWord, 11},
    {kData, CZoneManage::kChannelModeWord, 12},
    {kLoneWorker, CZoneManage::kChannelModeWord, 3},
    {kActivityDetection, CZoneManage::kChannelModeWord, 5},
    {kChannelSelectTone, CZoneManage::kChannelFlagsWord, 7},
    {kTransceiverBeatShift, CZoneManage::kChannelModeWord, 13},
    {kTvuBeatShift, CZoneManage::kChannelModeWord, 14},
    {kEmergency, CZoneManage::kChannelModeWord, kEmergencyShift},
}};

// Returns a pointer into the static table, which stays valid for the life of the program, or null
// when the field is not a single bit of the record.
const WordBit* FindWordBit(int field) {
    const auto found = std::find_if(kWordBitFields.begin(), kWordBitFields.end(),
                                    [field](const WordBit& entry) { return entry.field == field; });
    return found == kWordBitFields.end() ? nullptr : &*found;
}

// Export words of the fields that the text export writes as fixed keywords.
struct ExportWord {
    int textNumber;
    const char* word;
};
constexpr std::array<ExportWord, 2> kTypeWords{
    {{kAnalogText, CZoneManage::kAnalogTypeWord}, {kNxdnText, "NX"}}};
// The narrow text appears both here and in the wide/narrow table, so a word can only be converted
// when the field is known.
constexpr std::array<ExportWord, 2> kSpacingWords{{{kNarrowText, "NA"}, {kVeryNarrowText, "VN"}}};
constexpr std::array<ExportWord, 4> kWideNarrowWords{
    {{kWideText, "WI"}, {kWide5kText, "W5K"}, {kWide4kText, "W4K"}, {kNarrowText, "NA"}}};

// Transmit mode shares the words of the type fields. The spans refer to static tables, and the
// empty span for other fields makes ConvertExportWord leave their text alone.
std::span<const ExportWord> ExportWordsOf(int field) {
    switch (field) {
        case kTypeEdit:
        case kTypeCombo:
        case kTransmitMode:
            return kTypeWords;
        case kNxdnSpacing:
            return kSpacingWords;
        case kWideNarrow:
            return kWideNarrowWords;
        default:
            return {};
    }
}

std::string Number(int value) {
    return std::to_string(value);
}

CRadioModel& Model() {
    return CRadioModel::Instance();
}

int Mode(std::span<const std::uint8_t> record) {
    return WordBits(record, CZoneManage::kChannelModeWord, kTypeShift, kTypeWidth);
}

// The bit is inverted like the other on/off bits: set means the emergency function is off for this
// channel.
bool IsEmergencyOff(std::span<const std::uint8_t> record) {
    return WordBits(record, CZoneManage::kChannelModeWord, kEmergencyShift) != 0;
}

// The language text of the value's entry, and the value; empty when the list has no such value.
int ChoiceText(const std::vector<int>& textNumbers, const std::vector<int>& values, int value,
               std::string& text) {
    // Zero means that no entry matched. The text is then left untouched, and it is empty only
    // because FormatChannelField clears it before calling.
    const int number = FindChoiceText(textNumbers, values, value);
    if (number != 0) {
        text = Text(number);
    }
    return value;
}

// Returns the logical state, not the stored bit. With kOnOff a stored 0 gives the on text and 1;
// with kGidScanToggle a stored 0 gives the off text and 0.
int ToggleText(const Toggle& toggle, bool bit, std::string& text) {
    const bool on = bit == toggle.bitA;
    text = Text(on ? toggle.textA : toggle.textB);
    return on ? 1 : 0;
}

// The value is returned even when it is out of range, so a caller can meet a nonzero result with
// an empty text.
int NumberText(int value, int minimum, int maximum, std::string& text) {
    if (InRange(value, minimum, maximum)) {
        text = Number(value);
    }
    return value;
}

// A number field whose unset byte shows the off text.
int ReferenceText(std::uint8_t value, int maximum, std::string& text) {
    // The unset byte is tested before the range check, since it has a text of its own. A stored 0
    // is neither unset nor in range and shows nothing.
    if (value == kNoneByte) {
        text = Text(kOffText);
    } else {
        NumberText(value, 1, maximum, text);
    }
    return value;
}

// Values above 2147483647 do not fit the signed result and become 0 instead of turning negative.
// For example, 4000000000 returns 0.
int FrequencyValue(std::uint32_t hz) {
    return hz <= static_cast<std::uint32_t>(INT_MAX) ? static_cast<int>(hz) : 0;
}

}  // namespace

// ---- Small channel queries.

bool CZoneManage::IsCallChannelNumber(int n) {
    return Model().HasJapaneseChannelLabels() && n == kCallChannelNumber;
}

// With the Japanese labels this covers number 31 and up; number 30 is still a plain channel.
bool CZoneManage::IsChsChannelNumber(int n) {
    return Model().HasJapaneseChannelLabels() && n > kLastPlainChannelNumber;
}

// Selector 0 asks for the receive frequency and 1 for the transmit frequency. Any other selector
// answers false.
bool CZoneManage::IsRecordFrequencySet(std::span<const std::uint8_t> record, int which) {
    if (which != 0 && which != 1) {
        return false;
    }
    return Dword(record, which == 0 ? kChannelRxFrequency : kChannelTxFrequency) != kNoneDword;
}

// Uses the same selector as the frequency query: 0 is the decode tone and 1 the encode tone.
bool CZoneManage::IsRecordToneSet(std::span<const std::uint8_t> record, int which) {
    if (which != 0 && which != 1) {
        return false;
    }
    return Word(record, which == 0 ? kChannelDecodeTone : kChannelEncodeTone) != kNoneWord;
}

bool CZoneManage::IsChannelFrequencySet(int zone, int channel, int which) const {
    return IsRecordFrequencySet(GetConvChannel(zone, channel), which);
}

// Gives a writable view of the record, not a copy, so changes through it reach the stored data.
// The view is empty when the channel is not found or the zone is not conventional, and callers
// test for that before reading fixed offsets.
std::span<std::uint8_t> CZoneManage::GetConvChannel(int zone, int channel) const {
    const std::size_t offset = FindChannel(zone, channel);
    if (offset == kNoOffset || GetZoneKind(zone) != kKindConv) {
        return {};
    }
    return RecordAt(offset, kConvRecordSize);
}

// Each entry belongs to one global channel index and holds the decode word at byte 0 and the
// encode word at byte 2. Index 3 therefore starts three entry sizes into the table.
std::span<std::uint8_t> CZoneManage::RanEntryOf(int globalIndex) const {
    // The range check must come before the cast, because a negative index would turn into a huge
    // offset.
    if (globalIndex < 0 || globalIndex >= kRanTableEntries) {
        return {};
    }
    return CommonTable(kChannelRanTable + kRanEntrySize * static_cast<std::size_t>(globalIndex),
                       kRanEntrySize);
}

bool CZoneManage::IsChannelRanSet(int zone, int channel, int which) const {
    // The conventional record is checked first, so that a channel of another zone kind is not
    // answered from the RAN table.
    if (GetConvChannel(zone, channel).empty() || (which != 0 && which != 1)) {
        return false;
    }
    const std::span<const std::uint8_t> entry = RanEntryOf(GetGlobalChannelIndex(zone, channel));
    return Word(entry, which == 0 ? 0 : 2) != kNoneWord;
}

// Both a stored 0 and the unset byte come back as 0, so callers have a single value for no plan
// number.
int CZoneManage::GetChannelPlanNumber(int zone, int channel) const {
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return 0;
    }
    const std::uint8_t plan = record[kChannelPlanNumber];
    return plan == 0 || plan == kNoneByte ? 0 : plan;
}

// Finds the index from the record's address within the image, so it works only with a view into
// the image. A record copied elsewhere gives -1.
int CZoneManage::GetRecordGlobalIndex(std::span<const std::uint8_t> record) const {
    const std::span<const std::uint8_t> image = Image();
    if (record.empty() || record.data() < image.data() ||
        record.data() >= image.data() + image.size()) {
        return -1;
    }
    const int index = GlobalIndexOfRecord(static_cast<std::size_t>(record.data() - image.data()));
    // Only 100 channels have RAN entries, so index 99 is passed on and 100 becomes -1.
    return index >= kRanTableEntries ? -1 : index;
}

// The talk-around bit is inverted, so a clear bit means it is on. On models with this function
// such a channel shows its receive frequency, tone and RAN on the transmit side too. The size
// check guards the read of the flags word.
bool CZoneManage::IsTalkAroundFollowed(std::span<const std::uint8_t> record) {
    return Model().HasTalkAroundFollowUp() && record.size() >= kConvRecordSize &&
           WordBits(record, kChannelFlagsWord, 3) == 0;
}

bool CZoneManage::IsChannelOffsetFlagSet(int zone, int channel) const {
    return IsTalkAroundFollowed(GetConvChannel(zone, channel));
}

// The two encryption columns need encryption set per channel and at least one key. Other column
// numbers are accepted without a check.
bool CZoneManage::IsZoneGridColumnAvailable(int column) {
    constexpr int kEncryptionColumn = 11;
    constexpr int kMultiKeyColumn = 12;
    if (column == kEncryptionColumn || column == kMultiKeyColumn) {
        return !CEncryptionViewRules::IsCollectiveSetting() && CEncryptionViewRules::HasAnyKey();
    }
    return true;
}

// Packs two header fields into one number: bit 7 of the flags byte becomes 0x10000 and the low
// four bits of the subtype are added. A set flag with subtype 2 gives 0x10002; a clear flag with
// subtype 15 gives 15. A zone without a conventional header gives -1, which equals none of the
// signalling constants.
int CZoneManage::ConvSignallingValue(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    if (header.empty()) {
        return -1;
    }
    const int flag = ByteBits(header[kConvFlags], 7) != 0 ? 0x10000 : 0;
    return flag | (header[kHeaderSubtype] & 0x0F);
}

int CZoneManage::IdListCount(bool groupList) const {
    const std::uint16_t count =
        Word(Sections().IdListDirectory, groupList ? kGroupCountField : kUnitCountField);
    // An unset count word reads as an empty list; taken as a number it would send the callers'
    // loops past the real entries.
    return count == kNoneWord ? 0 : count;
}

// ---- Choice lists.

int CZoneManage::GetChannelFieldChoices(int field, std::vector<int>& textNumbers,
                                        std::vector<int>& values, int zone, int channel) const {
    // The sink fills both vectors in step, so the text and the value of one choice share an index.
    // FormatChannelField also uses these lists to find the text of a stored value, so removing a
    // choice here blanks its display as well.
    ChoiceSink<int> choices{textNumbers, values};
    choices.Clear();
    const auto add = [&choices](int textNumber, int value) { choices.Add(textNumber, value); };
    switch (field) {
        case kTypeEdit:
        case kTypeCombo:
            add(kTypeUnsetText, kNoneByte);
            // On models with NXDN channels only, the combo drops the analog choice, while the edit
            // field keeps it so that a stored analog type still has a text.
            if (field == kTypeEdit || !Model().HasNxdnOnlyChannels()) {
                add(kAnalogText, kModeAnalog);
            }
            add(kNxdnText, kModeNxdn);
            break;
        case kTransmitMode:
            add(kAnalogText, 1);
            add(kNxdnText, 0);
            break;
        case kTxPower:
            // The channel is 0-based here, so this starts at channel number 31. The only choice is
            // the off text with value 1, and a stored 0 finds no text.
            if (Model().HasJapaneseChannelLabels() && channel >= kFirstTxPowerOffChannel) {
                add(kOffText, 1);
            } else {
                add(kTxPowerHighText, 1);
                add(kTxPowerLowText, 0);
            }
            break;
        case kNxdnSpacing:
            add(kNarrowText, 1);
            add(kVeryNarrowText, 0);
            break;
        case kNxdnBcl:
            add(kNoText, kNoneByte);
            // Values written as characters match the bytes in the record. '0' is therefore a real
            // choice, distinct from kNoneByte.
            add(10031054, '0');
            add(10031069, '3');
            add(10031068, '4');
            add(10031072, '5');
            break;
        case kOptSignallingDigital:
            add(kOffSwitchText, kNoneByte);
            add(kOnText, '6');
            if (!Model().OmitsDigitalOptionalSignalling7()) {
                add(10030060, kOptSignalling7);
            }
            break;
        case kSelcallKind:
            add(kNoneText20, kNoneByte);
            add(kUnitIdKindText, kUnitKind);
            add(kGroupIdKindText, kGroupKind);
            break;
        case kWideNarrow:
            // The value 3 has a different text on models with three spacings, and the value 2
            // exists only there. On the other models a stored 2 finds no text.
            if (Model().HasThreeChannelSpacings()) {
                add(kWide5kText, 3);
                add(kWide4kText, 2);
            } else {
                add(kWideText, 3);
            }
            add(kNarrowText, 1);
            break;
        case kBcl:
            add(kNoText, kNoneByte);
            add(10031054, '0');
            add(10031067, '1');
            if (Model().OffersBusyChannelLockout2()) {
                add(10031053, kBcl2);
            }
            break;
        case kOptSignallingAnalog:
            add(kNoneText17, kNoneByte);
            add(10030060, '0');
            // Depends on the zone as well as the model. In a zone whose signalling value is 15, a
            // stored '5' has no entry and therefore no text.
            if (ConvSignallingValue(zone) != kSignallingNone && Model().OffersOptionSignalling5()) {
                add(10030065, kOptSignalling5);
            }
            break;
        case kPttId: {
            const std::span<const std::uint8_t> setting =
                BlockField(Sections().FeatureBlock, kPttIdSetting, 1);
            add(kNoneText20, kNoneByte);
            add(10031055, '0');
            add(10031056, '1');
            add(10031057, '2');
            // This choice exists only while the feature setting holds '2'. It is added before the
            // list choice because the order of the calls is the order on the screen.
            if (!setting.empty() && setting[0] == kPttIdSettingCode4) {
                add(kPttIdCode4Text, kPttIdCode4);
            }
            add(10031058, kPttIdFromList);
            break;
        }
        case kScanAdd:
        case kEncryption:
            // These values follow the inverted stored bit, with 0 for on. The value that
            // FormatChannelField returns for the same fields is the other way round, with 1 for
            // on.
            add(kOffSwitchText, 1);
            add(kOnText, 0);
            break;
        case kBeatShiftGroup:
            add(kNoneText20, 3);
            add(10031059, 2);
            if (Model().HasOptionType(kTvuOptionType)) {
                add(10031060, 1);
                add(10031061, 0);
            }
            break;
        default:
            break;
    }
    return choices.Count();
}

// Serves only the two frequency lists; other fields get cleared vectors and 0. For the transmit
// list, -1 means there is no conventional record and 0 means the channel has no plan number.
int CZoneManage::GetChannelFieldChoiceTexts(int field, std::vector<std::string>& texts,
                                            std::vector<int>& values, int zone, int channel) const {
    ChoiceSink<std::string> choices{texts, values};
    choices.Clear();
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    if (field == kRxList) {
        choices.Add(Text(kOffText), 0);
        if (Model().HasJapaneseChannelLabels()) {
            // With the Japanese labels the list holds the off entry and the one frequency tied to
            // this channel. Plan number 7 gives table entry 6 and choice value 7; without a record
            // the channel index selects the entry.
            const int entry = record.empty() ? channel : record[kChannelPlanNumber] - 1;
            std::string text = CFrequency::GetDigital351ChannelFrequencyText(entry);
            CFrequency::AppendFixedChannelLabel(text, 0);
            choices.Add(text, entry + 1);
        } else {
            // The size of the fixed frequency table depends on the band, and here the whole table
            // is offered whatever the channel holds.
            const int count = Model().IsVhfBand() ? 28 : 65;
            for (int entry = 0; entry < count; ++entry) {
                std::string text = CFrequency::GetDigitalChannelFrequencyText(entry);
                CFrequency::AppendFixedChannelLabel(text, 0);
                // Choice values are one above the table index, which keeps 0 free for the off
                // entry.
                choices.Add(text, entry + 1);
            }
        }
        return choices.Count();
    }
    if (field == kTxList) {
        if (record.empty()) {
            return -1;
        }
        const std::uint8_t plan = record[kChannelPlanNumber];
        if (plan == kNoneByte) {
            return 0;
        }
        // The mode picks the table first, and only digital channels then depend on the Japanese
        // labels. The same plan number can thus give different frequencies.
        const bool analog = Mode(record) == kModeAnalog;
        std::string text = analog ? CFrequency::GetAnalogChannelFrequencyText(plan - 1)
                           : Model().HasJapaneseChannelLabels()
                               ? CFrequency::GetDigital351ChannelFrequencyText(plan - 1)
                               : CFrequency::GetDigitalChannelFrequencyText(plan - 1);
        CFrequency::AppendFixedChannelLabel(text, analog ? 1 : 0);
        choices.Add(Text(kOffText), 0);
        choices.Add(text, plan);
        return choices.Count();
    }
    return 0;
}

// Offers a kind only when its list has at least one usable entry, so the user cannot pick a kind
// with nothing to select. The off entry is always there, which makes the count at least 1.
int CZoneManage::GetIdKindChoices(std::vector<std::string>& texts, std::vector<int>& values) const {
    ChoiceSink<std::string> choices{texts, values};
    choices.Clear();
    choices.Add(Text(kNoneText20), kNoneByte);
    // Stops at the first usable entry, so the full list is walked only when nothing in it can be
    // used.
    const auto hasUsable = [this](bool group) {
        const int count = IdListCount(group);
        for (int index = 0; index < count; ++index) {
            if (group ? IsGroupIdUsable(index) : IsUnitIdUsable(index)) {
                return true;
            }
        }
        return false;
    };
    if (hasUsable(false)) {
        choices.Add(Text(kUnitIdKindText), kUnitKind);
    }
    if (hasUsable(true)) {
        choices.Add(Text(kGroupIdKindText), kGroupKind);
    }
    return choices.Count();
}

// ---- Texts.

int CZoneManage::GetChannelFieldText(int zone, int channel, int field, std::string& text) const {
    // A channel without a conventional record gives -1 and an empty text, except for the zone and
    // channel numbers, which need no record.
    return FormatChannelField(GetConvChannel(zone, channel), zone, channel, field, text);
}

// Returns the raw or logical value and puts the readable form in the text. An empty text with a
// valid value means the value is out of range, not offered by this model or zone, or not in use at
// present.
int CZoneManage::FormatChannelField(std::span<const std::uint8_t> record, int zone, int channel,
                                    int field, std::string& text) const {
    // The text must be cleared first, because the helpers below write to it only when they have
    // something to show.
    text.clear();
    if (field == kZoneNumber) {
        text = Number(zone + 1);
        return zone + 1;
    }
    if (field == kChannelNumber) {
        text = Number(channel + 1);
        return channel + 1;
    }
    // The cases below read at fixed offsets, so a record shorter than the full size is turned away
    // here.
    if (record.size() < kConvRecordSize) {
        return -1;
    }
    const bool followed = IsTalkAroundFollowed(record);
    const int globalIndex = GetGlobalChannelIndex(zone, channel);
    // Builds the choice list for this zone, channel and model on each call, so the text always
    // agrees with what the screen would offer.
    const auto choice = [&](int value) {
        std::vector<int> numbers;
        std::vector<int> values;
        GetChannelFieldChoices(field, numbers, values, zone, channel);
        return ChoiceText(numbers, values, value, text);
    };
    const auto frequency = [&](std::size_t offset) {
        const std::uint32_t hz = Dword(record, offset);
        CFrequency::FormatHz(text, hz);
        CFrequency::AppendFixedChannelLabel(text, Mode(record) == kModeAnalog ? 1 : 0);
        return FrequencyValue(hz);
    };
    const auto ran = [&](bool encode) {
        const std::span<const std::uint8_t> entry = RanEntryOf(globalIndex);
        // A channel outside the RAN table is reported as the unset word, with no text.
        if (entry.empty()) {
            return static_cast<int>(kNoneWord);
        }
        const int value = Word(entry, encode ? 2 : 0);
        if (Model().HasWideRan()) {
            CRanText::FormatRan16(text, value);
        } else {
            // Without wide RAN only the low byte is shown, while the full word is returned. A
            // stored 0x0105 is formatted as 0x05 and returned as 0x0105.
            CRanText::FormatRan8(text, value & 0xFF);
        }
        return value;
    };

    switch (field) {
        case kRxEdit:
        case kRxList:
            return frequency(kChannelRxFrequency);
        case kTxEdit:
        case kTxList:
            // Talk-around takes precedence over an unset transmit frequency: the receive frequency
            // is shown even if nothing is stored for transmit.
            if (followed) {
                return frequency(kChannelRxFrequency);
            }
            if (!IsRecordFrequencySet(record, 1)) {
                text = Text(kOffText);
                return FrequencyValue(kNoneDword);
            }
            return frequency(kChannelTxFrequency);
        case kTypeEdit:
        case kTypeCombo:
            return choice(Mode(record));
        case kTransmitMode:
            return choice(WordBits(record, kChannelModeWord, kTransmitModeShift));
        case kDecodeTone:
        case kEncodeTone: {
            // A followed channel encodes with its decode tone, so both tone fields read the same
            // word.
            const std::size_t offset =
                field == kDecodeTone || followed ? kChannelDecodeTone : kChannelEncodeTone;
            const std::uint16_t code = Word(record, offset);
            text = CFrequency::ToneCodeToText(code);
            return code;
        }
        case kRanDecode:
            return ran(false);
        case kRanEncode:
            // When followed, the argument is false and the decode word is read, in line with the
            // tone and frequency fields.
            return ran(!followed);
        case kName:
            text = NameText(record.subspan(kChannelName, kNameLength));
            return 0;
        case kTxPower:
            return choice(WordBits(record, kChannelModeWord, kTxPowerShift));
        case kNxdnSpacing:
            return choice(WordBits(record, kChannelFlagsWord, kNxdnSpacingShift, kNibble));
        case kNxdnBcl:
            return choice(record[kChannelNxdnBcl]);
        case kOptSignallingDigital:
            return choice(record[kChannelOptSignallingDigital]);
        case kSelcallKind:
            return choice(record[kChannelSelcallKind]);
        case kSelcallList: {
            const int number = Word(record, kChannelSelcallList);
            const std::uint8_t kind = record[kChannelSelcallKind];
            // The number refers to the unit or the group list depending on the kind, and is shown
            // only if that list reaches it. With 40 groups, number 41 returns 41 with an empty
            // text.
            if (kind == kUnitKind || kind == kGroupKind) {
                NumberText(number, 1, std::min(IdListCount(kind == kGroupKind), kMaxIdListNumber),
                           text);
            }
            return number;
        }
        case kWideNarrow:
            return choice(WordBits(record, kChannelFlagsWord, kWideNarrowShift, kNibble));
        case kBcl:
            return choice(record[kChannelBcl]);
        case kOptSignallingAnalog:
            return choice(record[kChannelOptSignallingAnalog]);
        case kPttId:
            return choice(record[kChannelPttId]);
        case kPttIdList: {
            const int number = Word(record, kChannelPttIdList);
            // The number stays in the record when another PTT ID source is chosen. It is returned
            // but shown only while the source is the list.
            if (record[kChannelPttId] == kPttIdFromList) {
                NumberText(number, 1, kMaxIdListNumber, text);
            }
            return number;
        }
        case kSystemReference:
            // The name of the 5-tone system set, while the 5-tone settings exist.
            if (CMemory::Instance().SystemParameterObserver() != nullptr) {
                text = fivetone_layout::SystemParameterSetName(record[kChannelSystemReference]);
            }
            return record[kChannelSystemReference];
        case kRxAddress:
        case kTxAddress: {
            const std::size_t count =
                field == kRxAddress ? kChannelRxAddressCount : kChannelTxAddressCount;
            const int digits = record[count];
            if (InRange(digits, 1, kMaxAddressDigits)) {
                // The packed digits begin in the byte right after their count, hence the offset of
                // count + 1.
                text = CCommon::UnpackDigits(record.subspan(count + 1, kChannelAddressSize), digits,
                                             0);
            }
            return digits;
        }
        case kScanAdd:
            // Scan add, encryption and the voice scrambler are kept in bit maps outside the
            // record, one bit per global channel index. They are inverted as well, so a clear bit
            // means on.
            return ToggleText(
                kOnOff, MapBit(CommonTable(kScanAddMap, kChannelBitMapSize), globalIndex), text);
        case kEncryption:
            return ToggleText(
                kOnOff, MapBit(ChannelSideTable(kEncryptionMap, kChannelBitMapSize), globalIndex),
                text);
        case kVoiceScrambler:
            return ToggleText(
                kOnOff, MapBit(CommonTable(kVoiceScramblerMap, kChannelBitMapSize), globalIndex),
                text);
        case kMultiKey:
            // The key number is in a byte table beside the records; a byte outside 1 to 16 is
            // returned without a text.
            return NumberText(
                TableByte(ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize),
                          globalIndex),
                1, kMaxKey, text);
        case kScramblerCode:
            return NumberText(
                TableByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), globalIndex), 1,
                kMaxKey, text);
        case kEmergencyZone:
            return ReferenceText(record[kChannelEmergencyZone], kMaxEmergencyZone, text);
        case kEmergencyChannel:
            // The emergency channel is the byte directly after the emergency zone.
            return ReferenceText(record[kChannelEmergencyZone + 1], kMaxEmergencyChannel, text);
        default:
            break;
    }
    // Reached by fields without a case above. Those missing from the bit table too, such as
    // separators and group headings, end with an empty text and 0.
    if (const WordBit* bit = FindWordBit(field)) {
        const Toggle& toggle = field == kGidScan ? kGidScanToggle : kOnOff;
        return ToggleText(toggle, WordBits(record, bit->word, bit->shift) != 0, text);
    }
    return 0;
}

// Only the text changes for the export; the returned value is the same as for the screen. Fields
// without fixed words keep their display text.
int CZoneManage::GetChannelFieldExportText(int zone, int channel, int field,
                                           std::string& text) const {
    const int value = GetChannelFieldText(zone, channel, field, text);
    ConvertExportWord(field, text, false);
    return value;
}

// Works both ways: display text to keyword for the export, and keyword to display text when toText
// is set. Display texts are looked up in the current language, so the text passed in must be in
// that language too. Without a match the text is unchanged and the result is false.
bool CZoneManage::ConvertExportWord(int field, std::string& text, bool toText) {
    for (const ExportWord& entry : ExportWordsOf(field)) {
        const std::string display = Text(entry.textNumber);
        if (toText ? text == entry.word : text == display) {
            text = toText ? display : std::string(entry.word);
            return true;
        }
    }
    return false;
}

// ---- Enable rules.

bool CZoneManage::IsChannelFieldAvailable(int field) {
    // What this model offers; the zone grid, the channel screen and the printing leave the other
    // fields out.
    static constexpr std::array<int, 14> kOffered{
        kChannelNumber, kRxEdit,      kTxList,          kRanDecode,
        kRanEncode,     kName,        kTxPower,         kOptSignallingDigital,
        kScanAdd,       kSeparator31, kEncryptionGroup, kEncryption,
        kMultiKey,      kSeparator52};
    // A field can be fully handled by the formatting and enable code and still be left out here.
    // For example, the receive frequency is offered as an edit field and the transmit frequency as
    // a list, but not the reverse.
    return std::find(kOffered.begin(), kOffered.end(), field) != kOffered.end();
}

// Decides whether a field can be edited. The zone and channel numbers pass without a record, while
// all other fields need a conventional one.
bool CZoneManage::IsChannelFieldEnabled(int zone, int channel, int field) const {
    if (field == kZoneNumber || field == kChannelNumber) {
        return true;
    }
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return false;
    }
    const CMemory::SectionPointers& sections = Sections();
    // The type has two bits, so 2 and 3 are possible as well. The rules below exclude one mode
    // instead of requiring the other, and a channel with such a type passes both the analog and
    // the digital tests.
    const int mode = Mode(record);
    const bool transmit = IsRecordFrequencySet(record, 1);
    const bool followed = IsTalkAroundFollowed(record);
    // The channel index is 0-based and the query expects the printed number, hence the 1 added.
    const bool call = IsCallChannelNumber(channel + 1);
    const int signalling = ConvSignallingValue(zone);
    const int subtype = GetZoneSubtype(zone);
    const bool japanese = Model().HasJapaneseChannelLabels();
    // A channel's own emergency-off bit counts only while emergency is set per channel; otherwise
    // it must not close the lone worker and activity detection fields.
    const bool emergencyOffPerChannel =
        IsEmergencyOff(record) && CEmerViewRules::IsPerChannelEmergency();
    const bool mobile = Model().GetRadioType() == kMobileRadio;
    const auto blockByte = [](std::span<const std::uint8_t> block, std::size_t offset) {
        return TableByte(block, static_cast<int>(offset));
    };

    switch (field) {
        case kRxEdit:
        case kRxList:
        case kName:
        case kSeparator31:
        case kChannelSelectTone:
        case kEncryptionGroup:
        case kBeatShiftGroup:
        case kScramblerGroup:
        case kEmergencyGroup:
        case kSeparator52:
            return true;
        case kTxEdit:
            return !followed;
        case kTxList:
            // With the Japanese labels, plan number 30 can still be edited and 31 cannot.
            return !followed && !(japanese && record[kChannelPlanNumber] > kLastTxListPlanNumber);
        case kTypeCombo:
            // In a zone with a subtype the type cannot be changed here; IsChannelFieldShown still
            // lets it be seen.
            return !HasConvZoneSubtype(zone);
        case kDecodeTone:
        case kCompander:
            return mode != kModeNxdn;
        case kEncodeTone:
            // While talk-around is followed the field shows the decode tone, so editing it here
            // would not change what is displayed.
            return transmit && mode != kModeNxdn && !followed;
        case kRanDecode:
        case kOptSignallingDigital:
            return mode != kModeAnalog && !call;
        case kRanEncode:
            return transmit && mode != kModeAnalog && !followed && !call;
        case kTxPower:
            return transmit &&
                   blockByte(sections.FeatureBlock, kTxPowerSetting) != kTxPowerDisabled;
        case kNxdnBcl:
            return transmit && !japanese;
        case kSelcallKind:
            return transmit && mode != kModeAnalog && !call;
        case kSelcallList:
            // A list number makes sense only once a kind is chosen, because the kind decides which
            // list it points into.
            return transmit && record[kChannelSelcallKind] != kNoneByte && mode != kModeAnalog &&
                   !call;
        case kBcl:
            return transmit && mode != kModeNxdn;
        case kOptSignallingAnalog:
            return mode != kModeNxdn && signalling != kSignalling10002 &&
                   Model().HasAnalogOptionalSignalling();
        case kPttId:
            return transmit && signalling != kSignalling10002 && mode != kModeNxdn &&
                   Model().HasPttId();
        case kPttIdList:
            return transmit && record[kChannelPttId] == kPttIdFromList &&
                   signalling != kSignalling10002 && mode != kModeNxdn;
        case kSystemReference:
        case kRxAddress:
        case kTxAddress:
            // The subtype and the signalling value are tested separately: 15 and 0x1000F are the
            // same nibble with and without the header flag, and both are ruled out.
            return subtype != 2 && subtype != 3 && signalling != kSignalling1000F &&
                   signalling != kSignallingNone && mode != kModeNxdn &&
                   Model().HasFivetoneSystemReference();
        case kScanAdd:
            // On this model an analog channel is never scanned by zone scan.
            return !HasConvZoneSubtype(zone) && mode != kModeAnalog;
        case kGidScan:
            // Needs a group as the selective call kind as well as a zone subtype other than 0 and
            // 1.
            return mode != kModeAnalog && record[kChannelSelcallKind] == kGroupKind &&
                   subtype != 0 && subtype != 1 && Model().HasGidScan();
        case kTalkAround:
            return Model().HasTalkAround();
        case kPttIdPause:
            return mode != kModeNxdn && signalling != kSignalling10002 && Model().HasPttIdPause();
        case kMuteHold:
            return signalling != kSignalling10002 && mode != kModeNxdn;
        case kLoneWorker:
            return blockByte(sections.EmergencyBlock, kLoneWorkerSetting) == kLoneWorkerEnabled &&
                   !emergencyOffPerChannel && !mobile;
        case kActivityDetection:
            // The low three bits decide: 0x0006 leaves the field open and 0x0007 closes it.
            return !mobile && !emergencyOffPerChannel &&
                   (Word(sections.EmergencyIdBlock, kActivityDetectionWord) &
                    kActivityDetectionOffBits) != kActivityDetectionOffBits;
        case kEncryption:
        case kMultiKey:
            // Under a collective setting the channel has no choice of its own, and without any key
            // there is nothing to select. The call channel is excluded as well.
            return !CEncryptionViewRules::IsCollectiveSetting() && mode != kModeAnalog &&
                   CEncryptionViewRules::HasAnyKey() && !call;
        case kTvuBeatShift:
            return Model().HasOptionType(kTvuOptionType);
        case kVoiceScrambler:
        case kScramblerCode:
            return mode != kModeNxdn && Model().HasVoiceScrambler();
        case kEmergency:
        case kEmergencyZone:
            return CEmerViewRules::IsPerChannelEmergency();
        case kEmergencyChannel:
            // The stored zone number is 1-based and the zone check takes an index, so a stored 3
            // checks index 2. The unset byte is ruled out first, so it is not taken as a zone
            // number.
            return CEmerViewRules::IsPerChannelEmergency() &&
                   record[kChannelEmergencyZone] != kNoneByte &&
                   IsZonePresent(record[kChannelEmergencyZone] - 1);
        default:
            // The type edit, transmit mode, spacing, wide/narrow, data and the transceiver beat
            // shift are shown but never edited; unknown numbers are not fields.
            return false;
    }
}

// Every enabled field is shown. The cases below add fields that are locked but still have a value
// worth displaying.
bool CZoneManage::IsChannelFieldShown(int zone, int channel, int field) const {
    if (IsChannelFieldEnabled(zone, channel, field)) {
        return true;
    }
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return false;
    }
    const bool followed = IsTalkAroundFollowed(record);
    const bool transmit = IsRecordFrequencySet(record, 1);
    switch (field) {
        case kTxEdit:
        case kTxList:
            // A transmit field locked by talk-around still shows the receive frequency in use. One
            // locked only by its plan number is not shown.
            return followed;
        case kTypeEdit:
        case kTypeCombo:
            return HasConvZoneSubtype(zone);
        case kEncodeTone:
            // The conditions match those of the enable rule except for talk-around, so this adds
            // exactly the channels that talk-around alone has locked.
            return followed && transmit && Mode(record) != kModeNxdn;
        case kRanEncode:
            return followed && transmit && Mode(record) != kModeAnalog;
        default:
            return false;
    }
}

// True marks a column that belongs to the opposite mode: the tones and wide/narrow on an NXDN
// channel, the RAN fields and NXDN spacing on an analog one. It is false for a column that fits
// the mode, for type values 2 and 3, and without a record.
bool CZoneManage::IsChannelColumnForMode(int zone, int channel, int field) const {
    const std::span<const std::uint8_t> record = GetConvChannel(zone, channel);
    if (record.empty()) {
        return false;
    }
    switch (Mode(record)) {
        case kModeNxdn:
            return field == kDecodeTone || field == kEncodeTone || field == kWideNarrow;
        case kModeAnalog:
            return field == kRanDecode || field == kRanEncode || field == kNxdnSpacing;
        default:
            return false;
    }
}
