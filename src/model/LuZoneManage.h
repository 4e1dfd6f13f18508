#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/ZoneManage.h"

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

private:
    // Deletes the zone's GPS entries that the test picks; true when any went.
    template <class Picks>
    bool DeleteGpsEntriesIf(int luZone, Picks picks);
};
