#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class QWidget;

// The NXDN network's control-channel hunt tables and site names. A trunking radio hunts for its
// control channel through lists of frequency-table numbers: one normal list and one list per
// site, packed back to back. This is the only code that reads and changes them.
//
// The hunt tables live in the HuntTableHeader section: its 50 header bytes (the table counts)
// followed by the packed entry area, which the radio addresses as image offsets 0x1D700 up to
// 0x27600. Entry offsets answered here are those image offsets. The site names live in the
// SiteNameBlock. A model without these areas (the one this program serves) has empty sections:
// every table is then empty, nothing is found and nothing is stored.
//
// Entry and site numbers are 0-based here; texts and the stored entry numbers are 1-based.
class CNetworkManage {
public:
    // ---- The hunt-table area.
    static constexpr std::size_t kHuntAreaStart = 0x1D700;
    static constexpr std::size_t kHuntAreaEnd = 0x27600;
    static constexpr std::size_t kHuntAreaSize = kHuntAreaEnd - kHuntAreaStart;
    static constexpr std::size_t kHeaderSize = 50;
    // The header followed by the entry area: what the HuntTableHeader section must hold.
    static constexpr std::size_t kHuntSectionSize = kHeaderSize + kHuntAreaSize;
    static constexpr std::size_t kNormalCountByte = 0;
    static constexpr std::size_t kFirstSiteCountByte = 2;
    static constexpr std::uint8_t kNoTable = 0xFF;
    static constexpr std::size_t kEntrySize = 4;
    static constexpr std::size_t kEntryNumberByte = 0;
    static constexpr std::size_t kEntryUnusedByte = 1;
    static constexpr std::size_t kEntryFrequencyWord = 2;
    static constexpr std::size_t kNotFound = 0;

    // ---- Limits (0-based counts of the numbers).
    static constexpr int kSiteCount = 48;
    static constexpr int kNormalEntryCount = 48;
    static constexpr int kSiteEntryCount = 30;
    static constexpr int kMinFrequencyNumber = 1;
    static constexpr int kMaxFrequencyNumber = 1023;
    static constexpr std::uint16_t kNoFrequencyNumber = 0xFFFF;

    // ---- Site names: a bitmap of sites without a name, then 14 bytes per site.
    static constexpr std::size_t kSiteBitmapSize = 32;
    static constexpr std::size_t kSiteNameLength = 14;
    static constexpr std::size_t kSiteNamesStart = kSiteBitmapSize;
    static constexpr std::size_t kSiteNameSectionSize =
        kSiteNamesStart + kSiteNameLength * static_cast<std::size_t>(kSiteCount);

    // ---- Fields of the hunt screens and the text exchange.
    static constexpr int kNormalFieldEntry = 0;
    static constexpr int kNormalFieldFrequency = 1;
    static constexpr int kSiteFieldSite = 0;
    static constexpr int kSiteFieldEntry = 1;
    static constexpr int kSiteFieldFrequency = 2;
    static constexpr int kSiteNameField = 1;

    // ---- Results of the setters.
    static constexpr int kStored = 1;
    static constexpr int kDeleted = 0;
    static constexpr int kNumberNotInUse = 2;
    static constexpr int kRefused = -1;

    static constexpr int kInvalidChannelNumberText = 10026118;

    // A numeric field's limits.
    struct NumberRange {
        std::uint16_t minimum;
        std::uint16_t maximum;
        std::uint16_t step;
    };
    static constexpr NumberRange kFrequencyNumberRange{kMinFrequencyNumber, kMaxFrequencyNumber, 1};
    // The frequency table has that 1-based number in use for a hunt or list entry.
    static bool IsFrequencyNumberInUse(int number);

    static CNetworkManage& Instance();

    CNetworkManage() = default;
    virtual ~CNetworkManage() = default;
    CNetworkManage(const CNetworkManage&) = delete;
    CNetworkManage& operator=(const CNetworkManage&) = delete;

    // ---- Tables.

    // The bytes after the last table up to the end of the area; 0 without an area.
    std::size_t GetFreeHuntBytes() const;
    // Closes a gap: the bytes after it move down and the end of the area becomes 0xFF. 0 for a
    // length of 0 or a gap outside the area, else 1.
    int RemoveHuntBytes(std::size_t offset, std::size_t length);
    // The image offset of the entry of that number; kNotFound when there is none.
    std::size_t FindNormalHuntEntry(int entry) const;
    std::size_t FindSiteHuntEntry(int site, int entry) const;
    // The entry's 4 bytes; empty when there is none.
    std::span<std::uint8_t> GetNormalHuntEntry(int entry);
    std::span<std::uint8_t> GetSiteHuntEntry(int site, int entry);
    int HasNormalHuntEntry(int entry) const;
    int HasSiteHuntEntry(int site, int entry) const;
    int GetSiteHuntCount(int site) const;
    // 1 deleted; -1 when the table is empty or has no such entry.
    int DeleteNormalHuntEntry(int entry);
    int DeleteSiteHuntEntry(int site, int entry);
    // Creates the entry in number order with no frequency-table number: 1 when the entry then
    // exists (also when it existed already), -1 when fewer than 4 bytes are free, 0 refused (an
    // entry or site outside its range, or a table that cannot count further).
    int InsertNormalHuntEntry(int entry);
    int InsertSiteHuntEntry(int site, int entry);

    // ---- Texts, as the screens and the text exchange use them.

    int GetNormalHuntFieldText(int entry, int field, std::string& text) const;
    int GetSiteHuntFieldText(int site, int entry, int field, std::string& text) const;
    // The typed number clamped (and written back): -1 when it is not in use in the frequency
    // table, 0 for a field without a number.
    static int ParseNormalHuntFieldText(std::string& text, int field);
    static int ParseSiteHuntFieldText(std::string& text, int field);
    // kStored, kDeleted (empty text), kNumberNotInUse or kRefused.
    int SetNormalHuntFieldText(std::string& text, int entry, int field, bool showMessages,
                               QWidget* owner);
    int SetSiteHuntFieldText(std::string& text, int site, int entry, int field, bool showMessages,
                             QWidget* owner);
    // The next frequency-table number in use in the direction of delta, stepping with
    // wrap-around at most range.maximum times; -1 when none is in use.
    static int StepFrequencyNumber(int value, const NumberRange& range, int delta);
    static void ShowInvalidChannelNumberMessage(QWidget* owner);

    // ---- Site names.

    int IsSiteNameEmpty(int site) const;
    // Field 1 only (other fields leave the text alone); answers 0.
    int GetSiteNameText(int site, int field, std::string& text) const;
    // Field 1: a text that leaves nothing after trimming makes the name absent. 1, or 0 when
    // there is no site-name area or no such site.
    int SetSiteNameText(std::string& text, int site, int field);

private:
    // Table 0 is the normal table, table 1 + n the table of site n.
    static constexpr int kTableCount = 1 + kSiteCount;

    std::span<std::uint8_t> HuntSection() const;
    std::span<std::uint8_t> SiteNameSection() const;
    int TableCount(int table) const;
    // Where a table starts, as an index into the entry area.
    std::size_t TableStart(int table) const;
    std::size_t UsedBytes() const;
    std::size_t FindEntry(int table, int entry) const;
    std::span<std::uint8_t> EntryAt(std::size_t offset) const;
    int DeleteEntry(int table, int entry);
    int InsertEntry(int table, int entry);
    int SetFrequencyFieldText(std::string& text, int table, int entry, bool showMessages,
                              QWidget* owner);
};
