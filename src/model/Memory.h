#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Transceiver::Fivetone {
class CMemorySystemParameter;
class CMemoryEncodeDecode;
class CMemoryDecodeConfiguration;
class CMemoryFormat;
}  // namespace Transceiver::Fivetone

// The program's copy of the radio's programmable memory: the 64 KB main image, the areas of the
// radio's second memory and the two areas kept only in data files, each with its copies. Screens
// reach the settings blocks of the main image through the section views, which are empty where
// the served model has no such block.
class CMemory {
public:
    static constexpr std::uint8_t kEmptyByte = 0xFF;

    // Area sizes.
    static constexpr std::size_t kMainImageSize = 0x10000;
    static constexpr std::size_t kBlockSize = 0x100;
    static constexpr std::size_t kBlockCount = kMainImageSize / kBlockSize;
    static constexpr std::size_t kCommonAreaSize = 0x1300;
    static constexpr std::size_t kRadioReadOnlyAreaSize = 0x500;
    static constexpr std::size_t kOptionSummaryAreaSize = 0x100;
    static constexpr std::size_t kChannelSideAreaSize = 0x300;
    static constexpr std::size_t kExtraAreaSize = 0x240;
    static constexpr std::size_t kExtraTailAreaSize = 0x20;

    // Where the areas lie in the radio's second memory. The common area comes in two pieces: its
    // last 0x100 bytes are read from a place of their own.
    static constexpr std::uint32_t kCommonAreaAddress = 0x0000;
    static constexpr std::size_t kCommonAreaWritableSize = 0x1200;
    static constexpr std::uint32_t kCommonAreaTailAddress = 0x3100;
    static constexpr std::uint32_t kChannelSideAreaAddress = 0x2B00;
    static constexpr std::uint32_t kRadioReadOnlyAreaAddress = 0x3400;
    static constexpr std::uint32_t kOptionSummaryAreaAddress = 0x3A00;
    // The areas move over the line in blocks of this size.
    static constexpr std::size_t kAreaBlockSize = 0x100;
    // The radio's own password record in the common area's last piece: a length byte (0xFF: none)
    // and six digits, zero-padded. It is neither filed nor written with the rest.
    static constexpr std::size_t kRadioPasswordRecordOffset = 0x1240;
    static constexpr std::size_t kRadioPasswordRecordSize = 7;
    static constexpr std::uint32_t kRadioPasswordRecordAddress =
        kCommonAreaTailAddress + (kRadioPasswordRecordOffset - kCommonAreaWritableSize);

    // Main image offsets.
    static constexpr std::size_t kImageHeaderOffset = 0x1C0;
    static constexpr std::size_t kImageHeaderSize = 32;
    static constexpr std::size_t kModelInfoOffset = 0x1E0;
    static constexpr std::size_t kModelInfoSize = 16;
    // The byte after the model information: writing to the radio is offered only while it is
    // empty.
    static constexpr std::size_t kWriteGateOffset = 0x1F0;
    static constexpr std::size_t kFeatureBlockOffset = 0x200;
    static constexpr std::size_t kAlertToneBlockOffset = 0x300;
    static constexpr std::size_t kKeyBlockOffset = 0x500;
    static constexpr std::size_t kKeyMenuBlockOffset = 0x600;
    static constexpr std::size_t kScanBlockOffset = 0x700;
    static constexpr std::size_t kEmergencyBlockOffset = 0x740;
    static constexpr std::size_t kExtFunctionBlockOffset = 0x780;
    static constexpr std::size_t kSignallingBlockOffset = 0x7F0;
    static constexpr std::size_t kEmergencyIdBlockOffset = 0x8F0;
    static constexpr std::size_t kDtmfBlockOffset = 0x930;
    static constexpr std::size_t kEncryptionKeyIdBlockOffset = 0x970;
    static constexpr std::size_t kEncryptionKeyBlockOffset = 0x9B0;
    static constexpr std::size_t kTestFrequencyBlockOffset = 0xCB0;
    static constexpr std::size_t kBandFrequencyBlockOffset = 0xD70;
    static constexpr std::size_t kDisplayCustomBlockOffset = 0xDB0;
    static constexpr std::size_t kEmbeddedMessageBlockOffset = 0x2DB0;
    static constexpr std::size_t kBitmapBlockOffset = 0x2DF0;
    static constexpr std::size_t kShortMessageBlockOffset = 0x36F0;
    static constexpr std::size_t kIdListDirectoryOffset = 0x3BF0;
    static constexpr std::size_t kZoneOffsetTableOffset = 0x3D00;
    static constexpr std::size_t kZoneOffsetTableSize = 0x100;
    static constexpr std::size_t kZoneHeapOffset = kZoneOffsetTableOffset + kZoneOffsetTableSize;

    // The ID-list directory: 32-bit image offsets and 16-bit record counts of the three lists.
    static constexpr std::size_t kUnitListOffsetField = 24;
    static constexpr std::size_t kUnitListCountField = 28;
    static constexpr std::size_t kGroupListOffsetField = 32;
    static constexpr std::size_t kGroupListCountField = 36;
    static constexpr std::size_t kStatusListOffsetField = 40;
    static constexpr std::size_t kStatusListCountField = 44;
    static constexpr std::size_t kIdListRecordSize = 32;

    using MainImage = std::array<std::uint8_t, kMainImageSize>;
    using CommonArea = std::array<std::uint8_t, kCommonAreaSize>;
    using RadioReadOnlyArea = std::array<std::uint8_t, kRadioReadOnlyAreaSize>;
    using OptionSummaryArea = std::array<std::uint8_t, kOptionSummaryAreaSize>;
    using ChannelSideArea = std::array<std::uint8_t, kChannelSideAreaSize>;
    using ExtraArea = std::array<std::uint8_t, kExtraAreaSize>;
    using ExtraTailArea = std::array<std::uint8_t, kExtraTailAreaSize>;

    // One full set of areas. The edit set is what every screen edits; the as-read set receives a
    // radio read or a file load; the snapshot set is what the save question compares against (it
    // does not use its option summary).
    struct ImageAreas {
        MainImage main{};
        CommonArea common{};
        RadioReadOnlyArea radioReadOnly{};
        OptionSummaryArea optionSummary{};
        ChannelSideArea channelSide{};
        ExtraArea extra{};
        ExtraTailArea extraTail{};

        bool operator==(const ImageAreas&) const = default;
    };

    // The copies kept for the edited mark: the backup and the reference.
    struct MaintainedAreas {
        MainImage main{};
        CommonArea common{};
        ChannelSideArea channelSide{};
    };

    // One view per settings block of the edit image; empty where the served model has no block.
    // Tests may attach a scratch buffer to an empty one.
    struct SectionPointers {
        std::span<std::uint8_t> ImageHeader;
        std::span<std::uint8_t> FeatureBlock;
        std::span<std::uint8_t> AlertToneBlock;
        std::span<std::uint8_t> KeyBlock;
        std::span<std::uint8_t> KeyMenuBlock;
        std::span<std::uint8_t> ScanBlock;
        std::span<std::uint8_t> EmergencyBlock;
        std::span<std::uint8_t> ExtFunctionBlock;
        std::span<std::uint8_t> SignallingBlock;
        std::span<std::uint8_t> EmergencyIdBlock;
        std::span<std::uint8_t> DtmfBlock;
        std::span<std::uint8_t> EncryptionKeyIdBlock;
        std::span<std::uint8_t> EncryptionKeyBlock;
        std::span<std::uint8_t> TestFrequencyBlock;
        std::span<std::uint8_t> BandFrequencyBlock;
        std::span<std::uint8_t> DisplayCustomBlock;
        std::span<std::uint8_t> EmbeddedMessageBlock;
        std::span<std::uint8_t> BitmapBlock;
        std::span<std::uint8_t> ShortMessageBlock;
        std::span<std::uint8_t> IdListDirectory;
        std::span<std::uint8_t> ZoneOffsetTable;
        // The whole of the other areas.
        std::span<std::uint8_t> CommonArea;
        std::span<std::uint8_t> ChannelSideArea;
        std::span<std::uint8_t> OptionSummaryArea;
        std::span<std::uint8_t> ExtraArea;
        std::span<std::uint8_t> ExtraTailArea;
        // Placed by the ID-list directory; empty when it names no list that fits the image.
        std::span<std::uint8_t> UnitIdList;
        std::span<std::uint8_t> GroupIdList;
        std::span<std::uint8_t> StatusList;
        // Blocks the served model does not have: always empty.
        std::span<std::uint8_t> ExtChannelListBlock;
        std::span<std::uint8_t> FrequencyTableBlock;
        std::span<std::uint8_t> NetTimerBlock;
        std::span<std::uint8_t> NetCounterBlock;
        std::span<std::uint8_t> SiteNameBlock;
        std::span<std::uint8_t> HuntTableHeader;
        std::span<std::uint8_t> FivetoneParameterBlock;
        std::span<std::uint8_t> FivetoneFormatBlock;
    };

    static CMemory& Instance();

    // Every byte of every copy starts empty, and the section views are in place.
    CMemory();
    virtual ~CMemory() = default;
    CMemory(const CMemory&) = delete;
    CMemory& operator=(const CMemory&) = delete;

    // Points every section view at its fixed place in the edit image, the blocks the served
    // model does not have at nothing.
    void SetSectionPointers();
    // Places the three ID lists where the ID-list directory of the edit image says.
    void SetIdListPointers();

    SectionPointers& Sections() { return sections_; }
    const SectionPointers& Sections() const { return sections_; }

    ImageAreas& Edit() { return edit_; }
    ImageAreas& AsRead() { return asRead_; }
    ImageAreas& Snapshot() { return snapshot_; }
    MaintainedAreas& Backup() { return backup_; }
    MaintainedAreas& Reference() { return reference_; }

    // The main image's model information and header in the edit image.
    std::span<std::uint8_t> ModelInfoBytes() {
        return std::span(edit_.main).subspan(kModelInfoOffset, kModelInfoSize);
    }

    // Set by the radio read: 1 when the option summary was read, 0 when the radio reported it as
    // not available.
    int optionSummaryRead = 0;

    // ---- New-data defaults.

    // Turns an image just emptied to 0xFF into the data set of a new radio. setModelInfo writes
    // the default model information first; otherwise the record there is kept.
    void InitDefaults(bool setModelInfo);
    // Empties the DisplayCustomBlock and writes every display text's default of the variant.
    void InitDisplayCustomDefaults(int variant);
    // Fills the whole BitmapBlock with 0xFF: no start-up picture.
    void ClearBitmap();

    // ---- Keeping the image consistent after a load or read and before data leaves.

    static constexpr int kFromRadio = 0;
    static constexpr int kFromFile = 1;
    static constexpr int kNoSelcallMenuCategory = 1168;

    // The steps after a data-file open (source 1) or a radio read (0): data version check and
    // conversion, missing display texts.
    void ConvertAfterLoad(int source);
    // 1 when the data version can be taken; 0 for older data, and 0 after a message and a new
    // data set for data of a newer or unknown version.
    int CheckDataVersion(int source);
    // Carries the settings kept twice in the image between their homes, by data version.
    int MigrateDataVersion();
    // Writes the default of every display text whose slot was never written, then renews the
    // texts older data versions got wrong. An empty header means the image's own.
    void FillMissingDisplayTexts(std::span<const std::uint8_t> header = {});
    void ResetChangedDisplayTexts(std::span<const std::uint8_t> header = {});
    void SaveBackup();
    void SaveReference();
    // Clears the edited bit of the model information for good once the edit image differs from
    // the reference copy.
    void UpdateEditedMark();
    void StampHeader();
    void BuildOptionSummary();
    void ApplyOptionSummary();
    void ApplyOptionSummaryAfterRead();
    void SyncFeatureToCommonArea();
    void ClearKeysOnFeatureChange();
    // The selective-call menu category: 1 when it exists; its index 0-7 or
    // kNoSelcallMenuCategory; its index after adding it, or -1 when it exists or no category is
    // free.
    int HasSelcallMenuCategory() const;
    int FindSelcallMenuCategory() const;
    int AddSelcallMenuCategory();
    // The 5-tone memory observers exist only for models with 5-tone data: made here in their
    // order, each refreshed and registered, and freed with the image. The settings they hold live
    // with the 5-tone screens, which define this function and the deleter below.
    void CreateFivetoneObservers();
    Transceiver::Fivetone::CMemorySystemParameter* SystemParameterObserver() const {
        return systemParameterObserver_.get();
    }
    Transceiver::Fivetone::CMemoryEncodeDecode* EncodeDecodeObserver() const {
        return encodeDecodeObserver_.get();
    }
    Transceiver::Fivetone::CMemoryDecodeConfiguration* DecodeConfigurationObserver() const {
        return decodeConfigurationObserver_.get();
    }
    Transceiver::Fivetone::CMemoryFormat* FormatObserver() const { return formatObserver_.get(); }

    struct FivetoneObserverDeleter {
        void operator()(Transceiver::Fivetone::CMemorySystemParameter* observer) const;
        void operator()(Transceiver::Fivetone::CMemoryEncodeDecode* observer) const;
        void operator()(Transceiver::Fivetone::CMemoryDecodeConfiguration* observer) const;
        void operator()(Transceiver::Fivetone::CMemoryFormat* observer) const;
    };

private:
    // New-data defaults, step by step.
    void WriteBlockDefaults();
    bool LoadStartupBitmap();
    void InitAlertToneDefaults();
    void InitFeatureBitDefaults();
    void InitKeyDefaults();
    void InitIdListDirectory();
    void InitEncryptionKeyDefaults();
    void InitIdListDefaults();
    void InitAllGroupEntry();
    void SetDisplayTextDefault(int table, int row, int variant);
    void ResetDisplayTextBySlot(int table, int slot);
    int FirstEmptyMenuCategory() const;

    std::span<std::uint8_t> MainBlock(std::size_t offset, std::size_t size) {
        return std::span(edit_.main).subspan(offset, size);
    }
    std::span<std::uint8_t> IdList(std::size_t offsetField, std::size_t countField);

    ImageAreas edit_;
    ImageAreas asRead_;
    ImageAreas snapshot_;
    MaintainedAreas backup_;
    MaintainedAreas reference_;
    SectionPointers sections_;
    template <class T>
    using FivetoneObserver = std::unique_ptr<T, FivetoneObserverDeleter>;
    FivetoneObserver<Transceiver::Fivetone::CMemorySystemParameter> systemParameterObserver_;
    FivetoneObserver<Transceiver::Fivetone::CMemoryEncodeDecode> encodeDecodeObserver_;
    FivetoneObserver<Transceiver::Fivetone::CMemoryDecodeConfiguration> decodeConfigurationObserver_;
    FivetoneObserver<Transceiver::Fivetone::CMemoryFormat> formatObserver_;
};
