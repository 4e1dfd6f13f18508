#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QIODevice;

// The merge store: up to 20 whole zones, each with the per-zone and per-channel settings that
// live outside the zone heap, so that zones can be carried from one data set to another. The zone
// merge screen takes zones of the image into slots, saves the store as a source file and puts
// stored zones into chosen image zones of another data set. Two maps say which image zone goes
// into which slot (take) and which slot goes into which image zone (put).
class CMerge {
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kZoneCount = 128;
    // Entries of each per-channel array: the most records a zone can hold.
    static constexpr std::size_t kChannelEntries = 250;
    static constexpr std::size_t kRanEntrySize = 4;
    static constexpr std::size_t kScanRowSize = 16;

    // Kind codes of a slot.
    static constexpr std::uint8_t kKindCodeConv = 0;
    static constexpr std::uint8_t kKindCodeTrunk = 1;
    static constexpr std::uint8_t kKindCodeLu = 3;

    // Which map GetZoneNumberText and SetZoneNumberText work on.
    static constexpr int kPutMap = 0;
    static constexpr int kTakeMap = 1;

    // Results of CopyToImage.
    static constexpr int kCopyDone = 1;
    static constexpr int kCopyNoRoom = 0;
    static constexpr int kCopyTotalLimit = -2;

    // Result codes of ReadSection (the data files' codes).
    static constexpr int kReadOk = 0;
    static constexpr int kReadBadSection = 1;
    static constexpr int kReadUnloadableZone = 9;
    static constexpr int kReadNewerVersion = 10;
    static constexpr int kReadNoMemory = 11;

    // The section header of a source file.
    static constexpr std::size_t kMergeHeaderSize = 460;
    static constexpr std::size_t kVersionOffset = 457;
    static constexpr std::array<std::uint8_t, 3> kDataVersion{'1', '0', '1'};
    static constexpr std::array<std::uint8_t, 3> kMarker{0x02, 0xF5, 0xF6};

    // One stored zone. A slot without zone bytes is empty.
    struct Slot {
        std::vector<std::uint8_t> zoneBytes;
        std::uint8_t kindCode = 0;
        std::uint8_t recordCount = 0;
        std::uint8_t repeaterCount = 0;
        std::uint8_t failsoftCount = 0;
        std::uint8_t gpsCount = 0;
        std::uint8_t zoneAdd = 0;
        std::uint8_t homeByte = 0;
        std::array<std::uint8_t, kScanRowSize> scanRow{};
        std::array<std::uint8_t, kChannelEntries> scanAdd{};
        std::array<std::uint8_t, kChannelEntries> scramblerBits{};
        std::array<std::uint8_t, kChannelEntries> scramblerCodes{};
        std::array<std::uint8_t, kChannelEntries> encryptionBits{};
        std::array<std::uint8_t, kChannelEntries> keyNumbers{};
        std::array<std::uint8_t, kChannelEntries * kRanEntrySize> ranEntries{};

        bool IsEmpty() const { return zoneBytes.empty(); }
    };

    // One element of the zone merge screen's copy buffer: a copied slot with its zone kind (1
    // trunking, 2 conventional, 3 Lumarion) in place of the kind code.
    struct ZoneCopyElement {
        std::vector<std::uint8_t> zoneBytes;
        std::uint8_t zoneAdd = 0;
        std::uint8_t zoneKind = 0;
        std::array<std::uint8_t, kChannelEntries> scanAdd{};
        std::array<std::uint8_t, kChannelEntries> scramblerBits{};
        std::array<std::uint8_t, kChannelEntries> scramblerCodes{};
        std::array<std::uint8_t, kChannelEntries> keyNumbers{};
        std::array<std::uint8_t, kChannelEntries> encryptionBits{};
        std::array<std::uint8_t, kChannelEntries * kRanEntrySize> ranEntries{};
        std::array<std::uint8_t, kScanRowSize> scanRow{};
        std::uint8_t homeByte = 0;

        bool IsEmpty() const { return zoneBytes.empty(); }
    };
    static constexpr std::size_t kCopyElements = 128;
    using ZoneCopyBuffer = std::array<ZoneCopyElement, kCopyElements>;

    static CMerge& Instance();

    CMerge();
    virtual ~CMerge() = default;
    CMerge(const CMerge&) = delete;
    CMerge& operator=(const CMerge&) = delete;

    // Empties the store and both maps.
    void Clear();
    // Takes the image zones the take map names into their slots; always 0.
    int CopyFromImage();
    // Puts the slots the put map names into their image zones: kCopyDone, kCopyTotalLimit or
    // kCopyNoRoom.
    int CopyToImage();
    // The image zone into the copy-buffer element (emptied for an absent zone); 1 when it holds
    // a zone.
    static int CopyImageZone(int zone, ZoneCopyElement& element);
    // The element in place of the image zone, as a put of the map does: kCopyDone (an empty
    // element removes the zone), kCopyNoRoom or kCopyTotalLimit, with the zone left as it was.
    static int PasteImageZone(const ZoneCopyElement& element, int zone);
    // True when the put map names a loaded conventional or trunking slot.
    bool HasConvOrTrunkAssigned() const;
    // Empties the slots first to last (1-based); 1.
    int DeleteZones(int first, int last);

    // The number in a map (which kTakeMap: row is a slot 0-19; kPutMap: row is an image zone
    // 0-127) and its text, empty for 0.
    int GetZoneNumberText(int row, int which, std::string& text) const;
    // Stores a typed number (its first digits as the edit takes them), clamped to the map's range;
    // an empty text stores 0. 1.
    int SetZoneNumberText(std::string text, int row, int which);
    // Column 0 the slot's kind text, column 1 its zone name (CP932 bytes). 1.
    int GetSlotText(int slot, int column, std::string& text) const;

    // Copy and paste of store rows (1-based) through the copy buffer; 1, 0 out of memory.
    int CopyZones(int first, int last, ZoneCopyBuffer& buffer) const;
    int PasteZones(int sourceFirst, int sourceLast, int targetFirst, int targetLast,
                   const ZoneCopyBuffer& buffer);
    static void ClearZoneCopy(ZoneCopyBuffer& buffer);

    // The merge section of a source file, after its header. WriteSection answers 1 written, 0
    // failed; ReadSection a result code, with the store untouched unless it answers kReadOk.
    int WriteSection(QIODevice& file) const;
    int ReadSection(QIODevice& file);

    // True when every loaded slot holds a zone that a source file can carry back (conventional).
    bool CanBeReadBack() const;

    const Slot& GetSlot(int slot) const { return slots_.at(static_cast<std::size_t>(slot)); }
    int GetTakeZone(int slot) const { return takeMap_.at(static_cast<std::size_t>(slot)); }
    int GetPutSlot(int zone) const { return putMap_.at(static_cast<std::size_t>(zone)); }

private:
    // The image zone's bytes and its settings outside the heap into a slot or an element; false
    // (and no bytes) for an absent zone.
    template <class Zone>
    static bool TakeZone(int zone, Zone& target);
    // A slot or an element in place of an image zone, when the heap and the record total let it.
    template <class Zone>
    static int PutZone(const Zone& source, int zoneKind, int zone);
    // Copies a stored zone into an image zone that was just removed, with its settings outside
    // the heap, then makes the zone fit the data set it joined.
    template <class Zone>
    static void PutZoneBytes(const Zone& source, int zoneKind, int zone);
    static void CleanUpMergedZone(int zone);

    std::array<Slot, kSlotCount> slots_;
    std::array<int, kSlotCount> takeMap_{};
    std::array<int, kZoneCount> putMap_{};
};
