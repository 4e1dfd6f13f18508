/*
 * Keeps the tables that run beside the channel records in step with them, and manages the zone
 * scan lists. The side tables are indexed by a channel's global index, so an entry is inserted or
 * removed by shifting everything after it. ZoneSideRun turns a zone into its run of global
 * indexes, which the removal methods then close up; a channel copy must have its record in place
 * first. The scan lists form a bit matrix, one row per owning zone and one bit per listed zone,
 * where a clear bit means listed. The enable rules at the end decide which entries and trunking
 * fields apply.
 */
#include "model/ZoneManage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "core/Frequency.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "files/Merge.h"
#include "model/FullWidthText.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManageShared.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"

using byteorder::ReadLe16;
using byteorder::ReadLe32;
using byteorder::WriteLe16;
using byteorder::WriteLe32;
using zone_field_bits::MapBit;
using zone_field_bits::SetMapBit;
using namespace zone_manage;

namespace {

// Settings the rules read.
constexpr std::size_t kScanModeByte = 12;  // ScanBlock
// The scan mode is stored as a digit character, so these compare against '1' and '2', not the
// numbers 1 and 2.
constexpr std::uint8_t kScanModeZoneAdd = '1';
constexpr std::uint8_t kScanModeScanList = '2';

// The scan-list bits of the zone headers.
constexpr std::uint8_t kConvScanListOffBit = 0x20;
// Read inverted, like the conventional flag above: the scan list is on while this bit is clear.
constexpr std::uint16_t kTrunkScanListBit = 1u << 2;

// Trunking zone fields whose enable rule depends on other values.
constexpr int kTrunkFieldDataGid = 4;
constexpr int kTrunkFieldZoneAdd = 12;
constexpr int kTrunkFieldScanList = 13;
constexpr int kTrunkFieldTable = 14;
constexpr int kTrunkFieldFirstFixIdAttribute = 24;
constexpr int kTrunkFieldLastFixIdAttribute = 29;
// Fields 28 and 29 are the tail of the 24 to 29 range above and carry one more condition, the
// radio type.
constexpr int kTrunkFieldFirstMobileAttribute = 28;
constexpr int kLuFieldScanTable = 10;

// Drops the byte at the position; the freed last entry becomes empty.
void RemoveByteAt(std::span<std::uint8_t> table, int position) {
    // An empty table also ends here, because no position is below its size of zero.
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return;
    }
    std::copy(table.begin() + position + 1, table.end(), table.begin() + position);
    table.back() = kNoneByte;
}

// Same as RemoveByteAt, but the position counts whole RAN entries, not bytes.
void RemoveDwordAt(std::span<std::uint8_t> table, int position) {
    const auto count = static_cast<int>(table.size() / CZoneManage::kRanEntrySize);
    if (position < 0 || position >= count) {
        return;
    }
    const std::size_t from = static_cast<std::size_t>(position) * CZoneManage::kRanEntrySize;
    std::copy(table.begin() + static_cast<std::ptrdiff_t>(from + CZoneManage::kRanEntrySize),
              table.end(), table.begin() + static_cast<std::ptrdiff_t>(from));
    // The last entry has already been copied one place down, so the freed slot must be emptied or
    // that entry would appear twice.
    WriteLe32(table, table.size() - CZoneManage::kRanEntrySize, kNoneDword);
}

}  // namespace

// ---- Shifting primitives.

// The maps shift a byte at a time (bit n is bit n % 8 of byte n / 8): an import inserts every
// channel into three of them, and a bit at a time that was most of the import's work.
void CZoneManage::InsertBit(std::span<std::uint8_t> map, int position, bool value) {
    // A position outside the map is ignored, and since an empty map has a bit count of 0, it is
    // left alone too.
    if (position < 0 || position >= BitCount(map)) {
        return;
    }
    const auto at = static_cast<std::size_t>(position) / 8;
    // The bytes above the position's byte move up one bit, each taking the top bit of the one
    // below; the last bit falls off.
    for (std::size_t byte = map.size() - 1; byte > at; --byte) {
        map[byte] = static_cast<std::uint8_t>((map[byte] << 1) | (map[byte - 1] >> 7));
    }
    // In the position's byte the bits below the position stay and the others move up.
    const auto below = static_cast<std::uint8_t>((1U << (position % 8)) - 1);
    // Example for position 10 with byte 1 holding 0xB6: the mask is 0x03, the kept bits give 0x02,
    // the moved bits give 0x68, and the result is 0x6A. The top bit that drops out here was
    // already carried into byte 2 by the loop, which is why the loop runs first and from the end
    // down.
    map[at] = static_cast<std::uint8_t>((map[at] & below) | ((map[at] & ~below) << 1));
    // The shift leaves a zero at the position, so the new value has to be written last.
    SetMapBit(map, position, value);
}

// The inverse of InsertBit: the bits after the position move down one place and the map's last bit
// ends up set.
void CZoneManage::RemoveBit(std::span<std::uint8_t> map, int position) {
    if (position < 0 || position >= BitCount(map)) {
        return;
    }
    const auto at = static_cast<std::size_t>(position) / 8;
    // The lowest bit of the next byte, which moves down into the top of this one; past the last
    // byte the freed bit reads off (set).
    const auto nextLowBit = [map](std::size_t byte) {
        return static_cast<std::uint8_t>(byte + 1 < map.size() ? map[byte + 1] & 1U : 1U);
    };
    // In the position's byte the bits below the position stay and those above it move down.
    const auto below = static_cast<std::uint8_t>((1U << (position % 8)) - 1);
    // Undoing the InsertBit example, 0x6A at position 10 keeps 0x02, moves 0x34 down and takes a
    // set low bit from byte 2 as 0x80, giving 0xB6 again.
    map[at] = static_cast<std::uint8_t>((map[at] & below) | ((map[at] >> 1) & ~below & 0x7F) |
                                        (nextLowBit(at) << 7));
    // Runs upwards so that nextLowBit still finds the next byte unshifted; going down would hand
    // over a bit that had already moved.
    for (std::size_t byte = at + 1; byte < map.size(); ++byte) {
        map[byte] = static_cast<std::uint8_t>((map[byte] >> 1) | (nextLowBit(byte) << 7));
    }
}

// Makes room by moving the later entries up one place; the last entry of the table is lost, as its
// size is fixed.
void CZoneManage::InsertByte(std::span<std::uint8_t> table, int position, std::uint8_t value) {
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return;
    }
    // The two ranges overlap and move upwards, so the copy has to start from the end.
    std::copy_backward(table.begin() + position, table.end() - 1, table.end());
    table[static_cast<std::size_t>(position)] = value;
}

void CZoneManage::InsertKeyNumberByte(std::span<std::uint8_t> table, int position,
                                      std::uint8_t value) {
    // Key numbers run from 1 to 16. Anything else, such as 0 or 17, is stored as no key, so a bad
    // source value does not spread with a copy.
    if (value != kMultiKeyNone && (value < 1 || value > kMaxKeyNumber)) {
        value = kMultiKeyNone;
    }
    InsertByte(table, position, value);
}

void CZoneManage::InsertDword(std::span<std::uint8_t> table, int position, std::uint32_t value) {
    const auto count = static_cast<int>(table.size() / kRanEntrySize);
    if (position < 0 || position >= count) {
        return;
    }
    const std::size_t from = static_cast<std::size_t>(position) * kRanEntrySize;
    // Measured in whole entries, so bytes beyond the last complete entry would stay as they are.
    const std::size_t used = static_cast<std::size_t>(count) * kRanEntrySize;
    std::copy_backward(table.begin() + static_cast<std::ptrdiff_t>(from),
                       table.begin() + static_cast<std::ptrdiff_t>(used - kRanEntrySize),
                       table.begin() + static_cast<std::ptrdiff_t>(used));
    WriteLe32(table, from, value);
}

// ---- Side-table upkeep.

void CZoneManage::CopyChannelSideEntries(int zone, int source, int target) {
    // Both indexes are taken after the copied record was inserted, so the caller must add the
    // record before calling this. If either channel has no index, no table is touched.
    const int sourceIndex = GetGlobalChannelIndex(zone, source);
    const int targetIndex = GetGlobalChannelIndex(zone, target);
    if (sourceIndex < 0 || targetIndex < 0) {
        return;
    }
    // The copy is already counted in the indexes, but the tables have not moved yet: when it
    // lies before the source, the source's entries still sit one place lower.
    const int readIndex = targetIndex < sourceIndex ? sourceIndex - 1 : sourceIndex;
    const std::span<std::uint8_t> scanAdd = CommonTable(kScanAddMap, kChannelBitMapSize);
    const std::span<std::uint8_t> voice = CommonTable(kVoiceScramblerMap, kChannelBitMapSize);
    const std::span<std::uint8_t> encryption = ChannelSideTable(kEncryptionMap, kChannelBitMapSize);
    const std::span<std::uint8_t> codes = CommonTable(kScramblerCodeTable, kChannelByteTableSize);
    const std::span<std::uint8_t> keys =
        ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize);
    const std::span<std::uint8_t> ran = CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize);

    const auto bitAt = [readIndex](std::span<const std::uint8_t> map) {
        return MapBit(map, readIndex);
    };
    const auto byteAt = [readIndex](std::span<const std::uint8_t> table) {
        return static_cast<std::size_t>(readIndex) < table.size()
                   ? table[static_cast<std::size_t>(readIndex)]
                   : kNoneByte;
    };
    // The values are read before the inserts below, which shift the entries at and after the
    // target, possibly including the source's own.
    const bool scanBit = bitAt(scanAdd);
    const bool voiceBit = bitAt(voice);
    const bool encryptionBit = bitAt(encryption);
    const std::uint8_t code = byteAt(codes);
    const std::uint8_t key = byteAt(keys);
    // The RAN table covers fewer channels than the others. A source past its end yields an empty
    // entry, and InsertDword ignores a target past its end.
    const std::uint32_t ranEntry =
        static_cast<std::size_t>(readIndex) < ran.size() / kRanEntrySize
            ? ReadLe32(ran, static_cast<std::size_t>(readIndex) * kRanEntrySize)
            : kNoneDword;

    InsertBit(scanAdd, targetIndex, scanBit);
    InsertBit(voice, targetIndex, voiceBit);
    InsertBit(encryption, targetIndex, encryptionBit);
    InsertByte(codes, targetIndex, code);
    InsertKeyNumberByte(keys, targetIndex, key);
    InsertDword(ran, targetIndex, ranEntry);
}

// Gives the global index of the zone's first record and the number of records. For an invalid,
// absent or empty zone the count is 0, which makes the removal loops below do nothing.
std::pair<int, int> CZoneManage::ZoneSideRun(int zone) const {
    if (!IsValidZone(zone)) {
        return {0, 0};
    }
    const ZoneLayout layout = ScanLayout();
    const ZonePlace& place = layout.zones[zone];
    if (place.kind == kKindNone || place.records == 0) {
        return {0, 0};
    }
    return {layout.firstGlobal[zone], place.records};
}

// The run comes from the current layout, so this has to be called while the zone's records are
// still counted there.
void CZoneManage::RemoveScanAddEntries(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> map = CommonTable(kScanAddMap, kChannelBitMapSize);
    for (int removed = 0; removed < count; ++removed) {
        // The index stays at first because each removal pulls the next entry into that place. With
        // first 12 and count 3, the old bits 12, 13 and 14 go and old bit 15 lands at 12.
        RemoveBit(map, first);
    }
}

// The scrambler bit and its code are removed together; dropping one without the other would pair
// later channels with a neighbour's code.
void CZoneManage::RemoveScramblerEntries(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> map = CommonTable(kVoiceScramblerMap, kChannelBitMapSize);
    const std::span<std::uint8_t> codes = CommonTable(kScramblerCodeTable, kChannelByteTableSize);
    for (int removed = 0; removed < count; ++removed) {
        RemoveBit(map, first);
        RemoveByteAt(codes, first);
    }
}

// The encryption bit and the key number of a channel also move as a pair, though these tables are
// reached through ChannelSideTable instead of CommonTable.
void CZoneManage::RemoveEncryptionEntries(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> map = ChannelSideTable(kEncryptionMap, kChannelBitMapSize);
    const std::span<std::uint8_t> keys =
        ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize);
    for (int removed = 0; removed < count; ++removed) {
        RemoveBit(map, first);
        RemoveByteAt(keys, first);
    }
}

void CZoneManage::RemoveRanEntries(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    // Records from index 100 on have no RAN entry: a zone that starts there owns none.
    const int owned = std::min(count, static_cast<int>(kRanEntries) - first);
    const std::span<std::uint8_t> ran = CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize);
    for (int removed = 0; removed < owned; ++removed) {
        RemoveDwordAt(ran, first);
    }
}

// ---- Zone scan lists.

void CZoneManage::SetScanListBit(int row, int column, bool inList) {
    const std::span<std::uint8_t> matrix = CommonTable(
        kZoneScanListMatrix + kScanListRowSize * static_cast<std::size_t>(row), kScanListRowSize);
    if (!matrix.empty()) {
        SetMapBit(matrix, column, !inList);
    }
}

// Gives a zone its default memberships: first its column, meaning which other lists hold it, then
// its own row. LU zones list just LU zones, while trunking zones and conventional zones without a
// subtype list one another. The kind comes from the layout, so the zone must already exist there.
int CZoneManage::InitZoneScanList(int zone) {
    if (!IsValidZone(zone)) {
        return 0;
    }
    const ZoneLayout layout = ScanLayout();
    const std::span<const std::uint8_t> image = Image();
    const auto hasConvSubtype = [&layout, &image](int each) {
        const ZonePlace& place = layout.zones[each];
        // The kind is tested first because the subtype byte is meaningful just in a conventional
        // header; a value below 0x40 means the zone has a subtype.
        return place.kind == kKindConv && image[place.offset + kHeaderSubtype] < 0x40;
    };
    const int kind = layout.zones[zone].kind;
    const bool isLu = kind == kKindLu;
    const bool hasSubtype = hasConvSubtype(zone);
    for (int row = 0; row < kMaxZones; ++row) {
        switch (layout.zones[row].kind) {
            case kKindTrunk:
                SetScanListBit(row, zone, !isLu && !hasSubtype);
                break;
            case kKindConv:
                SetScanListBit(row, zone, !isLu && !hasSubtype && !hasConvSubtype(row));
                break;
            case kKindLu:
                SetScanListBit(row, zone, isLu);
                break;
            // Rows of absent zones are left alone here, whereas the second loop explicitly marks
            // absent zones as not listed.
            default:
                break;
        }
    }
    // A conventional zone with a subtype takes part in no list, so its row is cleared throughout,
    // its own bit included.
    const bool listsOthers = !isLu && !(kind == kKindConv && hasSubtype);
    for (int column = 0; column < kMaxZones; ++column) {
        switch (layout.zones[column].kind) {
            case kKindLu:
                SetScanListBit(zone, column, isLu);
                break;
            case kKindTrunk:
                SetScanListBit(zone, column, listsOthers);
                break;
            case kKindConv:
                SetScanListBit(zone, column, listsOthers && !hasConvSubtype(column));
                break;
            default:
                SetScanListBit(zone, column, false);
                break;
        }
    }
    return 1;
}

int CZoneManage::RemoveZoneFromScanLists(int zone) {
    if (!IsValidZone(zone)) {
        return 0;
    }
    const ZoneLayout layout = ScanLayout();
    for (int row = 0; row < kMaxZones; ++row) {
        if (layout.zones[row].present) {
            // While the zone itself is still present, this clears its own bit and the rest of its
            // row stays.
            SetScanListBit(row, zone, false);
        } else if (row == zone) {
            const std::span<std::uint8_t> matrix =
                CommonTable(kZoneScanListMatrix + kScanListRowSize * static_cast<std::size_t>(row),
                            kScanListRowSize);
            // Once the layout no longer holds the zone, its whole row is reset to set bits, so a
            // zone later created in this place starts with an empty list.
            std::fill(matrix.begin(), matrix.end(), kNoneByte);
        }
    }
    return 1;
}

bool CZoneManage::IsScanListEntryAllowed(int zone, int other) const {
    const int otherKind = GetZoneKind(other);
    // Trunking and conventional owners share this test; LU owners use the marker test further
    // down.
    const bool otherListable =
        otherKind == kKindTrunk || (otherKind == kKindConv && !HasConvZoneSubtype(other));
    switch (GetZoneKind(zone)) {
        case kKindTrunk:
            return IsTrunkZoneFieldEnabled(zone, kTrunkFieldTable) && otherListable;
        case kKindConv: {
            const std::span<const std::uint8_t> scan =
                BlockField(Sections().ScanBlock, kScanModeByte, 1);
            const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
            // A conventional list applies under scan mode '2', in a zone without subtype and with
            // its off bit clear.
            return !scan.empty() && scan[0] == kScanModeScanList && !HasConvZoneSubtype(zone) &&
                   (header[kConvFlags] & kConvScanListOffBit) == 0 && otherListable;
        }
        case kKindLu:
            return IsLuZoneFieldEnabled(zone, kLuFieldScanTable) &&
                   GetZoneMarker(other) == kLuMarker;
        default:
            return false;
    }
}

// Returns 1 if listed, 0 if not and -1 on failure, in which case the text keeps its old content.
// The caller's kind must match the zone's, and an absent zone is refused even when the caller
// passes the matching none kind.
int CZoneManage::GetZoneScanListText(int zone, int kind, int other, std::string& text) const {
    if (kind == kKindNone || GetZoneKind(zone) != kind || !IsValidZone(other)) {
        return -1;
    }
    const std::span<const std::uint8_t> row = CommonTable(
        kZoneScanListMatrix + kScanListRowSize * static_cast<std::size_t>(zone), kScanListRowSize);
    if (row.empty()) {
        return -1;
    }
    const bool inList = !MapBit(row, other);
    text = CLanguage::Instance().GetText(inList ? kInListText : kNotInListText);
    return inList ? 1 : 0;
}

bool CZoneManage::IsTrunkZoneFieldEnabled(int zone, int field) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindTrunk);
    if (header.empty()) {
        return false;
    }
    const std::span<const std::uint8_t> scan = BlockField(Sections().ScanBlock, kScanModeByte, 1);
    const std::uint8_t scanMode = scan.empty() ? kNoneByte : scan[0];
    const bool scanListOn = (ReadLe16(header, kTrunkFlags) & kTrunkScanListBit) == 0;
    switch (field) {
        case kTrunkFieldDataGid:
            // The zone number is stored from 1 up, so a stored 3 checks the zone at index 2, and
            // 0xFF means none is chosen.
            return header[kTrunkDataZone] != kNoneByte && IsZonePresent(header[kTrunkDataZone] - 1);
        case kTrunkFieldZoneAdd:
            return scanMode == kScanModeZoneAdd;
        case kTrunkFieldScanList:
            return scanMode == kScanModeScanList;
        case kTrunkFieldTable:
            return scanMode == kScanModeScanList && scanListOn;
        case 31:
        case 33:
        case 35:
            // Fields 31, 33 and 35 look at the bytes 0, 2 and 4 places into the block IDs and are
            // enabled once that byte is set.
            return header[kTrunkBlockIdFrom + static_cast<std::size_t>(field - 31)] != kNoneByte;
        default:
            break;
    }
    if (field >= kTrunkFieldFirstFixIdAttribute && field <= kTrunkFieldLastFixIdAttribute) {
        // Even fields (24, 26, 28) depend on the first fixed ID and odd ones (25, 27, 29) on the
        // second.
        const std::size_t fixId = field % 2 == 0 ? kTrunkFixId1 : kTrunkFixId2;
        if (header[fixId] == kNoneByte) {
            return false;
        }
        // Fields 24 to 27 need just the ID; 28 and 29 also need a radio that is not portable.
        return field < kTrunkFieldFirstMobileAttribute ||
               Model().GetRadioType() != CRadioModel::kPortableRadio;
    }
    // Field numbers without a rule here count as enabled, so a new conditional field needs its own
    // case.
    return true;
}
