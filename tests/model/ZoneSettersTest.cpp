/*
 * Drives the zone manager's setters, steppers and import calls for channels, group IDs, zone
 * headers and repeaters, then checks both the return code and the bytes left in the image.
 * Frequencies and IDs can create the zone or record they belong to, while the other fields need an
 * existing one. A return of 1 mostly means accepted, 0 refused or cleared and -1 that the target
 * cannot take the entry, but single setters differ. Values are typed and stored counting from 1,
 * whereas zone and channel arguments count from 0. Many tables run their rows on the same record,
 * so a row starts from what the one before it left.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>

#include <string>

#include "model/FullWidthText.h"
#include "model/ZoneFieldTestFixture.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "views/zones/ZoneFieldInput.h"

using byteorder::ReadLe16;
using byteorder::ReadLe32;
using byteorder::WriteLe16;

namespace {

// Message boxes caught so far in the test; an empty list proves that an entry was handled
// silently.
const std::vector<ShownMessageBox>& Shown() {
    return test_objects::Modal().Shown();
}

class ChannelEntryTest : public ZoneFieldFixture {};

TEST_F(ChannelEntryTest, TheFirstReceiveFrequencyCreatesTheZone) {
    // The arguments are text, zone, channel, field, whether messages are wanted, and the owner of
    // the message box. Field 2 is the receive and field 3 the transmit frequency.
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(2), 4, 0, 2, true, nullptr), 1);
    ASSERT_EQ(zones.GetZoneKind(4), Z::kKindConv);
    EXPECT_EQ(zones.GetConvChannelCount(4), 1);
    const auto header = Image().subspan(TableEntry(4), 64);
    // Zone index 4 is shown as number 5, padded on the left with two spaces and stored full-width.
    const std::string name = CFullWidthText::Convert("  5");
    EXPECT_EQ(Text(header, 6, name.size()), name);
    EXPECT_EQ(ReadLe16(header, 24), 60);
    // This word is the number of the zone's first record, counted from 1 over all zones. No other
    // zone has records here, so it is 1.
    EXPECT_EQ(ReadLe16(header, 2), 1);  // renumbered
    const auto record = Record(4, 0);
    EXPECT_EQ(ReadLe32(record, 4), 351212500u);
    EXPECT_EQ(ReadLe32(record, 8), 351212500u);  // the transmit frequency follows
    // (351212500 - 351200000) / 6250 = 2 steps above the first channel, which is place 3 counted
    // from 1.
    EXPECT_EQ(record[46], 3);                    // its place in the fixed list
    EXPECT_EQ(ReadLe16(record, 60) & 0x6000, 0x6000);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ChannelEntryTest, RefusalsLeaveNoZoneBehind) {
    struct Case {
        std::string text;
        int field;
        int result;
    };
    // An empty text counts as handled and returns 1, but creates nothing. A transmit frequency for
    // a channel that does not exist is refused, because the receive frequency has to come first.
    for (const Case& test : {Case{"", 2, 1}, Case{Plan(0), 3, -1}, Case{"", 6, 1}}) {
        EXPECT_EQ(zones.SetChannelFrequencyText(test.text, 6, 1, test.field, true, nullptr),
                  test.result)
            << test.text << " " << test.field;
        EXPECT_FALSE(zones.IsZonePresent(6)) << test.text;
    }
    // An index out of range gives -1 before anything is created, and so does field 4, which is not
    // one of the frequency fields.
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 128, 0, 2, true, nullptr), -1);
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 0, 100, 2, true, nullptr), -1);
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 0, 0, 4, true, nullptr), -1);
    // A trunking zone holds group IDs, never channels.
    MakeZone(7, Z::kKindTrunk);
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 7, 0, 2, true, nullptr), -1);
    EXPECT_EQ(zones.GetGidCount(7), 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ChannelEntryTest, NoRoomForTheFirstChannelRemovesTheNewZone) {
    // 16064 heap bytes: two full zones and one of 47 channels leave 64, room for a header only.
    MakeFilledZone(0, Z::kKindConv, 100);
    MakeFilledZone(1, Z::kKindConv, 100);
    MakeFilledZone(2, Z::kKindConv, 47);
    // Header and channel record take 64 bytes each: 3 headers and 247 records make 250 * 64 =
    // 16000, and 16064 - 16000 = 64.
    ASSERT_EQ(zones.GetFreeHeapSize(), 64u);
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 9, 0, 2, true, nullptr), -1);
    // The header did fit, so the zone was created first and had to be taken back when its record
    // found no room. Otherwise an empty zone would remain.
    EXPECT_FALSE(zones.IsZonePresent(9));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().front().text, QString::fromStdString(T(Z::kNoSpaceText)));
    // Without messages the import sees the same result silently.
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 9, 0, 2, false, nullptr), -1);
    EXPECT_EQ(Shown().size(), 1u);
    // Another zone of the heap: no room even for the header.
    MakeFilledZone(3, Z::kKindConv, 0);
    EXPECT_EQ(zones.SetChannelFrequencyText(Plan(0), 10, 0, 2, true, nullptr), -1);
    EXPECT_FALSE(zones.IsZonePresent(10));
}

TEST_F(ChannelEntryTest, EmptyingFrequencies) {
    MakeChannels(0, {5});
    // The low half is the decode and the high half the encode RAN. Clearing the transmit frequency
    // must turn 0x00070007 into 0xFFFF0007, leaving the decode half alone.
    SetRan(0, 0x00070007);
    WriteLe16(Record(0, 5), 14, 0x0100);
    // A receive frequency is never cleared; a transmit frequency is, with its encode values.
    EXPECT_EQ(zones.SetChannelFrequencyText("", 0, 5, 2, true, nullptr), 0);
    EXPECT_EQ(ReadLe32(Record(0, 5), 4), 351231250u);
    EXPECT_EQ(zones.SetChannelFrequencyText("", 0, 5, 3, true, nullptr), 0);
    EXPECT_EQ(ReadLe32(Record(0, 5), 8), 0xFFFFFFFFu);
    EXPECT_EQ(ReadLe16(Record(0, 5), 14), 0xFFFF);
    EXPECT_EQ(Ran(0), 0xFFFF0007u);
    EXPECT_EQ(zones.GetConvChannelCount(0), 1);
}

TEST_F(ChannelEntryTest, OutOfRangeIsWarnedOnlyWhenMessagesAreWanted) {
    // A frequency outside the range is still stored and returns 1. The flag decides about the
    // warning alone, so both calls add a channel and the count ends at 2.
    EXPECT_EQ(zones.SetChannelFrequencyText("360", 0, 0, 2, false, nullptr), 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(zones.SetChannelFrequencyText("360", 0, 1, 2, true, nullptr), 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().front().text, QString::fromStdString(T(CFrequency::kReceiveOutOfRangeText)));
    EXPECT_EQ(zones.GetConvChannelCount(0), 2);
}

TEST_F(ChannelEntryTest, ChannelTypeFromTheListUsesTheFixedPlan) {
    MakeChannels(0, {0});
    struct Case {
        int channel;
        std::uint32_t rx;
        std::uint32_t tx;
    };
    // Channel 3 lies in the first run, 351200000 + 3 * 6250 = 351218750. Channel 31 is the second
    // of the receive-only run, 351168750 + 6250 = 351175000, and gets no transmit frequency.
    for (const Case& test : {Case{3, 351218750u, 351218750u}, Case{31, 351175000u, 0xFFFFFFFFu}}) {
        QComboBox combo;
        FillCombo(combo, {{"none", 255}, {"NXDN", 0}}, 1);
        CZoneFieldInput::SetChannelFieldFromCombo(combo, 0, test.channel, 5);
        const auto record = Record(0, test.channel);
        ASSERT_FALSE(record.empty()) << test.channel;
        EXPECT_EQ(ReadLe32(record, 4), test.rx) << test.channel;
        EXPECT_EQ(ReadLe32(record, 8), test.tx) << test.channel;
        EXPECT_EQ(record[46], test.channel + 1);
    }
    QComboBox none;
    FillCombo(none, {{"none", 255}}, 0);
    // Choosing "none" for a channel that does not exist must not create it, and a combo box
    // without any item changes nothing.
    EXPECT_EQ(CZoneFieldInput::SetChannelFieldFromCombo(none, 0, 9, 5), 0);
    EXPECT_TRUE(Record(0, 9).empty());
    QComboBox empty;
    EXPECT_EQ(CZoneFieldInput::SetChannelFieldFromCombo(empty, 0, 0, 8), 0);
}

// ---- Values and texts.

class ChannelSetterTest : public ZoneFieldFixture {
protected:
    // The base fixture has to be set up before channels can be made. The record belongs to the
    // second channel, whose index 1 also differs from its zone's index 0, so mixed-up arguments
    // show.
    void SetUp() override {
        ZoneFieldFixture::SetUp();
        MakeChannels(0, {0, 1});
        record = Record(0, 1);
    }
    // A window on the image and not a copy, so bytes written by the setters can be read through it
    // without fetching the record again.
    std::span<std::uint8_t> record;
};

TEST_F(ChannelSetterTest, NamesAreTrimmedAndCutInCp932) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    const std::string wide = "\x82\x60";  // a full-width letter
    // The field holds 14 bytes. Thirteen letters and a two-byte character need 15, so the whole
    // character goes instead of being split. The last case passes its length of 7 because it
    // contains zero bytes, which end the name.
    for (const Case& test : {
             Case{"ABC \x81\x40 ", "ABC"},
             Case{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN"},
             Case{"ABCDEFGHIJKLM" + wide, "ABCDEFGHIJKLM"},  // the character does not fit
             Case{"   ", ""},
             // The cut can end the name in a space: it goes too, so a re-import keeps the name.
             Case{"ABCDEFGHIJK \x81\x40X", "ABCDEFGHIJK"},
             Case{std::string("AB \0\0CD", 7), "AB"},
         }) {
        ASSERT_EQ(zones.SetChannelFieldText(test.typed, 0, 1, 13), 1);
        std::string expected = test.stored;
        // Filling up to 14 zero bytes compares the whole field, so leftovers of the longer name
        // from the row before would be found.
        expected.resize(14, '\0');
        EXPECT_EQ(Text(record, 20, 14), expected) << test.typed;
    }
    EXPECT_EQ(zones.SetChannelFieldText("X", 0, 7, 13), 0);
}

TEST_F(ChannelSetterTest, TonesAndRans) {
    // An NXDN channel takes no encode tone; an analog one follows its typed decode tone.
    ASSERT_EQ(zones.SetChannelFieldText("D023", 0, 1, 9), 1);
    EXPECT_EQ(ReadLe16(record, 12), 0x2813);
    EXPECT_EQ(ReadLe16(record, 14), 0xFFFF);
    MakeAnalog(0, 1);
    // The same text is typed again because the encode tone follows at the moment of entry; after
    // the change to analog it takes the decode value.
    ASSERT_EQ(zones.SetChannelFieldText("D023", 0, 1, 9), 1);
    EXPECT_EQ(ReadLe16(record, 14), 0x2813);

    struct Case {
        std::string text;
        std::uint16_t stored;
    };
    // 511 is the upper limit, and 0, an empty text and the off text all mean unset.
    for (const Case& test : {Case{"600", 511}, Case{"12", 12}, Case{T(10029001), 0xFFFF},
                             Case{"0", 0xFFFF}, Case{"", 0xFFFF}}) {
        ASSERT_EQ(zones.SetChannelFieldText(test.text, 0, 0, 11), 1) << test.text;
        // Multiplying by 0x10001 puts the same 16 bits into both halves, so 12 becomes 0x000C000C:
        // the encode RAN follows the decode RAN.
        EXPECT_EQ(Ran(0), std::uint32_t(test.stored) * 0x10001u) << test.text;
    }
    // Without a transmit frequency the encode RAN is not taken.
    zones.SetChannelFrequencyText("", 0, 0, 3, false, nullptr);
    EXPECT_EQ(zones.SetChannelFieldText("5", 0, 0, 12), 0);
}

TEST_F(ChannelSetterTest, CheckBoxesStoreTheirBitsActiveLow) {
    struct Case {
        int field;
        std::size_t word;
        int bit;
        bool setWhenTicked;
    };
    // Three of these fields clear their bit when ticked, while field 29 sets it. Ticking and
    // unticking in turn proves that the bit really moves both ways.
    for (const Case& test : {Case{30, 62, 3, false}, Case{33, 62, 1, false},
                             Case{34, 60, 11, false}, Case{29, 60, 6, true}}) {
        for (const bool ticked : {true, false}) {
            ASSERT_EQ(zones.SetChannelCheckField(0, 1, test.field, ticked), 1);
            const bool set = ((ReadLe16(record, test.word) >> test.bit) & 1) != 0;
            EXPECT_EQ(set, ticked == test.setWhenTicked) << test.field << " " << ticked;
        }
    }
    // This field lives outside the record, in a bitmap indexed by the channel's number over all
    // zones. A clear bit there means ticked.
    zones.SetChannelCheckField(0, 1, 28, true);
    EXPECT_FALSE(Bit(ScanAddMap(), 1));
    zones.SetChannelCheckField(0, 1, 28, false);
    EXPECT_TRUE(Bit(ScanAddMap(), 1));
    EXPECT_EQ(zones.SetChannelCheckField(0, 9, 30, true), 0);
}

TEST_F(ChannelSetterTest, MultiKeyNumberAndEncryption) {
    // Key index 4 is number 5, and it is the only key defined in this test.
    DefineKey(4);
    EXPECT_EQ(zones.SetChannelFieldText("3", 0, 1, 41), 0);  // key 3 is not defined
    ASSERT_EQ(zones.SetChannelFieldText("5", 0, 1, 41), 1);
    EXPECT_EQ(KeyNumbers()[1], 5);
    // While Encryption is on an empty number changes nothing; while off it clears the key.
    zones.SetChannelCheckField(0, 1, 40, true);
    EXPECT_EQ(zones.SetChannelFieldText("", 0, 1, 41), 1);
    EXPECT_EQ(KeyNumbers()[1], 5);
    zones.SetChannelCheckField(0, 1, 40, false);
    EXPECT_EQ(zones.SetChannelFieldText("", 0, 1, 41), 1);
    EXPECT_EQ(KeyNumbers()[1], 0xFF);
    // Turning Encryption on gives a channel without a key the first defined one.
    zones.SetChannelCheckField(0, 1, 40, true);
    EXPECT_EQ(KeyNumbers()[1], 5);
}

TEST_F(ChannelSetterTest, SelcallKindPicksTheFirstUsableEntry) {
    MakeIdLists();
    // Indexes count from 0 and stored numbers from 1: index 1 is the inhibited number 2, and
    // indexes 2 and 3 are the usable numbers 3 and 4.
    SetIdUsable(false, 1, false);
    SetIdUsable(false, 2);
    SetIdUsable(false, 3);
    ASSERT_EQ(zones.SetChannelFieldValue(0, 1, 18, '0'), 1);
    EXPECT_EQ(record[41], '0');
    EXPECT_EQ(ReadLe16(record, 42), 3);  // entry index 2
    // Stepping moves to the next usable entry and wraps.
    EXPECT_EQ(zones.StepChannelFieldValue(0, 1, 19, 1), 1);
    EXPECT_EQ(ReadLe16(record, 42), 4);
    EXPECT_EQ(zones.StepChannelFieldValue(0, 1, 19, 1), 1);
    EXPECT_EQ(ReadLe16(record, 42), 3);
    // A typed number is first limited to the length of the list and then has to be usable: 2 is
    // refused, while 9 becomes 4 and is taken.
    EXPECT_EQ(zones.SetChannelFieldText("2", 0, 1, 19), 0);  // inhibited
    EXPECT_EQ(zones.SetChannelFieldText("9", 0, 1, 19), 1);  // clamped to 4
    EXPECT_EQ(ReadLe16(record, 42), 4);
    // The group list has no usable entry: the number stays unset.
    ASSERT_EQ(zones.SetChannelFieldValue(0, 1, 18, '1'), 1);
    EXPECT_EQ(ReadLe16(record, 42), 0xFFFF);
    // 0 says that there is nothing to step to, and -1 that the channel does not exist.
    EXPECT_EQ(zones.StepChannelFieldValue(0, 1, 19, 1), 0);
    EXPECT_EQ(zones.StepChannelFieldValue(0, 9, 19, 1), -1);
    zones.SetChannelFieldValue(0, 1, 18, 0xFF);
    EXPECT_EQ(record[41], 0xFF);
}

TEST_F(ChannelSetterTest, ScramblerCodeStepsOverSetEntries) {
    // The codes are kept in a table of their own, one byte for each channel counted over all
    // zones, so the global index is needed instead of the channel number.
    const int index = zones.GetGlobalChannelIndex(0, 1);
    ScramblerCodes()[std::size_t(index)] = 16;
    EXPECT_EQ(zones.StepChannelFieldValue(0, 1, 47, 1), 0);  // no entry set
    EXPECT_EQ(ScramblerCodes()[std::size_t(index)], 16);
    // Entries 2 and 6 are codes 3 and 7. A step up from 16 wraps round to 3, and the next one
    // skips the unset codes 4 to 6.
    SetScramblerEntry(2);
    SetScramblerEntry(6);
    EXPECT_EQ(zones.StepChannelFieldValue(0, 1, 47, 1), 1);
    EXPECT_EQ(ScramblerCodes()[std::size_t(index)], 3);
    EXPECT_EQ(zones.StepChannelFieldValue(0, 1, 47, 1), 1);
    EXPECT_EQ(ScramblerCodes()[std::size_t(index)], 7);
    // Typing follows the same rule as stepping but does not search: 5 has no set entry and is
    // refused, not moved to a neighbour.
    EXPECT_EQ(zones.SetChannelFieldText("5", 0, 1, 47), 0);
    EXPECT_EQ(zones.SetChannelFieldText("3", 0, 1, 47), 1);
    EXPECT_EQ(ScramblerCodes()[std::size_t(index)], 3);
}

TEST_F(ChannelSetterTest, EmergencyAndItsZoneChannel) {
    // These two bytes supply the zone and channel that the record receives when the emergency is
    // switched on for it.
    Emergency()[0] = 1;
    Emergency()[1] = 2;
    Emergency()[61] = 0xFD;  // emergency chosen per channel
    ASSERT_EQ(zones.SetChannelCheckField(0, 1, 49, true), 1);
    EXPECT_EQ(record[58], 1);
    EXPECT_EQ(record[59], 2);
    // Off again: Lone Worker and Activity Detection go off with it.
    WriteLe16(record, 60, std::uint16_t(ReadLe16(record, 60) & ~((1u << 3) | (1u << 5))));
    ASSERT_EQ(zones.SetChannelCheckField(0, 1, 49, false), 1);
    EXPECT_EQ(ReadLe16(record, 60) & 0x28, 0x28);

    struct Case {
        int field;
        std::string text;
        int result;
        std::uint8_t zoneByte;
        std::uint8_t channelByte;
    };
    MakeZone(3, Z::kKindConv);
    // Any subtype rules the zone out as a target. It is zone index 3, which is typed as 4 below.
    zones.SetZoneSubtype(3, 0);
    // The rows run on one record in turn. The first one is refused and keeps zone 1 but clears the
    // channel, and the second fills the channel in again for the rows that follow.
    for (const Case& test : {
             Case{50, "4", 0, 1, 0xFF},  // a subtype zone: refused, the channel cleared
             Case{51, "2", 1, 1, 2},
             Case{51, "50", 0, 1, 2},  // no such channel
             Case{50, "1", 1, 1, 2},   // the same zone keeps its channel
             Case{50, "", 1, 0xFF, 0xFF},
         }) {
        EXPECT_EQ(zones.SetChannelFieldText(test.text, 0, 1, test.field), test.result)
            << test.field << " " << test.text;
        EXPECT_EQ(record[58], test.zoneByte) << test.field << " " << test.text;
        EXPECT_EQ(record[59], test.channelByte) << test.field << " " << test.text;
    }
}

TEST_F(ChannelSetterTest, ImportTakesExportWords) {
    EXPECT_EQ(zones.ImportChannelFieldText("NA", 0, 1, 20), 1);
    EXPECT_EQ((ReadLe16(record, 62) >> 8) & 0xF, 1);
    EXPECT_EQ(zones.ImportChannelFieldText("WI", 0, 1, 20), 1);
    EXPECT_EQ((ReadLe16(record, 62) >> 8) & 0xF, 3);
    // A known word that this channel does not offer returns 1 and leaves the value alone, so an
    // import is not stopped by it. An unknown word returns 0.
    EXPECT_EQ(zones.ImportChannelFieldText("W5K", 0, 1, 20), 1);  // not a choice: kept
    EXPECT_EQ((ReadLe16(record, 62) >> 8) & 0xF, 3);
    EXPECT_EQ(zones.ImportChannelFieldText("QQ", 0, 1, 20), 0);
    EXPECT_EQ(zones.ImportChannelFieldText(Plan(9), 0, 1, 2), 1);
    EXPECT_EQ(ReadLe32(record, 4), 351256250u);
    EXPECT_EQ(zones.ImportChannelFieldText("Name", 0, 1, 13), 1);
    // No key is defined in this test, so the import refuses the number under the same rule as
    // typing.
    EXPECT_EQ(zones.ImportChannelFieldText("1", 0, 1, 41), 0);
    EXPECT_TRUE(Shown().empty());
}

// ---- Group IDs.

class GidSetterTest : public ZoneFieldFixture {};

TEST_F(GidSetterTest, TheFirstEncodeIdCreatesATrunkingZone) {
    // Field 2 is the Encode ID in byte 2 of the record. 300 is limited to 250, and the Decode ID
    // in byte 1 takes the limited value, not the typed one.
    EXPECT_EQ(zones.SetGidIdText("300", 5, 3, 2, true, nullptr), 1);
    ASSERT_EQ(zones.GetZoneKind(5), Z::kKindTrunk);
    const auto gid = Record(5, 3, Z::kGidRecordSize);
    EXPECT_EQ(gid[2], 250);  // clamped
    EXPECT_EQ(gid[1], 250);  // the Decode ID takes it
    ASSERT_EQ(zones.SetGidIdText("9", 5, 3, 2, true, nullptr), 1);
    EXPECT_EQ(gid[1], 250);  // a set Decode ID stays
    // Emptying field 3 is refused with -1, while emptying field 2 returns 0 and leaves the ID
    // unset in a record that stays.
    EXPECT_EQ(zones.SetGidIdText("", 5, 3, 3, true, nullptr), -1);
    EXPECT_EQ(zones.SetGidIdText("", 5, 3, 2, true, nullptr), 0);
    EXPECT_EQ(gid[2], 0xFF);
    // An empty first value creates nothing; a conventional zone takes no GID.
    EXPECT_EQ(zones.SetGidIdText("", 6, 0, 2, true, nullptr), 1);
    EXPECT_FALSE(zones.IsZonePresent(6));
    MakeZone(7, Z::kKindConv);
    EXPECT_EQ(zones.SetGidIdText("1", 7, 0, 2, true, nullptr), -1);
    // Index 250 would be a 251st group ID, which the zone does not take.
    EXPECT_EQ(zones.SetGidIdText("1", 5, 250, 2, true, nullptr), -1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(GidSetterTest, FieldsOfAGid) {
    ASSERT_EQ(zones.SetGidIdText("1", 0, 0, 2, false, nullptr), 1);
    const auto gid = Record(0, 0, Z::kGidRecordSize);
    // Leading spaces belong to the name and stay; trailing ones are dropped and the 14 bytes are
    // filled up with zeros.
    ASSERT_EQ(zones.SetGidFieldText("  AB  ", 0, 0, 4), 1);
    EXPECT_EQ(Text(gid, 4, 14), std::string("  AB") + std::string(10, '\0'));
    EXPECT_EQ(zones.SetGidFieldText("x", 0, 0, 5), 0);
    EXPECT_EQ(zones.SetGidFieldText("x", 128, 0, 4), -1);

    // The kind is given a number first, so that the change of kind can be seen to drop it: number
    // 4 belonged to kind '3' and means nothing under '1'.
    gid[19] = '3';
    WriteLe16(gid, 20, 4);
    ASSERT_EQ(zones.SetGidFieldValue(0, 0, 7, '1'), 1);
    EXPECT_EQ(ReadLe16(gid, 20), 0xFFFF);
    ASSERT_EQ(zones.SetGidCheckField(0, 0, 9, true), 1);
    EXPECT_EQ(ReadLe16(gid, 28) & 0x2, 0);
    // Field 5 is not a check box of a group ID, so this call changes nothing and returns 0; it is
    // set from a combo box further down.
    EXPECT_EQ(zones.SetGidCheckField(0, 0, 5, true), 0);
    ASSERT_EQ(zones.SetGidCheckField(0, 0, 11, true), 1);
    EXPECT_FALSE(Bit(ScanAddMap(), 0));

    // The step wraps from 16 to 1 with no scrambler entry set, unlike field 47 of a channel, which
    // steps over set entries and would stay where it is.
    ScramblerCodes()[0] = 16;
    ASSERT_EQ(zones.StepGidFieldValue(0, 0, 21, 1), 1);
    EXPECT_EQ(ScramblerCodes()[0], 1);
    EXPECT_EQ(zones.StepGidFieldValue(0, 0, 8, 1), 0);
    QComboBox combo;
    FillCombo(combo, {{"High", 1}, {"Low", 0}}, 1);
    ASSERT_EQ(CZoneFieldInput::SetGidFieldFromCombo(combo, 0, 0, 5), 1);
    EXPECT_EQ(ReadLe16(gid, 28) & 0x1, 0);
    EXPECT_EQ(CZoneFieldInput::SetGidFieldFromCombo(combo, 0, 0, 8), 0);
}

// ---- Zone headers.

class ZoneHeaderSetterTest : public ZoneFieldFixture {
protected:
    // Gives the 64 header bytes in place. The zone has to exist, since its position comes from the
    // zone table.
    std::span<std::uint8_t> Header(int zone) { return Image().subspan(TableEntry(zone), 64); }
};

TEST_F(ZoneHeaderSetterTest, BlockIdRanges) {
    MakeZone(0, Z::kKindTrunk);
    const auto header = Header(0);
    // An end needs a start to limit it, so it is refused as long as byte 34 is unset.
    EXPECT_EQ(zones.SetTrunkZoneFieldText("20", 0, 33), 0);  // no start yet
    struct Case {
        int field;
        std::string text;
        std::uint8_t start;
        std::uint8_t end;
    };
    // The rows build on one another and keep the start at or below the end. An end of 5 under a
    // start of 10 becomes 250, and so does the end of 30 once the start moves to 40. Emptying the
    // end clears the start too.
    for (const Case& test : {
             Case{32, "10", 10, 250},  // an unset end becomes 250
             Case{33, "20", 10, 20},
             Case{33, "5", 10, 250},  // an end below the start
             Case{33, "30", 10, 30},
             Case{32, "40", 40, 250},  // a start above the end
             Case{33, "", 0xFF, 0xFF},
         }) {
        ASSERT_EQ(zones.SetTrunkZoneFieldText(test.text, 0, test.field), 1)
            << test.field << " " << test.text;
        EXPECT_EQ(header[34], test.start) << test.field << " " << test.text;
        EXPECT_EQ(header[35], test.end) << test.field << " " << test.text;
    }
    ASSERT_EQ(zones.SetTrunkZoneFieldText("7", 0, 23), 1);
    // The byte after the ID is given a value so that emptying the ID can be seen to reset it,
    // together with the two low bits of byte 45.
    header[42] = '0';
    ASSERT_EQ(zones.SetTrunkZoneFieldText("", 0, 23), 1);
    EXPECT_EQ(header[41], 0xFF);
    EXPECT_EQ(header[42], 0xFF);
    EXPECT_EQ(header[45] & 0x3, 0x3);
}

TEST_F(ZoneHeaderSetterTest, TimersAndTheirOffText) {
    MakeZone(0, Z::kKindConv);
    const auto header = Header(0);
    // The off text, an empty text and 0 all switch the timer off. It is set to 5 before each
    // round, so that an entry without effect would be noticed.
    for (const std::string& off : {T(10029020), std::string(), std::string("0")}) {
        WriteLe16(header, 26, 5);
        ASSERT_EQ(zones.SetConvZoneFieldText(off, 0, 10), 1);
        EXPECT_EQ(ReadLe16(header, 26), 0xFFFF) << off;
    }
    // 10 is the largest value of this timer, so 42 is limited to it.
    ASSERT_EQ(zones.SetConvZoneFieldText("42", 0, 10), 1);
    EXPECT_EQ(ReadLe16(header, 26), 10);
    // Spinning up from the maximum reaches OFF, then 1.
    zones.StepConvZoneTimer(0, 10, 1);
    EXPECT_EQ(ReadLe16(header, 26), 0xFFFF);
    zones.StepConvZoneTimer(0, 10, 1);
    EXPECT_EQ(ReadLe16(header, 26), 1);
    // 100 / 15 is 6 whole steps and 6 * 15 = 90. One step down then moves by 15 as well, to 75.
    ASSERT_EQ(zones.SetConvZoneFieldText("100", 0, 9), 1);
    EXPECT_EQ(ReadLe16(header, 24), 90);  // cut down to steps of 15
    zones.StepConvZoneTimer(0, 9, -1);
    EXPECT_EQ(ReadLe16(header, 24), 75);
    EXPECT_EQ(zones.SetConvZoneFieldText("1", 3, 9), -1);
}

TEST_F(ZoneHeaderSetterTest, SignallingValuesAndCheckBoxes) {
    MakeZone(0, Z::kKindConv);
    // The value carries two things: its low four bits go to byte 5, and bit 16 sets the top bit of
    // byte 44. Without bit 16 the call returns 0.
    EXPECT_EQ(zones.SetConvZoneSignalling(0, 0x10002), 1);
    EXPECT_EQ(Header(0)[5] & 0xF, 2);
    EXPECT_NE(Header(0)[44] & 0x80, 0);
    EXPECT_EQ(zones.SetConvZoneSignalling(0, 2), 0);
    EXPECT_EQ(zones.SetConvZoneCheckField(0, 13, true), 1);
    EXPECT_EQ(Header(0)[44] & 0x40, 0);
    EXPECT_EQ(zones.SetConvZoneCheckField(0, 14, false), 0);
    // This setting is kept outside the header, in a bitmap with one bit for each zone, where a set
    // bit means unticked.
    EXPECT_TRUE(Bit(Common().subspan(Z::kZoneAddMap, 16), 0));
    EXPECT_EQ(zones.SetConvZoneCheckField(4, 13, true), -1);
}

TEST_F(ZoneHeaderSetterTest, DataZoneChannelByChannelType) {
    MakeChannels(1, {0, 1});
    MakeAnalog(1, 1);
    MakeZone(0, Z::kKindConv);
    // Channel 1 of zone 2 is NXDN: refused for the data channel, taken for the NXDN one.
    ASSERT_EQ(zones.SetConvZoneFieldText("2", 0, 1), 1);
    EXPECT_EQ(zones.SetConvZoneFieldText("1", 0, 2), 0);
    ASSERT_EQ(zones.SetConvZoneFieldText("2", 0, 2), 1);
    EXPECT_EQ(ReadLe16(Record(1, 1), 60) & (1u << 12), 0);  // marked as the data channel
    ASSERT_EQ(zones.SetConvZoneFieldText("2", 0, 3), 1);
    ASSERT_EQ(zones.SetConvZoneFieldText("1", 0, 4), 1);
    EXPECT_EQ(zones.SetConvZoneFieldText("2", 0, 4), 0);
    // The picker does not look at the type.
    QComboBox combo;
    // Only the typed entry looks at the channel type, so channel 1, refused above for the same
    // field, is stored here.
    FillCombo(combo, {{"1", 1}}, 0);
    EXPECT_EQ(CZoneFieldInput::SetConvZoneFieldFromCombo(combo, 0, 2), 1);
    EXPECT_EQ(Header(0)[21], 1);
    // A zone that cannot be a data zone is refused and its channel cleared.
    EXPECT_EQ(zones.SetConvZoneFieldText("9", 0, 1), 0);
    EXPECT_EQ(Header(0)[20], 2);
    EXPECT_EQ(Header(0)[21], 0xFF);
    EXPECT_EQ(zones.SetConvZoneFieldText(T(10029001), 0, 1), 1);
    EXPECT_EQ(Header(0)[20], 0xFF);
    // The home channel must exist in the zone itself.
    EXPECT_EQ(zones.SetConvZoneFieldText("1", 0, 5), 0);
    EXPECT_EQ(zones.SetConvZoneFieldText("2", 1, 5), 1);
    EXPECT_EQ(Common()[Z::kHomeChannelTable + 1], 2);
}

TEST_F(ZoneHeaderSetterTest, InsertingAChannelRenumbersTheLaterZones) {
    MakeChannels(3, {0});
    MakeChannels(5, {0});
    MakeZone(4, Z::kKindConv);
    // Zone 3 now owns records 1 and 2, so the first record of zone 5 moves from 2 to 3.
    MakeChannels(3, {1});
    EXPECT_EQ(ReadLe16(Header(3), 2), 1);
    EXPECT_EQ(ReadLe16(Header(5), 2), 3);
    EXPECT_EQ(ReadLe16(Header(4), 2), 0);  // a zone without records keeps its number
}

// ---- Repeaters.

class RepeaterSetterTest : public ZoneFieldFixture {
protected:
    // A repeater belongs to a trunking zone, so each test starts with one at index 2 that has no
    // repeaters yet.
    void SetUp() override {
        ZoneFieldFixture::SetUp();
        MakeZone(2, Z::kKindTrunk);
    }
    // Looks the record up again on each call, so it needs no renewal after repeaters have been
    // added or deleted.
    std::span<std::uint8_t> Repeater(int number) { return zones.GetRepeaterRecord(2, number); }
};

TEST_F(RepeaterSetterTest, TheReceiveFrequencyCreatesTheRepeater) {
    EXPECT_EQ(zones.SetRepeaterFrequencyText("351.2", 2, 4, 3, true, nullptr), 1);
    ASSERT_FALSE(Repeater(4).empty());
    EXPECT_EQ(ReadLe32(Repeater(4), 4), 351200000u);
    // The transmit frequency is set 5 MHz above the receive frequency: 351.2 gives 356.2. The four
    // low flag bits start out set, which is unticked.
    EXPECT_EQ(ReadLe32(Repeater(4), 8), 356200000u);
    EXPECT_EQ(Repeater(4)[12] & 0x0F, 0x0F);
    EXPECT_EQ(zones.SetRepeaterFrequencyText("351.2", 2, 5, 3, false, nullptr), 1);
    // A transmit entry changes only the transmit frequency and never creates a repeater.
    EXPECT_EQ(zones.SetRepeaterFrequencyText("351.25", 2, 5, 4, false, nullptr), 1);
    EXPECT_EQ(ReadLe32(Repeater(5), 8), 351250000u);
    EXPECT_EQ(zones.SetRepeaterFrequencyText("351.25", 2, 6, 4, false, nullptr), -1);
    EXPECT_EQ(zones.GetRepeaterCount(2), 2);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RepeaterSetterTest, EmptyingEitherFrequencyDeletesTheRepeater) {
    for (const int field : {3, 4}) {
        // The repeater is made anew in each round, because the round before has deleted it.
        // Emptying a frequency of one that does not exist gives -1.
        ASSERT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 2, 1, 3, false, nullptr), 1);
        EXPECT_EQ(zones.SetRepeaterFrequencyText("", 2, 1, field, false, nullptr), 0) << field;
        EXPECT_FALSE(zones.HasRepeater(2, 1)) << field;
    }
    EXPECT_EQ(zones.SetRepeaterFrequencyText("", 2, 1, 3, false, nullptr), -1);
}

TEST_F(RepeaterSetterTest, ATwentyFirstRepeaterIsRefusedSilently) {
    // Twenty is the most a zone holds. Messages are switched on for each entry, so the empty list
    // at the end proves that the refusal itself shows no box.
    for (int number = 0; number < 20; ++number) {
        ASSERT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 2, number, 3, true, nullptr), 1);
    }
    EXPECT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 2, 20, 3, true, nullptr), -1);
    EXPECT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 3, 0, 3, true, nullptr), -1);  // no zone
    EXPECT_EQ(zones.GetRepeaterCount(2), 20);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RepeaterSetterTest, FlagsAndZoneSettings) {
    ASSERT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 2, 0, 3, false, nullptr), 1);
    // The flag is active-low: ticking field 5 clears bit 0. The import takes the program's own
    // word for the state and answers an unknown one with -1.
    EXPECT_EQ(zones.SetRepeaterCheckField(2, 0, 5, true), 1);
    EXPECT_EQ(Repeater(0)[12] & 0x1, 0);
    EXPECT_EQ(zones.SetRepeaterCheckField(2, 9, 5, true), -1);
    EXPECT_EQ(zones.ImportRepeaterFieldText(T(10029012), 2, 0, 5), 1);
    EXPECT_EQ(Repeater(0)[12] & 0x1, 1);
    EXPECT_EQ(zones.ImportRepeaterFieldText("maybe", 2, 0, 5), -1);

    const auto header = Image().subspan(TableEntry(2), 64);
    // This setting has two values and is stored in bit 11 of word 46: 1 clears it, and one step up
    // sets it again.
    ASSERT_EQ(zones.SetRepeaterZoneFieldText("1", 2, 0), 1);
    EXPECT_EQ(ReadLe16(header, 46) & (1u << 11), 0);
    zones.StepRepeaterZoneField(2, 0, 1);
    EXPECT_NE(ReadLe16(header, 46) & (1u << 11), 0);
    // 20 is the highest number, so 25 is limited to it, and one step further wraps round to 1.
    ASSERT_EQ(zones.SetRepeaterZoneFieldText("25", 2, 1), 1);
    EXPECT_EQ(header[38], 20);
    zones.StepRepeaterZoneField(2, 1, 1);
    EXPECT_EQ(header[38], 1);
    // With no such zone this setter answers 0xFF, not the -1 that most of the others give.
    EXPECT_EQ(zones.SetRepeaterZoneFieldText("1", 4, 1), 0xFF);
}

// ---- Zone operations and the manager's state.

class ZoneOperationSetterTest : public ZoneFieldFixture {};

TEST_F(ZoneOperationSetterTest, KindScanListsAndState) {
    MakeZone(1, Z::kKindConv);
    // The answer is queued before the call that asks the question. With the last argument false
    // the change asks first and Cancel leaves the kind alone; with true it goes ahead with no
    // answer queued.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_EQ(zones.ChangeZoneKind(1, Z::kKindTrunk, false), 0);
    EXPECT_EQ(zones.GetZoneKind(1), Z::kKindConv);
    EXPECT_EQ(zones.ChangeZoneKind(1, Z::kKindTrunk, true), 1);
    EXPECT_EQ(zones.GetZoneKind(1), Z::kKindTrunk);

    // The kind passed in has to match the zone, which is trunking by now. The list is active-low:
    // adding entry 3 clears its bit.
    EXPECT_EQ(zones.SetZoneScanListEntry(1, Z::kKindConv, 3, true), -1);
    ASSERT_EQ(zones.SetZoneScanListEntry(1, Z::kKindTrunk, 3, true), 1);
    EXPECT_FALSE(Bit(ScanRow(1), 3));
    zones.SetZoneScanListEntry(1, Z::kKindTrunk, 3, false);
    EXPECT_TRUE(Bit(ScanRow(1), 3));

    EXPECT_EQ(zones.SetCurrentZoneType(0xFF), 0x31);
    // The subtype is taken when the type matches the current 0x31; 0xAA does not and gives 15.
    // With 0xFF the 7 is ignored and the current 2 comes back.
    EXPECT_EQ(zones.SetCurrentZoneSubtype(2, 0xAA), 15);
    EXPECT_EQ(zones.SetCurrentZoneSubtype(2, 0x31), 2);
    EXPECT_EQ(zones.SetCurrentZoneSubtype(7, 0xFF), 2);
    zones.SetEncryptionConf(true);
    EXPECT_TRUE(zones.GetEncryptionConf());

    // The starting value -1 is not a kind, so the checks show that the call writes it in both
    // cases: the zone's own kind, or kKindNone with an empty span when the zone does not exist.
    int kind = -1;
    EXPECT_FALSE(zones.GetZoneHeaderAndKind(1, kind).empty());
    EXPECT_EQ(kind, Z::kKindTrunk);
    EXPECT_TRUE(zones.GetZoneHeaderAndKind(9, kind).empty());
    EXPECT_EQ(kind, Z::kKindNone);
}

}  // namespace
