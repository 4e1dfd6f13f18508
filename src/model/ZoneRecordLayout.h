/*
 * Fixes the byte offsets, sizes, limits and result codes by which zones are stored in the main
 * image. The offset table leads to a heap of 64-byte headers and their records, and the marker in
 * a header tells which set of field offsets applies to it. Tables indexed by channel or zone lie
 * outside the heap and are sized from the same limits. Limits, table sizes and neighbouring
 * offsets therefore depend on one another, and a change to one has to be carried through the rest.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// Where the zones live in the main image and the byte layout of their headers and records, with
// the zone tables kept outside the heap. The zone manager derives from it, so the names read as
// CZoneManage::kChannelModeWord wherever the records are used.
class CZoneRecordLayout {
public:
    // ---- Zone kinds and their header markers.
    static constexpr int kKindNone = 0;
    static constexpr int kKindTrunk = 1;
    static constexpr int kKindConv = 2;
    static constexpr int kKindLu = 3;
    // Markers are the values for header byte 1 and are not the kind numbers, so a kind has to be
    // translated before it is stored: kind 1 goes with 0xAA, kind 2 with 0x31.
    static constexpr std::uint8_t kConvMarker = 0x31;
    static constexpr std::uint8_t kTrunkMarker = 0xAA;
    static constexpr std::uint8_t kLuMarker = 0xDD;
    static constexpr std::uint8_t kNoSubtype = 0x0F;

    // ---- Results.
    static constexpr int kDone = 1;
    static constexpr int kNotDone = 0;
    // Refusals are negative and so nonzero: compare with kDone, because a plain truth test would
    // take -1 and -2 for success.
    static constexpr int kRefused = -1;
    static constexpr int kTotalLimitReached = -2;

    // ---- Limits.
    static constexpr int kMaxZones = 128;
    // Tied to the channel tables outside the heap: 64 bytes of bits and 512 bytes of byte entries
    // both cover exactly 512 records.
    static constexpr int kMaxTotalRecords = 512;
    static constexpr int kMaxConvChannels = 100;
    // The record count has a single header byte, since byte 5 is already another field, so no
    // limit here may pass 255.
    static constexpr int kMaxTrunkRecords = 250;
    static constexpr int kMaxRepeaters = 20;
    static constexpr int kJapaneseLabelChannelLimit = 35;

    // ---- The zone storage in the main image.
    static constexpr std::size_t kZoneOffsetTableOffset = 0x3D00;
    // The 256 bytes from 0x3D00 up to here give kMaxZones two-byte offsets, so more zones would
    // run the table into the heap.
    static constexpr std::size_t kZoneHeapStart = 0x3E00;
    static constexpr std::size_t kZoneHeapEnd = 0x7CC0;
    // The end is exclusive, giving 0x3EC0 or 16064 bytes. A header with 100 conventional channels
    // takes 64 + 100 * 64 = 6464 bytes, so two full zones of that kind fit and a third does not,
    // whatever the record limit still allows.
    static constexpr std::size_t kZoneHeapSize = kZoneHeapEnd - kZoneHeapStart;
    // Lies above kZoneHeapEnd, so it cannot be mistaken for the offset of a stored zone.
    static constexpr std::uint16_t kAbsentZoneOffset = 0xFFFF;
    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::size_t kConvRecordSize = 64;
    static constexpr std::size_t kGidRecordSize = 32;
    static constexpr std::size_t kLuRecordSize = 32;
    static constexpr std::size_t kRepeaterRecordSize = 16;
    // Zero is below kZoneHeapStart, so as an image offset it cannot name a zone or a record.
    static constexpr std::size_t kNoOffset = 0;

    // ---- Zone header fields.
    static constexpr std::size_t kHeaderNumber = 0;
    static constexpr std::size_t kHeaderMarker = 1;
    static constexpr std::size_t kHeaderFirstGlobal = 2;
    static constexpr std::size_t kHeaderRecordCount = 4;
    static constexpr std::size_t kHeaderSubtype = 5;        // conventional: subtype, signalling
    // Same byte as kHeaderSubtype; the zone kind must be known before byte 5 is read or written.
    static constexpr std::size_t kHeaderRepeaterCount = 5;  // trunking
    static constexpr std::size_t kHeaderName = 6;
    // The name fills bytes 6 to 19 and the kind's own fields start at 20, so a longer name would
    // overwrite them. Channel names (20 to 33) and group-ID names (4 to 17) have the same room.
    static constexpr std::size_t kNameLength = 14;
    static constexpr std::size_t kConvDataZone = 20;      // and channel at +21
    static constexpr std::size_t kConvNxdnDataZone = 22;  // and channel at +23
    static constexpr std::size_t kConvTot = 24;
    static constexpr std::size_t kConvTotPreAlert = 26;
    static constexpr std::size_t kConvTotRekey = 28;
    static constexpr std::size_t kConvTotReset = 30;
    static constexpr std::size_t kConvFlags = 44;
    static constexpr std::size_t kConvPersistentGids = 48;
    static constexpr std::size_t kTrunkScanWeight = 20;
    static constexpr std::size_t kTrunkSignalling = 21;
    static constexpr std::size_t kTrunkDataDelay = 22;
    static constexpr std::size_t kTrunkDataZone = 24;  // and GID at +25
    static constexpr std::size_t kTrunkTotDispatch = 26;
    static constexpr std::size_t kTrunkTotTelephone = 28;
    static constexpr std::size_t kTrunkHomeRepeater = 38;
    static constexpr std::size_t kTrunkFixIdOption1 = 40;
    static constexpr std::size_t kTrunkFixIdOption2 = 42;
    static constexpr std::size_t kTrunkFixId1 = 39;
    static constexpr std::size_t kTrunkFixId2 = 41;
    // The pairs take single bytes 32 to 37, ending just before the home repeater at 38.
    static constexpr std::size_t kTrunkBlockIdFrom = 32;  // three from/to pairs
    static constexpr std::size_t kTrunkFlags = 46;
    static constexpr std::size_t kLuDataZone = 20;  // and record at +21

    // ---- Channel record fields.
    static constexpr std::size_t kRecordNumber = 0;
    static constexpr std::size_t kChannelRxFrequency = 4;
    static constexpr std::size_t kChannelTxFrequency = 8;
    static constexpr std::size_t kChannelDecodeTone = 12;
    static constexpr std::size_t kChannelEncodeTone = 14;
    static constexpr std::size_t kChannelName = 20;
    static constexpr std::size_t kChannelOptSignallingAnalog = 34;
    static constexpr std::size_t kChannelPttId = 37;
    static constexpr std::size_t kChannelPttIdList = 38;
    static constexpr std::size_t kChannelOptSignallingDigital = 35;
    static constexpr std::size_t kChannelBcl = 36;
    static constexpr std::size_t kChannelNxdnBcl = 40;
    static constexpr std::size_t kChannelSelcallKind = 41;
    static constexpr std::size_t kChannelSelcallList = 42;
    static constexpr std::size_t kChannelPlanNumber = 46;
    static constexpr std::size_t kChannelSystemReference = 47;
    // A count byte and up to its four-byte addresses.
    static constexpr std::size_t kChannelRxAddressCount = 48;
    // The receive block starts at 48, so its count byte and one four-byte address end at 52. The
    // transmit block likewise ends at 57, just before the emergency zone; a second address in
    // either would overwrite what follows.
    static constexpr std::size_t kChannelTxAddressCount = 53;
    static constexpr std::size_t kChannelAddressSize = 4;
    static constexpr std::size_t kChannelEmergencyZone = 58;  // and channel at +59
    // This word and the flags word after it fill bytes 60 to 63, the end of the 64-byte record.
    static constexpr std::size_t kChannelModeWord = 60;
    static constexpr std::size_t kChannelFlagsWord = 62;
    static constexpr std::size_t kGidDecodeId = 1;
    static constexpr std::size_t kGidEncodeId = 2;
    static constexpr std::size_t kGidName = 4;
    static constexpr std::size_t kGidOptSignalling = 18;
    static constexpr std::size_t kGidPttId = 19;
    static constexpr std::size_t kGidPttIdList = 20;
    static constexpr std::size_t kGidFlagsWord = 28;
    static constexpr std::size_t kLuRecordMode = 1;
    static constexpr std::size_t kLuRecordName = 4;

    // ---- Channel types (bits 0-1 of the mode word).
    static constexpr int kChannelTypeNxdn = 0;
    // Mask the mode word with 3 before comparing: 0x0005 & 3 is 1, analog. A zeroed mode word
    // reads as NXDN.
    static constexpr int kChannelTypeAnalog = 1;

    // ---- Tables outside the heap: CommonArea and ChannelSideArea offsets.
    static constexpr std::size_t kChannelRanTable = 0x000;
    static constexpr std::size_t kRanEntries = 100;
    static constexpr std::size_t kRanEntrySize = 4;
    static constexpr std::size_t kScanAddMap = 0x500;
    // Starts right where the 64 bytes of kScanAddMap end, so that map cannot grow in place.
    static constexpr std::size_t kZoneAddMap = 0x540;
    static constexpr std::size_t kZoneScanListMatrix = 0x600;
    // Sixteen bytes are 128 bits, matching kMaxZones; 128 such rows fill 0x600 to 0xDFF, right up
    // to kHomeChannelTable.
    static constexpr std::size_t kScanListRowSize = 16;
    static constexpr std::size_t kHomeChannelTable = 0xE00;
    static constexpr std::size_t kVoiceScramblerMap = 0xF00;
    static constexpr std::size_t kScramblerCodeTable = 0x1000;
    static constexpr std::size_t kEncryptionMap = 0x000;        // ChannelSideArea
    static constexpr std::size_t kMultiKeyNumberTable = 0x100;  // ChannelSideArea
    static constexpr std::size_t kChannelBitMapSize = 64;       // 512 bits
    static constexpr std::size_t kChannelByteTableSize = 512;
    static constexpr std::size_t kZoneAddMapSize = 16;
    static constexpr std::size_t kHomeChannelTableSize = 128;

protected:
    // Protected, so the class serves as a base or a name scope and is not created by itself. It
    // has no data members, only constants.
    CZoneRecordLayout() = default;
};
