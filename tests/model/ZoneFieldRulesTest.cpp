/*
 * Checks the field rules of the zone manager: the text and value a field reports, the choices it
 * offers and the conditions that enable it. The tests build zones through the manager's own
 * setters, then often overwrite single bytes of a record, a zone header, a side table or a
 * settings block and ask again. The manager and the image are singletons shared with the fixture,
 * so a changed byte stays in force for the later checks of the same test. Return values matter as
 * much as texts, since -1 often tells a missing record from an empty text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/FullWidthText.h"
#include "model/ZoneFieldTestFixture.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;
using byteorder::WriteLe32;

namespace {

// Zones and channels are passed as zero-based indexes, while the number fields show them plus one:
// channel 4 reads "5".
class ChannelFieldTest : public ZoneFieldFixture {
protected:
    // The text starts as "stale", so a query that leaves its output untouched cannot pass a
    // comparison with an empty string.
    std::string Text(int zone, int channel, int field) {
        std::string text = "stale";
        zones.GetChannelFieldText(zone, channel, field, text);
        return text;
    }
    int Value(int zone, int channel, int field) {
        std::string text;
        return zones.GetChannelFieldText(zone, channel, field, text);
    }
    // The manager fills two parallel lists, and the size check catches one growing without the
    // other. Only the stored values are returned, in list order.
    std::vector<int> ChoiceValues(int field, int zone, int channel) {
        std::vector<int> numbers;
        std::vector<int> values;
        zones.GetChannelFieldChoices(field, numbers, values, zone, channel);
        EXPECT_EQ(numbers.size(), values.size());
        return values;
    }
};

TEST_F(ChannelFieldTest, TextsAndValuesOfAStoredChannel) {
    MakeChannels(0, {4});
    // The span is a view into the image, so the writes below change the stored channel itself.
    // Record returns an empty span for a channel that is not found, which the size assertion stops
    // before any write.
    const auto record = Record(0, 4);
    ASSERT_EQ(record.size(), Z::kConvRecordSize);
    std::fill_n(record.begin() + 20, 14, std::uint8_t{' '});  // the radio pads with spaces
    // Overwrites the first three of the fourteen spaces. Field 13 must then read "ABC" without the
    // eleven spaces that remain.
    std::copy_n("ABC", 3, record.begin() + 20);
    // All ones in the 32-bit word at offset 8 stands for no transmit frequency, which field 3
    // reports as its "none" text with the value 0.
    WriteLe32(record, 8, 0xFFFFFFFF);
    WriteLe16(record, 60, std::uint16_t(ModeWord(0, 4) | (1u << 10) | (1u << 6)));
    record[48] = 3;
    // Field 26 takes the digits low nibble first: 0xA1 gives 1 and A, 0xF2 gives 2, and the F
    // after it is not shown, which makes "1A2".
    record[49] = 0xA1;
    record[50] = 0xF2;
    record[58] = 0xFF;
    record[59] = 5;
    // Its entries of the side tables: the zone's only channel has global index 0.
    SetBit(ScanAddMap(), 0, false);
    KeyNumbers()[0] = 3;
    // One 32-bit entry serves two fields: the low half 0x0064 is the 100 of field 11, the high
    // half 0xFFFF is the value of field 12.
    SetRan(0, 0xFFFF0064);  // decode 100, encode none

    struct Case {
        int field;
        std::string text;
        int value;
    };
    // The rows pair the bytes set above with what must come back. Text and value can differ in
    // form: field 2 shows MHz with a code behind it, but its value is in Hz.
    for (const Case& test : {
             Case{0, "1", 1},
             Case{1, "5", 5},
             Case{2, "351.22500 (D05)", 351225000},
             Case{3, T(10029001), 0},
             Case{11, "100", 100},
             Case{12, T(10029001), 0xFFFF},
             Case{13, "ABC", 0},
             Case{14, T(10117012), 1},
             Case{26, "1A2", 3},
             Case{28, T(10029013), 1},  // a clear bit is on
             Case{29, T(10029013), 1},  // GID Scan: a set bit is on
             Case{41, "3", 3},
             Case{50, T(10029001), 0xFF},
             Case{51, "5", 5},
         }) {
        // The checks do not stop the loop, so the field number is streamed to tell which row
        // failed.
        EXPECT_EQ(Text(0, 4, test.field), test.text) << test.field;
        EXPECT_EQ(Value(0, 4, test.field), test.value) << test.field;
    }
    KeyNumbers()[0] = 17;  // outside 1-16
    EXPECT_EQ(Text(0, 4, 41), "");
}

TEST_F(ChannelFieldTest, AnAbsentChannelHasOnlyItsNumbers) {
    MakeChannels(0, {0});
    // The number is worked out from the argument, 7 + 1 = 8, so it needs no stored record. A field
    // that lives in the record gives -1 and clears the text instead.
    EXPECT_EQ(Text(0, 7, 1), "8");
    EXPECT_EQ(Value(0, 7, 13), -1);
    EXPECT_EQ(Text(0, 7, 13), "");
    // Zone 1 was never created, which gives the same answer as a missing channel in an existing
    // zone.
    EXPECT_EQ(Value(1, 0, 2), -1);
    EXPECT_FALSE(zones.IsChannelFieldEnabled(0, 7, 2));
    EXPECT_TRUE(zones.IsChannelFieldEnabled(0, 7, 1));
}

TEST_F(ChannelFieldTest, TransmitFrequencyGatesTheTransmitFields) {
    MakeChannels(0, {3});
    MakeAnalog(0, 3);
    DefineKey(0);
    // Field 14 depends on this byte as well as on the transmit frequency. It is set here and
    // turned to '0' at the end, where field 14 closes although the frequency is present.
    Feature()[138] = '1';
    const std::vector<int> transmitFields{10, 12, 14, 16, 18, 19, 21, 23, 24};
    // Removes the transmit frequency that MakeChannels stored along with the receive frequency.
    // The channel stays in place, so the closed fields below are not due to a missing record.
    WriteLe32(Record(0, 3), 8, 0xFFFFFFFF);
    for (const int field : transmitFields) {
        EXPECT_FALSE(zones.IsChannelFieldEnabled(0, 3, field)) << field;
    }
    EXPECT_EQ(Text(0, 3, 3), T(10029001));
    // With a transmit frequency the analog fields of an analog channel open up.
    MakeChannels(0, {3});
    // Field 3 is stored through the manager rather than as raw bytes. The assertion is fatal
    // because the enable checks after it mean nothing without a transmit frequency.
    ASSERT_EQ(zones.SetChannelFrequencyText(Plan(3), 0, 3, 3, false, nullptr), 1);
    EXPECT_TRUE(zones.IsChannelFieldEnabled(0, 3, 10));
    EXPECT_TRUE(zones.IsChannelFieldEnabled(0, 3, 14));
    EXPECT_TRUE(zones.IsChannelFieldEnabled(0, 3, 21));
    Feature()[138] = '0';
    EXPECT_FALSE(zones.IsChannelFieldEnabled(0, 3, 14));
}

TEST_F(ChannelFieldTest, EnableRulesByModeAndCallChannel) {
    // Index 14 is channel number 15, the number that IsCallChannelNumber accepts, while index 13
    // is an ordinary channel. Both are made the same way, so differing answers for one field, such
    // as 11 or 40, come from the channel number.
    MakeChannels(0, {13, 14});
    // Fields 40 and 41 need a defined key. This is the only one the test defines, so writing
    // 0xFFFF over the same word later (2 * 32 + 16 = 80) leaves none.
    DefineKey(2);
    struct Case {
        int channel;
        int field;
        bool enabled;
    };
    for (const Case& test : {
             Case{13, 11, true},
             Case{13, 12, true},
             Case{13, 40, true},
             Case{13, 41, true},
             Case{13, 17, true},
             Case{13, 9, false},
             Case{13, 28, true},
             Case{13, 4, false},
             Case{14, 11, false},
             Case{14, 12, false},
             Case{14, 40, false},
             Case{14, 17, false},
             Case{14, 5, true},
             Case{14, 7, true},
             Case{14, 36, false},
             Case{14, 49, false},
         }) {
        EXPECT_EQ(zones.IsChannelFieldEnabled(0, test.channel, test.field), test.enabled)
            << test.channel << " field " << test.field;
    }
    // Collective encryption or no key closes the encryption fields.
    Feature()[104] = '0';
    EXPECT_FALSE(zones.IsChannelFieldEnabled(0, 13, 40));
    // Set to '1' again so that the missing key alone has to close field 41.
    Feature()[104] = '1';
    byteorder::WriteLe16(memory.Sections().EncryptionKeyBlock, 2 * 32 + 16, 0xFFFF);
    EXPECT_FALSE(zones.IsChannelFieldEnabled(0, 13, 41));
    // An analog channel is never scanned by zone and has no RAN.
    MakeAnalog(0, 13);
    EXPECT_FALSE(zones.IsChannelFieldEnabled(0, 13, 28));
    EXPECT_TRUE(zones.IsChannelColumnForMode(0, 13, 11));
    EXPECT_FALSE(zones.IsChannelColumnForMode(0, 13, 9));
    EXPECT_TRUE(zones.IsChannelColumnForMode(0, 14, 9));
}

TEST_F(ChannelFieldTest, ChoiceListsFollowTheModelAndTheSettings) {
    MakeChannels(0, {2, 31});
    // The order of the entries is part of the expectation, as the lists are compared whole. Values
    // are either plain numbers or character codes such as '6', in the form the field stores.
    EXPECT_EQ(ChoiceValues(5, 0, 2), (std::vector<int>{0xFF, 0}));
    EXPECT_EQ(ChoiceValues(4, 0, 2), (std::vector<int>{0xFF, 1, 0}));
    EXPECT_EQ(ChoiceValues(17, 0, 2), (std::vector<int>{0xFF, '6'}));
    EXPECT_EQ(ChoiceValues(14, 0, 2), (std::vector<int>{1, 0}));
    EXPECT_EQ(ChoiceValues(14, 0, 31), (std::vector<int>{1}));
    EXPECT_EQ(Text(0, 31, 14), T(10029001));  // stored 1: the only entry
    EXPECT_EQ(ChoiceValues(23, 0, 2), (std::vector<int>{0xFF, '0', '1', '2', '3'}));
    // The value '2' in this settings byte adds the entry '4' to field 23, and it goes before '3',
    // so the list is not in numeric order.
    Feature()[65] = '2';
    EXPECT_EQ(ChoiceValues(23, 0, 2), (std::vector<int>{0xFF, '0', '1', '2', '4', '3'}));
    EXPECT_EQ(ChoiceValues(20, 0, 2), (std::vector<int>{3, 1}));
    EXPECT_EQ(ChoiceValues(12, 0, 2), std::vector<int>{});

    std::vector<std::string> texts;
    std::vector<int> values;
    // The return value is the number of entries, or -1 for the absent channel 9. The same vectors
    // are reused throughout, so the last comparison also shows that entries do not pile up between
    // calls.
    EXPECT_EQ(zones.GetChannelFieldChoiceTexts(6, texts, values, 0, 2), 2);
    EXPECT_EQ(values, (std::vector<int>{0, 3}));
    EXPECT_EQ(texts.front(), T(10029001));
    EXPECT_EQ(zones.GetChannelFieldChoiceTexts(7, texts, values, 0, 9), -1);
    EXPECT_EQ(zones.GetChannelFieldChoiceTexts(7, texts, values, 0, 2), 2);
    EXPECT_EQ(values, (std::vector<int>{0, 3}));
}

TEST_F(ChannelFieldTest, ExportWordsBothWays) {
    MakeChannels(0, {0});
    // Puts 1 into bits 8 to 11 of the word and keeps the other bits. Field 20 must then be
    // exported as "NA".
    WriteLe16(Record(0, 0), 62, std::uint16_t((ReadLe16(Record(0, 0), 62) & ~0x0F00) | 0x0100));
    std::string text;
    zones.GetChannelFieldExportText(0, 0, 20, text);
    EXPECT_EQ(text, "NA");
    zones.GetChannelFieldExportText(0, 0, 5, text);
    EXPECT_EQ(text, "NX");

    // A row gives the word, the direction (toText true turns an export word into the shown text),
    // whether a conversion is expected and the resulting string.
    struct Case {
        int field;
        std::string from;
        bool toText;
        bool converted;
        std::string to;
    };
    // The last two rows must come back unchanged: "XX" is no export word of field 20, and field 13
    // holds a free name, so a channel called "NA" keeps it.
    for (const Case& test : {
             Case{20, "W5K", true, true, T(10031063)},
             Case{15, "VN", true, true, T(10031070)},
             Case{8, T(10031064), false, true, "AN"},
             Case{20, "XX", true, false, "XX"},
             Case{13, "NA", true, false, "NA"},
         }) {
        // Works on a copy because the conversion rewrites its argument in place, and the source
        // word is still needed for the failure message.
        std::string converted = test.from;
        EXPECT_EQ(Z::ConvertExportWord(test.field, converted, test.toText), test.converted)
            << test.from;
        EXPECT_EQ(converted, test.to);
    }
}

TEST_F(ChannelFieldTest, IdKindChoicesNeedAUsableEntry) {
    std::vector<std::string> texts;
    std::vector<int> values;
    // Without usable list entries the list shrinks to its first entry 0xFF, so the caller still
    // has something to select.
    EXPECT_EQ(zones.GetIdKindChoices(texts, values), 1);
    EXPECT_EQ(values, std::vector<int>{0xFF});
    EXPECT_EQ(texts, std::vector<std::string>{T(10029020)});
    MakeIdLists();
    SetIdUsable(false, 1, false);  // set but inhibited
    // Group record 2 gets the ID 102 and an empty inhibit byte, which adds the choice '1'. The
    // inhibited unit record adds nothing, so the result has two entries, not three.
    SetIdUsable(true, 2);
    EXPECT_EQ(zones.GetIdKindChoices(texts, values), 2);
    EXPECT_EQ(values, (std::vector<int>{0xFF, '1'}));
}

TEST_F(ChannelFieldTest, CallAndChsChannelNumbers) {
    // These take channel numbers counted from one, unlike the zero-based indexes of the field
    // queries.
    EXPECT_TRUE(Z::IsCallChannelNumber(15));
    EXPECT_FALSE(Z::IsCallChannelNumber(14));
    EXPECT_TRUE(Z::IsChsChannelNumber(31));
    EXPECT_FALSE(Z::IsChsChannelNumber(30));
    EXPECT_TRUE(Z::IsChannelFieldAvailable(7));
    EXPECT_FALSE(Z::IsChannelFieldAvailable(3));
}

// ---- Zone, GID and repeater fields.

class ZoneHeaderFieldTest : public ZoneFieldFixture {
protected:
    std::string ConvText(int zone, int field) {
        std::string text;
        zones.GetConvZoneFieldText(zone, field, text);
        return text;
    }
    std::string TrunkText(int zone, int field) {
        std::string text;
        zones.GetTrunkZoneFieldText(zone, field, text);
        return text;
    }
    // The zone must exist, since its offset table entry is used as it stands. Take the span again
    // after an operation that could move the zone.
    std::span<std::uint8_t> Header(int zone) { return Image().subspan(TableEntry(zone), 64); }
};

TEST_F(ZoneHeaderFieldTest, ConventionalTexts) {
    MakeZone(1, Z::kKindConv);
    const auto header = Header(1);
    struct Case {
        int field;
        std::string text;
    };
    // The home channel lies in a table indexed by zone, outside the zone header. The digits 7 and
    // 3 differ so that a mix-up of the two sources would show.
    Common()[Z::kHomeChannelTable + 1] = 7;
    header[20] = 3;
    for (const Case& test : {
             Case{0, CFullWidthText::Convert("  2")}, Case{1, "3"}, Case{2, T(10029001)},
             Case{5, "7"}, Case{7, T(10034501)}, Case{9, "60"}, Case{10, T(10029020)},
             Case{13, T(10029014)},  // a new zone's BCL Override is off
             Case{14, T(10029013)},  // and it is in the zone-add list
         }) {
        EXPECT_EQ(ConvText(1, test.field), test.text) << test.field;
    }
    // 600 lies outside this model's TOT range: no text, the value is still told.
    WriteLe16(header, 24, 600);
    std::string text;
    EXPECT_EQ(zones.GetConvZoneFieldText(1, 9, text), 600);
    EXPECT_EQ(text, "");
    // 600 is the upper limit of the clamp, so it stays while 900 is brought down to it, even
    // though 600 itself has no text here.
    zones.ClampZoneTot(1);
    EXPECT_EQ(ReadLe16(header, 24), 600);
    WriteLe16(header, 24, 900);
    zones.ClampZoneTot(1);
    EXPECT_EQ(ReadLe16(header, 24), 600);
    // An absent zone and a zone of the other kind both give -1.
    EXPECT_EQ(zones.GetConvZoneFieldText(0, 9, text), -1);
    MakeZone(2, Z::kKindTrunk);
    EXPECT_EQ(zones.GetConvZoneFieldText(2, 9, text), -1);
}

TEST_F(ZoneHeaderFieldTest, ScanModeChoosesZoneAddOrScanList) {
    MakeZone(0, Z::kKindConv);
    MakeZone(1, Z::kKindTrunk);
    struct Case {
        std::uint8_t scanMode;
        bool zoneAdd;
        bool scanList;
    };
    // Both zone kinds read the same scan mode byte. The order of the rows matters: the loop ends
    // with '2', and the scan list checks after it rely on that mode.
    for (const Case& test : {Case{'1', true, false}, Case{'2', false, true}}) {
        memory.Sections().ScanBlock[12] = test.scanMode;
        EXPECT_EQ(zones.IsConvZoneFieldEnabled(0, 14), test.zoneAdd);
        EXPECT_EQ(zones.IsConvZoneFieldEnabled(0, 15), test.scanList);
        EXPECT_EQ(zones.IsTrunkZoneFieldEnabled(1, 12), test.zoneAdd);
        EXPECT_EQ(zones.IsTrunkZoneFieldEnabled(1, 13), test.scanList);
    }
    // The table needs the scan list on (bit 5 clear); a subtype closes all of them.
    EXPECT_FALSE(zones.IsConvZoneFieldEnabled(0, 16));
    Header(0)[44] &= ~0x20;
    EXPECT_TRUE(zones.IsConvZoneFieldEnabled(0, 16));
    zones.SetZoneSubtype(0, 1);
    EXPECT_FALSE(zones.IsConvZoneFieldEnabled(0, 15));
    EXPECT_FALSE(zones.IsConvZoneFieldEnabled(0, 8));
    EXPECT_FALSE(zones.IsConvZoneFieldEnabled(5, 0));
}

TEST_F(ZoneHeaderFieldTest, TrunkingFixAndBlockIdEnables) {
    MakeZone(0, Z::kKindTrunk);
    // Before field 22 has a value these fields are closed. Setting it to 12 opens 24 and 26.
    for (const int field : {24, 26, 28}) {
        EXPECT_FALSE(zones.IsTrunkZoneFieldEnabled(0, field)) << field;
    }
    ASSERT_EQ(zones.SetTrunkZoneFieldText("12", 0, 22), 1);
    EXPECT_TRUE(zones.IsTrunkZoneFieldEnabled(0, 24));
    EXPECT_TRUE(zones.IsTrunkZoneFieldEnabled(0, 26));
    EXPECT_FALSE(zones.IsTrunkZoneFieldEnabled(0, 28));  // not on a portable radio
    EXPECT_EQ(TrunkText(0, 22), "12");
    EXPECT_FALSE(zones.IsTrunkZoneFieldEnabled(0, 33));
    Header(0)[34] = 5;
    EXPECT_TRUE(zones.IsTrunkZoneFieldEnabled(0, 33));
    EXPECT_FALSE(Z::IsTrunkZoneFieldAvailable(28));
    EXPECT_FALSE(Z::IsTrunkZoneFieldAvailable(11));
    EXPECT_EQ(TrunkText(0, 7), "60");
    EXPECT_EQ(TrunkText(0, 2), T(10031050));
}

TEST_F(ZoneHeaderFieldTest, SignallingTypes) {
    MakeZone(0, Z::kKindConv);
    MakeZone(1, Z::kKindTrunk);
    // A new zone has its signalling flag set over the type "none".
    std::string text;
    // The value combines the flag 0x10000 with the type in the low bits: 0x1000F is the flag over
    // type 15. Storing plain 15 clears the flag, and the text changes with it.
    EXPECT_EQ(zones.GetConvZoneSignallingText(0, text), 0x1000F);
    EXPECT_EQ(text, T(10030071));
    EXPECT_TRUE(zones.IsConvSignalling1000F(0));
    EXPECT_EQ(zones.SetConvZoneSignalling(0, 15), 1);
    EXPECT_EQ(zones.GetConvZoneSignallingText(0, text), 15);
    EXPECT_EQ(text, T(10030072));
    EXPECT_TRUE(zones.IsConvSignallingNone(0));
    EXPECT_EQ(zones.SetConvZoneSignalling(0, 0x1000F), 1);
    // A subtype empties the text, but the stored value is still returned.
    zones.SetZoneSubtype(0, 2);
    EXPECT_EQ(zones.GetConvZoneSignallingText(0, text), 0x1000F);
    EXPECT_EQ(text, "");
    // The two queries differ for an absent zone: -1 for the conventional one, 0 for the trunked
    // one.
    EXPECT_EQ(zones.GetConvZoneSignallingText(3, text), -1);
    EXPECT_EQ(zones.GetTrunkZoneSignallingText(3, text), 0);
    EXPECT_EQ(zones.SetTrunkZoneSignalling(1, 0x10002), 0);
    EXPECT_EQ(zones.SetTrunkZoneSignalling(1, 0x1000F), 1);
    EXPECT_TRUE(zones.IsTrunkSignalling1000F(1));
    EXPECT_FALSE(zones.IsTrunkSignalling1000F(0));

    // One zone type on this model: the plain conventional zone.
    EXPECT_EQ(zones.GetZoneTypeText(5, text), 0x0F31);
    EXPECT_EQ(text, T(10030050));
    EXPECT_EQ(zones.GetZoneTypeText(1, text), 0x0FAA);
    EXPECT_EQ(text, "");
}

class GidFieldTest : public ZoneFieldFixture {
protected:
    // Storing an ID creates zone 2 and its record 0. If that fails, the fatal assertion in SetUp
    // keeps the test body from running, so no test uses an empty record view.
    void SetUp() override {
        ZoneFieldFixture::SetUp();
        ASSERT_EQ(zones.SetGidIdText("7", 2, 0, 2, false, nullptr), 1);
        gid = Record(2, 0, Z::kGidRecordSize);
    }
    std::string Text(int field) {
        std::string text;
        zones.GetGidFieldText(2, 0, field, text);
        return text;
    }
    std::vector<int> ChoiceValues(int field) {
        std::vector<int> numbers;
        std::vector<int> values;
        zones.GetGidFieldChoices(field, numbers, values, 2);
        return values;
    }
    // A view of record 0 of zone 2, which would go stale if bytes were inserted or removed in
    // front of it.
    std::span<std::uint8_t> gid;
};

TEST_F(GidFieldTest, TranspondFollowsTheOptionSignalling) {
    gid[18] = '0';
    WriteLe16(gid, 28, std::uint16_t(ReadLe16(gid, 28) & ~(1u << 3)));
    EXPECT_EQ(Text(12), T(10029012));
    EXPECT_FALSE(zones.IsGidFieldEnabled(2, 0, 12));
    // The bit cleared above is not touched again, yet the text changes: with '0' in byte 18 the
    // field reads "No" whatever the bit says, and with 0xFF the bit shows through.
    gid[18] = 0xFF;
    EXPECT_EQ(Text(12), T(10029011));
    EXPECT_TRUE(zones.IsGidFieldEnabled(2, 0, 12));
    gid[2] = 0xFF;  // no Encode ID
    EXPECT_FALSE(zones.IsGidFieldEnabled(2, 0, 12));
    EXPECT_EQ(zones.GetGidSetFlags(2, 0), 1);
    EXPECT_EQ(zones.GetGidSetFlags(2, 1), -1);
    EXPECT_FALSE(zones.IsGidFieldEnabled(2, 0, 10));  // Horn Alert: never on a portable radio
}

TEST_F(GidFieldTest, TextsOfTheRecord) {
    EXPECT_EQ(Text(0), "3");
    EXPECT_EQ(Text(1), "1");
    // SetUp stored "7" in field 2 only, and field 3 reads "7" as well: setting the one ID filled
    // both.
    EXPECT_EQ(Text(2), "7");
    EXPECT_EQ(Text(3), "7");
    EXPECT_EQ(Text(4), "    GR   1");
    std::string text;
    EXPECT_EQ(zones.GetGidFieldText(2, 9, 4, text), -1);
}

TEST_F(GidFieldTest, PttIdChoicesFollowTheSettings) {
    // A new zone has its signalling flag set; the type "none" drops the list and code 5.
    EXPECT_EQ(ChoiceValues(7), (std::vector<int>{0xFF, '0', '1', '2', '3'}));
    EXPECT_EQ(ChoiceValues(6), (std::vector<int>{0xFF, '0', '5'}));
    // Type 15 without the flag removes '3' from field 7 and '5' from field 6.
    zones.SetTrunkZoneSignalling(2, 15);
    EXPECT_EQ(ChoiceValues(7), (std::vector<int>{0xFF, '0', '1', '2'}));
    EXPECT_EQ(ChoiceValues(6), (std::vector<int>{0xFF, '0'}));
    Feature()[65] = '2';
    EXPECT_EQ(ChoiceValues(7), (std::vector<int>{0xFF, '4'}));
    std::vector<std::string> texts;
    std::vector<int> values;
    // Leaves the setting that cut the list to two entries, so the four texts match the list 0xFF,
    // '0', '1', '2' seen above.
    Feature()[65] = '0';
    EXPECT_EQ(zones.GetGidFieldChoiceTexts(texts, values, 2), 4);
    EXPECT_EQ(texts.back(), T(10031057));
}

TEST_F(ZoneHeaderFieldTest, RepeaterTexts) {
    MakeZone(0, Z::kKindTrunk);
    std::string text;
    EXPECT_EQ(zones.GetRepeaterFieldText(0, 0, 0, text), 0);  // a new zone has bit 11 set
    EXPECT_EQ(text, "0");
    // With bit 11 clear the first repeater is numbered 1 instead of 0.
    WriteLe16(Header(0), 46, std::uint16_t(ReadLe16(Header(0), 46) & ~(1u << 11)));
    EXPECT_EQ(zones.GetRepeaterFieldText(0, 0, 0, text), 1);
    EXPECT_EQ(text, "1");
    EXPECT_EQ(zones.GetRepeaterFieldText(0, 0, 1, text), 1);
    EXPECT_EQ(zones.GetRepeaterFieldText(0, 4, 3, text), -1);
    // Storing a frequency creates repeater 4, which answered -1 just before. Its number is then 4
    // + 1 = 5.
    ASSERT_EQ(zones.SetRepeaterFrequencyText(Plan(0), 0, 4, 3, false, nullptr), 1);
    EXPECT_EQ(zones.GetRepeaterFieldText(0, 4, 2, text), 5);
    zones.GetRepeaterFieldText(0, 4, 3, text);
    EXPECT_EQ(text, "351.200000");
    EXPECT_EQ(zones.GetRepeaterFieldText(0, 4, 5, text), 0);  // telephone bit set: "No"
    EXPECT_EQ(text, T(10029012));
    EXPECT_EQ(zones.GetRepeaterFieldText(5, 0, 0, text), -1);
    EXPECT_FALSE(Z::IsRepeaterFieldAvailable(8));
    EXPECT_FALSE(Z::IsRepeaterFieldAvailable(9));
}

}  // namespace
