#pragma once

#include <cstddef>
#include <cstdint>

// The byte layout of the 64-byte EmergencyBlock and EmergencyIdBlock (offsets into each block;
// 16-bit fields are little-endian, 0xFF is empty or OFF unless told otherwise).
namespace emergency_block {

// ---- EmergencyBlock.
inline constexpr std::size_t kZone = 0;
inline constexpr std::size_t kChannel = 1;
inline constexpr std::size_t kCycle = 2;
inline constexpr std::size_t kMicSense = 3;
inline constexpr std::size_t kLocatorTone1Word = 4;
inline constexpr std::size_t kTransmissionWord = 6;
inline constexpr std::size_t kLocatorTone2Word = 8;
inline constexpr std::size_t kReceiveWord = 10;
inline constexpr std::size_t kKeyDelayWord = 12;  // milliseconds
inline constexpr std::size_t kText = 16;
inline constexpr std::size_t kTextSize = 12;
inline constexpr std::size_t kTextClearedSize = 14;  // bytes 28-29 are cleared with the text
inline constexpr std::size_t kAnalogIdKind = 32;
inline constexpr std::size_t kNxdnId = 33;
inline constexpr std::size_t kDtmfId = 34;
inline constexpr std::size_t kFleet = 44;       // fleet - 99; 0 the "all" text; 255 empty
inline constexpr std::size_t kCallIdWord = 46;  // ID - 999; 0 the "all" text; 0xFFFF empty
inline constexpr std::size_t kNxdnIdType = 48;
inline constexpr std::size_t kLoneWorkerType = 49;
inline constexpr std::size_t kNxdnIdWord = 50;
inline constexpr std::size_t kManDownDelay = 53;
inline constexpr std::size_t kManDownPreAlert = 54;
inline constexpr std::size_t kLoneWorkerInterval = 55;
inline constexpr std::size_t kLoneWorkerTone = 57;
inline constexpr std::size_t kTypeFlags = 60;
inline constexpr std::uint8_t kChannelTypeBit = 1u << 0;
inline constexpr std::uint8_t kModeTypeBit = 1u << 1;
inline constexpr std::uint8_t kDisplayBit = 1u << 2;
inline constexpr std::uint8_t kLedBit = 1u << 3;         // clear = on
inline constexpr std::uint8_t kBackgroundBit = 1u << 4;  // clear = on
inline constexpr std::size_t kModeFlags = 61;
inline constexpr std::uint8_t kCycleStoredBit = 1u << 0;
inline constexpr std::uint8_t kFixedChannelBit = 1u << 1;
inline constexpr std::uint8_t kPreAlertToneBit = 1u << 2;  // set = on

// ---- EmergencyIdBlock.
inline constexpr std::size_t kManDownAngle = 4;
inline constexpr std::size_t kStationaryDelay = 5;
inline constexpr std::size_t kStationaryPreAlert = 6;
inline constexpr std::size_t kMotionDelay = 7;
inline constexpr std::size_t kMotionPreAlert = 8;
inline constexpr std::size_t kManDownDtmfId = 16;
inline constexpr std::size_t kStationaryDtmfId = 25;
inline constexpr std::size_t kMotionDtmfId = 34;
inline constexpr std::size_t kLoneWorkerDtmfId = 43;
inline constexpr std::size_t kDetectorWord = 62;  // each bit clear = on
inline constexpr std::uint16_t kManDownBit = 1u << 0;
inline constexpr std::uint16_t kStationaryBit = 1u << 1;
inline constexpr std::uint16_t kMotionBit = 1u << 2;

// ---- An EmergencyDtmfId: the digit count (255 none), then 16 digits two to a byte.
inline constexpr std::size_t kDtmfIdSize = 9;
inline constexpr std::size_t kDtmfDigitBytes = 8;
inline constexpr int kMaxDtmfDigits = 16;

inline constexpr std::uint8_t kOff = 0xFF;
inline constexpr std::uint16_t kOffWord = 0xFFFF;

}  // namespace emergency_block
