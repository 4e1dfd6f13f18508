/*
 * Writes the value of a chosen list entry straight into the header bytes of a conventional or
 * trunking zone. Both setters ask the zone manager for the header of the kind they serve, get an
 * empty span when the zone is absent or of the other kind, and return -1 then. Otherwise the field
 * number picks the bits or the byte to replace, and the neighbouring bits keep their values.
 */
#include "model/ZoneHeaderChoices.h"

#include <cstdint>
#include <span>

#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "model/ZoneScreenFields.h"

using namespace zone_screen_fields;
using namespace zone_field_bits;

namespace {

constexpr int kOneBit = 1;
constexpr int kTwoBits = 2;
constexpr int kFixFlagShift = 0;
constexpr int kFixSecondShift = 1;

}  // namespace

int CZoneHeaderChoices::SetConvZoneChoice(int zone, int field, int value) {
    const std::span<std::uint8_t> header = CZoneManage::Instance().GetConvZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    std::uint8_t& flags = header[CZoneManage::kConvFlags];
    const auto bits = static_cast<unsigned>(value);
    switch (field) {
        case kConvFieldDecodeCondition:
            // SetByteBits masks the value to the field's width, so a value out of range cannot
            // spill into other flags: 5 in a two-bit field is stored as 5 & 3 = 1.
            SetByteBits(flags, kDecodeConditionShift, kOneBit, bits);
            return 1;
        case kConvFieldAudioAnalog:
            SetByteBits(flags, kAudioAnalogShift, kTwoBits, bits);
            return 1;
        case kConvFieldAudioDigital:
            SetByteBits(flags, kAudioDigitalShift, kTwoBits, bits);
            return 1;
        default:
            return 0;
    }
}

int CZoneHeaderChoices::SetTrunkZoneChoice(int zone, int field, int value) {
    const std::span<std::uint8_t> header = CZoneManage::Instance().GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return -1;
    }
    const auto bits = static_cast<unsigned>(value);
    const auto flagWord = [&](int shift, int width) {
        SetWordBits(header, CZoneManage::kTrunkFlags, shift, width, bits);
        return 1;
    };
    // The Fix ID fields alternate between the first and the second Fix ID, so an even distance
    // from kTrunkFieldFixFlag1 means the first. For the other fields the result has no effect,
    // since their cases do not use it.
    const bool first = (field - kTrunkFieldFixFlag1) % 2 == 0;
    std::uint8_t& fixFlags = header[first ? kTrunkFixFlags1 : kTrunkFixFlags2];
    switch (field) {
        case kTrunkFieldSpacing:
            return flagWord(kTrunkSpacingShift, kTwoBits);
        case kTrunkFieldAudio:
            return flagWord(kTrunkAudioShift, kTwoBits);
        case kTrunkFieldEncodeType:
            return flagWord(kEncodeTypeShift, kOneBit);
        case kTrunkFieldDecodeType:
            return flagWord(kDecodeTypeShift, kOneBit);
        case kTrunkFieldFixFlag1:
        case kTrunkFieldFixFlag2:
            SetByteBits(fixFlags, kFixFlagShift, kOneBit, bits);
            return 1;
        case kTrunkFieldFixSecond1:
        case kTrunkFieldFixSecond2:
            SetByteBits(fixFlags, kFixSecondShift, kOneBit, bits);
            return 1;
        case kTrunkFieldFixOption1:
        case kTrunkFieldFixOption2:
            // The option takes a whole byte, so the low eight bits of the value are stored without
            // a mask.
            header[first ? CZoneManage::kTrunkFixIdOption1 : CZoneManage::kTrunkFixIdOption2] =
                static_cast<std::uint8_t>(value);
            return 1;
        default:
            return 0;
    }
}
