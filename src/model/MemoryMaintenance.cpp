// Keeping the image consistent around the moments data comes in or goes out: the data version
// of loaded data, the display texts it lacks, the backup and reference copies with the edited
// mark, the header stamp, the option summary and the rules that tie settings of different blocks
// together.

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/Message.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/DispCustomViewRules.h"
#include "rules/features/FeatureViewConventionalRules.h"
#include "rules/features/FeatureViewRules.h"

namespace {

using Bytes = std::span<std::uint8_t>;
using ConstBytes = std::span<const std::uint8_t>;

// ---- The image header: product letters, software version and the data version.
constexpr std::size_t kProductOffset = 0;
constexpr std::string_view kProductLetters = "ZTR5K";
constexpr std::size_t kHeaderGapOffset = 5;
constexpr std::size_t kHeaderGapSize = 2;
constexpr std::size_t kSoftwareVersionOffset = 7;
constexpr std::string_view kSoftwareVersion = "V1.30";
// Byte 12 is never stamped and takes part in the edited-mark comparison.
constexpr std::size_t kUnstampedHeaderByte = 12;
constexpr std::size_t kDataVersionOffset = 13;
constexpr std::string_view kDataVersion = "101";

// The messages for data of a version this program cannot take.
constexpr int kNewerFileVersionText = 10026142;
constexpr int kNewerRadioVersionText = 10026143;

// ---- Settings kept both in a block and in the common area.
constexpr std::size_t kFeature6C = 0x6C;
constexpr std::size_t kFeature8B = 0x8B;
constexpr std::size_t kFeature8C = 0x8C;
constexpr std::size_t kFeature8E = 0x8E;
constexpr std::size_t kKeySecondChannelZone = 0x0A;
constexpr std::size_t kKeySecondChannel = 0x0B;
constexpr std::size_t kCommonFlags449 = 0x449;
constexpr std::size_t kCommonPortFunction = 0x44A;
constexpr std::size_t kCommonPortSettings = 0x44B;
constexpr std::size_t kCommonSecondChannelZone = 0x452;
constexpr std::size_t kCommonSecondChannel = 0x453;
constexpr std::size_t kCommonSecondPttTime = 0x454;
constexpr std::size_t kCommonEncryptionCode = 0x450;

// ---- Feature timers: a first timer of 300 s goes with a third of 60 s.
constexpr std::size_t kFeatureTimer1 = 0xB6;
constexpr std::size_t kFeatureTimer3 = 0xBA;
constexpr std::uint16_t kTimer1LongValue = 300;
constexpr std::uint16_t kTimer3ForLongTimer1 = 60;

// ---- The feature block's first COM port and its copies in the common area.
constexpr std::size_t kFeaturePortFunction = 0x1A;
constexpr std::size_t kFeaturePortSettings = 0x1B;
constexpr std::size_t kFeatureWord6E = 0x6E;
constexpr std::uint8_t kPortSettingsCopiedBits = 0x7F;

// The option settings copied back into the feature block after a load by models that keep them
// in the common area.
constexpr std::size_t kFeature3D = 0x3D;
constexpr std::size_t kFeature3F = 0x3F;
constexpr std::size_t kCommon455 = 0x455;
constexpr std::size_t kCommon456 = 0x456;

// ---- The edited mark compares the whole image except the radio's own message lines.
constexpr std::size_t kRadioMessageAreaOffset = 0x1200;
constexpr std::size_t kRadioMessageAreaSize = 0x50;

// ---- Key clean-up when a COM port takes function '6'.
constexpr std::uint8_t kKeypadPortFunction = '6';
constexpr int kSecondComPort = 1;
constexpr std::size_t kPortableKeypadKey = 1;
constexpr std::size_t kMobileKeypadKey = 2;
constexpr std::size_t kKeypadOperationKey = 3;

// ---- The selective-call menu category.
constexpr std::size_t kMenuCategoryCount = 8;
constexpr std::size_t kMenuCategorySize = 16;
constexpr std::size_t kMenuNameOffset = 1;
constexpr std::size_t kMenuNameSize = 14;
constexpr std::size_t kMenuFunctionsOffset = 0x80;
constexpr std::string_view kSelcallCategoryName = "\x91I\x91\xF0\x8C\xC4\x8Fo";  // 選択呼出
constexpr std::uint8_t kSelcallFunctions[] = {0x30, 0x2B, 0x31, 0x2C, 0x50};

// The texts the display of older data versions (before "103") showed wrongly.
struct DisplaySlot {
    int table;
    int slot;
};
constexpr DisplaySlot kSlotsChangedIn103[] = {{0, 153}, {0, 154}, {0, 156},
                                              {2, 78},  {2, 79},  {2, 81}};
constexpr std::string_view kFirstVersionWithNewTexts = "103";

// The settings blocks the option summary and the data-version migration take bytes from.
enum class Area { Feature, Key, Common };

Bytes AreaBytes(const CMemory::SectionPointers& sections, Area area) {
    switch (area) {
        case Area::Feature:
            return sections.FeatureBlock;
        case Area::Key:
            return sections.KeyBlock;
        case Area::Common:
        default:
            return sections.CommonArea;
    }
}

// ---- The option summary: what the radio keeps of the settings in one place.
struct SummaryByte {
    std::size_t summaryOffset;
    Area area;
    std::size_t offset;
};
constexpr std::uint8_t kSummaryBuilt = 1;
constexpr std::size_t kSummaryBuiltOffset = 0;
constexpr std::size_t kSummaryFlags = 1;
constexpr std::size_t kSummarySignallingWord = 2;
constexpr std::size_t kSignallingWord02 = 0x02;
constexpr std::size_t kSummarySecondChannelZone = 4;
constexpr std::size_t kSummarySecondChannel = 5;
constexpr std::size_t kSummaryChannelSide = 16;
constexpr std::size_t kChannelSideSummaryOffset = 0x100;
constexpr std::size_t kChannelSideSummarySize = 35;
constexpr std::size_t kSummaryEncryptionCode = 52;
constexpr std::size_t kSummarySecondPttTime = 54;
constexpr int kCollectiveEncryptionBit = 3;  // of common byte 0x449
constexpr std::uint16_t kNoEncryptionCode = 0xFFFF;

constexpr SummaryByte kSummaryBytes[] = {
    {kSummarySecondChannelZone, Area::Common, kCommonSecondChannelZone},
    {kSummarySecondChannel, Area::Common, kCommonSecondChannel},
    {6, Area::Feature, 0x36},
    {7, Area::Common, 0x442},
    {8, Area::Common, 0x445},
    {9, Area::Common, 0x446},
    {10, Area::Common, 0x443},
    {11, Area::Common, 0x444},
    {12, Area::Feature, kFeature3F},
    {13, Area::Feature, kFeature3D},
    {14, Area::Feature, 0x5A},
    {kSummarySecondPttTime, Area::Common, kCommonSecondPttTime},
    {55, Area::Common, 0x403},
    {56, Area::Common, 0x405},
};

// Flag bits of summary byte 1: where each comes from.
struct SummaryBit {
    int summaryBit;
    Area area;
    std::size_t offset;
    int bit;
};
constexpr SummaryBit kSummaryBits[] = {
    {0, Area::Feature, kFeature8C, 0},     {1, Area::Feature, kFeature8C, 1},
    {2, Area::Common, kCommonFlags449, 1}, {3, Area::Common, kCommonFlags449, 2},
    {4, Area::Common, kCommonFlags449, 4},
};

constexpr bool TestBit(std::uint8_t byte, int bit) {
    return ((byte >> bit) & 1) != 0;
}

void CopyBit(std::uint8_t& target, int targetBit, std::uint8_t source, int sourceBit) {
    const auto mask = static_cast<std::uint8_t>(1u << targetBit);
    target = TestBit(source, sourceBit) ? static_cast<std::uint8_t>(target | mask)
                                        : static_cast<std::uint8_t>(target & ~mask);
}

// The data version is three digits. Older than the version: an earlier digit is below, compared
// digit by digit as bytes.
bool IsVersionBelow(ConstBytes version, std::string_view than) {
    for (std::size_t digit = 0; digit < than.size(); ++digit) {
        const auto wanted = static_cast<std::uint8_t>(than[digit]);
        if (version[digit] != wanted) {
            return version[digit] < wanted;
        }
    }
    return false;
}

// "101" is the first data version whose settings below live in the common area: anything whose
// first digit is below '1', or "10" followed by a digit below '1', is older.
bool IsOlderThanCommonAreaHome(ConstBytes version) {
    return version[0] < '1' || (version[0] == '1' && version[1] == '0' && version[2] < '1');
}

// The data version before "101" kept these settings in the blocks; from "101" on their home is
// the common area.
struct MigratedByte {
    std::size_t common;
    Area area;
    std::size_t offset;
};
constexpr MigratedByte kMigratedBytes[] = {
    {kCommonSecondChannelZone, Area::Key, kKeySecondChannelZone},
    {kCommonSecondChannel, Area::Key, kKeySecondChannel},
    {kCommonSecondPttTime, Area::Feature, kFeature8B},
};
struct MigratedBit {
    int commonBit;  // of common byte 0x449
    std::size_t featureOffset;
    int featureBit;
};
constexpr MigratedBit kMigratedBits[] = {{5, kFeature6C, 5}, {4, kFeature8E, 7}};

}  // namespace

// ---- Data version and conversion after a load.

void CMemory::ConvertAfterLoad(int source) {
    CheckDataVersion(source);
    MigrateDataVersion();
    FillMissingDisplayTexts();
    const Bytes features = sections_.FeatureBlock;
    const Bytes common = sections_.CommonArea;
    if (CRadioModel::Instance().HasOptionSettingsCopy()) {
        features[kFeature3F] = common[kCommon456];
        features[kFeature3D] = common[kCommon455];
    }
    if (byteorder::ReadLe16(features, kFeatureTimer1) == kTimer1LongValue) {
        byteorder::WriteLe16(features, kFeatureTimer3, kTimer3ForLongTimer1);
    }
}

int CMemory::CheckDataVersion(int source) {
    const std::uint8_t firstDigit = sections_.ImageHeader[kDataVersionOffset];
    if (firstDigit == '1') {
        return 1;
    }
    if (firstDigit == '0') {
        return 0;  // older data: the migration converts it
    }
    CMessage::Instance().ShowErrorId(
        nullptr, source == kFromFile ? kNewerFileVersionText : kNewerRadioVersionText);
    CDataFile::Instance().InitNewData();
    return 0;
}

int CMemory::MigrateDataVersion() {
    const ConstBytes version =
        sections_.ImageHeader.subspan(kDataVersionOffset, kDataVersion.size());
    const bool older = IsOlderThanCommonAreaHome(version);
    const Bytes common = sections_.CommonArea;
    for (const MigratedByte& moved : kMigratedBytes) {
        std::uint8_t& blockByte = AreaBytes(sections_, moved.area)[moved.offset];
        std::uint8_t& commonByte = common[moved.common];
        if (older) {
            commonByte = blockByte;
        } else {
            blockByte = commonByte;
        }
    }
    for (const MigratedBit& moved : kMigratedBits) {
        std::uint8_t& featureByte = sections_.FeatureBlock[moved.featureOffset];
        std::uint8_t& commonByte = common[kCommonFlags449];
        if (older) {
            CopyBit(commonByte, moved.commonBit, featureByte, moved.featureBit);
        } else {
            CopyBit(featureByte, moved.featureBit, commonByte, moved.commonBit);
        }
    }
    // For older data the zone manager checks the second-channel zone and channel named now in
    // the common area; it acts only for VHF models, which this build does not serve.
    return 1;
}

// ---- Display texts.

void CMemory::FillMissingDisplayTexts(std::span<const std::uint8_t> header) {
    const Bytes block = sections_.DisplayCustomBlock;
    for (int table = 0; table < CDispCustomViewRules::kTableCount; ++table) {
        const std::span<const CDispCustomViewRules::DisplayTextRow> rows =
            CDispCustomViewRules::GetDefaultTable(table);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const std::size_t slot =
                static_cast<std::size_t>(CDispCustomViewRules::kTableSlotBase[table]) + rows[row].slot;
            const std::size_t mark =
                slot * CDispCustomViewRules::kSlotSize + CDispCustomViewRules::kPresentMarkOffset;
            if (mark < block.size() && block[mark] == kEmptyByte) {
                SetDisplayTextDefault(table, static_cast<int>(row), 0);
            }
        }
    }
    ResetChangedDisplayTexts(header);
}

void CMemory::ResetChangedDisplayTexts(std::span<const std::uint8_t> header) {
    const ConstBytes ownHeader = sections_.ImageHeader;
    const ConstBytes used =
        header.size() >= kDataVersionOffset + kDataVersion.size() ? header : ownHeader;
    if (!IsVersionBelow(used.subspan(kDataVersionOffset, kFirstVersionWithNewTexts.size()),
                        kFirstVersionWithNewTexts)) {
        return;
    }
    for (const DisplaySlot& changed : kSlotsChangedIn103) {
        ResetDisplayTextBySlot(changed.table, changed.slot);
    }
}

void CMemory::ResetDisplayTextBySlot(int table, int slot) {
    const int row = CDispCustomViewRules::FindRowBySlot(table, slot);
    if (static_cast<std::size_t>(row) < CDispCustomViewRules::GetDefaultTable(table).size()) {
        SetDisplayTextDefault(table, row, 0);
    }
}

// ---- Backup, reference and the edited mark.

void CMemory::SaveBackup() {
    backup_.main = edit_.main;
    backup_.common = edit_.common;
    backup_.channelSide = edit_.channelSide;
}

void CMemory::SaveReference() {
    reference_.main = edit_.main;
    reference_.common = edit_.common;
    reference_.channelSide = edit_.channelSide;
}

void CMemory::UpdateEditedMark() {
    constexpr std::size_t kFlagsOffset = kModelInfoOffset + CRadioModel::kFlagsWordOffset;
    constexpr std::uint16_t kComparedAlike = CRadioModel::kFlag4Bit | CRadioModel::kEditedBit;
    const std::uint16_t referenceFlags = byteorder::ReadLe16(reference_.main, kFlagsOffset);
    if ((referenceFlags & CRadioModel::kEditedBit) == 0) {
        return;  // the reference was edited data already
    }

    // Flag bits 4 and 5, the stamped header bytes and the radio's own message lines do not
    // count: they are set aside, taken from the copies for the comparison and put back.
    const std::uint16_t flags = byteorder::ReadLe16(edit_.main, kFlagsOffset);
    byteorder::WriteLe16(
        edit_.main, kFlagsOffset,
        static_cast<std::uint16_t>((flags & ~kComparedAlike) | (referenceFlags & kComparedAlike)));
    const Bytes header = std::span(edit_.main).subspan(kImageHeaderOffset, kImageHeaderSize);
    std::array<std::uint8_t, kImageHeaderSize> savedHeader{};
    std::ranges::copy(header, savedHeader.begin());
    const ConstBytes backupHeader =
        std::span(backup_.main).subspan(kImageHeaderOffset, kImageHeaderSize);
    for (std::size_t index = 0; index < kImageHeaderSize; ++index) {
        if (index != kUnstampedHeaderByte) {
            header[index] = backupHeader[index];
        }
    }
    const Bytes messages =
        std::span(edit_.common).subspan(kRadioMessageAreaOffset, kRadioMessageAreaSize);
    std::array<std::uint8_t, kRadioMessageAreaSize> savedMessages{};
    std::ranges::copy(messages, savedMessages.begin());
    std::ranges::copy(
        std::span(reference_.common).subspan(kRadioMessageAreaOffset, kRadioMessageAreaSize),
        messages.begin());

    const bool edited = edit_.main != reference_.main || edit_.common != reference_.common ||
                        edit_.channelSide != reference_.channelSide;

    std::ranges::copy(savedHeader, header.begin());
    std::ranges::copy(savedMessages, messages.begin());
    std::uint16_t restored = flags;
    if (edited) {
        restored = static_cast<std::uint16_t>(restored & ~CRadioModel::kEditedBit);
    }
    byteorder::WriteLe16(edit_.main, kFlagsOffset, restored);
}

void CMemory::StampHeader() {
    const Bytes header = sections_.ImageHeader;
    std::ranges::copy(kProductLetters, header.begin() + kProductOffset);
    std::fill_n(header.begin() + kHeaderGapOffset, kHeaderGapSize, kEmptyByte);
    std::ranges::copy(kSoftwareVersion, header.begin() + kSoftwareVersionOffset);
    std::ranges::copy(kDataVersion, header.begin() + kDataVersionOffset);
}

// ---- The option summary.

void CMemory::BuildOptionSummary() {
    const Bytes summary = sections_.OptionSummaryArea;
    summary[kSummaryBuiltOffset] = kSummaryBuilt;
    for (const SummaryBit& bit : kSummaryBits) {
        CopyBit(summary[kSummaryFlags], bit.summaryBit, AreaBytes(sections_, bit.area)[bit.offset],
                bit.bit);
    }
    byteorder::WriteLe16(summary, kSummarySignallingWord,
                         byteorder::ReadLe16(sections_.SignallingBlock, kSignallingWord02));
    for (const SummaryByte& byte : kSummaryBytes) {
        summary[byte.summaryOffset] = AreaBytes(sections_, byte.area)[byte.offset];
    }
    std::ranges::copy(
        sections_.ChannelSideArea.subspan(kChannelSideSummaryOffset, kChannelSideSummarySize),
        summary.begin() + kSummaryChannelSide);
    byteorder::WriteLe16(summary, kSummaryEncryptionCode,
                         byteorder::ReadLe16(sections_.CommonArea, kCommonEncryptionCode));
}

void CMemory::ApplyOptionSummary() {
    const ConstBytes summary = sections_.OptionSummaryArea;
    const Bytes features = sections_.FeatureBlock;
    const Bytes keys = sections_.KeyBlock;
    const Bytes common = sections_.CommonArea;
    const std::uint8_t flags = summary[kSummaryFlags];
    for (const SummaryBit& bit : kSummaryBits) {
        CopyBit(AreaBytes(sections_, bit.area)[bit.offset], bit.bit, flags, bit.summaryBit);
    }
    // The second PTT beep lives in the feature block too.
    CopyBit(features[kFeature8E], 7, flags, 4);
    byteorder::WriteLe16(sections_.SignallingBlock, kSignallingWord02,
                         byteorder::ReadLe16(summary, kSummarySignallingWord));
    for (const SummaryByte& byte : kSummaryBytes) {
        if (byte.summaryOffset != kSummarySecondPttTime) {
            AreaBytes(sections_, byte.area)[byte.offset] = summary[byte.summaryOffset];
        }
    }
    keys[kKeySecondChannelZone] = summary[kSummarySecondChannelZone];
    keys[kKeySecondChannel] = summary[kSummarySecondChannel];
    std::ranges::copy(summary.subspan(kSummaryChannelSide, kChannelSideSummarySize),
                      sections_.ChannelSideArea.begin() + kChannelSideSummaryOffset);
    const std::uint16_t encryptionCode = byteorder::ReadLe16(summary, kSummaryEncryptionCode);
    byteorder::WriteLe16(common, kCommonEncryptionCode, encryptionCode);
    if (encryptionCode == kNoEncryptionCode) {
        common[kCommonFlags449] =
            static_cast<std::uint8_t>(common[kCommonFlags449] | (1u << kCollectiveEncryptionBit));
    }
    std::uint8_t secondPttTime = summary[kSummarySecondPttTime];
    CFeatureViewConventionalRules::ValidateSecondPttTime(secondPttTime);
    common[kCommonSecondPttTime] = secondPttTime;
    features[kFeature8B] = secondPttTime;
}

void CMemory::ApplyOptionSummaryAfterRead() {
    if (!CRadioModel::Instance().IsFirstModel()) {
        return;
    }
    constexpr int kSummaryIgnoredBit = 6;  // of feature word 0x6E
    if (optionSummaryRead == 0) {
        std::ranges::fill(sections_.OptionSummaryArea, kEmptyByte);
        return;
    }
    const std::uint16_t word = byteorder::ReadLe16(sections_.FeatureBlock, kFeatureWord6E);
    if (((word >> kSummaryIgnoredBit) & 1) == 0) {
        ApplyOptionSummary();
    }
}

// ---- Rules across blocks.

void CMemory::SyncFeatureToCommonArea() {
    const ConstBytes features = sections_.FeatureBlock;
    const Bytes common = sections_.CommonArea;
    constexpr int kPortVariantBit = 14;  // of feature word 0x6E
    constexpr int kCommonPortVariantBit = 6;
    common[kCommonPortFunction] = features[kFeaturePortFunction];
    const std::uint16_t word = byteorder::ReadLe16(features, kFeatureWord6E);
    CopyBit(common[kCommonFlags449], kCommonPortVariantBit, static_cast<std::uint8_t>(word >> 8),
            kPortVariantBit - 8);
    common[kCommonPortSettings] =
        static_cast<std::uint8_t>((common[kCommonPortSettings] & ~kPortSettingsCopiedBits) |
                                  (features[kFeaturePortSettings] & kPortSettingsCopiedBits));
}

void CMemory::ClearKeysOnFeatureChange() {
    if (CFeatureViewRules::FindComPortFunction(kKeypadPortFunction) != kSecondComPort) {
        return;
    }
    const Bytes keys = sections_.KeyBlock;
    const bool portable = CRadioModel::Instance().GetRadioType() == CRadioModel::kPortableRadio;
    keys[portable ? kPortableKeypadKey : kMobileKeypadKey] = kEmptyByte;
    keys[kKeypadOperationKey] = kEmptyByte;
}

// ---- The selective-call menu category.

namespace {

// The category's name, up to its first NUL and at most the name field.
std::string_view CategoryName(ConstBytes menu, std::size_t category) {
    const ConstBytes name =
        menu.subspan(category * kMenuCategorySize + kMenuNameOffset, kMenuNameSize);
    const auto end = std::ranges::find(name, std::uint8_t{0});
    return {reinterpret_cast<const char*>(name.data()),
            static_cast<std::size_t>(end - name.begin())};
}

bool IsCategoryNameEmpty(ConstBytes menu, std::size_t category) {
    return menu[category * kMenuCategorySize + kMenuNameOffset] == 0;
}

}  // namespace

int CMemory::FindSelcallMenuCategory() const {
    const ConstBytes menu = sections_.KeyMenuBlock;
    if (menu.size() < kMenuFunctionsOffset) {
        return kNoSelcallMenuCategory;
    }
    for (std::size_t category = 0; category < kMenuCategoryCount; ++category) {
        if (IsCategoryNameEmpty(menu, category)) {
            break;
        }
        if (CategoryName(menu, category) == kSelcallCategoryName) {
            return static_cast<int>(category);
        }
    }
    return kNoSelcallMenuCategory;
}

int CMemory::HasSelcallMenuCategory() const {
    return FindSelcallMenuCategory() != kNoSelcallMenuCategory ? 1 : 0;
}

int CMemory::FirstEmptyMenuCategory() const {
    const ConstBytes menu = sections_.KeyMenuBlock;
    for (std::size_t category = 0; category < kMenuCategoryCount; ++category) {
        if (IsCategoryNameEmpty(menu, category)) {
            return static_cast<int>(category);
        }
    }
    return -1;
}

int CMemory::AddSelcallMenuCategory() {
    const Bytes menu = sections_.KeyMenuBlock;
    if (menu.size() < kMenuFunctionsOffset || HasSelcallMenuCategory() != 0) {
        return -1;
    }
    const int free = FirstEmptyMenuCategory();
    if (free < 0) {
        return -1;
    }
    const auto category = static_cast<std::size_t>(free);
    // The functions of the categories before it come first, one category after the other.
    std::size_t listed = 0;
    for (std::size_t earlier = 0; earlier < category; ++earlier) {
        listed += menu[earlier * kMenuCategorySize];
    }
    const Bytes functions = menu.subspan(kMenuFunctionsOffset);
    if (listed > functions.size()) {
        return -1;  // counts that do not fit the function list: the block is not touched
    }
    const ConstBytes present = functions.first(listed);
    std::array<std::uint8_t, std::size(kSelcallFunctions)> added{};
    std::size_t addedCount = 0;
    for (const std::uint8_t function : kSelcallFunctions) {
        if (std::ranges::find(present, function) == present.end()) {
            added[addedCount++] = function;
        }
    }
    if (listed + addedCount > functions.size()) {
        return -1;
    }

    const Bytes record = menu.subspan(category * kMenuCategorySize, kMenuCategorySize);
    const Bytes name = record.subspan(kMenuNameOffset, kMenuNameSize);
    std::ranges::fill(name, std::uint8_t{0});
    std::ranges::copy(kSelcallCategoryName, name.begin());
    std::copy_n(added.begin(), addedCount, functions.begin() + static_cast<std::ptrdiff_t>(listed));
    record[0] = static_cast<std::uint8_t>(addedCount);
    return free;
}
