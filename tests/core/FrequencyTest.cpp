/*
 * Exercises frequency and tone handling: text to Hz and back, band and radio limits, the test and
 * tuning tables in the memory image, the fixed channel lists and the tone codes. Most table tests
 * go through the one shared CNetFrequency instance and then read the raw bytes back, so both the
 * answer and the stored value are checked. Conversion tests use local objects or static methods.
 * The fixture must set the locale, language, model and band limits before a test body runs, and a
 * derived fixture repeats key checks with a decimal comma.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/Language.h"
#include "core/Message.h"
#include "core/NetFrequency.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/ScopedLocale.h"

namespace {

// Marks an output that a refused conversion must leave alone. It is no multiple of 1250, 3125 or
// 5000, so no rounding to a step can produce it.
constexpr std::uint32_t kUntouched = 12345;

// The served model: band 4, receive and transmit 351.16875 to 351.38125 MHz.
void ApplyServedBandLimits(CFrequency& frequency) {
    // The order is receive maximum, receive minimum, transmit maximum, transmit minimum, then the
    // band. Each maximum comes before its minimum.
    frequency.SetBandLimits(351.38125, 351.16875, 351.38125, 351.16875, CFrequency::kBand351);
}

class FrequencyTest : public testing::Test {
protected:
    // The limits are applied again for each test because Service() is one shared instance and the
    // duplex test below switches its band. A failed locale assertion ends SetUp and keeps the test
    // body from running.
    void SetUp() override {
        ASSERT_TRUE(locale_.Active());
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        ApplyServedBandLimits(Service());
    }

    static CNetFrequency& Service() { return CNetFrequency::Instance(); }
    static std::span<std::uint8_t> TestTable() {
        return CMemory::Instance().Sections().TestFrequencyBlock;
    }
    static std::span<std::uint8_t> TuningTable() {
        return CMemory::Instance().Sections().BandFrequencyBlock;
    }
    // An entry takes eight bytes: the receive value in little-endian order, then the transmit
    // value four bytes later. The transmit value of entry 15 therefore starts at 15 * 8 + 4 = 124,
    // in the last four bytes of the 16 entries.
    static std::uint32_t StoredHz(std::span<const std::uint8_t> table, int entry, int transmit) {
        return byteorder::ReadLe32(table, static_cast<std::size_t>(entry) * 8 +
                                              (transmit == CFrequency::kTransmit ? 4 : 0));
    }
    // Read from the loaded language, so the tone tests don't depend on how the word is spelled
    // there.
    static std::string OffText() { return CLanguage::Instance().GetText(CFrequency::kOffText); }

private:
    ScopedLocale locale_{LC_NUMERIC, "C"};
};

// ---- Conversions.

struct TextToHzCase {
    const char* text;
    // Selects the band's step rules directly, so the conversion needs no band limits to be set.
    int stepType;
    int stepFlag;
    std::int64_t expected;  // -1: refused, output untouched
};

TEST_F(FrequencyTest, TextToHzKeepsValuesOnAStepAndRoundsOthersDown) {
    // A value already on an accepted step is kept, otherwise it is cut down to the rounding step.
    // With type 4, 351,206,250 is 112,386 * 3125 and stays, while 351,209,900 fits neither step
    // and drops to 70,241 * 5000 = 351,205,000.
    const TextToHzCase cases[] = {
        // Band 4: 3125 and 5000 Hz steps, others rounded down to 5000 Hz.
        {"351.20625", 4, 0, 351'206'250},
        {"351.2001", 4, 0, 351'200'000},
        {"351.205", 4, 0, 351'205'000},
        {"351.2099", 4, 0, 351'205'000},
        {"450.0025", 1, 0, 450'000'000},
        // Band 0: 2500 and 3125 Hz, 1250 Hz only with the step flag; rounding to 3125 Hz.
        {"150.00125", 0, 0, 150'000'000},
        {"150.00125", 0, 1, 150'001'250},
        {"150.0025", 0, 0, 150'002'500},
        {"150.0040", 0, 1, 150'003'125},
        // Bands 2 and 3: 3125 Hz only.
        {"851.003125", 2, 0, 851'003'125},
        {"851.0025", 2, 0, 851'000'000},
        {"935.005", 3, 0, 935'003'125},
        // Values above 2^31 Hz still come back whole.
        {"4294.96", 4, 0, 4'294'960'000},
        {"4294.967295", 4, 0, 4'294'965'000},
        // Nothing that is no 32-bit frequency.
        {"", 4, 0, -1},
        {"0", 4, 0, -1},
        {"abc", 4, 0, -1},
        {"-351.2", 4, 0, -1},
        {"4294.967296", 4, 0, -1},
        {"5000", 4, 0, -1},
        {"1e300", 4, 0, -1},
    };
    for (const TextToHzCase& test : cases) {
        // A new object for each case keeps the step flag of one case from reaching the next.
        CFrequency converter;
        converter.SetStepFlag(test.stepFlag);
        std::uint32_t hz = kUntouched;
        // The 64-bit result leaves room for -1 beside the full unsigned 32-bit range. The largest
        // text accepted here is 4294.967295, and one hertz more is refused.
        EXPECT_EQ(converter.TextToHz(test.text, hz, test.stepType), test.expected)
            << test.text << " type " << test.stepType;
        EXPECT_EQ(hz, test.expected < 0 ? kUntouched : test.expected) << test.text;
    }
}

struct RangeCase {
    const char* text;
    int transmit;
    int band0Upper;
    // The text after the call. The check writes its argument back with six decimals, clamped or
    // not, unless it is empty.
    const char* rewritten;
    int inRange;
};

void ExpectRangeCases(const CFrequency& frequency, std::span<const RangeCase> cases) {
    for (const RangeCase& test : cases) {
        // A copy, because the check rewrites the text in place.
        std::string text = test.text;
        EXPECT_EQ(frequency.CheckFrequencyRange(text, test.transmit, test.band0Upper),
                  test.inRange)
            << test.text;
        EXPECT_EQ(text, test.rewritten) << test.text;
    }
}

TEST_F(FrequencyTest, RangeCheckClampsOutsideTheBandAndFlagsOutsideTheRadio) {
    // Two ranges are involved. Beyond the wide band range the text is replaced by the radio's
    // nearest limit; between the two ranges it is kept but still answered 0. The band's upper end
    // is inclusive: 550 is kept, and 550.000001 becomes 351.381250.
    const RangeCase cases[] = {
        {"600", 0, 0, "351.381250", 0},        // above the band: the radio's maximum
        {"100", 0, 0, "351.168750", 0},        // below the band: the radio's minimum
        {"400", 0, 0, "400.000000", 0},        // in the band, outside the radio: kept
        {"550", 1, 0, "550.000000", 0},
        {"550.000001", 1, 0, "351.381250", 0},
        {"351.2", 0, 0, "351.200000", 1},
        {"351.16875", 1, 0, "351.168750", 1},  // both ends belong to the range
        {"351.38125", 0, 0, "351.381250", 1},
        {"", 0, 0, "", 1},                     // empty stays empty
    };
    ExpectRangeCases(Service(), cases);
}

TEST_F(FrequencyTest, RangeCheckUsesEachBandsLimitsPerDirection) {
    // A local object, so the limits of the shared instance stay as SetUp left them.
    CFrequency vhf;
    vhf.SetBandLimits(174.0, 136.0, 174.0, 136.0, CFrequency::kBandVhf);
    const RangeCase vhfCases[] = {
        {"200", 0, 0, "200.000000", 0},  // below the fixed 280 MHz upper limit
        {"200", 0, 1, "174.000000", 0},  // the radio's maximum is the upper limit
        {"290", 1, 0, "174.000000", 0},
        {"99", 1, 0, "136.000000", 0},
        {"150", 0, 1, "150.000000", 1},
    };
    ExpectRangeCases(vhf, vhfCases);

    CFrequency band800;
    band800.SetBandLimits(870.0, 851.0, 825.0, 806.0, CFrequency::kBand800);
    // 830 MHz lies in the gap between the transmit range (806 to 825) and the receive range (851
    // to 870). The direction decides which way it is clamped: up to 851 for receive, down to 825
    // for transmit.
    const RangeCase band800Cases[] = {
        {"830", 0, 0, "851.000000", 0},
        {"830", 1, 0, "825.000000", 0},
        {"815", 1, 0, "815.000000", 1},
    };
    ExpectRangeCases(band800, band800Cases);
}

TEST_F(FrequencyTest, FormatsHertzAsMegahertzAndLeavesUnsetValuesAlone) {
    std::string text = "x";
    CFrequency::FormatHz(text, 351'200'000);
    EXPECT_EQ(text, "351.200000");
    CFrequency::FormatHz(text, 5'000'000);
    // The text is padded to nine characters, so a value below 10 MHz starts with a blank.
    EXPECT_EQ(text, " 5.000000");
    CFrequency::FormatHz(text, CFrequency::kUnsetHz);
    EXPECT_EQ(text, " 5.000000");

    // The base is in hertz but the offset in megahertz: 351.2 - 0.5 = 350.7.
    CFrequency::FormatOffsetFrequency(351'200'000, -0.5, text);
    EXPECT_EQ(text, "350.700000");
    // A zero base and an unset base both leave the previous text, so one check after the two calls
    // covers them.
    CFrequency::FormatOffsetFrequency(0, 1.0, text);
    CFrequency::FormatOffsetFrequency(CFrequency::kUnsetHz, 1.0, text);
    EXPECT_EQ(text, "350.700000");
}

TEST_F(FrequencyTest, PackedDigitsReadMostSignificantByteLast) {
    struct BcdCase {
        std::array<std::uint8_t, 4> bytes;
        const char* expected;
    };
    // Each byte holds two decimal digits, and the last byte comes first. 00 00 12 35 reads as
    // 35120000, and the point goes before the last five digits, giving 351.20000.
    const BcdCase cases[] = {
        {{0x00, 0x00, 0x12, 0x35}, "351.20000"},
        {{0x50, 0x12, 0x53, 0x04}, "45.31250"},  // leading zeros go
        {{0xFF, 0xFF, 0xFF, 0xFF}, "kept"},
    };
    for (const BcdCase& test : cases) {
        std::string text = "kept";
        CFrequency::BcdToFrequencyText(text, test.bytes);
        EXPECT_EQ(text, test.expected);
    }
}

// ---- The test and tuning frequency tables.

TEST_F(FrequencyTest, TestFrequencyStoresBothDirectionsAndDerivesTheTransmitValue) {
    std::string text = "351.2001";
    EXPECT_EQ(Service().SetTestFrequency(0, CFrequency::kReceive, text, 4), 1);
    // The text shows what was entered, with six decimals, not the value rounded to a step that
    // went into the table.
    EXPECT_EQ(text, "351.200100");
    EXPECT_EQ(StoredHz(TestTable(), 0, CFrequency::kReceive), 351'200'000u);
    // The transmit slot was empty, so it was filled from the receive value. In this band the two
    // are equal.
    EXPECT_EQ(StoredHz(TestTable(), 0, CFrequency::kTransmit), 351'200'000u);

    // A transmit value that is there already is kept.
    text = "351.3";
    EXPECT_EQ(Service().SetTestFrequency(0, CFrequency::kReceive, text, 4), 1);
    EXPECT_EQ(StoredHz(TestTable(), 0, CFrequency::kTransmit), 351'200'000u);

    // Outside the radio's range but inside the band: stored, answered -1.
    text = "400";
    EXPECT_EQ(Service().SetTestFrequency(15, CFrequency::kTransmit, text, 4), -1);
    EXPECT_EQ(StoredHz(TestTable(), 15, CFrequency::kTransmit), 400'000'000u);
    // Filling in works in one direction only: storing a transmit value leaves the receive slot
    // unset.
    EXPECT_EQ(StoredHz(TestTable(), 15, CFrequency::kReceive), CFrequency::kUnsetHz);

    std::string shown = "kept";
    // An unset slot still answers 1, so the return value doesn't tell whether there was something
    // to show. The untouched text does.
    EXPECT_EQ(Service().FormatTestFrequency(15, CFrequency::kReceive, shown), 1);
    EXPECT_EQ(shown, "kept");
    Service().FormatTestFrequency(15, CFrequency::kTransmit, shown);
    EXPECT_EQ(shown, "400.000000");
    EXPECT_EQ(Service().IsTestFrequencySet(15, CFrequency::kTransmit), 1);
    EXPECT_EQ(Service().IsTestFrequencySet(15, CFrequency::kReceive), 0);
}

TEST_F(FrequencyTest, ClearingTheTransmitValueKeepsTheReceiveValueAndClearingReceiveEmptiesAll) {
    std::string text = "351.2";
    Service().SetTestFrequency(3, CFrequency::kReceive, text, 4);
    text.clear();
    // An empty text clears the slot and answers 0, the same answer as for an entry outside the
    // table.
    EXPECT_EQ(Service().SetTestFrequency(3, CFrequency::kTransmit, text, 4), 0);
    EXPECT_EQ(StoredHz(TestTable(), 3, CFrequency::kReceive), 351'200'000u);
    EXPECT_EQ(Service().IsTestFrequencySet(3, CFrequency::kTransmit), 0);

    text = "351.3";
    // The transmit value is stored again so that the next step can prove that clearing receive
    // removes both.
    Service().SetTestFrequency(3, CFrequency::kTransmit, text, 4);
    text.clear();
    EXPECT_EQ(Service().SetTestFrequency(3, CFrequency::kReceive, text, 4), 0);
    EXPECT_EQ(Service().IsTestFrequencySet(3, CFrequency::kReceive), 0);
    EXPECT_EQ(Service().IsTestFrequencySet(3, CFrequency::kTransmit), 0);
}

TEST_F(FrequencyTest, TestTransmitValueLiesBelowTheReceiveValueIn800And900MHz) {
    struct DuplexCase {
        int band;
        double receiveMax, receiveMin, transmitMax, transmitMin;
        const char* receive;
        std::uint32_t transmitHz;
    };
    // The transmit value is 45 MHz below receive in the 800 band (851.05 - 45 = 806.05) and 39 MHz
    // below in the 900 band (938.05 - 39 = 899.05). The 351 band has no spacing.
    const DuplexCase cases[] = {
        {CFrequency::kBand800, 870.0, 851.0, 825.0, 806.0, "851.05", 806'050'000},
        {CFrequency::kBand800, 870.0, 851.0, 825.0, 806.0, "869.95", 824'950'000},
        {CFrequency::kBand900, 941.0, 935.0, 902.0, 896.0, "938.05", 899'050'000},
        {CFrequency::kBand351, 351.38125, 351.16875, 351.38125, 351.16875, "351.29375",
         351'293'750},
    };
    for (const DuplexCase& test : cases) {
        // The limits must match the band before the value is stored, because the range check uses
        // them. With the wrong limits the entered text could be clamped first.
        Service().SetBandLimits(test.receiveMax, test.receiveMin, test.transmitMax,
                                  test.transmitMin, test.band);
        std::string text = test.receive;
        EXPECT_EQ(Service().SetTestFrequency(1, CFrequency::kReceive, text, test.band), 1);
        EXPECT_EQ(StoredHz(TestTable(), 1, CFrequency::kTransmit), test.transmitHz)
            << test.receive;
        // Clearing receive empties both slots. Without this the next case would find a transmit
        // value already there, and it would be kept instead of derived.
        text.clear();
        Service().SetTestFrequency(1, CFrequency::kReceive, text, test.band);
    }
}

TEST_F(FrequencyTest, EntriesOutsideTheTablesAreRefusedWithoutTouchingTheImage) {
    // Comparing the main image before and after also catches a write that lands outside the two
    // tables.
    const auto before = CMemory::Instance().Edit().main;
    std::string text = "351.2";
    EXPECT_EQ(Service().SetTestFrequency(16, CFrequency::kReceive, text, 4), 0);
    EXPECT_EQ(Service().SetTestFrequency(-1, CFrequency::kReceive, text, 4), 0);
    // The tuning table has five entries, 0 to 4, against 16 in the test table.
    EXPECT_EQ(Service().SetTuningFrequency(5, CFrequency::kReceive, text), 0);
    EXPECT_EQ(Service().IsTestFrequencySet(16, CFrequency::kReceive), 0);
    std::string shown = "kept";
    Service().FormatTuningFrequency(5, CFrequency::kReceive, shown);
    EXPECT_EQ(shown, "kept");
    EXPECT_EQ(CMemory::Instance().Edit().main, before);
}

TEST_F(FrequencyTest, WithoutTheTablesNothingIsReadOrStored) {
    // Empty spans stand for tables that are not there.
    CMemory::Instance().Sections().TestFrequencyBlock = {};
    CMemory::Instance().Sections().BandFrequencyBlock = {};
    const auto image = CMemory::Instance().Edit().main;
    std::string text = "351.2";
    // The answer reports the range check, not the storing: 351.2 is in range, so it is 1 although
    // there is no table to hold it.
    EXPECT_EQ(Service().SetTestFrequency(0, CFrequency::kReceive, text, 4), 1);
    EXPECT_EQ(Service().SetTuningFrequency(0, CFrequency::kReceive, text), 1);
    EXPECT_EQ(Service().IsTestFrequencySet(0, CFrequency::kReceive), 0);
    EXPECT_EQ(Service().IsTuningFrequencySet(0, CFrequency::kReceive), 0);
    std::string shown = "kept";
    Service().FormatTestFrequency(0, CFrequency::kReceive, shown);
    EXPECT_EQ(shown, "kept");
    EXPECT_EQ(CMemory::Instance().Edit().main, image);
}

TEST_F(FrequencyTest, EmptyTestTableIsRefilledWithTheModelsDefaults) {
    // The answer is 0 when the table was empty and had to be filled, and 1 when it already held
    // something. The test therefore needs an empty table at this point.
    EXPECT_EQ(Service().EnsureTestFrequencies(), 0);
    EXPECT_EQ(StoredHz(TestTable(), 0, CFrequency::kReceive), 351'287'500u);
    // The default pair has its own transmit value, 25 kHz above receive. It is not derived from
    // receive as an entered value would be.
    EXPECT_EQ(StoredHz(TestTable(), 0, CFrequency::kTransmit), 351'312'500u);

    std::string text = "351.2";
    Service().SetTestFrequency(0, CFrequency::kReceive, text, 4);
    EXPECT_EQ(Service().EnsureTestFrequencies(), 1);
    EXPECT_EQ(StoredHz(TestTable(), 0, CFrequency::kReceive), 351'200'000u);
}

TEST_F(FrequencyTest, TuningFrequencyUsesTheModelsBandStepsAndCopiesReceiveToTransmit) {
    std::string text = "351.2001";
    // No step type is passed here. 351.2001 still comes out as 351,200,000, by the steps of the
    // model's band.
    EXPECT_EQ(Service().SetTuningFrequency(4, CFrequency::kReceive, text), 1);
    EXPECT_EQ(StoredHz(TuningTable(), 4, CFrequency::kReceive), 351'200'000u);
    EXPECT_EQ(StoredHz(TuningTable(), 4, CFrequency::kTransmit), 351'200'000u);

    text = "600";
    // 600 MHz is above the band, so the radio's maximum replaces it in both the text and the
    // table. The -1 only reports that a correction took place.
    EXPECT_EQ(Service().SetTuningFrequency(4, CFrequency::kTransmit, text), -1);
    EXPECT_EQ(text, "351.381250");
    std::string shown;
    Service().FormatTuningFrequency(4, CFrequency::kTransmit, shown);
    EXPECT_EQ(shown, "351.381250");

    text.clear();
    EXPECT_EQ(Service().SetTuningFrequency(4, CFrequency::kReceive, text), 0);
    EXPECT_EQ(Service().IsTuningFrequencySet(4, CFrequency::kReceive), 0);
    // Unlike in the test table, clearing receive leaves the transmit value in place.
    EXPECT_EQ(Service().IsTuningFrequencySet(4, CFrequency::kTransmit), 1);
}

TEST_F(FrequencyTest, OutOfRangeWarningNamesTheDirection) {
    const std::pair<int, int> cases[] = {{CFrequency::kReceive, 10026016},
                                         {CFrequency::kTransmit, 10026017}};
    for (const auto& [which, textNumber] : cases) {
        CFrequency::ShowOutOfRangeWarning(nullptr, which);
        // Only the newest box is looked at, so boxes recorded earlier don't matter.
        const ShownMessageBox& box = test_objects::Modal().Shown().back();
        EXPECT_EQ(box.text, CLanguage::Instance().GetUiText(textNumber));
        EXPECT_EQ(box.caption, CLanguage::Instance().GetUiText(CMessage::kWarningCaption));
    }
}

// ---- Fixed channel lists (the served model: analog UHF and digital 351 MHz).

TEST_F(FrequencyTest, FixedChannelLabelsNumberTheListEntries) {
    struct LabelCase {
        const char* text;
        int analog;
        const char* labelled;
    };
    // The digital list runs in 6.25 kHz steps, D01 to D30 (351.2 + 29 * 0.00625 = 351.38125),
    // followed by S01 to S05, which lie lower, from 351.16875. The analog list jumps after A10,
    // from 465.15 to 468.55 MHz.
    const LabelCase cases[] = {
        // The list's own texts keep every digit.
        {"351.20000", 0, "351.20000 (D01)"},
        {"351.20625", 0, "351.20625 (D02)"},
        {"351.38125", 0, "351.38125 (D30)"},
        {"351.16875", 0, "351.16875 (S01)"},
        {"351.19375", 0, "351.19375 (S05)"},
        {"465.03750", 1, "465.03750 (A01)"},
        {"465.15000", 1, "465.15000 (A10)"},
        {"468.55000", 1, "468.55000 (A11)"},
        {"468.85000", 1, "468.85000 (A35)"},
        // A "%9.6f" text is compared over the list's nine characters and loses its filler zero.
        {"351.200000", 0, "351.20000 (D01)"},
        {"351.206250", 0, "351.20625 (D02)"},
        {"351.2062500", 0, "351.20625 (D02)"},
        // A digit past the list's five decimals is no filler: the frequency lies between two
        // channels of the list, is no channel's and gets no label.
        {"351.206251", 0, "351.206251"},
        {"465.037501", 1, "465.037501"},
        // Not in the applicable list: unchanged.
        {"465.03750", 0, "465.03750"},
        {"351.20000", 1, "351.20000"},
        {"351.16250", 0, "351.16250"},
        {"351.2", 0, "351.2"},
        {"", 0, ""},
    };
    for (const LabelCase& test : cases) {
        std::string text = test.text;
        CFrequency::AppendFixedChannelLabel(text, test.analog);
        EXPECT_EQ(text, test.labelled) << test.text;
    }
}

TEST_F(FrequencyTest, FixedListEntriesByIndex) {
    struct ListCase {
        // The getters share one signature, so a pointer to each lets a single loop check the three
        // lists.
        std::string (*get)(int);
        int index;
        const char* expected;
    };
    // Indexes start at 0 while labels start at 1, so A35 is index 34. In the 351 MHz list, index
    // 30 is where the S channels begin. An index outside a list gives an empty text.
    const ListCase cases[] = {
        {&CFrequency::GetAnalogChannelFrequencyText, 0, "465.03750"},
        {&CFrequency::GetAnalogChannelFrequencyText, 9, "465.15000"},
        {&CFrequency::GetAnalogChannelFrequencyText, 34, "468.85000"},
        {&CFrequency::GetAnalogChannelFrequencyText, 35, ""},
        {&CFrequency::GetAnalogChannelFrequencyText, -1, ""},
        {&CFrequency::GetDigitalChannelFrequencyText, 0, "467.00000"},
        {&CFrequency::GetDigitalChannelFrequencyText, 64, "467.40000"},
        {&CFrequency::GetDigitalChannelFrequencyText, 65, ""},
        {&CFrequency::GetDigital351ChannelFrequencyText, 29, "351.38125"},
        {&CFrequency::GetDigital351ChannelFrequencyText, 30, "351.16875"},
        {&CFrequency::GetDigital351ChannelFrequencyText, 34, "351.19375"},
        {&CFrequency::GetDigital351ChannelFrequencyText, 35, ""},
    };
    for (const ListCase& test : cases) {
        EXPECT_EQ(test.get(test.index), test.expected) << test.index;
    }
    // The search accepts a text with or without its label, and answers -1 when the frequency is
    // not in the list chosen by the second argument.
    EXPECT_EQ(CFrequency::FindFixedChannelIndex("468.85000 (A35)", 1), 34);
    EXPECT_EQ(CFrequency::FindFixedChannelIndex("351.19375", 0), 34);
    EXPECT_EQ(CFrequency::FindFixedChannelIndex("351.19375", 1), -1);
}

// ---- Tones.

// Every entry of the tone list converts to a code and back to the same text.
void ExpectEveryToneRoundTrips() {
    // Index 0 is the "off" entry, which has no tone to convert, so the loop starts at 1.
    for (int index = 1; index <= CFrequency::kToneListCount; ++index) {
        const std::string listed = CFrequency::GetToneTextByIndex(index);
        // The conversion normalises its argument and strips the label, so it gets a copy and the
        // listed text stays whole for the final comparison.
        std::string typed = listed;
        const std::uint16_t code = CFrequency::ToneTextToCode(typed);
        // Entries 1 to 33 are tones stored in tenths, and those from 34 on are D codes marked by a
        // flag bit.
        const bool isDxt = index > 33;
        EXPECT_EQ((code & CFrequency::kDxtFlag) != 0, isDxt) << listed;
        if (!isDxt) {
            EXPECT_GE(code, CFrequency::kMinXtTenths) << listed;
            EXPECT_LE(code, CFrequency::kMaxXtTenths) << listed;
        }
        EXPECT_EQ(CFrequency::ToneCodeToText(code), listed) << listed;
    }
}

TEST_F(FrequencyTest, EveryListedToneRoundTrips) {
    ExpectEveryToneRoundTrips();
    EXPECT_EQ(CFrequency::GetToneTextByIndex(1), "67.0 (A-14)");
    EXPECT_EQ(CFrequency::GetToneTextByIndex(33), "250.3 (A-13)");
    EXPECT_EQ(CFrequency::GetToneTextByIndex(34), "D023");
    EXPECT_EQ(CFrequency::GetToneTextByIndex(116), "D754");
    EXPECT_EQ(CFrequency::GetToneTextByIndex(0), OffText());
    EXPECT_EQ(CFrequency::GetToneTextByIndex(117), "");
    EXPECT_EQ(CFrequency::GetToneTextByIndex(-1), "");
}

TEST_F(FrequencyTest, ToneTextsBecomeCodes) {
    struct CodeCase {
        // Holds its own string because OffText() returns a temporary; a plain pointer to it would
        // dangle.
        std::string text;
        std::uint16_t code;
        const char* normalised;
    };
    // For a D code the three digits are read as octal into the low nine bits: 754 octal is 0x1EC,
    // which with 0x2800 gives 0x29EC. Other tones are stored in tenths, so 88.5 becomes 885. Empty
    // text and the "off" text both give 0xFFFF.
    const CodeCase cases[] = {
        {"D023", 0x2813, "D023"},
        {"D754", 0x29EC, "D754"},
        {"D089", 0x283F, "D077"},
        {"88.5", 885, "88.5"},
        {"88.5 (A-16)", 885, "88.5"},
        {"100.1", 1001, "100.1"},
        {"50", 670, "67.0"},
        {"300", 2541, "254.1"},
        {"", 0xFFFF, ""},
        {OffText(), 0xFFFF, ""},
    };
    for (const CodeCase& test : cases) {
        std::string text = test.text;
        EXPECT_EQ(CFrequency::ToneTextToCode(text), test.code) << test.text;
        EXPECT_EQ(text, test.normalised) << test.text;
    }
}

TEST_F(FrequencyTest, ToneTextsAreNormalised) {
    // Numbers are limited to 67.0 through 254.1 and cut, not rounded, to one decimal, and text
    // that is no number ends at the minimum. After a D, characters below 0 become 0 and those
    // above 7 become 7 ("D/9a" gives D077), extra digits are dropped and missing ones are filled
    // with zeros on the right.
    const std::pair<const char*, const char*> cases[] = {
        {"50", "67.0"},      {"300", "254.1"},   {"88.57", "88.5"},  {"67.0", "67.0"},
        {"254.1", "254.1"},  {"abc", "67.0"},    {"1e300", "254.1"}, {"-1e300", "67.0"},
        {"D089", "D077"},    {"D/9a", "D077"},   {"D12345", "D123"}, {"D5", "D500"},
        {"D", "D000"},       {"", ""},
    };
    for (const auto& [typed, normalised] : cases) {
        std::string text = typed;
        CFrequency::NormalizeToneText(text);
        EXPECT_EQ(text, normalised) << typed;
    }
}

TEST_F(FrequencyTest, ToneCodesShowTheirListedLabelOnlyForTheExactTone) {
    // Codes outside the limits are shown as they are, not clamped. 0xFFFF also has the D flag bit
    // set, so it must be recognised as "off" before that bit is tested.
    const std::pair<std::uint16_t, std::string> cases[] = {
        {885, "88.5 (A-16)"},
        {1679, "167.9 (B-02)"},
        {1000, "100.0 (A-17)"},
        {679, "67.9"},  // not "167.9 (B-02)"
        {25, "2.5"},    // not "82.5 (B-11)"
        {700, "70.0"},
        {0x2813, "D023"},
        {0x2000 | 0x1FF, "D777"},
        {0xFFFF, OffText()},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(CFrequency::ToneCodeToText(code), text) << code;
    }
}

// ---- A locale whose decimal point is a comma.

class CommaLocaleFrequencyTest : public FrequencyTest {
protected:
    void SetUp() override {
        // The base part sets up language, model and limits first. A skip here also keeps the test
        // body from running.
        FrequencyTest::SetUp();
        if (!comma_.Active()) {
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        }
    }

private:
    // Constructed after the base fixture's "C" locale, so the comma is the one in force during the
    // test, and destroyed before it.
    ScopedLocale comma_{LC_NUMERIC, "de_DE.UTF-8"};
};

TEST_F(CommaLocaleFrequencyTest, TextsUseTheLocalesDecimalPoint) {
    std::uint32_t hz = 0;
    EXPECT_EQ(Service().TextToHz("351,20625", hz, 4), 351'206'250);

    std::string text = "351,2";
    EXPECT_EQ(Service().CheckFrequencyRange(text, CFrequency::kReceive, 0), 1);
    EXPECT_EQ(text, "351,200000");
    CFrequency::FormatHz(text, 351'381'250);
    EXPECT_EQ(text, "351,381250");

    // The packed digits carry no decimal point, so the comma comes from the formatting alone.
    const std::array<std::uint8_t, 4> packed = {0x00, 0x00, 0x12, 0x35};
    CFrequency::BcdToFrequencyText(text, packed);
    EXPECT_EQ(text, "351,20000");

    EXPECT_EQ(CFrequency::GetAnalogChannelFrequencyText(0), "465,03750");
    text = "351,16875";
    CFrequency::AppendFixedChannelLabel(text, 0);
    EXPECT_EQ(text, "351,16875 (S01)");
    // A formatted text has six decimals against the list's five, so this covers dropping the
    // filler zero with a comma as well.
    CFrequency::FormatHz(text, 351'168'750);
    CFrequency::AppendFixedChannelLabel(text, 0);
    EXPECT_EQ(text, "351,16875 (S01)");
}

TEST_F(CommaLocaleFrequencyTest, TonesUseTheLocalesDecimalPoint) {
    // Writing and reading must agree on the comma. If only one side used it, a listed tone would
    // lose its decimal and come back as another code.
    ExpectEveryToneRoundTrips();
    EXPECT_EQ(CFrequency::ToneCodeToText(885), "88,5 (A-16)");
    EXPECT_EQ(CFrequency::ToneCodeToText(679), "67,9");
    std::string text = "50";
    CFrequency::NormalizeToneText(text);
    EXPECT_EQ(text, "67,0");
}

}  // namespace
