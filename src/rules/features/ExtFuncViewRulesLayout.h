#pragma once

#include <cstddef>
#include <cstdint>

// The byte layout of the ExtFunctionBlock (offsets into the block; words are little-endian) and of
// the external-control channel list, as the extended function and option board screens keep them.
namespace ext_function_block {

// ---- The option board.
inline constexpr std::size_t kOptionBoardType1 = 0;
inline constexpr std::size_t kOptionBoardType2 = 1;
inline constexpr std::size_t kOptionBoardType4 = 2;
inline constexpr std::uint8_t kFitted = 0;
inline constexpr std::size_t kOpt1 = 6;
inline constexpr std::size_t kOpt11 = 7;
inline constexpr std::size_t kPin11Function = 8;

// ---- The AUX ports.
inline constexpr int kPortCount = 11;
inline constexpr int kEightPortCount = 8;
inline constexpr std::size_t kFirstPortFunction = 16;  // port p at 16 + p
inline constexpr std::size_t kStatusHoldTimer = 30;
inline constexpr std::size_t kDataDwellTime = 32;
inline constexpr std::size_t kDebounceTime = 34;
inline constexpr std::size_t kMicSense = 36;
inline constexpr std::size_t kDirectionMask = 40;  // bit p set: port p is an input
inline constexpr std::size_t kLevelMask = 42;
inline constexpr std::size_t kSwitchMask = 44;
inline constexpr std::size_t kFirstPortTime = 96;  // eight-port layout: ms / 10 - 1

// ---- The flags word: a check box's bit is clear while the box is checked.
inline constexpr std::size_t kFlags = 46;
inline constexpr std::uint16_t kDataOverrideBit = 1u << 0;
inline constexpr std::uint16_t kFrontMicBit = 1u << 1;
inline constexpr std::uint16_t kMi2Bit = 1u << 2;
inline constexpr std::uint16_t kAlertToneCancelBit = 1u << 3;
inline constexpr std::uint16_t kEchoPttBit = 1u << 4;
inline constexpr std::uint16_t kLokLogicSignalBit = 1u << 5;
inline constexpr std::uint16_t kStatusMemoryBit = 1u << 6;
inline constexpr std::uint16_t kOptionalBoardProgrammingBit = 1u << 8;
inline constexpr std::uint16_t kExternalControlTypeBit = 1u << 9;

// ---- Levels and input-logic rows.
inline constexpr std::size_t kDiLevel = 80;
inline constexpr std::size_t kDeoLevel = 81;
inline constexpr std::size_t kFlagRowBase = 90;  // row r (2-5) at 90 + r
inline constexpr int kFirstFlagRow = 2;
inline constexpr int kLastFlagRow = 5;

// The block reaches to the last per-port time.
inline constexpr std::size_t kUsedSize = kFirstPortTime + kPortCount;

// ---- The external-control channel list: zone + 1 and channel + 1 per entry.
inline constexpr int kChannelListEntries = 15;
inline constexpr std::size_t kChannelListEntrySize = 2;
inline constexpr std::size_t kChannelListSize = kChannelListEntries * kChannelListEntrySize;

inline constexpr std::uint8_t kUnset = 0xFF;
inline constexpr std::uint16_t kUnsetWord = 0xFFFF;

}  // namespace ext_function_block
