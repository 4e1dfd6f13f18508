#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/SharedTextNumbers.h"
#include "model/Memory.h"
#include "model/ZoneRecordLayout.h"

class QWidget;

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
class CZoneManage : public CZoneRecordLayout {
public:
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
    static constexpr int kInListText = text_number::kYes;
    static constexpr int kNotInListText = text_number::kNo;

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
    // The RAN-to-every-digital-channel ("UC Collect") and CTCSS/DCS collective flags of the Zone
    // Information screen.
    bool GetUcConf() const { return ucConf_; }
    bool GetCtcssDcsConf() const { return ctcssDcsConf_; }
    void SetUcConf(bool on) { ucConf_ = on; }
    void SetCtcssDcsConf(bool on) { ctcssDcsConf_ = on; }
    // The window over which the operations show their message boxes while a screen's call runs;
    // none means the main window. A screen names itself for the length of one call only, so the
    // manager never keeps a window that may close.
    QWidget* GetOwnerWindow() const { return owner_; }
    class OwnerScope {
    public:
        OwnerScope(CZoneManage& zones, QWidget* owner) : zones_(zones), previous_(zones.owner_) {
            zones_.owner_ = owner;
        }
        ~OwnerScope() { zones_.owner_ = previous_; }
        OwnerScope(const OwnerScope&) = delete;
        OwnerScope& operator=(const OwnerScope&) = delete;

    private:
        CZoneManage& zones_;
        QWidget* previous_;
    };

    // A list's selection as a screen read it: whether an entry is selected, its item data and
    // its text (CP932 bytes).
    struct ListChoice {
        bool selected = false;
        int value = 0;
        std::string text;
    };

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

    // ---- A zone copied in by a merge.

    // Re-validates the copied zone's Data Zone-CH/GID references: a valid one turns the named
    // record's Data field on, an invalid one is cleared. False when one was cleared.
    bool FixDataZoneReference(int zone);
    // Reads every channel and repeater frequency of the zone back through the frequency rules
    // (with the range check when check is 1). The copied values are kept as they came; the
    // answer is whether every set frequency converts.
    bool ReencodeZoneFrequencies(int zone, int check) const;

    // ---- Telling the open screens about a change. Each finds the open screens of the named
    // classes through the main frame, then posts them a message or calls their reload function
    // (an invokable method of the screen); a screen that is not open is skipped.

    void NotifyZoneListChanged() const;
    void NotifyEmerView() const;
    void NotifyFeatureView() const;
    void NotifyKeyView() const;
    void RefreshChannelEditView() const;
    void RefreshRecordEditViews() const;
    void RefreshGidEditView() const;
    void RefreshLuIdEditView() const;
    void RefreshZoneEditViews() const;
    void RefreshZoneInfoView() const;
    void RefreshRepInfoView() const;
    void RefreshNetChEditView() const;
    void RefreshDfcView() const;
    void ReloadDfcView() const;
    void RefreshKeyView() const;
    void RefreshFeatureView() const;
    void RefreshExtFuncView() const;
    void RefreshSpecialView() const;
    void RefreshLuGpsDataView() const;
    void RefreshOptionDependentViews() const;
    void RefreshFrameBars() const;
    // After the partition of the ID lists changed: clears what the new partition made invalid
    // and brings the signalling, key and record screens up to date.
    void ApplyIdListChange();
    // The error box over a screen left with an unusable zone-CH selection; the text depends on
    // the screen's dialog and the zone kind.
    static void ShowZoneChannelWarning(QWidget* view, int dialogId, int kind);
    static int ZoneChannelWarningText(int dialogId, int kind);

    // ==== Field rules, pre-write checks and setters of channels, zone headers, group IDs and
    // repeaters. Field numbers are those of the screens' setting tables; texts are CP932 bytes.
    // A choice list comes as parallel vectors of language text numbers (or texts) and the values
    // they store.

    // ---- Conventional channel fields. Text operations answer the stored value, -1 when the
    // channel is absent (fields 2 and above); choice and export texts of the language file.

    int GetChannelFieldText(int zone, int channel, int field, std::string& text) const;
    int FormatChannelField(std::span<const std::uint8_t> record, int zone, int channel, int field,
                           std::string& text) const;
    // The same text, with the fixed export keyword for the type, mode and spacing fields.
    int GetChannelFieldExportText(int zone, int channel, int field, std::string& text) const;
    // toText false: a field's language text becomes its export keyword; true: the other way.
    // False and the text untouched when nothing matches.
    static bool ConvertExportWord(int field, std::string& text, bool toText);
    // The export keyword of the analog channel type.
    static constexpr const char* kAnalogTypeWord = "AN";
    int GetChannelFieldChoices(int field, std::vector<int>& textNumbers, std::vector<int>& values,
                               int zone, int channel) const;
    // The fixed-list choices of fields 6 and 7; -1 for field 7 of an absent channel.
    int GetChannelFieldChoiceTexts(int field, std::vector<std::string>& texts,
                                   std::vector<int>& values, int zone, int channel) const;
    // The Selcall on PTT kinds whose list has a usable entry, after "none".
    int GetIdKindChoices(std::vector<std::string>& texts, std::vector<int>& values) const;
    bool IsChannelFieldEnabled(int zone, int channel, int field) const;
    static bool IsChannelFieldAvailable(int field);
    // For printing: the enable rule, plus the fields shown but not edited.
    bool IsChannelFieldShown(int zone, int channel, int field) const;
    // The field does not apply to the channel's type (the grid shows a placeholder).
    bool IsChannelColumnForMode(int zone, int channel, int field) const;
    static bool IsZoneGridColumnAvailable(int column);
    bool IsChannelFrequencySet(int zone, int channel, int which) const;
    static bool IsRecordFrequencySet(std::span<const std::uint8_t> record, int which);
    static bool IsRecordToneSet(std::span<const std::uint8_t> record, int which);
    bool IsChannelRanSet(int zone, int channel, int which) const;
    int GetChannelPlanNumber(int zone, int channel) const;
    // Global index of a channel record of the image; -1 when none or from 100 on.
    int GetRecordGlobalIndex(std::span<const std::uint8_t> record) const;
    static bool IsTalkAroundFollowed(std::span<const std::uint8_t> record);
    bool IsChannelOffsetFlagSet(int zone, int channel) const;
    // 1-based channel numbers: the call channel and the "CHS" channels of the Japanese labels.
    static bool IsCallChannelNumber(int n);
    static bool IsChsChannelNumber(int n);

    // ---- Zone signalling and zone types.

    static int GetConvSignallingChoices(std::vector<int>& textNumbers, std::vector<int>& values);
    static int GetTrunkSignallingChoices(std::vector<int>& textNumbers, std::vector<int>& values);
    // The signalling value (flag << 16 | type); -1 absent (conventional), 0 (trunking).
    int GetConvZoneSignallingText(int zone, std::string& text) const;
    int GetTrunkZoneSignallingText(int zone, std::string& text) const;
    bool IsConvSignalling10002(int zone) const;
    bool IsConvSignalling1000F(int zone) const;
    bool IsConvSignallingNone(int zone) const;
    bool IsTrunkSignalling1000F(int zone) const;
    bool IsTrunkSignallingNone(int zone) const;
    static int GetZoneTypeChoices(std::vector<int>& textNumbers, std::vector<int>& values);
    // Answers the type (subtype << 8 | marker); an absent zone has the current zone type.
    int GetZoneTypeText(int zone, std::string& text) const;

    // ---- Conventional zone header fields (-1 for an absent or other zone).

    int GetConvZoneFieldText(int zone, int field, std::string& text) const;
    static int GetConvZoneFieldChoices(int field, std::vector<int>& textNumbers,
                                       std::vector<int>& values);
    bool IsConvZoneFieldEnabled(int zone, int field) const;
    static bool IsConvZoneFieldAvailable(int field);
    // Entry 0-7; column 0 the entry number, 1 its group list number.
    int GetPersistentGidText(int zone, int entry, int column, std::string& text) const;
    void ClampZoneTot(int zone);
    // 1 stored, 0 refused.
    int SetConvZoneFieldText(std::string text, int zone, int field);
    // The item data is the stored number, 255 none; 0 without a selection.
    int SetConvZoneFieldChoice(const ListChoice& choice, int zone, int field);
    // Answers the tick.
    int SetConvZoneCheckField(int zone, int field, bool ticked);
    int StepConvZoneTimer(int zone, int field, int delta);
    // enabled must be 1; the group list entry must be set.
    int SetPersistentGidFromText(std::string text, int zone, int entry, int enabled);
    int StorePersistentGid(int zone, int entry, std::uint16_t value);
    int StepPersistentGid(std::string text, int zone, int entry, int enabled, int delta);
    // 1 stored; 0 for another zone or a value the zone kind does not take.
    int SetConvZoneSignalling(int zone, int value);
    int SetConvZoneSignallingChoice(const ListChoice& choice, int zone);
    int SetZoneSubtype(int zone, int subtype);

    // ---- Trunking zone header fields.

    int GetTrunkZoneFieldText(int zone, int field, std::string& text) const;
    int GetTrunkZoneFieldChoices(int field, std::vector<int>& textNumbers, std::vector<int>& values,
                                 int zone) const;
    static bool IsTrunkZoneFieldAvailable(int field);
    int SetTrunkZoneFieldText(std::string text, int zone, int field);
    int SetTrunkZoneFieldChoice(const ListChoice& choice, int zone, int field);
    int SetTrunkZoneCheckField(int zone, int field, bool ticked);
    int StepTrunkZoneField(int zone, int field, int delta);
    int SetTrunkZoneSignalling(int zone, int value);
    int SetTrunkZoneSignallingChoice(const ListChoice& choice, int zone);

    // ---- Trunking group IDs.

    int GetGidFieldText(int zone, int gid, int field, std::string& text) const;
    int GetGidFieldChoices(int field, std::vector<int>& textNumbers, std::vector<int>& values,
                           int zone) const;
    bool IsGidFieldEnabled(int zone, int gid, int field) const;
    bool IsGidFieldEnabledForPrint(int zone, int gid, int field) const;
    // The PTT ID choices without the ID-list one.
    int GetGidFieldChoiceTexts(std::vector<std::string>& texts, std::vector<int>& values,
                               int zone) const;
    // Bit 0: no Encode ID; bit 1: Option Signalling set; -1 for an absent GID.
    int GetGidSetFlags(int zone, int gid) const;
    int SetGidFieldValue(int zone, int gid, int field, int value);
    int SetGidFieldText(std::string text, int zone, int gid, int field);
    int SetGidFieldChoice(const ListChoice& choice, int zone, int gid, int field);
    int SetGidCheckField(int zone, int gid, int field, bool ticked);
    // The Encode ID (2) or Decode ID (3): the first one typed creates the trunking zone and the
    // GID; a zone left without GIDs goes again. 1 stored, 0 Encode ID cleared, -1 refused, -2 the
    // 512 records are reached.
    int SetGidIdText(std::string text, int zone, int gid, int field, bool showMessages,
                     QWidget* owner);
    int StoreGidIdText(std::string text, int zone, int gid, int field, bool showMessages);
    int StepGidFieldValue(int zone, int gid, int field, int delta);
    int SetGidName(std::string text, int zone, int gid);

    // ---- LTR repeaters (repeater 0-19 of a trunking zone). Fields 0 and 1 are the zone's
    // repeater flag and number.

    int GetRepeaterFieldText(int zone, int repeater, int field, std::string& text) const;
    static int GetRepeaterFieldChoices(int field, std::vector<int>& textNumbers,
                                       std::vector<int>& values);
    static bool IsRepeaterFieldAvailable(int field);
    // 0xFF for an absent or other zone.
    int SetRepeaterZoneFieldText(std::string text, int zone, int which);
    int StepRepeaterZoneField(int zone, int which, int delta);
    // Field 3 receive, 4 transmit. The first receive frequency creates the repeater, with the
    // transmit frequency 5 MHz above; an empty text deletes it (0). 1 stored, 0 not a frequency,
    // -1 refused, -2 the 512 records are reached.
    int SetRepeaterFrequencyText(std::string text, int zone, int repeater, int field,
                                 bool showMessages, QWidget* owner);
    // Fields 5, 7, 8 and 9; -1 for an absent repeater.
    int SetRepeaterFieldValue(int zone, int repeater, int field, int value);
    int SetRepeaterFieldChoice(const ListChoice& choice, int zone, int repeater, int field);
    int SetRepeaterCheckField(int zone, int repeater, int field, bool ticked);
    void DeriveRepeaterTxFrequency(std::span<std::uint8_t> record) const;
    // which bit 0: the transceiver flag, bit 1 the TVU-3 flag (kept with bit 7), bit 2 the
    // module flag (kept with bit 6).
    void UpdateRepeaterRangeFlags(std::span<std::uint8_t> record, unsigned which) const;
    int ImportRepeaterFieldText(std::string text, int zone, int repeater, int field);

    // ---- Channel setters (zone 0-127, channel 0-99).

    // 1 stored; 0 for an absent channel or a refused reference.
    int SetChannelFieldValue(int zone, int channel, int field, int value);
    // Fields 9-13, 19, 26, 27, 41, 47, 50 and 51; 1 stored, 0 refused.
    int SetChannelFieldText(std::string text, int zone, int channel, int field);
    // Fields 2, 3, 6 and 7. The first receive frequency typed creates the conventional zone and
    // the channel; a zone left without channels goes again. 1 stored, 0 refused or not a
    // frequency, -1 refused, -2 the 512 records are reached.
    int SetChannelFrequencyText(std::string text, int zone, int channel, int field,
                                bool showMessages, QWidget* owner);
    // Tones and RANs take the entry's text, the other lists its item data.
    int SetChannelFieldChoice(const ListChoice& choice, int zone, int channel, int field);
    int SetChannelCheckField(int zone, int channel, int field, bool ticked);
    int StepChannelFieldValue(int zone, int channel, int field, int delta);
    int SetChannelOffsetFlag(int zone, int channel, bool ticked);
    // The text import's form of a field: 1 taken, 0 refused.
    int ImportChannelFieldText(std::string text, int zone, int channel, int field);
    // Moves the ID list number (field 19) from number by the direction to the next usable
    // entry of its list; 0 when there is none, -1 for an absent channel.
    int StepChannelIdListNumber(int zone, int channel, int field, int number, int direction);
    int SetChannelName(std::string text, int zone, int channel);
    // typed: the user typed it, so the encode value follows the decode value.
    int SetChannelToneText(std::string text, int zone, int channel, int field, bool typed);
    int SetChannelRanText(std::string text, int zone, int channel, int field, bool typed);
    int SetChannelAddressText(std::string text, int zone, int channel, int field);
    // After a change of Emergency: the fields it switches off, or its fixed zone and channel.
    void ApplyEmergencyRules(std::span<std::uint8_t> record);

    // ---- Channel type, spacing and beat-shift rules.

    void UpdateFrequencyRangeFlags(int zone, unsigned flags);
    void UpdateFrequencyRangeFlagsAll(unsigned flags);
    // True when the zone's subtype changed the channel's type.
    bool ApplyZoneSubtypeToChannelMode(int zone, std::span<std::uint8_t> record);
    void ResetChannelKeyNumber(int field, int channel);
    static int CheckChannelFrequencyRange(std::string& text, int which);

    // ---- Pre-write checks: 1 pass, 0 fail unless stated; they change nothing.

    int CheckEmergencyZoneChannels(int zone, int channel, bool allowUnset) const;
    // 0 pass; bit 0 a Data Zone-CH/GID, bit 1 a Data Zone-CH/GID (NXDN) fails.
    int CheckDataZoneChannels(int zone) const;
    int CheckHomeChannels() const;
    // The zone walk of the home-channel check: the first zone with a home channel decides.
    bool IsFirstHomeChannelValid() const;
    // 0 pass; bits 0 and 1 name the PTT ID codes in use without their setting.
    int CheckPttIdCodes() const;
    // The failing zones are appended to the text as " n,".
    int CheckSubtypeZoneChannelCounts(std::string& text) const;
    int CheckZoneRepeaterNumbers(std::string& text) const;
    int CheckNxdnSignallingIds() const;
    int IsSignallingInUse() const;
    bool IsDataZoneChannelValid(int zone) const;
    bool IsNxdnDataZoneChannelValid(int zone) const;
    // type 5: a data zone for Data Zone-CH/GID; type 6: for Data Zone-CH/GID (NXDN).
    bool CanBeDataZone(int zone, int type) const;
    bool IsEmergencyZoneChannelValid(std::span<const std::uint8_t> record, bool allowUnset) const;
    bool HasNxdnChannel() const;
    // -1 for an absent or other zone.
    int IsZoneRepeaterNumberValid(int zone) const;

    // ---- Zones, the manager's state and accessors.

    // Rebuilds the zone as an empty zone of the kind (0 removes it) after asking, unless forced;
    // 0 when the user declined, else the rebuild's result.
    int ChangeZoneKind(int zone, int kind, bool force);
    int SetZoneScanListEntry(int zone, int kind, int otherZone, bool inList);
    int SetZoneAddFlag(int zone, bool added);
    // Turns the Data field of the record on; -1 when it is absent.
    int MarkDataChannel(int zone, int channel);
    std::uint8_t SetCurrentZoneType(std::uint8_t marker);
    std::uint8_t SetCurrentZoneSubtype(std::uint8_t subtype, std::uint8_t marker);
    void SetPowerConf(bool on);
    void SetSignalConf(bool on);
    void SetEncryptionConf(bool on);
    void SetMultiConf(bool on);
    void SetSelcallConf(bool on);
    std::span<std::uint8_t> GetChannelRecord(int zone, int record);
    std::span<std::uint8_t> GetRecordPointer(std::size_t offset);
    // The channel's 4-byte RAN entry; empty when absent or from global index 100 on.
    std::span<std::uint8_t> GetChannelRanEntry(int zone, int channel);
    std::span<std::uint8_t> GetZoneHeaderAndKind(int zone, int& kind);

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

    // The layout as the image holds it now. The answer stays valid until the next call; a caller
    // that changes zones while it walks the layout keeps a copy.
    const ZoneLayout& ScanLayout() const;
    // Clears the references of a conventional zone's channels to IDs that are no longer usable.
    bool ClearInvalidChannelIdReferences(const ZonePlace& place);
    static bool IsValidZone(int zone) { return zone >= 0 && zone < kMaxZones; }
    // Runs a zone's clean-up on every zone; true when it changed any.
    template <class CleanUp>
    static bool CleanEveryZone(CleanUp cleanUp) {
        bool changed = false;
        for (int zone = 0; zone < kMaxZones; ++zone) {
            changed |= cleanUp(zone);
        }
        return changed;
    }
    // Runs a clean-up that changes no zone's size on the place of every zone, from one scan;
    // true when it changed any.
    template <class CleanUp>
    bool CleanEveryZonePlace(CleanUp cleanUp) const {
        const ZoneLayout layout = ScanLayout();
        bool changed = false;
        for (const ZonePlace& place : layout.zones) {
            changed |= cleanUp(place);
        }
        return changed;
    }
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

    // ---- Helpers of the field rules and setters.

    // The record of a present channel of a conventional zone, or of a GID of a trunking zone.
    std::span<std::uint8_t> GetConvChannel(int zone, int channel) const;
    std::span<std::uint8_t> GetGidRecord(int zone, int gid) const;
    // The RAN entry of a global index; empty from 100 on.
    std::span<std::uint8_t> RanEntryOf(int globalIndex) const;
    // The signalling value of a zone of that kind; -1 otherwise.
    int ConvSignallingValue(int zone) const;
    int TrunkSignallingValue(int zone) const;
    // The record count of the unit or group ID list.
    int IdListCount(bool groupList) const;
    // Creates the zone of that kind for its first value; 1, or -1/-2 after the message.
    int CreateZoneForEntry(int zone, int kind, bool showMessages);
    void StoreSelcallKind(int zone, int channel, std::uint8_t kind);
    int StoreEmergencyZone(std::span<std::uint8_t> record, int value);
    int StoreEmergencyChannel(std::span<std::uint8_t> record, int value);
    void RefreshChannelPlanNumber(int zone, int channel);
    int SetChannelTypeFromList(int zone, int channel, int field, int item);
    int SetChannelRxFromList(int zone, int channel, int item);
    int SetChannelTxFromList(int zone, int channel, int item);
    // How a Data Zone-CH/GID channel number is checked: by the kind of the data zone (a
    // conventional zone's channel must have the mode), and whether the record becomes the data
    // channel.
    struct DataChannelRule {
        bool checkKind;
        int mode;
        bool otherKinds;
        bool mark;
    };
    // number: 1-based, 255 none. fromList: the picker offers zones, so only presence counts.
    int SetDataZoneReference(int zone, std::span<std::uint8_t> header, std::size_t pair, int number,
                             int type, bool fromList);
    int SetDataChannelReference(std::span<std::uint8_t> header, std::size_t pair, int number,
                                const DataChannelRule& rule);
    int SetHomeReference(int zone, int number, int maximum);

private:
    // A scanned layout and the bytes it was read from: the zone offset table and the header of
    // each zone that lay where the packing put it.
    struct ScannedLayout {
        bool valid = false;
        ZoneLayout layout;
        std::array<std::uint8_t, kMaxZones * 2> offsetTable{};
        int headerCount = 0;
        std::array<std::size_t, kMaxZones> headerOffsets{};
        std::array<std::array<std::uint8_t, kHeaderSize>, kMaxZones> headers{};
    };
    ZoneLayout ReadLayout(ScannedLayout& source) const;
    bool IsLayoutSourceUnchanged(std::span<const std::uint8_t> image) const;

    // The image the manager works on; it exists before the manager and outlives it.
    CMemory& memory_;
    // The last scan, reused while its bytes are unchanged (see ScanLayout).
    mutable ScannedLayout lastLayout_;
    std::uint8_t currentZoneType_ = kConvMarker;
    std::uint8_t currentZoneSubtype_ = kNoSubtype;
    bool powerConf_ = false;
    bool signalConf_ = false;
    bool encryptionConf_ = false;
    bool multiConf_ = false;
    bool selcallConf_ = false;
    bool ucConf_ = false;
    bool ctcssDcsConf_ = false;
    QWidget* owner_ = nullptr;
};
