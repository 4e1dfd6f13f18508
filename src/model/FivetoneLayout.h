#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Where the 5-tone data lies: the sixteen system-parameter sets and the common encode/decode
// bytes of the parameter area, the two format lists of the format area, and the format password
// in the main image. The areas exist only for models with 5-tone data; their views are empty
// otherwise, and every record is looked up through RecordOf, which answers an empty view for a
// record that does not lie whole inside the attached area.
namespace fivetone_layout {

// ---- Parameter area.
inline constexpr int kParameterSetCount = 16;
inline constexpr std::size_t kParameterSetSize = 96;
inline constexpr std::size_t kCommonOffset = 0x600;

// Bytes of one parameter set.
inline constexpr std::size_t kStandard = 0;
inline constexpr std::size_t kTonePeriod = 1;
inline constexpr std::size_t kReceiveGap = 2;
inline constexpr std::size_t kMonitorFunction = 3;
inline constexpr std::size_t kGroupTone = 5;
inline constexpr std::size_t kRepeatTone = 6;
inline constexpr std::size_t kSelcallDigitMask = 8;
inline constexpr std::size_t kStatusDigitMask = 9;
inline constexpr std::size_t kReceiveDigitMask = 10;
inline constexpr std::size_t kAutomaticCloseMask = 11;
inline constexpr std::size_t kMonitorKeyAction = 12;
inline constexpr std::size_t kScanConfiguration = 13;
inline constexpr std::size_t kDstFrequency = 18;     // 16 bits, Hz x 10
inline constexpr std::size_t kDstLowerDivider = 20;  // 16 bits, derived
inline constexpr std::size_t kDstUpperDivider = 22;  // 16 bits, derived
inline constexpr std::size_t kDstDuration = 24;      // 16 bits, ms
inline constexpr std::size_t kAutoResetTimer = 26;   // 16 bits, s
inline constexpr std::size_t kFlags = 29;
inline constexpr std::size_t kDecodeSs = 30;
inline constexpr std::size_t kPressingSs = 35;
inline constexpr std::size_t kReleasingSs = 37;
// A format reference that no setting shows.
inline constexpr std::size_t kSpareReference = 60;

// Bits of the flags byte; a clear bit is a ticked box (the digit entry method is a value).
inline constexpr unsigned kDigitEntryMethodBit = 0;
inline constexpr unsigned kCopyFromDefaultBit = 1;
inline constexpr unsigned kSelcallDigitDisplayBit = 2;
inline constexpr unsigned kAutoResetAlertToneBit = 3;
inline constexpr unsigned kAutoResetMonitorBit = 4;
inline constexpr unsigned kAutoResetLedBit = 5;
inline constexpr unsigned kAutoResetLcdBit = 6;
inline constexpr unsigned kGroupDigitSelectableBit = 7;

// Common encode/decode bytes (parameter area offsets).
inline constexpr std::size_t kSidetone = 0x61E;       // bit 0
inline constexpr std::size_t kQueueType = 0x621;      // four characters '0'/'1'
inline constexpr std::size_t kQueueTypeSize = 4;
inline constexpr std::size_t kMessageOptions = 0x62E;  // bits 1-3
inline constexpr unsigned kSidetoneBit = 0;
inline constexpr unsigned kMessageDisplayTypeBit = 1;
inline constexpr unsigned kStackMessageMemoryBit = 2;
inline constexpr unsigned kIdMessageStackTimeStampBit = 3;

// ---- Format area.
inline constexpr int kFormatCount = 32;
inline constexpr std::size_t kFormatRecordSize = 64;
inline constexpr std::size_t kFormatListSize = kFormatRecordSize * kFormatCount;
inline constexpr std::size_t kFormatNameSize = 12;
inline constexpr std::size_t kFormatCodeOffset = 12;
inline constexpr std::size_t kFormatCodeSize = 52;
inline constexpr int kEncodeList = 0;
inline constexpr int kDecodeList = 1;
// A format reference: the format number + 1, or this for none.
inline constexpr std::uint8_t kNoFormat = 0xFF;

// ---- Format password in the main image: its length (0xFF none), then up to six characters.
inline constexpr std::size_t kPasswordLengthOffset = 0x1F7;
inline constexpr std::size_t kPasswordOffset = 0x1F8;
inline constexpr std::size_t kPasswordSize = 6;

// Sets or clears one bit of a byte.
inline void WriteBit(std::uint8_t& byte, unsigned bit, bool set) {
    const auto mask = static_cast<std::uint8_t>(1U << bit);
    byte = static_cast<std::uint8_t>(set ? byte | mask : byte & ~mask);
}

// The bytes of a record, or nothing when it does not lie whole inside the area.
inline std::span<std::uint8_t> RecordOf(std::span<std::uint8_t> area, std::size_t offset,
                                        std::size_t size) {
    if (offset > area.size() || size > area.size() - offset) {
        return {};
    }
    return area.subspan(offset, size);
}

// Parameter set 0-15; empty for any other set.
inline std::span<std::uint8_t> ParameterSet(std::span<std::uint8_t> area, int set) {
    if (set < 0 || set >= kParameterSetCount) {
        return {};
    }
    return RecordOf(area, static_cast<std::size_t>(set) * kParameterSetSize, kParameterSetSize);
}

// Format 0-31 of the encode list (0) or the decode list (any other); empty otherwise.
inline std::span<std::uint8_t> FormatRecord(std::span<std::uint8_t> area, int format, int list) {
    if (format < 0 || format >= kFormatCount) {
        return {};
    }
    const std::size_t listOffset = list == kEncodeList ? 0 : kFormatListSize;
    return RecordOf(area, listOffset + static_cast<std::size_t>(format) * kFormatRecordSize,
                    kFormatRecordSize);
}

// The name a channel shows for its 5-tone system: the system-parameter list's text of the set;
// empty for a set the list has not.
std::string SystemParameterSetName(int set);

}  // namespace fivetone_layout
