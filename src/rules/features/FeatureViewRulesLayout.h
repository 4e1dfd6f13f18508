#pragma once

#include <cstddef>
#include <cstdint>

// The byte layout of the 256-byte FeatureBlock (offsets into the block; a "word" is a
// little-endian u16 whose bit n lies in byte word + n / 8), with the CommonArea bytes that the
// optional-features and encryption screens keep. Every screen and rule that reads or writes one
// of these fields takes its place from here.
namespace feature_block {

inline constexpr std::size_t kSize = 256;

// ---- Display, password and ports.
inline constexpr std::size_t kZoneNameLength = 0;
inline constexpr std::size_t kSubLcdDisplay = 1;
inline constexpr std::size_t kRadioPasswordLength = 2;
inline constexpr std::size_t kRadioPasswordDigits = 3;
inline constexpr std::size_t kRadioPasswordDigitCount = 6;
inline constexpr std::size_t kDataPasswords = 9;  // 9-22: the read and overwrite passwords
inline constexpr std::size_t kDataPasswordsSize = 14;
inline constexpr std::size_t kPcInterfaceProtocol = 24;
inline constexpr std::size_t kComPortPriority = 25;
inline constexpr std::size_t kFirstPortFunction = 26;  // function byte of port p at 26 + 2p
inline constexpr std::size_t kFirstPortSettings = 27;  // settings byte of port p at 27 + 2p
inline constexpr std::size_t kPortStride = 2;
inline constexpr int kPortCount = 3;

// ---- Power-on text, tones and volumes.
inline constexpr std::size_t kPowerOnText = 32;
inline constexpr std::size_t kPowerOnTextSize = 14;
inline constexpr std::size_t kMessageType = 46;
inline constexpr std::size_t kVoiceAnnunciation = 47;
inline constexpr std::size_t kMinimumVolume = 48;
inline constexpr std::size_t kMaximumVolume = 49;
inline constexpr std::size_t kSelectableLow = 50;
inline constexpr std::size_t kSelectableHigh = 51;
inline constexpr std::size_t kToneVolumeOffset = 52;
inline constexpr std::size_t kFirstToneVolume = 53;  // 53-58: power-on, control, warning, alert,
                                                     // side and locator tone
inline constexpr std::size_t kToneVolumeCount = 6;
inline constexpr std::size_t kIgnitionSenseType = 59;
inline constexpr std::size_t kTimedPowerOff = 60;
inline constexpr std::size_t kMicSense = 61;
inline constexpr std::size_t kMinimumVolumeType = 62;
inline constexpr std::size_t kExternalMicSense = 63;

// ---- PTT ID and timers.
inline constexpr std::size_t kPttIdType = 65;
inline constexpr std::size_t kBeginningOfTransmitCount = 66;
inline constexpr std::size_t kBeginningOfTransmitDigits = 67;
inline constexpr std::size_t kEndOfTransmitCount = 75;
inline constexpr std::size_t kEndOfTransmitDigits = 76;
inline constexpr std::size_t kTransmitDigitBytes = 8;
inline constexpr std::size_t kPttIdPauseWord = 84;
inline constexpr std::size_t kModeResetTimerWord = 86;

// ---- Battery, horn alert, encryption, power-on channel.
inline constexpr std::size_t kBatterySaver = 90;
inline constexpr std::size_t kBatteryIndicator = 91;
inline constexpr std::size_t kBatteryWarning = 92;
inline constexpr std::size_t kHornAlertLogicSignal = 96;
inline constexpr std::size_t kHornAlertMode = 97;
inline constexpr std::size_t kEncryptionType = 99;
inline constexpr std::size_t kPowerOnZone = 100;
inline constexpr std::size_t kPowerOnChannel = 101;
inline constexpr std::size_t kBacklightTimer = 103;
inline constexpr std::size_t kEncryptionSetting = 104;  // 255 per channel, '0' collective
inline constexpr std::uint8_t kCollectiveSetting = '0';
inline constexpr std::uint8_t kPerChannelSetting = 0xFF;

// ---- Word 108: bit clear = on unless told otherwise.
inline constexpr std::size_t kWord108 = 108;
inline constexpr std::uint16_t kOffHookDecodeBit = 1u << 0;
inline constexpr std::uint16_t kOffHookHornAlertBit = 1u << 1;
inline constexpr std::uint16_t kScramblerStatusMemoryBit = 1u << 2;
inline constexpr std::uint16_t kSignalStrengthBit = 1u << 4;
inline constexpr std::uint16_t kAutoBacklightCopyBit = 1u << 5;
inline constexpr std::uint16_t kBatteryWarningToneBit = 1u << 6;
inline constexpr std::uint16_t kIgnitionSenseBit = 1u << 7;
inline constexpr std::uint16_t kDateFormatBit = 1u << 8;
inline constexpr std::uint16_t kTimeFormatBit = 1u << 9;
inline constexpr std::uint16_t kTransmitLedBit = 1u << 11;
inline constexpr std::uint16_t kBatteryWarningListBit = 1u << 12;  // clear: the third entry
inline constexpr std::uint16_t kPowerOnChannelTypeBit = 1u << 13;  // set: the zone-channel pair
                                                                   // is off
inline constexpr std::uint16_t kPowerOnMyIdEditBit = 1u << 14;

// ---- Word 110.
inline constexpr std::size_t kWord110 = 110;
inline constexpr std::uint16_t kPanelTestBit = 1u << 0;
inline constexpr std::uint16_t kPanelTuningBit = 1u << 1;
inline constexpr std::uint16_t kFirmwareProgrammingBit = 1u << 2;
inline constexpr std::uint16_t kFirmwareVersionBit = 1u << 3;
inline constexpr std::uint16_t kCloneModeBit = 1u << 4;
inline constexpr std::uint16_t kAtisDecodeBit = 1u << 5;
inline constexpr std::uint16_t kPanelProgrammingBit = 1u << 6;
// The "Collective Encryption" check box of the optional features: a feature switch of its own,
// not the collective encryption switch of the encryption screen (CommonArea +0x449 bit 3).
inline constexpr std::uint16_t kCollectiveEncryptionFeatureBit = 1u << 7;
inline constexpr std::uint16_t kRolloverBit = 1u << 8;
inline constexpr std::uint16_t kMonitorLedBit = 1u << 9;  // set = on
inline constexpr std::uint16_t kCustomStartupScreenBit = 1u << 12;
inline constexpr std::uint16_t kMessageTextSourceBit = 1u << 13;  // clear: message type 304
inline constexpr std::uint16_t kComFunction3VariantBit = 1u << 14;
inline constexpr std::uint16_t kRtsCtsBit = 1u << 15;

// ---- Conventional flags, stacks and digital settings.
inline constexpr std::size_t kConventionalOptions = 138;
inline constexpr std::size_t kWord140 = 140;
inline constexpr std::uint16_t kBusyLedBit = 1u << 3;
inline constexpr std::uint16_t kKeyLockIconBit = 1u << 12;
inline constexpr std::size_t kWord142 = 142;
inline constexpr std::uint16_t kDataInitialBit = 1u << 11;
inline constexpr std::size_t kLatestMessages = 176;
inline constexpr std::size_t kLatestMessagesCopy = 177;
inline constexpr std::size_t kStatusHold = 180;
inline constexpr std::size_t kAudioControl = 181;  // bits 2-3
inline constexpr int kAudioControlShift = 2;
inline constexpr std::uint8_t kAudioControlMask = 0x0C;
inline constexpr std::size_t kTotWord = 182;
inline constexpr std::size_t kTotPreAlertWord = 184;
inline constexpr std::size_t kTotRekeyWord = 186;
inline constexpr std::size_t kWord188 = 188;
inline constexpr std::size_t kDataChannelZone = 202;
inline constexpr std::size_t kDataChannel = 203;

// ---- The CommonArea bytes of these screens.
inline constexpr std::size_t kCommonLcdBrightness = 0x401;
inline constexpr std::size_t kCommonDisplayCharacter = 0x402;
inline constexpr std::size_t kCommonEncryptionKeyRef = 0x41A;  // 0x41A and 0x41B: a key reference
inline constexpr std::size_t kCommonEncryptionKeyIndex = 0x41B;  // its 1-based key index
inline constexpr std::size_t kCommonFlags449 = 0x449;
inline constexpr std::uint8_t kHalvenetBit = 1u << 0;
inline constexpr std::uint8_t kDoubleHeightBit = 1u << 1;
// The collective encryption switch of the encryption screen (clear = on).
inline constexpr std::uint8_t kCollectiveEncryptionSwitchBit = 1u << 3;
inline constexpr std::uint8_t kAutoBacklightBit = 1u << 5;
inline constexpr std::size_t kCommonCollectiveCodeWord = 0x450;  // 1-32767; 0xFFFF none

inline constexpr std::uint8_t kUnset = 0xFF;
inline constexpr std::uint16_t kUnsetWord = 0xFFFF;

}  // namespace feature_block
