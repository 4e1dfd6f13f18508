/*
 * Checks the data set that CreateDefaultChannels builds: one conventional zone with 35 channels
 * and every other zone absent. The fixture first gives the radio model its defaults and band
 * limits; the test then reads the created records and the shared tables straight from memory.
 */
#include <gtest/gtest.h>

#include "core/Frequency.h"
#include "model/FullWidthText.h"
#include "model/RadioModel.h"
#include "model/ZoneFixture.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

using byteorder::ReadLe16;
using byteorder::ReadLe32;

namespace {

class ZonePresetTest : public ZoneFixture {
protected:
    void SetUp() override {
        CRadioModel::Instance().SetDefaultModelInfo();
        CRadioModel::Instance().ApplyBandLimits();
    }
};

TEST_F(ZonePresetTest, ANewDataSetHasOneZoneOfThe351MegahertzChannels) {
    zones.CreateDefaultChannels();
    EXPECT_EQ(zones.GetZoneKind(0), Z::kKindConv);
    EXPECT_EQ(zones.GetConvChannelCount(0), 35);
    EXPECT_EQ(zones.GetTotalRecordCount(), 35);
    for (int zone = 1; zone < Z::kMaxZones; ++zone) {
        EXPECT_FALSE(zones.IsZonePresent(zone));
    }
    struct Case {
        int channel;
        std::uint32_t rxHz;
        bool receiveOnly;
    };
    // The sampled ends fit 6250 Hz steps: 351200000 + 29 * 6250 = 351381250 for channel 29, and
    // 351168750 + 4 * 6250 = 351193750 for channel 34. The second run starts below the first and
    // has no transmit frequency, which is stored as 0xFFFFFFFF.
    for (const Case& test : {Case{0, 351200000, false}, Case{29, 351381250, false},
                             Case{30, 351168750, true}, Case{34, 351193750, true}}) {
        const auto record = Record(0, test.channel);
        ASSERT_FALSE(record.empty()) << test.channel;
        EXPECT_EQ(ReadLe32(record, 4), test.rxHz) << test.channel;
        EXPECT_EQ(ReadLe32(record, 8), test.receiveOnly ? 0xFFFFFFFFu : test.rxHz) << test.channel;
        EXPECT_EQ(record[46], test.channel + 1);
        EXPECT_EQ(ReadLe16(record, 60) & 0x7, 0);          // NXDN
        EXPECT_EQ(ReadLe16(record, 60) & 0x6000, 0x6000);  // no beat shift on this model
        EXPECT_EQ(zones.GetGlobalChannelIndex(0, test.channel), test.channel);
    }
    const std::string label = CFullWidthText::Convert("CHS5");
    EXPECT_EQ(Text(Record(0, 34), 20, label.size()), label);
    EXPECT_FALSE(Bit(ScanAddMap(), 0));
    // The last of the 35 channels has code 1, while the next place in the table still reads unset.
    EXPECT_EQ(ScramblerCodes()[34], 1);
    EXPECT_EQ(ScramblerCodes()[35], 0xFF);
    EXPECT_EQ(ReadLe16(Image(), 0x3E00 + 2), 1);
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

}  // namespace
