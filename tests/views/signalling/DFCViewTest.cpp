/*
 * Tests the rules behind the signalling screen directly, without its widgets, on small ID lists
 * where the ends of a list are easy to reach. The setters take typed text, clamp it, store it in
 * 32-byte records and, where the text is passed by reference, hand back the stored form; the
 * getters turn records into text again. Records also depend on each other: condition keys, list
 * keys and persistent GIDs hold record numbers, so clearing or inhibiting a record must clear what
 * names it, and GID Scan goes off with its last group. The last test works on a full new data set
 * instead.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "views/signalling/IdListPlacement.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

CMemory& Memory() {
    return CMemory::Instance();
}
std::span<std::uint8_t> Signalling() {
    return Memory().Sections().SignallingBlock;
}

// The text as the rules use it, in bytes; message boxes are compared with GetUiText instead.
std::string Text(int number) {
    return CLanguage::Instance().GetText(number);
}

// Places small lists (4 unit, 5 group, 3 status records) back to back, all empty.
class IdLists : public ::testing::Test {
protected:
    // Several tests call this again for each of their cases, so that a case starts from empty
    // lists and not from the records of the one before.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CDataFile::Instance().ClearImage();
        PlaceIdLists(4, 5, 3);
    }

    // A unit or group record has its name in bytes 0 to 15, its ID at 18 and its inhibit byte at
    // 20. A status record has its text in bytes 0 to 15 and its number at 16. An empty record is
    // 0xFF throughout.
    static std::span<std::uint8_t> Record(std::span<std::uint8_t> list, int index) {
        return list.subspan(static_cast<std::size_t>(index) * 32, 32);
    }
    static std::span<std::uint8_t> Unit(int index) {
        return Record(Memory().Sections().UnitIdList, index);
    }
    static std::span<std::uint8_t> Group(int index) {
        return Record(Memory().Sections().GroupIdList, index);
    }
    static std::span<std::uint8_t> Status(int index) {
        return Record(Memory().Sections().StatusList, index);
    }
};

// "ID0003" and "GR0001" in full-width characters.
const std::string kUnitName3 =
    "\x82h\x82"
    "c\x82O\x82O\x82O\x82R";
// The literal is split because f is a hex digit: written in one piece, the escape before it would
// swallow it. The c in the name above is split off for the same reason.
const std::string kGroupName1 =
    "\x82"
    "f\x82q\x82O\x82O\x82O\x82P";

// Unit IDs run from 1 to 65519 and group IDs from 0 to 65519. Text that is not a number counts as
// 0, so "abc" becomes unit 1, while "ALL" becomes group 0. The setter writes the number it stored
// back into the text.
TEST_F(IdLists, IdColumnStoresClampsAndNamesNewRecords) {
    const struct {
        const char* name;
        int list;
        std::string typed;
        std::string storedText;
        std::uint16_t id;
        std::string defaultName;
    } cases[] = {
        {"unit 5", CDFCViewRules::kUnitList, "5", "5", 5, kUnitName3},
        {"unit 0 becomes 1", CDFCViewRules::kUnitList, "0", "1", 1, kUnitName3},
        {"unit above the range", CDFCViewRules::kUnitList, "70000", "65519", 65519, kUnitName3},
        {"unit without a number", CDFCViewRules::kUnitList, "abc", "1", 1, kUnitName3},
        {"group 0", CDFCViewRules::kGroupList, "0", "0", 0, kGroupName1},
        {"group text of ID 0", CDFCViewRules::kGroupList, "ALL", "0", 0, kGroupName1},
        {"group 12", CDFCViewRules::kGroupList, "12", "12", 12, kGroupName1},
        {"group above the range", CDFCViewRules::kGroupList, "65520", "65519", 65519, kGroupName1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record must be empty each time, since the default name is given to a new record.
        SetUp();
        const bool unit = c.list == CDFCViewRules::kUnitList;
        // The default name counts from 1: unit index 2 gives ID0003 and group index 0 gives
        // GR0001.
        const int index = unit ? 2 : 0;
        std::string text = c.typed;
        const int result = unit ? CDFCViewRules::SetUnitIdText(text, index, 1)
                                : CDFCViewRules::SetGroupIdText(text, index, 1);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(text, c.storedText);
        const auto record = unit ? Unit(index) : Group(index);
        EXPECT_EQ(byteorder::ReadLe16(record, 18), c.id);
        std::string name(c.defaultName);
        // The twelve bytes of the default name are followed by zeros up to byte 16, not by the
        // 0xFF of an empty record.
        name.resize(16, '\0');
        EXPECT_EQ(std::string(record.begin(), record.begin() + 16), name);
        // 0xFF in byte 20 means not inhibited, so a new record can be used at once.
        EXPECT_EQ(record[20], 0xFF);
    }
}

TEST_F(IdLists, GettersShowTheRecordAndNothingForARecordNotInUse) {
    std::string text = "5";
    CDFCViewRules::SetUnitIdText(text, 0, 1);
    // Trailing spaces are cut, and the caller's text is cut with them.
    text = "ABC  ";
    CDFCViewRules::SetUnitIdText(text, 0, 2);
    EXPECT_EQ(text, "ABC");
    text = "0";
    CDFCViewRules::SetGroupIdText(text, 1, 1);

    // The result carries the ID for column 1 and 0 for the other columns. Group ID 0 and an empty
    // group are told apart by it: the first gives 0 with its own text, the second 0xFFFF with no
    // text.
    const struct {
        const char* name;
        int list;
        int index;
        int column;
        std::string text;
        int result;
    } cases[] = {
        {"unit ID", CDFCViewRules::kUnitList, 0, 1, "5", 5},
        {"unit name", CDFCViewRules::kUnitList, 0, 2, "ABC", 0},
        {"unit inhibit", CDFCViewRules::kUnitList, 0, 3, "", 0},
        {"unit not in use", CDFCViewRules::kUnitList, 1, 2, "", 0},
        {"group ID 0", CDFCViewRules::kGroupList, 1, 1, Text(10071502), 0},
        {"group default name", CDFCViewRules::kGroupList, 1, 2,
         "\x82"
         "f\x82q\x82O\x82O\x82O\x82Q",
         0},
        {"group not in use", CDFCViewRules::kGroupList, 0, 1, "", 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a text of its own, to show that the getter empties it for a record not in
        // use and does not just leave it.
        std::string shown = "old";
        const int result = c.list == CDFCViewRules::kUnitList
                               ? CDFCViewRules::GetUnitIdText(shown, c.index, c.column)
                               : CDFCViewRules::GetGroupIdText(shown, c.index, c.column);
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(result, c.result);
    }

    // Beyond the list the text stays; a list without records shows the "no list" text.
    std::string shown = "old";
    // The list has four records, so index 4 is the first one outside it.
    EXPECT_EQ(CDFCViewRules::GetUnitIdText(shown, 4, 1), 0);
    EXPECT_EQ(shown, "old");
    PlaceIdLists(0, 5, 3);
    EXPECT_EQ(CDFCViewRules::GetUnitIdText(shown, 0, 2), 1);
    EXPECT_EQ(shown, Text(10114006));
}

TEST_F(IdLists, ClearingTheIdEmptiesTheWholeRecordAndInhibitTakesItsChoices) {
    std::string text = "7";
    CDFCViewRules::SetUnitIdText(text, 1, 1);
    // Column 3 knows two choices: the first text stores 0x00, inhibited, and the second 0xFF. An
    // empty or unknown text also stores 0xFF, so it leaves the unit usable.
    const struct {
        std::string typed;
        std::uint8_t stored;
    } inhibit[] = {{Text(10029011), 0x00}, {Text(10029012), 0xFF}, {"", 0xFF}, {"?", 0xFF}};
    for (const auto& c : inhibit) {
        std::string typed = c.typed;
        EXPECT_EQ(CDFCViewRules::SetUnitIdText(typed, 1, 3), 1);
        EXPECT_EQ(Unit(1)[20], c.stored) << c.typed;
    }
    text = "";
    CDFCViewRules::SetUnitIdText(text, 1, 1);
    // An empty ID clears the name and the inhibit byte too. Clearing the row once more finds
    // nothing to do and returns 0.
    EXPECT_EQ(Bytes(Unit(1).begin(), Unit(1).end()), Bytes(32, 0xFF));
    EXPECT_EQ(CDFCViewRules::ClearUnitIdRow(1), 0);
    text = "x";
    // There is no column 4, and the setter answers 0 where a stored value gives 1.
    EXPECT_EQ(CDFCViewRules::SetUnitIdText(text, 1, 4), 0);
}

// Record 0 holds number 4, and each case types a number into record 2. Numbers run from 1 to 207,
// so 300 becomes 207 and 0 becomes 1. A number held by another record is refused, and the record
// stays empty. The message appears only when there is an owner window to show it on.
TEST_F(IdLists, StatusNumbersAreUniqueAndClamped) {
    const struct {
        const char* name;
        std::string typed;
        bool withOwner;
        int result;
        std::uint8_t stored;
        int messages;
    } cases[] = {
        {"a new number", "9", true, 1, 9, 0},
        {"clamped to 207", "300", true, 1, 207, 0},
        {"clamped to 1", "0", true, 1, 1, 0},
        {"another record's number", "4", true, 0, 0xFF, 1},
        {"another record's number, no owner", "4", false, 0, 0xFF, 0},
    };
    QWidget owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(CDFCViewRules::SetStatusText("4", 0, 1, nullptr), 1);
        // The messages shown add up over the cases, so each case looks at the increase.
        const std::size_t shownBefore = test_objects::Modal().Shown().size();
        EXPECT_EQ(CDFCViewRules::SetStatusText(c.typed, 2, 1, c.withOwner ? &owner : nullptr), c.result);
        EXPECT_EQ(Status(2)[16], c.stored);
        const auto& shown = test_objects::Modal().Shown();
        ASSERT_EQ(shown.size(), shownBefore + static_cast<std::size_t>(c.messages));
        if (c.messages != 0) {
            EXPECT_EQ(shown.back().text, CLanguage::Instance().GetUiText(10026131));
            EXPECT_EQ(shown.back().owner, &owner);
        }
    }
    // A new status starts with an empty text; its own number may be typed again.
    EXPECT_EQ(Bytes(Status(0).begin(), Status(0).begin() + 16), Bytes(16, 0));
    EXPECT_EQ(CDFCViewRules::SetStatusText("4", 0, 1, nullptr), 1);
    // The last case was refused, so record 0 is the only one in use.
    EXPECT_EQ(CDFCViewRules::CountListEntries(CDFCViewRules::kStatusList), 1);
}

TEST_F(IdLists, StatusTextsAndGetters) {
    CDFCViewRules::SetStatusText("12", 1, 1, nullptr);
    // Ends in a full-width space, the bytes 0x81 0x40, and two plain ones; both kinds are cut from
    // the end, while the space inside the text stays.
    CDFCViewRules::SetStatusText("ON SCENE\x81\x40  ", 1, 2, nullptr);
    std::string shown;
    EXPECT_EQ(CDFCViewRules::GetStatusText(shown, 1, 1), 12);
    EXPECT_EQ(shown, "12");
    CDFCViewRules::GetStatusText(shown, 1, 2);
    EXPECT_EQ(shown, "ON SCENE");
    // Record 0 was never set: the getter empties the text, which still held the one read before.
    CDFCViewRules::GetStatusText(shown, 0, 1);
    EXPECT_EQ(shown, "");
    // Seventeen bytes are cut to sixteen.
    CDFCViewRules::SetStatusText("ABCDEFGHIJKLMNOPQ", 1, 2, nullptr);
    CDFCViewRules::GetStatusText(shown, 1, 2);
    EXPECT_EQ(shown, "ABCDEFGHIJKLMNOP");
}

TEST_F(IdLists, ConditionKeysNamingUnusableStatusesAreCleared) {
    CDFCViewRules::SetStatusText("1", 0, 1, nullptr);
    CDFCViewRules::SetStatusText("2", 1, 1, nullptr);
    CDFCViewRules::SetStatusText(Text(10029011), 1, 3, nullptr);  // status 2 inhibited
    const std::span<std::uint8_t> keys = Signalling().subspan(0x9A, 4);
    const Bytes before = {1, 2, 3, 0xFF};  // in use, inhibited, empty record, unset
    std::ranges::copy(before, keys.begin());
    keys[3] = 9;  // beyond the list
    // A key survives only if its record exists, is in use and is not inhibited. The list has three
    // records, so of the keys 1, 2, 3 and 9 only the first one remains.
    CDFCViewRules::ClearInvalidConditionKeys();
    EXPECT_EQ(Bytes(keys.begin(), keys.end()), (Bytes{1, 0xFF, 0xFF, 0xFF}));
}

TEST_F(IdLists, ClearListAndCounting) {
    std::string text = "3";
    CDFCViewRules::SetGroupIdText(text, 0, 1);
    text = "4";
    CDFCViewRules::SetGroupIdText(text, 4, 1);
    EXPECT_EQ(CDFCViewRules::CountListEntries(CDFCViewRules::kGroupList), 2);
    // Row indexes count from 0: 4 is the last of the five groups, and 5 lies beyond the list and
    // counts as not set.
    EXPECT_TRUE(CDFCViewRules::IsGroupIdRowSet(4));
    EXPECT_FALSE(CDFCViewRules::IsGroupIdRowSet(5));
    // The lists are numbered 1 to 3; another number clears nothing and returns 0.
    EXPECT_EQ(CDFCViewRules::ClearList(4), 0);
    EXPECT_EQ(CDFCViewRules::ClearList(CDFCViewRules::kGroupList), 1);
    EXPECT_EQ(CDFCViewRules::CountListEntries(CDFCViewRules::kGroupList), 0);
    EXPECT_EQ(CDFCViewRules::CountListEntries(0), 0);
}

// A slot stores the number of a group record, not its ID: ID 100 is in record index 2, so the slot
// must say 3. "9" is first clamped to 5, the list size, and then refused because group 5 has no
// ID. "0" and the text for none both empty the slot and count as success. A wrong column or slot
// gives -1.
TEST_F(IdLists, PersistentGidSlotsNameGroupRecordsWithAnId) {
    std::string text = "100";
    CDFCViewRules::SetGroupIdText(text, 2, 1);  // group number 3 has an ID
    const struct {
        const char* name;
        std::string typed;
        int column;
        int slot;
        int result;
        std::uint16_t stored;
    } cases[] = {
        {"a set group", "3", 1, 0, 1, 3},
        {"clamped to the list", "9", 1, 0, 0, 0xFFFF},
        {"a group without ID", "2", 1, 0, 0, 0xFFFF},
        {"none", Text(10029001), 1, 0, 1, 0xFFFF},
        {"0", "0", 1, 0, 1, 0xFFFF},
        {"another column", "3", 2, 0, -1, 0xFFFF},
        {"slot 8", "3", 1, 8, -1, 0xFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 0 is emptied before each case, so a refused value can be told from one left by the
        // case before.
        byteorder::WriteLe16(Signalling(), 0x6A, 0xFFFF);
        EXPECT_EQ(CDFCViewRules::SetPersistentGidText(c.typed, c.slot, c.column), c.result);
        EXPECT_EQ(byteorder::ReadLe16(Signalling(), 0x6A), c.stored);
    }
    byteorder::WriteLe16(Signalling(), 0x6A, 3);
    byteorder::WriteLe16(Signalling(), 0x6C, 0xFFFF);
    // Slot 2 names group 40 in a list of five, as data from elsewhere might. It shows as an empty
    // text, unlike the unset slot 1, which shows the text for none.
    byteorder::WriteLe16(Signalling(), 0x6E, 40);
    std::string shown;
    EXPECT_EQ(CDFCViewRules::GetPersistentGidText(0, 1, shown), 3);
    EXPECT_EQ(shown, "3");
    CDFCViewRules::GetPersistentGidText(1, 1, shown);
    EXPECT_EQ(shown, Text(10029001));
    CDFCViewRules::GetPersistentGidText(2, 1, shown);
    EXPECT_EQ(shown, "");
    // Column 0 is the slot's own number, counted from 1: slot 2 gives 3 whatever it holds.
    EXPECT_EQ(CDFCViewRules::GetPersistentGidText(2, 0, shown), 3);
    EXPECT_EQ(shown, "3");
    // Counts the slots that are not 0xFFFF, so the 40 beyond the list is included.
    EXPECT_EQ(CDFCViewRules::CountPersistentGids(), 2);
}

// GID Scan is bit 0x08 of byte 0x9E, so switching it off turns 0xFF into 0xF7 and leaves the other
// bits alone. It stays on only with both a group ID and a persistent GID. The result is 1 when the
// call switched it off and 0 when nothing changed.
TEST_F(IdLists, GidScanGoesOffWithoutAGroupOrAPersistentGid) {
    const struct {
        const char* name;
        bool groupId;
        std::uint16_t slot0;
        std::uint8_t before;
        int result;
        std::uint8_t after;
    } cases[] = {
        {"group and slot", true, 1, 0xFF, 0, 0xFF},
        {"no slot", true, 0xFFFF, 0xFF, 1, 0xF7},
        {"no group", false, 1, 0xFF, 1, 0xF7},
        {"already off", false, 0xFFFF, 0xF7, 0, 0xF7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CRadioModel::Instance().SetDefaultModelInfo();
        if (c.groupId) {
            // The ID word is written directly, so that none of the setter's side effects touch the
            // slot or the bit under test.
            byteorder::WriteLe16(Group(0), 18, 1);
        }
        byteorder::WriteLe16(Signalling(), 0x6A, c.slot0);
        Signalling()[0x9E] = c.before;
        EXPECT_EQ(CDFCViewRules::ResetGidScan(), c.result);
        EXPECT_EQ(Signalling()[0x9E], c.after);
    }
}

TEST_F(IdLists, ShortMessages) {
    // Messages are 128 bytes each, so this is the message with index 1.
    const std::span<std::uint8_t> message = Memory().Sections().ShortMessageBlock.subspan(128, 128);
    // A filler that is neither 0x00 nor 0xFF, so bytes the setter fails to write stand out.
    std::ranges::fill(message, 0x33);
    const struct {
        const char* name;
        std::string typed;
        std::string stored;
        bool empty;
    } cases[] = {
        {"a text", "HELLO  ", "HELLO", false},
        {"full-width spaces after it", "HI\x81\x40\x81\x40", "HI", false},
        {"only spaces", "    ", "", true},
        {"cut to 64 bytes", std::string(70, 'A'), std::string(64, 'A'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.typed;
        EXPECT_EQ(CDFCViewRules::SetShortMessageText(text, 1, 1), 1);
        EXPECT_EQ(text, c.stored);
        if (c.empty) {
            // A text with nothing but spaces empties the whole message to 0xFF, where a real text
            // is followed by zeros.
            EXPECT_EQ(Bytes(message.begin(), message.end()), Bytes(128, 0xFF));
            continue;
        }
        // The bytes after the text, up to byte 100, must be zero, or the end of a longer earlier
        // message would stay behind. For the cut text this covers bytes 64 to 99, which the case
        // before had left at 0xFF.
        EXPECT_TRUE(std::all_of(message.begin() + static_cast<std::ptrdiff_t>(c.stored.size()),
                                message.begin() + 100, [](std::uint8_t b) { return b == 0; }));
        std::string shown = "old";
        CDFCViewRules::GetShortMessageText(shown, 1, 1);
        EXPECT_EQ(shown, c.stored);
    }
    std::string text = "X";
    EXPECT_EQ(CDFCViewRules::SetShortMessageText(text, 10, 1), 0);
    EXPECT_EQ(CDFCViewRules::SetShortMessageText(text, 1, 2), 0);
}

// A change of a status clears the condition keys and the list keys that named it; a change of a
// unit ID, the list keys that named that unit (a list key's kind and number come with the data
// from a file or the radio). A cleared list key shows OFF, and its list no longer offers the
// record.
TEST_F(IdLists, ClearingOrInhibitingARecordClearsTheKeysNamingIt) {
    // Four bytes of a list key: the kind in the first and a little-endian record number in the
    // last two.
    const std::span<std::uint8_t> listKey = Memory().Sections().CommonArea.subspan(0x420, 4);
    const struct {
        const char* name;
        int list;
        int column;
        std::string typed;
    } cases[] = {{"status cleared", CDFCViewRules::kStatusList, 1, ""},
                 {"status inhibited", CDFCViewRules::kStatusList, 3, Text(10029011)},
                 {"unit cleared", CDFCViewRules::kUnitList, 1, ""},
                 {"unit inhibited", CDFCViewRules::kUnitList, 3, Text(10029011)}};
    // Works on record index 1 in every case. The text comes in by value because the unit setter
    // changes the string it is given.
    const auto store = [](int list, std::string text, int column) {
        return list == CDFCViewRules::kStatusList
                   ? CDFCViewRules::SetStatusText(text, 1, column, nullptr)
                   : CDFCViewRules::SetUnitIdText(text, 1, column);
    };
    const auto shownAndOffered = [](std::string& shown, std::vector<int>& offered) {
        std::vector<std::string> texts;
        CKeyViewRules::GetListRefText(shown, 0, 1);
        CKeyViewRules::GetListKeyKinds(texts, offered, 1, 0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const bool status = c.list == CDFCViewRules::kStatusList;
        const std::uint8_t kind = status ? '3' : '5';
        // The ID or status number is 7 while the record number is 2, so the checks below show that
        // keys go by record number.
        ASSERT_EQ(store(c.list, "7", 1), 1);
        if (status) {
            Signalling()[0x9A] = 2;  // condition key 1: status record 2
        }
        listKey[0] = kind;  // a list key on the same record
        byteorder::WriteLe16(listKey, 2, 2);
        std::string shown;
        std::vector<int> offered;
        shownAndOffered(shown, offered);
        ASSERT_EQ(shown, "2");
        // 0xFFFF stands for OFF and comes first, followed by the one record in use.
        ASSERT_EQ(offered, (std::vector<int>{0xFFFF, 2}));

        EXPECT_EQ(store(c.list, c.typed, c.column), 1);
        if (status) {
            EXPECT_EQ(Signalling()[0x9A], 0xFF);
        }
        EXPECT_EQ(byteorder::ReadLe16(listKey, 2), 0xFFFF);
        shownAndOffered(shown, offered);
        EXPECT_EQ(shown, Text(10029001));
        // With its only record cleared or inhibited, the list offers nothing but OFF.
        EXPECT_EQ(offered, std::vector<int>{0xFFFF});
        EXPECT_EQ(CKeyViewRules::ListKeyNumbers(kind), std::vector<int>{});
    }
}

TEST_F(IdLists, DeletingEveryGroupIdTurnsGidScanOff) {
    CRadioModel::Instance().SetDefaultModelInfo();
    std::string text = "10";
    CDFCViewRules::SetGroupIdText(text, 3, 1);
    byteorder::WriteLe16(Signalling(), 0x6A, 4);  // persistent GID: group record 4
    Signalling()[0x9E] = 0xFF;                    // GID Scan on
    text = "";
    // One change sets off two more: emptying group record 4 clears the persistent GID that named
    // it, and with no group and no slot left the GID Scan bit goes off.
    CDFCViewRules::SetGroupIdText(text, 3, 1);
    EXPECT_EQ(byteorder::ReadLe16(Signalling(), 0x6A), 0xFFFF);
    EXPECT_EQ(Signalling()[0x9E], 0xF7);
}

// The ID lists of a new data set, read through the getters and written back through the setters
// into emptied lists, come back byte for byte.
TEST(NewDataIdLists, RoundTripThroughTheListRules) {
    test_objects::LoadShippedLanguage();
    CMemory& memory = Memory();
    CDataFile::Instance().ClearImage();
    memory.InitDefaults(true);
    // A copy of the whole main image, taken before any list is touched.
    const CMemory::MainImage before = memory.Edit().main;

    struct Row {
        // Kept with the texts because rows not in use are skipped: without it the later rows would
        // return to the wrong records.
        int index;
        std::string columns[3];
    };
    const auto read = [](int list, int size) {
        std::vector<Row> rows;
        for (int index = 0; index < size; ++index) {
            Row row{index, {}};
            for (int column = 1; column <= 3; ++column) {
                if (list == CDFCViewRules::kUnitList) {
                    CDFCViewRules::GetUnitIdText(row.columns[column - 1], index, column);
                } else if (list == CDFCViewRules::kGroupList) {
                    CDFCViewRules::GetGroupIdText(row.columns[column - 1], index, column);
                } else {
                    CDFCViewRules::GetStatusText(row.columns[column - 1], index, column);
                }
            }
            // An empty ID text marks a record not in use. Group ID 0 is kept, since it shows a
            // text of its own.
            if (!row.columns[0].empty()) {
                rows.push_back(row);
            }
        }
        return rows;
    };
    const CMemory::SectionPointers& s = memory.Sections();
    const int sizes[] = {static_cast<int>(s.UnitIdList.size() / 32),
                         static_cast<int>(s.GroupIdList.size() / 32),
                         static_cast<int>(s.StatusList.size() / 32)};
    for (int list = 1; list <= 3; ++list) {
        const std::vector<Row> rows = read(list, sizes[list - 1]);
        // The rows are read before the clearing, so the setters alone have to rebuild the list.
        CDFCViewRules::ClearList(list);
        for (const Row& row : rows) {
            // Column 1 has to come first: the ID makes the record and gives it a default name,
            // which column 2 then replaces with the name read.
            for (int column = 1; column <= 3; ++column) {
                std::string text = row.columns[column - 1];
                if (list == CDFCViewRules::kUnitList) {
                    CDFCViewRules::SetUnitIdText(text, row.index, column);
                } else if (list == CDFCViewRules::kGroupList) {
                    CDFCViewRules::SetGroupIdText(text, row.index, column);
                } else {
                    // The status setter refuses a number that is already taken, and without an
                    // owner window it does so silently, so its result is checked here.
                    ASSERT_EQ(CDFCViewRules::SetStatusText(text, row.index, column, nullptr), 1);
                }
            }
        }
    }
    // Goes through the whole main image, so a byte changed outside the lists is found too. The
    // offset is reported in hex, and the test stops at the first difference.
    for (std::size_t offset = 0; offset < before.size(); ++offset) {
        ASSERT_EQ(memory.Edit().main[offset], before[offset]) << "offset 0x" << std::hex << offset;
    }
}

}  // namespace
