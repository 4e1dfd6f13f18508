#include "model/ZoneManage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "files/Merge.h"
#include "model/FullWidthText.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "platform/ByteOrder.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/Frequency.h"
#include "ui/Language.h"
#include "ui/Message.h"
#include "ui/NetFrequency.h"
#include "views/features/EmerView.h"
#include "views/features/EncryptionView.h"
#include "views/features/FeatureViewConventional.h"

using byteorder::ReadLe16;
using byteorder::ReadLe32;
using byteorder::WriteLe16;
using byteorder::WriteLe32;
using zone_field_bits::MapBit;
using zone_field_bits::SetMapBit;

namespace {

constexpr std::uint8_t kNoneByte = 0xFF;
constexpr std::uint16_t kNoneWord = 0xFFFF;
constexpr std::uint32_t kNoneDword = 0xFFFFFFFF;
constexpr std::size_t kPairSize = 2;

// Reference pairs (zone + 1, channel + 1) held by other settings.
constexpr std::size_t kScanPriority1Pair = 0x406;  // CommonArea
constexpr std::size_t kScanPriority2Pair = 0x408;
constexpr std::array<std::size_t, 5> kKeyChannelPairs{0x410, 0x412, 0x414, 0x416, 0x418};
constexpr std::size_t kKeyPairsEnd = 0x41C;   // the key pairs end with a sixth one
constexpr std::size_t kFixedKeyPair = 0x452;  // CommonArea, mirrored in the KeyBlock
constexpr std::size_t kKeyBlockPair = 10;
constexpr std::size_t kEmergencyPair = 0;        // EmergencyBlock
constexpr std::size_t kFeaturePair = 100;        // FeatureBlock
constexpr std::size_t kFeaturePresetPair = 202;  // FeatureBlock, names a channel of zone 0

// Settings the rules read.
constexpr std::size_t kScanModeByte = 12;  // ScanBlock
constexpr std::uint8_t kScanModeZoneAdd = '1';
constexpr std::uint8_t kScanModeScanList = '2';
constexpr std::size_t kPttIdSettingByte = 65;  // FeatureBlock
constexpr std::uint8_t kPttIdSettingPaused = '2';
constexpr std::size_t kCommonPersistentGids = 106;  // SignallingBlock, eight words
constexpr int kPersistentGidCount = 8;

// ID lists: the directory's counts and the fields of a 32-byte record.
constexpr std::size_t kIdWordField = 18;
constexpr std::size_t kIdUsableField = 20;

// Choices stored in channel and GID records.
constexpr std::uint8_t kPttIdFromList = '3';
constexpr std::uint8_t kPttIdCode4 = '4';
constexpr std::uint8_t kOptionSignalling5 = '5';
constexpr std::uint8_t kUnitListKind = '0';
constexpr std::uint8_t kGroupListKind = '1';
constexpr std::uint8_t kBclNxdnDefault = '0';
constexpr int kSignallingTypeNone = 15;

// Mode word (+60) and flags word (+62) of a channel record.
constexpr std::uint16_t kChannelTypeMask = 0x0003;
constexpr std::uint16_t kTransmitModeBit = 1u << 2;
constexpr std::uint16_t kLoneWorkerBit = 1u << 3;
constexpr std::uint16_t kActivityDetectionBit = 1u << 5;
constexpr std::uint16_t kEmergencyBit = 1u << 7;
constexpr std::uint16_t kSpacingCopyMask = 0x0300;
constexpr std::uint16_t kSpacingCopyWide = 0x0100;
constexpr std::uint16_t kTransceiverBeatShiftBit = 1u << 13;
constexpr std::uint16_t kTvuBeatShiftBit = 1u << 14;
constexpr std::uint16_t kMuteHoldBit = 1u << 1;
constexpr std::uint16_t kWideNarrowMask = 0x0F00;
constexpr std::uint16_t kNxdnSpacingMask = 0xF000;
constexpr int kWideNarrowShift = 8;
constexpr std::uint16_t kWideNarrowWide = 3;
constexpr std::uint16_t kWideNarrowNarrow = 1;
constexpr int kNxdnSpacingCopyShift = 4;  // bits 12-13 down to 8-9

// Conventional zone header byte +44 of a new zone: the signalling flag and the "off" values of
// the Scan List and BCL Override fields; the audio and decode bits cleared.
constexpr std::uint8_t kConvFlagsNewZone = 0x80 | 0x40 | 0x20;
constexpr std::uint8_t kConvScanListOffBit = 0x20;
constexpr std::uint16_t kNewZoneTot = 60;

// Trunking zone header of a new zone.
constexpr std::uint8_t kNewScanWeight = 1;
constexpr std::uint16_t kNewDataDelay = 15;
constexpr std::uint16_t kNewTotDispatch = 60;
constexpr std::uint16_t kNewTotTelephone = 180;
constexpr std::uint8_t kNewHomeRepeater = 1;
constexpr std::uint16_t kTrunkSpacingBits = 0x0003;
constexpr std::uint16_t kTrunkNewClearedBits = (1u << 6) | (1u << 8) | (1u << 9);
constexpr std::uint16_t kTrunkZoneRepeaterBit = 1u << 11;
constexpr std::uint16_t kTrunkScanListBit = 1u << 2;

// Trunking zone fields whose enable rule depends on other values.
constexpr int kTrunkFieldDataGid = 4;
constexpr int kTrunkFieldZoneAdd = 12;
constexpr int kTrunkFieldScanList = 13;
constexpr int kTrunkFieldTable = 14;
constexpr int kTrunkFieldFirstFixIdAttribute = 24;
constexpr int kTrunkFieldLastFixIdAttribute = 29;
constexpr int kTrunkFieldFirstMobileAttribute = 28;
constexpr int kLuFieldScanTable = 10;

// Channel labels.
constexpr int kCallChannel = 14;
constexpr int kFirstChsChannel = 30;
constexpr int kFirstLongLabelChannel = 99;

// Channel fields of the setters used here.
constexpr int kFieldTypeEdit = 4;
constexpr int kFieldTypeCombo = 5;
constexpr int kFieldRxEdit = 2;
constexpr int kFieldTxEdit = 3;
constexpr int kFieldRxCombo = 6;
constexpr int kFieldTxCombo = 7;
constexpr std::size_t kMaxFrequencyText = 99;

// Range flags.
constexpr unsigned kRangeTransceiver = 1u << 0;
constexpr unsigned kRangeTvu = 1u << 1;
constexpr unsigned kRangeKeepTvu = 1u << 7;
constexpr int kTvuOptionType = 4;
constexpr int kBeatShiftTransceiver = 0;
constexpr int kBeatShiftTvu = 1;
constexpr std::uint16_t kBeatShiftVariantWord = 0x0800;

struct MhzRange {
    double low;
    double high;
};
constexpr std::array<MhzRange, 15> kTransceiverBeatShiftRanges{{
    {336.37, 336.40},
    {340.97, 341.01},
    {345.59, 345.61},
    {350.20, 350.22},
    {354.80, 354.83},
    {357.93, 357.96},
    {359.41, 359.44},
    {364.02, 364.05},
    {368.62, 368.66},
    {373.23, 373.27},
    {376.37, 376.39},
    {382.45, 382.48},
    {387.05, 387.09},
    {390.19, 390.22},
    {394.79, 394.83},
}};
constexpr std::array<MhzRange, 1> kTvuBeatShiftRanges{{{154.815, 154.845}}};

// The preset channels of the 351 MHz plan: the list's 35 entries into channels 0-34 of zone 0;
// channels from number 30 on are receive-only.
constexpr int kPresetZone = 0;
constexpr int kDigital351ListSize = 35;
constexpr int kFirstReceiveOnlyPreset = 30;

constexpr std::uint8_t kMultiKeyNone = 0xFF;
constexpr int kMaxKeyNumber = 16;
constexpr std::uint8_t kDefaultScramblerCode = 1;

std::int64_t WholeHz(double mhz) {
    return std::llround(mhz * 1e6);
}

bool IsRangeMember(std::int64_t hz, std::span<const MhzRange> ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [hz](const MhzRange& range) {
        return WholeHz(range.low) <= hz && hz <= WholeHz(range.high);
    });
}

// "%d"-style number texts with a fixed format of our own.
template <class... Args>
std::string Format(const char* format, Args... args) {
    std::array<char, 32> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, args...);
    return std::string(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// The language text used as a format with one number: its first "%d" takes the number. The
// text comes from a file, so it is never handed to printf.
std::string FormatWithNumber(std::string text, int number) {
    const std::size_t place = text.find("%d");
    if (place != std::string::npos) {
        text.replace(place, 2, std::to_string(number));
    }
    return text;
}

void WriteName(std::span<std::uint8_t> field, std::string_view name) {
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    const std::size_t length = std::min(field.size(), name.size());
    std::copy_n(name.begin(), length, field.begin());
}

int BitCount(std::span<const std::uint8_t> map) {
    return static_cast<int>(map.size() * 8);
}

// Drops the byte at the position; the freed last entry becomes empty.
void RemoveByteAt(std::span<std::uint8_t> table, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return;
    }
    std::copy(table.begin() + position + 1, table.end(), table.begin() + position);
    table.back() = kNoneByte;
}

void RemoveDwordAt(std::span<std::uint8_t> table, int position) {
    const auto count = static_cast<int>(table.size() / CZoneManage::kRanEntrySize);
    if (position < 0 || position >= count) {
        return;
    }
    const std::size_t from = static_cast<std::size_t>(position) * CZoneManage::kRanEntrySize;
    std::copy(table.begin() + static_cast<std::ptrdiff_t>(from + CZoneManage::kRanEntrySize),
              table.end(), table.begin() + static_cast<std::ptrdiff_t>(from));
    WriteLe32(table, table.size() - CZoneManage::kRanEntrySize, kNoneDword);
}

std::uint16_t ModeWord(std::span<const std::uint8_t> record) {
    return ReadLe16(record, CZoneManage::kChannelModeWord);
}

int ChannelType(std::span<const std::uint8_t> record) {
    return ModeWord(record) & kChannelTypeMask;
}

CRadioModel& Model() {
    return CRadioModel::Instance();
}

}  // namespace

CZoneManage& CZoneManage::Instance() {
    return ProcessObjects::Current().Get<CLuZoneManage>();
}

// ---- Image access.

CZoneManage::CZoneManage() : memory_(CMemory::Instance()) {}

std::span<std::uint8_t> CZoneManage::Image() const {
    return memory_.Edit().main;
}

const CMemory::SectionPointers& CZoneManage::Sections() const {
    return memory_.Sections();
}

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

std::span<std::uint8_t> CZoneManage::RawZoneHeader(int zone) const {
    const std::uint16_t offset = GetZoneOffset(zone);
    if (offset == kAbsentZoneOffset || offset < kZoneHeapStart ||
        offset + kHeaderSize > kZoneHeapEnd) {
        return {};
    }
    return Image().subspan(offset, kHeaderSize);
}

// ---- The layout.

CZoneManage::ZoneLayout CZoneManage::ScanLayout() const {
    ZoneLayout layout;
    const std::span<std::uint8_t> image = Image();
    std::size_t cursor = kZoneHeapStart;
    int records = 0;
    for (int zone = 0; zone < kMaxZones; ++zone) {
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
        ZonePlace place;
        place.offset = cursor;
        switch (header[kHeaderMarker]) {
            case kConvMarker:
                place.kind = kKindConv;
                place.records = CountByte(header[kHeaderRecordCount]);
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
                break;
        }
        if (place.size > kZoneHeapEnd - cursor) {
            continue;
        }
        place.present = true;
        layout.zones[zone] = place;
        cursor += place.size;
        records += place.records;
    }
    layout.end = cursor;
    layout.totalRecords = records;
    return layout;
}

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
        if ((offset - first) % step == 0 && position < static_cast<std::size_t>(place.records)) {
            return layout.firstGlobal[zone] + static_cast<int>(position);
        }
    }
    return -1;
}

int CZoneManage::GetZoneSubtype(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone);
    if (header.empty()) {
        return 0xFF0F;
    }
    return GetZoneKind(zone) == kKindConv ? header[kHeaderSubtype] >> 4 : kNoSubtype;
}

bool CZoneManage::HasConvZoneSubtype(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    return !header.empty() && header[kHeaderSubtype] < 0x40;
}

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

int CZoneManage::GetRecordLimit(int kind) const {
    if (kind == kKindConv) {
        return Model().HasJapaneseChannelLabels() ? kJapaneseLabelChannelLimit : kMaxConvChannels;
    }
    return GetMaxRecordCount(kind);
}

// ---- Heap gaps.

int CZoneManage::MakeHeapRoom(int zone, std::size_t offset, std::size_t size,
                              bool countsTowardLimit) {
    const ZoneLayout layout = ScanLayout();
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
    std::copy_backward(at(offset), at(kZoneHeapEnd - size), at(kZoneHeapEnd));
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

int CZoneManage::RemoveHeapBytes(int zone, std::size_t offset, std::size_t size) {
    if (size == 0 || !IsValidZone(zone) || offset < kZoneHeapStart || offset > kZoneHeapEnd ||
        size > kZoneHeapEnd - offset) {
        return kNotDone;
    }
    const std::span<std::uint8_t> image = Image();
    const auto at = [&image](std::size_t index) {
        return image.begin() + static_cast<std::ptrdiff_t>(index);
    };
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
    header[kHeaderRecordCount] = static_cast<std::uint8_t>(place.records + 1);
    const std::span<std::uint8_t> record = Image().subspan(offset, size);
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
    const int index = GetGlobalChannelIndex(zone, number);
    const std::uint8_t scramblerCode = place.kind == kKindLu ? kNoneByte : kDefaultScramblerCode;
    InsertByte(CommonTable(kScramblerCodeTable, kChannelByteTableSize), index, scramblerCode);
    InsertBit(CommonTable(kVoiceScramblerMap, kChannelBitMapSize), index, true);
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
    if (header[kHeaderRepeaterCount] == kNoneByte) {
        header[kHeaderRepeaterCount] = 0;
    }
    const int count = header[kHeaderRepeaterCount];
    if (count >= kMaxRepeaters || number < 0 || number >= kMaxRepeaters ||
        FindRepeater(zone, number) != kNoOffset) {
        return kNotDone;
    }
    const std::size_t offset = FindRepeaterInsertOffset(zone, number);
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
    if (RemoveHeapBytes(zone, offset, kRepeaterRecordSize) == kDone) {
        header[kHeaderRepeaterCount] =
            static_cast<std::uint8_t>(CountByte(header[kHeaderRepeaterCount]) - 1);
    }
    return kDone;
}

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
    const std::size_t from = FindChannel(zone, source);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(from), size,
                image.begin() + static_cast<std::ptrdiff_t>(offset));
    image[offset + kRecordNumber] = static_cast<std::uint8_t>(target + 1);
    RenumberChannels();
    CopyChannelSideEntries(zone, source, target);
    return kDone;
}

void CZoneManage::RenumberChannels() {
    const ZoneLayout layout = ScanLayout();
    const std::span<std::uint8_t> image = Image();
    int running = 0;
    for (const ZonePlace& place : layout.zones) {
        if (place.kind == kKindNone) {
            continue;
        }
        const std::span<std::uint8_t> header = image.subspan(place.offset, kHeaderSize);
        if (header[kHeaderRecordCount] != kNoneByte) {
            WriteLe16(header, kHeaderFirstGlobal, static_cast<std::uint16_t>(running + 1));
        }
        running += place.records;
    }
}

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
    if (!IsValidZone(zone)) {
        return kRefused;
    }
    RemoveZoneReferences(zone);
    ClearDataZoneReferences(zone, true);
    ClearEmergencyZoneReferences(zone);
    ClearZoneSettingRefs(zone);
    RemoveScanAddEntries(zone);
    RemoveScramblerEntries(zone);
    RemoveEncryptionEntries(zone);
    RemoveRanEntries(zone);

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
    static constexpr std::array<std::uint8_t, 4> kMarkers{0, kTrunkMarker, kConvMarker, kLuMarker};
    if (newKind < kKindTrunk || newKind > kKindLu) {
        return kNotDone;
    }
    if (GetFreeHeapSize() < kHeaderSize) {
        return kRefused;
    }
    const std::size_t start = GetZoneStartOffset(zone);
    const int result = MakeHeapRoom(zone, start, kHeaderSize, true);
    if (result != kDone) {
        return result;
    }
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

int CZoneManage::ConfirmZoneKindChange(int zone, int kind) {
    if (GetZoneKind(zone) == kind) {
        return -1;
    }
    if (!IsZonePresent(zone)) {
        return 1;
    }
    const std::string text =
        FormatWithNumber(CLanguage::Instance().GetText(kZoneKindChangeText), zone + 1);
    const int answer = CMessage::Instance().ShowWarningText(
        GetOwnerWindow(), text, CMessage::kWarningQuestionCaption,
        msgbox::kOkCancel | msgbox::kDefaultButton2);
    return answer == msgbox::kIdCancel ? 0 : 1;
}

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
    std::fill_n(image.begin() + kZoneOffsetTableOffset, kZoneHeapEnd - kZoneOffsetTableOffset,
                kNoneByte);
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

void CZoneManage::InitConvZoneHeader(int zone, std::span<std::uint8_t> header) const {
    if (header.size() < kHeaderSize) {
        return;
    }
    header[kHeaderNumber] = static_cast<std::uint8_t>(zone + 1);
    // The marker stays conventional whatever kind the Zone Information screen has chosen last:
    // any other marker would change the size the heap holds for this zone.
    header[kHeaderMarker] = kConvMarker;
    WriteLe16(header, kHeaderFirstGlobal, 0);
    header[kHeaderRecordCount] = kNoneByte;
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
    header[kHeaderRepeaterCount] = 0;
    WriteName(header.subspan(kHeaderName, kNameLength), Format("%3d", zone + 1));
    header[kTrunkScanWeight] = kNewScanWeight;
    WriteLe16(header, kTrunkDataDelay, kNewDataDelay);
    WriteLe16(header, kTrunkTotDispatch, kNewTotDispatch);
    WriteLe16(header, kTrunkTotTelephone, kNewTotTelephone);
    header[kTrunkHomeRepeater] = kNewHomeRepeater;
    std::uint16_t flags = ReadLe16(header, kTrunkFlags);
    flags = static_cast<std::uint16_t>((flags | kTrunkSpacingBits | kTrunkZoneRepeaterBit) &
                                       ~kTrunkNewClearedBits);
    WriteLe16(header, kTrunkFlags, flags);
}

void CZoneManage::InitGidName(std::span<std::uint8_t> record) {
    if (record.size() < kGidName + kNameLength) {
        return;
    }
    WriteName(record.subspan(kGidName, kNameLength), Format("    GR %3d", record[kRecordNumber]));
}

std::string CZoneManage::FormatChannelLabel(std::span<std::uint8_t> record) const {
    if (record.size() < kConvRecordSize) {
        return {};
    }
    std::fill_n(record.begin() + kChannelName, kNameLength, std::uint8_t{0});
    const int number = record[kRecordNumber] - 1;
    std::string label;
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
    WriteLe16(record, kChannelFlagsWord, flags);
    UpdateChannelSpacingBits(record);

    if (Model().HasNxdnChannelDefaults()) {
        record[kChannelNxdnBcl] = Model().HasJapaneseChannelLabels() ? kBclNxdnDefault : kNoneByte;
        WriteLe16(record, kChannelFlagsWord,
                  static_cast<std::uint16_t>(ReadLe16(record, kChannelFlagsWord) & ~kMuteHoldBit));
    }
}

// ---- The preset channels of a new data set.

void CZoneManage::CreateDefaultChannels() {
    if (Model().HasDigital351ChannelPlan()) {
        FillDigital351PlanZone();
    }
}

void CZoneManage::FillDigital351PlanZone() {
    for (int channel = 0; channel < kDigital351ListSize; ++channel) {
        const std::string text = CFrequency::GetDigital351ChannelFrequencyText(channel);
        SetOwnerWindow(nullptr);
        if (!IsZonePresent(kPresetZone) && !text.empty()) {
            if (GetTotalRecordCount() >= kMaxTotalRecords) {
                continue;
            }
            if (ConfirmZoneKindChange(kPresetZone, kKindConv) == 1) {
                const int result = ResetZone(kPresetZone, kKindConv);
                if (result == kRefused) {
                    ShowNoSpaceMessage(GetOwnerWindow());
                    continue;
                }
                if (result == kTotalLimitReached) {
                    ShowTotalLimitMessage(GetOwnerWindow());
                    continue;
                }
            }
        }
        StoreChannelFrequencyText(text, kPresetZone, channel, kFieldRxCombo, false);
        if (GetConvChannelCount(kPresetZone) == 0) {
            ResetZone(kPresetZone, kKindNone);
        }
        RenumberChannels();
        if (channel >= kFirstReceiveOnlyPreset) {
            StoreChannelFrequencyText({}, kPresetZone, channel, kFieldTxCombo, false);
        }
        StoreChannelType(kPresetZone, channel, kFieldTypeCombo, kChannelTypeNxdn);
    }
}

// ---- Channel rules.

int CZoneManage::StoreChannelFrequencyText(std::string text, int zone, int channel, int field,
                                           bool showMessages) {
    const bool transmit = field == kFieldTxEdit || field == kFieldTxCombo;
    if (!transmit && field != kFieldRxEdit && field != kFieldRxCombo) {
        return kRefused;
    }
    const bool present = IsChannelPresent(zone, channel);
    if (!transmit && text.empty()) {
        return present ? 0 : 1;
    }
    if (!present) {
        if (text.empty()) {
            return 1;
        }
        if (transmit) {
            return kRefused;
        }
        const int inserted = InsertChannel(zone, channel);
        if (inserted == kNotDone) {
            if (showMessages) {
                ShowNoSpaceMessage(GetOwnerWindow());
            }
            return kRefused;
        }
        if (inserted == kTotalLimitReached) {
            if (showMessages) {
                ShowTotalLimitMessage(GetOwnerWindow());
            }
            return kTotalLimitReached;
        }
        if (inserted != kDone) {
            return inserted;
        }
    }
    const std::span<std::uint8_t> record = RecordAt(FindChannel(zone, channel), kConvRecordSize);
    if (record.empty() || GetZoneKind(zone) != kKindConv) {
        return kRefused;
    }

    text.resize(std::min(text.size(), kMaxFrequencyText));
    const CNetFrequency& frequency = CNetFrequency::Instance();
    const int direction = transmit ? CFrequency::kTransmit : CFrequency::kReceive;
    if (frequency.CheckFrequencyRange(text, direction, 0) == 0 && showMessages) {
        CFrequency::ShowOutOfRangeWarning(GetOwnerWindow(), direction);
    }
    std::uint32_t hz = CFrequency::kUnsetHz;
    const bool converted = frequency.TextToHz(text, hz, Model().GetBand()) >= 0;
    if (!converted) {
        hz = CFrequency::kUnsetHz;
    }
    int result = converted ? 1 : 0;

    if (transmit) {
        if (!converted) {
            WriteLe16(record, kChannelEncodeTone, kNoneWord);
            const int index = GetGlobalChannelIndex(zone, channel);
            const std::span<std::uint8_t> ran =
                CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize);
            if (!ran.empty() && index >= 0 && static_cast<std::size_t>(index) < kRanEntries) {
                WriteLe16(ran, static_cast<std::size_t>(index) * kRanEntrySize + 2, kNoneWord);
            }
        }
        WriteLe32(record, kChannelTxFrequency, hz);
        if (!IsTransmitModeConsistent(record)) {
            ApplyChannelModeRules(record, kFieldTypeCombo);
        }
        return result;
    }

    WriteLe32(record, kChannelRxFrequency, hz);
    if (ReadLe32(record, kChannelTxFrequency) == CFrequency::kUnsetHz ||
        Model().AlwaysDerivesTxFrequency()) {
        DeriveTxFrequency(record);
    }
    if (Model().HasFixedChannelList()) {
        const int index =
            CFrequency::FindFixedChannelIndex(text, ChannelType(record) == kChannelTypeAnalog);
        if (index >= 0) {
            record[kChannelPlanNumber] = static_cast<std::uint8_t>(index + 1);
        }
    }
    UpdateChannelRangeFlags(record, kRangeTransceiver | kRangeTvu);
    return result;
}

void CZoneManage::DeriveTxFrequency(std::span<std::uint8_t> record) const {
    if (record.size() < kConvRecordSize) {
        return;
    }
    constexpr double kFixedTxOffsetMhz = -45.0;
    std::string text;
    const std::uint32_t rx = ReadLe32(record, kChannelRxFrequency);
    if (Model().HasFixedTxOffset()) {
        CFrequency::FormatOffsetFrequency(rx, kFixedTxOffsetMhz, text);
    } else {
        CFrequency::FormatHz(text, rx);
    }
    const CNetFrequency& frequency = CNetFrequency::Instance();
    frequency.CheckFrequencyRange(text, CFrequency::kTransmit, 0);
    std::uint32_t hz = CFrequency::kUnsetHz;
    if (frequency.TextToHz(text, hz, Model().GetBand()) >= 0) {
        WriteLe32(record, kChannelTxFrequency, hz);
    }
}

int CZoneManage::StoreChannelType(int zone, int channel, int field, int type) {
    if (field != kFieldTypeEdit && field != kFieldTypeCombo) {
        return 0;
    }
    const std::span<std::uint8_t> record = RecordAt(FindChannel(zone, channel), kConvRecordSize);
    if (record.empty() || GetZoneKind(zone) != kKindConv) {
        return 0;
    }
    const auto newType = static_cast<std::uint16_t>(type & kChannelTypeMask);
    if (ChannelType(record) == newType) {
        return 1;
    }
    ClearDataZoneRefsToChannel(zone, channel);
    WriteLe16(record, kChannelModeWord,
              static_cast<std::uint16_t>((ModeWord(record) & ~kChannelTypeMask) | newType));
    ApplyChannelModeRules(record, field);
    RemoveChannelReferences(zone, channel);
    return 1;
}

bool CZoneManage::IsBeatShiftFrequency(std::uint32_t hz, int kind) const {
    if (Model().GetVariantWord() != kBeatShiftVariantWord) {
        return false;
    }
    std::string text;
    CFrequency::FormatHz(text, hz);
    const std::optional<double> mhz = CFrequency::ReadValue(text);
    if (!mhz || *mhz == 0.0) {
        return false;
    }
    if (Model().GetRadioType() == CRadioModel::kPortableRadio) {
        return false;
    }
    const std::int64_t wholeHz = WholeHz(*mhz);
    if (kind == kBeatShiftTransceiver) {
        return !Model().HasEmptyBeatShiftList() &&
               IsRangeMember(wholeHz, kTransceiverBeatShiftRanges);
    }
    return kind == kBeatShiftTvu && IsRangeMember(wholeHz, kTvuBeatShiftRanges);
}

void CZoneManage::UpdateChannelRangeFlags(std::span<std::uint8_t> record, unsigned flags) const {
    if (record.size() < kConvRecordSize) {
        return;
    }
    const std::uint32_t rx = ReadLe32(record, kChannelRxFrequency);
    std::uint16_t mode = ModeWord(record);
    const auto setOff = [&mode](std::uint16_t bit, bool off) {
        mode =
            off ? static_cast<std::uint16_t>(mode | bit) : static_cast<std::uint16_t>(mode & ~bit);
    };
    if ((flags & kRangeTransceiver) != 0) {
        setOff(kTransceiverBeatShiftBit, !IsBeatShiftFrequency(rx, kBeatShiftTransceiver));
    }
    if ((flags & kRangeTvu) != 0) {
        if (!Model().HasOptionType(kTvuOptionType)) {
            setOff(kTvuBeatShiftBit, true);
        } else if ((flags & kRangeKeepTvu) == 0) {
            setOff(kTvuBeatShiftBit, !IsBeatShiftFrequency(rx, kBeatShiftTvu));
        }
    }
    WriteLe16(record, kChannelModeWord, mode);
}

bool CZoneManage::IsTransmitModeConsistent(std::span<const std::uint8_t> record) {
    const std::uint16_t mode = ModeWord(record);
    switch (mode & kChannelTypeMask) {
        case kChannelTypeNxdn:
            return (mode & kTransmitModeBit) == 0;
        case kChannelTypeAnalog:
            return (mode & kTransmitModeBit) != 0;
        case 2:
            return true;
        default:
            return false;
    }
}

void CZoneManage::UpdateChannelSpacingBits(std::span<std::uint8_t> record) {
    const std::uint16_t mode = ModeWord(record);
    const std::uint16_t flags = ReadLe16(record, kChannelFlagsWord);
    std::uint16_t spacing = 0;
    switch (mode & kChannelTypeMask) {
        case kChannelTypeNxdn:
            spacing =
                static_cast<std::uint16_t>((flags >> kNxdnSpacingCopyShift) & kSpacingCopyMask);
            break;
        case kChannelTypeAnalog:
            spacing = flags & kSpacingCopyMask;
            break;
        case 2:
            spacing = kSpacingCopyWide;
            break;
        default:
            return;
    }
    WriteLe16(record, kChannelModeWord,
              static_cast<std::uint16_t>((mode & ~kSpacingCopyMask) | spacing));
}

void CZoneManage::ApplyChannelModeRules(std::span<std::uint8_t> record, int field) {
    if ((field != kFieldTypeEdit && field != kFieldTypeCombo) || record.size() < kConvRecordSize) {
        return;
    }
    const int number = record[kRecordNumber] - 1;
    const bool followsPreset = field == kFieldTypeCombo || Model().ClearsReferencesOnTypeChange();
    std::uint16_t mode = ModeWord(record);
    switch (mode & kChannelTypeMask) {
        case kChannelTypeAnalog: {
            record[kChannelSelcallKind] = kNoneByte;
            WriteLe16(record, kChannelSelcallList, kNoneWord);
            WriteLe16(record, kChannelModeWord,
                      static_cast<std::uint16_t>(mode | kTransmitModeBit));
            const int index =
                GlobalIndexOfRecord(static_cast<std::size_t>(record.data() - Image().data()));
            const std::span<std::uint8_t> ran =
                CommonTable(kChannelRanTable, kRanEntries * kRanEntrySize);
            if (!ran.empty() && index >= 0 && static_cast<std::size_t>(index) < kRanEntries) {
                WriteLe32(ran, static_cast<std::size_t>(index) * kRanEntrySize, kNoneDword);
            }
            UpdateChannelSpacingBits(record);
            if (followsPreset) {
                ClearPairIf(BlockField(Sections().FeatureBlock, kFeaturePresetPair, kPairSize),
                            kPresetZone, number);
                ClearScanChannelRefs(kPresetZone, number);
                ClearEmergencyPairRef(kPresetZone, number);
                SetScanAddBit(kPresetZone, number, false);
            }
            break;
        }
        case kChannelTypeNxdn:
            record[kChannelPttId] = kNoneByte;
            WriteLe16(record, kChannelPttIdList, kNoneWord);
            WriteLe16(record, kChannelModeWord,
                      static_cast<std::uint16_t>(mode & ~kTransmitModeBit));
            WriteLe16(record, kChannelDecodeTone, kNoneWord);
            UpdateChannelSpacingBits(record);
            if (followsPreset) {
                SetScanAddBit(kPresetZone, number, true);
            }
            break;
        case 2:
            UpdateChannelSpacingBits(record);
            break;
        default:
            break;
    }
}

void CZoneManage::SetScanAddBit(int zone, int number, bool on) {
    const int index = GetGlobalChannelIndex(zone, number);
    const std::span<std::uint8_t> map = CommonTable(kScanAddMap, kChannelBitMapSize);
    if (index >= 0 && index < BitCount(map)) {
        SetMapBit(map, index, !on);
    }
}

// ---- Shifting primitives.

void CZoneManage::InsertBit(std::span<std::uint8_t> map, int position, bool value) {
    if (position < 0 || position >= BitCount(map)) {
        return;
    }
    for (int bit = BitCount(map) - 1; bit > position; --bit) {
        SetMapBit(map, bit, MapBit(map, bit - 1));
    }
    SetMapBit(map, position, value);
}

void CZoneManage::RemoveBit(std::span<std::uint8_t> map, int position) {
    if (position < 0 || position >= BitCount(map)) {
        return;
    }
    for (int bit = position; bit < BitCount(map) - 1; ++bit) {
        SetMapBit(map, bit, MapBit(map, bit + 1));
    }
    SetMapBit(map, BitCount(map) - 1, true);
}

void CZoneManage::InsertByte(std::span<std::uint8_t> table, int position, std::uint8_t value) {
    if (position < 0 || static_cast<std::size_t>(position) >= table.size()) {
        return;
    }
    std::copy_backward(table.begin() + position, table.end() - 1, table.end());
    table[static_cast<std::size_t>(position)] = value;
}

void CZoneManage::InsertKeyNumberByte(std::span<std::uint8_t> table, int position,
                                      std::uint8_t value) {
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
    const std::size_t used = static_cast<std::size_t>(count) * kRanEntrySize;
    std::copy_backward(table.begin() + static_cast<std::ptrdiff_t>(from),
                       table.begin() + static_cast<std::ptrdiff_t>(used - kRanEntrySize),
                       table.begin() + static_cast<std::ptrdiff_t>(used));
    WriteLe32(table, from, value);
}

// ---- Side-table upkeep.

void CZoneManage::CopyChannelSideEntries(int zone, int source, int target) {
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
    const bool scanBit = bitAt(scanAdd);
    const bool voiceBit = bitAt(voice);
    const bool encryptionBit = bitAt(encryption);
    const std::uint8_t code = byteAt(codes);
    const std::uint8_t key = byteAt(keys);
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

void CZoneManage::RemoveScanAddEntries(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> map = CommonTable(kScanAddMap, kChannelBitMapSize);
    for (int removed = 0; removed < count; ++removed) {
        RemoveBit(map, first);
    }
}

void CZoneManage::RemoveScramblerEntries(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> map = CommonTable(kVoiceScramblerMap, kChannelBitMapSize);
    const std::span<std::uint8_t> codes = CommonTable(kScramblerCodeTable, kChannelByteTableSize);
    for (int removed = 0; removed < count; ++removed) {
        RemoveBit(map, first);
        RemoveByteAt(codes, first);
    }
}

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

int CZoneManage::InitZoneScanList(int zone) {
    if (!IsValidZone(zone)) {
        return 0;
    }
    const ZoneLayout layout = ScanLayout();
    const std::span<const std::uint8_t> image = Image();
    const auto hasConvSubtype = [&layout, &image](int each) {
        const ZonePlace& place = layout.zones[each];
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
            default:
                break;
        }
    }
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
            SetScanListBit(row, zone, false);
        } else if (row == zone) {
            const std::span<std::uint8_t> matrix =
                CommonTable(kZoneScanListMatrix + kScanListRowSize * static_cast<std::size_t>(row),
                            kScanListRowSize);
            std::fill(matrix.begin(), matrix.end(), kNoneByte);
        }
    }
    return 1;
}

bool CZoneManage::IsScanListEntryAllowed(int zone, int other) const {
    const int otherKind = GetZoneKind(other);
    const bool otherListable =
        otherKind == kKindTrunk || (otherKind == kKindConv && !HasConvZoneSubtype(other));
    switch (GetZoneKind(zone)) {
        case kKindTrunk:
            return IsTrunkZoneFieldEnabled(zone, kTrunkFieldTable) && otherListable;
        case kKindConv: {
            const std::span<const std::uint8_t> scan =
                BlockField(Sections().ScanBlock, kScanModeByte, 1);
            const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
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
            return header[kTrunkBlockIdFrom + static_cast<std::size_t>(field - 31)] != kNoneByte;
        default:
            break;
    }
    if (field >= kTrunkFieldFirstFixIdAttribute && field <= kTrunkFieldLastFixIdAttribute) {
        const std::size_t fixId = field % 2 == 0 ? kTrunkFixId1 : kTrunkFixId2;
        if (header[fixId] == kNoneByte) {
            return false;
        }
        return field < kTrunkFieldFirstMobileAttribute ||
               Model().GetRadioType() != CRadioModel::kPortableRadio;
    }
    return true;
}

// ---- References to a zone that goes.

bool CZoneManage::ClearPairIf(std::span<std::uint8_t> pair, int zone, int channel) {
    if (pair.size() < kPairSize || pair[0] != zone + 1 ||
        (channel >= 0 && pair[1] != channel + 1)) {
        return false;
    }
    pair[0] = kNoneByte;
    pair[1] = kNoneByte;
    return true;
}

bool CZoneManage::ClearDataZoneReferences(int zone, bool includeSelf) {
    const ZoneLayout layout = ScanLayout();
    bool changed = false;
    for (int each = 0; each < kMaxZones; ++each) {
        const ZonePlace& place = layout.zones[each];
        if (!place.present || (each == zone && !includeSelf)) {
            continue;
        }
        const std::span<std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
        switch (place.kind) {
            case kKindTrunk:
                changed |= ClearPairIf(header.subspan(kTrunkDataZone, kPairSize), zone, -1);
                break;
            case kKindConv:
                changed |= ClearPairIf(header.subspan(kConvDataZone, kPairSize), zone, -1);
                changed |= ClearPairIf(header.subspan(kConvNxdnDataZone, kPairSize), zone, -1);
                break;
            case kKindLu:
                changed |= ClearPairIf(header.subspan(kLuDataZone, kPairSize), zone, -1);
                break;
            default:
                break;
        }
    }
    return changed;
}

bool CZoneManage::ClearEmergencyZoneReferences(int zone) {
    const ZoneLayout layout = ScanLayout();
    bool changed = false;
    for (int each = 0; each < kMaxZones; ++each) {
        const ZonePlace& place = layout.zones[each];
        if (place.kind != kKindConv || each == zone) {
            continue;
        }
        for (int position = 0; position < place.records; ++position) {
            const std::size_t offset =
                place.offset + kHeaderSize + kConvRecordSize * static_cast<std::size_t>(position);
            changed |=
                ClearPairIf(Image().subspan(offset + kChannelEmergencyZone, kPairSize), zone, -1);
        }
    }
    return changed;
}

void CZoneManage::ClearScanZoneChannelRefs(int zone) {
    ClearPairIf(CommonTable(kScanPriority1Pair, kPairSize), zone, -1);
    ClearPairIf(CommonTable(kScanPriority2Pair, kPairSize), zone, -1);
}

void CZoneManage::ClearKeyChannelRefs(int zone) {
    for (const std::size_t pair : kKeyChannelPairs) {
        ClearPairIf(CommonTable(pair, kPairSize), zone, -1);
    }
}

void CZoneManage::ClearEmergencyZoneRef(int zone) {
    ClearPairIf(BlockField(Sections().EmergencyBlock, kEmergencyPair, kPairSize), zone, -1);
}

void CZoneManage::ClearZoneSettingRefs(int zone) {
    const CMemory::SectionPointers& sections = Sections();
    ClearScanZoneChannelRefs(zone);
    ClearEmergencyZoneRef(zone);
    ClearKeyChannelRefs(zone);
    ClearPairIf(BlockField(sections.FeatureBlock, kFeaturePair, kPairSize), zone, -1);
    // The second feature pair names a channel too; left behind it would name whatever zone is
    // created at this number next.
    ClearPairIf(BlockField(sections.FeatureBlock, kFeaturePresetPair, kPairSize), zone, -1);
    const std::span<std::uint8_t> keyPair = BlockField(sections.KeyBlock, kKeyBlockPair, kPairSize);
    if (ClearPairIf(CommonTable(kFixedKeyPair, kPairSize), zone, -1) && !keyPair.empty()) {
        std::fill(keyPair.begin(), keyPair.end(), kNoneByte);
    }
    ClearPairIf(keyPair, zone, -1);
}

// ---- References to one channel.

bool CZoneManage::ClearDataZoneRefsToChannel(int zone, int channel) {
    const ZoneLayout layout = ScanLayout();
    bool changed = false;
    for (const ZonePlace& place : layout.zones) {
        if (!place.present) {
            continue;
        }
        const std::span<std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
        switch (place.kind) {
            case kKindTrunk:
                changed |= ClearPairIf(header.subspan(kTrunkDataZone, kPairSize), zone, channel);
                break;
            case kKindConv:
                if (ClearPairIf(header.subspan(kConvDataZone, kPairSize), zone, channel)) {
                    changed = true;
                } else {
                    changed |=
                        ClearPairIf(header.subspan(kConvNxdnDataZone, kPairSize), zone, channel);
                }
                break;
            case kKindLu:
                changed |= ClearPairIf(header.subspan(kLuDataZone, kPairSize), zone, channel);
                break;
            default:
                break;
        }
    }
    return changed;
}

void CZoneManage::ClearScanChannelRefs(int zone, int channel) {
    ClearPairIf(CommonTable(kScanPriority1Pair, kPairSize), zone, channel);
    ClearPairIf(CommonTable(kScanPriority2Pair, kPairSize), zone, channel);
}

void CZoneManage::ClearEmergencyPairRef(int zone, int channel) {
    ClearPairIf(BlockField(Sections().EmergencyBlock, kEmergencyPair, kPairSize), zone, channel);
}

int CZoneManage::ClearFixedKeyPairRef(int zone, int channel) {
    if (!ClearPairIf(CommonTable(kFixedKeyPair, kPairSize), zone, channel)) {
        return 0;
    }
    const std::span<std::uint8_t> keyPair =
        BlockField(Sections().KeyBlock, kKeyBlockPair, kPairSize);
    std::fill(keyPair.begin(), keyPair.end(), kNoneByte);
    return 1;
}

bool CZoneManage::IsLowFixedDigitalChannel(int zone, int channel) const {
    constexpr int kLastLowPlanNumber = 19;
    const std::span<const std::uint8_t> record =
        RecordAt(FindChannel(zone, channel), kConvRecordSize);
    return !record.empty() && GetZoneKind(zone) == kKindConv &&
           ChannelType(record) == kChannelTypeNxdn && record[kChannelPlanNumber] >= 1 &&
           record[kChannelPlanNumber] <= kLastLowPlanNumber;
}

void CZoneManage::ClearEmergencyChannelRef(int zone, int channel) {
    if (Model().IsVhfBand() && Model().HasDigitalPresetChannels() &&
        !IsLowFixedDigitalChannel(zone, channel) && !CEmerView::IsCycle254()) {
        ClearEmergencyPairRef(zone, channel);
    }
}

void CZoneManage::ClearFixedChannelKeyRef(int zone, int channel) {
    if (Model().IsVhfBand() && Model().HasDigitalPresetChannels() &&
        !IsLowFixedDigitalChannel(zone, channel)) {
        ClearFixedKeyPairRef(zone, channel);
    }
}

bool CZoneManage::IsDataZoneChannel(int zone, int channel) const {
    const ZoneLayout layout = ScanLayout();
    const auto names = [zone, channel](std::span<const std::uint8_t> pair) {
        return pair[0] == zone + 1 && pair[1] == channel + 1;
    };
    for (const ZonePlace& place : layout.zones) {
        const std::span<const std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
        if ((place.kind == kKindTrunk && names(header.subspan(kTrunkDataZone, kPairSize))) ||
            (place.kind == kKindConv && names(header.subspan(kConvDataZone, kPairSize))) ||
            (place.kind == kKindLu && names(header.subspan(kLuDataZone, kPairSize)))) {
            return true;
        }
    }
    return false;
}

// ---- Validity clean-ups.

bool CZoneManage::FixEncryptionEntry(int globalIndex) {
    const std::span<std::uint8_t> map = ChannelSideTable(kEncryptionMap, kChannelBitMapSize);
    const std::span<std::uint8_t> keys =
        ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize);
    if (globalIndex < 0 || globalIndex >= BitCount(map) ||
        static_cast<std::size_t>(globalIndex) >= keys.size()) {
        return false;
    }
    std::uint8_t& key = keys[static_cast<std::size_t>(globalIndex)];
    if (key == kMultiKeyNone) {
        if (!MapBit(map, globalIndex)) {
            SetMapBit(map, globalIndex, true);
            return true;
        }
        return false;
    }
    if (key != 0 && key <= kMaxKeyNumber && CEncryptionView::IsKeyDefined(key - 1)) {
        return false;
    }
    key = kMultiKeyNone;
    SetMapBit(map, globalIndex, true);
    return true;
}

bool CZoneManage::ClearInvalidEncryptionKeyRefs(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    bool changed = false;
    for (int index = first; index < first + count; ++index) {
        changed |= FixEncryptionEntry(index);
    }
    return changed;
}

bool CZoneManage::ClearInvalidEncryptionKeyRefsAll() {
    return CleanEveryZone([this](int zone) { return ClearInvalidEncryptionKeyRefs(zone); });
}

bool CZoneManage::FixChannelKeyIdRefs(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> codes = CommonTable(kScramblerCodeTable, kChannelByteTableSize);
    bool changed = false;
    for (int index = first; index < first + count && static_cast<std::size_t>(index) < codes.size();
         ++index) {
        std::uint8_t& code = codes[static_cast<std::size_t>(index)];
        const bool valid = code >= 1 && code <= kMaxKeyNumber &&
                           CFeatureViewConventional::IsListEntrySet(code - 1);
        if (!valid && code != kDefaultScramblerCode) {
            code = kDefaultScramblerCode;
            changed = true;
        }
    }
    return changed;
}

bool CZoneManage::ClearInvalidPersistentGids(int zone) {
    std::span<std::uint8_t> list;
    if (Model().HasCommonPersistentGidList()) {
        list =
            BlockField(Sections().SignallingBlock, kCommonPersistentGids, 2 * kPersistentGidCount);
    } else {
        const std::span<std::uint8_t> header = ZoneHeader(zone, kKindConv);
        if (!header.empty()) {
            list = header.subspan(kConvPersistentGids, 2 * kPersistentGidCount);
        }
    }
    bool changed = false;
    for (std::size_t entry = 0; entry + 1 < list.size(); entry += 2) {
        const std::uint16_t gid = ReadLe16(list, entry);
        if (gid != kNoneWord && !IsGroupIdSet(gid - 1)) {
            WriteLe16(list, entry, kNoneWord);
            changed = true;
        }
    }
    return changed;
}

bool CZoneManage::ClearInvalidPersistentGidsAll() {
    if (Model().HasCommonPersistentGidList()) {
        return ClearInvalidPersistentGids(-1);
    }
    return CleanEveryZone([this](int zone) { return ClearInvalidPersistentGids(zone); });
}

bool CZoneManage::ClearInvalidOptionSignalling(int zone) {
    const std::span<const std::uint8_t> setting =
        BlockField(Sections().FeatureBlock, kPttIdSettingByte, 1);
    const bool paused = !setting.empty() && setting[0] == kPttIdSettingPaused;
    const auto fixPttId = [paused](std::span<std::uint8_t> record, std::size_t pttId,
                                   std::size_t list, bool listRuleApplies) {
        std::uint8_t& code = record[pttId];
        if (code == kPttIdFromList && listRuleApplies) {
            code = kNoneByte;
            WriteLe16(record, list, kNoneWord);
            return true;
        }
        const bool cleared =
            paused ? (code != kNoneByte && code != kPttIdCode4) : code == kPttIdCode4;
        if (cleared) {
            code = kNoneByte;
        }
        return cleared;
    };

    if (!IsValidZone(zone)) {
        return false;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    const std::span<std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
    bool changed = false;
    if (place.kind == kKindTrunk) {
        const bool noSignalling = (header[kTrunkSignalling] & 0x0F) == kSignallingTypeNone;
        for (int position = 0; position < place.records; ++position) {
            const std::span<std::uint8_t> gid = Image().subspan(
                place.offset + kHeaderSize + kGidRecordSize * static_cast<std::size_t>(position),
                kGidRecordSize);
            changed |= fixPttId(gid, kGidPttId, kGidPttIdList, noSignalling);
        }
    } else if (place.kind == kKindConv) {
        const bool noSignalling = (header[kHeaderSubtype] & 0x0F) == kSignallingTypeNone;
        for (int position = 0; position < place.records; ++position) {
            const std::span<std::uint8_t> channel = Image().subspan(
                place.offset + kHeaderSize + kConvRecordSize * static_cast<std::size_t>(position),
                kConvRecordSize);
            const bool notNxdn = ChannelType(channel) != kChannelTypeNxdn;
            changed |= fixPttId(channel, kChannelPttId, kChannelPttIdList, noSignalling && notNxdn);
        }
    }
    return changed;
}

bool CZoneManage::ClearInvalidOptionSignallingAll() {
    return CleanEveryZone([this](int zone) { return ClearInvalidOptionSignalling(zone); });
}

bool CZoneManage::ClearUnusableOptionSignalling(int zone) {
    if (!IsValidZone(zone)) {
        return false;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (place.kind != kKindTrunk && place.kind != kKindConv) {
        return false;
    }
    const std::span<std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
    const std::size_t signallingByte = place.kind == kKindTrunk ? kTrunkSignalling : kHeaderSubtype;
    if ((header[signallingByte] & 0x0F) != kSignallingTypeNone &&
        !Model().ClearsOptionSignalling5()) {
        return false;
    }
    bool changed = false;
    const auto clear5 = [&changed](std::uint8_t& code) {
        if (code == kOptionSignalling5) {
            code = kNoneByte;
            changed = true;
        }
    };
    const std::size_t step = RecordSize(place.kind);
    const std::size_t field =
        place.kind == kKindTrunk ? kGidOptSignalling : kChannelOptSignallingAnalog;
    if (place.kind == kKindTrunk) {
        clear5(header[kTrunkFixIdOption1]);
        clear5(header[kTrunkFixIdOption2]);
    }
    for (int position = 0; position < place.records; ++position) {
        clear5(Image()[place.offset + kHeaderSize + step * static_cast<std::size_t>(position) +
                       field]);
    }
    return changed;
}

bool CZoneManage::ClearInvalidIdReference(std::span<std::uint8_t> record) {
    if (record.size() < kConvRecordSize) {
        return false;
    }
    const std::uint8_t kind = record[kChannelSelcallKind];
    const std::uint16_t index = ReadLe16(record, kChannelSelcallList);
    const bool listKind = kind == kUnitListKind || kind == kGroupListKind;
    bool invalid = false;
    if (listKind && ChannelType(record) == kChannelTypeAnalog) {
        invalid = true;
    } else if (listKind && index != 0) {
        invalid = kind == kGroupListKind ? !IsGroupIdUsable(index - 1) : !IsUnitIdUsable(index - 1);
    }
    if (invalid) {
        record[kChannelSelcallKind] = kNoneByte;
        WriteLe16(record, kChannelSelcallList, kNoneWord);
    }
    return invalid;
}

bool CZoneManage::ClearInvalidIdReferences(int zone) {
    if (!IsValidZone(zone)) {
        return false;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (place.kind != kKindConv) {
        return false;
    }
    bool changed = false;
    for (int position = 0; position < place.records; ++position) {
        changed |= ClearInvalidIdReference(Image().subspan(
            place.offset + kHeaderSize + kConvRecordSize * static_cast<std::size_t>(position),
            kConvRecordSize));
    }
    return changed;
}

bool CZoneManage::ClearAllInvalidIdReferences() {
    return CleanEveryZone([this](int zone) { return CZoneManage::ClearInvalidIdReferences(zone); });
}

void CZoneManage::UpdateChannelEmergencyFlags() {
    if (!CEmerView::IsPerChannelEmergency()) {
        return;
    }
    const ZoneLayout layout = ScanLayout();
    for (const ZonePlace& place : layout.zones) {
        if (place.kind != kKindConv) {
            continue;
        }
        for (int position = 0; position < place.records; ++position) {
            const std::span<std::uint8_t> record = Image().subspan(
                place.offset + kHeaderSize + kConvRecordSize * static_cast<std::size_t>(position),
                kConvRecordSize);
            const std::uint16_t mode = ModeWord(record);
            if ((mode & kEmergencyBit) != 0) {
                WriteLe16(
                    record, kChannelModeWord,
                    static_cast<std::uint16_t>(mode | kLoneWorkerBit | kActivityDetectionBit));
            }
        }
    }
}

namespace {

// Record index of an ID list, inside both the directory's count and the list's bytes.
std::span<const std::uint8_t> IdRecord(const CMemory::SectionPointers& sections,
                                       std::span<const std::uint8_t> list, std::size_t countField,
                                       int index) {
    const std::span<const std::uint8_t> directory = sections.IdListDirectory;
    if (index < 0 || directory.size() < countField + 2) {
        return {};
    }
    const std::size_t count = ReadLe16(directory, countField);
    const auto at = static_cast<std::size_t>(index);
    if (at >= count || (at + 1) * CMemory::kIdListRecordSize > list.size()) {
        return {};
    }
    return list.subspan(at * CMemory::kIdListRecordSize, CMemory::kIdListRecordSize);
}

bool IsUsableIdRecord(std::span<const std::uint8_t> record) {
    return !record.empty() && ReadLe16(record, kIdWordField) != kNoneWord &&
           record[kIdUsableField] == kNoneByte;
}

}  // namespace

bool CZoneManage::IsGroupIdUsable(int index) const {
    return IsUsableIdRecord(
        IdRecord(Sections(), Sections().GroupIdList, CMemory::kGroupListCountField, index));
}

bool CZoneManage::IsUnitIdUsable(int index) const {
    return IsUsableIdRecord(
        IdRecord(Sections(), Sections().UnitIdList, CMemory::kUnitListCountField, index));
}

bool CZoneManage::IsGroupIdSet(int index) const {
    const std::span<const std::uint8_t> record =
        IdRecord(Sections(), Sections().GroupIdList, CMemory::kGroupListCountField, index);
    return !record.empty() && ReadLe16(record, kIdWordField) != kNoneWord;
}

// ---- Messages.

void CZoneManage::ShowNoSpaceMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kNoSpaceText);
}

void CZoneManage::ShowTotalLimitMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kTotalLimitText);
}

void CZoneManage::ShowInvalidDataZoneMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidDataZoneText);
}

void CZoneManage::ShowInvalidNxdnDataZoneMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidNxdnDataZoneText);
}

void CZoneManage::ShowDataChannelInUseMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kDataChannelInUseText);
}

void CZoneManage::ShowInvalidGroupIdMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidGroupIdText);
}

void CZoneManage::ShowFieldRefusedMessage(QWidget* owner, int kind) {
    static constexpr std::array<int, 3> kTexts{kIdFieldRefusedText, kFieldRefusedType2Text,
                                               kFieldRefusedType3Text};
    if (kind >= 1 && kind <= static_cast<int>(kTexts.size())) {
        CMessage::Instance().ShowErrorId(owner, kTexts[static_cast<std::size_t>(kind - 1)]);
    }
}
