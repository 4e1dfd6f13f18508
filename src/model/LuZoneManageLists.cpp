// The lists of a Lumarion zone (failsoft entries and GPS zone-channel entries, packed after its
// ID records), its two preferential hunt entries, and the clean-ups and checks that keep them
// consistent with the frequency table, the other zones and the signalling settings.

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "model/LuZoneManage.h"
#include "model/NetworkManage.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRules.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;

namespace {

// Marks an unset byte field. It is also the stored count of an empty list, since removing the last
// entry writes 0xFF and not 0.
constexpr std::uint8_t kNoneByte = 0xFF;
constexpr std::uint16_t kNoneWord = 0xFFFF;

// These limits apply to the numbers as shown and stored, which start at 1. Zone, channel and entry
// arguments start at 0, so the code adds or subtracts 1 when it crosses between the two.
constexpr int kMaxZoneNumber = 128;
constexpr int kMaxConvChannelNumber = 100;
constexpr int kMaxHuntFirstValue = 48;
constexpr int kGpsDataZoneType = 6;

// Settings the GPS and NXDN ID rules read.
constexpr std::size_t kOwnUnitIdWord = 2;     // SignallingBlock
constexpr std::size_t kGpsReportByte = 0x32;  // SignallingBlock
constexpr std::uint8_t kGpsReportOn = '1';
constexpr std::uint8_t kGpsPortFunction = 49;  // the COM-port function code of GPS

// The channel type sits in the low two bits of the mode word, so the word is masked before every
// comparison: 0x0106 & 0x0003 gives type 2.
constexpr std::uint16_t kChannelTypeMask = 0x0003;

// An empty text and the translated "none" text mean the same thing to the GPS setters and checks.
bool IsNoneText(const std::string& text) {
    return text.empty() || text == Text(CLuZoneManage::kLuNoneText);
}

// Returns the value even when it is out of range; only the text is cleared. A caller can therefore
// still see an unset 255 in the result while the field shows nothing.
int NumberTextWithin(int value, int minimum, int maximum, std::string& text) {
    if (value >= minimum && value <= maximum) {
        text = std::to_string(value);
    } else {
        text.clear();
    }
    return value;
}

bool IsZoneArgument(int zone) {
    return zone >= 0 && zone < CZoneManage::kMaxZones;
}

bool IsListEntryArgument(int entry) {
    return entry >= 0 && entry < CLuZoneManage::kListEntries;
}

// The next number in use from the shown text in the step direction, as a text; empty when the
// frequency table has none in use. A shown number that is in use is the start, unless clamping
// it into the range already moved it in the step direction.
std::string SteppedFrequencyText(const std::string& shown, int delta) {
    // An empty text starts the search from 0. For example, with a range minimum of 5, a typed 2
    // and a step up, the clamped number is 5; if 5 is in use it is the answer itself, because
    // stepping on from it would skip it. A number not in use steps from the typed value, not from
    // the clamped one.
    const CNetworkManage::NumberRange& range = CNetworkManage::kFrequencyNumberRange;
    std::string clampedText = shown;
    const int typed = shown.empty() ? 0 : CCommon::ClampIntText(clampedText, 0, 1, 1);
    const int clamped =
        shown.empty() ? 0 : CCommon::ClampIntText(clampedText, range.maximum, range.minimum, 1);
    int next = -1;
    if (!shown.empty() && CNetworkManage::IsFrequencyNumberInUse(clamped)) {
        const bool movedByClamping =
            (delta > 0 && clamped > typed) || (delta < 0 && clamped < typed);
        next =
            movedByClamping ? clamped : CNetworkManage::StepFrequencyNumber(clamped, range, delta);
    } else {
        next = CNetworkManage::StepFrequencyNumber(typed, range, delta);
    }
    // An empty result reaches the setters as a request to clear, so stepping with no number in use
    // removes the stored value.
    return next < 0 ? std::string{} : std::to_string(next);
}

}  // namespace

// ---- Where the lists lie.

bool CLuZoneManage::FindLuLists(int zone, LuLists& lists) const {
    // The two lists have no stored offsets. The failsoft list begins after the header and the ID
    // records, and the GPS list after the failsoft entries, so a change to either count before it
    // moves the GPS list. The offsets hold only until heap bytes are added or removed; callers ask
    // again after that. On false, the lists argument is left as it was.
    if (!IsValidZone(zone)) {
        return false;
    }
    const ZonePlace place = ScanLayout().zones[zone];
    if (place.kind != kKindLu) {
        return false;
    }
    const std::span<const std::uint8_t> header = Image().subspan(place.offset, kHeaderSize);
    lists.header = place.offset;
    lists.failsoft =
        place.offset + kHeaderSize + kLuRecordSize * static_cast<std::size_t>(place.records);
    lists.failsoftCount = CountByte(header[kFailsoftCount]);
    lists.gps = lists.failsoft + kListEntrySize * static_cast<std::size_t>(lists.failsoftCount);
    lists.gpsCount = CountByte(header[kGpsCount]);
    return true;
}

// Lists are sparse: an entry is found by the number stored in it, not by its position. Entry 4 is
// the record that holds 5, and it may be the first in the list. An argument out of range gives
// kNoOffset, the same as an entry that is absent.
std::size_t CLuZoneManage::FindListEntry(std::size_t first, int count, int entry) const {
    if (!IsListEntryArgument(entry)) {
        return kNoOffset;
    }
    const std::span<const std::uint8_t> image = Image();
    for (int position = 0; position < count; ++position) {
        const std::size_t offset = first + kListEntrySize * static_cast<std::size_t>(position);
        if (image[offset + kListEntryNumber] == entry + 1) {
            return offset;
        }
    }
    return kNoOffset;
}

std::size_t CLuZoneManage::FindFailsoftOffset(int zone, int entry) const {
    LuLists lists;
    return FindLuLists(zone, lists) ? FindListEntry(lists.failsoft, lists.failsoftCount, entry)
                                    : kNoOffset;
}

std::size_t CLuZoneManage::FindGpsOffset(int zone, int entry) const {
    LuLists lists;
    return FindLuLists(zone, lists) ? FindListEntry(lists.gps, lists.gpsCount, entry) : kNoOffset;
}

// Shared by both lists. kRefused means that there was no heap room, while kNotDone covers a wrong
// zone or entry, a full list and an entry that already exists. The field setters rely on this
// difference to show the no-space message only when space is the cause. Only the entry number is
// written here; the caller fills in the value.
int CLuZoneManage::InsertListEntry(int zone, int entry, bool gps) {
    LuLists lists;
    if (!FindLuLists(zone, lists) || !IsListEntryArgument(entry)) {
        return kNotDone;
    }
    if (GetFreeHeapSize() < kListEntrySize) {
        return kRefused;
    }
    const std::size_t first = gps ? lists.gps : lists.failsoft;
    const int count = gps ? lists.gpsCount : lists.failsoftCount;
    const int limit = gps ? kListEntries : kMaxFailsoftEntries;
    // Entry numbers are checked against kListEntries for both lists, but the failsoft list has its
    // own limit on how many entries it holds at once.
    if (count >= limit || FindListEntry(first, count, entry) != kNoOffset) {
        return kNotDone;
    }
    // Keeps the list sorted by entry number. With 1, 2 and 5 stored, inserting 3 stops at the 5
    // and goes in front of it; if no stored number is higher, the offset ends just past the last
    // entry.
    std::size_t offset = first;
    for (int position = 0; position < count; ++position, offset += kListEntrySize) {
        if (Image()[offset + kListEntryNumber] > entry + 1) {
            break;
        }
    }
    if (MakeHeapRoom(zone, offset, kListEntrySize, false) != kDone) {
        return kRefused;
    }
    // The count is raised only once the room exists, so a refusal leaves the header in step with
    // the list. The header lies before the insertion point, so its offset still holds.
    Image()[lists.header + (gps ? kGpsCount : kFailsoftCount)] =
        static_cast<std::uint8_t>(count + 1);
    Image()[offset + kListEntryNumber] = static_cast<std::uint8_t>(entry + 1);
    return kDone;
}

// Unlike inserting, deleting answers kRefused for every failure, including an entry that is not
// there.
int CLuZoneManage::DeleteListEntry(int zone, int entry, bool gps) {
    LuLists lists;
    if (!FindLuLists(zone, lists)) {
        return kRefused;
    }
    const int count = gps ? lists.gpsCount : lists.failsoftCount;
    const std::size_t offset = FindListEntry(gps ? lists.gps : lists.failsoft, count, entry);
    if (offset == kNoOffset || RemoveHeapBytes(zone, offset, kListEntrySize) != kDone) {
        return kRefused;
    }
    // The count follows the removal of the bytes. A count of 3 becomes 2, but a count of 1 becomes
    // 0xFF, the mark of an empty list.
    Image()[lists.header + (gps ? kGpsCount : kFailsoftCount)] =
        count == 1 ? kNoneByte : static_cast<std::uint8_t>(count - 1);
    return kDone;
}

// ---- Failsoft list.

bool CLuZoneManage::HasFailsoftEntry(int zone, int entry) const {
    return FindFailsoftOffset(zone, entry) != kNoOffset;
}

// The span points into the zone's list and is empty when the entry is absent. Fetch it again after
// any insert or delete, because the entries shift.
std::span<std::uint8_t> CLuZoneManage::GetFailsoftEntry(int zone, int entry) {
    return FoundBytes(FindFailsoftOffset(zone, entry), kListEntrySize);
}

// The entry number is answered before any lookup, so rows without a stored entry still show their
// number. For the other fields, -1 means that no entry exists.
int CLuZoneManage::GetFailsoftEntryText(int zone, int entry, int field, std::string& text) const {
    text.clear();
    if (field == kListFieldEntry) {
        text = std::to_string(entry + 1);
        return entry + 1;
    }
    const std::span<const std::uint8_t> bytes =
        FoundBytes(FindFailsoftOffset(zone, entry), kListEntrySize);
    if (bytes.empty()) {
        return -1;
    }
    if (field != kListFieldFirst) {
        return 0;
    }
    return NumberTextWithin(ReadLe16(bytes, kFailsoftFrequency),
                            CNetworkManage::kMinFrequencyNumber,
                            CNetworkManage::kMaxFrequencyNumber, text);
}

int CLuZoneManage::InsertFailsoftEntry(int zone, int entry) {
    return InsertListEntry(zone, entry, false);
}

int CLuZoneManage::DeleteFailsoftEntry(int zone, int entry) {
    return DeleteListEntry(zone, entry, false);
}

// The text decides the action: empty removes the entry, and a number creates or overwrites it.
// kDone on an empty text means there was nothing to remove, and kNotDone that a removal was asked
// for, so kNotDone is not an error here.
int CLuZoneManage::SetFailsoftEntryText(std::string& text, int zone, int entry, int field,
                                        bool showMessages, QWidget* owner) {
    if (field != kListFieldFirst || !IsZoneArgument(zone) || !IsListEntryArgument(entry)) {
        return kRefused;
    }
    // The messages below take their window from GetOwnerWindow(), not from the owner parameter, so
    // the scope must be open before the first of them.
    const OwnerScope ownerScope(*this, owner);
    if (text.empty()) {
        if (!HasFailsoftEntry(zone, entry)) {
            return kDone;
        }
        DeleteFailsoftEntry(zone, entry);
        return kNotDone;
    }
    const int number = CCommon::ClampIntText(text, CNetworkManage::kMaxFrequencyNumber,
                                             CNetworkManage::kMinFrequencyNumber, 1);
    // Checked before the insert, so a number that is not in use neither creates an entry nor
    // changes an existing one.
    if (!CNetworkManage::IsFrequencyNumberInUse(number)) {
        if (showMessages) {
            CNetworkManage::ShowInvalidChannelNumberMessage(GetOwnerWindow());
        }
        return kFrequencyNumberNotInUse;
    }
    if (!HasFailsoftEntry(zone, entry)) {
        const int inserted = InsertFailsoftEntry(zone, entry);
        if (inserted != kDone) {
            // A full list comes back as kNotDone and shows no message, although the caller gets
            // kRefused in both cases.
            if (inserted == kRefused && showMessages) {
                ShowNoSpaceMessage(GetOwnerWindow());
            }
            return kRefused;
        }
    }
    WriteLe16(GetFailsoftEntry(zone, entry), kFailsoftFrequency,
              static_cast<std::uint16_t>(number));
    return kDone;
}

int CLuZoneManage::StepFailsoftEntryValue(std::string& text, int zone, int entry, int field,
                                          int delta) {
    if (field != kListFieldFirst) {
        return kRefused;
    }
    // The stepped text is handed back to the caller and also stored. When it is empty, the setter
    // takes the removal path and the result is kNotDone whatever the setter answered.
    text = SteppedFrequencyText(text, delta);
    const int result = SetFailsoftEntryText(text, zone, entry, field, false, GetOwnerWindow());
    return text.empty() ? kNotDone : result;
}

// ---- GPS list.

std::span<std::uint8_t> CLuZoneManage::GetGpsEntry(int zone, int entry) {
    return FoundBytes(FindGpsOffset(zone, entry), kListEntrySize);
}

// Invalid arguments leave the text untouched. A missing entry and an unset byte both show the
// "none" text, but return -1 and 255. A stored value outside its range, such as zone 200, gives an
// empty text instead.
int CLuZoneManage::GetGpsEntryText(int zone, int entry, int field, std::string& text) const {
    if (!IsZoneArgument(zone) || !IsListEntryArgument(entry)) {
        return -1;
    }
    text.clear();
    if (field == kListFieldEntry) {
        text = std::to_string(entry + 1);
        return entry + 1;
    }
    if (field != kListFieldFirst && field != kListFieldSecond) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes =
        FoundBytes(FindGpsOffset(zone, entry), kListEntrySize);
    if (bytes.empty()) {
        text = Text(kLuNoneText);
        return -1;
    }
    const bool zoneField = field == kListFieldFirst;
    const int value = bytes[zoneField ? kGpsEntryZone : kGpsEntryChannel];
    if (value == kNoneByte) {
        text = Text(kLuNoneText);
        return value;
    }
    return NumberTextWithin(value, 1, zoneField ? kMaxZoneNumber : kMaxConvChannelNumber, text);
}

int CLuZoneManage::InsertGpsEntry(int zone, int entry) {
    return InsertListEntry(zone, entry, true);
}

int CLuZoneManage::DeleteGpsEntry(int zone, int entry) {
    return DeleteListEntry(zone, entry, true);
}

// The zone kind is tested first because the record is read with the conventional record size. A
// channel that is not found matches no type.
bool CLuZoneManage::IsConvChannelOfType(int zone, int channel, int type) const {
    if (GetZoneKind(zone) != kKindConv) {
        return false;
    }
    const std::span<const std::uint8_t> record =
        FoundBytes(FindChannel(zone, channel), kConvRecordSize);
    return !record.empty() && (ReadLe16(record, kChannelModeWord) & kChannelTypeMask) == type;
}

bool CLuZoneManage::IsGpsChannelAllowed(int zone, int channel) const {
    return !HasConvZoneSubtype(zone) && IsConvChannelOfType(zone, channel, kChannelTypeNxdn);
}

// The zone field governs the entry: setting it creates the entry and clearing it deletes the
// entry. The channel field only edits an entry that already has a zone, so the zone must be set
// first.
int CLuZoneManage::SetGpsEntryFieldFromControl(std::string& text, int zone, int entry, int field,
                                               bool showMessages, QWidget* owner) {
    if (!IsZoneArgument(zone) || !IsListEntryArgument(entry) || field == kListFieldEntry) {
        return kRefused;
    }
    if (field != kListFieldFirst && field != kListFieldSecond) {
        return kDone;
    }
    const OwnerScope ownerScope(*this, owner);
    const std::span<std::uint8_t> existing = GetGpsEntry(zone, entry);
    if (field == kListFieldFirst) {
        if (IsNoneText(text)) {
            if (existing.empty()) {
                return kDone;
            }
            return DeleteGpsEntry(zone, entry) == kDone ? kNotDone : kRefused;
        }
        // The typed number is clamped to 1 to 128 and then lowered by 1, so a typed 128 is checked
        // as zone index 127 and stored again as 128.
        const int gpsZone = CCommon::ClampIntText(text, kMaxZoneNumber, 1, 1) - 1;
        if (!CanBeDataZone(gpsZone, kGpsDataZoneType)) {
            if (showMessages) {
                CMessage::Instance().ShowErrorId(GetOwnerWindow(), kGpsChannelRefusedText);
            }
            return kGpsEntryRefused;
        }
        if (existing.empty()) {
            const int inserted = InsertGpsEntry(zone, entry);
            if (inserted != kDone) {
                if (inserted == kRefused && showMessages) {
                    ShowNoSpaceMessage(GetOwnerWindow());
                }
                return kRefused;
            }
        }
        // Looked up again because the span taken at the start is empty when the entry has just
        // been inserted.
        const std::span<std::uint8_t> bytes = GetGpsEntry(zone, entry);
        // A channel was accepted for one particular zone, so a new zone drops it. With zone 5 and
        // channel 7 stored, entering 5 again keeps the 7, while entering 6 sets the channel back
        // to unset.
        if (bytes[kGpsEntryZone] != gpsZone + 1) {
            bytes[kGpsEntryZone] = static_cast<std::uint8_t>(gpsZone + 1);
            bytes[kGpsEntryChannel] = kNoneByte;
        }
        return kDone;
    }
    if (existing.empty()) {
        return kRefused;
    }
    // Clearing the channel keeps the entry and its zone. Such a half-filled entry fails
    // IsGpsEntryValid until a channel is chosen.
    if (IsNoneText(text)) {
        existing[kGpsEntryChannel] = kNoneByte;
        return kDone;
    }
    // Without this test an unset zone would turn into zone index 254 below.
    if (existing[kGpsEntryZone] == kNoneByte) {
        return kRefused;
    }
    const int gpsZone = existing[kGpsEntryZone] - 1;
    const int channel = CCommon::ClampIntText(text, kMaxConvChannelNumber, 1, 1) - 1;
    if (!IsGpsChannelAllowed(gpsZone, channel)) {
        // The channel check is the screen's last word on a typed row, so it always speaks.
        CMessage::Instance().ShowErrorId(GetOwnerWindow(), kGpsChannelRefusedText);
        return kNotDone;
    }
    existing[kGpsEntryChannel] = static_cast<std::uint8_t>(channel + 1);
    return kDone;
}

// Two settings must agree: the report byte in the signalling block and a COM port that has the GPS
// function. The size is tested first so that a short block reads as off.
bool CLuZoneManage::IsGpsReportOn() const {
    const std::span<const std::uint8_t> signalling = Sections().SignallingBlock;
    return signalling.size() > kGpsReportByte && signalling[kGpsReportByte] == kGpsReportOn &&
           CFeatureViewRules::FindComPortFunction(kGpsPortFunction) != CFeatureViewRules::kPortNotFound;
}

// The zone field stays enabled on a row without an entry, because filling it in is what creates
// the entry. The channel field waits until the entry exists.
bool CLuZoneManage::IsGpsEntryFieldEnabled(int zone, int entry, int field) const {
    if (!IsGpsReportOn()) {
        return false;
    }
    return field != kListFieldSecond || FindGpsOffset(zone, entry) != kNoOffset;
}

// Judges a text without storing anything; "none" does not count as a valid zone here, though the
// setter accepts it. Clamping needs a string it can modify, hence the copy.
bool CLuZoneManage::IsGpsZoneTextValid(const std::string& text) const {
    if (IsNoneText(text)) {
        return false;
    }
    std::string copy = text;
    const int number = CCommon::ClampIntText(copy, 0, 1, 1);
    return number >= 1 && number <= kMaxZoneNumber && CanBeDataZone(number - 1, kGpsDataZoneType);
}

// An absent entry and one with both fields unset are valid. One field set without the other is
// not. With both set, the zone and channel must still pass the checks made when they were entered,
// since the zones may have changed since then.
bool CLuZoneManage::IsGpsEntryValid(int zone, int entry) const {
    const std::span<const std::uint8_t> bytes =
        FoundBytes(FindGpsOffset(zone, entry), kListEntrySize);
    if (bytes.empty()) {
        return true;
    }
    const bool zoneSet = bytes[kGpsEntryZone] != kNoneByte;
    const bool channelSet = bytes[kGpsEntryChannel] != kNoneByte;
    if (!zoneSet && !channelSet) {
        return true;
    }
    if (zoneSet != channelSet) {
        return false;
    }
    const int gpsZone = bytes[kGpsEntryZone] - 1;
    return CanBeDataZone(gpsZone, kGpsDataZoneType) &&
           IsGpsChannelAllowed(gpsZone, bytes[kGpsEntryChannel] - 1);
}

// Goes through the entry numbers, not the stored positions; numbers without an entry pass. Other
// kinds of zone have no GPS list and pass as well.
bool CLuZoneManage::CheckGpsListRefs(int zone) const {
    if (!IsLuZone(zone)) {
        return true;
    }
    for (int entry = 0; entry < kListEntries; ++entry) {
        if (!IsGpsEntryValid(zone, entry)) {
            return false;
        }
    }
    return true;
}

bool CLuZoneManage::CheckAllGpsListRefs() const {
    // With GPS reporting off, outdated entries are left in place and do not fail the check.
    if (!IsGpsReportOn()) {
        return true;
    }
    for (int zone = 0; zone < kMaxZones; ++zone) {
        if (!CheckGpsListRefs(zone)) {
            return false;
        }
    }
    return true;
}

// Deleting inside the loop skips nothing, because each turn looks up an entry number and not a
// position. In a zone of another kind no entry is found, so nothing changes. A deletion that fails
// is not reported as a change.
bool CLuZoneManage::ClearInvalidGpsEntries(int zone) {
    bool changed = false;
    for (int entry = 0; entry < kListEntries; ++entry) {
        if (!IsGpsEntryValid(zone, entry) && DeleteGpsEntry(zone, entry) == kDone) {
            changed = true;
        }
    }
    return changed;
}

// ---- Preferential hunt entries.

std::span<std::uint8_t> CLuZoneManage::HuntEntry(int zone, int entry) const {
    // The two hunt entries are fixed slots in the zone header, so they are never inserted or
    // deleted, only set to their unset values. The span is writable although the method is const,
    // which lets the getters and setters share it.
    if (entry < 0 || entry >= kHuntEntries) {
        return {};
    }
    const std::span<std::uint8_t> header = ZoneHeader(zone, kKindLu);
    if (header.empty()) {
        return {};
    }
    return header.subspan(entry == 0 ? kHuntEntry1 : kHuntEntry2, kListEntrySize);
}

// An unset first value is read as 255, which is above 48, so the text stays empty while 255 is
// returned.
int CLuZoneManage::GetHuntEntryText(int zone, int entry, int field, std::string& text) const {
    text.clear();
    if (field == kListFieldEntry) {
        text = std::to_string(entry + 1);
        return entry + 1;
    }
    const std::span<const std::uint8_t> bytes = HuntEntry(zone, entry);
    if (bytes.empty()) {
        return -1;
    }
    if (field == kListFieldFirst) {
        return NumberTextWithin(bytes[kHuntEntryFirst], 1, kMaxHuntFirstValue, text);
    }
    if (field == kListFieldSecond) {
        return NumberTextWithin(ReadLe16(bytes, kHuntEntryFrequency),
                                CNetworkManage::kMinFrequencyNumber,
                                CNetworkManage::kMaxFrequencyNumber, text);
    }
    return 0;
}

// Tests for the unset marks only, not for valid ranges. A field other than the two values counts
// as set whenever the slot exists.
bool CLuZoneManage::IsHuntEntryFieldSet(int zone, int entry, int field) const {
    const std::span<const std::uint8_t> bytes = HuntEntry(zone, entry);
    if (bytes.empty()) {
        return false;
    }
    if (field == kListFieldFirst) {
        return bytes[kHuntEntryFirst] != kNoneByte;
    }
    if (field == kListFieldSecond) {
        return ReadLe16(bytes, kHuntEntryFrequency) != kNoneWord;
    }
    return true;
}

// Clearing the first value also clears the frequency, but clearing the frequency leaves the first
// value alone.
int CLuZoneManage::SetHuntEntryText(std::string& text, int zone, int entry, int field) {
    if (!IsZoneArgument(zone)) {
        return kRefused;
    }
    const std::span<std::uint8_t> bytes = HuntEntry(zone, entry);
    if (bytes.empty()) {
        return kRefused;
    }
    if (field == kListFieldFirst) {
        if (text.empty()) {
            // Without its first value the entry holds nothing.
            bytes[kHuntEntryFirst] = kNoneByte;
            WriteLe16(bytes, kHuntEntryFrequency, kNoneWord);
        } else {
            bytes[kHuntEntryFirst] =
                static_cast<std::uint8_t>(CCommon::ClampIntText(text, kMaxHuntFirstValue, 1, 1));
        }
        return kDone;
    }
    if (field != kListFieldSecond) {
        return kRefused;
    }
    if (text.empty()) {
        WriteLe16(bytes, kHuntEntryFrequency, kNoneWord);
        return kDone;
    }
    const int number = CCommon::ClampIntText(text, CNetworkManage::kMaxFrequencyNumber,
                                             CNetworkManage::kMinFrequencyNumber, 1);
    // The stored number stays as it was, but the caller's text has already been through the
    // clamping.
    if (!CNetworkManage::IsFrequencyNumberInUse(number)) {
        return kNotDone;
    }
    WriteLe16(bytes, kHuntEntryFrequency, static_cast<std::uint16_t>(number));
    return kDone;
}

// Only the frequency can be stepped. If no number is in use the field is cleared, and the setter's
// kDone is turned into kNotDone; a refusal is passed on unchanged.
int CLuZoneManage::StepHuntEntryValue(std::string& text, int zone, int entry, int field,
                                      int delta) {
    if (field != kListFieldSecond) {
        return kRefused;
    }
    text = SteppedFrequencyText(text, delta);
    const int result = SetHuntEntryText(text, zone, entry, field);
    return text.empty() && result == kDone ? kNotDone : result;
}

// ---- Clean-ups and checks.

bool CLuZoneManage::ClearFrequencyRefs(int zone) {
    // Besides skipping other zones, this makes sure that the hunt slots exist before their words
    // are read.
    if (!IsLuZone(zone)) {
        return false;
    }
    bool changed = false;
    for (int entry = 0; entry < kHuntEntries; ++entry) {
        const std::span<std::uint8_t> bytes = HuntEntry(zone, entry);
        const std::uint16_t number = ReadLe16(bytes, kHuntEntryFrequency);
        // An unset number is passed over first; otherwise every empty slot would be rewritten and
        // reported as a change.
        if (number != kNoneWord && !CNetworkManage::IsFrequencyNumberInUse(number)) {
            WriteLe16(bytes, kHuntEntryFrequency, kNoneWord);
            changed = true;
        }
    }
    // Deleting moves the later entries down, so the list is read again after every delete.
    for (bool deleted = true; deleted;) {
        deleted = false;
        LuLists lists;
        if (!FindLuLists(zone, lists)) {
            break;
        }
        // Each pass removes at most one entry. With three entries of which the second and third
        // are bad, the first pass removes position 1, the second removes the old third entry, now
        // at position 1, and the third pass finds nothing and ends the loop.
        for (int position = 0; position < lists.failsoftCount && !deleted; ++position) {
            const std::span<const std::uint8_t> bytes =
                RecordAt(lists.failsoft + kListEntrySize * static_cast<std::size_t>(position),
                         kListEntrySize);
            if (CNetworkManage::IsFrequencyNumberInUse(ReadLe16(bytes, kFailsoftFrequency))) {
                continue;
            }
            const std::size_t offset =
                lists.failsoft + kListEntrySize * static_cast<std::size_t>(position);
            // Leaving with deleted still false also ends the outer loop; trying again could repeat
            // the same failure without end.
            if (RemoveHeapBytes(zone, offset, kListEntrySize) != kDone) {
                break;
            }
            Image()[lists.header + kFailsoftCount] =
                lists.failsoftCount == 1 ? kNoneByte
                                         : static_cast<std::uint8_t>(lists.failsoftCount - 1);
            deleted = true;
            changed = true;
        }
    }
    return changed;
}

bool CLuZoneManage::ClearFrequencyRefsAll() {
    return CleanEveryZone([this](int zone) { return ClearFrequencyRefs(zone); });
}

// The check passes when the ID is set or when nothing in the zones needs it. A Lumarion zone needs
// it, and so does any conventional channel of the NXDN type.
bool CLuZoneManage::CheckNxdnIdSet() const {
    const std::span<const std::uint8_t> signalling = Sections().SignallingBlock;
    // The ID is a two-byte word at offset 2, so the block must hold at least 4 bytes before it is
    // read. A shorter block counts as having no ID.
    if (signalling.size() >= kOwnUnitIdWord + 2 &&
        ReadLe16(signalling, kOwnUnitIdWord) != kNoneWord) {
        return true;
    }
    if (HasLuZone(-1)) {
        return false;
    }
    const ZoneLayout layout = ScanLayout();
    for (const ZonePlace& place : layout.zones) {
        if (place.kind != kKindConv) {
            continue;
        }
        for (int position = 0; position < place.records; ++position) {
            const std::span<const std::uint8_t> record = RecordAt(
                place.offset + kHeaderSize + kConvRecordSize * static_cast<std::size_t>(position),
                kConvRecordSize);
            if ((ReadLe16(record, kChannelModeWord) & kChannelTypeMask) == kChannelTypeNxdn) {
                return false;
            }
        }
    }
    return true;
}

// An unset marker becomes the conventional one only when the current zone is a Lumarion zone and
// the change is towards conventional. In all other cases the marker is passed on as given, 0xFF
// included.
std::uint8_t CLuZoneManage::ChangeCurrentZoneType(std::uint8_t marker, bool toConventional) {
    if (marker == kNoneByte && GetCurrentZoneType() == kLuMarker && toConventional) {
        marker = kConvMarker;
    }
    return SetCurrentZoneType(marker);
}
