// The zone manager's pre-write checks: they report what the write sequence has to list, and never
// change data.

#include <string>

#include "model/RadioModel.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "rules/features/EmerViewRules.h"
#include "rules/features/ExtFuncViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

using namespace zone_field_bits;

namespace {

constexpr int kEmergencyZoneField = 50;
constexpr int kDataZoneType = 5;
constexpr int kNxdnDataZoneType = 6;
// These values sit in the two lowest bits of a channel's mode word and are read through kTypeMask.
// Since NXDN is 0, a record must be known to exist before its mode is compared.
constexpr int kModeNxdn = 0;
constexpr int kModeAnalog = 1;
constexpr int kModeThird = 2;
constexpr int kTypeMask = 0x0003;
constexpr int kEmergencyOffBit = 1 << 7;

constexpr int kHomeChannelKeyFunction = 45;
constexpr std::uint8_t kHomeChannelPortFunction = 'A';

constexpr std::size_t kPttIdSetting = 65;  // FeatureBlock
constexpr std::uint8_t kPttIdCodesChecked = '0';
constexpr std::size_t kPttIdCodeA = 66;  // FeatureBlock
constexpr std::size_t kPttIdCodeB = 75;  // FeatureBlock
// These are result bits of CheckPttIdCodes: bit A means a channel or GID needs code A while it is
// unset, bit B the same for code B, so 3 reports both.
constexpr unsigned kPttIdBitA = 1u << 0;
constexpr unsigned kPttIdBitB = 1u << 1;

constexpr int kMinSubtypeChannels = 2;
constexpr int kMaxSubtypeChannels = 250;
constexpr int kLastSubtype = 3;

constexpr std::size_t kNxdnIdKind = 9;   // SignallingBlock
constexpr std::size_t kNxdnIdValue = 8;  // SignallingBlock

// Takes a zero-based zone and writes its one-based number with a space before and a comma after:
// zones 2 and 6 give " 3, 7,". The last comma stays in the text.
void AppendZone(std::string& text, int zone) {
    text += ' ';
    text += std::to_string(zone + 1);
    text += ',';
}

}  // namespace

// ---- Emergency Zone-CH of channels.

bool CZoneManage::IsEmergencyZoneChannelValid(std::span<const std::uint8_t> record,
                                              bool allowUnset) const {
    // A record shorter than a full conventional channel fails here, before its bytes are read;
    // this covers an empty span too.
    if (record.size() < kConvRecordSize) {
        return false;
    }
    const std::uint8_t zoneByte = record[kChannelEmergencyZone];
    const std::uint8_t channelByte = record[kChannelEmergencyZone + 1];
    // With both bytes set the target itself decides, even when the emergency bit is on. The stored
    // numbers are one-based: 3 and 12 stand for zone index 2 and channel index 11, and the zone
    // must not have a subtype.
    if (zoneByte != kNoneByte && channelByte != kNoneByte) {
        const int zone = zoneByte - 1;
        return IsNonSubtypeZone(zone) && IsChannelPresent(zone, channelByte - 1);
    }
    // Reached when at least one byte is unset. A half-filled pair passes only through the
    // emergency bit; allowUnset excuses just the pair in which both bytes are unset.
    const bool emergencyOff = (Word(record, kChannelModeWord) & kEmergencyOffBit) != 0;
    return emergencyOff || (allowUnset && zoneByte == kNoneByte && channelByte == kNoneByte);
}

// A negative zone or channel means no filter on it, so -1 for both goes through every zone. The
// first failing channel ends the search with 0; 1 means that none failed, also when no channel was
// looked at.
int CZoneManage::CheckEmergencyZoneChannels(int zone, int channel, bool allowUnset) const {
    for (int each = 0; each < kMaxZones; ++each) {
        if ((zone >= 0 && each != zone) || GetConvChannelCount(each) <= 0) {
            continue;
        }
        for (int number = 0; number < kMaxConvChannels; ++number) {
            // Channels whose emergency field is disabled are left out, so what they still hold in
            // those bytes can't fail the check.
            if ((channel >= 0 && number != channel) ||
                !IsChannelFieldEnabled(each, number, kEmergencyZoneField)) {
                continue;
            }
            if (!IsEmergencyZoneChannelValid(GetConvChannel(each, number), allowUnset)) {
                return 0;
            }
        }
    }
    return 1;
}

// ---- Data Zone-CH/GID.

bool CZoneManage::CanBeDataZone(int zone, int type) const {
    const int kind = GetZoneKind(zone);
    // A trunking zone qualifies for the ordinary data type without a look at its records. It never
    // qualifies for the NXDN type, because the next test lets only conventional zones through.
    if (type == kDataZoneType && kind == kKindTrunk) {
        return true;
    }
    if ((type != kDataZoneType && type != kNxdnDataZoneType) || kind != kKindConv ||
        HasConvZoneSubtype(zone)) {
        return false;
    }
    // For a conventional zone one channel of the wanted mode is enough: analog for type 5, NXDN
    // for type 6. A zone without such a channel is refused.
    const int wanted = type == kDataZoneType ? kModeAnalog : kModeNxdn;
    for (int number = 0; number < kMaxConvChannels; ++number) {
        const std::span<const std::uint8_t> record = GetConvChannel(zone, number);
        if (!record.empty() && (Word(record, kChannelModeWord) & kTypeMask) == wanted) {
            return true;
        }
    }
    return false;
}

bool CZoneManage::IsDataZoneChannelValid(int zone) const {
    std::size_t pair = 0;
    switch (GetZoneKind(zone)) {
        case kKindTrunk:
            pair = kTrunkDataZone;
            break;
        case kKindConv:
            pair = kConvDataZone;
            break;
        case kKindLu:
            pair = kLuDataZone;
            break;
        default:
            // Other kinds, including an absent zone, have no pair to check and pass. This return
            // also keeps the header from being indexed when there is none.
            return true;
    }
    const std::span<const std::uint8_t> header = ZoneHeader(zone);
    const std::uint8_t zoneByte = header[pair];
    const std::uint8_t channelByte = header[pair + 1];
    // Without a zone the channel byte must be unset too; a channel left on its own is an error.
    if (zoneByte == kNoneByte) {
        return channelByte == kNoneByte;
    }
    const int dataZone = zoneByte - 1;
    if (dataZone != zone && HasConvZoneSubtype(dataZone)) {
        return false;
    }
    if (channelByte == kNoneByte) {
        return false;
    }
    // A pair of 3 and 12 passes when zone index 2 has record index 11 and that zone can carry
    // data. The mode of record 11 itself isn't compared, since CanBeDataZone accepts any matching
    // channel of the zone.
    return IsChannelPresent(dataZone, channelByte - 1) && CanBeDataZone(dataZone, kDataZoneType);
}

bool CZoneManage::IsNxdnDataZoneChannelValid(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindConv);
    // Only conventional headers have the NXDN pair, so a zone of another kind counts as valid.
    if (header.empty()) {
        return true;
    }
    const std::uint8_t zoneByte = header[kConvNxdnDataZone];
    const std::uint8_t channelByte = header[kConvNxdnDataZone + 1];
    if (zoneByte == kNoneByte || channelByte == kNoneByte) {
        return zoneByte == kNoneByte && channelByte == kNoneByte;
    }
    const int dataZone = zoneByte - 1;
    return IsChannelPresent(dataZone, channelByte - 1) &&
           CanBeDataZone(dataZone, kNxdnDataZoneType);
}

// Returns a bit mask: 0 for no failure, 1 for the data pair, 2 for the NXDN pair, 3 for both. A
// negative zone checks all zones. Once a bit is set its test is skipped, and the loop ends when
// both are.
int CZoneManage::CheckDataZoneChannels(int zone) const {
    constexpr int kDataFailed = 1;
    constexpr int kNxdnFailed = 2;
    int result = 0;
    for (int each = 0; each < kMaxZones; ++each) {
        if (zone >= 0 && each != zone) {
            continue;
        }
        if ((result & kDataFailed) == 0 && !IsDataZoneChannelValid(each)) {
            result |= kDataFailed;
        }
        if ((result & kNxdnFailed) == 0 && !IsNxdnDataZoneChannelValid(each)) {
            result |= kNxdnFailed;
        }
        if (result == (kDataFailed | kNxdnFailed)) {
            break;
        }
    }
    return result;
}

// ---- Home channels.

int CZoneManage::CheckHomeChannels() const {
    constexpr int kInputPort = 1;
    constexpr int kNoPortExcepted = -1;
    const bool needed = CKeyViewRules::IsFunctionAssigned(kHomeChannelKeyFunction, nullptr) != 0 ||
                        CExtFuncViewRules::IsPortFunctionAssigned(kHomeChannelPortFunction, kInputPort,
                                                             kNoPortExcepted) != 0;
    // The home channel matters only if a key or an input port has the home channel function;
    // otherwise the check passes whatever the table holds.
    return !needed || IsFirstHomeChannelValid() ? 1 : 0;
}

// The first usable zone with an entry decides alone. If zone 0 is unset and zone 3 holds 5, only
// channel index 4 of zone 3 is tested, and a bad entry there isn't made up for by a later zone.
bool CZoneManage::IsFirstHomeChannelValid() const {
    const std::span<const std::uint8_t> home =
        CommonTable(kHomeChannelTable, kHomeChannelTableSize);
    for (int zone = 0; zone < kMaxZones; ++zone) {
        if (GetZoneKind(zone) == kKindNone || HasConvZoneSubtype(zone)) {
            continue;
        }
        const std::uint8_t entry = TableByte(home, zone);
        if (entry != kNoneByte) {
            return IsChannelPresent(zone, entry - 1);
        }
    }
    // No entry in any usable zone counts as a failure, because the assigned function would have no
    // home channel to go to.
    return false;
}

// ---- PTT ID codes.

int CZoneManage::CheckPttIdCodes() const {
    const std::span<const std::uint8_t> features = Sections().FeatureBlock;
    if (TableByte(features, static_cast<int>(kPttIdSetting)) != kPttIdCodesChecked) {
        return 0;
    }
    const bool codeAUnset = TableByte(features, static_cast<int>(kPttIdCodeA)) == kNoneByte;
    const bool codeBSet = TableByte(features, static_cast<int>(kPttIdCodeB)) != kNoneByte;
    // With both codes set nothing can be lacking, so the records needn't be scanned.
    if (!codeAUnset && codeBSet) {
        return 0;
    }
    // Holds the bits that can still turn up, which lets the scan stop early. With A unset and B
    // set it is 1, and the first '0' or '2' ends the search.
    const unsigned possible = (codeAUnset ? kPttIdBitA : 0u) | (codeBSet ? 0u : kPttIdBitB);
    unsigned found = 0;
    const auto look = [&](std::uint8_t pttId) {
        // '2' asks for both codes and so appears in both tests, while '0' needs only A and '1'
        // only B.
        if (codeAUnset && (pttId == '0' || pttId == '2')) {
            found |= kPttIdBitA;
        }
        if (!codeBSet && (pttId == '1' || pttId == '2')) {
            found |= kPttIdBitB;
        }
        return found == possible;
    };
    // One layout scan gives every zone's place, and the records are then read straight from the
    // image instead of being looked up one at a time.
    const ZoneLayout layout = ScanLayout();
    for (int zone = 0; zone < kMaxZones; ++zone) {
        const ZonePlace& place = layout.zones[zone];
        if (place.kind != kKindTrunk && place.kind != kKindConv) {
            continue;
        }
        const std::size_t size = RecordSize(place.kind);
        const std::size_t pttId = place.kind == kKindTrunk ? kGidPttId : kChannelPttId;
        for (int position = 0; position < place.records; ++position) {
            // Records lie packed behind the zone header, so position 2 starts two record sizes
            // after it. The size and the PTT ID offset must both belong to the zone's kind.
            const std::size_t offset =
                place.offset + kHeaderSize + size * static_cast<std::size_t>(position);
            if (look(Image()[offset + pttId])) {
                return static_cast<int>(found);
            }
        }
    }
    return static_cast<int>(found);
}

// ---- Subtype zones and repeaters.

int CZoneManage::CheckSubtypeZoneChannelCounts(std::string& text) const {
    // Stops at the first zone with a bad channel count and names just that one, unlike
    // CheckZoneRepeaterNumbers, which collects them all. Subtypes above 3 aren't checked.
    for (int zone = 0; zone < kMaxZones; ++zone) {
        if (!HasConvZoneSubtype(zone) || GetZoneSubtype(zone) > kLastSubtype) {
            continue;
        }
        const int count = GetConvChannelCount(zone);
        if (!InRange(count, kMinSubtypeChannels, kMaxSubtypeChannels)) {
            AppendZone(text, zone);
            return 0;
        }
    }
    return 1;
}

// Has three results: -1 for a zone that isn't trunking, 1 for an unset number or an existing
// repeater, 0 for a number whose repeater is absent.
int CZoneManage::IsZoneRepeaterNumberValid(int zone) const {
    const std::span<const std::uint8_t> header = ZoneHeader(zone, kKindTrunk);
    if (header.empty()) {
        return -1;
    }
    const std::uint8_t number = header[kTrunkHomeRepeater];
    return number == kNoneByte || HasRepeater(zone, number - 1) ? 1 : 0;
}

int CZoneManage::CheckZoneRepeaterNumbers(std::string& text) const {
    int result = 1;
    for (int zone = 0; zone < kMaxZones; ++zone) {
        // The comparison with 0 is deliberate: -1 means not applicable, and such zones must not
        // get into the list.
        if (IsZoneRepeaterNumberValid(zone) == 0) {
            AppendZone(text, zone);
            result = 0;
        }
    }
    return result;
}

// ---- Signalling.

bool CZoneManage::HasNxdnChannel() const {
    for (int zone = 0; zone < kMaxZones; ++zone) {
        if (GetConvChannelCount(zone) <= 0) {
            continue;
        }
        for (int number = 0; number < kMaxConvChannels; ++number) {
            const std::span<const std::uint8_t> record = GetConvChannel(zone, number);
            if (!record.empty() && (Word(record, kChannelModeWord) & kTypeMask) == kModeNxdn) {
                return true;
            }
        }
    }
    return false;
}

int CZoneManage::CheckNxdnSignallingIds() const {
    if (!HasNxdnChannel() || CRadioModel::Instance().SkipsNxdnSignallingIdCheck()) {
        return 1;
    }
    const std::span<const std::uint8_t> signalling = Sections().SignallingBlock;
    const std::uint8_t kind = TableByte(signalling, static_cast<int>(kNxdnIdKind));
    const std::uint8_t value = TableByte(signalling, static_cast<int>(kNxdnIdValue));
    if (kind == kNoneByte) {
        return 0;
    }
    // A value must be set, and 0 is accepted only with a kind other than 0. Kind 1 with value 0
    // passes, kind 0 with value 0 fails.
    return value != kNoneByte && !(value == 0 && kind == 0) ? 1 : 0;
}

// A trunking zone with this signalling counts at once. A conventional one counts only with an
// analog or third-mode channel, so a zone of NXDN channels alone doesn't, and subtypes 2 and 3 are
// passed over.
int CZoneManage::IsSignallingInUse() const {
    for (int zone = 0; zone < kMaxZones; ++zone) {
        if (IsTrunkSignalling1000F(zone)) {
            return 1;
        }
        const int subtype = GetZoneSubtype(zone);
        if (!IsConvSignalling1000F(zone) || subtype == 2 || subtype == 3) {
            continue;
        }
        for (int number = 0; number < kMaxConvChannels; ++number) {
            const std::span<const std::uint8_t> record = GetConvChannel(zone, number);
            const int mode = Word(record, kChannelModeWord) & kTypeMask;
            if (!record.empty() && (mode == kModeAnalog || mode == kModeThird)) {
                return 1;
            }
        }
    }
    return 0;
}
