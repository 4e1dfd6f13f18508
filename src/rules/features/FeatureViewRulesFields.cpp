/*
 * Ties the check boxes and lists of the logical pages to the bytes and bits that hold them in the
 * radio's memory. A check box is looked up in one table, and the descriptor found there drives
 * both reading and storing, so the two agree on place and polarity. List values are read through a
 * separate switch and have no table. Reads and writes of the feature and common areas pass through
 * small bounds-checked accessors: a read past the end gives the unset value and a write past the
 * end is dropped.
 */
#include "rules/features/FeatureViewRulesFields.h"

#include <algorithm>
#include <array>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRulesLayout.h"

namespace feature_fields {

namespace fb = feature_block;

namespace {

constexpr std::size_t kImageSpecialByte = 0;  // main image byte 0: the Special switch
constexpr std::uint8_t kCharZero = '0';
constexpr std::uint8_t kCharOne = '1';
constexpr std::uint8_t kOnByte = 0x00;

// The mask is made from the bit number, so bit 2 gives 0x0004. The sixth member stays false, which
// makes a clear bit mean on; an item with the opposite polarity has to be spelled out in the
// table.
constexpr CheckField Word(int page, int item, std::size_t word, int bit, bool onOffTexts = false) {
    return {page, item, CheckPlace::FeatureWord, word, static_cast<std::uint16_t>(1u << bit),
            false, onOffTexts};
}
constexpr CheckField CommonFlag(int page, int item, std::uint8_t mask, bool onOffTexts = false) {
    return {page, item, CheckPlace::CommonBit, fb::kCommonFlags449, mask, false, onOffTexts};
}

// One entry per check box, keyed by page and item. Entries with CheckPlace::None are still found
// by the lookup, but they read as off and storing them changes nothing. Item 8 of page 4 is
// written out in full because its set bit means on, which Word cannot express.
constexpr std::array<CheckField, 42> kCheckFields{{
    Word(1, 8, fb::kWord108, 14),
    Word(1, 10, fb::kWord188, 8),
    Word(1, 11, fb::kWord188, 9),
    Word(1, 12, fb::kWord188, 10),
    Word(1, 13, fb::kWord188, 11),
    Word(1, 14, fb::kWord188, 12),
    Word(1, 16, fb::kWord188, 13),
    {1, 6, CheckPlace::None, 0, 0, false, false},
    CommonFlag(2, 13, fb::kDoubleHeightBit),
    CommonFlag(2, 14, fb::kHalvenetBit),
    Word(2, 15, fb::kWord110, 7),
    Word(2, 16, fb::kWord108, 2),
    Word(2, 17, fb::kWord108, 0),
    Word(2, 18, fb::kWord108, 4),
    CommonFlag(2, 19, fb::kAutoBacklightBit, true),
    {2, 20, CheckPlace::None, 0, 0, false, false},
    {2, 21, CheckPlace::CharZeroOn, fb::kVoiceAnnunciation, 0, false, false},
    Word(2, 22, fb::kWord140, 12),
    Word(2, 26, fb::kWord108, 1),
    Word(2, 28, fb::kWord108, 7),
    Word(3, 15, fb::kWord110, 0),
    Word(3, 16, fb::kWord110, 1),
    Word(3, 17, fb::kWord110, 4),
    Word(3, 18, fb::kWord110, 2),
    Word(3, 19, fb::kWord110, 3),
    Word(3, 20, fb::kWord110, 6),
    Word(3, 21, fb::kWord142, 11),
    {3, 22, CheckPlace::ImageByteZero, kImageSpecialByte, 0, false, false},
    Word(3, 23, fb::kWord110, 5),
    Word(3, 25, fb::kWord110, 12),
    Word(4, 4, fb::kWord108, 6),
    Word(4, 6, fb::kWord108, 11, true),
    Word(4, 7, fb::kWord140, 3, true),
    {4, 8, CheckPlace::FeatureWord, fb::kWord110, fb::kMonitorLedBit, true, true},
    Word(4, 12, fb::kWord110, 15),
    Word(4, 13, fb::kWord110, 15),
    Word(4, 17, fb::kWord188, 2),
    Word(4, 18, fb::kWord188, 3),
    Word(4, 19, fb::kWord188, 4),
    {4, 20, CheckPlace::LatestMessages, fb::kLatestMessages, 0, false, false},
    Word(4, 21, fb::kWord188, 0),
    Word(4, 22, fb::kWord188, 1),
}};

// Gives the raw bit as 0 or 1 for list values, without the clear-means-on inversion that check
// boxes use.
int Bit(std::size_t word, int bit) {
    return (FeatureWord(word) >> bit) & 1;
}

}  // namespace

// The span is fetched anew on each call and refers to the memory's own data, so writing through it
// changes the stored settings directly.
std::span<std::uint8_t> Features() {
    return CMemory::Instance().Sections().FeatureBlock;
}

std::span<std::uint8_t> Common() {
    return CMemory::Instance().Sections().CommonArea;
}

std::uint8_t FeatureByte(std::size_t offset) {
    const auto block = Features();
    return offset < block.size() ? block[offset] : fb::kUnset;
}

std::uint16_t FeatureWord(std::size_t offset) {
    const auto block = Features();
    // A word needs two bytes, so offset + 1 must also lie inside the block; at the last byte the
    // unset word is returned instead of reading beyond the end.
    return offset + 1 < block.size() ? byteorder::ReadLe16(block, offset) : fb::kUnsetWord;
}

void SetFeatureByte(std::size_t offset, std::uint8_t value) {
    const auto block = Features();
    if (offset < block.size()) {
        block[offset] = value;
    }
}

void SetFeatureWord(std::size_t offset, std::uint16_t value) {
    const auto block = Features();
    if (offset + 1 < block.size()) {
        byteorder::WriteLe16(block, offset, value);
    }
}

bool IsWordBitClear(std::size_t word, std::uint16_t mask) {
    return (FeatureWord(word) & mask) == 0;
}

// Reads, changes and rewrites the whole word, leaving the other fifteen bits of a one-bit mask as
// they were. With 0x0105 and mask 0x0004, clearing stores 0x0101.
void SetWordBit(std::size_t word, std::uint16_t mask, bool set) {
    const std::uint16_t value = FeatureWord(word);
    SetFeatureWord(word, static_cast<std::uint16_t>(set ? value | mask : value & ~mask));
}

std::uint8_t CommonByte(std::size_t offset) {
    const auto area = Common();
    return offset < area.size() ? area[offset] : fb::kUnset;
}

void SetCommonBit(std::size_t offset, std::uint8_t mask, bool set) {
    const auto area = Common();
    if (offset < area.size()) {
        area[offset] = static_cast<std::uint8_t>(set ? area[offset] | mask : area[offset] & ~mask);
    }
}

// Returns a copy of the first matching entry. An empty result means the pair is no check box in
// the table, which differs from an entry that has no storage place.
std::optional<CheckField> FindCheckField(int page, int item) {
    const auto found = std::ranges::find_if(
        kCheckFields, [&](const CheckField& f) { return f.page == page && f.item == item; });
    return found == kCheckFields.end() ? std::nullopt : std::optional<CheckField>(*found);
}

bool IsCheckOn(const CheckField& field) {
    switch (field.place) {
        case CheckPlace::FeatureWord:
            // The comparison flips the polarity: with setIsOn false a clear bit is on, with
            // setIsOn true a set bit is on. For mask 0x0004 and word 0x0004, the clear test is
            // false, so the box is off in the first case and on in the second.
            return IsWordBitClear(field.offset, field.mask) != field.setIsOn;
        case CheckPlace::CommonBit:
            return (CommonByte(field.offset) & field.mask) == 0;
        case CheckPlace::CharZeroOn:
        case CheckPlace::LatestMessages:
            // Only the character '0' counts as on; '1', the unset value and anything else read as
            // off.
            return FeatureByte(field.offset) == kCharZero;
        case CheckPlace::ImageByteZero:
            return CMemory::Instance().Edit().main[field.offset] == kOnByte;
        case CheckPlace::None:
            break;
    }
    return false;
}

// The inverse of IsCheckOn: each place must store the state that function reads back, so a change
// of polarity or coding has to be made in both.
void StoreCheck(const CheckField& field, bool on) {
    switch (field.place) {
        case CheckPlace::FeatureWord:
            // The bit is set when the wanted state equals the state a set bit stands for;
            // switching on an item with setIsOn false therefore clears it.
            SetWordBit(field.offset, field.mask, on == field.setIsOn);
            break;
        case CheckPlace::CommonBit:
            SetCommonBit(field.offset, static_cast<std::uint8_t>(field.mask), !on);
            break;
        case CheckPlace::CharZeroOn:
            SetFeatureByte(field.offset, on ? kCharZero : fb::kUnset);
            break;
        case CheckPlace::LatestMessages:
            SetFeatureByte(field.offset, on ? kCharZero : kCharOne);
            // The copy is taken from the byte just stored, so this has to follow the write above
            // for both bytes to hold the same state.
            SetFeatureByte(fb::kLatestMessagesCopy, FeatureByte(field.offset));
            break;
        case CheckPlace::ImageByteZero:
            CMemory::Instance().Edit().main[field.offset] = on ? kOnByte : fb::kUnset;
            break;
        case CheckPlace::None:
            break;
    }
}

std::optional<int> StoredChoiceValue(int page, int item) {
    constexpr int kAudioControlShift = fb::kAudioControlShift;
    // Page and item are folded into one key, so page 2 item 34 becomes 234. Keys stay distinct
    // only while item numbers are below 100.
    switch (page * 100 + item) {
        case 101: return FeatureByte(fb::kPttIdType);
        case 201: return FeatureByte(fb::kSubLcdDisplay);
        case 202: return CommonByte(fb::kCommonDisplayCharacter);
        case 203: return Bit(fb::kWord108, 9);
        case 204: return Bit(fb::kWord108, 8);
        case 205: return FeatureByte(fb::kMicSense);
        case 206: return FeatureByte(fb::kExternalMicSense);
        case 207: return CommonByte(fb::kCommonLcdBrightness);
        case 208: return Bit(fb::kWord110, 8);
        case 210: return FeatureByte(fb::kBacklightTimer);
        case 225: return FeatureByte(fb::kHornAlertMode);
        case 229: return FeatureByte(fb::kIgnitionSenseType);
        // Only the masked bits belong to this item; they are shifted down so that the result is a
        // plain list value.
        case 234: return (FeatureByte(fb::kAudioControl) & fb::kAudioControlMask) >>
                         kAudioControlShift;
        case 312: return FeatureByte(fb::kMinimumVolumeType);
        case 329: return FeatureByte(fb::kMessageType);
        case 331: return Bit(fb::kWord108, 13);
        case 401: return FeatureByte(fb::kBatterySaver);
        case 402: return FeatureByte(fb::kBatteryIndicator);
        case 403: return FeatureByte(fb::kBatteryWarning);
        case 409: return FeatureByte(fb::kComPortPriority);
        case 410: return FeatureByte(fb::kPcInterfaceProtocol);
        case 423: return FeatureByte(fb::kStatusHold);
        // No value means the pair has no list handled here. That is distinct from a listed item
        // whose byte lies past the block, which yields the unset value as a number.
        default: return std::nullopt;
    }
}

}  // namespace feature_fields
