/*
 * Gives each zone screen its own set of field numbers, and gives the bit positions used when a
 * field's value goes into a packed header word. A number has meaning only together with its
 * screen, since the sets overlap: 0 is the name on the zone screens but the zone on the group-ID
 * screen. Field numbers, bit shifts and byte offsets are all plain integers here, so the compiler
 * does not catch one passed for another. Rules and setters share the numbers, so a renumbering has
 * to reach both.
 */
#pragma once

#include <cstddef>

// The numbered fields of the conventional and trunking zone screens, of their channels and
// group-ID records and of the LTR repeaters, and the bits of the zone header words they set. The
// field rules (texts, choices, enable rules) and the setters both go by these numbers.
namespace zone_screen_fields {

// Conventional zone header fields.
inline constexpr int kConvFieldName = 0;
inline constexpr int kConvFieldDataZone = 1;
inline constexpr int kConvFieldDataChannel = 2;
inline constexpr int kConvFieldNxdnDataZone = 3;
inline constexpr int kConvFieldNxdnDataChannel = 4;
inline constexpr int kConvFieldHomeChannel = 5;
inline constexpr int kConvFieldDecodeCondition = 6;
inline constexpr int kConvFieldAudioAnalog = 7;
inline constexpr int kConvFieldAudioDigital = 8;
inline constexpr int kConvFieldTot = 9;
inline constexpr int kConvFieldPreAlert = 10;
inline constexpr int kConvFieldRekey = 11;
inline constexpr int kConvFieldReset = 12;
inline constexpr int kConvFieldBclOverride = 13;
inline constexpr int kConvFieldZoneAdd = 14;
inline constexpr int kConvFieldScanList = 15;
inline constexpr int kConvFieldScanTable = 16;
inline constexpr int kConvFieldPersistentGroup = 17;
inline constexpr int kConvFieldPersistentGids = 18;

// Bits of conventional header byte +44 (the signalling flag also of trunking word +46).
inline constexpr int kAudioAnalogShift = 0;
// The two audio fields have two bits each, 0-1 and 2-3, and the rest one bit each, which fills the
// byte. Analog 1, digital 2 and the scan list bit give 1 + 8 + 32 = 0x29. Clear a field's bits
// before setting it, or the old value stays mixed in.
inline constexpr int kAudioDigitalShift = 2;
inline constexpr int kDecodeConditionShift = 4;
inline constexpr int kConvScanListShift = 5;
inline constexpr int kBclOverrideShift = 6;
// Bit 7 is the same mask, 0x80, in both headers, but the offset differs: byte 44 for conventional,
// word 46 for trunking.
inline constexpr int kSignallingFlagShift = 7;

// Trunking zone header fields.
inline constexpr int kTrunkFieldName = 0;
inline constexpr int kTrunkFieldScanWeight = 1;
inline constexpr int kTrunkFieldSpacing = 2;
inline constexpr int kTrunkFieldDataZone = 3;
inline constexpr int kTrunkFieldDataGid = 4;
inline constexpr int kTrunkFieldDataDelay = 5;
inline constexpr int kTrunkFieldHomeGid = 6;
inline constexpr int kTrunkFieldTotDispatch = 7;
inline constexpr int kTrunkFieldTotTelephone = 8;
inline constexpr int kTrunkFieldAudio = 9;
inline constexpr int kTrunkFieldEncodeType = 10;
inline constexpr int kTrunkFieldDecodeType = 11;
inline constexpr int kTrunkFieldZoneAdd = 12;
inline constexpr int kTrunkFieldScanList = 13;
// Trunking numbers have gaps (14 and 18 to 21 have no name here), so a loop over the range must
// cope with numbers that name no field.
inline constexpr int kTrunkFieldAutoTelephone = 15;
inline constexpr int kTrunkFieldTaBcl = 16;
inline constexpr int kTrunkFieldTaKey = 17;
// Fields are grouped by kind, while the header interleaves the two fixed IDs. For i of 0 or 1, ID
// field 22 + i belongs to byte 39 + 2 * i, and option field 26 + i to byte 40 + 2 * i.
inline constexpr int kTrunkFieldFixId1 = 22;
inline constexpr int kTrunkFieldFixId2 = 23;
inline constexpr int kTrunkFieldFixFlag1 = 24;
inline constexpr int kTrunkFieldFixFlag2 = 25;
inline constexpr int kTrunkFieldFixOption1 = 26;
inline constexpr int kTrunkFieldFixOption2 = 27;
inline constexpr int kTrunkFieldFixSecond1 = 28;
inline constexpr int kTrunkFieldFixSecond2 = 29;
inline constexpr int kTrunkFieldBlockFirst = 30;
// Inclusive: 30 to 35 are six fields, matching the three from/to pairs at kTrunkBlockIdFrom.
inline constexpr int kTrunkFieldBlockLast = 35;

// Bits of trunking header word +46, and the fixed-ID flag bytes.
inline constexpr int kTrunkSpacingShift = 0;
// The scan list flag is bit 2 here but bit 5 in the conventional byte, so the two shifts are not
// interchangeable.
inline constexpr int kTrunkScanListShift = 2;
inline constexpr int kTaBclShift = 3;
inline constexpr int kTaKeyShift = 4;
inline constexpr int kEncodeTypeShift = 5;
inline constexpr int kDecodeTypeShift = 6;
// From here on the shifts lie beyond the first eight bits, so the header field has to be handled
// as a 16-bit word; a byte-wide access would drop audio, automatic telephone and repeater bits.
inline constexpr int kTrunkAudioShift = 8;
inline constexpr int kAutoTelephoneShift = 10;
inline constexpr int kZoneRepeaterShift = 11;
// Unlike the shifts above, these two are byte offsets in the header. Offset 44 is the packed flag
// byte in a conventional header, so check the zone kind first.
inline constexpr std::size_t kTrunkFixFlags1 = 44;
inline constexpr std::size_t kTrunkFixFlags2 = 45;

// Group-ID record fields.
inline constexpr int kGidFieldZone = 0;
inline constexpr int kGidFieldNumber = 1;
// Encode comes before decode on the screen but after it in the record: field 3 is the decode ID,
// stored at byte 1. Field numbers must not be used as record offsets.
inline constexpr int kGidFieldEncodeId = 2;
inline constexpr int kGidFieldDecodeId = 3;
inline constexpr int kGidFieldName = 4;
inline constexpr int kGidFieldTxPower = 5;
inline constexpr int kGidFieldOptSignalling = 6;
inline constexpr int kGidFieldPttId = 7;
inline constexpr int kGidFieldPttIdList = 8;
inline constexpr int kGidFieldCallIndicate = 9;
inline constexpr int kGidFieldHornAlert = 10;
inline constexpr int kGidFieldScanAdd = 11;
inline constexpr int kGidFieldTranspond = 12;
inline constexpr int kGidFieldTalkAround = 13;
inline constexpr int kGidFieldLoneWorker = 18;
inline constexpr int kGidFieldVoiceScrambler = 20;
inline constexpr int kGidFieldScramblerCode = 21;

// LTR repeater fields.
inline constexpr int kRepeaterFieldZoneFlag = 0;
inline constexpr int kRepeaterFieldZoneNumber = 1;
inline constexpr int kRepeaterFieldNumber = 2;
inline constexpr int kRepeaterFieldRx = 3;
inline constexpr int kRepeaterFieldTx = 4;
inline constexpr int kRepeaterFieldTelephone = 5;
// Number 6 is not named in this set, so the repeater fields are not a continuous run.
inline constexpr int kRepeaterFieldTransceiver = 7;
inline constexpr int kRepeaterFieldTvu = 8;
inline constexpr int kRepeaterFieldKrm = 9;

// Conventional channel fields; their short names keep the channel rules readable, so they live
// in a namespace of their own.
namespace channel_fields {

// Values are written out and run from 0 to 52 without a gap, separators included. The enum is
// unscoped over int, so its members pass directly wherever a plain field number is expected.
enum ChannelField : int {
    kZoneNumber = 0,
    kChannelNumber = 1,
    kRxEdit = 2,
    kTxEdit = 3,
    kTypeEdit = 4,
    kTypeCombo = 5,
    kRxList = 6,
    kTxList = 7,
    kTransmitMode = 8,
    kDecodeTone = 9,
    kEncodeTone = 10,
    kRanDecode = 11,
    kRanEncode = 12,
    kName = 13,
    kTxPower = 14,
    kNxdnSpacing = 15,
    kNxdnBcl = 16,
    kOptSignallingDigital = 17,
    kSelcallKind = 18,
    kSelcallList = 19,
    kWideNarrow = 20,
    kBcl = 21,
    kOptSignallingAnalog = 22,
    kPttId = 23,
    kPttIdList = 24,
    kSystemReference = 25,
    kRxAddress = 26,
    kTxAddress = 27,
    kScanAdd = 28,
    kGidScan = 29,
    kTalkAround = 30,
    // Separators take up numbers too, so code that walks the channel fields meets 31 and 52 as
    // well.
    kSeparator31 = 31,
    kPttIdPause = 32,
    kMuteHold = 33,
    kCompander = 34,
    kData = 35,
    kLoneWorker = 36,
    kActivityDetection = 37,
    kChannelSelectTone = 38,
    kEncryptionGroup = 39,
    kEncryption = 40,
    kMultiKey = 41,
    kBeatShiftGroup = 42,
    kTransceiverBeatShift = 43,
    kTvuBeatShift = 44,
    kScramblerGroup = 45,
    kVoiceScrambler = 46,
    kScramblerCode = 47,
    kEmergencyGroup = 48,
    kEmergency = 49,
    kEmergencyZone = 50,
    kEmergencyChannel = 51,
    kSeparator52 = 52,
};

}  // namespace channel_fields

}  // namespace zone_screen_fields
