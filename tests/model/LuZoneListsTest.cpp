/*
 * Drives the failsoft, GPS and preferential hunt entries of a Lumarion zone through the model's
 * text setters and steppers, then compares raw image bytes, getter results and message boxes.
 * SetUp makes zone 0 with one ID record, and the list offsets used below rest on that single
 * record. Tests that need usable frequency numbers attach a table first, and GPS tests make the
 * conventional zones first, because an entry is checked against them when it is typed. Zone, entry
 * and channel arguments count from 0, while typed texts and stored bytes count from 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Language.h"
#include "model/ZoneFixture.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;
using byteorder::WriteLe32;

namespace {

constexpr int kInvalidNumberText = 10026118;

// The failsoft, GPS and preferential hunt entries of Lumarion zones. The served model has no
// frequency table, so no number is in use; the tests that store numbers attach a scratch table.
class LuListsTest : public ZoneFixture {
protected:
    using L = CLuZoneManage;

    // Typing an ID number into an absent zone creates the zone and its record, so this one call
    // gives each test Lumarion zone 0. The language is loaded first because tests compare messages
    // and the none text with it.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        std::string text = "1";
        ASSERT_EQ(zones.SetIdNumberText(text, 0, 0, L::kIdFieldNumber, false, nullptr), 1);
    }

    // A frequency table whose listed numbers (1-based) are in use.
    void UseFrequencyTable(std::initializer_list<int> inUse) {
        // Records are 16 bytes and stay unused while filled with 0xFF; a frequency in the first
        // four bytes puts the number in use. Number 3, for example, is written at offset 32.
        table_.assign(1023 * 16, 0xFF);
        for (const int number : inUse) {
            WriteLe32(table_, 16 * std::size_t(number - 1), 450000000);
        }
        memory.Sections().FrequencyTableBlock = table_;
    }

    // Boxes add up over a test, so a later expectation must include the messages of earlier steps.
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const ShownMessageBox& box : test_objects::Modal().Shown()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    static QString UiText(int number) { return CLanguage::Instance().GetUiText(number); }

    // Takes the text by value because the setter wants a modifiable string. The tests below get 1
    // for a stored number or when there is nothing to delete, 0 for a deleted entry, -1 for an
    // entry out of range and kFrequencyNumberNotInUse for a refused number.
    int SetFailsoft(int entry, std::string text, bool messages = true) {
        return zones.SetFailsoftEntryText(text, 0, entry, L::kListFieldFirst, messages, nullptr);
    }
    // The bytes of the zone after its one ID record: failsoft entries, then GPS entries.
    std::span<std::uint8_t> Lists() {
        // Skips the 64-byte zone header and one 32-byte record; a second ID record in zone 0 would
        // shift the lists and make this offset wrong.
        return Image().subspan(zones.GetZoneStartOffset(0) + 64 + 32);
    }
    // A conventional zone with NXDN channels 0 and 1 that a GPS entry may name.
    void MakeGpsZone(int zone) { MakeZone(zone, Z::kKindConv, {0, 1}); }

    // A member rather than a local, so the bytes last as long as the test that attached them.
    std::vector<std::uint8_t> table_;
};

TEST_F(LuListsTest, WithoutAFrequencyTableNoNumberIsStored) {
    EXPECT_EQ(SetFailsoft(4, "5"), L::kFrequencyNumberNotInUse);
    EXPECT_EQ(Messages(), std::vector<QString>{UiText(kInvalidNumberText)});
    EXPECT_FALSE(zones.HasFailsoftEntry(0, 4));
    EXPECT_EQ(zones.GetNumberListSize(0), 0u);

    std::string text = "5";
    EXPECT_EQ(zones.SetHuntEntryText(text, 0, 0, L::kListFieldSecond), 0);
    EXPECT_FALSE(zones.IsHuntEntryFieldSet(0, 0, L::kListFieldSecond));

    // Stepping finds no number in use: the text empties and the entry is not made.
    text = "5";
    EXPECT_EQ(zones.StepFailsoftEntryValue(text, 0, 4, L::kListFieldFirst, 1), 0);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(zones.HasFailsoftEntry(0, 4));

    // Numbers that came with a file are lost at the next clean-up.
    ASSERT_EQ(zones.InsertFailsoftEntry(0, 2), 1);
    // Writing the bytes directly bypasses the in-use check, as loading a file would. The number is
    // the little-endian word at +2 of the four-byte entry; header word 54 is the number of hunt
    // entry 0.
    WriteLe16(zones.GetFailsoftEntry(0, 2), 2, 17);
    WriteLe16(zones.GetLuZoneHeader(0), 54, 300);
    // The result tells whether anything was cleared, so the same call at the end returns false.
    // Losing its last entry sets the failsoft count at header byte 5 to 0xFF, not 0.
    EXPECT_TRUE(zones.ClearFrequencyRefsAll());
    EXPECT_FALSE(zones.HasFailsoftEntry(0, 2));
    EXPECT_EQ(zones.GetLuZoneHeader(0)[5], 0xFF);
    EXPECT_EQ(ReadLe16(zones.GetLuZoneHeader(0), 54), 0xFFFF);
    EXPECT_FALSE(zones.ClearFrequencyRefsAll());
}

TEST_F(LuListsTest, FailsoftEntriesStaySortedAndTheGpsListMovesUp) {
    UseFrequencyTable({3, 7, 500});
    MakeGpsZone(1);
    std::string text = "2";
    ASSERT_EQ(zones.SetGpsEntryFieldFromControl(text, 0, 0, L::kListFieldFirst, true, nullptr), 1);
    // Entry number 1, an unused byte, zone 2, and 0xFF for a channel not chosen yet.
    const std::uint8_t gpsEntry[4] = {1, 0xFF, 2, 0xFF};
    EXPECT_TRUE(std::equal(gpsEntry, gpsEntry + 4, Lists().begin()));

    ASSERT_EQ(SetFailsoft(8, "7"), 1);
    ASSERT_EQ(SetFailsoft(4, "2000"), L::kFrequencyNumberNotInUse);  // clamped to 1023
    ASSERT_EQ(SetFailsoft(4, "3"), 1);
    ASSERT_EQ(SetFailsoft(6, "500"), 1);
    // Entries 8, 4 and 6 were typed in that order but lie sorted as 5, 7 and 9. 500 is 0x01F4,
    // stored as F4 01, and the GPS entry now follows at byte 12.
    const std::vector<std::uint8_t> expected{5, 0xFF, 3, 0, 7, 0xFF, 0xF4, 1,
                                             9, 0xFF, 7, 0, 1, 0xFF, 2,    0xFF};
    EXPECT_EQ(std::vector<std::uint8_t>(Lists().begin(), Lists().begin() + 16), expected);
    EXPECT_EQ(zones.GetLuZoneHeader(0)[5], 3);
    EXPECT_EQ(zones.GetZoneSize(0), 64u + 32u + 12u + 4u);

    std::string shown;
    EXPECT_EQ(zones.GetFailsoftEntryText(0, 6, L::kListFieldFirst, shown), 500);
    EXPECT_EQ(shown, "500");
    EXPECT_EQ(zones.GetFailsoftEntryText(0, 5, L::kListFieldFirst, shown), -1);
    // The entry column has a value even for an entry that does not exist: index 5 shows as 6.
    EXPECT_EQ(zones.GetFailsoftEntryText(0, 5, L::kListFieldEntry, shown), 6);

    // An empty text deletes; the last one leaves no count.
    EXPECT_EQ(SetFailsoft(6, ""), 0);
    // Emptying an entry that is already gone counts as success here, whereas the direct delete
    // below reports -1.
    EXPECT_EQ(SetFailsoft(6, ""), 1);
    EXPECT_EQ(zones.DeleteFailsoftEntry(0, 6), -1);
    EXPECT_EQ(SetFailsoft(4, ""), 0);
    EXPECT_EQ(SetFailsoft(8, ""), 0);
    EXPECT_EQ(zones.GetLuZoneHeader(0)[5], 0xFF);
    EXPECT_TRUE(std::equal(gpsEntry, gpsEntry + 4, Lists().begin()));

    // Out of range and non-Lumarion targets are refused.
    EXPECT_EQ(SetFailsoft(48, "3"), -1);
    EXPECT_EQ(zones.InsertFailsoftEntry(1, 0), 0);
    EXPECT_EQ(zones.SetFailsoftEntryText(text = "3", 0, 0, L::kListFieldEntry, false, nullptr), -1);
    // This is still the one message from typing 2000; the refusals just above showed none.
    EXPECT_EQ(Messages(), std::vector<QString>{UiText(kInvalidNumberText)});
}

TEST_F(LuListsTest, StepsGoToTheNextNumberInUse) {
    UseFrequencyTable({3, 7, 1000});
    struct Case {
        std::string shown;
        int delta;
        std::string stepped;
    };
    // The search starts from the shown text, which need not be in use itself: 5 steps up to 7. It
    // wraps at both ends, so 1000 goes up to 3 and 3 goes down to 1000, and an empty text steps up
    // to the first number in use.
    const std::array<Case, 7> cases{{
        {"", 1, "3"},
        {"3", 1, "7"},
        {"1000", 1, "3"},
        {"3", -1, "1000"},
        {"5", 1, "7"},
        {"2000", -1, "1000"},
        {"0", -1, "1000"},
    }};
    for (const Case& test : cases) {
        std::string text = test.shown;
        EXPECT_EQ(zones.StepFailsoftEntryValue(text, 0, 0, L::kListFieldFirst, test.delta), 1)
            << test.shown;
        EXPECT_EQ(text, test.stepped) << test.shown << " by " << test.delta;
        // A step also stores its result, and the first one creates the failsoft entry.
        EXPECT_EQ(ReadLe16(zones.GetFailsoftEntry(0, 0), 2), std::stoi(test.stepped));

        text = test.shown;
        EXPECT_EQ(zones.StepHuntEntryValue(text, 0, 1, L::kListFieldSecond, test.delta), 1);
        EXPECT_EQ(ReadLe16(zones.GetLuZoneHeader(0), 58), std::stoi(test.stepped));
    }
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(LuListsTest, PreferentialHuntEntries) {
    UseFrequencyTable({12});
    // One span serves the whole test because the hunt entries lie in the fixed header and move
    // nothing. Each takes four bytes, at 52 and 56: entry number, field 1 byte, then the frequency
    // number as a word.
    const auto header = zones.GetLuZoneHeader(0);
    struct Case {
        int entry;
        int field;
        std::string typed;
        int result;
        std::size_t offset;
        std::uint16_t stored;  // a byte for field 1
    };
    // Field 1 is held to 1 to 48, so 60 becomes 48 and 0 becomes 1. Number 13 is not in use and
    // leaves 12 in place. The last row names a hunt entry that does not exist and looks at entry
    // 0's byte to show it is unchanged.
    const std::array<Case, 7> cases{{
        {0, 1, "60", 1, 53, 48},
        {0, 2, "12", 1, 54, 12},
        {0, 2, "13", 0, 54, 12},
        {1, 2, "", 1, 58, 0xFFFF},
        {1, 1, "0", 1, 57, 1},
        {0, 1, "", 1, 53, 0xFF},
        {2, 1, "5", -1, 53, 0xFF},
    }};
    for (const Case& test : cases) {
        std::string text = test.typed;
        EXPECT_EQ(zones.SetHuntEntryText(text, 0, test.entry, test.field), test.result)
            << test.entry << "/" << test.field << " " << test.typed;
        const int stored = test.field == 1 ? header[test.offset] : ReadLe16(header, test.offset);
        EXPECT_EQ(stored, test.stored) << test.entry << "/" << test.field << " " << test.typed;
    }
    // Emptying field 1 emptied the entry's number too.
    EXPECT_EQ(ReadLe16(header, 54), 0xFFFF);
    EXPECT_EQ(header[52], 1);
    EXPECT_EQ(header[56], 2);
    std::string text;
    EXPECT_EQ(zones.GetHuntEntryText(0, 1, L::kListFieldFirst, text), 1);
    EXPECT_EQ(text, "1");
    EXPECT_EQ(zones.GetHuntEntryText(0, 1, L::kListFieldEntry, text), 2);
    EXPECT_EQ(zones.GetHuntEntryText(3, 0, L::kListFieldFirst, text), -1);
    EXPECT_FALSE(zones.IsHuntEntryFieldSet(0, 2, L::kListFieldFirst));
    EXPECT_TRUE(zones.IsHuntEntryFieldSet(0, 1, L::kListFieldFirst));
}

TEST_F(LuListsTest, GpsEntriesNameNxdnChannelsOfPlainConventionalZones) {
    MakeGpsZone(1);
    MakeGpsZone(2);
    MakeZone(3, Z::kKindTrunk, {0});
    // Field 1 is the zone and field 2 the channel. Results are 1 for stored, 0 for a refused
    // channel, 2 for a refused zone and -1 for a channel typed without an entry; typing the zone
    // is what creates the entry.
    const auto setGps = [&](int entry, int field, std::string text) {
        return zones.SetGpsEntryFieldFromControl(text, 0, entry, field, true, nullptr);
    };
    ASSERT_EQ(setGps(3, 1, "2"), 1);
    EXPECT_EQ(setGps(3, 2, "2"), 1);
    EXPECT_TRUE(zones.IsGpsEntryValid(0, 3));
    EXPECT_EQ(setGps(3, 2, "5"), 0);  // no channel 5
    EXPECT_EQ(setGps(5, 1, "4"), 2);  // a trunking zone
    EXPECT_TRUE(zones.GetGpsEntry(0, 5).empty());
    EXPECT_EQ(setGps(5, 2, "1"), -1);  // no entry
    // The refused channel and the refused zone each showed a message; the missing entry did not.
    EXPECT_EQ(Messages(), std::vector<QString>(2, UiText(L::kGpsChannelRefusedText)));

    // A changed zone empties the channel; an entry with only a zone is not valid.
    ASSERT_EQ(setGps(3, 1, "3"), 1);
    EXPECT_EQ(zones.GetGpsEntry(0, 3)[3], 0xFF);
    EXPECT_FALSE(zones.IsGpsEntryValid(0, 3));
    EXPECT_FALSE(zones.CheckGpsListRefs(0));
    EXPECT_TRUE(zones.ClearInvalidGpsEntries(0));
    EXPECT_TRUE(zones.GetGpsEntry(0, 3).empty());
    EXPECT_TRUE(zones.CheckGpsListRefs(0));

    // A zone with a subtype may not carry GPS data: neither its channels nor the zone.
    ASSERT_EQ(setGps(7, 1, "3"), 1);
    // Entry 7 took the zone while it was still plain, so the channel is what gets refused next;
    // entry 6 then tries the zone itself.
    zones.GetConvZoneHeader(2)[5] = 0x0F;
    ASSERT_TRUE(zones.HasConvZoneSubtype(2));
    EXPECT_EQ(setGps(7, 2, "1"), 0);
    EXPECT_EQ(zones.GetGpsEntry(0, 7)[3], 0xFF);
    EXPECT_EQ(setGps(6, 1, "3"), 2);
    EXPECT_EQ(Messages(), std::vector<QString>(4, UiText(L::kGpsChannelRefusedText)));

    std::string text;
    EXPECT_EQ(zones.GetGpsEntryText(0, 3, L::kListFieldFirst, text), -1);
    EXPECT_EQ(text, CLanguage::Instance().GetText(L::kLuNoneText));
    EXPECT_EQ(zones.GetGpsEntryText(0, 48, L::kListFieldFirst, text), -1);
}

TEST_F(LuListsTest, GpsValidityAndReporting) {
    MakeGpsZone(1);
    MakeZone(2, Z::kKindConv, {0});
    ASSERT_EQ(zones.InsertGpsEntry(0, 0), 1);
    ASSERT_EQ(zones.InsertGpsEntry(0, 1), 1);
    const auto entry = [&](int number) { return zones.GetGpsEntry(0, number); };
    struct Case {
        std::uint8_t zone;
        std::uint8_t channel;
        bool valid;
    };
    // Stored zone 2 is the zone at index 1 with channels 0 and 1, so channel 2 exists and 3 does
    // not. Two empty bytes are valid, but one filled byte alone is not.
    const std::array<Case, 6> cases{{
        {0xFF, 0xFF, true},
        {2, 0xFF, false},
        {0xFF, 1, false},
        {2, 2, true},
        {2, 3, false},  // no such channel
        {4, 1, false},  // no such zone
    }};
    for (const Case& test : cases) {
        entry(1)[2] = test.zone;
        entry(1)[3] = test.channel;
        EXPECT_EQ(zones.IsGpsEntryValid(0, 1), test.valid)
            << int(test.zone) << "/" << int(test.channel);
        // Entry 0 stays empty and therefore valid, so the list check follows entry 1.
        EXPECT_EQ(zones.CheckGpsListRefs(0), test.valid);
    }
    // The check before writing looks only while GPS reporting is on: signalling byte 0x32 '1'
    // and a COM port carrying the GPS function.
    EXPECT_FALSE(zones.IsGpsReportOn());
    // The last case left zone 4 in entry 1, so the list is invalid, yet the check passes while
    // reporting is off.
    EXPECT_TRUE(zones.CheckAllGpsListRefs());
    EXPECT_FALSE(zones.IsGpsEntryFieldEnabled(0, 1, L::kListFieldFirst));
    memory.Sections().SignallingBlock[0x32] = '1';
    memory.Sections().FeatureBlock[0x1A] = 49;
    ASSERT_TRUE(zones.IsGpsReportOn());
    EXPECT_FALSE(zones.CheckAllGpsListRefs());
    EXPECT_TRUE(zones.IsGpsEntryFieldEnabled(0, 1, L::kListFieldSecond));
    // The channel field needs an existing entry, while the zone field is open for a missing one.
    EXPECT_FALSE(zones.IsGpsEntryFieldEnabled(0, 7, L::kListFieldSecond));
    EXPECT_TRUE(zones.IsGpsEntryFieldEnabled(0, 7, L::kListFieldFirst));

    EXPECT_TRUE(zones.IsGpsZoneTextValid("2"));
    EXPECT_FALSE(zones.IsGpsZoneTextValid("4"));
    EXPECT_FALSE(zones.IsGpsZoneTextValid("129"));
    EXPECT_FALSE(zones.IsGpsZoneTextValid(""));
}

TEST_F(LuListsTest, AChannelTypeChangeDropsTheGpsEntriesNamingIt) {
    MakeGpsZone(1);
    std::string text = "2";
    ASSERT_EQ(zones.SetGpsEntryFieldFromControl(text, 0, 0, 1, false, nullptr), 1);
    text = "2";
    ASSERT_EQ(zones.SetGpsEntryFieldFromControl(text, 0, 0, 2, false, nullptr), 1);
    text = "2";
    ASSERT_EQ(zones.SetGpsEntryFieldFromControl(text, 0, 1, 1, false, nullptr), 1);
    text = "1";
    ASSERT_EQ(zones.SetGpsEntryFieldFromControl(text, 0, 1, 2, false, nullptr), 1);
    // Channel index 1 is stored as 2, so entry 0 goes and entry 1, naming channel 1, stays.
    ASSERT_EQ(zones.StoreChannelType(1, 1, 4, Z::kChannelTypeAnalog), 1);
    EXPECT_TRUE(zones.GetGpsEntry(0, 0).empty());
    ASSERT_FALSE(zones.GetGpsEntry(0, 1).empty());
    EXPECT_EQ(zones.GetGpsEntry(0, 1)[3], 1);
}

TEST_F(LuListsTest, TheOwnNxdnIdIsNeededByLumarionZonesAndNxdnChannels) {
    const auto signalling = memory.Sections().SignallingBlock;
    EXPECT_FALSE(zones.CheckNxdnIdSet());
    WriteLe16(signalling, 2, 77);
    EXPECT_TRUE(zones.CheckNxdnIdSet());
    WriteLe16(signalling, 2, 0xFFFF);
    std::string text;
    // Emptying the ID number cannot remove the record, so the zone is reset instead. With no
    // Lumarion zone left, an unset own ID passes until an NXDN channel appears.
    ASSERT_EQ(zones.SetIdNumberText(text, 0, 0, L::kIdFieldNumber, false, nullptr), -1);
    ASSERT_EQ(zones.ResetZone(0, Z::kKindNone), Z::kDone);
    EXPECT_TRUE(zones.CheckNxdnIdSet());
    MakeZone(4, Z::kKindConv, {0});
    EXPECT_FALSE(zones.CheckNxdnIdSet());
}

}  // namespace
