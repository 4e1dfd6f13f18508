/*
 * Checks how CMemory divides its buffers into sections. The tests reach one process-wide instance
 * through its views: fixed sections are compared with literal offsets and sizes, and the ID lists
 * are placed from directory bytes that the test writes itself. Offsets are distances from the
 * start of the edit image's main buffer, so a moved section shows up even when its size is still
 * right. Directory bytes take effect on the list views once SetIdListPointers runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "model/Memory.h"
#include "platform/ByteOrder.h"

namespace {

// Takes a pointer difference, so it has a meaning just for a view inside the main buffer of the
// edit image. Lists that may be absent are therefore tested with empty() instead.
std::size_t OffsetInMainImage(CMemory& memory, std::span<std::uint8_t> section) {
    return static_cast<std::size_t>(section.data() - memory.Edit().main.data());
}

TEST(Memory, SectionsLieAtTheirPlacesInTheEditImage) {
    CMemory& memory = CMemory::Instance();
    const CMemory::SectionPointers& s = memory.Sections();
    // From FeatureBlock on, each section starts where the one before it ends, for example 0x200 +
    // 256 = 0x300 and 0xDB0 + 8192 = 0x2DB0. Resizing one section therefore shifts all the rows
    // after it.
    const struct {
        const char* name;
        std::span<std::uint8_t> section;
        std::size_t offset;
        std::size_t size;
    } cases[] = {
        {"ImageHeader", s.ImageHeader, 0x1C0, 32},
        {"FeatureBlock", s.FeatureBlock, 0x200, 256},
        {"AlertToneBlock", s.AlertToneBlock, 0x300, 512},
        {"KeyBlock", s.KeyBlock, 0x500, 256},
        {"KeyMenuBlock", s.KeyMenuBlock, 0x600, 256},
        {"ScanBlock", s.ScanBlock, 0x700, 64},
        {"EmergencyBlock", s.EmergencyBlock, 0x740, 64},
        {"ExtFunctionBlock", s.ExtFunctionBlock, 0x780, 112},
        {"SignallingBlock", s.SignallingBlock, 0x7F0, 256},
        {"EmergencyIdBlock", s.EmergencyIdBlock, 0x8F0, 64},
        {"DtmfBlock", s.DtmfBlock, 0x930, 64},
        {"EncryptionKeyIdBlock", s.EncryptionKeyIdBlock, 0x970, 64},
        {"EncryptionKeyBlock", s.EncryptionKeyBlock, 0x9B0, 768},
        {"TestFrequencyBlock", s.TestFrequencyBlock, 0xCB0, 192},
        {"BandFrequencyBlock", s.BandFrequencyBlock, 0xD70, 64},
        {"DisplayCustomBlock", s.DisplayCustomBlock, 0xDB0, 8192},
        {"EmbeddedMessageBlock", s.EmbeddedMessageBlock, 0x2DB0, 64},
        {"BitmapBlock", s.BitmapBlock, 0x2DF0, 2304},
        {"ShortMessageBlock", s.ShortMessageBlock, 0x36F0, 1280},
        {"IdListDirectory", s.IdListDirectory, 0x3BF0, 272},
        {"ZoneOffsetTable", s.ZoneOffsetTable, 0x3D00, 256},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(OffsetInMainImage(memory, test.section), test.offset) << test.name;
        EXPECT_EQ(test.section.size(), test.size) << test.name;
    }
    EXPECT_EQ(s.CommonArea.data(), memory.Edit().common.data());
    EXPECT_EQ(s.CommonArea.size(), 0x1300u);
    EXPECT_EQ(s.ChannelSideArea.size(), 0x300u);
    EXPECT_EQ(s.OptionSummaryArea.size(), 0x100u);
    EXPECT_EQ(s.ExtraArea.size(), 0x240u);
    EXPECT_EQ(s.ExtraTailArea.size(), 0x20u);
}

TEST(Memory, BlocksTheModelLacksStayEmptyAndEveryByteStartsEmpty) {
    CMemory& memory = CMemory::Instance();
    const CMemory::SectionPointers& s = memory.Sections();
    for (const auto section : {s.ExtChannelListBlock, s.FrequencyTableBlock, s.NetTimerBlock,
                               s.NetCounterBlock, s.SiteNameBlock, s.HuntTableHeader,
                               s.FivetoneParameterBlock, s.FivetoneFormatBlock}) {
        EXPECT_TRUE(section.empty());
    }
    // Generic because the areas passed in are different buffer types. The three calls sample one
    // area each from the edit, as-read and reference images, and they hold just while nothing has
    // written to those areas.
    const auto allEmpty = [](const auto& buffer) {
        return std::all_of(buffer.begin(), buffer.end(),
                           [](std::uint8_t byte) { return byte == CMemory::kEmptyByte; });
    };
    EXPECT_TRUE(allEmpty(memory.Edit().main));
    EXPECT_TRUE(allEmpty(memory.AsRead().optionSummary));
    EXPECT_TRUE(allEmpty(memory.Reference().channelSide));
}

TEST(Memory, IdListsFollowTheDirectoryAndRefuseWhatDoesNotFit) {
    CMemory& memory = CMemory::Instance();
    const std::span<std::uint8_t> directory = memory.Sections().IdListDirectory;
    byteorder::WriteLe32(directory, CMemory::kUnitListOffsetField, 0x7D00);
    byteorder::WriteLe16(directory, CMemory::kUnitListCountField, 100);
    byteorder::WriteLe32(directory, CMemory::kGroupListOffsetField, 0x8980);
    byteorder::WriteLe16(directory, CMemory::kGroupListCountField, 250);
    // Two entries of 32 bytes from 0xFFE0 would end at 0x10020. The whole list is then refused,
    // not shortened to the entry that fits.
    byteorder::WriteLe32(directory, CMemory::kStatusListOffsetField, 0xFFE0);
    byteorder::WriteLe16(directory, CMemory::kStatusListCountField, 2);  // runs past the end
    memory.SetIdListPointers();
    EXPECT_EQ(OffsetInMainImage(memory, memory.Sections().UnitIdList), 0x7D00u);
    EXPECT_EQ(memory.Sections().UnitIdList.size(), 100u * 32);
    EXPECT_EQ(OffsetInMainImage(memory, memory.Sections().GroupIdList), 0x8980u);
    EXPECT_TRUE(memory.Sections().StatusList.empty());

    // A later load moves a list: the views follow.
    byteorder::WriteLe32(directory, CMemory::kUnitListOffsetField, 0x7000);
    // The count of 250 is still in place, so a 32-bit sum of offset and length would wrap round to
    // 7999 and look valid. The range check must not be fooled by that.
    byteorder::WriteLe32(directory, CMemory::kGroupListOffsetField, 0xFFFFFFFF);
    memory.SetIdListPointers();
    EXPECT_EQ(OffsetInMainImage(memory, memory.Sections().UnitIdList), 0x7000u);
    EXPECT_TRUE(memory.Sections().GroupIdList.empty());
}

}  // namespace
