#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "model/Memory.h"

// The zone manager. The radio keeps its channels in up to 128 zones packed back to back in the
// zone heap of the main image, each found through the zone offset table: conventional zones of
// channel records, trunking zones of group-ID records followed by repeater records, and Lumarion
// trunking zones of ID records. Values the radio keeps per channel outside the records (scan add,
// scrambler, encryption, RAN) live in the channel side tables, indexed by the global channel
// index that numbers the records of all zones in zone order; they follow every insert, copy and
// zone removal. Zones and channels named by other settings are cleared when they go.
//
// The manager keeps no copy of the layout: every call reads it from the image again. An image
// that comes from a file or the radio is trusted only as far as it fits: a zone whose offset is
// not where the packing puts it, whose counts exceed what a zone can hold or whose bytes run past
// the heap is treated as absent, and nothing is read or written outside the image's buffers.
//
// Results of the operations that can run out of room: 1 done, 0 not done (no free space for the
// record, or nothing to do), -1 refused (zone absent, wrong kind, zone full, no room for a gap),
// -2 the 512 records of all zones are reached.
//
// This class is abstract: everything about Lumarion zones belongs to CLuZoneManage, whose one
// object is the process-wide zone manager.
class CZoneManage {
public:
    // ---- Zone kinds and their header markers.
    static constexpr int kKindNone = 0;
    static constexpr int kKindTrunk = 1;
    static constexpr int kKindConv = 2;
    static constexpr int kKindLu = 3;
    static constexpr std::uint8_t kConvMarker = 0x31;
    static constexpr std::uint8_t kTrunkMarker = 0xAA;
    static constexpr std::uint8_t kLuMarker = 0xDD;
    static constexpr std::uint8_t kNoSubtype = 0x0F;

    // ---- Results.
    static constexpr int kDone = 1;
    static constexpr int kNotDone = 0;
    static constexpr int kRefused = -1;
    static constexpr int kTotalLimitReached = -2;

    // ---- Limits.
    static constexpr int kMaxZones = 128;
    static constexpr int kMaxTotalRecords = 512;
    static constexpr int kMaxConvChannels = 100;
    static constexpr int kMaxTrunkRecords = 250;
    static constexpr int kMaxRepeaters = 20;
    static constexpr int kJapaneseLabelChannelLimit = 35;

    // ---- The zone storage in the main image.
    static constexpr std::size_t kZoneOffsetTableOffset = 0x3D00;
    static constexpr std::size_t kZoneHeapStart = 0x3E00;
    static constexpr std::size_t kZoneHeapEnd = 0x7CC0;
    static constexpr std::size_t kZoneHeapSize = kZoneHeapEnd - kZoneHeapStart;
    static constexpr std::uint16_t kAbsentZoneOffset = 0xFFFF;
    static constexpr std::size_t kHeaderSize = 64;
    static constexpr std::size_t kConvRecordSize = 64;
    static constexpr std::size_t kGidRecordSize = 32;
    static constexpr std::size_t kLuRecordSize = 32;
    static constexpr std::size_t kRepeaterRecordSize = 16;
    static constexpr std::size_t kNoOffset = 0;

    // ---- Zone header fields.
    static constexpr std::size_t kHeaderNumber = 0;
    static constexpr std::size_t kHeaderMarker = 1;
    static constexpr std::size_t kHeaderFirstGlobal = 2;
    static constexpr std::size_t kHeaderRecordCount = 4;
    static constexpr std::size_t kHeaderSubtype = 5;        // conventional: subtype, signalling
    static constexpr std::size_t kHeaderRepeaterCount = 5;  // trunking
    static constexpr std::size_t kHeaderName = 6;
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
    static constexpr std::size_t kChannelNxdnBcl = 40;
    static constexpr std::size_t kChannelSelcallKind = 41;
    static constexpr std::size_t kChannelSelcallList = 42;
    static constexpr std::size_t kChannelPlanNumber = 46;
    static constexpr std::size_t kChannelEmergencyZone = 58;  // and channel at +59
    static constexpr std::size_t kChannelModeWord = 60;
    static constexpr std::size_t kChannelFlagsWord = 62;
    static constexpr std::size_t kGidName = 4;
    static constexpr std::size_t kGidOptSignalling = 18;
    static constexpr std::size_t kGidPttId = 19;
    static constexpr std::size_t kGidPttIdList = 20;
    static constexpr std::size_t kLuRecordMode = 1;
    static constexpr std::size_t kLuRecordName = 4;

    // ---- Channel types (bits 0-1 of the mode word).
    static constexpr int kChannelTypeNxdn = 0;
    static constexpr int kChannelTypeAnalog = 1;

    // ---- Tables outside the heap: CommonArea and ChannelSideArea offsets.
    static constexpr std::size_t kChannelRanTable = 0x000;
    static constexpr std::size_t kRanEntries = 100;
    static constexpr std::size_t kRanEntrySize = 4;
    static constexpr std::size_t kScanAddMap = 0x500;
    static constexpr std::size_t kZoneAddMap = 0x540;
    static constexpr std::size_t kZoneScanListMatrix = 0x600;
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

    // ---- Messages.
    static constexpr int kNoSpaceText = 10026008;
    static constexpr int kTotalLimitText = 10026043;
    static constexpr int kInvalidDataZoneText = 10026049;
    static constexpr int kDataChannelInUseText = 10026050;
    static constexpr int kIdFieldRefusedText = 10026054;
    static constexpr int kFieldRefusedType2Text = 10026055;
    static constexpr int kFieldRefusedType3Text = 10026056;
    static constexpr int kInvalidGroupIdText = 10026059;
    static constexpr int kZoneKindChangeText = 10026060;
    static constexpr int kInvalidNxdnDataZoneText = 10026130;
    static constexpr int kInListText = 10029011;
    static constexpr int kNotInListText = 10029012;

    // The process-wide zone manager.
    static CZoneManage& Instance();

    CZoneManage();
    virtual ~CZoneManage() = default;
    CZoneManage(const CZoneManage&) = delete;
    CZoneManage& operator=(const CZoneManage&) = delete;

    // ---- Manager state.

    std::uint8_t GetCurrentZoneType() const { return currentZoneType_; }
    std::uint8_t GetCurrentZoneSubtype() const { return currentZoneSubtype_; }
    bool GetPowerConf() const { return powerConf_; }
    bool GetSignalConf() const { return signalConf_; }
    bool GetEncryptionConf() const { return encryptionConf_; }
    bool GetMultiConf() const { return multiConf_; }
    bool GetSelcallConf() const { return selcallConf_; }
    // The window over which the operations show their message boxes; none means the main window.
    void SetOwnerWindow(QWidget* owner) { owner_ = owner; }
    QWidget* GetOwnerWindow() const { return owner_.data(); }

    // ---- The operations that the Lumarion manager supplies (the first and the last have a
    // rule of their own for the other kinds).

    // Clears the ID-list references of a zone's channels that name no usable ID.
    virtual bool ClearInvalidIdReferences(int zone);
    virtual bool RemoveChannelReferences(int zone, int channel) = 0;
    virtual bool RemoveZoneReferences(int zone) = 0;
    // Bytes of a Lumarion zone's GPS list and failsoft (number) list; 0 for other zones.
    virtual std::size_t GetGpsChannelListSize(int zone) const = 0;
    virtual std::size_t GetNumberListSize(int zone) const = 0;
    virtual bool RemoveIdReferences(int zone, int id) = 0;
    // Answers whether a Lumarion zone is left.
    virtual bool OnZoneRemoved() = 0;
    virtual bool HasLuZone(int exceptZone) const = 0;
    virtual bool IsLuZoneFieldEnabled(int zone, int field) const = 0;
    virtual void InitLuRecord(int zone, int number) = 0;
    // The image from the offset on; empty for offset 0 or one outside the image.
    virtual std::span<std::uint8_t> GetImagePointer(std::size_t offset) = 0;
    virtual void InitLuZone(int zone) = 0;
    virtual std::span<std::uint8_t> GetLuZoneHeader(int zone) = 0;
    virtual int GetLuRecordCount(int zone) const = 0;
    virtual bool ClearAllInvalidIdReferences();

    // ---- Layout queries (zone 0-127; absent values as stated).

    int GetZoneKind(int zone) const;
    // The offset table's entry, 0xFFFF when absent.
    std::uint16_t GetZoneOffset(int zone) const;
    // The marker byte; 0xFF for an absent zone.
    int GetZoneMarker(int zone) const;
    std::size_t GetZoneSize(int zone) const;
    // Where the zone starts or would start: the heap start plus the sizes of the lower zones.
    std::size_t GetZoneStartOffset(int zone) const;
    std::size_t GetFreeHeapSize() const;
    bool IsZonePresent(int zone) const;
    // Record counts; -1 for an absent zone or one of another kind.
    int GetConvChannelCount(int zone) const;
    int GetGidCount(int zone) const;
    int GetRepeaterCount(int zone) const;
    int GetTotalConvChannelCount() const;
    int GetTotalRecordCount() const;
    int GetTrunkZoneCount() const;
    // Image offset of the channel, GID or ID record with that number; 0 when none.
    std::size_t FindChannel(int zone, int number) const;
    std::size_t FindRepeater(int zone, int number) const;
    bool HasRepeater(int zone, int number) const { return FindRepeater(zone, number) != kNoOffset; }
    // Channel -1 asks for the zone.
    bool IsChannelPresent(int zone, int channel) const;
    // The 64-byte header of a present zone of that kind; empty otherwise.
    std::span<std::uint8_t> GetConvZoneHeader(int zone);
    std::span<std::uint8_t> GetTrunkZoneHeader(int zone);
    std::span<std::uint8_t> GetRepeaterRecord(int zone, int number);
    // The number of the record at a position of the zone; -1 when that byte is empty or the
    // position holds no record.
    int GetRecordNumberAt(int kind, int zone, int position) const;
    // 0-based global channel index of an existing record; -1 otherwise.
    int GetGlobalChannelIndex(int zone, int number) const;
    // Conventional: the subtype nibble (0-3, 15); other kinds 0x0F; absent 0xFF0F.
    int GetZoneSubtype(int zone) const;
    bool HasConvZoneSubtype(int zone) const;
    bool IsNonSubtypeZone(int zone) const;
    static int GetMaxZoneCount() { return kMaxZones; }
    static int GetMaxRecordCount(int kind);
    int GetRecordLimit(int kind) const;

    // ---- Heap gaps.

    int MakeHeapRoom(int zone, std::size_t offset, std::size_t size, bool countsTowardLimit);
    int RemoveHeapBytes(int zone, std::size_t offset, std::size_t size);
    std::size_t FindChannelInsertOffset(int zone, int number) const;
    std::size_t FindRepeaterInsertOffset(int zone, int number) const;

    // ---- Zone and record operations.

    int InsertChannel(int zone, int number);
    int InsertRepeater(int zone, int number);
    int DeleteRepeater(int zone, int number);
    int CopyChannel(int zone, int source, int target);
    int ResetZone(int zone, int newKind);
    // -1 the zone already has that kind, 1 go ahead (absent zone or confirmed), 0 cancelled.
    int ConfirmZoneKindChange(int zone, int kind);
    // 0 when the zone of that kind had no records and was removed, else 1.
    int RemoveZoneIfEmpty(int zone, int kind);
    void ClearAllZones();
    void ClearZoneReferencesAll();
    void CreateDefaultChannels();
    void FillDigital351PlanZone();
    void ForEachTableEntryNoOp() {}
    // Writes each zone's first global channel number (header +2).
    void RenumberChannels();
    // 0 when the zone is absent.
    int SetZoneMarker(int zone, std::uint8_t marker);
    void SetZoneOffset(int zone, std::uint16_t offset);

    // ---- New zones and records.

    void InitConvZone(int zone);
    void InitTrunkZone(int zone);
    void InitConvZoneHeader(int zone, std::span<std::uint8_t> header) const;
    void InitTrunkZoneHeader(int zone, std::span<std::uint8_t> header) const;
    void InitChannelRecord(int zone, std::span<std::uint8_t> record);
    static void InitGidName(std::span<std::uint8_t> record);
    // Clears the record's name bytes and answers its default label (full-width CP932).
    std::string FormatChannelLabel(std::span<std::uint8_t> record) const;

    // ---- Channel rules used when channels are made.

    // Stores a frequency text into a channel (fields 2, 6 receive; 3, 7 transmit), inserting an
    // absent channel first. 1 stored, 0 refused or not a frequency, -1/-2 as the insert.
    int StoreChannelFrequencyText(std::string text, int zone, int channel, int field,
                                  bool showMessages);
    void DeriveTxFrequency(std::span<std::uint8_t> record) const;
    // Stores the channel type (fields 4 and 5) with what a type change brings along; 0 when the
    // channel is absent.
    int StoreChannelType(int zone, int channel, int field, int type);
    bool IsBeatShiftFrequency(std::uint32_t hz, int kind) const;
    void UpdateChannelRangeFlags(std::span<std::uint8_t> record, unsigned flags) const;
    static bool IsTransmitModeConsistent(std::span<const std::uint8_t> record);
    static void UpdateChannelSpacingBits(std::span<std::uint8_t> record);
    void ApplyChannelModeRules(std::span<std::uint8_t> record, int field);

    // ---- Shifting the side tables (a table given by its span).

    static void InsertBit(std::span<std::uint8_t> map, int position, bool value);
    static void InsertChannelBit(std::span<std::uint8_t> map, int position, bool value) {
        InsertBit(map, position, value);
    }
    static void RemoveBit(std::span<std::uint8_t> map, int position);
    static void InsertByte(std::span<std::uint8_t> table, int position, std::uint8_t value);
    static void InsertKeyNumberByte(std::span<std::uint8_t> table, int position,
                                    std::uint8_t value);
    static void InsertDword(std::span<std::uint8_t> table, int position, std::uint32_t value);

    // ---- Side-table upkeep.

    void CopyChannelSideEntries(int zone, int source, int target);
    void RemoveScanAddEntries(int zone);
    void RemoveScramblerEntries(int zone);
    void RemoveEncryptionEntries(int zone);
    void RemoveRanEntries(int zone);

    // ---- Zone scan lists.

    int InitZoneScanList(int zone);
    int RemoveZoneFromScanLists(int zone);
    bool IsScanListEntryAllowed(int zone, int other) const;
    // 1 in the list, 0 not, -1 zone absent or not of that kind.
    int GetZoneScanListText(int zone, int kind, int other, std::string& text) const;
    bool IsTrunkZoneFieldEnabled(int zone, int field) const;

    // ---- References to a zone that goes.

    bool ClearDataZoneReferences(int zone, bool includeSelf);
    bool ClearEmergencyZoneReferences(int zone);
    void ClearZoneSettingRefs(int zone);
    void ClearScanZoneChannelRefs(int zone);
    void ClearKeyChannelRefs(int zone);
    void ClearEmergencyZoneRef(int zone);

    // ---- References to one channel.

    bool ClearDataZoneRefsToChannel(int zone, int channel);
    void ClearScanChannelRefs(int zone, int channel);
    void ClearEmergencyPairRef(int zone, int channel);
    int ClearFixedKeyPairRef(int zone, int channel);
    void ClearEmergencyChannelRef(int zone, int channel);
    void ClearFixedChannelKeyRef(int zone, int channel);
    bool IsLowFixedDigitalChannel(int zone, int channel) const;
    bool IsDataZoneChannel(int zone, int channel) const;

    // ---- Validity clean-ups (true when anything changed).

    bool ClearInvalidEncryptionKeyRefsAll();
    bool ClearInvalidEncryptionKeyRefs(int zone);
    bool FixEncryptionEntry(int globalIndex);
    bool FixChannelKeyIdRefs(int zone);
    bool ClearInvalidPersistentGidsAll();
    bool ClearInvalidPersistentGids(int zone);
    bool ClearInvalidOptionSignallingAll();
    bool ClearInvalidOptionSignalling(int zone);
    bool ClearUnusableOptionSignalling(int zone);
    bool ClearInvalidIdReference(std::span<std::uint8_t> record);
    void UpdateChannelEmergencyFlags();
    bool IsGroupIdUsable(int index) const;
    bool IsUnitIdUsable(int index) const;
    bool IsGroupIdSet(int index) const;

    // ---- Messages (error boxes over the given window).

    static void ShowNoSpaceMessage(QWidget* owner);
    static void ShowTotalLimitMessage(QWidget* owner);
    static void ShowInvalidDataZoneMessage(QWidget* owner);
    static void ShowInvalidNxdnDataZoneMessage(QWidget* owner);
    static void ShowDataChannelInUseMessage(QWidget* owner);
    static void ShowInvalidGroupIdMessage(QWidget* owner);
    static void ShowFieldRefusedMessage(QWidget* owner, int kind);

protected:
    // Where each zone lies, read from the image and checked against the packing.
    struct ZonePlace {
        bool present = false;
        int kind = kKindNone;
        std::size_t offset = 0;
        std::size_t size = 0;
        int records = 0;    // channel, GID or ID records
        int repeaters = 0;  // trunking only
    };
    struct ZoneLayout {
        std::array<ZonePlace, kMaxZones> zones{};
        std::array<std::size_t, kMaxZones> starts{};  // where each zone starts or would start
        std::array<int, kMaxZones> firstGlobal{};     // records of all lower zones
        std::size_t end = kZoneHeapStart;             // end of the last zone
        int totalRecords = 0;
    };

    ZoneLayout ScanLayout() const;
    static bool IsValidZone(int zone) { return zone >= 0 && zone < kMaxZones; }
    static std::size_t RecordSize(int kind);
    // The 64 bytes that the offset table names for a zone, whether or not the packing agrees;
    // empty when they do not lie inside the heap.
    std::span<std::uint8_t> RawZoneHeader(int zone) const;
    // The header of a present zone of any kind (kind 0 for none), empty when absent.
    std::span<std::uint8_t> ZoneHeader(int zone, int kind = -1) const;
    std::span<std::uint8_t> RecordAt(std::size_t offset, std::size_t size) const;
    static int CountByte(std::uint8_t count) { return count == 0xFF ? 0 : count; }

    // The image areas.
    std::span<std::uint8_t> Image() const;
    std::span<std::uint8_t> CommonTable(std::size_t offset, std::size_t size) const;
    std::span<std::uint8_t> ChannelSideTable(std::size_t offset, std::size_t size) const;
    const CMemory::SectionPointers& Sections() const;
    static std::span<std::uint8_t> BlockField(std::span<std::uint8_t> block, std::size_t offset,
                                              std::size_t size);

    // Clears a reference pair whose zone byte (and, with channel >= 0, channel byte) match.
    static bool ClearPairIf(std::span<std::uint8_t> pair, int zone, int channel);
    // The scan add bit of a record (number) of a zone.
    void SetScanAddBit(int zone, int number, bool on);
    int GlobalIndexOfRecord(std::size_t offset) const;
    // The global index of the zone's first record and its record count; the count is 0 when the
    // zone has none.
    std::pair<int, int> ZoneSideRun(int zone) const;
    void SetScanListBit(int row, int column, bool inList);

private:
    // The image the manager works on; it exists before the manager and outlives it.
    CMemory& memory_;
    std::uint8_t currentZoneType_ = kConvMarker;
    std::uint8_t currentZoneSubtype_ = kNoSubtype;
    bool powerConf_ = false;
    bool signalConf_ = false;
    bool encryptionConf_ = false;
    bool multiConf_ = false;
    bool selcallConf_ = false;
    QPointer<QWidget> owner_;
};
