/*
 * Keeps the packed control-channel hunt lists and the site names inside the memory image, working
 * on spans of CMemory's sections, so a change is in the image at once. A lookup adds up the table
 * counts to find where a table starts, scans its 4-byte entries for the number and answers an
 * image offset, which EntryAt turns into bytes. Inserting or deleting moves the bytes of the later
 * tables, so offsets and spans taken before such a call must be looked up again. The field setters
 * check the typed number before they create or change an entry.
 */
#include "model/NetworkManage.h"

#include <algorithm>
#include <array>

#include "core/Common.h"
#include "core/Message.h"
#include "model/Memory.h"
#include "model/ZoneFieldBits.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"
#include "rules/nxdn/NetFreqTblViewRules.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;
using zone_field_bits::CutBlanksBeforeNul;
using zone_field_bits::FittingText;

namespace {

constexpr std::uint8_t kEmptyByte = 0xFF;
constexpr std::uint8_t kNul = 0;
// The frequency table is asked whether a number is in use for a table entry.
constexpr int kEntryQuestion = 1;

// A count byte of 0xFF marks an absent table and counts as 0 entries; taken as 255 it would push
// the start of each later table out by 1020 bytes.
int CountOf(std::uint8_t count) {
    return count == CNetworkManage::kNoTable ? 0 : count;
}

std::string NumberText(int number) {
    return std::to_string(number);
}

}  // namespace

// Numbers are 1-based here and 0-based in the frequency table, so number 1 asks about index 0.
bool CNetworkManage::IsFrequencyNumberInUse(int number) {
    return CNetFreqTblViewRules::IsNumberInUse(number - 1, kEntryQuestion);
}

CNetworkManage& CNetworkManage::Instance() {
    return ProcessObjects::Current().Get<CNetworkManage>();
}

// ---- The areas.

std::span<std::uint8_t> CNetworkManage::HuntSection() const {
    const std::span<std::uint8_t> section = CMemory::Instance().Sections().HuntTableHeader;
    // A section that is too short is treated like a missing one. Callers then need a single test
    // for empty and may index all 40754 bytes: 50 of header and 40704 of entries.
    return section.size() < kHuntSectionSize ? std::span<std::uint8_t>{}
                                             : section.first(kHuntSectionSize);
}

std::span<std::uint8_t> CNetworkManage::SiteNameSection() const {
    const std::span<std::uint8_t> section = CMemory::Instance().Sections().SiteNameBlock;
    return section.size() < kSiteNameSectionSize ? std::span<std::uint8_t>{}
                                                 : section.first(kSiteNameSectionSize);
}

int CNetworkManage::TableCount(int table) const {
    const std::span<const std::uint8_t> section = HuntSection();
    if (section.empty() || table < 0 || table >= kTableCount) {
        return 0;
    }
    // Header byte 0 counts the normal table and bytes 2 to 49 count the 48 sites: table 1 (site 0)
    // reads byte 2, table 48 (site 47) reads byte 49, the last of the header.
    const std::size_t countByte =
        table == 0 ? kNormalCountByte : kFirstSiteCountByte + static_cast<std::size_t>(table - 1);
    return CountOf(section[countByte]);
}

std::size_t CNetworkManage::TableStart(int table) const {
    // No start offsets are stored, so a table's start follows from the counts before it. With 3
    // normal entries and 2 for site 0, site 1 (table 2) starts at 4 * 3 + 4 * 2 = 20.
    std::size_t start = 0;
    for (int before = 0; before < table; ++before) {
        start += kEntrySize * static_cast<std::size_t>(TableCount(before));
    }
    return start;
}

std::size_t CNetworkManage::UsedBytes() const {
    return TableStart(kTableCount);
}

std::span<std::uint8_t> CNetworkManage::EntryAt(std::size_t offset) const {
    const std::span<std::uint8_t> section = HuntSection();
    // kNotFound is 0 and lies below kHuntAreaStart, so the result of a failed lookup can be passed
    // straight in and gives an empty span. The end test keeps the last entry whole: the highest
    // offset accepted is 0x275FC.
    if (section.empty() || offset < kHuntAreaStart || offset + kEntrySize > kHuntAreaEnd) {
        return {};
    }
    return section.subspan(kHeaderSize + (offset - kHuntAreaStart), kEntrySize);
}

// ---- Tables.

std::size_t CNetworkManage::GetFreeHuntBytes() const {
    if (HuntSection().empty()) {
        return 0;
    }
    // Counts from a file may claim more entries than the area holds: then nothing is free.
    const std::size_t used = UsedBytes();
    // The subtraction is unsigned; without the comparison an overfull area would report a huge
    // number of free bytes.
    return used >= kHuntAreaSize ? 0 : kHuntAreaSize - used;
}

int CNetworkManage::RemoveHuntBytes(std::size_t offset, std::size_t length) {
    const std::span<std::uint8_t> section = HuntSection();
    // The offset is tested against the end before the length is, because kHuntAreaEnd - offset
    // would wrap around for an offset beyond the end.
    if (length == 0 || section.empty() || offset < kHuntAreaStart || offset > kHuntAreaEnd ||
        length > kHuntAreaEnd - offset) {
        return 0;
    }
    const std::span<std::uint8_t> area = section.subspan(kHeaderSize);
    const auto at = [&area](std::size_t index) {
        return area.begin() + static_cast<std::ptrdiff_t>(index);
    };
    // Removing 4 bytes at 0x1D708 gives from = 8: the bytes from index 12 on move down to 8, and
    // the last 4 of the area become 0xFF. The header counts stay as they are, so DeleteEntry has
    // to lower the right one afterwards.
    const std::size_t from = offset - kHuntAreaStart;
    std::copy(at(from + length), area.end(), at(from));
    std::fill(at(kHuntAreaSize - length), area.end(), kEmptyByte);
    return 1;
}

std::size_t CNetworkManage::FindEntry(int table, int entry) const {
    const std::span<const std::uint8_t> section = HuntSection();
    // The stored number is a single byte holding entry + 1, so 254 is the highest entry that can
    // be asked for.
    if (section.empty() || entry < 0 || entry >= kEmptyByte) {
        return kNotFound;
    }
    const std::size_t start = TableStart(table);
    const int count = TableCount(table);
    for (int position = 0; position < count; ++position) {
        const std::size_t index = start + kEntrySize * static_cast<std::size_t>(position);
        // The counts may claim more entries than the area holds; stopping here keeps the read
        // inside the section.
        if (index + kEntrySize > kHuntAreaSize) {
            break;
        }
        if (section[kHeaderSize + index + kEntryNumberByte] == entry + 1) {
            return kHuntAreaStart + index;
        }
    }
    return kNotFound;
}

std::size_t CNetworkManage::FindNormalHuntEntry(int entry) const {
    return FindEntry(0, entry);
}

std::size_t CNetworkManage::FindSiteHuntEntry(int site, int entry) const {
    if (site < 0 || site >= kSiteCount) {
        return kNotFound;
    }
    return FindEntry(1 + site, entry);
}

std::span<std::uint8_t> CNetworkManage::GetNormalHuntEntry(int entry) {
    return EntryAt(FindNormalHuntEntry(entry));
}

std::span<std::uint8_t> CNetworkManage::GetSiteHuntEntry(int site, int entry) {
    return EntryAt(FindSiteHuntEntry(site, entry));
}

int CNetworkManage::HasNormalHuntEntry(int entry) const {
    return FindNormalHuntEntry(entry) != kNotFound ? 1 : 0;
}

int CNetworkManage::HasSiteHuntEntry(int site, int entry) const {
    return FindSiteHuntEntry(site, entry) != kNotFound ? 1 : 0;
}

int CNetworkManage::GetSiteHuntCount(int site) const {
    return site < 0 || site >= kSiteCount ? 0 : TableCount(1 + site);
}

int CNetworkManage::DeleteEntry(int table, int entry) {
    // The count is lowered after the lookup, which needs the old count to reach the last entry. A
    // found entry means the count is at least 1, so it cannot wrap below 0. A table that loses its
    // last entry keeps the count 0, not kNoTable.
    const std::size_t offset = FindEntry(table, entry);
    if (offset == kNotFound || RemoveHuntBytes(offset, kEntrySize) != 1) {
        return -1;
    }
    std::uint8_t& count =
        HuntSection()[table == 0 ? kNormalCountByte
                                 : kFirstSiteCountByte + static_cast<std::size_t>(table - 1)];
    count = static_cast<std::uint8_t>(count - 1);
    return 1;
}

int CNetworkManage::DeleteNormalHuntEntry(int entry) {
    return DeleteEntry(0, entry);
}

int CNetworkManage::DeleteSiteHuntEntry(int site, int entry) {
    if (site < 0 || site >= kSiteCount) {
        return -1;
    }
    return DeleteEntry(1 + site, entry);
}

// The entry goes before the first entry of its table with a higher number; the tables after it
// move up by one entry, and the 4 free bytes at the end of the area make room for that.
int CNetworkManage::InsertEntry(int table, int entry) {
    const std::span<std::uint8_t> section = HuntSection();
    if (section.empty()) {
        return -1;
    }
    const int limit = table == 0 ? kNormalEntryCount : kSiteEntryCount;
    if (entry < 0 || entry >= limit) {
        return 0;
    }
    // An existing entry keeps its frequency number; asking for it again is a success, not an
    // error.
    if (FindEntry(table, entry) != kNotFound) {
        return 1;
    }
    if (GetFreeHuntBytes() < kEntrySize) {
        return -1;
    }
    std::uint8_t& count =
        section[table == 0 ? kNormalCountByte
                           : kFirstSiteCountByte + static_cast<std::size_t>(table - 1)];
    // The loop below runs on this raw byte, not on TableCount, so the mark for an absent table has
    // to become 0 first, or the loop would walk 255 entries that do not exist.
    if (count == kNoTable) {
        count = 0;
    }
    // 0xFF would read as "no table".
    if (count >= kNoTable - 1) {
        return 0;
    }
    const std::span<std::uint8_t> area = section.subspan(kHeaderSize);
    std::size_t index = TableStart(table);
    for (int position = 0; position < count; ++position, index += kEntrySize) {
        // With stored numbers 1, 2 and 5, entry 2 (stored as 3) stops at the 5 and takes its
        // place. When no number is higher, index ends just behind the table, where the next one
        // starts.
        if (area[index + kEntryNumberByte] > entry + 1) {
            break;
        }
    }
    const auto at = [&area](std::size_t place) {
        return area.begin() + static_cast<std::ptrdiff_t>(place);
    };
    // Source and target overlap and the bytes move up, so the copy has to run from the end. The 4
    // bytes it overwrites there are the free ones tested above.
    std::copy_backward(at(index), at(kHuntAreaSize - kEntrySize), area.end());
    const std::span<std::uint8_t> bytes = area.subspan(index, kEntrySize);
    bytes[kEntryNumberByte] = static_cast<std::uint8_t>(entry + 1);
    bytes[kEntryUnusedByte] = kEmptyByte;
    WriteLe16(bytes, kEntryFrequencyWord, kNoFrequencyNumber);
    count = static_cast<std::uint8_t>(count + 1);
    return 1;
}

int CNetworkManage::InsertNormalHuntEntry(int entry) {
    return InsertEntry(0, entry);
}

int CNetworkManage::InsertSiteHuntEntry(int site, int entry) {
    if (site < 0 || site >= kSiteCount) {
        return 0;
    }
    return InsertEntry(1 + site, entry);
}

// ---- Texts.

namespace {

// The 1-based number of a 0-based one when it lies within its range; else an empty text and 0.
int NumberWithin(int zeroBased, int count, std::string& text) {
    const int number = zeroBased + 1;
    if (number < 1 || number > count) {
        text.clear();
        return 0;
    }
    text = NumberText(number);
    return number;
}

int FrequencyNumberText(std::span<const std::uint8_t> entry, std::string& text) {
    // The raw number is answered even when it gets no text: a newly inserted entry holds 0xFFFF,
    // which gives an empty text and 65535.
    const int number = ReadLe16(entry, CNetworkManage::kEntryFrequencyWord);
    text.clear();
    if (number >= CNetworkManage::kMinFrequencyNumber &&
        number <= CNetworkManage::kMaxFrequencyNumber) {
        text = NumberText(number);
    }
    return number;
}

}  // namespace

int CNetworkManage::GetNormalHuntFieldText(int entry, int field, std::string& text) const {
    // This number follows from the argument alone, so it is answered also for an entry that is not
    // stored.
    if (field == kNormalFieldEntry) {
        return NumberWithin(entry, kNormalEntryCount, text);
    }
    const std::span<const std::uint8_t> bytes = EntryAt(FindNormalHuntEntry(entry));
    // A missing entry leaves the caller's text as it was, while an unknown field of an existing
    // entry empties it and answers 0.
    if (bytes.empty()) {
        return -1;
    }
    text.clear();
    return field == kNormalFieldFrequency ? FrequencyNumberText(bytes, text) : 0;
}

int CNetworkManage::GetSiteHuntFieldText(int site, int entry, int field, std::string& text) const {
    if (field == kSiteFieldSite) {
        return NumberWithin(site, kSiteCount, text);
    }
    if (field == kSiteFieldEntry) {
        return NumberWithin(entry, kSiteEntryCount, text);
    }
    const std::span<const std::uint8_t> bytes = EntryAt(FindSiteHuntEntry(site, entry));
    if (bytes.empty()) {
        return -1;
    }
    text.clear();
    return field == kSiteFieldFrequency ? FrequencyNumberText(bytes, text) : 0;
}

int CNetworkManage::ParseNormalHuntFieldText(std::string& text, int field) {
    if (field != kNormalFieldFrequency) {
        return 0;
    }
    const int number = CCommon::ClampIntText(text, kMaxFrequencyNumber, kMinFrequencyNumber, 1);
    return IsFrequencyNumberInUse(number) ? number : -1;
}

int CNetworkManage::ParseSiteHuntFieldText(std::string& text, int field) {
    // The site is answered 0-based, so a typed 5 gives 4, while the frequency number stays 1-based
    // as it is stored. The entry field falls under default and its text is not touched.
    switch (field) {
        case kSiteFieldSite:
            return CCommon::ClampIntText(text, kSiteCount, 1, 1) - 1;
        case kSiteFieldFrequency:
            return ParseNormalHuntFieldText(text, kNormalFieldFrequency);
        default:
            return 0;
    }
}

int CNetworkManage::SetFrequencyFieldText(std::string& text, int table, int entry,
                                          bool showMessages, QWidget* owner) {
    const bool wantMessages = showMessages && owner != nullptr;
    // Clearing the field deletes the entry. When there was none, nothing is left to do and the
    // answer is kStored.
    if (text.empty()) {
        if (FindEntry(table, entry) == kNotFound) {
            return kStored;
        }
        DeleteEntry(table, entry);
        return kDeleted;
    }
    // The number is checked before anything is inserted, so one that is not in use leaves no new
    // entry without a frequency behind.
    const int number = ParseNormalHuntFieldText(text, kNormalFieldFrequency);
    if (number < 0) {
        if (wantMessages) {
            ShowInvalidChannelNumberMessage(owner);
        }
        return kNumberNotInUse;
    }
    if (FindEntry(table, entry) == kNotFound) {
        const int inserted = InsertEntry(table, entry);
        if (inserted != 1) {
            // A refusal of 0 stays silent; the message about space belongs to -1.
            if (inserted == -1 && wantMessages) {
                CZoneManage::ShowNoSpaceMessage(owner);
            }
            return kRefused;
        }
    }
    // Looked up again because an entry just inserted had no offset at the first search.
    const std::span<std::uint8_t> bytes = EntryAt(FindEntry(table, entry));
    if (bytes.empty()) {
        return kRefused;
    }
    WriteLe16(bytes, kEntryFrequencyWord, static_cast<std::uint16_t>(number));
    return kStored;
}

int CNetworkManage::SetNormalHuntFieldText(std::string& text, int entry, int field,
                                           bool showMessages, QWidget* owner) {
    // The entry limit is tested here because an empty text leads to FindEntry and DeleteEntry,
    // which do not know the limit of 48.
    if (field != kNormalFieldFrequency || entry < 0 || entry >= kNormalEntryCount) {
        return kRefused;
    }
    return SetFrequencyFieldText(text, 0, entry, showMessages, owner);
}

int CNetworkManage::SetSiteHuntFieldText(std::string& text, int site, int entry, int field,
                                         bool showMessages, QWidget* owner) {
    if (field != kSiteFieldFrequency || site < 0 || site >= kSiteCount || entry < 0 ||
        entry >= kSiteEntryCount) {
        return kRefused;
    }
    return SetFrequencyFieldText(text, 1 + site, entry, showMessages, owner);
}

int CNetworkManage::StepFrequencyNumber(int value, const NumberRange& range, int delta) {
    // With kFrequencyNumberRange and moves of one number, 1023 tries pass each number once and end
    // at the starting one, so that value is answered again when it is the sole one in use.
    for (int tries = 0; tries < range.maximum; ++tries) {
        value = CCommon::SpinValue(value, range.maximum, range.minimum, range.step, delta);
        if (IsFrequencyNumberInUse(value)) {
            return value;
        }
    }
    return -1;
}

void CNetworkManage::ShowInvalidChannelNumberMessage(QWidget* owner) {
    CMessage::Instance().ShowErrorId(owner, kInvalidChannelNumberText);
}

// ---- Site names.

namespace {

bool SiteBit(std::span<const std::uint8_t> section, int site) {
    // A set bit means that the site has no name. Site 10 is bit 2 of byte 1; the 48 sites take up
    // the first 6 of the 32 bitmap bytes.
    return (section[static_cast<std::size_t>(site) / 8] >> (site % 8)) & 1u;
}

void SetSiteBit(std::span<std::uint8_t> section, int site, bool set) {
    std::uint8_t& byte = section[static_cast<std::size_t>(site) / 8];
    const auto mask = static_cast<std::uint8_t>(1u << (site % 8));
    byte = set ? static_cast<std::uint8_t>(byte | mask) : static_cast<std::uint8_t>(byte & ~mask);
}

bool IsSite(int site) {
    return site >= 0 && site < CNetworkManage::kSiteCount;
}

std::span<std::uint8_t> SiteName(std::span<std::uint8_t> section, int site) {
    // The name of site 2 starts at 32 + 14 * 2 = 60. subspan does not check its range, so callers
    // test the section and the site first.
    return section.subspan(CNetworkManage::kSiteNamesStart +
                               CNetworkManage::kSiteNameLength * static_cast<std::size_t>(site),
                           CNetworkManage::kSiteNameLength);
}

}  // namespace

int CNetworkManage::IsSiteNameEmpty(int site) const {
    const std::span<const std::uint8_t> section = SiteNameSection();
    if (section.empty() || !IsSite(site)) {
        return 1;
    }
    return SiteBit(section, site) ? 1 : 0;
}

int CNetworkManage::GetSiteNameText(int site, int field, std::string& text) const {
    if (field != kSiteNameField) {
        return 0;
    }
    const std::span<std::uint8_t> section = SiteNameSection();
    if (section.empty() || !IsSite(site)) {
        text.clear();
        return 0;
    }
    const std::span<const std::uint8_t> stored = SiteName(section, site);
    // The trimming below changes bytes, so it works on a copy and reading a name leaves the image
    // alone.
    std::array<std::uint8_t, kSiteNameLength> name{};
    std::copy(stored.begin(), stored.end(), name.begin());
    if (SiteBit(section, site)) {
        CCommon::ReplaceByte(name, kEmptyByte, kNul);
    }
    CutBlanksBeforeNul(name);
    // A name that fills all 14 bytes has no NUL; find then answers the end and the whole array is
    // taken.
    const auto end = std::find(name.begin(), name.end(), kNul);
    text.assign(name.begin(), end);
    return 0;
}

int CNetworkManage::SetSiteNameText(std::string& text, int site, int field) {
    if (field != kSiteNameField) {
        return 1;
    }
    const std::span<std::uint8_t> section = SiteNameSection();
    if (section.empty() || !IsSite(site)) {
        return 0;
    }
    // The array starts as all NUL, so an empty text goes straight to the absent case below.
    std::array<std::uint8_t, kSiteNameLength> name{};
    if (!text.empty()) {
        const std::string fitting = FittingText(text, kSiteNameLength);
        std::copy(fitting.begin(), fitting.end(), name.begin());
        CCommon::FillBlankText(name, kNul, kNul);
        CutBlanksBeforeNul(name);
    }
    const std::span<std::uint8_t> stored = SiteName(section, site);
    // Bytes and bitmap have to change together: an absent name is 14 bytes of 0xFF with its bit
    // set, and a stored name clears the bit. IsSiteNameEmpty reads the bit alone, so a name stored
    // under a set bit would count as missing.
    if (name.front() == kNul) {
        std::fill(stored.begin(), stored.end(), kEmptyByte);
        SetSiteBit(section, site, true);
    } else {
        std::copy(name.begin(), name.end(), stored.begin());
        SetSiteBit(section, site, false);
    }
    return 1;
}
