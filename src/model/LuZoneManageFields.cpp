// The Lumarion zone and ID screens' fields: texts, choices, enable rules, setters, spin steps and
// the text exchange's forms of the zone header and of the ID records.

#include <algorithm>
#include <array>
#include <optional>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "model/LuZoneManage.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "rules/features/EncryptionViewRules.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;
using zone_field_bits::CutBlanksBeforeNul;
using zone_field_bits::NameText;
using zone_field_bits::FittingText;
using zone_field_bits::MapBit;
using zone_field_bits::SetMapBit;

namespace {

// Marks an empty one-byte reference. Stored zone and record numbers count from 1 and end at 128
// and 250, so 0xFF cannot collide with a real one.
constexpr std::uint8_t kNoneByte = 0xFF;
// Two uses: the off state of the pre-alert and hunt-wait words, and an ID record's list index
// while no entry is chosen.
constexpr std::uint16_t kNoneWord = 0xFFFF;
// Combo values count from 0, unlike the stored bytes, so the highest record value is 249 and 255
// stays free for the none entry.
constexpr int kComboNone = 255;
// What CanBeDataZone is asked for: the data zone of a zone, the GPS data zone.
constexpr int kDataZoneType = 5;

// Ranges of the zone header fields.
constexpr int kMaxZoneNumber = 128;
constexpr int kMaxRecordNumber = 250;
constexpr int kMinTot = 15;
constexpr int kMaxTot = 1200;
constexpr int kTotStep = 15;
constexpr int kMaxTotPreAlert = 10;
constexpr int kMaxHuntWait = 255;
constexpr int kMaxResideTime = 255;

// Word +60 of the zone header.
constexpr std::uint16_t kTxPowerBit = 1u << 0;
// The sense is inverted: a set bit takes the zone out of the scan list, so readers and writers of
// this flag negate it.
constexpr std::uint16_t kScanListOffBit = 1u << 2;

// The record references of the zone header, in field order 20-23.
constexpr std::array<std::size_t, 4> kIdReferenceBytes{34, 36, 35, 37};

// ID record values.
constexpr int kMaxIdNumber = 65519;
// Modes and list kinds are stored as the characters '0' and '1', that is 48 and 49, not as the
// numbers 0 and 1. The getters return these codes and SetIdFieldValue expects them.
constexpr std::uint8_t kModeTransmitReceive = '0';
constexpr std::uint8_t kModeReceiveOnly = '1';
constexpr std::uint8_t kUnitListKind = '0';
constexpr std::uint8_t kGroupListKind = '1';
constexpr int kGroupListSize = 32;
constexpr int kMaxKeyNumber = 16;
constexpr std::uint16_t kLoneWorkerOffBit = 1u << 0;
constexpr std::size_t kEmergencyLoneWorkerByte = 49;  // EmergencyBlock
constexpr std::uint8_t kLoneWorkerEnabled = '2';

// The channel side tables' sizes.
constexpr std::size_t kBitMapSize = CZoneManage::kChannelBitMapSize;
constexpr std::size_t kByteTableSize = CZoneManage::kChannelByteTableSize;

// The export words of the ID mode and scan-add choices, beside their language texts.
struct ExportWord {
    // The text number is looked up at each conversion, while the word is fixed and is compared
    // byte for byte.
    int textNumber;
    const char* word;
};
constexpr std::array<ExportWord, 2> kModeWords{{
    {CLuZoneManage::kTransmitReceiveText, "TXRX"},
    {CLuZoneManage::kReceiveOnlyText, "RX"},
}};
constexpr std::array<ExportWord, 2> kScanAddWords{{
    {CZoneManage::kNotInListText, "NO"},
    {CZoneManage::kInListText, "YES"},
}};

// The number a text reads as, without clamping.
int ReadNumber(const std::string& text) {
    // ClampIntText rewrites the text it is given, so it works on a copy. A maximum of 0 below the
    // minimum of 1 is what asks it for no limits.
    std::string copy = text;
    return CCommon::ClampIntText(copy, 0, 1, 1);
}

// Mind the order: maximum first, then minimum. The caller's text is rewritten to the number that
// is returned, which is how a setter's text comes back as stored.
int Clamp(std::string& text, int maximum, int minimum, int step = 1) {
    return CCommon::ClampIntText(text, maximum, minimum, step);
}

// Clearing the box means the same as typing the none text.
bool IsNoneText(const std::string& text) {
    return text.empty() || text == Text(CLuZoneManage::kLuNoneText);
}

// The zone or record a typed number names, counted from 0; nothing for the none text.
std::optional<int> TypedIndex(std::string& text, int maximum) {
    // This test comes before the clamp, which would otherwise turn the none text into a number.
    if (IsNoneText(text)) {
        return std::nullopt;
    }
    // Out-of-range input is pulled in, not refused: with a maximum of 250, "300" leaves "250" in
    // the text and gives index 249.
    return Clamp(text, maximum, 1) - 1;
}

// The zone or record a combo value names; nothing for the none entry.
std::optional<int> ComboIndex(int value) {
    // Other values pass unchecked; the caller still has to test that the zone or record exists.
    if (value == kComboNone) {
        return std::nullopt;
    }
    return value;
}

// The data zone of a zone header, when allowed: none clears the data record too, a zone not
// allowed clears only the record, and a new zone starts without a record.
int StoreDataZone(std::span<std::uint8_t> header, std::optional<int> dataZone, bool allowed) {
    // Both bytes go together, because a data record has no meaning without the zone it belongs to.
    if (!dataZone) {
        header[CLuZoneManage::kLuDataZone] = kNoneByte;
        header[CLuZoneManage::kLuDataZone + 1] = kNoneByte;
        return 1;
    }
    // The zone byte keeps its old value here; the caller learns of the refusal from the 0.
    if (!allowed) {
        header[CLuZoneManage::kLuDataZone + 1] = kNoneByte;
        return 0;
    }
    // The byte holds the number counted from 1, so index 4 is compared with and stored as 5.
    // Choosing the same zone again leaves its data record alone; another zone drops it, since the
    // record number referred to the former zone.
    if (header[CLuZoneManage::kLuDataZone] != *dataZone + 1) {
        header[CLuZoneManage::kLuDataZone] = static_cast<std::uint8_t>(*dataZone + 1);
        header[CLuZoneManage::kLuDataZone + 1] = kNoneByte;
    }
    return 1;
}

// "%d" of a value inside its range, the special text for the special value, else nothing.
int NumberTextWithin(int value, int minimum, int maximum, std::string& text, int specialValue = -1,
                     int specialText = 0) {
    // The value is returned whatever happens to the text, so a caller can still see raw data that
    // has no display form. With range 1 to 250 and special value 255, 12 gives "12", 255 gives the
    // special text and 0 gives an empty text with 0 returned.
    if (value >= minimum && value <= maximum) {
        text = std::to_string(value);
    } else if (value == specialValue && specialText != 0) {
        text = Text(specialText);
    } else {
        text.clear();
    }
    return value;
}

// A name field: its bytes up to the first NUL, trailing spaces cut.
std::string ReadName(std::span<const std::uint8_t> field) {
    // The field may be shorter than a full name, so the length is cut to what is there before the
    // view is taken.
    return NameText(field.first(std::min(field.size(), CZoneManage::kNameLength)));
}

// A typed name: at most 14 bytes, a blank name made empty, trailing spaces cut; the field is
// cleared to NUL and the name copied in. The text comes back as stored.
void StoreName(std::span<std::uint8_t> field, std::string& text) {
    // The buffer starts as all NUL, so a name shorter than the field is already padded when it is
    // copied over.
    std::array<std::uint8_t, CZoneManage::kNameLength> name{};
    const std::string fitting = FittingText(text, name.size());
    std::copy(fitting.begin(), fitting.end(), name.begin());
    CCommon::FillBlankText(name, 0, 0);
    CutBlanksBeforeNul(name);
    // Clearing first keeps the tail of a longer old name from showing behind a shorter new one.
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    std::copy_n(name.begin(), std::min(field.size(), name.size()), field.begin());
    // Reading the field back, rather than returning the buffer, gives the caller exactly what the
    // screen will show next time.
    text = ReadName(field);
}

// The sign is tested before the cast, since a negative position would become a huge unsigned one.
// An empty map accepts no position, so this also covers a table that could not be had.
bool IsInBitMap(std::span<const std::uint8_t> map, int position) {
    return position >= 0 && static_cast<std::size_t>(position) < map.size() * 8;
}

// A word flag whose set bit means off: 1 on, 0 off, with its on/off text.
int OnOffText(bool on, std::string& text) {
    // Callers pass the logical state, not the bit: where a set bit means off they negate it before
    // the call.
    text = Text(on ? CLuZoneManage::kLuOnStateText : CLuZoneManage::kLuOffStateText);
    return on ? 1 : 0;
}

// Reads the word, changes the one bit and writes it back, so the other flags in the same word
// survive.
void SetWordBit(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t bit, bool set) {
    const std::uint16_t word = ReadLe16(bytes, offset);
    WriteLe16(bytes, offset, static_cast<std::uint16_t>(set ? (word | bit) : (word & ~bit)));
}

bool IsZoneArgument(int zone) {
    return zone >= 0 && zone < CZoneManage::kMaxZones;
}

bool IsRecordArgument(int record) {
    return record >= 0 && record < CZoneManage::kMaxTrunkRecords;
}

// Field order and byte order differ: fields 20, 21, 22 and 23 live in header bytes 34, 36, 35 and
// 37. There is no range check here, so callers test IsIdReferenceField first.
std::size_t IdReferenceByte(int field) {
    return kIdReferenceBytes[static_cast<std::size_t>(field -
                                                      CLuZoneManage::kZoneFieldFirstIdReference)];
}

bool IsIdReferenceField(int field) {
    return field >= CLuZoneManage::kZoneFieldFirstIdReference &&
           field <= CLuZoneManage::kZoneFieldLastIdReference;
}

}  // namespace

// ---- Helpers.

int CLuZoneManage::StoreRecordReference(std::uint8_t& stored, int zone, std::optional<int> record) {
    // Serves the header references and the home-record table alike, as both hold a single byte
    // counted from 1 with 0xFF for none.
    if (!record) {
        stored = kNoneByte;
        return 1;
    }
    // A record the zone does not have leaves the old reference untouched and answers 0.
    if (!IsChannelPresent(zone, *record)) {
        return 0;
    }
    // Index 11 is stored as 12, the number the screen shows.
    stored = static_cast<std::uint8_t>(*record + 1);
    return 1;
}

std::span<std::uint8_t> CLuZoneManage::LuRecord(int zone, int record) const {
    // Other zone kinds have records of another layout, so their bytes must not be handed out as an
    // ID record.
    if (GetZoneKind(zone) != kKindLu) {
        return {};
    }
    // An absent record comes back as an empty span, which callers test before they touch a byte.
    return FoundBytes(FindChannel(zone, record), kLuRecordSize);
}

int CLuZoneManage::UnitListCount() const {
    const std::span<const std::uint8_t> directory = Sections().IdListDirectory;
    // A directory too short for the count word counts as an empty list, so the searches that loop
    // up to this count end at once.
    if (directory.size() < CMemory::kUnitListCountField + 2) {
        return 0;
    }
    return ReadLe16(directory, CMemory::kUnitListCountField);
}

bool CLuZoneManage::HasUsableUnitId() const {
    // Entries may exist without being usable, so a count above zero is not enough to offer the
    // unit list.
    const int count = UnitListCount();
    for (int index = 0; index < count; ++index) {
        if (IsUnitIdUsable(index)) {
            return true;
        }
    }
    return false;
}

bool CLuZoneManage::StepIdIndex(std::span<std::uint8_t> record, int direction) {
    const int count = UnitListCount();
    // The record keeps the list number counted from 1, while IsUnitIdUsable takes an index from 0;
    // hence the minus one below.
    int index = ReadLe16(record, kIdListIndex);
    // The number of tries is limited to the list length, so the search ends even when no entry is
    // usable. From 3 upwards, with entry 4 unusable and entry 5 usable, it tests indexes 3 and 4
    // and stores 5.
    for (int tries = 0; tries < count; ++tries) {
        index = CCommon::SpinValue(index, count, 1, 1, direction);
        if (IsUnitIdUsable(index - 1)) {
            WriteLe16(record, kIdListIndex, static_cast<std::uint16_t>(index));
            return true;
        }
    }
    // Nothing has been written at this point, so the record keeps its former index.
    return false;
}

void CLuZoneManage::GetNoneText(std::string& text) {
    text = Text(kLuNoneText);
}

void CLuZoneManage::ShowFieldRefusedMessage(QWidget* owner, int type) {
    switch (type) {
        case 4:
            CMessage::Instance().ShowErrorId(owner, kUnitListRefusedText);
            break;
        case 5:
            CMessage::Instance().ShowErrorId(owner, kGroupListRefusedText);
            break;
        default:
            CZoneManage::ShowFieldRefusedMessage(owner, type);
            break;
    }
}

// ---- Zone header fields.

int CLuZoneManage::GetZoneFieldText(int zone, int field, std::string& text) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindLu);
    // Cleared before the zone test, so a failed call or a field without a text never leaves the
    // caller's old text standing.
    text.clear();
    if (header.empty()) {
        return -1;
    }
    switch (field) {
        case kZoneFieldName:
            text = ReadName(header.subspan(kHeaderName, kNameLength));
            return 0;
        case kZoneFieldDataZone:
            // The stored byte already counts from 1, so it is shown without a shift: 5 gives "5"
            // and 255 gives the none text.
            return NumberTextWithin(header[kLuDataZone], 1, kMaxZoneNumber, text, kNoneByte,
                                    kLuNoneText);
        case kZoneFieldDataRecord:
            return NumberTextWithin(header[kLuDataZone + 1], 1, kMaxRecordNumber, text, kNoneByte,
                                    kLuNoneText);
        case kZoneFieldHomeRecord: {
            const std::span<const std::uint8_t> home =
                CommonTable(kHomeChannelTable, kHomeChannelTableSize);
            // The home record is kept in a table shared by all zones, one byte per zone, not in
            // the header. A missing table reads as none.
            const int value = home.empty() ? kNoneByte : home[static_cast<std::size_t>(zone)];
            return NumberTextWithin(value, 1, kMaxRecordNumber, text, kNoneByte, kLuNoneText);
        }
        case kZoneFieldTot:
            // There is no special value here: a time outside 15 to 1200 shows as an empty text,
            // while the raw word is still returned.
            return NumberTextWithin(ReadLe16(header, kTot), kMinTot, kMaxTot, text);
        case kZoneFieldTotPreAlert:
            return NumberTextWithin(ReadLe16(header, kTotPreAlert), 1, kMaxTotPreAlert, text,
                                    kNoneWord, kLuOffText);
        case kZoneFieldTxPower: {
            const int high = (ReadLe16(header, kFlagsWord) & kTxPowerBit) != 0 ? 1 : 0;
            text = Text(high != 0 ? kTxPowerHighText : kTxPowerLowText);
            return high;
        }
        case kZoneFieldZoneAdd: {
            const std::span<const std::uint8_t> map = CommonTable(kZoneAddMap, kZoneAddMapSize);
            // A set map bit means the zone is left out. A missing map reads as off.
            return OnOffText(!map.empty() && !MapBit(map, zone), text);
        }
        case kZoneFieldScanList:
            return OnOffText((ReadLe16(header, kFlagsWord) & kScanListOffBit) == 0, text);
        case kZoneFieldHuntWait:
            return NumberTextWithin(ReadLe16(header, kHuntWait), 1, kMaxHuntWait, text, kNoneWord,
                                    kLuOffText);
        case kZoneFieldResideTime:
            return NumberTextWithin(ReadLe16(header, kField12Word), 1, kMaxResideTime, text);
        default:
            // The four ID references share one rule. Fields with no case of their own end with an
            // empty text and 0.
            if (IsIdReferenceField(field)) {
                return NumberTextWithin(header[IdReferenceByte(field)], 1, kMaxRecordNumber, text,
                                        kNoneByte, kLuNoneText);
            }
            return 0;
    }
}

int CLuZoneManage::GetZoneFieldChoices(int field, std::vector<int>& textNumbers,
                                       std::vector<int>& values) {
    textNumbers.clear();
    values.clear();
    // Only the power field has a fixed list; for other fields both vectors come back empty. Texts
    // and values pair up by position, and the values match the power bit, 1 for high.
    if (field == kZoneFieldTxPower) {
        textNumbers = {kTxPowerHighText, kTxPowerLowText};
        values = {1, 0};
    }
    return static_cast<int>(values.size());
}

bool CLuZoneManage::IsZoneFieldAvailable(int field) {
    // Decides only what the screen offers. The getters, setters and steps still handle hunt wait
    // and reside time, so hiding a field here does not disable its storage.
    switch (field) {
        case kZoneFieldNeverOffered:
        case kZoneFieldHuntWait:
        case kZoneFieldResideTime:
            return false;
        case kZoneFieldScanList:
        case kZoneFieldScanTable:
            return CRadioModel::Instance().HasZoneScanLists();
        default:
            return true;
    }
}

int CLuZoneManage::SetZoneFieldText(std::string& text, int zone, int field) {
    const std::span<std::uint8_t> header = GetLuZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    switch (field) {
        case kZoneFieldName:
            StoreName(header.subspan(kHeaderName, kNameLength), text);
            return 1;
        case kZoneFieldDataZone: {
            // The clamp inside may rewrite the text, so even a refused zone can come back as a
            // changed number.
            const std::optional<int> dataZone = TypedIndex(text, kMaxZoneNumber);
            // The test for a value must stay first, as the later terms dereference it. A zone may
            // name itself, so the subtype test is applied to other zones only. When nothing was
            // typed, StoreDataZone takes its none branch and ignores the false flag.
            return StoreDataZone(header, dataZone,
                                 dataZone && CanBeDataZone(*dataZone, kDataZoneType) &&
                                     (*dataZone == zone || IsNonSubtypeZone(*dataZone)));
        }
        case kZoneFieldDataRecord: {
            if (IsNoneText(text)) {
                header[kLuDataZone + 1] = kNoneByte;
                return 1;
            }
            // A record can only be chosen within a data zone, so without one the number has
            // nothing to refer to. The test precedes the subtraction, which would turn the none
            // byte into zone index 254.
            if (header[kLuDataZone] == kNoneByte) {
                return 0;
            }
            const int dataZone = header[kLuDataZone] - 1;
            const int record = Clamp(text, kMaxRecordNumber, 1) - 1;
            // In a conventional data zone the channel must be of the analog type; in other kinds
            // of zone it is enough that the record exists.
            const bool usable = GetZoneKind(dataZone) == kKindConv
                                    ? IsConvChannelOfType(dataZone, record, kChannelTypeAnalog)
                                    : IsChannelPresent(dataZone, record);
            if (!usable) {
                return 0;
            }
            header[kLuDataZone + 1] = static_cast<std::uint8_t>(record + 1);
            // Both arguments count from 0, unlike the two header bytes. The call comes after the
            // checks, so a refused record is not marked.
            MarkDataChannel(dataZone, record);
            return 1;
        }
        case kZoneFieldHomeRecord: {
            // The table is indexed with the zone, so the header test above must have turned other
            // zones away first.
            const std::span<std::uint8_t> home =
                CommonTable(kHomeChannelTable, kHomeChannelTableSize);
            return home.empty() ? 0
                                : StoreRecordReference(home[static_cast<std::size_t>(zone)], zone,
                                                       TypedIndex(text, kMaxRecordNumber));
        }
        case kZoneFieldTot:
            WriteLe16(header, kTot,
                      static_cast<std::uint16_t>(Clamp(text, kMaxTot, kMinTot, kTotStep)));
            return 1;
        case kZoneFieldTotPreAlert:
        case kZoneFieldHuntWait: {
            // Both fields are words with the same off marker and a minimum of 1; they differ only
            // in place and maximum.
            const std::size_t offset = field == kZoneFieldHuntWait ? kHuntWait : kTotPreAlert;
            const int maximum = field == kZoneFieldHuntWait ? kMaxHuntWait : kMaxTotPreAlert;
            // Zero is an accepted way to type off. For the pre-alert, "0" stores 0xFFFF and
            // returns the off text, while "12" stores 10 and returns "10".
            if (text == Text(kLuOffText) || ReadNumber(text) == 0) {
                WriteLe16(header, offset, kNoneWord);
                text = Text(kLuOffText);
            } else {
                WriteLe16(header, offset, static_cast<std::uint16_t>(Clamp(text, maximum, 1)));
            }
            return 1;
        }
        case kZoneFieldResideTime:
            WriteLe16(header, kField12Word,
                      static_cast<std::uint16_t>(Clamp(text, kMaxResideTime, 1)));
            return 1;
        default:
            return IsIdReferenceField(field)
                       ? StoreRecordReference(header[IdReferenceByte(field)], zone,
                                              TypedIndex(text, kMaxRecordNumber))
                       : 0;
    }
}

int CLuZoneManage::SetZoneFieldChoice(const ListChoice& choice, int zone, int field) {
    const std::span<std::uint8_t> header = GetLuZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    // No selection is not the same as choosing the none entry: it changes nothing, whereas a value
    // of 255 clears the reference.
    if (!choice.selected) {
        return 0;
    }
    const int value = choice.value;
    switch (field) {
        case kZoneFieldDataZone:
            // For a combo value it is enough that the zone is present. The first term keeps the
            // none value out of the zone lookup.
            return StoreDataZone(header, ComboIndex(value),
                                 value != kComboNone && IsZonePresent(value));
        case kZoneFieldDataRecord: {
            if (value == kComboNone) {
                header[kLuDataZone + 1] = kNoneByte;
                return 1;
            }
            const int dataZone = header[kLuDataZone] - 1;
            // The none test must stay on the left: with no data zone set, the index computed above
            // is 254 and must not reach the lookup.
            if (header[kLuDataZone] == kNoneByte || !IsChannelPresent(dataZone, value)) {
                return 0;
            }
            header[kLuDataZone + 1] = static_cast<std::uint8_t>(value + 1);
            MarkDataChannel(dataZone, value);
            return 1;
        }
        case kZoneFieldHomeRecord: {
            const std::span<std::uint8_t> home =
                CommonTable(kHomeChannelTable, kHomeChannelTableSize);
            return home.empty() ? 0
                                : StoreRecordReference(home[static_cast<std::size_t>(zone)], zone,
                                                       ComboIndex(value));
        }
        case kZoneFieldTxPower:
            // Bit 0 of the value is taken as it is, matching the 1 and 0 that GetZoneFieldChoices
            // hands out for high and low.
            SetWordBit(header, kFlagsWord, kTxPowerBit, (value & 1) != 0);
            return 1;
        default:
            return IsIdReferenceField(field) ? StoreRecordReference(header[IdReferenceByte(field)],
                                                                    zone, ComboIndex(value))
                                             : 0;
    }
}

int CLuZoneManage::SetZoneCheckField(int zone, int field, bool ticked) {
    const std::span<std::uint8_t> header = GetLuZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    if (field == kZoneFieldZoneAdd) {
        const std::span<std::uint8_t> map = CommonTable(kZoneAddMap, kZoneAddMapSize);
        if (!map.empty()) {
            // The map stores the opposite of the tick, so a ticked box clears the zone's bit.
            SetMapBit(map, zone, !ticked);
        }
    } else if (field == kZoneFieldScanList) {
        SetWordBit(header, kFlagsWord, kScanListOffBit, !ticked);
    }
    // The answer is the tick itself for a field that is not handled here or a map that is missing
    // too, so it does not prove that something was stored.
    return ticked ? 1 : 0;
}

int CLuZoneManage::StepZoneFieldValue(int zone, int field, int delta) {
    const std::span<std::uint8_t> header = GetLuZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    // Both steppers read and write a whole word, so they suit the two-byte header fields only, not
    // the one-byte references.
    const auto step = [&](std::size_t offset, int maximum, int minimum, int stepSize) {
        WriteLe16(header, offset,
                  static_cast<std::uint16_t>(CCommon::SpinValue(ReadLe16(header, offset), maximum,
                                                                minimum, stepSize, delta)));
    };
    // The off marker takes part as an extra stop beside the range from 1 to the maximum, so the
    // arrows can reach off and leave it again.
    const auto stepWithOff = [&](std::size_t offset, int maximum) {
        WriteLe16(header, offset,
                  static_cast<std::uint16_t>(CCommon::SpinValueWithSpecial(
                      ReadLe16(header, offset), maximum, 1, 1, kNoneWord, delta)));
    };
    switch (field) {
        case kZoneFieldTot:
            step(kTot, kMaxTot, kMinTot, kTotStep);
            return 1;
        case kZoneFieldResideTime:
            step(kField12Word, kMaxResideTime, 1, 1);
            return 1;
        case kZoneFieldTotPreAlert:
            stepWithOff(kTotPreAlert, kMaxTotPreAlert);
            return 1;
        case kZoneFieldHuntWait:
            stepWithOff(kHuntWait, kMaxHuntWait);
            return 1;
        default:
            return 0;
    }
}

// ---- ID records.

int CLuZoneManage::GetIdFieldText(int zone, int record, int field, std::string& text) const {
    // Zone and record numbers are answered before the record is looked up, so a row of the list
    // shows its position even when it holds no record.
    if (field == kIdFieldZone) {
        text = std::to_string(zone + 1);
        return zone + 1;
    }
    if (field == kIdFieldRecord) {
        text = std::to_string(record + 1);
        return record + 1;
    }
    text.clear();
    const std::span<const std::uint8_t> bytes = LuRecord(zone, record);
    if (bytes.empty()) {
        return -1;
    }
    // The scan-add, encryption and key tables lie outside the record and are addressed by this
    // index, not by zone and record.
    const int index = GetGlobalChannelIndex(zone, record);
    switch (field) {
        case kIdFieldNumber:
            // An ID of 0 is a valid stored value with a text of its own, not a missing number.
            return NumberTextWithin(ReadLe16(bytes, kLuRecordId), 1, kMaxIdNumber, text, 0,
                                    kIdAllText);
        case kIdFieldMode: {
            // The character code is returned even when it is neither mode; the text then stays
            // empty.
            const std::uint8_t mode = bytes[kLuRecordMode];
            if (mode == kModeTransmitReceive || mode == kModeReceiveOnly) {
                text = Text(mode == kModeTransmitReceive ? kTransmitReceiveText : kReceiveOnlyText);
            }
            return mode;
        }
        case kIdFieldName:
            text = ReadName(bytes.subspan(kLuRecordName, kNameLength));
            return 0;
        case kIdFieldListKind: {
            const std::uint8_t kind = bytes[kIdListKind];
            if (kind == kNoneByte) {
                text = Text(kNoListText);
            } else if (kind == kUnitListKind) {
                text = Text(kUnitListText);
            } else if (kind == kGroupListKind) {
                text = Text(kGroupListText);
            }
            return kind;
        }
        case kIdFieldListIndex: {
            const std::uint8_t kind = bytes[kIdListKind];
            // Without a list kind the index word carries no meaning, and it normally holds 0xFFFF.
            if (kind != kUnitListKind && kind != kGroupListKind) {
                return 0;
            }
            // The upper limit depends on the kind: the present length of the unit list, or the
            // fixed 32 for groups. With 20 unit entries a stored 25 therefore shows as empty.
            const int maximum = kind == kUnitListKind ? UnitListCount() : kGroupListSize;
            return NumberTextWithin(ReadLe16(bytes, kIdListIndex), 1, maximum, text);
        }
        case kIdFieldScanAdd: {
            const std::span<const std::uint8_t> map = CommonTable(kScanAddMap, kBitMapSize);
            if (!IsInBitMap(map, index)) {
                return 0;
            }
            const bool notInList = MapBit(map, index);
            text = Text(notInList ? kNotInListText : kInListText);
            // Unlike the on/off fields, 1 means not in the list here. It mirrors the stored bit
            // and the values of GetIdFieldChoices.
            return notInList ? 1 : 0;
        }
        case kIdFieldLoneWorker:
            return OnOffText((ReadLe16(bytes, kLuRecordFlags) & kLoneWorkerOffBit) == 0, text);
        case kIdFieldEncryption: {
            const std::span<const std::uint8_t> map = ChannelSideTable(kEncryptionMap, kBitMapSize);
            return IsInBitMap(map, index) ? OnOffText(!MapBit(map, index), text) : 0;
        }
        case kIdFieldKeyNumber: {
            const std::span<const std::uint8_t> keys =
                ChannelSideTable(kMultiKeyNumberTable, kByteTableSize);
            // The sign test comes first because the cast would hide a negative index. An index
            // past the table leaves the text empty.
            if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
                return 0;
            }
            // No special text is given, so a key byte of 255 shows as empty while 255 is returned.
            return NumberTextWithin(keys[static_cast<std::size_t>(index)], 1, kMaxKeyNumber, text);
        }
        default:
            return 0;
    }
}

bool CLuZoneManage::ConvertIdFieldWord(int field, std::string& text, bool toExport) {
    // Stays empty until a field with export words is recognised; other fields answer false at
    // once.
    std::span<const ExportWord> words;
    if (field == kIdFieldMode) {
        words = kModeWords;
    } else if (field == kIdFieldScanAdd) {
        words = kScanAddWords;
    } else {
        return false;
    }
    for (const ExportWord& word : words) {
        // Display texts are fetched from the language table on each call, while the exported words
        // stay the same. "RX" thus imports as whatever text stands for receive only at that
        // moment.
        const std::string display = Text(word.textNumber);
        if (toExport && text == display) {
            text = word.word;
            return true;
        }
        if (!toExport && text == word.word) {
            text = display;
            return true;
        }
    }
    return false;
}

int CLuZoneManage::GetIdFieldExportText(int zone, int record, int field, std::string& text) const {
    const int value = GetIdFieldText(zone, record, field, text);
    // The result is ignored on purpose: for fields without export words, or a text that matches
    // none, the display text is what gets exported.
    ConvertIdFieldWord(field, text, true);
    return value;
}

int CLuZoneManage::GetIdKindChoices(std::vector<int>& textNumbers, std::vector<int>& values) const {
    textNumbers = {kNoListText};
    values = {kNoneByte};
    // The group kind is left out here, although the getter and SetIdFieldValue accept it in a
    // record that already holds it.
    if (HasUsableUnitId()) {
        textNumbers.push_back(kUnitListText);
        values.push_back(kUnitListKind);
    }
    return static_cast<int>(values.size());
}

int CLuZoneManage::GetIdFieldChoices(int field, std::vector<int>& textNumbers,
                                     std::vector<int>& values) const {
    textNumbers.clear();
    values.clear();
    // Texts and values are matched by position, and ImportIdFieldText relies on that when it turns
    // a text index into a value.
    switch (field) {
        case kIdFieldMode:
            textNumbers = {kTransmitReceiveText, kReceiveOnlyText};
            values = {kModeTransmitReceive, kModeReceiveOnly};
            break;
        case kIdFieldListKind:
            return GetIdKindChoices(textNumbers, values);
        case kIdFieldScanAdd:
            textNumbers = {kNotInListText, kInListText};
            // The values are the map bits, where a set bit means not in the list, so "not in list"
            // pairs with 1.
            values = {1, 0};
            break;
        default:
            break;
    }
    return static_cast<int>(values.size());
}

bool CLuZoneManage::IsIdFieldEnabled(int zone, int record, int field) const {
    const std::span<const std::uint8_t> bytes = LuRecord(zone, record);
    if (bytes.empty()) {
        return false;
    }
    switch (field) {
        case kIdFieldListIndex:
            return bytes[kIdListKind] != kNoneByte;
        case kIdFieldLoneWorker: {
            // The lone-worker tick depends on a setting in the emergency block. A block too short
            // to hold that byte counts as disabled, and the size is tested before the byte is
            // read.
            const std::span<const std::uint8_t> emergency = Sections().EmergencyBlock;
            return emergency.size() > kEmergencyLoneWorkerByte &&
                   emergency[kEmergencyLoneWorkerByte] == kLoneWorkerEnabled;
        }
        case kIdFieldEncryption:
        case kIdFieldKeyNumber:
            // With no key at all, or under the collective setting, an ID's own encryption tick and
            // key number are locked.
            return CEncryptionViewRules::HasAnyKey() && !CEncryptionViewRules::IsCollectiveSetting();
        default:
            return true;
    }
}

int CLuZoneManage::StoreIdNumberText(std::string& text, int zone, int record, bool showMessages) {
    if (FindChannel(zone, record) == kNoOffset) {
        // Leaving an empty cell of an absent record succeeds without creating anything.
        if (text.empty()) {
            return 1;
        }
        const int inserted = InsertChannel(zone, record);
        // Reported apart from other failures, so the caller can stop at the record limit instead
        // of trying further entries.
        if (inserted == kTotalLimitReached) {
            if (showMessages) {
                ShowTotalLimitMessage(GetOwnerWindow());
            }
            return kTotalLimitReached;
        }
        if (inserted != kDone) {
            // Only this result brings up the space message; other failures are refused silently.
            if (inserted == kNotDone && showMessages) {
                ShowNoSpaceMessage(GetOwnerWindow());
            }
            return kRefused;
        }
    } else if (text.empty()) {
        // An ID record always has a number: clearing it is refused rather than taken as a
        // delete.
        return kRefused;
    }
    // Looked up after the insertion, because a record that has just been created could not be
    // found before it.
    const std::span<std::uint8_t> bytes = LuRecord(zone, record);
    if (bytes.empty()) {
        return kRefused;
    }
    const std::string all = Text(kIdAllText);
    // Reading the first byte is allowed because both ways in have already returned on an empty
    // text. Typing just the first character of the "all" text is enough to choose it, as is typing
    // 0.
    if ((!all.empty() && text.front() == all.front()) || ReadNumber(text) == 0) {
        WriteLe16(bytes, kLuRecordId, 0);
        text = all;
    } else {
        // Numbers are limited, not refused: "70000" is stored as 65519 and comes back as "65519".
        WriteLe16(bytes, kLuRecordId, static_cast<std::uint16_t>(Clamp(text, kMaxIdNumber, 1)));
    }
    return kDone;
}

int CLuZoneManage::SetIdNumberText(std::string& text, int zone, int record, int field,
                                   bool showMessages, QWidget* owner) {
    if (field != kIdFieldNumber || !IsZoneArgument(zone) || !IsRecordArgument(record)) {
        return kRefused;
    }
    // Stands before any call that may open a box, because StoreIdNumberText asks GetOwnerWindow
    // for the parent window.
    const OwnerScope ownerScope(*this, owner);
    if (!IsZonePresent(zone)) {
        // An empty text must not create a zone, so this is tested before CreateZoneForEntry.
        if (text.empty()) {
            return kDone;
        }
        // Boxes only when asked: the import turns them off and passes a refused record over.
        const int created = CreateZoneForEntry(zone, kKindLu, showMessages);
        if (created != kDone) {
            return created == kTotalLimitReached ? kTotalLimitReached : kRefused;
        }
        // The new zone gets its Lumarion defaults before its first record goes in.
        InitLuZone(zone);
    } else if (!IsLuZone(zone)) {
        // The ID screen only works on Lumarion zones; another kind's records are not ID records.
        return kRefused;
    }
    // The result is kept while the cleanup below runs, so a refused number is tidied up in the
    // same way as a stored one.
    const int result = StoreIdNumberText(text, zone, record, showMessages);
    // When the record was refused in a zone created just above, this takes the empty zone away
    // again.
    RemoveZoneIfEmpty(zone, kKindLu);
    // Comes last, once the insertion and the possible zone removal have settled which records
    // exist.
    RenumberChannels();
    return result;
}

int CLuZoneManage::SetIdFieldValue(int zone, int record, int field, int value) {
    const std::span<std::uint8_t> bytes = LuRecord(zone, record);
    if (bytes.empty()) {
        return 0;
    }
    // Taken anew on each call, since inserting or deleting records elsewhere can change which
    // table position belongs to this one.
    const int index = GetGlobalChannelIndex(zone, record);
    switch (field) {
        case kIdFieldMode:
            // The character codes are expected: 49 stores receive only, while a plain 1 is
            // refused.
            if (value != kModeTransmitReceive && value != kModeReceiveOnly) {
                return 0;
            }
            bytes[kLuRecordMode] = static_cast<std::uint8_t>(value);
            return 1;
        case kIdFieldListKind: {
            if (value != kNoneByte && value != kUnitListKind && value != kGroupListKind) {
                return 0;
            }
            // Kept before the overwrite, as both steps below need to know whether the kind really
            // changed.
            const std::uint8_t old = bytes[kIdListKind];
            bytes[kIdListKind] = static_cast<std::uint8_t>(value);
            // An index belongs to the list it was chosen from, so changing the kind drops it.
            // Choosing the same kind again keeps the index, except for the none kind, whose index
            // is always reset.
            if (value == kNoneByte || value != old) {
                WriteLe16(bytes, kIdListIndex, kNoneWord);
            }
            // A record switched to the unit list starts on a usable entry rather than without one.
            // This must follow the reset above; if no entry is usable, the index stays at 0xFFFF.
            if (value == kUnitListKind && value != old) {
                StepIdIndex(bytes, 1);
            }
            return 1;
        }
        case kIdFieldListIndex:
            // Stored unchecked: the caller passes a number counted from 1 that fits the record's
            // list kind.
            WriteLe16(bytes, kIdListIndex, static_cast<std::uint16_t>(value));
            return 1;
        case kIdFieldLoneWorker:
            // The value is the bit itself, so any nonzero value means off; SetIdCheckField does
            // the inversion for a tick.
            SetWordBit(bytes, kLuRecordFlags, kLoneWorkerOffBit, value != 0);
            return 1;
        case kIdFieldScanAdd: {
            const std::span<std::uint8_t> map = CommonTable(kScanAddMap, kBitMapSize);
            if (!IsInBitMap(map, index)) {
                return 0;
            }
            SetMapBit(map, index, value != 0);
            return 1;
        }
        case kIdFieldEncryption: {
            const std::span<std::uint8_t> map = ChannelSideTable(kEncryptionMap, kBitMapSize);
            const std::span<std::uint8_t> keys =
                ChannelSideTable(kMultiKeyNumberTable, kByteTableSize);
            if (!IsInBitMap(map, index)) {
                return 0;
            }
            SetMapBit(map, index, value != 0);
            // Encryption needs a key: an ID turned on without one gets the first defined key.
            const bool on = value == 0;
            // IsInBitMap has already ruled out a negative index, so only the upper end of the key
            // table needs a test. A key chosen earlier is kept, because only the none byte is
            // replaced.
            if (on && static_cast<std::size_t>(index) < keys.size() &&
                keys[static_cast<std::size_t>(index)] == kNoneByte) {
                keys[static_cast<std::size_t>(index)] =
                    static_cast<std::uint8_t>(CEncryptionViewRules::GetFirstKeyNumber());
            }
            return 1;
        }
        case kIdFieldKeyNumber: {
            const std::span<std::uint8_t> keys =
                ChannelSideTable(kMultiKeyNumberTable, kByteTableSize);
            if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
                return 0;
            }
            // Takes a key number from 1 to 16, or 255 to clear it. Whether that key is defined is
            // for the caller to test, as SetIdFieldText does.
            keys[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
            return 1;
        }
        default:
            return 0;
    }
}

int CLuZoneManage::SetIdFieldText(std::string& text, int zone, int record, int field) {
    // Bad arguments answer -1, whereas an absent record answers 0.
    if (!IsZoneArgument(zone) || !IsRecordArgument(record)) {
        return -1;
    }
    const std::span<std::uint8_t> bytes = LuRecord(zone, record);
    if (bytes.empty()) {
        return 0;
    }
    switch (field) {
        case kIdFieldName:
            StoreName(bytes.subspan(kLuRecordName, kNameLength), text);
            return 1;
        case kIdFieldListIndex: {
            // Only a unit list number can be typed; a record with a group list keeps its index.
            if (bytes[kIdListKind] != kUnitListKind) {
                return 0;
            }
            // The text is limited to the list length before the entry is tested: with 20 entries
            // "35" becomes 20, and index 19 must be usable. A refusal leaves the stored index
            // alone, though the text has changed.
            const int number = Clamp(text, UnitListCount(), 1);
            if (!IsUnitIdUsable(number - 1)) {
                return 0;
            }
            WriteLe16(bytes, kIdListIndex, static_cast<std::uint16_t>(number));
            return 1;
        }
        case kIdFieldKeyNumber: {
            if (text.empty()) {
                std::string encryption;
                // The getter answers 1 only for on; a missing map counts as off.
                const bool encryptionOn =
                    GetIdFieldText(zone, record, kIdFieldEncryption, encryption) == 1;
                // An ID with encryption on must keep a key, so clearing the box is answered as
                // done and the key stays. With encryption off the key is really cleared.
                return encryptionOn ? 1 : SetIdFieldValue(zone, record, field, kNoneByte);
            }
            const int number = Clamp(text, kMaxKeyNumber, 1);
            // A number in range is not enough: the key itself must be defined, and its index
            // counts from 0.
            if (!CEncryptionViewRules::IsKeyDefined(number - 1)) {
                return 0;
            }
            return SetIdFieldValue(zone, record, field, number);
        }
        default:
            return 0;
    }
}

int CLuZoneManage::SetIdFieldChoice(const ListChoice& choice, int zone, int record, int field) {
    // Key number, list index and name go through SetIdFieldText instead, which makes the checks
    // that a bare value would miss.
    if (!choice.selected ||
        (field != kIdFieldMode && field != kIdFieldListKind && field != kIdFieldScanAdd)) {
        return 0;
    }
    return SetIdFieldValue(zone, record, field, choice.value);
}

int CLuZoneManage::SetIdCheckField(int zone, int record, int field, bool ticked) {
    // For these three fields a set bit means off or not in the list, so a tick has to be stored as
    // 0.
    const bool storesClearForOn =
        field == kIdFieldScanAdd || field == kIdFieldLoneWorker || field == kIdFieldEncryption;
    const int value = storesClearForOn ? (ticked ? 0 : 1) : (ticked ? 1 : 0);
    return SetIdFieldValue(zone, record, field, value);
}

int CLuZoneManage::StepIdFieldValue(int zone, int record, int field, int delta) {
    const std::span<std::uint8_t> bytes = LuRecord(zone, record);
    if (bytes.empty()) {
        return 0;
    }
    if (field == kIdFieldListIndex) {
        // The step is tried only for a unit list; for other kinds the left side fails and the
        // index is not touched.
        return bytes[kIdListKind] == kUnitListKind && StepIdIndex(bytes, delta) ? 1 : 0;
    }
    if (field != kIdFieldKeyNumber) {
        return 0;
    }
    const int index = GetGlobalChannelIndex(zone, record);
    const std::span<std::uint8_t> keys = ChannelSideTable(kMultiKeyNumberTable, kByteTableSize);
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
        return 0;
    }
    int number = keys[static_cast<std::size_t>(index)];
    // Sixteen tries are enough to limit the search to the number of keys, and undefined ones are
    // passed over. With keys 2 and 5 defined, a step up from 2 rejects 3 and 4 and stores 5.
    for (int tries = 0; tries < kMaxKeyNumber; ++tries) {
        number = CCommon::SpinValue(number, kMaxKeyNumber, 1, 1, delta);
        if (CEncryptionViewRules::IsKeyDefined(number - 1)) {
            keys[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(number);
            return 1;
        }
    }
    // No defined key was found, and the stored number is unchanged.
    return 0;
}

int CLuZoneManage::ImportIdFieldText(std::string text, int zone, int record, int field) {
    // The same limits as in SetIdFieldText, so its -1 cannot come back from the name case below.
    if (!IsZoneArgument(zone) || !IsRecordArgument(record)) {
        return 0;
    }
    switch (field) {
        case kIdFieldNumber:
            // The text is a copy, so clamping does not reach the importer. Boxes are off, and both
            // refusals, including the record limit, become 0.
            return SetIdNumberText(text, zone, record, field, false, nullptr) == kDone ? 1 : 0;
        case kIdFieldMode:
        case kIdFieldScanAdd: {
            // Only the exact export words are taken; a display text is refused even where the
            // screen would show it.
            if (!ConvertIdFieldWord(field, text, false)) {
                return 0;
            }
            std::vector<int> textNumbers;
            std::vector<int> values;
            GetIdFieldChoices(field, textNumbers, values);
            // The word has become a display text, which is looked up among the choices to find the
            // stored value. "RX" ends at position 1 and stores '1', while "NO" ends at position 0
            // and stores 1, a set bit.
            const int choice = CCommon::FindLanguageTextIndex(text, textNumbers);
            if (choice < 0) {
                return 1;
            }
            return SetIdFieldValue(zone, record, field, values[static_cast<std::size_t>(choice)]);
        }
        case kIdFieldName:
            return SetIdFieldText(text, zone, record, field);
        default:
            return 0;
    }
}
