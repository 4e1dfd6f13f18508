/*
 * Tests the fields of Lumarion zones and their ID records as the screens use them: text in, text
 * out, stepping, check boxes, choices, and the export and import words. Most tests start by typing
 * an ID number, which creates the zone and record that the following calls work on. Results are
 * then compared with the header, the 32-byte record, or side tables shared by the channels and
 * records of different zones. Flags are stored inverted, so a ticked box is a clear bit. Refusals
 * are checked both by result code and by the number of message boxes.
 */
#include <gtest/gtest.h>

#include <QComboBox>

#include <array>
#include <string>
#include <vector>

#include "core/Language.h"
#include "model/ZoneFixture.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "views/zones/LuZoneFieldInput.h"

using byteorder::ReadLe16;
using byteorder::WriteLe16;

namespace {

// The Lumarion zone and ID screens' back end on a fresh image with the shipped texts.
class LuRecordsTest : public ZoneFixture {
protected:
    using L = CLuZoneManage;

    // Unlike the list tests, no zone is made here, so each test decides how its first zone comes
    // about.
    void SetUp() override { test_objects::LoadShippedLanguage(); }

    using ZoneFixture::Text;
    // Without the using-declaration above, this overload would hide the fixture's Text, which
    // reads characters from image bytes.
    static std::string Text(int number) { return CLanguage::Instance().GetText(number); }
    std::size_t MessagesShown() const { return test_objects::Modal().Shown().size(); }
    // Needs at least one shown box, so callers assert the message count first.
    QString LastMessage() const { return test_objects::Modal().Shown().back().text; }

    std::span<std::uint8_t> Header(int zone) { return zones.GetLuZoneHeader(zone); }
    std::span<std::uint8_t> IdRecord(int zone, int record) { return Record(zone, record, 32); }

    // Types with messages on, as a screen would. The by-value text gives the setter a string it
    // may change.
    int TypeId(int zone, int record, std::string text) {
        return zones.SetIdNumberText(text, zone, record, L::kIdFieldNumber, true, nullptr);
    }

    // A unit ID list at 0x7D00 of count records; the listed ones (0-based) hold an ID.
    void MakeUnitList(int count, std::initializer_list<int> withId) {
        byteorder::WriteLe32(memory.Sections().IdListDirectory, CMemory::kUnitListOffsetField,
                             0x7D00);
        WriteLe16(memory.Sections().IdListDirectory, CMemory::kUnitListCountField,
                  std::uint16_t(count));
        // Runs after the offset and count are in the directory, since the pointers are derived
        // from them.
        memory.SetIdListPointers();
        for (const int index : withId) {
            // Unit records are 32 bytes with the ID at +18. Index 2, for example, gets ID 102, and
            // units not listed stay without one.
            WriteLe16(Image(), 0x7D00 + 32 * std::size_t(index) + 18, std::uint16_t(100 + index));
        }
    }
    // Two full conventional zones and a Lumarion zone 2 of that many records with four
    // failsoft entries.
    void FillHeapUpToZone2(int luRecords) {
        MakeFilledZone(0, Z::kKindConv, 100);
        MakeFilledZone(1, Z::kKindConv, 100);
        MakeFilledZone(2, Z::kKindLu, luRecords);
        // The failsoft entries put 16 bytes of lists behind the records, so a failed insertion
        // elsewhere can be shown to leave them alone.
        for (int entry = 0; entry < 4; ++entry) {
            ASSERT_EQ(zones.InsertFailsoftEntry(2, entry), 1);
        }
    }
    // Encryption key index (0-15) defined.
    void DefineKey(int index) {
        // Keys are 32 bytes apart, and a value in the word at +16 makes one count as defined. The
        // index is from 0, while the fields show and store key numbers from 1.
        WriteLe16(memory.Sections().EncryptionKeyBlock, 32 * std::size_t(index) + 16, 0x1234);
    }
};

// Typing one number must fill both a whole zone header and a record with defaults, so the bytes of
// both are spelled out here.
TEST_F(LuRecordsTest, TheFirstIdNumberCreatesTheZoneAndItsRecord) {
    ASSERT_EQ(TypeId(4, 0, "1234"), 1);
    ASSERT_TRUE(zones.IsLuZone(4));
    const auto header = Header(4);
    EXPECT_EQ(header[0], 5);
    EXPECT_EQ(header[1], 0xDD);
    EXPECT_EQ(header[4], 1);
    // The default name is the zone number from 1, padded on the left to three characters and
    // filled with zeros to 14 bytes.
    EXPECT_EQ(Text(header, 6, 14), std::string("  5") + std::string(11, '\0'));
    EXPECT_EQ(ReadLe16(header, 24), 60);
    EXPECT_EQ(ReadLe16(header, 40), 10);
    // The two hunt entries start with their own numbers 1 and 2, and with their other fields
    // unset.
    EXPECT_EQ(header[52], 1);
    EXPECT_EQ(header[56], 2);
    EXPECT_EQ(header[53], 0xFF);
    EXPECT_EQ(ReadLe16(header, 58), 0xFFFF);

    const auto record = IdRecord(4, 0);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(record[1], '0');
    EXPECT_EQ(ReadLe16(record, 2), 1234);
    // The default record name ends in the record number from 1, again filled up to 14 bytes.
    EXPECT_EQ(Text(record, 4, 14), "    GR   1" + std::string(4, '\0'));
    EXPECT_EQ(record[19], 0xFF);
    EXPECT_EQ(ReadLe16(record, 20), 0xFFFF);
    EXPECT_TRUE(test_objects::Modal().Shown().empty());

    std::string text;
    EXPECT_EQ(zones.GetZoneFieldText(4, L::kZoneFieldName, text), 0);
    EXPECT_EQ(text, "  5");
}

TEST_F(LuRecordsTest, IdNumberTexts) {
    const std::string all = Text(L::kIdAllText);
    ASSERT_FALSE(all.empty());
    struct Case {
        std::string typed;
        int stored;
        std::string shown;
    };
    // Numbers above the limit are clamped, so 70000 is stored as 65519. ID 0 means all and is
    // shown as that word; typing its first letter is enough to get it.
    const std::vector<Case> cases{
        {"100", 100, "100"}, {"70000", 65519, "65519"}, {"0", 0, all}, {all.substr(0, 1), 0, all},
        {all, 0, all},
    };
    for (const Case& test : cases) {
        // The first pass creates zone 0 and its record; the later ones overwrite the number in the
        // same record.
        ASSERT_EQ(TypeId(0, 3, test.typed), 1) << test.typed;
        EXPECT_EQ(ReadLe16(IdRecord(0, 3), 2), test.stored) << test.typed;
        std::string shown;
        EXPECT_EQ(zones.GetIdFieldText(0, 3, L::kIdFieldNumber, shown), test.stored);
        EXPECT_EQ(shown, test.shown) << test.typed;
    }
}

TEST_F(LuRecordsTest, RecordsStaySortedAndAnEmptyNumberDeletesNothing) {
    ASSERT_EQ(TypeId(2, 7, "70"), 1);
    ASSERT_EQ(TypeId(2, 2, "20"), 1);
    ASSERT_EQ(TypeId(2, 4, "40"), 1);
    // Records were typed as 7, 2 and 4 but lie sorted by number. Each starts with its number from
    // 1, so the expected bytes are 3, 5 and 8.
    const std::size_t first = zones.GetZoneStartOffset(2) + 64;
    EXPECT_EQ(Image()[first], 3);
    EXPECT_EQ(Image()[first + 32], 5);
    EXPECT_EQ(Image()[first + 64], 8);
    EXPECT_EQ(zones.GetLuRecordCount(2), 3);

    // Clearing a record's number is refused and the record stays; an empty text for a record or
    // a zone that does not exist makes nothing.
    EXPECT_EQ(TypeId(2, 4, ""), -1);
    EXPECT_EQ(zones.GetLuRecordCount(2), 3);
    EXPECT_EQ(ReadLe16(IdRecord(2, 4), 2), 40);
    // An empty text where no record exists is accepted with 1, because there is nothing to refuse
    // or create.
    EXPECT_EQ(TypeId(2, 9, ""), 1);
    EXPECT_EQ(TypeId(6, 0, ""), 1);
    EXPECT_FALSE(zones.IsZonePresent(6));
    EXPECT_EQ(zones.GetLuRecordCount(2), 3);

    // Only Lumarion zones take ID numbers, and only for records and zones that exist.
    MakeZone(3, Z::kKindConv, {0});
    EXPECT_EQ(TypeId(3, 1, "5"), -1);
    EXPECT_EQ(zones.GetConvChannelCount(3), 1);
    // Zone indexes end at 127, so 128 is out of range; record index 250 is refused likewise.
    EXPECT_EQ(TypeId(128, 0, "5"), -1);
    EXPECT_EQ(TypeId(0, 250, "5"), -1);
    std::string text = "5";
    // This setter takes the number field alone; a name has to come in through another path.
    EXPECT_EQ(zones.SetIdNumberText(text, 0, 0, L::kIdFieldName, true, nullptr), -1);
}

TEST_F(LuRecordsTest, ANewZoneWithoutRoomForItsRecordGoesAgain) {
    // 16 bytes stay free: room for a zone header but not for a record.
    FillHeapUpToZone2(93);
    // The 64-byte header would fit and leave 16 bytes, which is less than the 32 a record needs.
    // The failure therefore comes after the zone was made.
    ASSERT_EQ(zones.GetFreeHeapSize(), 80u);

    EXPECT_EQ(TypeId(5, 0, "77"), -1);
    EXPECT_FALSE(zones.IsZonePresent(5));
    // The free space is back to its old value, so the half-made zone was taken out again and its
    // header given back.
    EXPECT_EQ(zones.GetFreeHeapSize(), 80u);
    ASSERT_EQ(MessagesShown(), 1u);
    EXPECT_EQ(LastMessage(), CLanguage::Instance().GetUiText(Z::kNoSpaceText));
    // The lists of the full zone are untouched.
    EXPECT_EQ(zones.GetNumberListSize(2), 16u);
}

TEST_F(LuRecordsTest, WithMessagesOffAFullHeapRefusesANewZoneSilently) {
    // 16 bytes stay free in all: not even room for a zone header.
    FillHeapUpToZone2(95);
    // Two more records than in the test above use 64 of its 80 free bytes, so creation fails
    // already at the header.
    ASSERT_EQ(zones.GetFreeHeapSize(), 16u);

    std::string text = "77";
    // Calls the setter directly because TypeId has messages switched on.
    EXPECT_EQ(zones.SetIdNumberText(text, 5, 0, L::kIdFieldNumber, false, nullptr), -1);
    EXPECT_FALSE(zones.IsZonePresent(5));
    EXPECT_EQ(MessagesShown(), 0u);
    // The screens still hear about it.
    EXPECT_EQ(TypeId(5, 0, "77"), -1);
    ASSERT_EQ(MessagesShown(), 1u);
    EXPECT_EQ(LastMessage(), CLanguage::Instance().GetUiText(Z::kNoSpaceText));
}

TEST_F(LuRecordsTest, ZoneFieldTexts) {
    ASSERT_EQ(TypeId(0, 0, "1"), 1);
    // The second record gives the home record and the ID references a number 2 to point at.
    ASSERT_EQ(TypeId(0, 1, "2"), 1);
    const std::string off = Text(L::kLuOffText);
    const std::string none = Text(L::kLuNoneText);
    struct Case {
        int field;
        std::string typed;
        int result;
        std::string shown;
    };
    // The rows run in order on one zone and some build on the one before: home record 9 does not
    // exist, so the 2 stays. The time-out is cut down to a multiple of 15 between 15 and 1200, so
    // 100 becomes 90. Pre-alert stops at 10 and treats 0 as off, and names lose trailing spaces
    // and are cut to 14 characters.
    const std::vector<Case> cases{
        {L::kZoneFieldName, "Dispatch   ", 1, "Dispatch"},
        {L::kZoneFieldName, "   ", 1, ""},
        {L::kZoneFieldName, "A very long zone name", 1, "A very long zo"},
        {L::kZoneFieldTot, "100", 1, "90"},
        {L::kZoneFieldTot, "2000", 1, "1200"},
        {L::kZoneFieldTot, "1", 1, "15"},
        {L::kZoneFieldTotPreAlert, "11", 1, "10"},
        {L::kZoneFieldTotPreAlert, "0", 1, off},
        {L::kZoneFieldTotPreAlert, "4", 1, "4"},
        {L::kZoneFieldTotPreAlert, off, 1, off},
        {L::kZoneFieldHuntWait, "300", 1, "255"},
        {L::kZoneFieldHuntWait, "", 1, off},
        {L::kZoneFieldResideTime, "0", 1, "1"},
        {L::kZoneFieldHomeRecord, "2", 1, "2"},
        {L::kZoneFieldHomeRecord, "9", 0, "2"},
        {L::kZoneFieldHomeRecord, none, 1, none},
        {20, "1", 1, "1"},
        {23, "2", 1, "2"},
        {21, "3", 0, none},
        {20, "", 1, none},
    };
    for (const Case& test : cases) {
        std::string text = test.typed;
        EXPECT_EQ(zones.SetZoneFieldText(text, 0, test.field), test.result)
            << test.field << " " << test.typed;
        std::string shown;
        zones.GetZoneFieldText(0, test.field, shown);
        EXPECT_EQ(shown, test.shown) << test.field << " " << test.typed;
    }
    // The four ID references keep their odd byte order: fields 20-23 at +34, +36, +35, +37.
    const auto header = Header(0);
    // Field 20 was set to 1 and then emptied by the last row, while field 23 still holds record 2.
    EXPECT_EQ(header[34], 0xFF);
    EXPECT_EQ(header[37], 2);
    // The home record is kept in the common table, one byte per zone, and not in the zone header.
    // The none row cleared it.
    EXPECT_EQ(Common()[Z::kHomeChannelTable + 0], 0xFF);

    std::string text = "5";
    EXPECT_EQ(zones.SetZoneFieldText(text, 1, L::kZoneFieldTot), -1);
    EXPECT_EQ(zones.GetZoneFieldText(1, L::kZoneFieldTot, text), -1);
}

TEST_F(LuRecordsTest, ZoneFieldStepsAndSwitches) {
    ASSERT_EQ(TypeId(0, 0, "1"), 1);
    const auto header = Header(0);
    struct Case {
        int field;
        std::size_t offset;
        std::uint16_t from;
        int delta;
        std::uint16_t to;
    };
    // Each step wraps at the ends of its range. The time-out moves by 15, so 1200 goes up to 15.
    // For the pre-alert, off (0xFFFF) lies between 10 and 1, so stepping passes through it in both
    // directions.
    const std::array<Case, 7> cases{{
        {L::kZoneFieldTot, 24, 1200, 1, 15},
        {L::kZoneFieldTot, 24, 15, -1, 1200},
        {L::kZoneFieldTot, 24, 60, 1, 75},
        {L::kZoneFieldTotPreAlert, 26, 10, 1, 0xFFFF},
        {L::kZoneFieldTotPreAlert, 26, 0xFFFF, 1, 1},
        {L::kZoneFieldTotPreAlert, 26, 1, -1, 0xFFFF},
        {L::kZoneFieldHuntWait, 38, 0xFFFF, -1, 255},
    }};
    for (const Case& test : cases) {
        // Writing the start value directly keeps the setter's clamping out of the step being
        // tested.
        WriteLe16(header, test.offset, test.from);
        EXPECT_EQ(zones.StepZoneFieldValue(0, test.field, test.delta), 1);
        EXPECT_EQ(ReadLe16(header, test.offset), test.to) << test.field << " from " << test.from;
    }

    // Check boxes store 0 for ticked: the zone's bit of the zone-add map, bit 2 of word +60.
    EXPECT_EQ(zones.SetZoneCheckField(0, L::kZoneFieldZoneAdd, false), 0);
    EXPECT_TRUE(Bit(Common().subspan(Z::kZoneAddMap, 16), 0));
    EXPECT_EQ(zones.SetZoneCheckField(0, L::kZoneFieldZoneAdd, true), 1);
    EXPECT_FALSE(Bit(Common().subspan(Z::kZoneAddMap, 16), 0));
    WriteLe16(header, 60, 0xFFFF);
    EXPECT_EQ(zones.SetZoneCheckField(0, L::kZoneFieldScanList, true), 1);
    // 0xFFFB is the word with bit 2 alone cleared; unticking restores 0xFFFF without touching the
    // other bits.
    EXPECT_EQ(ReadLe16(header, 60), 0xFFFB);
    std::string text;
    EXPECT_EQ(zones.GetZoneFieldText(0, L::kZoneFieldScanList, text), 1);
    EXPECT_EQ(zones.SetZoneCheckField(0, L::kZoneFieldScanList, false), 0);
    EXPECT_EQ(ReadLe16(header, 60), 0xFFFF);

    // Transmit power is bit 0 of word +60, chosen from its two choices.
    std::vector<int> texts;
    std::vector<int> values;
    ASSERT_EQ(L::GetZoneFieldChoices(L::kZoneFieldTxPower, texts, values), 2);
    QComboBox combo;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each value travels as item data, so the visible text may be anything; here it is just
        // the text number.
        combo.addItem(QString::number(texts[i]), values[i]);
    }
    combo.setCurrentIndex(1);
    EXPECT_EQ(CLuZoneFieldInput::SetZoneFieldFromCombo(combo, 0, L::kZoneFieldTxPower), 1);
    // The second choice is low power, a clear bit 0, hence 0xFFFE.
    EXPECT_EQ(ReadLe16(header, 60), 0xFFFE);
    EXPECT_EQ(zones.GetZoneFieldText(0, L::kZoneFieldTxPower, text), 0);
    EXPECT_EQ(text, Text(L::kTxPowerLowText));

    for (int field : {7, 11, 12}) {
        EXPECT_FALSE(L::IsZoneFieldAvailable(field)) << field;
    }
    EXPECT_TRUE(L::IsZoneFieldAvailable(9));
    EXPECT_EQ(zones.StepZoneFieldValue(1, L::kZoneFieldTot, 1), -1);
}

TEST_F(LuRecordsTest, IdListKindOffersTheUnitListOnlyWhileItHasAUsableEntry) {
    ASSERT_EQ(TypeId(0, 0, "1"), 1);
    std::vector<int> texts;
    std::vector<int> values;
    // Four units without IDs leave nothing to pick, so the no-list choice is the sole one offered.
    MakeUnitList(4, {});
    EXPECT_EQ(zones.GetIdFieldChoices(L::kIdFieldListKind, texts, values), 1);
    EXPECT_EQ(values, std::vector<int>{0xFF});

    MakeUnitList(4, {2, 3});
    Image()[0x7D00 + 3 * 32 + 20] = 0;  // unit 4 inhibited: not usable
    EXPECT_EQ(zones.GetIdFieldChoices(L::kIdFieldListKind, texts, values), 2);
    EXPECT_EQ(values, (std::vector<int>{0xFF, '0'}));
    EXPECT_EQ(texts, (std::vector<int>{L::kNoListText, L::kUnitListText}));

    // Choosing the unit list picks its first usable entry; the index then steps over usable
    // entries only, with wrap-around.
    EXPECT_FALSE(zones.IsIdFieldEnabled(0, 0, L::kIdFieldListIndex));
    ASSERT_EQ(zones.SetIdFieldValue(0, 0, L::kIdFieldListKind, '0'), 1);
    // Indexes count from 1. Unit 3 is the first with an ID, and as unit 4 is inhibited it is also
    // the only usable one, so the step below wraps back to it.
    EXPECT_EQ(ReadLe16(IdRecord(0, 0), 20), 3);
    EXPECT_TRUE(zones.IsIdFieldEnabled(0, 0, L::kIdFieldListIndex));
    EXPECT_EQ(zones.StepIdFieldValue(0, 0, L::kIdFieldListIndex, 1), 1);
    EXPECT_EQ(ReadLe16(IdRecord(0, 0), 20), 3);
    std::string text = "2";
    // Unit 2 has no ID, so the typed index is refused and 3 stays stored.
    EXPECT_EQ(zones.SetIdFieldText(text, 0, 0, L::kIdFieldListIndex), 0);
    text = "9";
    EXPECT_EQ(zones.SetIdFieldText(text, 0, 0, L::kIdFieldListIndex), 0);  // clamped to 4
    EXPECT_EQ(ReadLe16(IdRecord(0, 0), 20), 3);

    // The group list kind is never offered and does not survive the next clean-up.
    ASSERT_EQ(zones.SetIdFieldValue(0, 0, L::kIdFieldListKind, '1'), 1);
    EXPECT_EQ(ReadLe16(IdRecord(0, 0), 20), 0xFFFF);
    EXPECT_TRUE(zones.ClearAllInvalidIdReferences());
    EXPECT_EQ(IdRecord(0, 0)[19], 0xFF);
    EXPECT_EQ(zones.SetIdFieldValue(0, 0, L::kIdFieldListKind, '7'), 0);
}

TEST_F(LuRecordsTest, SideTableFieldsOfARecord) {
    MakeZone(0, Z::kKindConv, {0, 1});
    ASSERT_EQ(TypeId(1, 5, "1"), 1);
    // The global index counts existing channels and records, not slots: zone 0 has two, so record
    // 5 of zone 1 comes third and gets index 2. The side tables below are addressed with it.
    const int index = zones.GetGlobalChannelIndex(1, 5);
    ASSERT_EQ(index, 2);

    // Scan add: ticked (in the list) stores a clear bit.
    std::string text;
    EXPECT_EQ(zones.SetIdCheckField(1, 5, L::kIdFieldScanAdd, false), 1);
    EXPECT_TRUE(Bit(ScanAddMap(), index));
    EXPECT_EQ(zones.GetIdFieldText(1, 5, L::kIdFieldScanAdd, text), 1);
    EXPECT_EQ(text, Text(Z::kNotInListText));
    EXPECT_EQ(zones.SetIdCheckField(1, 5, L::kIdFieldScanAdd, true), 1);
    EXPECT_FALSE(Bit(ScanAddMap(), index));
    EXPECT_EQ(zones.GetIdFieldText(1, 5, L::kIdFieldScanAdd, text), 0);
    EXPECT_EQ(text, Text(Z::kInListText));
    // The export word is a fixed YES or NO, separate from the shown text, but it reports the same
    // stored bit.
    EXPECT_EQ(zones.GetIdFieldExportText(1, 5, L::kIdFieldScanAdd, text), 0);
    EXPECT_EQ(text, "YES");

    // Encryption needs a key: turned on without one, the first defined key is taken.
    EXPECT_FALSE(zones.IsIdFieldEnabled(1, 5, L::kIdFieldEncryption));
    // Indexes 3 and 6 are key numbers 4 and 7, the values expected in the side table below.
    DefineKey(3);
    DefineKey(6);
    EXPECT_TRUE(zones.IsIdFieldEnabled(1, 5, L::kIdFieldEncryption));
    EXPECT_EQ(KeyNumbers()[std::size_t(index)], 0xFF);
    EXPECT_EQ(zones.SetIdCheckField(1, 5, L::kIdFieldEncryption, true), 1);
    EXPECT_FALSE(Bit(EncryptionMap(), index));
    EXPECT_EQ(KeyNumbers()[std::size_t(index)], 4);
    // The step skips undefined keys, going from 4 to 7 and then wrapping back to 4.
    EXPECT_EQ(zones.StepIdFieldValue(1, 5, L::kIdFieldKeyNumber, 1), 1);
    EXPECT_EQ(KeyNumbers()[std::size_t(index)], 7);
    EXPECT_EQ(zones.StepIdFieldValue(1, 5, L::kIdFieldKeyNumber, 1), 1);
    EXPECT_EQ(KeyNumbers()[std::size_t(index)], 4);
    text = "5";
    EXPECT_EQ(zones.SetIdFieldText(text, 1, 5, L::kIdFieldKeyNumber), 0);  // key 5 undefined
    text = "";
    // Emptying is accepted but has no effect while encryption is on, so a record that encrypts
    // keeps a key. Once encryption is off, the same empty text clears the number to 0xFF.
    EXPECT_EQ(zones.SetIdFieldText(text, 1, 5, L::kIdFieldKeyNumber), 1);  // kept while on
    EXPECT_EQ(KeyNumbers()[std::size_t(index)], 4);
    ASSERT_EQ(zones.SetIdCheckField(1, 5, L::kIdFieldEncryption, false), 1);
    EXPECT_EQ(zones.SetIdFieldText(text, 1, 5, L::kIdFieldKeyNumber), 1);
    EXPECT_EQ(KeyNumbers()[std::size_t(index)], 0xFF);

    // Lone Worker is bit 0 of word +28, enabled by the emergency settings.
    EXPECT_FALSE(zones.IsIdFieldEnabled(1, 5, L::kIdFieldLoneWorker));
    memory.Sections().EmergencyBlock[49] = '2';
    EXPECT_TRUE(zones.IsIdFieldEnabled(1, 5, L::kIdFieldLoneWorker));
    EXPECT_EQ(zones.SetIdCheckField(1, 5, L::kIdFieldLoneWorker, true), 1);
    // Bit 0 is cleared for ticked, which turns 0xFFFF into 0xFFFE.
    EXPECT_EQ(ReadLe16(IdRecord(1, 5), 28), 0xFFFE);

    // The channels of the conventional zone before it kept their entries.
    EXPECT_TRUE(Bit(EncryptionMap(), 0));
    EXPECT_FALSE(zones.IsIdFieldEnabled(1, 6, L::kIdFieldName));
    EXPECT_EQ(zones.SetIdFieldValue(1, 6, L::kIdFieldMode, '1'), 0);
}

TEST_F(LuRecordsTest, ExportAndImportWordsOfTheIdFields) {
    ASSERT_EQ(TypeId(0, 0, "1"), 1);
    struct Case {
        int field;
        std::string word;
        int result;
        int stored;
    };
    // The rows run in order: RXTX is not a known word, so it is refused and the '0' stored by TXRX
    // stays. Scan add exports 1 for NO and 0 for YES because the bit is clear when the record is
    // in the list.
    const std::array<Case, 5> cases{{
        {L::kIdFieldMode, "RX", 1, '1'},
        {L::kIdFieldMode, "TXRX", 1, '0'},
        {L::kIdFieldMode, "RXTX", 0, '0'},
        {L::kIdFieldScanAdd, "NO", 1, 1},
        {L::kIdFieldScanAdd, "YES", 1, 0},
    }};
    for (const Case& test : cases) {
        EXPECT_EQ(zones.ImportIdFieldText(test.word, 0, 0, test.field), test.result) << test.word;
        std::string exported;
        EXPECT_EQ(zones.GetIdFieldExportText(0, 0, test.field, exported), test.stored);
        // A refused word was not stored, so only accepted ones can come back unchanged.
        if (test.result == 1) {
            EXPECT_EQ(exported, test.word);
        }
    }
    EXPECT_EQ(zones.ImportIdFieldText("Field Unit 7", 0, 0, L::kIdFieldName), 1);
    EXPECT_EQ(Text(IdRecord(0, 0), 4, 14), "Field Unit 7" + std::string(2, '\0'));
    // The ID number comes in without messages and can create the zone.
    EXPECT_EQ(zones.ImportIdFieldText("300", 9, 4, L::kIdFieldNumber), 1);
    EXPECT_EQ(ReadLe16(IdRecord(9, 4), 2), 300);
    // Import reports a zone out of range as 0, where typing the number gives -1.
    EXPECT_EQ(zones.ImportIdFieldText("300", 128, 4, L::kIdFieldNumber), 0);
    EXPECT_EQ(zones.ImportIdFieldText("x", 0, 0, L::kIdFieldListIndex), 0);
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(LuRecordsTest, DataZoneReferenceOfALumarionZone) {
    MakeZone(1, Z::kKindTrunk, {0, 4});
    MakeZone(2, Z::kKindConv, {0});
    ASSERT_EQ(TypeId(0, 0, "1"), 1);
    const auto header = Header(0);
    std::string text = "3";  // a conventional zone without analog channels
    // The reference is checked when typed, and a refused zone leaves the header byte at 0xFF.
    EXPECT_EQ(zones.SetZoneFieldText(text, 0, L::kZoneFieldDataZone), 0);
    EXPECT_EQ(header[20], 0xFF);
    text = "2";
    EXPECT_EQ(zones.SetZoneFieldText(text, 0, L::kZoneFieldDataZone), 1);
    EXPECT_EQ(header[20], 2);
    text = "3";  // no GID 3 in zone 2
    EXPECT_EQ(zones.SetZoneFieldText(text, 0, L::kZoneFieldDataRecord), 0);
    // Setting the whole word to ones first makes the cleared Data bit below visible.
    WriteLe16(Record(1, 4, 32), 28, 0xFFFF);
    text = "5";
    // Number 5 is the GID at index 4. Storing the reference also changes that GID's own record in
    // zone 1, not just this header.
    EXPECT_EQ(zones.SetZoneFieldText(text, 0, L::kZoneFieldDataRecord), 1);
    EXPECT_EQ(header[21], 5);
    EXPECT_EQ(ReadLe16(Record(1, 4, 32), 28) & 0x40, 0);  // the GID's Data field went on
    EXPECT_TRUE(zones.IsLuZoneFieldEnabled(0, L::kZoneFieldDataRecord));
    text = Text(L::kLuNoneText);
    // The record number has no meaning without its zone, so clearing the zone empties both bytes.
    EXPECT_EQ(zones.SetZoneFieldText(text, 0, L::kZoneFieldDataZone), 1);
    EXPECT_EQ(header[20], 0xFF);
    EXPECT_EQ(header[21], 0xFF);
}

TEST_F(LuRecordsTest, LeavingALumarionZoneTypeForAConventionalOne) {
    ASSERT_EQ(zones.SetCurrentZoneType(0xDD), 0xDD);
    // With false as second argument the type stays 0xDD. With true the request for 0xFF takes
    // effect, but the resulting type is 0x31. Asking again from 0x31 changes nothing, while 0xAA
    // is taken as given.
    EXPECT_EQ(zones.ChangeCurrentZoneType(0xFF, false), 0xDD);
    EXPECT_EQ(zones.ChangeCurrentZoneType(0xFF, true), 0x31);
    EXPECT_EQ(zones.ChangeCurrentZoneType(0xFF, true), 0x31);
    EXPECT_EQ(zones.ChangeCurrentZoneType(0xAA, true), 0xAA);
}

}  // namespace
