/*
 * Keeps the zones of the radio image packed one behind the other in a heap, with a table of 16-bit
 * offsets that says where each begins. ScanLayout derives kinds, sizes and global record numbers
 * from the table and the headers, and the queries and searches work from that result. Changes open
 * or close a gap in the heap, which also shifts the offsets of the later zones, and then correct
 * the count in the zone's header. Side tables hold per-channel settings by global record index, so
 * inserting, copying or removing records has to keep them in step. RenumberChannels then refreshes
 * the first global number kept in the headers.
 */
#include "model/ZoneManage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// Reference pairs (zone + 1, channel + 1) held by other settings.
constexpr std::size_t kKeyPairsEnd = 0x41C;   // the key pairs end with a sixth one

// Choices stored in channel records.
constexpr std::uint8_t kBclNxdnDefault = '0';

// Mode word (+60) and flags word (+62) of a channel record.
constexpr std::uint16_t kMuteHoldBit = 1u << 1;
// InitChannelRecord clears both fields, then puts 3 or 1 into bits 8 to 11, which gives 0x0300 for
// wide and 0x0100 for narrow.
constexpr std::uint16_t kWideNarrowMask = 0x0F00;
constexpr std::uint16_t kNxdnSpacingMask = 0xF000;
constexpr int kWideNarrowShift = 8;
constexpr std::uint16_t kWideNarrowWide = 3;
constexpr std::uint16_t kWideNarrowNarrow = 1;

// Conventional zone header byte +44 of a new zone: the signalling flag and the "off" values of
// the Scan List and BCL Override fields; the audio and decode bits cleared.
constexpr std::uint8_t kConvFlagsNewZone = 0x80 | 0x40 | 0x20;
constexpr std::uint16_t kNewZoneTot = 60;

// Trunking zone header of a new zone.
constexpr std::uint8_t kNewScanWeight = 1;
constexpr std::uint16_t kNewDataDelay = 15;
constexpr std::uint16_t kNewTotDispatch = 60;
constexpr std::uint16_t kNewTotTelephone = 180;
constexpr std::uint8_t kNewHomeRepeater = 1;
constexpr std::uint16_t kTrunkSpacingBits = 0x0003;
// A header fresh from MakeHeapRoom has its flags at 0xFFFF; clearing bits 6, 8 and 9 (0x0340)
// leaves 0xFCBF, with the spacing bits and the repeater bit set.
constexpr std::uint16_t kTrunkNewClearedBits = (1u << 6) | (1u << 8) | (1u << 9);
constexpr std::uint16_t kTrunkZoneRepeaterBit = 1u << 11;

// Channel labels.
constexpr int kCallChannel = 14;
// These limits are compared with channel numbers counted from 0, while the labels show numbers
// counted from 1: channel 30 is labelled CHS1 and channel 99 is labelled C100.
constexpr int kFirstChsChannel = 30;
constexpr int kFirstLongLabelChannel = 99;

// "%d"-style number texts with a fixed format of our own.
template <class... Args>
std::string Format(const char* format, Args... args) {
    // The finished text has to fit 31 characters, because snprintf reports the full length even
    // when it cuts the text. A negative length, which reports an error, gives an empty text.
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, args...);
    return std::string(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// The field is zeroed first so that a shorter name leaves nothing of the old one behind it. A name
// as long as the field fills it without a closing NUL, and a longer one is cut at the field's
// size.
void WriteName(std::span<std::uint8_t> field, std::string_view name) {
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    const std::size_t length = std::min(field.size(), name.size());
    std::copy_n(name.begin(), length, field.begin());
}

}  // namespace

// The object fetched is the derived CLuZoneManage, so callers that hold the base reference work
// with that one.
CZoneManage& CZoneManage::Instance() {
    return ProcessObjects::Current().Get<CLuZoneManage>();
}

// ---- Image access.

CZoneManage::CZoneManage() : memory_(CMemory::Instance()) {}

// The span is writable although the method is const: constness covers the manager's own members,
// not the image it points into.
std::span<std::uint8_t> CZoneManage::Image() const {
    return memory_.Edit().main;
}

const CMemory::SectionPointers& CZoneManage::Sections() const {
    return memory_.Sections();
}

// The size is compared with what is left behind the offset instead of adding the two, so a large
// offset cannot wrap around. With a block of 100 bytes, offset 96 and size 8, only 4 bytes are
// left and the result is empty. Callers treat the empty span as a table that is not there.
std::span<std::uint8_t> CZoneManage::BlockField(std::span<std::uint8_t> block, std::size_t offset,
                                                std::size_t size) {
    if (block.size() < offset || block.size() - offset < size) {
        return {};
    }
    return block.subspan(offset, size);
}

std::span<std::uint8_t> CZoneManage::CommonTable(std::size_t offset, std::size_t size) const {
    return BlockField(Sections().CommonArea, offset, size);
}

std::span<std::uint8_t> CZoneManage::ChannelSideTable(std::size_t offset, std::size_t size) const {
    return BlockField(Sections().ChannelSideArea, offset, size);
}

std::span<std::uint8_t> CZoneManage::RecordAt(std::size_t offset, std::size_t size) const {
    return BlockField(Image(), offset, size);
}

// Size of one record in the list that follows the header; a trunking zone's repeaters have their
// own size and are not covered. A result of 0 marks a kind without records, which InsertChannel
// and CopyChannel refuse and GlobalIndexOfRecord must skip before it divides.
std::size_t CZoneManage::RecordSize(int kind) {
    switch (kind) {
        case kKindTrunk:
            return kGidRecordSize;
        case kKindConv:
            return kConvRecordSize;
        case kKindLu:
            return kLuRecordSize;
        default:
            return 0;
    }
}

// Returns the raw table entry, two bytes per zone, so zone 3 is read 6 bytes into the table. The
// entry is not checked against the packing; ReadLayout does that.
std::uint16_t CZoneManage::GetZoneOffset(int zone) const {
    if (!IsValidZone(zone)) {
        return kAbsentZoneOffset;
    }
    return ReadLe16(Image(), kZoneOffsetTableOffset + 2 * static_cast<std::size_t>(zone));
}

void CZoneManage::SetZoneOffset(int zone, std::uint16_t offset) {
    if (IsValidZone(zone)) {
        WriteLe16(Image(), kZoneOffsetTableOffset + 2 * static_cast<std::size_t>(zone), offset);
    }
}

// Finds the header from the table entry alone, with no more than a bounds check. SetZoneMarker
// needs this because a zone just made has no valid marker yet, and the layout would give it no
// kind.
std::span<std::uint8_t> CZoneManage::RawZoneHeader(int zone) const {
    const std::uint16_t offset = GetZoneOffset(zone);
    if (offset == kAbsentZoneOffset || offset < kZoneHeapStart ||
        offset + kHeaderSize > kZoneHeapEnd) {
        return {};
    }
    return Image().subspan(offset, kHeaderSize);
}

// ---- The layout.

// The layout follows from the offset table and the headers the scan reads, nothing else, and
// the manager asks for it many times per change (every field an import stores, every zone a
// clean-up visits), so the last scan is kept and reused while those bytes are unchanged. The
// screens and the link write the image directly, without telling the manager, so the bytes are
// compared on every call.
const CZoneManage::ZoneLayout& CZoneManage::ScanLayout() const {
    const std::span<const std::uint8_t> image = Image();
    if (!IsLayoutSourceUnchanged(image)) {
        lastLayout_.layout = ReadLayout(lastLayout_);
        lastLayout_.valid = true;
    }
    // The reference points at the kept layout, which a later scan overwrites. Code that goes on
    // using the layout while it changes the image must hold a copy, as InsertChannel and
    // MakeHeapRoom do.
    return lastLayout_.layout;
}

// Compares the offset table and the headers kept by the last scan with the image. Record contents
// are left out, so editing a channel's fields does not cause a new scan, while a changed count,
// marker or offset does.
bool CZoneManage::IsLayoutSourceUnchanged(std::span<const std::uint8_t> image) const {
    const ScannedLayout& last = lastLayout_;
    const auto same = [image](std::size_t offset, std::span<const std::uint8_t> kept) {
        return std::memcmp(image.subspan(offset, kept.size()).data(), kept.data(), kept.size()) == 0;
    };
    if (!last.valid || !same(kZoneOffsetTableOffset, last.offsetTable)) {
        return false;
    }
    for (int index = 0; index < last.headerCount; ++index) {
        if (!same(last.headerOffsets[index], last.headers[index])) {
            return false;
        }
    }
    return true;
}

// Walks the zones in order with a cursor that stands where the next zone must begin, and saves the
// bytes it relies on in the source, for IsLayoutSourceUnchanged to compare later.
CZoneManage::ZoneLayout CZoneManage::ReadLayout(ScannedLayout& source) const {
    ZoneLayout layout;
    const std::span<std::uint8_t> image = Image();
    std::ranges::copy(image.subspan(kZoneOffsetTableOffset, kMaxZones * 2),
                      source.offsetTable.begin());
    source.headerCount = 0;
    std::size_t cursor = kZoneHeapStart;
    int records = 0;
    for (int zone = 0; zone < kMaxZones; ++zone) {
        // Set for absent zones too: it is the place where a new zone with this number would have
        // to go, and the global index its first record would get.
        layout.starts[zone] = cursor;
        layout.firstGlobal[zone] = records;
        const std::uint16_t entry =
            ReadLe16(image, kZoneOffsetTableOffset + 2 * static_cast<std::size_t>(zone));
        // Only a zone that lies exactly where the packing puts it is taken; anything else is a
        // damaged table and the zone counts as absent.
        if (entry == kAbsentZoneOffset || entry != cursor || cursor + kHeaderSize > kZoneHeapEnd) {
            continue;
        }
        const std::span<const std::uint8_t> header = image.subspan(cursor, kHeaderSize);
        // The header is saved before its counts are judged. A zone rejected below is therefore
        // still compared on the next call, and correcting its count brings on a new scan.
        source.headerOffsets[source.headerCount] = cursor;
        std::ranges::copy(header, source.headers[source.headerCount].begin());
        ++source.headerCount;
        ZonePlace place;
        place.offset = cursor;
        switch (header[kHeaderMarker]) {
            case kConvMarker:
                place.kind = kKindConv;
                place.records = CountByte(header[kHeaderRecordCount]);
                // A rejected zone leaves the cursor where it was. A later zone then counts only if
                // its entry points to this same place, so zones lying behind the rejected one read
                // as absent as well.
                if (place.records > kMaxConvChannels) {
                    continue;
                }
                place.size =
                    kHeaderSize + kConvRecordSize * static_cast<std::size_t>(place.records);
                break;
            case kTrunkMarker:
                place.kind = kKindTrunk;
                place.records = CountByte(header[kHeaderRecordCount]);
                place.repeaters = CountByte(header[kHeaderRepeaterCount]);
                if (place.records > kMaxTrunkRecords || place.repeaters > kMaxRepeaters) {
                    continue;
                }
                // The group records come first and the repeater records follow them directly;
                // FindRepeater and FindRepeaterInsertOffset rely on that order.
                place.size = kHeaderSize +
                             kGidRecordSize * static_cast<std::size_t>(place.records) +
                             kRepeaterRecordSize * static_cast<std::size_t>(place.repeaters);
                break;
            case kLuMarker:
                place.kind = kKindLu;
                place.records = CountByte(header[kHeaderRecordCount]);
                if (place.records > kMaxTrunkRecords) {
                    continue;
                }
                place.size = kHeaderSize + kLuRecordSize * static_cast<std::size_t>(place.records) +
                             GetNumberListSize(zone) + GetGpsChannelListSize(zone);
                break;
            default:
                // An unknown kind has no size of its own.
                place.kind = kKindNone;
                // The zone is still marked present below, so its header and marker can be read,
                // but its kind stays kKindNone and the record searches find nothing in it.
                break;
        }
        // The cursor is at most the heap's end here, as the header was found to fit, so the
        // subtraction cannot wrap. A zone whose records would run past the end counts as absent.
        if (place.size > kZoneHeapEnd - cursor) {
            continue;
        }
        place.present = true;
        layout.zones[zone] = place;
        cursor += place.size;
        records += place.records;
    }
    // With the last accepted zone passed, the cursor is the first free byte of the heap.
    layout.end = cursor;
    layout.totalRecords = records;
    return layout;
}

// A negative kind accepts a zone of whatever kind; otherwise a zone of another kind gives an empty
// span, just like an absent one. The span points into the image, so it shows the wrong bytes once
// an earlier zone grows or shrinks.
std::span<std::uint8_t> CZoneManage::ZoneHeader(int zone, int kind) const {
    if (!IsValidZone(zone)) {
        return {};
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (!place.present || (kind >= 0 && place.kind != kind)) {
        return {};
    }
    return Image().subspan(place.offset, kHeaderSize);
}

// ---- Queries.

int CZoneManage::GetZoneKind(int zone) const {
    return IsValidZone(zone) ? ScanLayout().zones[zone].kind : kKindNone;
}

bool CZoneManage::IsZonePresent(int zone) const {
    return IsValidZone(zone) && ScanLayout().zones[zone].present;
}

int CZoneManage::GetZoneMarker(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone);
    return header.empty() ? kNoneByte : header[kHeaderMarker];
}

std::size_t CZoneManage::GetZoneSize(int zone) const {
    return IsValidZone(zone) ? ScanLayout().zones[zone].size : 0;
}

// For an absent zone this is where it would be inserted. A negative number gives the start of the
// heap and a number past the last zone gives the end of the used part.
std::size_t CZoneManage::GetZoneStartOffset(int zone) const {
    if (zone < 0) {
        return kZoneHeapStart;
    }
    const ZoneLayout layout = ScanLayout();
    return zone < kMaxZones ? layout.starts[zone] : layout.end;
}

std::size_t CZoneManage::GetFreeHeapSize() const {
    return kZoneHeapEnd - ScanLayout().end;
}

// A result of -1 means the zone is absent or of another kind, which callers can tell apart from 0,
// a conventional zone without channels. GetGidCount and GetRepeaterCount answer in the same way
// for trunking zones.
int CZoneManage::GetConvChannelCount(int zone) const {
    const ZonePlace place = IsValidZone(zone) ? ScanLayout().zones[zone] : ZonePlace{};
    return place.kind == kKindConv ? place.records : -1;
}

int CZoneManage::GetGidCount(int zone) const {
    const ZonePlace place = IsValidZone(zone) ? ScanLayout().zones[zone] : ZonePlace{};
    return place.kind == kKindTrunk ? place.records : -1;
}

int CZoneManage::GetRepeaterCount(int zone) const {
    const ZonePlace place = IsValidZone(zone) ? ScanLayout().zones[zone] : ZonePlace{};
    return place.kind == kKindTrunk ? place.repeaters : -1;
}

int CZoneManage::GetTotalConvChannelCount() const {
    const ZoneLayout layout = ScanLayout();
    int total = 0;
    for (const ZonePlace& place : layout.zones) {
        total += place.kind == kKindConv ? place.records : 0;
    }
    return total;
}

int CZoneManage::GetTotalRecordCount() const {
    return ScanLayout().totalRecords;
}

int CZoneManage::GetTrunkZoneCount() const {
    const ZoneLayout layout = ScanLayout();
    return static_cast<int>(std::count_if(layout.zones.begin(), layout.zones.end(),
                                          [](const ZonePlace& p) { return p.kind == kKindTrunk; }));
}

// Returns the image offset of the record, not its position in the zone, and it goes stale as soon
// as the heap moves. Numbers count from 0 but are stored from 1, so channel 0 is found by a stored
// 1. The search works for the records of each kind, since the step follows from the zone's kind.
std::size_t CZoneManage::FindChannel(int zone, int number) const {
    if (!IsValidZone(zone) || number < 0 || number >= kNoneByte) {
        return kNoOffset;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    const std::size_t step = RecordSize(place.kind);
    const std::span<const std::uint8_t> image = Image();
    for (int position = 0; position < place.records; ++position) {
        const std::size_t offset =
            place.offset + kHeaderSize + step * static_cast<std::size_t>(position);
        if (image[offset + kRecordNumber] == number + 1) {
            return offset;
        }
    }
    return kNoOffset;
}

std::size_t CZoneManage::FindRepeater(int zone, int number) const {
    if (!IsValidZone(zone) || number < 0 || number >= kNoneByte) {
        return kNoOffset;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (place.kind != kKindTrunk) {
        return kNoOffset;
    }
    // Repeaters begin behind the group records, so this start moves whenever a group record is
    // added or removed.
    const std::size_t first =
        place.offset + kHeaderSize + kGidRecordSize * static_cast<std::size_t>(place.records);
    const std::span<const std::uint8_t> image = Image();
    for (int position = 0; position < place.repeaters; ++position) {
        const std::size_t offset = first + kRepeaterRecordSize * static_cast<std::size_t>(position);
        if (image[offset + kRecordNumber] == number + 1) {
            return offset;
        }
    }
    return kNoOffset;
}

// Channel -1 stands for the zone itself.
bool CZoneManage::IsChannelPresent(int zone, int channel) const {
    return channel == -1 ? IsZonePresent(zone) : FindChannel(zone, channel) != kNoOffset;
}

std::span<std::uint8_t> CZoneManage::GetConvZoneHeader(int zone) {
    return ZoneHeader(zone, kKindConv);
}

std::span<std::uint8_t> CZoneManage::GetTrunkZoneHeader(int zone) {
    return ZoneHeader(zone, kKindTrunk);
}

std::span<std::uint8_t> CZoneManage::GetRepeaterRecord(int zone, int number) {
    const std::size_t offset = FindRepeater(zone, number);
    return offset == kNoOffset ? std::span<std::uint8_t>{} : RecordAt(offset, kRepeaterRecordSize);
}

// Turns a position in the zone into a channel number, the reverse of searching by number.
// Positions can differ from numbers because unused numbers take no room: with stored numbers 1, 2
// and 5, position 2 gives channel 4.
int CZoneManage::GetRecordNumberAt(int kind, int zone, int position) const {
    if (!IsValidZone(zone)) {
        return -1;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (place.kind != kind || kind == kKindNone || position < 0 || position >= place.records) {
        return -1;
    }
    const std::uint8_t stored =
        Image()[place.offset + kHeaderSize + RecordSize(kind) * static_cast<std::size_t>(position)];
    return stored == kNoneByte ? -1 : stored - 1;
}

// The global index counts the records of the earlier zones and then the position within this one.
// If the earlier zones hold 3 records, the second record here has index 3 + 1 = 4. This is the
// index that the per-channel side tables use.
int CZoneManage::GetGlobalChannelIndex(int zone, int number) const {
    if (!IsValidZone(zone)) {
        return -1;
    }
    const ZoneLayout layout = ScanLayout();
    const ZonePlace place = layout.zones[zone];
    const std::size_t step = RecordSize(place.kind);
    const std::span<const std::uint8_t> image = Image();
    for (int position = 0; position < place.records; ++position) {
        const std::size_t offset =
            place.offset + kHeaderSize + step * static_cast<std::size_t>(position);
        if (image[offset + kRecordNumber] == number + 1) {
            return layout.firstGlobal[zone] + position;
        }
    }
    return -1;
}

// Works back from an image offset to the global index. The offset must be exactly the start of a
// channel, group or LU record; one inside a record, in a header or at a repeater gives -1.
int CZoneManage::GlobalIndexOfRecord(std::size_t offset) const {
    const ZoneLayout layout = ScanLayout();
    for (int zone = 0; zone < kMaxZones; ++zone) {
        const ZonePlace& place = layout.zones[zone];
        const std::size_t step = RecordSize(place.kind);
        const std::size_t first = place.offset + kHeaderSize;
        if (step == 0 || offset < first) {
            continue;
        }
        const std::size_t position = (offset - first) / step;
        // For a zone that ends before the offset the position comes out at or above its record
        // count, so the loop goes on to the next zone.
        if ((offset - first) % step == 0 && position < static_cast<std::size_t>(place.records)) {
            return layout.firstGlobal[zone] + static_cast<int>(position);
        }
    }
    return -1;
}

// The subtype is the upper half of its header byte, so a conventional zone gives 0 to 15. An
// absent zone gives 0xFF0F, which lies outside that range.
int CZoneManage::GetZoneSubtype(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone);
    if (header.empty()) {
        return 0xFF0F;
    }
    return GetZoneKind(zone) == kKindConv ? header[kHeaderSubtype] >> 4 : kNoSubtype;
}

// Below 0x40 means that the upper half of the byte, the subtype, is 0 to 3.
bool CZoneManage::HasConvZoneSubtype(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    return !header.empty() && header[kHeaderSubtype] < 0x40;
}

// An absent zone has no kind and gives false here as well as in HasConvZoneSubtype, so the two are
// not opposites.
bool CZoneManage::IsNonSubtypeZone(int zone) const {
    const int kind = GetZoneKind(zone);
    return kind == kKindTrunk || kind == kKindLu ||
           (kind == kKindConv && !HasConvZoneSubtype(zone));
}

int CZoneManage::GetMaxRecordCount(int kind) {
    switch (kind) {
        case kKindTrunk:
        case kKindLu:
            return kMaxTrunkRecords;
        case kKindConv:
            return kMaxConvChannels;
        default:
            return 0;
    }
}

// The limit can depend on the radio model for conventional zones. InsertChannel and CopyChannel
// check against GetMaxRecordCount instead, so a caller that wants the model's limit has to ask for
// it here.
int CZoneManage::GetRecordLimit(int kind) const {
    if (kind == kKindConv) {
        return Model().HasJapaneseChannelLabels() ? kJapaneseLabelChannelLimit : kMaxConvChannels;
    }
    return GetMaxRecordCount(kind);
}

// ---- Heap gaps.

int CZoneManage::MakeHeapRoom(int zone, std::size_t offset, std::size_t size,
                              bool countsTowardLimit) {
    // Opens a gap at the offset by moving the rest of the heap up, then raises the table entries
    // of the zones above. The given zone's own entry stays as it is. Until the caller has updated
    // that zone's header or entry, the layout does not account for the gap and the later zones
    // read as absent.
    const ZoneLayout layout = ScanLayout();
    // With at least this much free at the end, the bytes pushed out by the move are unused ones
    // and no zone loses data.
    if (kZoneHeapEnd - layout.end < size) {
        return kRefused;
    }
    if (size == 0) {
        return kNotDone;
    }
    if (countsTowardLimit && layout.totalRecords >= kMaxTotalRecords) {
        return kTotalLimitReached;
    }
    if (!IsValidZone(zone) || offset < kZoneHeapStart || offset > kZoneHeapEnd - size) {
        return kRefused;
    }
    const std::span<std::uint8_t> image = Image();
    const auto at = [&image](std::size_t index) {
        return image.begin() + static_cast<std::ptrdiff_t>(index);
    };
    // The two ranges overlap and the target lies higher, so the copy must run from the end; from
    // the front it would overwrite bytes that have yet to be moved.
    std::copy_backward(at(offset), at(kZoneHeapEnd - size), at(kZoneHeapEnd));
    // New headers and records therefore start with their fields at 0xFF, the value for none, and
    // the Init methods set just the fields that need something else.
    std::fill(at(offset), at(offset + size), kNoneByte);
    for (int above = zone + 1; above < kMaxZones; ++above) {
        const std::size_t field = kZoneOffsetTableOffset + 2 * static_cast<std::size_t>(above);
        const std::uint16_t entry = ReadLe16(image, field);
        if (entry != kAbsentZoneOffset) {
            WriteLe16(image, field, static_cast<std::uint16_t>(entry + size));
        }
    }
    return kDone;
}

// The counterpart of MakeHeapRoom: closes the gap, fills the freed end of the heap with 0xFF and
// lowers the entries of the zones above. The caller must correct the count or the entry of the
// zone that lost the bytes.
int CZoneManage::RemoveHeapBytes(int zone, std::size_t offset, std::size_t size) {
    if (size == 0 || !IsValidZone(zone) || offset < kZoneHeapStart || offset > kZoneHeapEnd ||
        size > kZoneHeapEnd - offset) {
        return kNotDone;
    }
    const std::span<std::uint8_t> image = Image();
    const auto at = [&image](std::size_t index) {
        return image.begin() + static_cast<std::ptrdiff_t>(index);
    };
    // The target lies lower than the source here, so copying from the front is right for the
    // overlapping ranges.
    std::copy(at(offset + size), at(kZoneHeapEnd), at(offset));
    std::fill(at(kZoneHeapEnd - size), at(kZoneHeapEnd), kNoneByte);
    for (int above = zone + 1; above < kMaxZones; ++above) {
        const std::size_t field = kZoneOffsetTableOffset + 2 * static_cast<std::size_t>(above);
        const std::uint16_t entry = ReadLe16(image, field);
        if (entry != kAbsentZoneOffset) {
            WriteLe16(image, field, static_cast<std::uint16_t>(entry - size));
        }
    }
    return kDone;
}

// Records are kept in ascending order of their numbers, and the result is the first record with a
// higher one. With stored numbers 1, 2 and 5, inserting channel 2 (stored as 3) gives the offset
// of the third record. When none is higher, the offset is just behind the last record.
std::size_t CZoneManage::FindChannelInsertOffset(int zone, int number) const {
    if (!IsValidZone(zone)) {
        return kNoOffset;
    }
    const ZoneLayout layout = ScanLayout();
    const ZonePlace place = layout.zones[zone];
    if (place.kind == kKindNone) {
        return layout.starts[zone];
    }
    const std::size_t step = RecordSize(place.kind);
    const std::span<const std::uint8_t> image = Image();
    std::size_t offset = place.offset + kHeaderSize;
    for (int position = 0; position < place.records; ++position, offset += step) {
        if (image[offset + kRecordNumber] > number + 1) {
            break;
        }
    }
    return offset;
}

// Searches in the same way as FindChannelInsertOffset, but in the repeater records that follow the
// groups.
std::size_t CZoneManage::FindRepeaterInsertOffset(int zone, int number) const {
    if (!IsValidZone(zone)) {
        return kNoOffset;
    }
    const ZoneLayout layout = ScanLayout();
    const ZonePlace place = layout.zones[zone];
    if (place.kind != kKindTrunk) {
        return layout.starts[zone];
    }
    const std::span<const std::uint8_t> image = Image();
    std::size_t offset =
        place.offset + kHeaderSize + kGidRecordSize * static_cast<std::size_t>(place.records);
    for (int position = 0; position < place.repeaters; ++position, offset += kRepeaterRecordSize) {
        if (image[offset + kRecordNumber] > number + 1) {
            break;
        }
    }
    return offset;
}

// ---- Records.

int CZoneManage::InsertChannel(int zone, int number) {
    // All checks come before the first change, so a refused insert leaves the image untouched.
    // After that the order matters: gap, count, number, defaults, renumbering, and last the side
    // tables.
    if (!IsValidZone(zone)) {
        return kRefused;
    }
    const ZoneLayout layout = ScanLayout();
    const ZonePlace place = layout.zones[zone];
    const std::size_t size = RecordSize(place.kind);
    if (size == 0) {
        return kRefused;
    }
    if (kZoneHeapEnd - layout.end < size) {
        return kNotDone;
    }
    if (place.records >= GetMaxRecordCount(place.kind)) {
        return kRefused;
    }
    // A number outside the zone's range or one that is already used would break the order and
    // the uniqueness of the record numbers that everything else relies on.
    if (number < 0 || number >= GetMaxRecordCount(place.kind) ||
        FindChannel(zone, number) != kNoOffset) {
        return kRefused;
    }
    const std::size_t offset = FindChannelInsertOffset(zone, number);
    const int result = MakeHeapRoom(zone, offset, size, true);
    if (result != kDone) {
        return result;
    }
    const std::span<std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
    // The count has to go up before the layout is asked for again. Until then the zone measures
    // one record less than the space it takes, the next entry does not match the packing, and the
    // later zones would read as absent.
    header[kHeaderRecordCount] = static_cast<std::uint8_t>(place.records + 1);
    const std::span<std::uint8_t> record = Image().subspan(offset, size);
    // Set before the Init calls below, since the default names are built from the record's number.
    record[kRecordNumber] = static_cast<std::uint8_t>(number + 1);
    switch (place.kind) {
        case kKindTrunk:
            InitGidName(record);
            break;
        case kKindConv:
            InitChannelRecord(zone, record);
            break;
        default:
            InitLuRecord(zone, number);
            break;
    }
    RenumberChannels();
    // The side tables need a new entry at the global index of the new record, which pushes the
    // entries of the channels behind it up by one. Without this, those channels would take over
    // their neighbour's settings.
    const int index = GetGlobalChannelIndex(zone, number);
    const std::uint8_t scramblerCode = place.kind == kKindLu ? kNoneByte : kDefaultScramblerCode;
    InsertByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), index, scramblerCode);
    InsertBit(CommonTable(kVoiceScramblerMap, kChannelBitMapSize), index, true);
    // A set bit stands for off in these maps, so a new channel starts with Scan Add on, and with
    // voice scrambler and encryption off.
    InsertBit(CommonTable(kScanAddMap, kChannelBitMapSize), index, false);
    InsertBit(ChannelSideTable(kEncryptionMap, kChannelBitMapSize), index, true);
    InsertByte(ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize), index, kMultiKeyNone);
    InsertDword(CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize), index, kNoneDword);
    return kDone;
}

int CZoneManage::InsertRepeater(int zone, int number) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty()) {
        return kNotDone;
    }
    // A count of 0xFF means none and has to become 0 before it is tested against the limit and
    // raised.
    if (header[kHeaderRepeaterCount] == kNoneByte) {
        header[kHeaderRepeaterCount] = 0;
    }
    const int count = header[kHeaderRepeaterCount];
    if (count >= kMaxRepeaters || number < 0 || number >= kMaxRepeaters ||
        FindRepeater(zone, number) != kNoOffset) {
        return kNotDone;
    }
    const std::size_t offset = FindRepeaterInsertOffset(zone, number);
    // Repeaters do not count toward the total of records, and they have no global index, so
    // neither renumbering nor side table entries follow.
    const int result = MakeHeapRoom(zone, offset, kRepeaterRecordSize, false);
    if (result == kDone) {
        header[kHeaderRepeaterCount] = static_cast<std::uint8_t>(count + 1);
        Image()[offset + kRecordNumber] = static_cast<std::uint8_t>(number + 1);
    }
    return result;
}

int CZoneManage::DeleteRepeater(int zone, int number) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (header.empty() || CountByte(header[kHeaderRepeaterCount]) == 0) {
        return kRefused;
    }
    const std::size_t offset = FindRepeater(zone, number);
    if (offset == kNoOffset) {
        return kRefused;
    }
    // The count goes down only once the bytes are gone, so that count and size stay in step.
    if (RemoveHeapBytes(zone, offset, kRepeaterRecordSize) == kDone) {
        header[kHeaderRepeaterCount] =
            static_cast<std::uint8_t>(CountByte(header[kHeaderRepeaterCount]) - 1);
    }
    return kDone;
}

// Duplicates a record within its zone under a free number, together with its side table entries.
// The target must not be in use yet, since numbers are unique within a zone; copying a channel
// onto itself does nothing and counts as done.
int CZoneManage::CopyChannel(int zone, int source, int target) {
    if (source == target) {
        return kDone;
    }
    if (!IsValidZone(zone)) {
        return kRefused;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    const std::size_t size = RecordSize(place.kind);
    if (size == 0) {
        return kRefused;
    }
    // The copy needs a source, and a free number in the zone's range to go to.
    if (FindChannel(zone, source) == kNoOffset || target < 0 ||
        target >= GetMaxRecordCount(place.kind) || FindChannel(zone, target) != kNoOffset) {
        return kRefused;
    }
    const std::size_t offset = FindChannelInsertOffset(zone, target);
    const int result = MakeHeapRoom(zone, offset, size, true);
    if (result == kTotalLimitReached) {
        return kTotalLimitReached;
    }
    if (result != kDone) {
        return kNotDone;
    }
    const std::span<std::uint8_t> image = Image();
    image[place.offset + kHeaderRecordCount] = static_cast<std::uint8_t>(place.records + 1);
    // The source is looked up again because the gap may have moved it: copying channel 5 to
    // channel 2 opens the gap in front of channel 5 and shifts it up by one record. The count
    // raised above lets this search reach the last record.
    const std::size_t from = FindChannel(zone, source);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(from), size,
                image.begin() + static_cast<std::ptrdiff_t>(offset));
    // The copy brought the source's number along, and leaving it would put two records with the
    // same number into the zone.
    image[offset + kRecordNumber] = static_cast<std::uint8_t>(target + 1);
    RenumberChannels();
    CopyChannelSideEntries(zone, source, target);
    return kDone;
}

// Stores in each zone's header the global number of its first record, counted from 1. Zones with
// 3, 2 and 4 records get 1, 4 and 6. It has to run after each change in the number of records,
// since such a change shifts the later zones.
void CZoneManage::RenumberChannels() {
    const ZoneLayout layout = ScanLayout();
    const std::span<std::uint8_t> image = Image();
    int running = 0;
    for (const ZonePlace& place : layout.zones) {
        if (place.kind == kKindNone) {
            continue;
        }
        const std::span<std::uint8_t> header = image.subspan(place.offset, kHeaderSize);
        // A zone whose count is still none keeps the 0 that its header was given when it was made.
        if (header[kHeaderRecordCount] != kNoneByte) {
            WriteLe16(header, kHeaderFirstGlobal, static_cast<std::uint16_t>(running + 1));
        }
        running += place.records;
    }
}

// Changing the marker changes the record size and with it the length the layout gives the zone, so
// it belongs on a zone that has no records yet.
int CZoneManage::SetZoneMarker(int zone, std::uint8_t marker) {
    const std::span<std::uint8_t> header = RawZoneHeader(zone);
    if (header.empty()) {
        return 0;
    }
    header[kHeaderMarker] = marker;
    return 1;
}

// ---- Zones.

int CZoneManage::ResetZone(int zone, int newKind) {
    // Removes whatever the zone holds and, unless the new kind is kKindNone, makes an empty zone
    // of that kind in its place. The old zone goes first, so a refusal further down leaves the
    // zone absent and does not bring the old one back.
    if (!IsValidZone(zone)) {
        return kRefused;
    }
    // References and side table entries are removed while the zone is still in the layout, because
    // the global indexes of its records can be worked out only as long as its place and count are
    // known.
    RemoveZoneReferences(zone);
    ClearDataZoneReferences(zone, true);
    ClearEmergencyZoneReferences(zone);
    ClearZoneSettingRefs(zone);
    RemoveScanAddEntries(zone);
    RemoveScramblerEntries(zone);
    RemoveEncryptionEntries(zone);
    RemoveRanEntries(zone);

    // Copied before the entry is cleared, since afterwards the layout no longer knows where the
    // zone's bytes are or how many there are.
    const ZonePlace place = ScanLayout().zones[zone];
    SetZoneOffset(zone, kAbsentZoneOffset);
    if (place.present) {
        RemoveHeapBytes(zone, place.offset, place.size);
    }
    OnZoneRemoved();
    // The records of the later zones moved down in the global numbering even when a new zone
    // takes this one's place.
    RenumberChannels();
    const std::span<std::uint8_t> zoneAdd = CommonTable(kZoneAddMap, kZoneAddMapSize);
    if (!zoneAdd.empty()) {
        SetMapBit(zoneAdd, zone, true);
    }
    RemoveZoneFromScanLists(zone);
    const std::span<std::uint8_t> home = CommonTable(kHomeChannelTable, kHomeChannelTableSize);
    if (!home.empty()) {
        home[static_cast<std::size_t>(zone)] = kNoneByte;
    }

    if (newKind == kKindNone) {
        return kDone;
    }
    // Indexed by the kind, so the order of the markers must follow the kind numbers. The range
    // check below keeps the filler in the first place from being used.
    static constexpr std::array<std::uint8_t, 4> kMarkers{0, kTrunkMarker, kConvMarker, kLuMarker};
    if (newKind < kKindTrunk || newKind > kKindLu) {
        return kNotDone;
    }
    if (GetFreeHeapSize() < kHeaderSize) {
        return kRefused;
    }
    // The zone is absent now, so this is the place behind the zones before it, the one spot where
    // the layout will accept it.
    const std::size_t start = GetZoneStartOffset(zone);
    // A new zone counts toward the limit like a record: when the total is reached already, no zone
    // can be made.
    const int result = MakeHeapRoom(zone, start, kHeaderSize, true);
    if (result != kDone) {
        return result;
    }
    // The entry comes first because SetZoneMarker finds the header through it. The marker must be
    // in place before the Init calls, which ask for the header by kind and do nothing when they
    // get an empty one.
    SetZoneOffset(zone, static_cast<std::uint16_t>(start));
    SetZoneMarker(zone, kMarkers[static_cast<std::size_t>(newKind)]);
    if (!zoneAdd.empty()) {
        SetMapBit(zoneAdd, zone, false);
    }
    switch (newKind) {
        case kKindTrunk:
            InitTrunkZone(zone);
            break;
        case kKindConv:
            InitConvZone(zone);
            break;
        default:
            InitLuZone(zone);
            break;
    }
    return kDone;
}

// Returns -1 when the zone has this kind already, 1 to go ahead and 0 when the user cancels. An
// absent zone is not asked about, as there is nothing to lose.
int CZoneManage::ConfirmZoneKindChange(int zone, int kind) {
    if (GetZoneKind(zone) == kind) {
        return -1;
    }
    if (!IsZonePresent(zone)) {
        return 1;
    }
    const std::string text =
        FillText(Text(kZoneKindChangeText), {std::to_string(zone + 1)});
    // The second button, Cancel, is the default, so pressing Enter by mistake does not throw the
    // zone away.
    const int answer = CMessage::Instance().ShowWarningText(
        GetOwnerWindow(), text, CMessage::kWarningQuestionCaption,
        msgbox::kOkCancel | msgbox::kDefaultButton2);
    return answer == msgbox::kIdCancel ? 0 : 1;
}

// Returns 0 when the zone was removed and 1 when it was left alone, which includes an invalid
// zone, a zone of another kind and one that still has records.
int CZoneManage::RemoveZoneIfEmpty(int zone, int kind) {
    if (!IsValidZone(zone)) {
        return 1;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (place.present && place.kind == kind && kind != kKindNone && place.records == 0) {
        ResetZone(zone, kKindNone);
        return 0;
    }
    return 1;
}

void CZoneManage::ClearAllZones() {
    const std::span<std::uint8_t> image = Image();
    // One fill runs from the offset table to the end of the heap, so the entries and the zones
    // they point to go together.
    std::fill_n(image.begin() + kZoneOffsetTableOffset, kZoneHeapEnd - kZoneOffsetTableOffset,
                kNoneByte);
    // A side table that its section is too small to hold comes as an empty span, and filling that
    // does nothing.
    const auto clear = [](std::span<std::uint8_t> table) {
        std::fill(table.begin(), table.end(), kNoneByte);
    };
    clear(CommonTable(kScanAddMap, kChannelBitMapSize));
    clear(CommonTable(kVoiceScramblerMap, kChannelBitMapSize));
    clear(ChannelSideTable(kEncryptionMap, kChannelBitMapSize));
    clear(CommonTable(kZoneAddMap, kZoneAddMapSize));
    clear(CommonTable(kZoneScanListMatrix, kScanListRowSize * kMaxZones));
    clear(CommonTable(kHomeChannelTable, kHomeChannelTableSize));
    clear(CommonTable(kScramblerCodeTable, kChannelByteTableSize));
    clear(ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize));
    clear(CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize));
    CMerge::Instance().Clear();
    ClearZoneReferencesAll();
}

void CZoneManage::ClearZoneReferencesAll() {
    const CMemory::SectionPointers& sections = Sections();
    const auto clear = [](std::span<std::uint8_t> field) {
        std::fill(field.begin(), field.end(), kNoneByte);
    };
    clear(CommonTable(kScanPriority1Pair, 2 * kPairSize));
    // Cleared as one range from the first key pair to the end of the sixth, so whatever lies
    // between the pairs is set to 0xFF too.
    clear(CommonTable(kKeyChannelPairs.front(), kKeyPairsEnd - kKeyChannelPairs.front()));
    clear(CommonTable(kFixedKeyPair, kPairSize));
    clear(BlockField(sections.KeyBlock, kKeyBlockPair, kPairSize));
    clear(BlockField(sections.EmergencyBlock, kEmergencyPair, kPairSize));
    clear(BlockField(sections.FeatureBlock, kFeaturePair, kPairSize));
    clear(BlockField(sections.FeatureBlock, kFeaturePresetPair, kPairSize));
}

void CZoneManage::InitConvZone(int zone) {
    const std::span<std::uint8_t> header = GetConvZoneHeader(zone);
    if (!header.empty()) {
        InitConvZoneHeader(zone, header);
        InitZoneScanList(zone);
    }
}

void CZoneManage::InitTrunkZone(int zone) {
    const std::span<std::uint8_t> header = GetTrunkZoneHeader(zone);
    if (!header.empty()) {
        InitTrunkZoneHeader(zone, header);
        InitZoneScanList(zone);
    }
}

// Sets the defaults of a conventional header. Fields not named here keep what they hold, which is
// 0xFF in a header just made by ResetZone.
void CZoneManage::InitConvZoneHeader(int zone, std::span<std::uint8_t> header) const {
    if (header.size() < kHeaderSize) {
        return;
    }
    header[kHeaderNumber] = static_cast<std::uint8_t>(zone + 1);
    // The marker stays conventional whatever kind the Zone Information screen has chosen last:
    // any other marker would change the size the heap holds for this zone.
    header[kHeaderMarker] = kConvMarker;
    WriteLe16(header, kHeaderFirstGlobal, 0);
    // None means that the zone has no channel yet; InsertChannel replaces it with a real count.
    header[kHeaderRecordCount] = kNoneByte;
    // The subtype goes into the upper half of the byte and the signalling type into the lower,
    // matching the shift by 4 in GetZoneSubtype: subtype 2 gives 0x20 plus the type.
    header[kHeaderSubtype] =
        static_cast<std::uint8_t>((currentZoneSubtype_ << 4) | kSignallingTypeNone);
    header[kConvFlags] = kConvFlagsNewZone;
    WriteName(header.subspan(kHeaderName, kNameLength),
              CFullWidthText::Convert(Format("%3d", zone + 1)));
    WriteLe16(header, kConvTot, kNewZoneTot);
    WriteLe16(header, kConvTotPreAlert, kNoneWord);
    WriteLe16(header, kConvTotRekey, kNoneWord);
    WriteLe16(header, kConvTotReset, kNoneWord);
}

void CZoneManage::InitTrunkZoneHeader(int zone, std::span<std::uint8_t> header) const {
    if (header.size() < kHeaderSize) {
        return;
    }
    header[kHeaderNumber] = static_cast<std::uint8_t>(zone + 1);
    header[kHeaderMarker] = kTrunkMarker;
    WriteLe16(header, kHeaderFirstGlobal, 0);
    header[kHeaderRecordCount] = kNoneByte;
    // Set to a plain 0, unlike the record count, which starts as none; InsertRepeater accepts
    // either.
    header[kHeaderRepeaterCount] = 0;
    WriteName(header.subspan(kHeaderName, kNameLength), Format("%3d", zone + 1));
    header[kTrunkScanWeight] = kNewScanWeight;
    WriteLe16(header, kTrunkDataDelay, kNewDataDelay);
    WriteLe16(header, kTrunkTotDispatch, kNewTotDispatch);
    WriteLe16(header, kTrunkTotTelephone, kNewTotTelephone);
    header[kTrunkHomeRepeater] = kNewHomeRepeater;
    // Reads the word back and changes just the bits with a default, so the other flags keep their
    // values.
    std::uint16_t flags = ReadLe16(header, kTrunkFlags);
    flags = static_cast<std::uint16_t>((flags | kTrunkSpacingBits | kTrunkZoneRepeaterBit) &
                                       ~kTrunkNewClearedBits);
    WriteLe16(header, kTrunkFlags, flags);
}

// The number must be in the record already: a stored 5 gives the name "    GR   5".
void CZoneManage::InitGidName(std::span<std::uint8_t> record) {
    if (record.size() < kGidName + kNameLength) {
        return;
    }
    WriteName(record.subspan(kGidName, kNameLength), Format("    GR %3d", record[kRecordNumber]));
}

// Builds the default name from the record's number and also zeroes the name field, but leaves
// storing the text to the caller. Channel 0 gives "CH 1" and channel 98 gives "CH99", before
// conversion to full width.
std::string CZoneManage::FormatChannelLabel(std::span<std::uint8_t> record) const {
    if (record.size() < kConvRecordSize) {
        return {};
    }
    std::fill_n(record.begin() + kChannelName, kNameLength, std::uint8_t{0});
    const int number = record[kRecordNumber] - 1;
    std::string label;
    // Tested first, so from channel 99 on the shorter prefix is used on models with Japanese
    // labels too; it keeps the label at four characters.
    if (number >= kFirstLongLabelChannel) {
        label = Format("C%3d", number + 1);
    } else if (Model().HasJapaneseChannelLabels() && number == kCallChannel) {
        label = "\x8C\xC4\x8F\x6F" + Format("%2d", kCallChannel + 1);  // the call channel
    } else if (Model().HasJapaneseChannelLabels() && number >= kFirstChsChannel) {
        label = Format("CHS%d", number - kFirstChsChannel + 1);
    } else {
        label = Format("CH%2d", number + 1);
    }
    return CFullWidthText::Convert(label);
}

void CZoneManage::InitChannelRecord(int zone, std::span<std::uint8_t> record) {
    if (record.size() < kConvRecordSize) {
        return;
    }
    WriteName(record.subspan(kChannelName, kNameLength), FormatChannelLabel(record));

    const int subtype = GetZoneSubtype(zone);
    const bool analog = Model().HasAnalogChannelDefault() || subtype == 0 || subtype == 1;
    // Both bits are cleared for every channel and set again only for an analog one, so a channel
    // in a zone of subtype 2 or higher has them at 0 unless the model defaults to analog.
    std::uint16_t mode = ModeWord(record) & ~(kChannelTypeMask | kTransmitModeBit);
    if (analog) {
        mode |= kChannelTypeAnalog | kTransmitModeBit;
    }
    WriteLe16(record, kChannelModeWord, static_cast<std::uint16_t>(mode));

    const std::uint16_t wideNarrow = Model().HasWideChannelDefault() || Model().IsVhfBand()
                                         ? kWideNarrowWide
                                         : kWideNarrowNarrow;
    std::uint16_t flags =
        ReadLe16(record, kChannelFlagsWord) & ~(kWideNarrowMask | kNxdnSpacingMask);
    flags |= static_cast<std::uint16_t>(wideNarrow << kWideNarrowShift);
    // Stored before the next call, which works on the record itself and not on this local word.
    WriteLe16(record, kChannelFlagsWord, flags);
    UpdateChannelSpacingBits(record);

    if (Model().HasNxdnChannelDefaults()) {
        record[kChannelNxdnBcl] = Model().HasJapaneseChannelLabels() ? kBclNxdnDefault : kNoneByte;
        // Read from the record again, because the local copy does not hold what
        // UpdateChannelSpacingBits may have changed.
        WriteLe16(record, kChannelFlagsWord,
                  static_cast<std::uint16_t>(ReadLe16(record, kChannelFlagsWord) & ~kMuteHoldBit));
    }
}

// Makes the zone for the first value typed into it, within the heap and the record limit; the
// refusals are shown when messages are wanted.
int CZoneManage::CreateZoneForEntry(int zone, int kind, bool showMessages) {
    if (GetTotalRecordCount() >= kMaxTotalRecords) {
        if (showMessages) {
            ShowTotalLimitMessage(GetOwnerWindow());
        }
        return kTotalLimitReached;
    }
    // A zone that has this kind already and a change the user cancelled both end here with kDone,
    // so the result alone does not tell a caller that a new zone was made.
    if (ConfirmZoneKindChange(zone, kind) != 1) {
        return kDone;
    }
    const int result = ResetZone(zone, kind);
    if (result == kRefused || result == kTotalLimitReached) {
        if (showMessages) {
            result == kRefused ? ShowNoSpaceMessage(GetOwnerWindow())
                               : ShowTotalLimitMessage(GetOwnerWindow());
        }
        return result;
    }
    return kDone;
}
