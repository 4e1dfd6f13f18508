/*
 * Drives the signalling pages' rules by page and item number: a value is typed, ticked, chosen or
 * spun, and the raw bytes are then compared with the expected ones and often with the shown text.
 * Many tests run a table of rows, and where one row would disturb the next they call SetUp again
 * inside the loop. Some fields can be reached both from page 0 and from a detail page, so the rows
 * mix the two. A store answers 1 when it took the item and 0 when the item is not one of its kind.
 * Direct writes to the block create states that typing would not allow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/signalling/DFCViewRules.h"
#include "support/TestObjects.h"

namespace {

using Rules = CDFCViewRules;

std::span<std::uint8_t> Signalling() {
    return CMemory::Instance().Sections().SignallingBlock;
}
std::span<std::uint8_t> Common() {
    return CMemory::Instance().Sections().CommonArea;
}
// The low byte is at the given offset and the high byte behind it, whatever the byte order of the
// host.
std::uint16_t Word(std::size_t offset) {
    return byteorder::ReadLe16(Signalling(), offset);
}
void SetWord(std::size_t offset, std::uint16_t value) {
    byteorder::WriteLe16(Signalling(), offset, value);
}
std::string Text(int number) {
    return CLanguage::Instance().GetText(number);
}
// The text is filled beforehand, so an empty result shows that the rule cleared it and did not
// merely leave it alone.
std::string ItemText(int page, int item) {
    std::string text = "old";
    Rules::GetItemText(text, page, item);
    return text;
}

// A new data set of the served model.
class SignallingItems : public ::testing::Test {
protected:
    // Also called by hand inside some table loops to give a row a fresh data set. The old image is
    // cleared before the defaults are written, not after, or they would be lost.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CDataFile::Instance().ClearImage();
        CMemory::Instance().InitDefaults(true);
    }
};

// Both arguments are changed in place, so the second call works on what the first produced and
// must lead back to the start. Page 0 item 3, for instance, becomes page 6 item 17 and then page 0
// item 3 again. An answer of 1 says that a counterpart was found.
TEST_F(SignallingItems, PageZeroItemsStandForItemsOfPagesFourToSix) {
    const struct {
        int page0Item;
        int page;
        int item;
    } cases[] = {{0, 4, 0}, {2, 4, 2}, {3, 6, 17}, {4, 5, 8}, {13, 5, 17}, {14, 4, 19}};
    for (const auto& c : cases) {
        int page = 0;
        int item = c.page0Item;
        Rules::MapPage0Item(page, item);
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(item, c.item);
        EXPECT_EQ(Rules::MapToPage0Item(page, item), 1);
        EXPECT_EQ(page, 0);
        EXPECT_EQ(item, c.page0Item);
    }
    // Item 5 of page 4 has no place on page 0. The answer is 0 and neither argument may change, so
    // a caller can go on using them.
    int page = 4;
    int item = 5;
    EXPECT_EQ(Rules::MapToPage0Item(page, item), 0);
    EXPECT_EQ(page, 4);
    EXPECT_EQ(item, 5);
    page = 0;
    // Item 15 has no counterpart on a detail page, so the page stays 0.
    item = 15;
    Rules::MapPage0Item(page, item);
    EXPECT_EQ(page, 0);
}

// A typed number is turned into the stored unit, cut down to the field's step and clamped to its
// range. Busy wait "2.36" is 2360 ms, cut to 2300 in steps of 100 and shown as 2.3; tone delay
// "1.7" is 1700 ms, cut to 1500 in steps of 500. What an empty text does depends on the field: the
// unit ID takes its minimum 1, while the alert tone and the default status take their off value.
TEST_F(SignallingItems, TypedNumbersAreClampedOrTakeTheirOffValue) {
    const struct {
        const char* name;
        int page;
        int item;
        std::string typed;
        std::size_t offset;
        // Bytes taken by the field. In the rows with an off value it is 0xFF for one byte and
        // 0xFFFF for two.
        int width;
        int stored;
        // An off value does not look the same everywhere: the alert tone shows the off text, while
        // whitening and the default status show nothing.
        std::string shown;
    } cases[] = {
        {"unit ID above the range", 0, 0, "70000", 0x02, 2, 65519, "65519"},
        {"unit ID empty", 4, 0, "", 0x02, 2, 1, "1"},
        {"auto reset timer 0", 5, 1, "0", 0x0A, 2, 0xFFFF, Text(10029020)},
        {"auto reset timer off text", 5, 1, Text(10029020), 0x0A, 2, 0xFFFF, Text(10029020)},
        {"auto reset timer 400", 5, 1, "400", 0x0A, 2, 300, "300"},
        {"alert tone empty", 6, 14, "", 0x14, 1, 0xFF, Text(10029020)},
        {"alert tone 9", 5, 7, "9", 0x18, 1, 8, "8"},
        {"whitening empty", 4, 11, "", 0x09, 1, 0xFF, ""},
        {"whitening first 20", 4, 11, "20", 0x09, 1, 15, "15"},
        {"whitening 40", 4, 12, "40", 0x08, 1, 31, "31"},
        {"retries", 4, 21, "12", 0x41, 1, 8, "8"},
        {"busy wait 2.36 s", 4, 22, "2.36", 0x42, 2, 2300, "2.3"},
        {"busy wait 0.2 s", 4, 22, "0.2", 0x42, 2, 500, "0.5"},
        {"busy wait 61 s", 4, 22, "61", 0x42, 2, 60000, "60.0"},
        {"ACT delay below its step", 6, 2, "0.05", 0x46, 2, 100, "0.1"},
        {"tone delay by half seconds", 6, 10, "1.7", 0x64, 2, 1500, "1.5"},
        {"preamble length", 6, 25, "300", 0x52, 2, 254, "254"},
        {"default status empty", 7, 1, "", 0x92, 1, 0xFF, ""},
        {"default status 0", 7, 1, "0", 0x92, 1, 1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one data set and some write the same field, such as the auto reset timer,
        // so a row must give its result whatever the one before left there.
        EXPECT_EQ(Rules::StoreEditItem(c.page, c.item, c.typed), 1);
        const int stored = c.width == 2 ? Word(c.offset) : Signalling()[c.offset];
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(ItemText(c.page, c.item), c.shown);
    }
    // Items stored elsewhere are left alone.
    EXPECT_EQ(Rules::StoreEditItem(4, 1, "1"), 0);
}

// Typing 0 stores the off value 0xFFFF, and items 2 to 4 of the page are disabled at once; 20 is a
// real time and enables them again. The answer follows the stored word, with no refresh call in
// between.
TEST_F(SignallingItems, AutoResetTimerOffDisablesItsThreeChecks) {
    Rules::StoreEditItem(5, 1, "0");
    for (const int item : {2, 3, 4}) {
        EXPECT_EQ(Rules::IsItemEnabled(5, item), 0) << item;
    }
    Rules::StoreEditItem(5, 1, "20");
    for (const int item : {2, 3, 4}) {
        EXPECT_EQ(Rules::IsItemEnabled(5, item), 1) << item;
    }
}

// ID 0 can be stored only while the type byte holds the character '0'. Under '1' a typed 0, or the
// text that stands for it, is raised to 1. An empty text under '0' stores 0xFFFF, the mark for no
// ID, which is not the same as 0.
TEST_F(SignallingItems, BaseIdZeroOnlyWithTypeZero) {
    const struct {
        const char* name;
        int typeItem;
        int idItem;
        std::size_t typeOffset;
        std::size_t idOffset;
    } fields[] = {{"base ID", 5, 6, 0x60, 0x62}, {"GPS base ID", 0, 1, 0x95, 0x96}};
    const struct {
        std::uint8_t type;
        std::string typed;
        std::uint16_t stored;
    } cases[] = {
        {'0', Text(10071502), 0}, {'0', "0", 0}, {'0', "", 0xFFFF}, {'0', "70000", 65519},
        {'1', Text(10071502), 1}, {'1', "0", 1}, {'1', "12", 12},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        // The base ID pair is on page 4 and the GPS pair on page 10; the type offset tells which
        // of them is in hand.
        const int page = f.typeOffset == 0x60 ? 4 : 10;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Written directly, because StoreComboItem can also clear the ID, and here the typed
            // text alone should decide it.
            Signalling()[f.typeOffset] = c.type;
            Rules::StoreEditItem(page, f.idItem, c.typed);
            EXPECT_EQ(Word(f.idOffset), c.stored);
        }
        // ID 0 shows its own text; a type other than '0' makes it none.
        Rules::StoreComboItem(page, f.typeItem, '0');
        Rules::StoreEditItem(page, f.idItem, "0");
        EXPECT_EQ(ItemText(page, f.idItem), Text(10071502));
        EXPECT_EQ(Rules::StoreComboItem(page, f.typeItem, '1'), 1);
        EXPECT_EQ(Signalling()[f.typeOffset], '1');
        // Changing the type drops an ID of 0 to none, whereas typing 0 under the new type would
        // store 1.
        EXPECT_EQ(Word(f.idOffset), 0xFFFF);
        EXPECT_EQ(ItemText(page, f.idItem), "");
    }
}

// A store keeps first and last in order by adjusting the typed value or the other end. With first
// at 40, a typed last of 20 is raised to 40. A first of 30 typed over a last of 20 sends the
// encode last to its maximum 65519, but in the GPS block a first of 50 over a last of 30 pulls the
// last up to 50. Clearing either encode end clears both.
TEST_F(SignallingItems, FirstAndLastOfABlockFollowEachOther) {
    struct Step {
        int page;
        int item;
        std::string typed;
    };
    const struct {
        const char* name;
        // Run in order: a later step meets the values stored by the earlier ones, and that is
        // where the adjustment happens.
        std::vector<Step> steps;
        std::size_t firstOffset;
        std::size_t lastOffset;
        int width;
        int first;
        int last;
    } cases[] = {
        {"encode first set alone", {{4, 7, "100"}}, 0x04, 0x06, 2, 100, 65519},
        {"encode first above last",
         {{4, 7, "10"}, {4, 8, "20"}, {4, 7, "30"}},
         0x04,
         0x06,
         2,
         30,
         65519},
        {"encode last set alone", {{4, 8, "50"}}, 0x04, 0x06, 2, 1, 50},
        {"encode last below first", {{4, 7, "40"}, {4, 8, "20"}}, 0x04, 0x06, 2, 40, 40},
        {"encode first cleared",
         {{4, 7, "10"}, {4, 8, "20"}, {4, 7, ""}},
         0x04,
         0x06,
         2,
         0xFFFF,
         0xFFFF},
        {"encode last cleared", {{4, 7, "10"}, {4, 8, ""}}, 0x04, 0x06, 2, 0xFFFF, 0xFFFF},
        {"GPS last below first", {{10, 5, "20"}, {10, 6, "10"}}, 0x66, 0x67, 1, 10, 10},
        {"GPS first above last", {{10, 6, "30"}, {10, 5, "50"}}, 0x66, 0x67, 1, 50, 50},
        {"GPS clamped", {{10, 6, "300"}, {10, 5, "0"}}, 0x66, 0x67, 1, 1, 207},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a new data set the rows would leak into each other: "encode last set alone"
        // would find the first number 30 left by the row before it and keep that instead of
        // filling in 1.
        SetUp();
        for (const Step& step : c.steps) {
            Rules::StoreEditItem(step.page, step.item, step.typed);
        }
        // The branches have 16-bit and 8-bit unsigned types, so the result is an int and compares
        // directly with the expected ints.
        const auto read = [&](std::size_t offset) {
            return c.width == 2 ? Word(offset) : Signalling()[offset];
        };
        EXPECT_EQ(read(c.firstOffset), c.first);
        EXPECT_EQ(read(c.lastOffset), c.last);
    }
}

// The field has 14 bytes. Thirteen letters and a two-byte character need 15, so the character is
// dropped whole and the last byte is zero. Keeping its first half would leave a broken character
// in the stored name.
TEST_F(SignallingItems, UnitNameIsCutToItsFieldOnAWholeCharacter) {
    // Thirteen bytes and a double-byte character: the character does not fit.
    Rules::StoreEditItem(0, 2, "ABCDEFGHIJKLM\x82\x60");
    // Two bytes longer than the field, so that the byte just behind it can be checked for an
    // overrun.
    const std::span<std::uint8_t> name = Signalling().subspan(0x20, 16);
    EXPECT_EQ(std::string(name.begin(), name.begin() + 14), std::string("ABCDEFGHIJKLM") + '\0');
    EXPECT_EQ(name[14], 0xFF);  // the byte after the field is not touched
    EXPECT_EQ(ItemText(4, 2), "ABCDEFGHIJKLM");
    // Stored through page 4 and read through page 0, which reach the same field. What follows
    // RADIO, the spaces and the character 0x81 0x40, is gone from the shown text.
    Rules::StoreEditItem(4, 2, "RADIO \x81\x40 ");
    EXPECT_EQ(ItemText(0, 2), "RADIO");
}

// The checks do not share one encoding. Emergency status clears bit 4 when on, 0xFF to 0xEF,
// whereas GID scan clears bit 3 when off, 0xFF to 0xF7. Low cut uses the whole byte, '0' for on
// and 0xFF for off.
TEST_F(SignallingItems, ChecksStoreTheirBitsAndBytes) {
    const struct {
        const char* name;
        int page;
        int item;
        bool checked;
        std::size_t offset;
        std::uint8_t byte;
        // Low cut and the noise suppressor are kept a second time in the common area, and the copy
        // can be coded differently: the suppressor off is 0xFE in the signalling block and '0'
        // here. One store has to write both, or the two would disagree.
        std::size_t commonOffset;  // 0: none
        std::uint8_t commonByte;
    } cases[] = {
        {"low cut on", 0, 7, true, 0x54, '0', 0x447, '0'},
        {"low cut off", 5, 11, false, 0x54, 0xFF, 0x447, 0xFF},
        {"noise suppressor on", 0, 11, true, 0x5D, 0xFF, 0x448, 0xFF},
        {"noise suppressor off", 5, 15, false, 0x5D, 0xFE, 0x448, '0'},
        {"GPS priority off", 10, 9, false, 0x98, '1', 0, 0},
        {"GPS priority on", 10, 9, true, 0x98, 0xFF, 0, 0},
        {"emergency status on", 0, 14, true, 0x3E, 0xEF, 0, 0},
        {"GID scan on", 2, 3, true, 0x9E, 0xFF, 0, 0},
        {"GID scan off", 2, 3, false, 0x9E, 0xF7, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with every bit set makes a cleared bit visible and shows that the other bits of
        // a shared byte are left alone.
        Signalling()[c.offset] = 0xFF;
        EXPECT_EQ(Rules::StoreCheckItem(c.page, c.item, c.checked), 1);
        EXPECT_EQ(Signalling()[c.offset], c.byte);
        if (c.commonOffset != 0) {
            EXPECT_EQ(Common()[c.commonOffset], c.commonByte);
        }
        std::string text;
        EXPECT_EQ(Rules::GetItemText(text, c.page, c.item), c.checked ? 1 : 0);
        EXPECT_EQ(text, Text(c.checked ? 10029013 : 10029014));
    }
    // Still on from the table row that cleared bit 4 of byte 0x3E. It is then switched off through
    // page 4 item 19, the counterpart of page 0 item 14.
    EXPECT_EQ(Rules::IsEmergencyStatusOn(), 1);
    Rules::StoreCheckItem(4, 19, false);
    EXPECT_EQ(Rules::IsEmergencyStatusOn(), 0);
    // Low Cut from another program: only '0' is on.
    Signalling()[0x54] = 0x30;
    EXPECT_EQ(ItemText(5, 11), Text(10029013));
    Signalling()[0x54] = 0x31;
    EXPECT_EQ(ItemText(5, 11), Text(10029014));
    // The selective call LED has texts of its own.
    EXPECT_EQ(ItemText(6, 18), Text(10029009));
    // Item 0 of page 4 is the unit ID, a typed field, so the store for checks refuses it.
    EXPECT_EQ(Rules::StoreCheckItem(4, 0, true), 0);
}

// A choice that shares its byte replaces its own bits only: caller ID display 0 clears bits 3 and
// 4 and turns 0xFF into 0xE7. Other choices take the whole byte and store the value as it is, be
// it a character such as '3' or a plain number such as 4.
TEST_F(SignallingItems, ChoicesStoreTheirValueIntoTheirBits) {
    const struct {
        const char* name;
        int page;
        int item;
        int value;
        std::size_t offset;
        bool common;
        std::uint8_t byte;
    } cases[] = {
        {"caller ID display", 0, 3, 0, 0x3D, false, 0xE7},
        {"message display type", 4, 10, 1, 0x3C, false, 0xFF},
        {"AUX mute", 9, 2, 2, 0x9E, false, 0xFD},
        {"microphone", 0, 5, '3', 0x442, true, '3'},
        {"external function", 9, 0, '1', 0x99, false, '1'},
        {"condition key", 9, 5, 4, 0x9B, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference into the chosen area, so the comparison below sees the byte as the rule has
        // left it.
        std::uint8_t& byte = c.common ? Common()[c.offset] : Signalling()[c.offset];
        byte = 0xFF;
        EXPECT_EQ(Rules::StoreComboItem(c.page, c.item, c.value), 1);
        EXPECT_EQ(byte, c.byte);
    }
    // The microphone and the condition key still hold their values from the loop. The first shows
    // a text for '3', the second the number itself.
    EXPECT_EQ(ItemText(0, 5), Text(10133223));
    EXPECT_EQ(ItemText(9, 5), "4");
    EXPECT_EQ(ItemText(9, 6), Text(10029001));
    EXPECT_EQ(Rules::StoreComboItem(1, 1, 1), 0);
    EXPECT_EQ(Rules::StoreComboItem(11, 0, 1), 0);
}

// The two lists run in parallel, a stored value at the same position as its text, and the return
// value is their length. It is 0 for an item without choices, such as the unit ID, and -1 for the
// item of page 3.
TEST_F(SignallingItems, ChoiceListsOfTheServedModel) {
    std::vector<int> texts;
    std::vector<int> values;
    EXPECT_EQ(Rules::GetItemChoices(4, 9, texts, values), 2);
    EXPECT_EQ(Rules::GetItemChoices(0, 3, texts, values), 2);
    EXPECT_EQ(texts, (std::vector<int>{10029020, 10133206}));
    // The off text comes first and stands for 3, which has both bits set, so the values do not
    // rise with the position in the list.
    EXPECT_EQ(values, (std::vector<int>{3, 0}));
    EXPECT_EQ(Rules::GetItemChoices(5, 9, texts, values), 7);
    EXPECT_EQ(Rules::GetItemChoices(4, 0, texts, values), 0);
    EXPECT_EQ(Rules::GetItemChoices(3, 0, texts, values), -1);
    // The second COM port's function takes the last two external functions.
    const std::span<std::uint8_t> features = CMemory::Instance().Sections().FeatureBlock;
    features[0x1C] = 0xFF;
    EXPECT_EQ(Rules::GetItemChoices(9, 0, texts, values), 4);
    features[0x1C] = '1';
    EXPECT_EQ(Rules::GetItemChoices(9, 0, texts, values), 2);
    EXPECT_EQ(Rules::IsPickItem(0, 3), 1);
    EXPECT_EQ(Rules::IsPickItem(9, 7), 1);
    EXPECT_EQ(Rules::IsPickItem(4, 6), 0);
}

// One spin moves by the field's step and, past an end, goes either to off or straight to the other
// end. The auto reset timer runs 300, off, 1, 2, while the unit ID has no off stop and runs 65519,
// 1, 2. Busy wait goes from 60000 to its minimum 500, not to 0, whereas the tone delay does reach
// 0 after 5000.
TEST_F(SignallingItems, SpinsWrapOrStepThroughOff) {
    const struct {
        const char* name;
        int page;
        int item;
        int start;
        int direction;
        std::vector<int> steps;
        std::size_t offset;
        int width;
    } cases[] = {
        {"auto reset timer up", 5, 1, 300, 1, {0xFFFF, 1, 2}, 0x0A, 2},
        {"auto reset timer down", 5, 1, 1, -1, {0xFFFF, 300}, 0x0A, 2},
        {"alert tone up", 6, 15, 8, 1, {0xFF, 1}, 0x15, 1},
        {"unit ID wraps", 0, 0, 65519, 1, {1, 2}, 0x02, 2},
        {"unit ID down wraps", 4, 0, 1, -1, {65519}, 0x02, 2},
        {"retries wrap", 4, 21, 8, 1, {0}, 0x41, 1},
        {"busy wait by 0.1 s", 4, 22, 60000, 1, {500, 600}, 0x42, 2},
        {"ACT delay by 100 ms", 6, 2, 100, -1, {60000}, 0x46, 2},
        {"tone delay by 0.5 s", 6, 10, 4500, 1, {5000, 0}, 0x64, 2},
        {"GPS first within last", 10, 5, 20, 1, {1}, 0x66, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The last number of the GPS block, which caps the first one: spinning the first up from
        // 20 wraps to 1 and does not give 21.
        Signalling()[0x67] = 20;
        if (c.width == 2) {
            SetWord(c.offset, static_cast<std::uint16_t>(c.start));
        } else {
            Signalling()[c.offset] = static_cast<std::uint8_t>(c.start);
        }
        // The expected values are the results of successive spins, each starting from what the one
        // before stored.
        for (const int expected : c.steps) {
            EXPECT_EQ(Rules::SpinItem(c.page, c.item, c.direction), 1);
            EXPECT_EQ(c.width == 2 ? Word(c.offset) : Signalling()[c.offset], expected);
        }
    }
}

// With type '0' the ID wraps from 65519 to 0, with '1' from 65519 to 1. No ID, 0xFFFF, is only a
// starting point: a spin up leaves it for 0, and the wrap does not stop at it.
TEST_F(SignallingItems, BaseIdSpinsThroughZeroOnlyWithTypeZero) {
    Signalling()[0x60] = '0';
    SetWord(0x62, 0xFFFF);
    Rules::SpinItem(4, 6, 1);
    EXPECT_EQ(Word(0x62), 0);
    Rules::SpinItem(4, 6, 1);
    EXPECT_EQ(Word(0x62), 1);
    SetWord(0x62, 65519);
    Rules::SpinItem(4, 6, 1);
    EXPECT_EQ(Word(0x62), 0);
    Signalling()[0x60] = '1';
    SetWord(0x62, 65519);
    Rules::SpinItem(4, 6, 1);
    EXPECT_EQ(Word(0x62), 1);
    // Items without a spin stay as they are.
    SetWord(0x04, 7);
    EXPECT_EQ(Rules::SpinItem(4, 7, 1), 0);
    EXPECT_EQ(Word(0x04), 7);
    EXPECT_EQ(Rules::SpinItem(4, 1, 1), 0);
}

// Visible and enabled are separate answers: item 15 of page 0 is hidden yet enabled, and item 3 of
// page 2 is visible yet disabled. A caller that needs both has to ask for both.
TEST_F(SignallingItems, TheServedModelOffersAndEnablesItsItems) {
    const struct {
        int page;
        int item;
        int visible;
        int enabled;
    } cases[] = {
        {0, 0, 1, 1},  {0, 15, 0, 1}, {4, 3, 0, 0}, {4, 11, 0, 0}, {4, 12, 0, 0}, {4, 13, 0, 1},
        {4, 18, 1, 1}, {6, 6, 0, 0},  {6, 7, 0, 0}, {6, 11, 0, 0}, {6, 12, 0, 0}, {6, 23, 0, 0},
        {6, 21, 1, 1}, {6, 26, 0, 1}, {7, 1, 1, 0}, {7, 2, 0, 0},  {7, 3, 0, 1},  {7, 5, 0, 1},
        {2, 2, 1, 1},  {2, 3, 1, 0},  {2, 4, 1, 0}, {10, 0, 1, 0}, {10, 5, 1, 0}, {10, 8, 1, 0},
        {10, 9, 1, 0}, {9, 2, 1, 0},  {5, 9, 1, 1}, {5, 2, 1, 1},
    };
    // Without group IDs there is nothing for GID Scan.
    Rules::ClearList(Rules::kGroupList);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << "," << c.item);
        EXPECT_EQ(Rules::IsItemVisible(c.page, c.item), c.visible);
        EXPECT_EQ(Rules::IsItemEnabled(c.page, c.item), c.enabled);
    }
    // Audio choices need byte 0x5A; a GPS port enables the GPS items; a group ID GID Scan.
    Signalling()[0x5A] = 0xFF;
    EXPECT_EQ(Rules::IsItemEnabled(0, 5), 0);
    CMemory::Instance().Sections().FeatureBlock[26] = '1';
    EXPECT_EQ(Rules::IsItemEnabled(10, 1), 1);
    // The GPS first number has a second condition besides the port: a set bit 1 in byte 0x7C keeps
    // it disabled. The bit is read from the data set here, so the expectation follows whatever the
    // defaults hold.
    EXPECT_EQ(Rules::IsItemEnabled(10, 5), Signalling()[0x7C] & 0x02 ? 0 : 1);
    std::string id = "5";
    Rules::SetGroupIdText(id, 0, 1);
    EXPECT_EQ(Rules::IsItemEnabled(2, 3), 1);
    // Item 2 of page 9 was disabled in the table above; choosing external function '3' enables it.
    Rules::StoreComboItem(9, 0, '3');
    EXPECT_EQ(Rules::IsItemEnabled(9, 2), 1);
}

TEST_F(SignallingItems, PairsPreambleAndEmptyTexts) {
    // Rows and columns count from 1, with two bytes to a row, so this is 0x84 + 4 + 1 = 0x89.
    Signalling()[0x84 + 2 * 2 + 1] = 17;  // row 3, second
    Signalling()[0x90] = 208;
    std::string text;
    EXPECT_EQ(Rules::GetBlockPairText(text, 3, 2), 17);
    EXPECT_EQ(text, "17");
    // The stored 208 is returned although its text is empty, so the return value alone does not
    // tell whether the number is valid.
    EXPECT_EQ(Rules::GetSinglePairText(text, 1), 208);
    EXPECT_EQ(text, "");
    // Row 7 would start at 0x84 + 12 = 0x90, the byte of the single pair, so it is refused with -1
    // and not answered with the 208 stored there.
    EXPECT_EQ(Rules::GetBlockPairText(text, 7, 1), -1);
    // The time is worked out from the length word, 75 giving 125, and item 26 of page 6 shows the
    // same figure.
    SetWord(0x52, 75);
    EXPECT_EQ(Rules::GetPreambleTimeText(&text), 125);
    EXPECT_EQ(text, "125");
    EXPECT_EQ(ItemText(6, 26), "125");
    // A value from a file outside its range shows nothing; pages without texts neither.
    SetWord(0x42, 400);
    // 400 ms is below the 500 that typing stores as the least, so it can only get here by a direct
    // write.
    EXPECT_EQ(ItemText(4, 22), "");
    Signalling()[0x09] = 16;  // the first whitening value takes 0-15
    EXPECT_EQ(ItemText(4, 11), "");
    EXPECT_EQ(ItemText(1, 1), "");
    EXPECT_EQ(ItemText(4, 20), "");
}

}  // namespace
