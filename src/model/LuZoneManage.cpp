/*
 * Looks after the LU zones inside the memory image: it sizes their trailing lists, fills in new
 * headers and records, and drops references to channels, zones and IDs. ScanLayout gives a zone's
 * kind, offset and record count, while the list sizes come from the raw header because that scan
 * depends on them. References are stored as number plus one, with 0xFF or 0xFFFF for none. The
 * cleaning methods return whether they changed something; removing a GPS entry also takes bytes
 * out of the zone, so a place found before it must be looked up again.
 */
#include "model/LuZoneManage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;

namespace {

constexpr std::uint8_t kNoneByte = 0xFF;
constexpr std::uint16_t kNoneWord = 0xFFFF;
// List kinds are stored as ASCII digits, so a unit reference holds 0x30 and not zero.
constexpr std::uint8_t kUnitListKind = '0';
constexpr std::uint8_t kGroupListKind = '1';
constexpr std::uint8_t kTransmitReceiveMode = '0';

constexpr std::size_t kScanModeByte = 13;  // ScanBlock
constexpr std::uint8_t kScanModeZoneAdd = '1';
constexpr std::uint8_t kScanModeScanList = '2';
constexpr std::uint16_t kScanListOffBit = 1u << 2;

// A new zone's header values.
constexpr std::uint16_t kNewZoneTot = 60;
constexpr std::uint16_t kNewZoneField12 = 10;
constexpr std::uint8_t kHuntEntry1Number = 1;
constexpr std::uint8_t kHuntEntry2Number = 2;

}  // namespace

CLuZoneManage& CLuZoneManage::Instance() {
    return ProcessObjects::Current().Get<CLuZoneManage>();
}

// The list sizes are read straight from the header the offset table names: the layout scan
// asks for them while it is still deciding where the zones lie.
std::size_t CLuZoneManage::GetGpsChannelListSize(int zone) const {
    // Using ScanLayout here would recurse, since the scan asks for this size; the marker is tested
    // by hand instead. The result is in bytes, not entries.
    const std::span<const std::uint8_t> header = RawZoneHeader(zone);
    if (header.empty() || header[kHeaderMarker] != kLuMarker) {
        return 0;
    }
    return kListEntrySize * static_cast<std::size_t>(CountByte(header[kGpsCount]));
}

std::size_t CLuZoneManage::GetNumberListSize(int zone) const {
    const std::span<const std::uint8_t> header = RawZoneHeader(zone);
    if (header.empty() || header[kHeaderMarker] != kLuMarker) {
        return 0;
    }
    return kListEntrySize * static_cast<std::size_t>(CountByte(header[kFailsoftCount]));
}

// Deletes every GPS entry of one zone that the predicate picks, one entry per pass, and returns
// whether at least one went.
template <class Picks>
bool CLuZoneManage::DeleteGpsEntriesIf(int luZone, Picks picks) {
    bool deleted = false;
    for (;;) {
        // The layout is scanned afresh on each pass, so no offset is carried over from before a
        // removal.
        const ZonePlace place = ScanLayout().zones[luZone];
        if (place.kind != kKindLu) {
            return deleted;
        }
        const std::span<std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
        const int entries = CountByte(header[kGpsCount]);
        // The GPS list follows the header, the LU records and the number list, so all three sizes
        // are added to reach its first entry.
        const std::size_t first = place.offset + kHeaderSize +
                                  kLuRecordSize * static_cast<std::size_t>(place.records) +
                                  GetNumberListSize(luZone);
        int picked = -1;
        for (int entry = 0; entry < entries && picked < 0; ++entry) {
            const std::span<const std::uint8_t> bytes = Image().subspan(
                first + kListEntrySize * static_cast<std::size_t>(entry), kListEntrySize);
            if (picks(bytes)) {
                picked = entry;
            }
        }
        // A refused removal ends the loop with the count byte untouched, so it still matches the
        // entries that are there.
        if (picked < 0 ||
            RemoveHeapBytes(luZone, first + kListEntrySize * static_cast<std::size_t>(picked),
                            kListEntrySize) != kDone) {
            return deleted;
        }
        // The count drops only once the bytes are gone. Three entries become 2, but removing the
        // last one stores 0xFF, not 0.
        header[kGpsCount] = entries == 1 ? kNoneByte : static_cast<std::uint8_t>(entries - 1);
        deleted = true;
    }
}

// The GPS entries of all zones are searched, as any LU zone may point at the channel. Zone 0,
// channel 4 matches an entry holding 1 and 5.
bool CLuZoneManage::RemoveChannelReferences(int zone, int channel) {
    bool changed = false;
    for (int luZone = 0; luZone < kMaxZones; ++luZone) {
        changed |= DeleteGpsEntriesIf(luZone, [zone, channel](std::span<const std::uint8_t> entry) {
            return entry[kGpsEntryZone] == zone + 1 && entry[kGpsEntryChannel] == channel + 1;
        });
    }
    return changed;
}

bool CLuZoneManage::RemoveZoneReferences(int zone) {
    bool changed = false;
    for (int luZone = 0; luZone < kMaxZones; ++luZone) {
        changed |= DeleteGpsEntriesIf(luZone, [zone](std::span<const std::uint8_t> entry) {
            return entry[kGpsEntryZone] == zone + 1;
        });
    }
    return changed;
}

// Unlike the GPS entries, these references are fixed header slots: a match is overwritten with
// 0xFF and nothing moves.
bool CLuZoneManage::RemoveIdReferences(int zone, int id) {
    const std::span<std::uint8_t> header = GetLuZoneHeader(zone);
    if (header.empty()) {
        return false;
    }
    bool changed = false;
    for (std::size_t index = 0; index < kIdReferenceCount; ++index) {
        std::uint8_t& reference = header[kIdReferenceFirst + index];
        if (reference == id + 1) {
            reference = kNoneByte;
            changed = true;
        }
    }
    return changed;
}

// Pass a number outside the zone range, such as -1, to leave no zone out.
bool CLuZoneManage::HasLuZone(int exceptZone) const {
    const ZoneLayout layout = ScanLayout();
    for (int zone = 0; zone < kMaxZones; ++zone) {
        if (zone != exceptZone && layout.zones[zone].kind == kKindLu) {
            return true;
        }
    }
    return false;
}

bool CLuZoneManage::IsLuZoneFieldEnabled(int zone, int field) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindLu);
    if (header.empty()) {
        return false;
    }
    const std::span<const std::uint8_t> scan = CMemory::Instance().Sections().ScanBlock;
    // A scan block too short to hold the mode byte reads as 0xFF, which matches neither mode and
    // so disables the fields that depend on it.
    const std::uint8_t scanMode = scan.size() > kScanModeByte ? scan[kScanModeByte] : kNoneByte;
    switch (field) {
        case kZoneFieldDataRecord:
            return header[kLuDataZone] != kNoneByte && IsZonePresent(header[kLuDataZone] - 1);
        case kZoneFieldZoneAdd:
            return scanMode == kScanModeZoneAdd;
        case kZoneFieldScanList:
            return scanMode == kScanModeScanList;
        case kZoneFieldScanTable:
            // The table needs scan list mode and a clear bit 2 in the flags word: flags 0x0003
            // enable it, 0x0004 disable it.
            return scanMode == kScanModeScanList &&
                   (ReadLe16(header, kFlagsWord) & kScanListOffBit) == 0;
        default:
            return true;
    }
}

void CLuZoneManage::InitLuRecord(int zone, int number) {
    // The record is located by number alone, so the zone kind is checked too before LU defaults
    // are written over it.
    const std::span<std::uint8_t> record = RecordAt(FindChannel(zone, number), kLuRecordSize);
    if (record.empty() || GetZoneKind(zone) != kKindLu) {
        return;
    }
    InitGidName(record);
    record[kLuRecordMode] = kTransmitReceiveMode;
}

// The view runs from the offset to the end of the image, not just over one record; an offset equal
// to the image size gives an empty view.
std::span<std::uint8_t> CLuZoneManage::GetImagePointer(std::size_t offset) {
    const std::span<std::uint8_t> image = Image();
    if (offset == kNoOffset || offset >= image.size()) {
        return {};
    }
    return image.subspan(offset);
}

void CLuZoneManage::InitLuZone(int zone) {
    const std::span<std::uint8_t> header = GetLuZoneHeader(zone);
    if (!header.empty()) {
        InitLuZoneHeader(zone, header);
        InitZoneScanList(zone);
    }
}

// Only the fields set below are written; other header bytes keep their contents. A view shorter
// than a header is left untouched.
void CLuZoneManage::InitLuZoneHeader(int zone, std::span<std::uint8_t> header) const {
    if (header.size() < kHeaderSize) {
        return;
    }
    header[kHeaderNumber] = static_cast<std::uint8_t>(zone + 1);
    header[kHeaderMarker] = kLuMarker;
    WriteLe16(header, kHeaderFirstGlobal, 0);
    header[kHeaderRecordCount] = kNoneByte;
    const std::span<std::uint8_t> name = header.subspan(kHeaderName, kNameLength);
    std::fill(name.begin(), name.end(), std::uint8_t{0});
    std::array<char, 8> number{};
    // The default name is the one-based number padded to three places, so zone 0 gives two spaces
    // and a 1. The clamp keeps the copy inside the name field, and the terminator is not copied.
    const int length = std::snprintf(number.data(), number.size(), "%3d", zone + 1);
    std::copy_n(number.begin(), std::clamp(length, 0, static_cast<int>(kNameLength)), name.begin());
    WriteLe16(header, kTot, kNewZoneTot);
    WriteLe16(header, kField12Word, kNewZoneField12);
    header[kHuntEntry1] = kHuntEntry1Number;
    header[kHuntEntry2] = kHuntEntry2Number;
}

std::span<std::uint8_t> CLuZoneManage::GetLuZoneHeader(int zone) {
    return ZoneHeader(zone, kKindLu);
}

// Returns -1 for a bad number or another kind of zone, which keeps those apart from an LU zone
// with 0 records.
int CLuZoneManage::GetLuRecordCount(int zone) const {
    if (!IsValidZone(zone)) {
        return -1;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    return place.kind == kKindLu ? place.records : -1;
}

bool CLuZoneManage::ClearInvalidLuIdReferences(int zone) {
    return IsValidZone(zone) && ClearInvalidLuIdReferences(ScanLayout().zones[zone]);
}

bool CLuZoneManage::ClearInvalidLuIdReferences(const ZonePlace& place) {
    if (place.kind != kKindLu) {
        return false;
    }
    bool changed = false;
    for (int position = 0; position < place.records; ++position) {
        const std::span<std::uint8_t> record = Image().subspan(
            place.offset + kHeaderSize + kLuRecordSize * static_cast<std::size_t>(position),
            kLuRecordSize);
        const std::uint8_t kind = record[kIdListKind];
        const std::uint16_t index = ReadLe16(record, kIdListIndex);
        // A group list reference is always cleared. A unit reference is cleared when its index is
        // 0 or its ID is unusable; index 5 tests unit 4. Other kinds stay as they are.
        const bool invalid = kind == kGroupListKind ||
                             (kind == kUnitListKind && (index == 0 || !IsUnitIdUsable(index - 1)));
        if (invalid) {
            record[kIdListKind] = kNoneByte;
            WriteLe16(record, kIdListIndex, kNoneWord);
            changed = true;
        }
    }
    return changed;
}

bool CLuZoneManage::ClearAllInvalidLuIdReferences() {
    // Each place is handed to the overload that works on it directly, which does no layout scan of
    // its own.
    return CleanEveryZonePlace(
        [this](const ZonePlace& place) { return ClearInvalidLuIdReferences(place); });
}

bool CLuZoneManage::ClearInvalidIdReferences(int zone) {
    // LU records and ordinary channels keep their ID references differently, so the zone's kind
    // decides which cleaner runs.
    return IsLuZone(zone) ? ClearInvalidLuIdReferences(zone)
                          : CZoneManage::ClearInvalidIdReferences(zone);
}

bool CLuZoneManage::ClearAllInvalidIdReferences() {
    // Both results are stored before being combined; joining the calls directly with || would skip
    // the LU records whenever a channel had changed.
    const bool channels = CZoneManage::ClearAllInvalidIdReferences();
    const bool records = ClearAllInvalidLuIdReferences();
    return channels || records;
}
