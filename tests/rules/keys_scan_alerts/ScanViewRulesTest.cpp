/*
 * Exercises the scan settings' rules by typing texts or planting raw bytes, then reading back the
 * stored bytes, the shown text and the neighbouring settings. The fixture rebuilds the texts, the
 * model and the data set before a test, because the rules are static and work on singletons that
 * outlive it. Typed input goes through CommitItem, which clamps and rounds it before storing; a
 * direct write bypasses that and shows what the getters make of a value already there. Offsets
 * count bytes from the start of a block, and words are little-endian.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/SharedTextNumbers.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/keys_scan_alerts/ScanViewRules.h"
#include "support/TestObjects.h"

// The scan settings' rules, on a new data set with no screen open.
namespace {

using Rules = CScanViewRules;
// A level or priority byte of 0xFF means off. The levels used here end at 120, so the two cannot
// be confused.
constexpr std::uint8_t kOff = 0xFF;
// Byte offsets into the scan block. The look back time is a 16-bit word and takes bytes 8 and 9,
// while a level takes one byte.
constexpr std::size_t kLookBackA = 8;
constexpr std::size_t kQuickVote = 22;
constexpr std::size_t kStandardVote = 23;
constexpr std::size_t kQuickRoam = 38;
constexpr std::size_t kStandardRoam = 39;
constexpr std::size_t kResumeRoam = 40;

class ScanViewRulesTest : public testing::Test {
protected:
    // The tests write straight into singletons, so without this reset the bytes left by one test
    // would be the starting state of the next.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }
    // A view of the live block, not a copy: writing through it changes what the rules read next.
    static std::span<std::uint8_t> Scan() { return CMemory::Instance().Sections().ScanBlock; }
    static std::span<std::uint8_t> Common() { return CMemory::Instance().Sections().CommonArea; }
    static std::string Text(int number) { return CLanguage::Instance().GetText(number); }
};

// Levels are stored as the positive part of a minus dBm figure, so "-85" and "85" both store 85.
// Levels that are set keep the order quick, standard, resume, at least 5 apart. Typing quick 100
// over {off, 95, 100} lifts standard to 105 and then resume to 110. A typed level too low for the
// one before it is itself lifted: standard 90 with quick at 100 becomes 105. In these rows a level
// that is off stays off when another is typed.
TEST_F(ScanViewRulesTest, TypedLevelsAreStoredWithTheirDependencies) {
    struct Case {
        int page;
        int item;
        // Two entries for voting, three for site roaming. The length of this list decides how many
        // bytes are seeded, and that of the list afterwards how many are compared.
        std::vector<int> before;  // quick, standard (and resume) stored first
        std::string typed;
        std::vector<int> after;   // quick, standard (and resume) afterwards
    };
    const int off = kOff;
    const Case cases[] = {
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {off, off, off}, "-85", {85, off, off}},
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {off, off, off}, "85", {85, off, off}},
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {90, off, off}, "0", {off, off, off}},
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {90, off, off}, "", {off, off, off}},
        // A typed level is clamped and brought down to its 5 dB step.
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {off, off, off}, "-133", {120, off, off}},
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {off, off, off}, "87", {85, off, off}},
        // The quick level at 120 leaves no room for the others.
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {90, 100, 110}, "120", {120, off, off}},
        // The standard level is raised past the quick one, and the resume level past both.
        {Rules::kSiteRoamingPage, Rules::kItemQuickLevel, {off, 95, 100}, "100", {100, 105, 110}},
        {Rules::kSiteRoamingPage, Rules::kItemStandardLevel, {100, off, off}, "90",
         {100, 105, off}},
        {Rules::kSiteRoamingPage, Rules::kItemResumeLevel, {90, 100, off}, "95", {90, 100, 105}},
        {Rules::kSiteRoamingPage, Rules::kItemResumeLevel, {90, 100, off}, "115", {90, 100, 115}},
        // Voting: the standard level follows the quick one.
        {Rules::kVotingPage, Rules::kItemQuickLevel, {off, 90}, "-95", {95, 100}},
        {Rules::kVotingPage, Rules::kItemQuickLevel, {off, 90}, "120", {120, off}},
        {Rules::kVotingPage, Rules::kItemStandardLevel, {100, off}, "85", {100, 105}},
        {Rules::kVotingPage, Rules::kItemStandardLevel, {100, 110}, "0", {100, off}},
    };
    for (const Case& c : cases) {
        // Voting keeps its two levels from byte 22 and site roaming its three from byte 38. The
        // item numbers are the same for both, so the page has to tell them apart.
        const std::size_t first = c.page == Rules::kVotingPage ? kQuickVote : kQuickRoam;
        for (std::size_t index = 0; index < c.before.size(); ++index) {
            // Written straight to memory, because CommitItem would already adjust the neighbours,
            // and a state such as quick 100 with standard off has to reach the call below intact.
            Scan()[first + index] = static_cast<std::uint8_t>(c.before[index]);
        }
        EXPECT_TRUE(Rules::CommitItem(c.item, c.page, c.typed));
        for (std::size_t index = 0; index < c.after.size(); ++index) {
            EXPECT_EQ(Scan()[first + index], c.after[index])
                << "page " << c.page << " item " << c.item << " typed '" << c.typed << "' level "
                << index;
        }
    }
    // The loops above address a level as first + index, which holds only while the levels of a
    // page lie next to each other in this order. Moving one stops the build here.
    static_assert(kStandardVote == kQuickVote + 1 && kStandardRoam == kQuickRoam + 1 &&
                  kResumeRoam == kQuickRoam + 2);
}

TEST_F(ScanViewRulesTest, SiteRoamingLevelsShowAndSpinAsMinusDbm) {
    Rules::SetSiteRoamingLevel(Rules::kItemQuickLevel, 85);
    std::string text;
    Rules::GetSiteRoamingItemText(text, Rules::kItemQuickLevel);
    EXPECT_EQ(text, "-85");
    // Setting the quick level alone leaves the standard one at the off value of the new data set,
    // so it shows the OFF text and not a number.
    Rules::GetSiteRoamingItemText(text, Rules::kItemStandardLevel);
    EXPECT_EQ(text, Text(text_number::kOffTimer));
    // The up arrow raises the level: from 80 to OFF, then round to 120.
    Rules::SetSiteRoamingLevel(Rules::kItemQuickLevel, 80);
    Rules::SpinItem(Rules::kSiteRoamingPage, Rules::kItemQuickLevel, 1);
    EXPECT_EQ(Scan()[kQuickRoam], kOff);
    Rules::SpinItem(Rules::kSiteRoamingPage, Rules::kItemQuickLevel, 1);
    EXPECT_EQ(Scan()[kQuickRoam], 120);
    // Quick is now at 120, the end of the scale, so no level 5 further on exists and the range for
    // the resume level shrinks to the single value 120.
    EXPECT_EQ(Rules::GetSiteRoamingLevelRange(Rules::kItemResumeLevel),
              std::make_pair(120, 120));
}

// The typed seconds become milliseconds, are cut down to a step of 50 and kept within 500 to 5000:
// 2.37 gives 2370 and then 2350, and 9 gives 5000. An empty text stores the minimum, 500, not an
// off value.
TEST_F(ScanViewRulesTest, LookBackTimesAreTypedAsSeconds) {
    const std::pair<std::string, int> cases[] = {
        {"2.37", 2350}, {"2.35", 2350}, {"9", 5000}, {"", 500}, {"0.1", 500}, {"4.99", 4950}};
    for (const auto& [typed, stored] : cases) {
        EXPECT_TRUE(Rules::CommitItem(Rules::kItemLookBackA, Rules::kScanPage, typed));
        EXPECT_EQ(byteorder::ReadLe16(Scan(), kLookBackA), stored) << typed;
    }
    std::string text;
    // Reads back what the last row stored. The return value is in milliseconds, the text in
    // seconds.
    EXPECT_EQ(Rules::GetScanItemText(text, Rules::kItemLookBackA), 4950);
    EXPECT_EQ(text, "4.95");
}

// Each delay has its own range: a typed number is clamped into it, a stored one outside it shows
// empty.
TEST_F(ScanViewRulesTest, DelaysAreClampedToTheirOwnRanges) {
    constexpr int kRoamingDropout = 1;
    constexpr std::size_t kRoamingDropoutWord = 34;
    const struct {
        int page;
        int item;
        std::size_t word;
        std::string typed;
        int stored;
    } cases[] = {
        {Rules::kScanPage, Rules::kItemDropoutDelay, 4, "400", 300},
        {Rules::kSiteRoamingPage, kRoamingDropout, kRoamingDropoutWord, "2000", 1230},
        {Rules::kSiteRoamingPage, kRoamingDropout, kRoamingDropoutWord, "1229", 1229},
        {Rules::kSiteRoamingPage, kRoamingDropout, kRoamingDropoutWord, "", 0},
    };
    // The limits are 300 for the scan page's delay and 1230 for the roaming one. The roaming delay
    // keeps 1229 as typed, so it is not rounded to a step, and an empty text stores 0.
    for (const auto& c : cases) {
        EXPECT_TRUE(Rules::CommitItem(c.item, c.page, c.typed));
        EXPECT_EQ(byteorder::ReadLe16(Scan(), c.word), c.stored) << c.page << ", " << c.typed;
    }
    std::string text = "old";
    // Typing 1500 would be cut to 1230, so it is planted directly. The getter still returns the
    // stored number but empties the text; the "old" filled in above would otherwise remain.
    byteorder::WriteLe16(Scan(), kRoamingDropoutWord, 1500);
    EXPECT_EQ(Rules::GetSiteRoamingItemText(text, kRoamingDropout), 1500);
    EXPECT_EQ(text, "");
    // The limit itself still counts as valid and is shown.
    byteorder::WriteLe16(Scan(), kRoamingDropoutWord, 1230);
    Rules::GetSiteRoamingItemText(text, kRoamingDropout);
    EXPECT_EQ(text, "1230");
}

TEST_F(ScanViewRulesTest, PriorityOneSelectedClearsWhatCannotGoWithIt) {
    // These two settings conflict with Priority 1 on selected. They are planted directly so that
    // SetPriority1 has something to clear.
    Scan()[Rules::kRevertByte] = '4';
    Scan()[Rules::kPriority2Byte] = Rules::kPrioritySelected;
    std::vector<int> texts;
    std::vector<int> values;
    // While Priority 2 holds this value it is left out of the list for Priority 1, so the two
    // cannot both be given it from the lists.
    Rules::GetScanChoices(Rules::kItemPriority1, texts, values);
    EXPECT_EQ(std::count(values.begin(), values.end(), Rules::kPrioritySelected), 0);

    Rules::SetPriority1(Rules::kPrioritySelected);
    EXPECT_EQ(Scan()[Rules::kPriority1Byte], Rules::kPrioritySelected);
    EXPECT_EQ(Scan()[Rules::kRevertByte], '0');
    EXPECT_EQ(Scan()[Rules::kPriority2Byte], kOff);
    // Priority 2 no longer offers '1', and the revert list no longer offers Priority 1.
    Rules::GetScanChoices(Rules::kItemPriority2, texts, values);
    EXPECT_EQ(std::count(values.begin(), values.end(), Rules::kPrioritySelected), 0);
    Rules::GetScanChoices(Rules::kItemRevert, texts, values);
    EXPECT_EQ(std::count(values.begin(), values.end(), '4'), 0);
    EXPECT_EQ(std::count(values.begin(), values.end(), '5'), 0);

    // A revert to '5' is planted again after the call above reset it. Turning Priority 1 off must
    // reset it too, or the revert would go on naming a Priority 1 that is off.
    Scan()[Rules::kRevertByte] = '5';
    Rules::SetPriority1(kOff);
    EXPECT_EQ(Scan()[Rules::kRevertByte], '0');
}

// One box counts a set bit as ticked, the other a clear bit. The same word 0x0081 therefore reads
// as on for one and off for the other, and 0x0000 turns both round. Changing the sense of either
// would invert settings already stored.
TEST_F(ScanViewRulesTest, SwitchBitsSevenAndZeroShowTheirOwnWay) {
    constexpr int kAcControl = 12;
    constexpr int kScanStopTone = 20;
    const std::size_t word = Rules::kSwitchWord;
    std::string text;
    byteorder::WriteLe16(Scan(), word, 0x0081);  // bits 7 and 0 set
    EXPECT_EQ(Rules::GetScanItemText(text, kScanStopTone), 1);
    EXPECT_EQ(text, Text(text_number::kOn));
    EXPECT_EQ(Rules::GetScanItemText(text, kAcControl), 0);
    EXPECT_EQ(text, Text(text_number::kOff));
    byteorder::WriteLe16(Scan(), word, 0x0000);
    EXPECT_EQ(Rules::GetScanItemText(text, kScanStopTone), 0);
    EXPECT_EQ(Rules::GetScanItemText(text, kAcControl), 1);
    // Ticking a box writes its bit only.
    byteorder::WriteLe16(Scan(), word, 0xF000);
    // Ticking the first and unticking the second both set a bit, which turns 0xF000 into 0xF081.
    // The four high bits must come through unchanged.
    Rules::SetSwitch(Rules::kScanPage, kScanStopTone, true);
    Rules::SetSwitch(Rules::kScanPage, kAcControl, false);
    EXPECT_EQ(byteorder::ReadLe16(Scan(), word), 0xF081);
}

TEST_F(ScanViewRulesTest, PriorityChannelsAreChannelsOfZoneOne) {
    // A priority channel is a pair of bytes in the common area, the zone first and the channel
    // second.
    constexpr std::size_t kChannelByte = Rules::kPriority1Pair + 1;
    std::vector<std::string> texts;
    std::vector<int> values;
    const std::vector<std::uint8_t> before(Common().begin(), Common().end());
    Rules::GetPriorityChannelList(0, texts, values);
    // Fatal on failure, because texts[1] is read below and has to exist.
    ASSERT_GT(texts.size(), 2U);
    EXPECT_EQ(values.front(), kOff);
    EXPECT_EQ(texts[1], "1");
    // Listing the channels writes nothing.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), Common().begin()));

    // The argument counts from zero, so 2 stores channel 3, with zone 1 in front of it.
    EXPECT_TRUE(Rules::SetPriority1Channel(2));
    EXPECT_EQ(Common()[Rules::kPriority1Pair], 1);
    EXPECT_EQ(Common()[kChannelByte], 3);
    // A typed number beyond the model's channels is read as the last one, and taken only when
    // the list offers it.
    EXPECT_TRUE(Rules::SetPriority1ChannelText("36", texts));
    EXPECT_EQ(Common()[kChannelByte], Rules::GetPriorityChannelMaximum());
    // "5" is not in the short list passed here, so it is refused and the byte keeps the value from
    // the call before.
    EXPECT_FALSE(Rules::SetPriority1ChannelText("5", {"OFF", "1"}));
    EXPECT_EQ(Common()[kChannelByte], Rules::GetPriorityChannelMaximum());
    // An empty text clears both bytes of the pair, so no zone is left without a channel. The
    // getter then answers 0 and gives the off text.
    EXPECT_TRUE(Rules::SetPriority1ChannelText("", texts));
    EXPECT_EQ(Common()[Rules::kPriority1Pair], kOff);
    EXPECT_EQ(Common()[kChannelByte], kOff);
    std::string text;
    EXPECT_EQ(Rules::GetPriority1ChannelText(text), 0);
    EXPECT_EQ(text, Text(text_number::kOffValue));
}

TEST_F(ScanViewRulesTest, ServedModelShowsThePriorityOneItemsOnly) {
    // A shown row answers 5 and a hidden one 0, so on this model the Priority 2 row is the hidden
    // one.
    EXPECT_EQ(Rules::GetItemShowCmd(Rules::kScanPage, Rules::kItemPriority1), 5);
    EXPECT_EQ(Rules::GetItemShowCmd(Rules::kScanPage, Rules::kItemPriority2), 0);
    EXPECT_EQ(Rules::GetItemShowCmd(Rules::kVotingPage, 1), 5);
    // The channel needs a priority mode that names one.
    Scan()[Rules::kPriority1Byte] = kOff;
    EXPECT_FALSE(Rules::IsItemEnabled(Rules::kScanPage, Rules::kItemPriority1Channel));
    EXPECT_FALSE(Rules::IsItemEnabled(Rules::kScanPage, Rules::kItemLookBackA));
    // A fixed priority opens the channel for editing, but the zone stays locked, in keeping with a
    // list that offers channels of zone 1 only.
    Scan()[Rules::kPriority1Byte] = Rules::kPriorityFixed;
    EXPECT_TRUE(Rules::IsItemEnabled(Rules::kScanPage, Rules::kItemPriority1Channel));
    EXPECT_FALSE(Rules::IsItemEnabled(Rules::kScanPage, Rules::kItemPriority1Zone));
    std::string text;
    EXPECT_EQ(Rules::GetPriority1Text(text), 10071018);
    SettingItemDesc desc;
    Rules::GetItemDesc(&desc, Rules::kScanPage, Rules::kItemPriority1Channel);
    EXPECT_EQ(desc.textNumber, 10081020);
}

}  // namespace
