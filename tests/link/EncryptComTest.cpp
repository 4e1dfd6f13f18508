/*
 * Checks that bytes go out XORed with the key given to SetKey and that reads undo the same XOR.
 * SetUp opens the port, each test sets a key on Com(), and the result is taken either from the
 * radio's log or from the buffer that Read fills.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "RadioLinkFixture.h"

namespace {

// The scrambling seen from the line: the radio's log shows the bytes as they went.
class EncryptComTest : public RadioLinkFixture {
protected:
    void SetUp() override {
        RadioLinkFixture::SetUp();
        ASSERT_TRUE(Com().SetPortOpen(true));
    }
    // Call this after a write has been heard: back() on an empty log is undefined.
    Bytes LastOnLine() const { return radio.HeardLog().back().bytes; }
};

TEST_F(EncryptComTest, EveryWriteIsScrambledWithTheKey) {
    for (const std::uint8_t key : {std::uint8_t{0x00}, std::uint8_t{0x5C}, std::uint8_t{0xFF}}) {
        Com().SetKey(key);
        const auto x = [key](std::uint8_t byte) { return static_cast<std::uint8_t>(byte ^ key); };
        ASSERT_TRUE(Com().WriteByte(0x52));
        EXPECT_EQ(LastOnLine(), Bytes{x(0x52)}) << int{key};
        const std::array<std::uint8_t, 3> block{0x00, 0x5C, 0xFF};
        ASSERT_TRUE(Com().Write(block));
        EXPECT_EQ(LastOnLine(), (Bytes{x(0x00), x(0x5C), x(0xFF)})) << int{key};
        ASSERT_TRUE(Com().WriteString("URK"));
        EXPECT_EQ(LastOnLine(), (Bytes{x('U'), x('R'), x('K')})) << int{key};
    }
}

TEST_F(EncryptComTest, ATextThatScramblesToZeroIsWrittenInFull) {
    Com().SetKey('R');
    ASSERT_TRUE(Com().WriteString("URK"));
    // 'R' XOR 'R' is 0x00 in the middle, so a length taken from the scrambled text would send one
    // byte instead of three.
    EXPECT_EQ(LastOnLine(), (Bytes{'U' ^ 'R', 0x00, 'K' ^ 'R'}));
}

TEST_F(EncryptComTest, ReadsUnscrambleAndAFailedReadLeavesTheBuffer) {
    Com().SetKey(0x5C);
    Line().Deliver({0x5C ^ 0x06, 0x5C ^ 0x5C});
    std::array<std::uint8_t, 2> buffer{};
    ASSERT_TRUE(Com().Read(buffer));
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 2>{0x06, 0x5C}));

    // One byte for a two-byte read makes it fail, and the prefilled 0xAA, 0xBB would show a
    // partial copy.
    Line().Deliver({0x01});
    buffer = {0xAA, 0xBB};
    EXPECT_FALSE(Com().Read(buffer));
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 2>{0xAA, 0xBB}));
}

TEST_F(EncryptComTest, ResetKeyClearsTheKey) {
    Com().SetKey(0x33);
    Com().ResetKey();
    EXPECT_EQ(Com().GetKey(), 0);
    ASSERT_TRUE(Com().WriteByte(0x45));
    EXPECT_EQ(LastOnLine(), Bytes{0x45});
}

}  // namespace
