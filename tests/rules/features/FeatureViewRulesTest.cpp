#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "rules/features/FeatureViewRules.h"

namespace {

std::span<std::uint8_t> Features() {
    return CMemory::Instance().Sections().FeatureBlock;
}
std::span<std::uint8_t> Bitmap() {
    return CMemory::Instance().Sections().BitmapBlock;
}

TEST(FeatureViewRules, OnlyTheFirstComPortExistsOnThePortableRadio) {
    const struct {
        const char* name;
        std::uint8_t port0;
        std::uint8_t port1;
        std::uint8_t port2;
        std::uint8_t code;
        int port;
    } cases[] = {
        {"first port", '1', 0xFF, 0xFF, '1', 0},
        {"not carried", '0', 0xFF, 0xFF, '1', -1},
        {"second and third ports are never reported", 0xFF, '6', '6', '6', -1},
        {"the first port still answers", '6', '6', '6', '6', 0},
        {"no function", 0xFF, 0xFF, 0xFF, 0xFF, -1},
    };
    for (const auto& c : cases) {
        Features()[26] = c.port0;
        Features()[28] = c.port1;
        Features()[30] = c.port2;
        EXPECT_EQ(CFeatureViewRules::FindComPortFunction(c.code), c.port) << c.name;
    }
}

// Writes a bitmap header of the given size into the BitmapBlock.
void StoreHeader(std::uint32_t width, std::uint32_t height) {
    std::ranges::fill(Bitmap().subspan(256, 62), 0);
    byteorder::WriteLe32(Bitmap(), 256 + 18, width);
    byteorder::WriteLe32(Bitmap(), 256 + 22, height);
}

TEST(FeatureViewRules, StartupBitmapIsStoredInBandsOfEightRows) {
    // Rows bottom-up: DIB row 0 is the picture's last row (32). Dark pixels (index 0) only in
    // the first column of the top row (DIB row 32) and in the last column of the bottom row.
    std::vector<std::uint8_t> rows(396, 0xFF);
    rows[12 * 32] = 0x7F;
    rows[11] = 0xFE;
    StoreHeader(96, 33);
    std::ranges::fill(Bitmap().subspan(318), 0x00);
    ASSERT_TRUE(CFeatureViewRules::StoreStartupBitmap(rows));
    const auto screen = Bitmap().subspan(318);
    EXPECT_EQ(screen[0], 0x01);  // band 0, column 0: row 0 in bit 0
    EXPECT_EQ(screen[1], 0x00);
    EXPECT_EQ(screen[4 * 96], 0xFE);       // band 4 has one real row, in bit 0
    EXPECT_EQ(screen[4 * 96 + 95], 0xFF);  // the dark last pixel of row 32
    EXPECT_TRUE(
        std::all_of(screen.begin() + 480, screen.end(), [](std::uint8_t b) { return b == 0xFF; }));
}

TEST(FeatureViewRules, AStoredHeaderThatDoesNotFitStoresNothing) {
    const std::vector<std::uint8_t> rows(396, 0xFF);
    const struct {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
        std::size_t rowBytes;
    } cases[] = {
        {"wider than the rows", 97, 33, 396},
        {"taller than the rows", 96, 34, 396},
        {"no width", 0, 33, 396},
        {"no height", 96, 0, 396},
        {"a huge height", 96, 0xFFFFFFFF, 396},
        {"more bands than the screen", 96, 8 * 21, 12 * 8 * 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHeader(c.width, c.height);
        std::ranges::fill(Bitmap().subspan(318), 0x00);
        const std::vector<std::uint8_t> given(c.rowBytes, 0xFF);
        EXPECT_FALSE(CFeatureViewRules::StoreStartupBitmap(given));
        EXPECT_TRUE(
            std::ranges::all_of(Bitmap().subspan(318), [](std::uint8_t b) { return b == 0x00; }));
    }
    // A smaller picture than the display is converted with its own size.
    StoreHeader(8, 8);
    EXPECT_TRUE(CFeatureViewRules::StoreStartupBitmap(std::span(rows).first(96)));
    EXPECT_EQ(Bitmap()[318 + 8], 0xFF);
}

}  // namespace
