/*
 * Checks how frequency texts in MHz become Hz on a channel step given in kHz, how texts off the
 * step are rewritten, and how the process-wide service reports its band limits. Frequency texts
 * follow the decimal sign of the current locale, whereas step texts keep their point. The fixture
 * therefore fixes the C locale for each test, and one test sets a comma locale on top of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/NetFrequency.h"
#include "support/TestObjects.h"
#include "ui/ScopedLocale.h"

namespace {

// A value that no row expects as a result, so an output left alone can be recognised.
constexpr std::uint32_t kUntouched = 12345;

class NetFrequencyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(locale_.Active()); }

private:
    ScopedLocale locale_{LC_NUMERIC, "C"};
};

TEST_F(NetFrequencyTest, TheServiceIsOneProcessWideObjectHoldingTheRadiosRange) {
    CNetFrequency& service = CNetFrequency::Instance();
    EXPECT_EQ(&service, &CNetFrequency::Instance());
    // The upper limit comes before the lower one, first for receiving and then for transmitting:
    // the minimum texts below come from the second and fourth values.
    service.SetBandLimits(351.38125, 351.16875, 351.3, 351.2, CFrequency::kBand351);
    EXPECT_EQ(service.GetBand(), CFrequency::kBand351);
    EXPECT_EQ(service.GetMinFrequencyText(CFrequency::kReceive), "351.168750");
    EXPECT_EQ(service.GetMinFrequencyText(CFrequency::kTransmit), "351.200000");
}

struct OnStepCase {
    const char* text;
    const char* stepKhz;
    // Wider than the 32-bit output, so -1 fits beside every possible frequency.
    std::int64_t expected;  // -1: refused, output untouched
};

// 351.2062 MHz is 351206200 Hz, or 56192.99 steps of 6250 Hz; 56192 whole steps give 351200000.
// 4294.967295 is the largest value that fits 32 bits, and one Hz more is refused. So are an empty,
// zero or negative frequency or step.
TEST_F(NetFrequencyTest, TextToHzOnStepRoundsDownToTheStep) {
    const OnStepCase cases[] = {
        {"351.20625", "6.25", 351'206'250},
        {"351.2062", "6.25", 351'200'000},
        {"351.2001", "12.5", 351'200'000},
        {"351.2124", "12.5", 351'200'000},
        {"351.2125", "12.5", 351'212'500},
        {"4294.967295", "5", 4'294'965'000},
        {"", "6.25", -1},
        {"0", "6.25", -1},
        {"351.2", "0", -1},
        {"351.2", "", -1},
        {"351.2", "-6.25", -1},
        {"4294.967296", "6.25", -1},
        {"-1", "6.25", -1},
    };
    for (const OnStepCase& test : cases) {
        std::uint32_t hz = kUntouched;
        EXPECT_EQ(CNetFrequency::TextToHzOnStep(test.text, hz, test.stepKhz), test.expected)
            << test.text << " on " << test.stepKhz;
        EXPECT_EQ(hz, test.expected < 0 ? kUntouched : test.expected) << test.text;
    }
}

// The result is 1 when the text is left alone and 0 when it is rewritten, then with six decimals.
// A text on the step keeps its typed form, such as 351.2. Texts and steps that cannot be used also
// give 1: 9999 MHz exceeds 32 bits.
TEST_F(NetFrequencyTest, AlignToStepRewritesOnlyValuesOffTheStep) {
    struct AlignCase {
        const char* text;
        const char* stepKhz;
        int aligned;
        const char* rewritten;
    };
    const AlignCase cases[] = {
        {"351.20625", "6.25", 1, "351.20625"},
        {"351.2001", "6.25", 0, "351.200000"},
        {"351.20625", "12.5", 0, "351.200000"},
        {"351.2", "12.5", 1, "351.2"},
        {"", "6.25", 1, ""},
        {"351.2001", "0", 1, "351.2001"},
        {"9999", "6.25", 1, "9999"},
    };
    for (const AlignCase& test : cases) {
        std::string text = test.text;
        EXPECT_EQ(CNetFrequency::AlignToStep(text, test.stepKhz), test.aligned) << test.text;
        EXPECT_EQ(text, test.rewritten) << test.text;
    }
}

TEST_F(NetFrequencyTest, StepTextsKeepTheirPointInACommaLocale) {
    ScopedLocale comma(LC_NUMERIC, "de_DE.UTF-8");
    // The locale depends on the machine, so its absence skips the test instead of failing it.
    if (!comma.Active()) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    std::uint32_t hz = 0;
    EXPECT_EQ(CNetFrequency::TextToHzOnStep("351,2062", hz, "6.25"), 351'200'000);
    // A step read as 6 kHz would leave 351.202 MHz here.
    std::string text = "351,2062";
    EXPECT_EQ(CNetFrequency::AlignToStep(text, "6.25"), 0);
    EXPECT_EQ(text, "351,200000");

    // Sets the limits again because the service is shared, and this test must not depend on
    // another having run first.
    CNetFrequency::Instance().SetBandLimits(351.38125, 351.16875, 351.38125, 351.16875,
                                            CFrequency::kBand351);
    EXPECT_EQ(CNetFrequency::Instance().GetMinFrequencyText(CFrequency::kReceive), "351,168750");
}

}  // namespace
