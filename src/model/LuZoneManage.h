#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SharedTextNumbers.h"
#include "model/ZoneManage.h"

class QWidget;

// The one concrete zone manager and the program's process-wide one: the zone manager with
// everything that concerns Lumarion trunking zones. A Lumarion zone holds, after its header, its
// ID records (count at header +4), its failsoft entries (4 bytes each, count at +5) and its GPS
// zone-channel entries (4 bytes each, count at +22).
class CLuZoneManage : public CZoneManage {
public:
    static constexpr std::size_t kFailsoftCount = 5;
    static constexpr std::size_t kGpsCount = 22;
    static constexpr std::size_t kListEntrySize = 4;
    static constexpr std::size_t kGpsEntryZone = 2;
    static constexpr std::size_t kGpsEntryChannel = 3;
    static constexpr std::size_t kIdReferenceFirst = 34;  // four record references, +34..+37
    static constexpr std::size_t kIdReferenceCount = 4;
    static constexpr std::size_t kTot = 24;
    static constexpr std::size_t kField12Word = 40;
    static constexpr std::size_t kHuntEntry1 = 52;
    static constexpr std::size_t kHuntEntry2 = 56;
    static constexpr std::size_t kFlagsWord = 60;
    static constexpr std::size_t kIdListKind = 19;
    static constexpr std::size_t kIdListIndex = 20;

    static CLuZoneManage& Instance();

    CLuZoneManage() = default;
    ~CLuZoneManage() override = default;

    bool ClearInvalidIdReferences(int zone) override;
    // Removes the GPS entries of every Lumarion zone that name this zone and channel.
    bool RemoveChannelReferences(int zone, int channel) override;
    // Removes the GPS entries of every Lumarion zone that name this zone.
    bool RemoveZoneReferences(int zone) override;
    std::size_t GetGpsChannelListSize(int zone) const override;
    std::size_t GetNumberListSize(int zone) const override;
    // Clears the zone's header references to the ID record.
    bool RemoveIdReferences(int zone, int id) override;
    bool OnZoneRemoved() override { return HasLuZone(-1); }
    bool HasLuZone(int exceptZone) const override;
    bool IsLuZoneFieldEnabled(int zone, int field) const override;
    void InitLuRecord(int zone, int number) override;
    std::span<std::uint8_t> GetImagePointer(std::size_t offset) override;
    void InitLuZone(int zone) override;
    std::span<std::uint8_t> GetLuZoneHeader(int zone) override;
    int GetLuRecordCount(int zone) const override;
    bool ClearAllInvalidIdReferences() override;

    bool IsLuZone(int zone) const { return GetZoneKind(zone) == kKindLu; }
    void InitLuZoneHeader(int zone, std::span<std::uint8_t> header) const;
    // Drops the ID-list reference of records whose kind or unit ID is not usable.
    bool ClearInvalidLuIdReferences(int zone);
    bool ClearAllInvalidLuIdReferences();

    // ==== The Lumarion zone, ID, failsoft and GPS screens' back end.
    //
    // Zone fields are those of the Lumarion zone screen, ID fields those of the Lumarion ID
    // screen. Texts are CP932 bytes; a setter's text comes back clamped as it was stored. Zone
    // operations answer -1 for a zone that is not a Lumarion zone.

    // Zone fields.
    static constexpr int kZoneFieldName = 0;
    static constexpr int kZoneFieldDataZone = 1;
    static constexpr int kZoneFieldDataRecord = 2;
    static constexpr int kZoneFieldHomeRecord = 3;
    static constexpr int kZoneFieldTot = 4;
    static constexpr int kZoneFieldTotPreAlert = 5;
    static constexpr int kZoneFieldTxPower = 6;
    static constexpr int kZoneFieldNeverOffered = 7;
    static constexpr int kZoneFieldZoneAdd = 8;
    static constexpr int kZoneFieldScanList = 9;
    static constexpr int kZoneFieldScanTable = 10;
    static constexpr int kZoneFieldHuntWait = 11;
    static constexpr int kZoneFieldResideTime = 12;
    static constexpr int kZoneFieldFirstIdReference = 20;
    static constexpr int kZoneFieldLastIdReference = 23;
    // ID record fields.
    static constexpr int kIdFieldZone = 0;
    static constexpr int kIdFieldRecord = 1;
    static constexpr int kIdFieldNumber = 2;
    static constexpr int kIdFieldMode = 3;
    static constexpr int kIdFieldName = 4;
    static constexpr int kIdFieldListKind = 5;
    static constexpr int kIdFieldListIndex = 6;
    static constexpr int kIdFieldScanAdd = 7;
    static constexpr int kIdFieldLoneWorker = 8;
    static constexpr int kIdFieldEncryption = 10;
    static constexpr int kIdFieldKeyNumber = 11;
    // List entries: field 0 the entry number; failsoft field 1 the frequency-table number; GPS
    // field 1 the zone, 2 the channel; hunt field 1 its first value, 2 its frequency-table
    // number.
    static constexpr int kListFieldEntry = 0;
    static constexpr int kListFieldFirst = 1;
    static constexpr int kListFieldSecond = 2;
    static constexpr int kListEntries = 48;
    static constexpr int kMaxFailsoftEntries = 254;
    static constexpr int kHuntEntries = 2;
    // Header and record bytes.
    static constexpr std::size_t kTotPreAlert = 26;
    static constexpr std::size_t kHuntWait = 38;
    static constexpr std::size_t kHuntEntryFirst = 1;
    static constexpr std::size_t kHuntEntryFrequency = 2;
    static constexpr std::size_t kListEntryNumber = 0;
    static constexpr std::size_t kListEntryUnused = 1;
    static constexpr std::size_t kFailsoftFrequency = 2;
    static constexpr std::size_t kLuRecordId = 2;
    static constexpr std::size_t kLuRecordFlags = 28;
    // Results of the list and hunt setters.
    static constexpr int kFrequencyNumberNotInUse = 2;
    static constexpr int kGpsEntryRefused = 2;
    // Texts.
    static constexpr int kLuNoneText = text_number::kOffValue;
    static constexpr int kLuOffText = text_number::kOffTimer;
    static constexpr int kLuOnStateText = text_number::kOn;
    static constexpr int kLuOffStateText = text_number::kOff;
    static constexpr int kTxPowerHighText = 10117004;
    static constexpr int kTxPowerLowText = 10117005;
    static constexpr int kTransmitReceiveText = 10039253;
    static constexpr int kReceiveOnlyText = 10039254;
    static constexpr int kIdAllText = 10039256;
    static constexpr int kNoListText = 10039257;
    static constexpr int kUnitListText = 10039258;
    static constexpr int kGroupListText = 10039259;
    static constexpr int kUnitListRefusedText = 10026057;
    static constexpr int kGroupListRefusedText = 10026058;
    static constexpr int kGpsChannelRefusedText = 10026174;

    // ---- Zone header fields.

    // The text and the stored value (1/0 on/off for fields 8 and 9).
    int GetZoneFieldText(int zone, int field, std::string& text) const;
    static int GetZoneFieldChoices(int field, std::vector<int>& textNumbers,
                                   std::vector<int>& values);
    // 1 stored, 0 refused.
    int SetZoneFieldText(std::string& text, int zone, int field);
    // The item data of the selection, 255 for none; 0 without a selection.
    int SetZoneFieldChoice(const ListChoice& choice, int zone, int field);
    // Answers the tick.
    int SetZoneCheckField(int zone, int field, bool ticked);
    int StepZoneFieldValue(int zone, int field, int delta);
    static bool IsZoneFieldAvailable(int field);

    // ---- ID records (zone 0-127, record 0-249).

    int GetIdFieldText(int zone, int record, int field, std::string& text) const;
    // The same with the export words of the mode and scan-add fields.
    int GetIdFieldExportText(int zone, int record, int field, std::string& text) const;
    int GetIdFieldChoices(int field, std::vector<int>& textNumbers, std::vector<int>& values) const;
    // None always; the unit ID list while it has a usable entry. (The channels' form, by texts,
    // stays reachable beside it.)
    using CZoneManage::GetIdKindChoices;
    int GetIdKindChoices(std::vector<int>& textNumbers, std::vector<int>& values) const;
    bool IsIdFieldEnabled(int zone, int record, int field) const;
    // The ID number (field 2): the first number typed into an absent zone creates the Lumarion
    // zone, into an absent record the record; a zone left without records goes again. 1 stored,
    // -1 refused, -2 the 512 records are reached.
    int SetIdNumberText(std::string& text, int zone, int record, int field, bool showMessages,
                        QWidget* owner);
    // 1 stored, 0 the record is absent or the value is not one the field takes.
    int SetIdFieldValue(int zone, int record, int field, int value);
    int SetIdFieldText(std::string& text, int zone, int record, int field);
    int SetIdFieldChoice(const ListChoice& choice, int zone, int record, int field);
    int SetIdCheckField(int zone, int record, int field, bool ticked);
    int StepIdFieldValue(int zone, int record, int field, int delta);
    // The text exchange's form: 1 taken, 0 refused.
    int ImportIdFieldText(std::string text, int zone, int record, int field);
    // Mode and scan-add texts to their export words (toExport) or back; false when nothing
    // matches, and the text stays.
    static bool ConvertIdFieldWord(int field, std::string& text, bool toExport);

    // ---- Failsoft list (entries 0-47).

    bool HasFailsoftEntry(int zone, int entry) const;
    std::span<std::uint8_t> GetFailsoftEntry(int zone, int entry);
    int GetFailsoftEntryText(int zone, int entry, int field, std::string& text) const;
    // 1 done; 0 not a Lumarion zone, entry out of range or present, or the list is full; -1 no
    // heap room.
    int InsertFailsoftEntry(int zone, int entry);
    // 1 done, -1 no such entry.
    int DeleteFailsoftEntry(int zone, int entry);
    // 1 stored, 0 deleted (empty text), 2 the number is not in use in the frequency table, -1
    // refused.
    int SetFailsoftEntryText(std::string& text, int zone, int entry, int field, bool showMessages,
                             QWidget* owner);
    int StepFailsoftEntryValue(std::string& text, int zone, int entry, int field, int delta);

    // ---- GPS zone-channel list (entries 0-47).

    std::span<std::uint8_t> GetGpsEntry(int zone, int entry);
    int GetGpsEntryText(int zone, int entry, int field, std::string& text) const;
    int InsertGpsEntry(int zone, int entry);
    int DeleteGpsEntry(int zone, int entry);
    // 1 stored, 0 deleted or the channel refused, 2 the zone refused, -1 refused.
    int SetGpsEntryFieldFromControl(std::string& text, int zone, int entry, int field,
                                    bool showMessages, QWidget* owner);
    bool IsGpsEntryFieldEnabled(int zone, int entry, int field) const;
    bool IsGpsReportOn() const;
    bool IsGpsZoneTextValid(const std::string& text) const;
    bool IsGpsEntryValid(int zone, int entry) const;
    bool CheckGpsListRefs(int zone) const;
    bool CheckAllGpsListRefs() const;
    bool ClearInvalidGpsEntries(int zone);

    // ---- Preferential hunt entries (entry 0 or 1).

    int GetHuntEntryText(int zone, int entry, int field, std::string& text) const;
    bool IsHuntEntryFieldSet(int zone, int entry, int field) const;
    static bool IsHuntEntryFieldEnabled(int /*zone*/, int /*entry*/, int /*field*/) { return true; }
    int SetHuntEntryText(std::string& text, int zone, int entry, int field);
    int StepHuntEntryValue(std::string& text, int zone, int entry, int field, int delta);

    // ---- Zone-wide.

    std::uint8_t ChangeCurrentZoneType(std::uint8_t marker, bool toConventional);
    // Frequency-table numbers that are no longer in use: hunt numbers are cleared, failsoft
    // entries deleted. True when anything changed.
    bool ClearFrequencyRefs(int zone);
    bool ClearFrequencyRefsAll();
    // The radio's own NXDN ID is set, or nothing needs it.
    bool CheckNxdnIdSet() const;
    static void GetNoneText(std::string& text);
    // Type 4: unit ID list entry refused, 5: group ID list entry refused; others as the base.
    static void ShowFieldRefusedMessage(QWidget* owner, int type);

private:
    bool ClearInvalidLuIdReferences(const ZonePlace& place);
    // Deletes the zone's GPS entries that the test picks; true when any went.
    template <class Picks>
    bool DeleteGpsEntriesIf(int luZone, Picks picks);

    // ---- Helpers of the screens' back end.

    // Where a present Lumarion zone keeps its lists.
    struct LuLists {
        std::size_t header = 0;
        std::size_t failsoft = 0;
        int failsoftCount = 0;
        std::size_t gps = 0;
        int gpsCount = 0;
    };
    bool FindLuLists(int zone, LuLists& lists) const;
    // The bytes at an offset that a find answered; empty for kNoOffset.
    std::span<std::uint8_t> FoundBytes(std::size_t offset, std::size_t size) const {
        return offset == kNoOffset ? std::span<std::uint8_t>{} : RecordAt(offset, size);
    }
    // Image offset of the list entry of that number; kNoOffset when there is none.
    std::size_t FindListEntry(std::size_t first, int count, int entry) const;
    std::size_t FindFailsoftOffset(int zone, int entry) const;
    std::size_t FindGpsOffset(int zone, int entry) const;
    int InsertListEntry(int zone, int entry, bool gps);
    int DeleteListEntry(int zone, int entry, bool gps);
    std::span<std::uint8_t> LuRecord(int zone, int record) const;
    // A zone's reference to one of its records: none, or a record the zone has; 1 when stored.
    int StoreRecordReference(std::uint8_t& stored, int zone, std::optional<int> record);
    std::span<std::uint8_t> HuntEntry(int zone, int entry) const;
    int UnitListCount() const;
    bool HasUsableUnitId() const;
    // Moves the record's unit-list index to the next usable entry; false when there is none.
    bool StepIdIndex(std::span<std::uint8_t> record, int direction);
    int StoreIdNumberText(std::string& text, int zone, int record, bool showMessages);
    // A channel of that Channel Type in a conventional zone.
    bool IsConvChannelOfType(int zone, int channel, int type) const;
    // What a GPS entry may name: a channel of Channel Type NXDN in a conventional zone without
    // subtype.
    bool IsGpsChannelAllowed(int zone, int channel) const;
};
