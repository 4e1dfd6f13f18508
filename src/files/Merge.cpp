/*
 * Keeps a store of zones outside the memory image and moves them between the image, the store, a
 * copy buffer and a section of a file. A zone travels as its raw bytes together with its flags,
 * home byte, scan row and per-channel entries, which are gathered from side tables by global
 * channel index. Taking and putting go through the same two templates for store slots and copy
 * elements. Putting a zone depends on its order: checks, removal, bytes, renumbering, entries,
 * clean-ups. A section can be written with zones of other kinds, but only conventional ones are
 * read back.
 */
#include "files/Merge.h"

#include <QIODevice>

#include <algorithm>
#include <span>

#include "core/Common.h"
#include "core/Language.h"
#include "files/FileBytes.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"

namespace {

using filebytes::ReadExactly;
using filebytes::WriteAll;

// ---- The merge header: one field per slot in each array.

constexpr std::size_t kSizesOffset = 0;
// The sizes before this take two bytes a slot, so 20 slots fill bytes 0 to 39. The arrays from
// here on take one byte a slot and therefore start 20 apart. WriteSection and ReadSection share
// these offsets, so moving one changes the file format.
constexpr std::size_t kKindCodesOffset = 40;
constexpr std::size_t kRecordCountsOffset = 60;
constexpr std::size_t kRepeaterCountsOffset = 80;
constexpr std::size_t kFailsoftCountsOffset = 100;
constexpr std::size_t kGpsCountsOffset = 120;

// ---- Zone header fields the store keeps counts of.

constexpr std::size_t kRecordCountField = CZoneManage::kHeaderRecordCount;
constexpr std::size_t kRepeaterCountField = CZoneManage::kHeaderRepeaterCount;
constexpr std::size_t kFailsoftCountField = CLuZoneManage::kFailsoftCount;
constexpr std::size_t kGpsCountField = CLuZoneManage::kGpsCount;
constexpr std::size_t kZoneNameField = CZoneManage::kHeaderName;
constexpr std::size_t kZoneNameLength = CZoneManage::kNameLength;
// The smallest zone bytes whose counts can be read.
constexpr std::size_t kCountedHeaderSize = kGpsCountField + 1;

// ---- The side tables, with the zone manager's offsets.

constexpr std::size_t kBitMapSize = CZoneManage::kChannelBitMapSize;
constexpr std::size_t kByteTableSize = CZoneManage::kChannelByteTableSize;
constexpr std::size_t kRanTableSize = CZoneManage::kRanEntries * CZoneManage::kRanEntrySize;
// One bit stands for one channel, so the map's bytes times eight is the first global index past
// its end. TakeChannelEntries checks against it before it indexes the bit maps and the byte
// tables.
constexpr int kMaxGlobalIndex = static_cast<int>(kBitMapSize * 8);
// Every frequency range flag of a merged zone's channels is worked out again.
constexpr unsigned kAllFrequencyRangeFlags = 7;

// ---- Texts of the slot kinds.

constexpr int kEmptySlotText = 10038501;
constexpr int kTrunkSlotText = 10038502;
constexpr int kLuSlotText = 10038507;
constexpr int kConvSlotText = 10038509;

constexpr std::size_t kZoneNumberEditLength = 8;
constexpr std::uint8_t kEmptyEntry = 0xFF;

// Bits count from the lowest of each byte: position 10 is byte 1, bit 2. The position must be
// inside the map, as it is not checked here.
bool GetBit(std::span<const std::uint8_t> map, int position) {
    return ((map[static_cast<std::size_t>(position) / 8] >> (position % 8)) & 1u) != 0;
}

void SetBit(std::span<std::uint8_t> map, int position, bool value) {
    std::uint8_t& byte = map[static_cast<std::size_t>(position) / 8];
    const auto mask = static_cast<std::uint8_t>(1u << (position % 8));
    byte = value ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

// A view into the image, not a copy: what is written through it changes the common area at once.
// The offset and size must lie within that area.
std::span<std::uint8_t> Common(std::size_t offset, std::size_t size) {
    return std::span(CMemory::Instance().Edit().common).subspan(offset, size);
}

std::span<std::uint8_t> ChannelSide(std::size_t offset, std::size_t size) {
    return std::span(CMemory::Instance().Edit().channelSide).subspan(offset, size);
}

CLuZoneManage& Zones() {
    return CLuZoneManage::Instance();
}

int ZoneKindOfCode(std::uint8_t kindCode) {
    switch (kindCode) {
        case CMerge::kKindCodeTrunk:
            return CZoneManage::kKindTrunk;
        case CMerge::kKindCodeLu:
            return CZoneManage::kKindLu;
        case CMerge::kKindCodeConv:
            return CZoneManage::kKindConv;
        default:
            return CZoneManage::kKindNone;
    }
}

// -1 for a zone kind that has no code.
int KindCodeOfZoneKind(int zoneKind) {
    switch (zoneKind) {
        case CZoneManage::kKindTrunk:
            return CMerge::kKindCodeTrunk;
        case CZoneManage::kKindLu:
            return CMerge::kKindCodeLu;
        case CZoneManage::kKindConv:
            return CMerge::kKindCodeConv;
        default:
            return -1;
    }
}

// The slot's counts as its zone bytes give them, by the slot's kind.
void ReadCounts(CMerge::Slot& slot) {
    // Counts that do not belong to the slot's kind are left as they were, which is why
    // CopyFromImage zeroes the repeater, failsoft and GPS counts beforehand. Both the kind code
    // and the zone bytes must be set before the call.
    const std::vector<std::uint8_t>& bytes = slot.zoneBytes;
    if (bytes.size() < kCountedHeaderSize) {
        return;
    }
    slot.recordCount = bytes[kRecordCountField];
    if (slot.kindCode == CMerge::kKindCodeTrunk) {
        slot.repeaterCount = bytes[kRepeaterCountField];
    } else if (slot.kindCode == CMerge::kKindCodeLu) {
        slot.failsoftCount = bytes[kFailsoftCountField];
        slot.gpsCount = bytes[kGpsCountField];
    }
}

// The per-channel entries of one record, taken from the side tables at its global index. Zone is a
// store slot or a copy-buffer element: both keep the same per-channel arrays.
template <class Zone>
void TakeChannelEntries(Zone& slot, std::size_t entry, int global) {
    // An entry or global index out of range leaves the target's entry as it was, so a record past
    // the arrays is passed over rather than ending the copy.
    if (entry >= CMerge::kChannelEntries || global < 0 || global >= kMaxGlobalIndex) {
        return;
    }
    const auto index = static_cast<std::size_t>(global);
    slot.scanAdd[entry] = GetBit(Common(CZoneManage::kScanAddMap, kBitMapSize), global) ? 1 : 0;
    slot.scramblerBits[entry] =
        GetBit(Common(CZoneManage::kVoiceScramblerMap, kBitMapSize), global) ? 1 : 0;
    slot.scramblerCodes[entry] = Common(CZoneManage::kScramblerCodeTable, kByteTableSize)[index];
    slot.encryptionBits[entry] =
        GetBit(ChannelSide(CZoneManage::kEncryptionMap, kBitMapSize), global) ? 1 : 0;
    slot.keyNumbers[entry] = ChannelSide(CZoneManage::kMultiKeyNumberTable, kByteTableSize)[index];
    // Records past the RAN table's 100 entries keep the common-area bytes at their place.
    const std::span<const std::uint8_t> ran = Common(
        CZoneManage::kChannelRanTable + index * CMerge::kRanEntrySize, CMerge::kRanEntrySize);
    // The RAN entries lie in one flat byte array, so entry 3 begins at three times kRanEntrySize;
    // PutChannelEntries reads it back from the same place.
    std::ranges::copy(
        ran, slot.ranEntries.begin() + static_cast<std::ptrdiff_t>(entry * CMerge::kRanEntrySize));
}

// The counterpart of TakeChannelEntries, but the values go in through the zone manager's insert
// calls instead of being written at the index directly. The global index must come from the
// numbering that already includes the new zone.
template <class Zone>
void PutChannelEntries(const Zone& slot, std::size_t entry, int global) {
    if (entry >= CMerge::kChannelEntries || global < 0) {
        return;
    }
    CZoneManage::InsertBit(Common(CZoneManage::kScanAddMap, kBitMapSize), global,
                           slot.scanAdd[entry] != 0);
    CZoneManage::InsertChannelBit(ChannelSide(CZoneManage::kEncryptionMap, kBitMapSize), global,
                                  slot.encryptionBits[entry] != 0);
    CZoneManage::InsertKeyNumberByte(ChannelSide(CZoneManage::kMultiKeyNumberTable, kByteTableSize),
                                     global, slot.keyNumbers[entry]);
    CZoneManage::InsertBit(Common(CZoneManage::kVoiceScramblerMap, kBitMapSize), global,
                           slot.scramblerBits[entry] != 0);
    CZoneManage::InsertByte(Common(CZoneManage::kScramblerCodeTable, kByteTableSize), global,
                            slot.scramblerCodes[entry]);
    // The RAN table has 100 entries; the insert passes over a record beyond them.
    CZoneManage::InsertDword(Common(CZoneManage::kChannelRanTable, kRanTableSize), global,
                             byteorder::ReadLe32(slot.ranEntries, entry * CMerge::kRanEntrySize));
}

// The records of an image zone; 0 for an absent one.
int RecordCountOf(int zone) {
    // The kind is asked first because the count of records is kept under a different call for each
    // of the three kinds. PutZone uses the result to take the replaced zone's records off the
    // total.
    const CLuZoneManage& zones = Zones();
    switch (zones.GetZoneKind(zone)) {
        case CZoneManage::kKindConv:
            return zones.GetConvChannelCount(zone);
        case CZoneManage::kKindTrunk:
            return zones.GetGidCount(zone);
        case CZoneManage::kKindLu:
            return zones.GetLuRecordCount(zone);
        default:
            return 0;
    }
}

// The clean-ups a merged zone needs: its references may name things of the data it came from.
void CleanUpZone(CLuZoneManage& zones, int zone) {
    zones.ReencodeZoneFrequencies(zone, 0);
    zones.UpdateFrequencyRangeFlags(zone, kAllFrequencyRangeFlags);
    zones.ClearInvalidOptionSignalling(zone);
    zones.ClearInvalidIdReferences(zone);
    zones.ClearInvalidPersistentGids(zone);
    zones.ClearInvalidEncryptionKeyRefs(zone);
    zones.FixChannelKeyIdRefs(zone);
    zones.FixDataZoneReference(zone);
    zones.InitZoneScanList(zone);
    // The time-out clamp depends on the radio model; for a model that does not ask for it the zone
    // keeps the value it came with.
    if (CRadioModel::Instance().ClampsZoneTot()) {
        zones.ClampZoneTot(zone);
    }
}

// Extra clean-up for this kind alone. PutZoneBytes runs it right after the header is numbered,
// ahead of the general clean-up that all kinds get.
void CleanUpLuZone(CLuZoneManage& zones, int zone) {
    zones.ClearFrequencyRefs(zone);
    zones.ClearInvalidGpsEntries(zone);
}

// Calls the action with each present record number of the zone, in order, and its entry index.
template <class Action>
void ForEachPresentRecord(int zone, int zoneKind, Action action) {
    // The entry index counts present records only, while the number counts places: with records 0,
    // 2 and 5 present the action gets entries 0, 1 and 2. Taking and putting both walk this way,
    // so the packed entries meet the same records again in another zone, as the zone bytes that
    // say which are present travel along.
    CLuZoneManage& zones = Zones();
    std::size_t entry = 0;
    for (int number = 0; number < CZoneManage::GetMaxRecordCount(zoneKind); ++number) {
        if (zones.IsChannelPresent(zone, number)) {
            action(entry, zones.GetGlobalChannelIndex(zone, number));
            ++entry;
        }
    }
}

// ---- The merge section.

bool WriteSlotBody(QIODevice& file, const CMerge::Slot& slot) {
    // The body carries no lengths: the zone bytes' size stands in the merge header and the other
    // parts have fixed sizes. The order here must stay the same as in ReadSlotBody, and the chain
    // stops at the first write that fails.
    const std::array<std::uint8_t, 2> zoneBytes{slot.zoneAdd, slot.homeByte};
    return WriteAll(file, slot.zoneBytes) && WriteAll(file, zoneBytes) &&
           WriteAll(file, slot.scanRow) && WriteAll(file, slot.scanAdd) &&
           WriteAll(file, slot.scramblerBits) && WriteAll(file, slot.scramblerCodes) &&
           WriteAll(file, slot.encryptionBits) && WriteAll(file, slot.keyNumbers) &&
           WriteAll(file, slot.ranEntries);
}

bool ReadSlotBody(QIODevice& file, CMerge::Slot& slot) {
    // The zone bytes must already have the size given in the merge header, since nothing in the
    // body tells how many there are. On failure the slot may be partly filled, so it has to be one
    // the caller can throw away.
    std::array<std::uint8_t, 2> zoneBytes{};
    if (!ReadExactly(file, slot.zoneBytes) || !ReadExactly(file, zoneBytes) ||
        !ReadExactly(file, slot.scanRow) || !ReadExactly(file, slot.scanAdd) ||
        !ReadExactly(file, slot.scramblerBits) || !ReadExactly(file, slot.scramblerCodes) ||
        !ReadExactly(file, slot.encryptionBits) || !ReadExactly(file, slot.keyNumbers) ||
        !ReadExactly(file, slot.ranEntries)) {
        return false;
    }
    slot.zoneAdd = zoneBytes[0];
    slot.homeByte = zoneBytes[1];
    return true;
}

// A stored conventional zone that the image can take: its header and records as its record
// count says, no more than a zone can hold.
bool IsLoadableZone(const CMerge::Slot& slot) {
    const std::vector<std::uint8_t>& bytes = slot.zoneBytes;
    // The size is checked first, so that the marker and the record count can be read from the
    // header without running past the end.
    if (bytes.size() < CZoneManage::kHeaderSize) {
        return false;
    }
    const std::uint8_t records = bytes[kRecordCountField];
    // The record count has to agree in three places: within the zone's limit, equal to the merge
    // header's count, and matching the length. A zone with 3 records must be exactly kHeaderSize
    // plus three times kConvRecordSize bytes long.
    return bytes[CZoneManage::kHeaderMarker] == CZoneManage::kConvMarker &&
           records <= CZoneManage::kMaxConvChannels && records == slot.recordCount &&
           bytes.size() == CZoneManage::kHeaderSize + CZoneManage::kConvRecordSize * records;
}

// Encryption bits, key numbers and RAN entries start as 0xFF rather than zero; the other fields
// keep the defaults of the type. ReadSection starts from such slots too, so a slot without a body
// looks the same after a load as after Clear.
CMerge::Slot EmptySlot() {
    CMerge::Slot slot;
    slot.encryptionBits.fill(kEmptyEntry);
    slot.keyNumbers.fill(kEmptyEntry);
    slot.ranEntries.fill(kEmptyEntry);
    return slot;
}

}  // namespace

CMerge& CMerge::Instance() {
    return ProcessObjects::Current().Get<CMerge>();
}

CMerge::CMerge() {
    Clear();
}

void CMerge::Clear() {
    // Zero in either map means no assignment. The numbers count from 1: a take map value of 5 at
    // index 2 brings image zone index 4 into slot index 2, and a put map value of 3 at index 4
    // sends that slot back to zone index 4.
    slots_.fill(EmptySlot());
    takeMap_.fill(0);
    putMap_.fill(0);
}

// ---- Taking zones from the image and putting them back.

int CMerge::CopyFromImage() {
    CLuZoneManage& zones = Zones();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        const int take = takeMap_[i];
        if (take == 0) {
            continue;  // the slot keeps what it holds
        }
        const int zone = take - 1;
        slot.repeaterCount = 0;
        slot.failsoftCount = 0;
        slot.gpsCount = 0;
        // The code may be -1 here, but TakeZone returns false for such a kind, so the cast to a
        // byte below only ever sees a real code.
        const int kindCode = KindCodeOfZoneKind(zones.GetZoneKind(zone));
        if (!TakeZone(zone, slot)) {
            continue;  // an absent zone empties the slot
        }
        slot.kindCode = static_cast<std::uint8_t>(kindCode);
        ReadCounts(slot);
    }
    return 0;
}

int CMerge::CopyImageZone(int zone, ZoneCopyElement& element) {
    // The element is reset first, so an absent zone gives an empty element and the result 0, and
    // nothing of an earlier copy stays in it.
    element = ZoneCopyElement{};
    if (TakeZone(zone, element)) {
        element.zoneKind = static_cast<std::uint8_t>(Zones().GetZoneKind(zone));
    }
    return element.IsEmpty() ? 0 : 1;
}

// Copies an image zone into a slot or a copy element without changing the image. The target's zone
// bytes are cleared before anything is checked, so a false result leaves it empty. The kind is
// left to the caller, because a slot keeps a kind code and an element keeps the zone kind itself.
template <class Zone>
bool CMerge::TakeZone(int zone, Zone& target) {
    CLuZoneManage& zones = Zones();
    target.zoneBytes.clear();
    const std::size_t size = zones.GetZoneSize(zone);
    const int zoneKind = zones.GetZoneKind(zone);
    if (size == 0 || KindCodeOfZoneKind(zoneKind) < 0) {
        return false;
    }
    const std::size_t start = zones.GetZoneStartOffset(zone);
    const auto& image = CMemory::Instance().Edit().main;
    target.zoneBytes.assign(image.begin() + static_cast<std::ptrdiff_t>(start),
                            image.begin() + static_cast<std::ptrdiff_t>(start + size));
    target.zoneAdd =
        GetBit(Common(CZoneManage::kZoneAddMap, CZoneManage::kZoneAddMapSize), zone) ? 1 : 0;
    target.homeByte = Common(CZoneManage::kHomeChannelTable,
                             CZoneManage::kHomeChannelTableSize)[static_cast<std::size_t>(zone)];
    std::ranges::copy(Common(CZoneManage::kZoneScanListMatrix +
                                 static_cast<std::size_t>(zone) * CZoneManage::kScanListRowSize,
                             kScanRowSize),
                      target.scanRow.begin());
    ForEachPresentRecord(zone, zoneKind, [&target](std::size_t entry, int global) {
        TakeChannelEntries(target, entry, global);
    });
    return true;
}

// Works through the image zones in ascending order and stops at the first that does not fit; the
// zones put before it stay in the image. A zone with no valid slot number is left alone, whereas
// one assigned to an empty slot is removed.
int CMerge::CopyToImage() {
    for (int zone = 0; zone < kZoneCount; ++zone) {
        const int slotNumber = putMap_[static_cast<std::size_t>(zone)];
        if (slotNumber < 1 || slotNumber > kSlotCount) {
            continue;
        }
        const Slot& slot = slots_[static_cast<std::size_t>(slotNumber - 1)];
        if (const int result = PutZone(slot, ZoneKindOfCode(slot.kindCode), zone);
            result != kCopyDone) {
            return result;
        }
    }
    return kCopyDone;
}

int CMerge::PasteImageZone(const ZoneCopyElement& element, int zone) {
    // An element already holds the zone kind, so it needs no conversion from a kind code as a slot
    // does.
    return PutZone(element, element.zoneKind, zone);
}

// Replaces an image zone by the source, or removes it when the source is empty. The bytes of the
// zone being replaced count as room: with 100 bytes free and 300 in the old zone, a source of 400
// bytes fits and one of 401 is refused.
template <class Zone>
int CMerge::PutZone(const Zone& source, int zoneKind, int zone) {
    CLuZoneManage& zones = Zones();
    // The room and the record total are checked before the zone goes, so that a zone that does
    // not fit keeps its data.
    if (zones.GetFreeHeapSize() + zones.GetZoneSize(zone) < source.zoneBytes.size()) {
        return kCopyNoRoom;
    }
    const int added = source.IsEmpty() || source.zoneBytes.size() <= kRecordCountField
                          ? 0
                          : source.zoneBytes[kRecordCountField];
    // Only the net change counts towards the limit: with 500 records in the image, a zone of 20
    // replacing one of 30 is checked as 490. When nothing is added, nothing is taken off either.
    const int removed = added != 0 ? RecordCountOf(zone) : 0;
    if (zones.GetTotalRecordCount() + added - removed > CZoneManage::kMaxTotalRecords) {
        return kCopyTotalLimit;
    }
    // From here on the old zone is gone, so both refusals have to come before this line. It is
    // marked absent before PutZoneBytes asks where the new bytes are to start.
    zones.ResetZone(zone, CZoneManage::kKindNone);
    zones.SetZoneOffset(zone, CZoneManage::kAbsentZoneOffset);
    if (!source.IsEmpty()) {
        PutZoneBytes(source, zoneKind, zone);  // an empty one leaves the image zone removed
    }
    return kCopyDone;
}

// Does the writing for PutZone, which must have checked the room and removed the old zone first.
template <class Zone>
void CMerge::PutZoneBytes(const Zone& source, int zoneKind, int zone) {
    CLuZoneManage& zones = Zones();
    const std::size_t size = source.zoneBytes.size();
    const std::size_t offset = zones.GetZoneStartOffset(zone);
    if (zones.MakeHeapRoom(zone, offset, size, true) != CZoneManage::kDone) {
        return;
    }
    // PutZone left the zone marked absent; the offset makes it present again before its header is
    // asked for below.
    zones.SetZoneOffset(zone, static_cast<std::uint16_t>(offset));
    auto& image = CMemory::Instance().Edit().main;
    std::ranges::copy(source.zoneBytes, image.begin() + static_cast<std::ptrdiff_t>(offset));

    std::span<std::uint8_t> header;
    if (zoneKind == CZoneManage::kKindTrunk) {
        header = zones.GetTrunkZoneHeader(zone);
    } else if (zoneKind == CZoneManage::kKindLu) {
        header = zones.GetLuZoneHeader(zone);
    } else {
        header = zones.GetConvZoneHeader(zone);
    }
    if (!header.empty()) {
        // The copied bytes still carry the number of the zone they came from. The header counts
        // from 1, so a zone put at index 6 gets the number 7.
        header[CZoneManage::kHeaderNumber] = static_cast<std::uint8_t>(zone + 1);
    }
    if (zoneKind == CZoneManage::kKindLu) {
        CleanUpLuZone(zones, zone);
    }

    SetBit(Common(CZoneManage::kZoneAddMap, CZoneManage::kZoneAddMapSize), zone,
           source.zoneAdd != 0);
    Common(CZoneManage::kHomeChannelTable,
           CZoneManage::kHomeChannelTableSize)[static_cast<std::size_t>(zone)] = source.homeByte;
    std::ranges::copy(source.scanRow,
                      Common(CZoneManage::kZoneScanListMatrix +
                                 static_cast<std::size_t>(zone) * CZoneManage::kScanListRowSize,
                             kScanRowSize)
                          .begin());
    // The global indexes depend on which records the image holds, so the numbering is renewed
    // after the zone bytes are in and before the entries are filed by it. In another order the
    // entries would land at the indexes of other channels.
    zones.RenumberChannels();
    ForEachPresentRecord(zone, zoneKind, [&source](std::size_t entry, int global) {
        PutChannelEntries(source, entry, global);
    });
    // Comes last, when the zone bytes and the per-channel entries, key numbers among them, are
    // both in the image to be checked.
    CleanUpMergedZone(zone);
}

void CMerge::CleanUpMergedZone(int zone) {
    CleanUpZone(Zones(), zone);
}

bool CMerge::HasConvOrTrunkAssigned() const {
    return std::ranges::any_of(putMap_, [this](int slotNumber) {
        if (slotNumber < 1 || slotNumber > kSlotCount) {
            return false;
        }
        const Slot& slot = slots_[static_cast<std::size_t>(slotNumber - 1)];
        // The emptiness test is needed beside the kind: DeleteZones clears only the zone bytes, so
        // an emptied slot can still show the kind code of its former zone.
        return !slot.IsEmpty() &&
               (slot.kindCode == kKindCodeConv || slot.kindCode == kKindCodeTrunk);
    });
}

int CMerge::DeleteZones(int first, int last) {
    // Slot numbers count from 1 and are cut to the store: first 0 and last 2 empties slots 1 and
    // 2, and a first above the last empties none. The maps are not touched, so an image zone
    // assigned to an emptied slot is removed by CopyToImage.
    for (int number = std::max(first, 1); number <= std::min(last, kSlotCount); ++number) {
        slots_[static_cast<std::size_t>(number - 1)].zoneBytes.clear();
    }
    return 1;
}

// ---- The zone merge screen's rows.

int CMerge::GetZoneNumberText(int row, int which, std::string& text) const {
    text.clear();
    // A row or map that does not exist gives the same answer as a row without an assignment: 0 and
    // an empty text.
    int number = 0;
    if (which == kTakeMap && row >= 0 && row < kSlotCount) {
        number = takeMap_[static_cast<std::size_t>(row)];
    } else if (which == kPutMap && row >= 0 && row < kZoneCount) {
        number = putMap_[static_cast<std::size_t>(row)];
    }
    if (number != 0) {
        text = std::to_string(number);
    }
    return number;
}

int CMerge::SetZoneNumberText(std::string text, int row, int which) {
    if (text.size() > kZoneNumberEditLength) {
        text.resize(kZoneNumberEditLength);
    }
    // Each map holds numbers of the other side: the take map has a row for each slot and holds
    // zone numbers, the put map the reverse. So the limit is the zone count for the first and the
    // slot count for the second.
    const int maximum = which == kTakeMap ? kZoneCount : kSlotCount;
    // Empty text is the way to remove an assignment, so it is turned into 0 before the clamping.
    const int number = text.empty() ? 0 : CCommon::ClampIntText(text, maximum, 1, 1);
    if (which == kTakeMap && row >= 0 && row < kSlotCount) {
        takeMap_[static_cast<std::size_t>(row)] = number;
    } else if (which == kPutMap && row >= 0 && row < kZoneCount) {
        putMap_[static_cast<std::size_t>(row)] = number;
    }
    return 1;
}

int CMerge::GetSlotText(int slotIndex, int column, std::string& text) const {
    if (slotIndex < 0 || slotIndex >= kSlotCount) {
        return 1;
    }
    const Slot& slot = slots_[static_cast<std::size_t>(slotIndex)];
    // Used for the name column only; there a slot of another kind, or one too short to hold a
    // name, leaves the text as the caller passed it. The same holds for an unknown column or slot.
    const bool knownKind = slot.kindCode == kKindCodeConv || slot.kindCode == kKindCodeTrunk ||
                           slot.kindCode == kKindCodeLu;
    if (column == 0) {
        if (slot.IsEmpty()) {
            text = CLanguage::Instance().GetText(kEmptySlotText);
        } else if (slot.kindCode == kKindCodeConv) {
            text = CLanguage::Instance().GetText(kConvSlotText);
        } else if (slot.kindCode == kKindCodeTrunk) {
            text = CLanguage::Instance().GetText(kTrunkSlotText);
        } else if (slot.kindCode == kKindCodeLu) {
            text = CLanguage::Instance().GetText(kLuSlotText);
        }
    } else if (column == 1) {
        if (slot.IsEmpty()) {
            text.clear();
        } else if (knownKind && slot.zoneBytes.size() >= kZoneNameField + kZoneNameLength) {
            // The name field is taken at its full fixed length, with whatever padding the zone
            // bytes hold.
            text.assign(slot.zoneBytes.begin() + kZoneNameField,
                        slot.zoneBytes.begin() + kZoneNameField + kZoneNameLength);
        }
    }
    return 1;
}

// ---- Copy and paste of store rows.

int CMerge::CopyZones(int first, int last, ZoneCopyBuffer& buffer) const {
    ClearZoneCopy(buffer);
    std::size_t element = 0;
    for (int number = std::max(first, 1); number <= std::min(last, kSlotCount); ++number) {
        if (element >= buffer.size()) {
            break;
        }
        const Slot& slot = slots_[static_cast<std::size_t>(number - 1)];
        // An empty slot uses up an element too, which keeps the gaps in place: copying slots 3 to
        // 5 with slot 4 empty fills elements 0 and 2 and leaves element 1 empty.
        ZoneCopyElement& copy = buffer[element++];
        if (slot.IsEmpty()) {
            continue;
        }
        copy.zoneBytes = slot.zoneBytes;
        copy.zoneAdd = slot.zoneAdd;
        copy.zoneKind = static_cast<std::uint8_t>(ZoneKindOfCode(slot.kindCode));
        copy.homeByte = slot.homeByte;
        copy.scanRow = slot.scanRow;
        // No more entries are copied than the kind can have records or the arrays can hold; those
        // beyond keep the element's defaults.
        const auto entries = static_cast<std::size_t>(std::min<int>(
            CZoneManage::GetMaxRecordCount(copy.zoneKind), static_cast<int>(kChannelEntries)));
        const auto copyEntries = [entries](const auto& from, auto& to) {
            std::copy_n(from.begin(), entries, to.begin());
        };
        copyEntries(slot.scanAdd, copy.scanAdd);
        copyEntries(slot.scramblerBits, copy.scramblerBits);
        copyEntries(slot.scramblerCodes, copy.scramblerCodes);
        copyEntries(slot.keyNumbers, copy.keyNumbers);
        copyEntries(slot.encryptionBits, copy.encryptionBits);
        std::copy_n(slot.ranEntries.begin(), entries * kRanEntrySize, copy.ranEntries.begin());
    }
    return 1;
}

int CMerge::PasteZones(int sourceFirst, int sourceLast, int targetFirst, int /*targetLast*/,
                       const ZoneCopyBuffer& buffer) {
    // The number of rows comes from the source range alone. Source rows 3 to 5 pasted at row 10 go
    // to slot indexes 9, 10 and 11; rows that fall outside the store are dropped, while the others
    // still go in.
    const int count = sourceLast - sourceFirst + 1;
    for (int j = 0; j < count && static_cast<std::size_t>(j) < buffer.size(); ++j) {
        const int slotIndex = targetFirst - 1 + j;
        if (slotIndex >= kSlotCount) {
            break;
        }
        if (slotIndex < 0) {
            continue;
        }
        Slot& slot = slots_[static_cast<std::size_t>(slotIndex)];
        const ZoneCopyElement& copy = buffer[static_cast<std::size_t>(j)];
        // Cleared before the element is looked at, so pasting an empty element empties the slot.
        slot.zoneBytes.clear();
        if (copy.IsEmpty()) {
            continue;
        }
        slot.zoneBytes = copy.zoneBytes;
        if (const int kindCode = KindCodeOfZoneKind(copy.zoneKind); kindCode >= 0) {
            slot.kindCode = static_cast<std::uint8_t>(kindCode);
        }
        slot.zoneAdd = copy.zoneAdd;
        // ReadCounts works from the zone bytes and the kind code, so both are set above it.
        ReadCounts(slot);
        slot.homeByte = copy.homeByte;
        slot.scanRow = copy.scanRow;
        slot.scanAdd = copy.scanAdd;
        slot.scramblerBits = copy.scramblerBits;
        slot.scramblerCodes = copy.scramblerCodes;
        slot.encryptionBits = copy.encryptionBits;
        slot.keyNumbers = copy.keyNumbers;
        slot.ranEntries = copy.ranEntries;
    }
    return 1;
}

void CMerge::ClearZoneCopy(ZoneCopyBuffer& buffer) {
    buffer.fill(ZoneCopyElement{});
}

// ---- The merge section of a source file.

bool CMerge::CanBeReadBack() const {
    // Tells beforehand whether ReadSection would accept the kinds in the store, as it refuses a
    // section with a zone of another kind. WriteSection does not ask this itself.
    return std::ranges::all_of(
        slots_, [](const Slot& slot) { return slot.IsEmpty() || slot.kindCode == kKindCodeConv; });
}

int CMerge::WriteSection(QIODevice& file) const {
    std::array<std::uint8_t, kMergeHeaderSize> header{};
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        // The size is two bytes, low byte first, so slot index 3 has its size at offset 6. A size
        // of 0 tells the reader that no body follows for that slot.
        byteorder::WriteLe16(header, kSizesOffset + 2 * i,
                             static_cast<std::uint16_t>(slot.zoneBytes.size()));
        header[kKindCodesOffset + i] = slot.kindCode;
        header[kRecordCountsOffset + i] = slot.recordCount;
        header[kRepeaterCountsOffset + i] = slot.repeaterCount;
        header[kFailsoftCountsOffset + i] = slot.failsoftCount;
        header[kGpsCountsOffset + i] = slot.gpsCount;
    }
    std::ranges::copy(kDataVersion, header.begin() + kVersionOffset);
    if (!WriteAll(file, header) || !WriteAll(file, kMarker)) {
        return 0;
    }
    for (const Slot& slot : slots_) {
        // Bodies follow one another in slot order without padding for empty slots. A failure
        // returns 0 with whatever was written before it already in the file.
        if (!slot.IsEmpty() && !WriteSlotBody(file, slot)) {
            return 0;
        }
    }
    return 1;
}

int CMerge::ReadSection(QIODevice& file) {
    std::array<std::uint8_t, kMergeHeaderSize> header{};
    std::array<std::uint8_t, kMarker.size()> marker{};
    if (!ReadExactly(file, header) || !ReadExactly(file, marker) || marker != kMarker) {
        return kReadBadSection;
    }
    std::array<Slot, kSlotCount> loaded;
    loaded.fill(EmptySlot());
    // The kinds are looked at for the whole header before the version and before any body, so a
    // section that has both an unsupported kind and another version is reported as
    // kReadUnloadableZone.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const std::uint16_t size = byteorder::ReadLe16(header, kSizesOffset + 2 * i);
        if (size != 0 && header[kKindCodesOffset + i] != kKindCodeConv) {
            return kReadUnloadableZone;
        }
    }
    // Only the first byte of the version is compared; when it differs, no body is read.
    if (header[kVersionOffset] != kDataVersion[0]) {
        return kReadNewerVersion;
    }
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        Slot& slot = loaded[i];
        slot.kindCode = header[kKindCodesOffset + i];
        slot.recordCount = header[kRecordCountsOffset + i];
        slot.repeaterCount = header[kRepeaterCountsOffset + i];
        slot.failsoftCount = header[kFailsoftCountsOffset + i];
        slot.gpsCount = header[kGpsCountsOffset + i];
        const std::uint16_t size = byteorder::ReadLe16(header, kSizesOffset + 2 * i);
        // A size no zone can have is refused before anything is read or allocated for it.
        if (size > CZoneManage::kZoneHeapSize) {
            return kReadBadSection;
        }
        // The slot has no body in the file, so the next body read belongs to the next slot with a
        // size.
        if (size == 0) {
            continue;
        }
        // Sets how many zone bytes ReadSlotBody reads; IsLoadableZone then checks that size
        // against the record count.
        slot.zoneBytes.resize(size);
        if (!ReadSlotBody(file, slot) || !IsLoadableZone(slot)) {
            return kReadBadSection;
        }
    }
    // The store changes only when the whole section was good.
    Clear();
    // Clear has also zeroed both maps, so assignments made before the load do not point at the new
    // slots.
    slots_ = std::move(loaded);
    return kReadOk;
}
