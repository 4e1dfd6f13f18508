/*
 * Checks the channel plan between 851.0125 and 870 MHz: parsing a channel number, turning it into
 * a frequency, and adding an offset. Each test gets its own converter from the fixture, which sets
 * the numeric locale to "C" first, since texts are read and written with the locale's decimal
 * point. The last test switches to a comma locale on top of that.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/FccFrequency.h"
#include "ui/ScopedLocale.h"

namespace {

class FccFrequencyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(locale_.Active()); }

    CFccFrequency fcc_;

private:
    ScopedLocale locale_{LC_NUMERIC, "C"};
};

TEST_F(FccFrequencyTest, ChannelNumbersArePutInsideThePlan) {
    struct ParseCase {
        const char* text;
        int channel;
        int valid;
    };
    // Out-of-plan numbers land on the nearest end, 1 or 911, with valid 0. Text without digits
    // gives channel 1.
    const ParseCase cases[] = {
        {"1", 1, 1},       {"911", 911, 1},   {" 602 ", 602, 1},  {"\t12\r\n", 12, 1},
        {"0", 1, 0},       {"-5", 1, 0},      {"", 1, 0},         {"   ", 1, 0},
        {"912", 911, 0},   {"99999999999999999999", 911, 0},      {"x7", 1, 0},
    };
    for (const ParseCase& test : cases) {
        int valid = -1;
        EXPECT_EQ(fcc_.ParseChannelNumber(test.text, valid), test.channel) << test.text;
        EXPECT_EQ(valid, test.valid) << test.text;
    }
}

TEST_F(FccFrequencyTest, ChannelFrequenciesFollowThePlanAtEveryBoundary) {
    // Steps are 25 kHz up to channel 602 (851.0125 + 601 * 0.025 = 866.0375), then mostly 12.5
    // kHz, with 25 kHz steps into 639, 640, 677, 678, 715, 716, 753 and 754.
    const std::pair<int, std::int64_t> cases[] = {
        {1, 851'012'500},   {2, 851'037'500},   {602, 866'037'500}, {603, 866'050'000},
        {638, 866'487'500}, {639, 866'512'500}, {640, 866'537'500}, {641, 866'550'000},
        {676, 866'987'500}, {677, 867'012'500}, {678, 867'037'500}, {679, 867'050'000},
        {714, 867'487'500}, {715, 867'512'500}, {716, 867'537'500}, {717, 867'550'000},
        {752, 867'987'500}, {753, 868'012'500}, {754, 868'037'500}, {755, 868'050'000},
        {911, 870'000'000},
    };
    for (const auto& [channel, hz] : cases) {
        std::string text;
        EXPECT_EQ(fcc_.ChannelToFrequencyText(channel, text), hz) << channel;
        // The cast truncates, so 0.5 is added to absorb floating-point error.
        EXPECT_EQ(static_cast<std::int64_t>(std::stod(text) * 1e6 + 0.5), hz) << channel;
    }
    std::string text;
    EXPECT_EQ(fcc_.ChannelToFrequencyText(1, text), 851'012'500);
    EXPECT_EQ(text, "851.012500");
    for (const int outside : {0, -1, 912}) {
        // The old text shows that a refused channel clears the output.
        text = "kept";
        EXPECT_EQ(fcc_.ChannelToFrequencyText(outside, text), -1) << outside;
        EXPECT_EQ(text, "") << outside;
    }
}

TEST_F(FccFrequencyTest, OffsetIsAddedInKilohertz) {
    struct OffsetCase {
        const char* mhz;
        const char* offsetKhz;
        const char* expected;
    };
    // An empty offset counts as zero; an unusable base empties the result.
    const OffsetCase cases[] = {
        {"851.0125", "-45000", "806.012500"},
        {"851.0125", "12.5", "851.025000"},
        {"851.0125", "", "851.012500"},
        {"0", "100", ""},
        {"", "100", ""},
        {"5000", "0", ""},
    };
    for (const OffsetCase& test : cases) {
        std::string text = "kept";
        fcc_.AddOffsetText(test.mhz, test.offsetKhz, text);
        EXPECT_EQ(text, test.expected) << test.mhz << " + " << test.offsetKhz;
    }
}

TEST_F(FccFrequencyTest, TextsUseTheLocalesDecimalPoint) {
    ScopedLocale comma(LC_NUMERIC, "de_DE.UTF-8");
    if (!comma.Active()) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    std::string text;
    fcc_.ChannelToFrequencyText(911, text);
    EXPECT_EQ(text, "870,000000");
    fcc_.AddOffsetText("851,0125", "12,5", text);
    EXPECT_EQ(text, "851,025000");
}

}  // namespace
