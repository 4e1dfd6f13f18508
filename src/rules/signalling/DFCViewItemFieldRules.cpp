/*
 * Maps the items of the settings pages to their places in the radio data and moves values between
 * the two. A constant table describes each item: its place, width, range, kind and texts. A caller
 * finds the description with FindField and hands it to ReadField and WriteField, or to IsChecked
 * and SetChecked for check boxes, which work through those two. Reading and writing do not apply
 * the range, step or off value; these are only carried in the description. The last two functions
 * help with typed text.
 */
#include "rules/signalling/DFCViewItemFieldRules.h"

#include <array>
#include <bit>
#include <cstdlib>

#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"

namespace dfcitems {

namespace {

// SignallingBlock fields.
constexpr std::size_t kUnitId = 0x02;
constexpr std::size_t kEncodeFirst = 0x04;
constexpr std::size_t kEncodeLast = 0x06;
// The second whitening value lies before the first in the block.
constexpr std::size_t kWhiteningSecond = 0x08;
constexpr std::size_t kWhiteningFirst = 0x09;
constexpr std::size_t kAutoResetTimer = 0x0A;
constexpr std::size_t kEmergencyResponse = 0x0C;
constexpr std::size_t kGroupCallDisplay = 0x0D;
constexpr std::size_t kToneIndividual = 0x14;
constexpr std::size_t kToneGroup = 0x15;
constexpr std::size_t kTonePaging = 0x16;
constexpr std::size_t kToneStatus = 0x17;
constexpr std::size_t kToneEmergency = 0x18;
constexpr std::size_t kUnitName = 0x20;
constexpr std::size_t kResetTime = 0x30;
// The flag bytes each hold several items, so a write must leave the other bits alone.
constexpr std::size_t kFlags3C = 0x3C;
constexpr std::size_t kFlags3D = 0x3D;
constexpr std::size_t kFlags3E = 0x3E;
constexpr std::size_t kFlags3F = 0x3F;
constexpr std::size_t kGtcCount = 0x40;
constexpr std::size_t kRetries = 0x41;
constexpr std::size_t kBusyWait = 0x42;
constexpr std::size_t kActWait = 0x44;
constexpr std::size_t kActDelay = 0x46;
constexpr std::size_t kTransmitDelay = 0x48;
constexpr std::size_t kModulationDelay = 0x4A;
constexpr std::size_t kPreambleLength = 0x52;
constexpr std::size_t kLowCut = 0x54;
constexpr std::size_t kAliasFormat = 0x5B;
constexpr std::size_t kFlags5C = 0x5C;
constexpr std::size_t kFlags5D = 0x5D;
constexpr std::size_t kBaseIdType = 0x60;
constexpr std::size_t kBaseId = 0x62;
constexpr std::size_t kToneDelay = 0x64;
constexpr std::size_t kGpsStatusFirst = 0x66;
constexpr std::size_t kGpsStatusLast = 0x67;
constexpr std::size_t kFlags7C = 0x7C;
constexpr std::size_t kDefaultStatus = 0x92;
constexpr std::size_t kHornAlertStatus = 0x93;
constexpr std::size_t kStunStatus = 0x94;
constexpr std::size_t kGpsBaseIdType = 0x95;
constexpr std::size_t kGpsBaseId = 0x96;
constexpr std::size_t kGpsPriority = 0x98;
constexpr std::size_t kExternalFunction = 0x99;
constexpr std::size_t kConditionKeys = 0x9A;
constexpr std::size_t kFlags9E = 0x9E;

// CommonArea audio bytes.
constexpr std::size_t kMicrophoneType = 0x442;
// The audio offsets count from the start of CommonArea, so their table entries must name
// Area::kCommon.
constexpr std::size_t kRxEqualizer = 0x443;
constexpr std::size_t kTxEqualizer = 0x444;
constexpr std::size_t kRxGainControl = 0x445;
constexpr std::size_t kTxGainControl = 0x446;

constexpr int kMaxId = 65519;
constexpr int kMaxStatus = 207;
constexpr int kMaxTone = 8;
constexpr int kMaxTimer = 300;
// The off values lie outside the ranges they are used with (1 to 300 for words, 1 to 8 for bytes),
// so off can't be mistaken for a number.
constexpr int kOffWord = 0xFFFF;
constexpr int kOffByte = 0xFF;
constexpr int kIdZeroText = 10071502;
constexpr int kOffTimerText = text_number::kOffTimer;
constexpr int kOnText = text_number::kOn;
constexpr int kOffText = text_number::kOff;
constexpr int kLedOnText = 10029009;
constexpr int kLedOffText = 10029010;
// The character '0', byte 0x30, and not the number zero; the GPS priority byte below is a
// character too.
constexpr std::uint8_t kLowCutOn = '0';
constexpr std::uint8_t kGpsPriorityOff = '1';

// A plain number of one or two bytes. With an off value given, that stored value stands for the
// off text; the base IDs use 0, just below their minimum of 1.
constexpr ItemField Number(int page, int item, std::size_t offset, int width, int minimum,
                           int maximum, int off = kNoOff, int offText = 0) {
    ItemField field;
    field.page = page;
    field.item = item;
    field.offset = offset;
    field.width = width;
    field.minimum = minimum;
    field.maximum = maximum;
    field.off = off;
    field.offText = offText;
    return field;
}

// A two-byte number with a step. Minimum, maximum and step are in the unit of the stored word, and
// ReadField answers that word unconverted.
constexpr ItemField Seconds(int page, int item, std::size_t offset, int minimum, int maximum,
                            int step) {
    ItemField field = Number(page, item, offset, 2, minimum, maximum);
    field.kind = Kind::kSeconds;
    field.step = step;
    return field;
}

// One bit shown as on or off. By default a clear bit means on; setMeansOn turns that round. The
// bit is given as a mask, such as 1u << 3, not as a bit number.
constexpr ItemField Flag(int page, int item, std::size_t offset, std::uint8_t bit,
                         bool setMeansOn = false) {
    ItemField field;
    field.page = page;
    field.item = item;
    field.kind = Kind::kFlag;
    field.offset = offset;
    field.mask = bit;
    field.setMeansOn = setMeansOn;
    field.onText = kOnText;
    field.offStateText = kOffText;
    return field;
}

// A check box that owns a whole byte with one value for each state. It starts from Flag to get the
// on and off texts; the mask plays no part for this kind.
constexpr ItemField ByteCheck(int page, int item, std::size_t offset, std::uint8_t onByte,
                              std::uint8_t offByte) {
    ItemField field = Flag(page, item, offset, 0xFF);
    field.kind = Kind::kByteCheck;
    field.onByte = onByte;
    field.offByte = offByte;
    return field;
}

// A choice number kept in the masked bits. The mask must be one unbroken run of bits, since
// reading and writing only shift by its lowest bit; the default takes the whole byte.
constexpr ItemField Choice(int page, int item, std::size_t offset, std::uint8_t mask = 0xFF,
                           Area area = Area::kSignalling) {
    ItemField field;
    field.page = page;
    field.item = item;
    field.kind = Kind::kChoice;
    field.area = area;
    field.offset = offset;
    field.mask = mask;
    return field;
}

// Kinds that need handling of their own; only the place is described here. The preamble time
// shares its offset with the preamble length, so both items show the same stored data.
constexpr ItemField Special(int page, int item, Kind kind, std::size_t offset) {
    ItemField field;
    field.page = page;
    field.item = item;
    field.kind = kind;
    field.offset = offset;
    return field;
}

// A flag like the others, apart from its own pair of texts.
constexpr ItemField LedFlag() {
    ItemField field = Flag(6, 18, kFlags3C, 1u << 3);
    field.onText = kLedOnText;
    field.offStateText = kLedOffText;
    return field;
}

// Page and item together are the key and should be unique, because the search stops at the first
// match. The order of the rows has no other effect.
constexpr std::array kFields{
    Flag(2, 3, kFlags9E, 1u << 3, true),
    // Page 4: own unit, IDs and calls.
    Number(4, 0, kUnitId, 2, 1, kMaxId),
    Flag(4, 1, kFlags3F, 1u << 1),
    Special(4, 2, Kind::kUnitName, kUnitName),
    Choice(4, 3, kAliasFormat),
    Choice(4, 4, kGroupCallDisplay),
    Choice(4, 5, kBaseIdType),
    Number(4, 6, kBaseId, 2, 1, kMaxId, 0, kIdZeroText),
    Number(4, 7, kEncodeFirst, 2, 1, kMaxId),
    Number(4, 8, kEncodeLast, 2, 1, kMaxId),
    Choice(4, 9, kEmergencyResponse),
    Choice(4, 10, kFlags3C, 1u << 0),
    Number(4, 11, kWhiteningFirst, 1, 0, 15),
    Number(4, 12, kWhiteningSecond, 1, 0, 31),
    Flag(4, 13, kFlags3C, 1u << 1),
    Flag(4, 14, kFlags3C, 1u << 2),
    Flag(4, 15, kFlags3D, 1u << 5),
    Flag(4, 16, kFlags3C, 1u << 7),
    Flag(4, 17, kFlags3E, 1u << 0),
    Flag(4, 18, kFlags3E, 1u << 3),
    Flag(4, 19, kFlags3E, 1u << 4),
    Number(4, 21, kRetries, 1, 0, 8),
    Seconds(4, 22, kBusyWait, 500, 60000, 100),
    Seconds(4, 23, kActWait, 500, 60000, 100),
    // Page 5: auto reset and audio.
    Number(5, 1, kAutoResetTimer, 2, 1, kMaxTimer, kOffWord, kOffTimerText),
    Flag(5, 2, kFlags3D, 1u << 1),
    Flag(5, 3, kFlags3D, 1u << 0),
    Flag(5, 4, kFlags3D, 1u << 2),
    Number(5, 6, kToneStatus, 1, 1, kMaxTone, kOffByte, kOffTimerText),
    Number(5, 7, kToneEmergency, 1, 1, kMaxTone, kOffByte, kOffTimerText),
    Choice(5, 9, kMicrophoneType, 0xFF, Area::kCommon),
    ByteCheck(5, 11, kLowCut, kLowCutOn, 0xFF),
    Choice(5, 12, kRxGainControl, 0xFF, Area::kCommon),
    Choice(5, 13, kRxEqualizer, 0xFF, Area::kCommon),
    Flag(5, 15, kFlags5D, 1u << 0, true),
    Choice(5, 16, kTxGainControl, 0xFF, Area::kCommon),
    Choice(5, 17, kTxEqualizer, 0xFF, Area::kCommon),
    // Page 6: timing, tones and data.
    Number(6, 1, kGtcCount, 1, 0, 5),
    Seconds(6, 2, kActDelay, 100, 60000, 100),
    Seconds(6, 3, kTransmitDelay, 0, 25000, 100),
    Number(6, 4, kModulationDelay, 2, 0, 6000),
    Flag(6, 6, kFlags5C, 1u << 5),
    Flag(6, 7, kFlags5C, 1u << 6),
    Flag(6, 9, kFlags5D, 1u << 1),
    Seconds(6, 10, kToneDelay, 0, 5000, 500),
    Flag(6, 11, kFlags5C, 1u << 7),
    Number(6, 12, kResetTime, 2, 1, kMaxTimer, kOffWord, kOffTimerText),
    Number(6, 14, kToneIndividual, 1, 1, kMaxTone, kOffByte, kOffTimerText),
    Number(6, 15, kToneGroup, 1, 1, kMaxTone, kOffByte, kOffTimerText),
    Number(6, 16, kTonePaging, 1, 1, kMaxTone, kOffByte, kOffTimerText),
    Choice(6, 17, kFlags3D, 0x18),
    LedFlag(),
    Flag(6, 19, kFlags5C, 1u << 0),
    Flag(6, 20, kFlags5C, 1u << 1),
    Flag(6, 21, kFlags5C, 1u << 2),
    Flag(6, 22, kFlags5C, 1u << 3),
    Flag(6, 23, kFlags5C, 1u << 4),
    Flag(6, 24, kFlags5D, 1u << 2),
    Number(6, 25, kPreambleLength, 2, 0, 254),
    Special(6, 26, Kind::kPreambleTime, kPreambleLength),
    // Page 7: statuses.
    Number(7, 1, kDefaultStatus, 1, 1, kMaxStatus),
    Number(7, 2, kHornAlertStatus, 1, 1, kMaxStatus),
    Number(7, 3, kStunStatus, 1, 1, kMaxStatus),
    // Page 9: external function and condition keys.
    Choice(9, 0, kExternalFunction),
    Flag(9, 1, kFlags9E, 1u << 0),
    Choice(9, 2, kFlags9E, 0x06),
    Special(9, 4, Kind::kConditionKey, kConditionKeys),
    Special(9, 5, Kind::kConditionKey, kConditionKeys + 1),
    Special(9, 6, Kind::kConditionKey, kConditionKeys + 2),
    Special(9, 7, Kind::kConditionKey, kConditionKeys + 3),
    // Page 10: GPS.
    Choice(10, 0, kGpsBaseIdType),
    Number(10, 1, kGpsBaseId, 2, 1, kMaxId, 0, kIdZeroText),
    Flag(10, 3, kFlags7C, 1u << 0),
    Flag(10, 4, kFlags7C, 1u << 1),
    Number(10, 5, kGpsStatusFirst, 1, 1, kMaxStatus),
    Number(10, 6, kGpsStatusLast, 1, 1, kMaxStatus),
    Flag(10, 7, kFlags7C, 1u << 2),
    Flag(10, 8, kFlags7C, 1u << 3, true),
    ByteCheck(10, 9, kGpsPriority, 0xFF, kGpsPriorityOff),
};

// A width other than 2 counts as one byte, in line with how ReadField and WriteField treat it.
bool FitsArea(const ItemField& field, std::span<const std::uint8_t> bytes) {
    const std::size_t width = field.width == 2 ? 2 : 1;
    return bytes.size() >= field.offset + width;
}

}  // namespace

// Answers null for an item without a description, so the caller has to check before using the
// result. The pointer is into the constant table and stays valid.
const ItemField* FindField(int page, int item) {
    for (const ItemField& field : kFields) {
        if (field.page == page && field.item == item) {
            return &field;
        }
    }
    return nullptr;
}

// The section is looked up on each call, so a caller that keeps the span would not notice when the
// section changes.
std::span<std::uint8_t> AreaBytes(Area area) {
    CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    return area == Area::kCommon ? sections.CommonArea : sections.SignallingBlock;
}

int ReadField(const ItemField& field) {
    const std::span<const std::uint8_t> bytes = AreaBytes(field.area);
    if (!FitsArea(field, bytes)) {
        // Stored values run from 0 to 65535, so -1 can't be confused with one of them.
        return -1;
    }
    // Words are answered whole before the kind is looked at; masks work on single bytes only.
    if (field.width == 2) {
        return byteorder::ReadLe16(bytes, field.offset);
    }
    const std::uint8_t byte = bytes[field.offset];
    if (field.kind == Kind::kChoice || field.kind == Kind::kFlag) {
        // Shifts the masked bits down to start at 0: byte 0x10 with mask 0x18 gives 0x10 >> 3,
        // which is 2.
        return (byte & field.mask) >> std::countr_zero(field.mask);
    }
    return byte;
}

void WriteField(const ItemField& field, int value) {
    const std::span<std::uint8_t> bytes = AreaBytes(field.area);
    if (!FitsArea(field, bytes)) {
        return;
    }
    // The value is cut to 16 bits, not clamped, so the caller has to bring it into range first.
    if (field.width == 2) {
        byteorder::WriteLe16(bytes, field.offset, static_cast<std::uint16_t>(value));
        return;
    }
    std::uint8_t& byte = bytes[field.offset];
    if (field.kind == Kind::kChoice || field.kind == Kind::kFlag) {
        const auto shifted = static_cast<unsigned>(value) << std::countr_zero(field.mask);
        // Replaces only the masked bits. Value 1 with mask 0x18 becomes 0x08, so a byte of 0xFF
        // turns into 0xE7 | 0x08 = 0xEF. Masking the shifted value keeps one that is too large
        // from spilling into neighbouring flags.
        byte = static_cast<std::uint8_t>((byte & ~field.mask) | (shifted & field.mask));
        return;
    }
    byte = static_cast<std::uint8_t>(value);
}

bool IsChecked(const ItemField& field) {
    const int value = ReadField(field);
    if (field.kind == Kind::kByteCheck) {
        // Any byte other than the on value counts as unchecked, not just the off value.
        return value == field.onByte;
    }
    // The test for a negative value matters where a set bit means on: -1 is not 0 and would
    // otherwise read as checked.
    return value >= 0 && (value != 0) == field.setMeansOn;
}

void SetChecked(const ItemField& field, bool checked) {
    if (field.kind == Kind::kByteCheck) {
        WriteField(field, checked ? field.onByte : field.offByte);
        return;
    }
    // The bit is set when the wanted state matches the meaning of a set bit. Checking a default
    // flag therefore writes 0, and unchecking it writes 1.
    WriteField(field, checked == field.setMeansOn ? 1 : 0);
}

// Leading blanks and a sign are accepted and reading stops at the first character that is no
// digit. Text without a number gives 0, and a number too large for the type gives the type's
// limit.
long long LeadingNumber(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Cuts the text to at most maximum bytes without splitting a two-byte character: two such
// characters with a maximum of 3 give 2 bytes, as the second would end at 4. The result is a view
// into the caller's text and must not outlive it.
std::string_view FittingText(std::string_view text, std::size_t maximum) {
    std::size_t length = 0;
    while (length < text.size()) {
        const bool lead = Cp932::IsLeadByte(static_cast<std::uint8_t>(text[length]));
        // A lead byte at the very end has no partner and counts as one byte, which keeps the
        // length inside the text.
        const std::size_t width = lead && length + 1 < text.size() ? 2 : 1;
        if (length + width > maximum) {
            break;
        }
        length += width;
    }
    return text.substr(0, length);
}

}  // namespace dfcitems
