/*
 * Removes references to a zone or channel that goes, and resets stored values whose target is no
 * longer valid. A reference is a pair of bytes holding zone + 1 and channel + 1, and ClearPairIf
 * does the comparing and clearing for the functions that take references out. The clean-ups find
 * records through ScanLayout, or side table entries through the zone's run of global indexes, and
 * edit the image in place. Most of them return whether they changed something, and the variants
 * for the whole radio repeat the per-zone work. The ID checks at the end decide which list entries
 * a record may still name.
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

// Reference pairs (zone + 1, channel + 1) held by other settings.
constexpr std::size_t kScanPriority2Pair = 0x408;

// Settings the rules read.
constexpr std::size_t kPttIdSettingByte = 65;  // FeatureBlock
// Choices are stored as ASCII digits, so the byte to compare with is 0x32 and not 2.
constexpr std::uint8_t kPttIdSettingPaused = '2';
// Eight words of two bytes take up bytes 106 to 121 of the block.
constexpr std::size_t kCommonPersistentGids = 106;  // SignallingBlock, eight words
constexpr int kPersistentGidCount = 8;

// ID lists: the directory's counts and the fields of a 32-byte record.
constexpr std::size_t kIdWordField = 18;
// A record counts as usable while this byte holds kNoneByte; IsUsableIdRecord makes the test.
constexpr std::size_t kIdUsableField = 20;

// Choices stored in channel and GID records.
constexpr std::uint8_t kPttIdFromList = '3';
constexpr std::uint8_t kPttIdCode4 = '4';
constexpr std::uint8_t kOptionSignalling5 = '5';
constexpr std::uint8_t kUnitListKind = '0';
constexpr std::uint8_t kGroupListKind = '1';

// Flags word (+62) of a channel record.
constexpr std::uint16_t kLoneWorkerBit = 1u << 3;
// UpdateChannelEmergencyFlags tests and sets these three bits in the mode word, kChannelModeWord.
// They are active low: a set bit means the function is off.
constexpr std::uint16_t kActivityDetectionBit = 1u << 5;
constexpr std::uint16_t kEmergencyBit = 1u << 7;

}  // namespace

// ---- References to a zone that goes.

bool CZoneManage::ClearPairIf(std::span<std::uint8_t> pair, int zone, int channel) {
    // The pair for zone 4, channel 9 is stored as 5, 10. A negative channel matches whatever
    // channel of the zone is named. Both bytes are cleared together so that no half reference
    // stays, and a span shorter than a pair, such as an empty one, counts as no match.
    if (pair.size() < kPairSize || pair[0] != zone + 1 ||
        (channel >= 0 && pair[1] != channel + 1)) {
        return false;
    }
    pair[0] = kNoneByte;
    pair[1] = kNoneByte;
    return true;
}

// Clears the data zone pairs in the zone headers that name this zone, whatever channel they name.
// With includeSelf false the zone's own header is passed over and keeps a pair that points to
// itself.
bool CZoneManage::ClearDataZoneReferences(int zone, bool includeSelf) {
    // One scan is enough for the whole loop, because clearing a pair changes neither sizes nor
    // offsets.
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
                // The |= form calls ClearPairIf even when changed is already true. A short-circuit
                // || would stop clearing after the first hit.
                changed |= ClearPairIf(header.subspan(kTrunkDataZone, kPairSize), zone, -1);
                break;
            case kKindConv:
                // A conventional header has two data zone pairs, and both may name the zone, so
                // they are cleared independently.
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

// Conventional channels carry their own emergency pair, so this walks channel records where
// ClearDataZoneReferences looks at headers. The zone itself is left out, which means its channels
// may keep pairs that point into it.
bool CZoneManage::ClearEmergencyZoneReferences(int zone) {
    const ZoneLayout layout = ScanLayout();
    bool changed = false;
    for (int each = 0; each < kMaxZones; ++each) {
        const ZonePlace& place = layout.zones[each];
        if (place.kind != kKindConv || each == zone) {
            continue;
        }
        for (int position = 0; position < place.records; ++position) {
            // Records follow the header without gaps: position 2 starts two record sizes after the
            // header ends.
            const std::size_t offset =
                place.offset + kHeaderSize + kConvRecordSize * static_cast<std::size_t>(position);
            changed |=
                ClearPairIf(Image().subspan(offset + kChannelEmergencyZone, kPairSize), zone, -1);
        }
    }
    return changed;
}

// Channel -1 drops a priority pair whichever channel of the zone it names; ClearScanChannelRefs
// does the same for a single channel.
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

// Covers the common table and the settings blocks. Pairs inside other zones are the work of
// ClearDataZoneReferences and ClearEmergencyZoneReferences, so removing a zone needs those as
// well.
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
    // A match in the fixed key pair also empties the key block pair, whatever that one names, so
    // the two do not part. The empty test keeps a missing key block out of the fill.
    if (ClearPairIf(CommonTable(kFixedKeyPair, kPairSize), zone, -1) && !keyPair.empty()) {
        std::fill(keyPair.begin(), keyPair.end(), kNoneByte);
    }
    // Handles a key block pair that names the zone while the fixed key pair does not. After the
    // fill above it already holds none bytes and a valid zone number finds no match.
    ClearPairIf(keyPair, zone, -1);
}

// ---- References to one channel.

bool CZoneManage::ClearDataZoneRefsToChannel(int zone, int channel) {
    // Makes the same walk as ClearDataZoneReferences, but a pair must name this very channel, and
    // the zone's own header is included.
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

// Returns 1 when the fixed key pair named the channel, otherwise 0 with nothing changed. The key
// block pair is emptied without a comparison because it goes along with the fixed key pair;
// filling an empty span does nothing.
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
    // The empty test has to come first, since the tests after it read from the record. Plan
    // numbers count from 1, so 1 to 19 pass, while 0 and 20 do not.
    return !record.empty() && GetZoneKind(zone) == kKindConv &&
           ChannelType(record) == kChannelTypeNxdn && record[kChannelPlanNumber] >= 1 &&
           record[kChannelPlanNumber] <= kLastLowPlanNumber;
}

// Drops the emergency pair that names this channel, unless the channel is still a low fixed
// digital one or the emergency rules report cycle 254. The check reads the record as it stands, so
// a caller that changes the channel must store the change first.
void CZoneManage::ClearEmergencyChannelRef(int zone, int channel) {
    if (Model().IsVhfBand() && Model().HasDigitalPresetChannels() &&
        !IsLowFixedDigitalChannel(zone, channel) && !CEmerViewRules::IsCycle254()) {
        ClearEmergencyPairRef(zone, channel);
    }
}

// Follows the same rule as ClearEmergencyChannelRef for the fixed key pair, but without the cycle
// test.
void CZoneManage::ClearFixedChannelKeyRef(int zone, int channel) {
    if (Model().IsVhfBand() && Model().HasDigitalPresetChannels() &&
        !IsLowFixedDigitalChannel(zone, channel)) {
        ClearFixedKeyPairRef(zone, channel);
    }
}

bool CZoneManage::IsDataZoneChannel(int zone, int channel) const {
    const ZoneLayout layout = ScanLayout();
    // Both bytes are stored one higher than the index, so zone 0, channel 0 is the pair 1, 1.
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
    // Brings the key number and the encryption bit of one channel back in line. A set bit means
    // encryption is off, and a channel without a key must have it set. A key that is out of range
    // or not defined is replaced by kMultiKeyNone, which switches encryption off too. Returns true
    // when something was changed.
    const std::span<std::uint8_t> map = ChannelSideTable(kEncryptionMap, kChannelBitMapSize);
    const std::span<std::uint8_t> keys =
        ChannelSideTable(kMultiKeyNumberTable, kChannelByteTableSize);
    // The map is measured in bits and the key table in bytes, so the index is held against both
    // limits.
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
    // Key numbers count from 1 and the lookup from 0: number 3 asks for key index 2. Zero is ruled
    // out first because it would ask for index -1.
    if (key != 0 && key <= kMaxKeyNumber && CEncryptionViewRules::IsKeyDefined(key - 1)) {
        return false;
    }
    key = kMultiKeyNone;
    SetMapBit(map, globalIndex, true);
    return true;
}

bool CZoneManage::ClearInvalidEncryptionKeyRefs(int zone) {
    // The side tables are addressed by global index. A run that starts at 40 with a count of 3
    // covers entries 40, 41 and 42.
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

// Puts the default code in place of a scrambler code that lies outside 1 to kMaxKeyNumber or whose
// list entry is not set.
bool CZoneManage::FixChannelKeyIdRefs(int zone) {
    const auto [first, count] = ZoneSideRun(zone);
    const std::span<std::uint8_t> codes = CommonTable(kScramblerCodeTable, kChannelByteTableSize);
    bool changed = false;
    // The run is also cut at the end of the code table, so entries past it are skipped.
    for (int index = first; index < first + count && static_cast<std::size_t>(index) < codes.size();
         ++index) {
        std::uint8_t& code = codes[static_cast<std::size_t>(index)];
        const bool valid = code >= 1 && code <= kMaxKeyNumber &&
                           CFeatureViewConventionalRules::IsListEntrySet(code - 1);
        // A code that already is the default is left alone even if its list entry is not set;
        // otherwise each run would report a change again.
        if (!valid && code != kDefaultScramblerCode) {
            code = kDefaultScramblerCode;
            changed = true;
        }
    }
    return changed;
}

bool CZoneManage::ClearInvalidPersistentGids(int zone) {
    // Picks the list first and cleans it afterwards. Models with a common list keep it in the
    // signalling block and the zone number is not used; for others it sits in the header of a
    // conventional zone. Without such a header the list stays empty, the loop does not run and the
    // result is false.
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
    // Entries are little-endian words, so the step is two bytes, and entry + 1 keeps the second
    // byte inside the list.
    for (std::size_t entry = 0; entry + 1 < list.size(); entry += 2) {
        const std::uint16_t gid = ReadLe16(list, entry);
        // A stored 5 refers to list index 4. A stored 0 becomes index -1, which IdRecord turns
        // down, so it is replaced by kNoneWord.
        if (gid != kNoneWord && !IsGroupIdSet(gid - 1)) {
            WriteLe16(list, entry, kNoneWord);
            changed = true;
        }
    }
    return changed;
}

// A common list needs a single pass; the -1 stands for no zone and is not looked at on that path.
bool CZoneManage::ClearInvalidPersistentGidsAll() {
    if (Model().HasCommonPersistentGidList()) {
        return ClearInvalidPersistentGids(-1);
    }
    return CleanEveryZone([this](int zone) { return ClearInvalidPersistentGids(zone); });
}

bool CZoneManage::ClearInvalidOptionSignalling(int zone) {
    // Drops PTT ID codes that do not go with the radio's PTT ID setting, in the GID records of a
    // trunk zone or the channel records of a conventional one. Zones without a signalling type
    // additionally lose codes that refer to the ID list.
    const std::span<const std::uint8_t> setting =
        BlockField(Sections().FeatureBlock, kPttIdSettingByte, 1);
    // A setting that cannot be read counts as not paused.
    const bool paused = !setting.empty() && setting[0] == kPttIdSettingPaused;
    const auto fixPttId = [paused](std::span<std::uint8_t> record, std::size_t pttId,
                                   std::size_t list, bool listRuleApplies) {
        std::uint8_t& code = record[pttId];
        // This comes before the general rule because the list number has to go together with the
        // code that used it.
        if (code == kPttIdFromList && listRuleApplies) {
            code = kNoneByte;
            WriteLe16(record, list, kNoneWord);
            return true;
        }
        // With the setting paused, code 4 is the one choice that stays. Otherwise code 4 is the
        // one that goes. A code of '4' is therefore kept while paused and cleared when not, and
        // none is untouched in both cases.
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
        // The low four bits of the byte are compared with the signalling type; the upper bits are
        // masked out so that they cannot spoil the test.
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
            // An NXDN channel is exempt from the list rule even in a zone without signalling, so
            // its code is judged by the pause setting alone.
            const bool notNxdn = ChannelType(channel) != kChannelTypeNxdn;
            changed |= fixPttId(channel, kChannelPttId, kChannelPttIdList, noSignalling && notNxdn);
        }
    }
    return changed;
}

bool CZoneManage::ClearInvalidOptionSignallingAll() {
    return CleanEveryZone([this](int zone) { return ClearInvalidOptionSignalling(zone); });
}

// Takes option signalling choice 5 out of a trunk or conventional zone that has no signalling
// type. Models that clear this choice lose it whatever the signalling type is.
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
    // Trunk and conventional records differ in size and in the place of the choice. Step and field
    // are settled once, so a single loop serves both kinds.
    const std::size_t field =
        place.kind == kKindTrunk ? kGidOptSignalling : kChannelOptSignallingAnalog;
    // A trunk header holds two such choices of its own, apart from those in the records.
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
    // On an analog channel a unit or group kind is invalid whatever its number. On other channels
    // the number must name a usable ID, except that 0 is let through. Kind and number are reset
    // together so that neither stays without the other.
    const std::uint8_t kind = record[kChannelSelcallKind];
    const std::uint16_t index = ReadLe16(record, kChannelSelcallList);
    const bool listKind = kind == kUnitListKind || kind == kGroupListKind;
    bool invalid = false;
    if (listKind && ChannelType(record) == kChannelTypeAnalog) {
        invalid = true;
    } else if (listKind && index != 0) {
        // List numbers count from 1, so a stored 7 checks record 6 of the group or unit list.
        invalid = kind == kGroupListKind ? !IsGroupIdUsable(index - 1) : !IsUnitIdUsable(index - 1);
    }
    if (invalid) {
        record[kChannelSelcallKind] = kNoneByte;
        WriteLe16(record, kChannelSelcallList, kNoneWord);
    }
    return invalid;
}

bool CZoneManage::ClearInvalidIdReferences(int zone) {
    // The zone is checked first because it is then used as an index into the layout.
    return IsValidZone(zone) && ClearInvalidChannelIdReferences(ScanLayout().zones[zone]);
}

// Takes the place instead of a zone number, so a caller that already holds a layout need not scan
// again.
bool CZoneManage::ClearInvalidChannelIdReferences(const ZonePlace& place) {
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

// Every list change runs this.
bool CZoneManage::ClearAllInvalidIdReferences() {
    return CleanEveryZonePlace(
        [this](const ZonePlace& place) { return ClearInvalidChannelIdReferences(place); });
}

// Where emergency is set per channel, a channel with emergency off must have Lone Worker and
// Activity Detection off as well. ApplyEmergencyRules keeps the same rule when a single record is
// edited.
void CZoneManage::UpdateChannelEmergencyFlags() {
    if (!CEmerViewRules::IsPerChannelEmergency()) {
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
            // The bit is active low, so set means emergency is off. A mode word of 0x0080 becomes
            // 0x00A8.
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
    // Returns an empty span if the index is outside the list, so callers test for empty before
    // they read a field. The directory must reach past the two bytes of the count before these are
    // read.
    const std::span<const std::uint8_t> directory = sections.IdListDirectory;
    if (index < 0 || directory.size() < countField + 2) {
        return {};
    }
    const std::size_t count = ReadLe16(directory, countField);
    const auto at = static_cast<std::size_t>(index);
    // The count and the real size are both limits. With 32-byte records, index 2 needs at least 96
    // bytes of list.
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

// Asks for less than IsGroupIdUsable: the record must exist and hold an ID word, while the byte at
// kIdUsableField is ignored. The persistent group ID clean-up relies on this weaker test.
bool CZoneManage::IsGroupIdSet(int index) const {
    const std::span<const std::uint8_t> record =
        IdRecord(Sections(), Sections().GroupIdList, CMemory::kGroupListCountField, index);
    return !record.empty() && ReadLe16(record, kIdWordField) != kNoneWord;
}
