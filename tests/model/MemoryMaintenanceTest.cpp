/*
 * Checks how the radio's memory image is looked after around a load, a save and a read: version
 * check, migration, display texts, edited mark, header stamp, option summary and the
 * selective-call menu category. The tests write raw bytes through the section spans, call one
 * maintenance method and compare bytes afterwards. They all work on the one shared CMemory
 * instance, so what a test writes outlives it. For that reason they clear the image first, apart
 * from the display text and bitmap tests, which fill their own block before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "rules/features/DispCustomViewRules.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kHeader = CMemory::kImageHeaderOffset;
// The low byte of the model information's flag word, which holds the edited bit.
constexpr std::size_t kFlagsByte = CMemory::kModelInfoOffset + CRadioModel::kFlagsWordOffset;

CMemory& Memory() {
    return CMemory::Instance();
}
// This and the next three helpers fetch the section anew on each call. Writing through the
// returned span changes the image itself, which is how the tests plant their settings.
std::span<std::uint8_t> Features() {
    return Memory().Sections().FeatureBlock;
}
std::span<std::uint8_t> Keys() {
    return Memory().Sections().KeyBlock;
}
std::span<std::uint8_t> Common() {
    return Memory().Sections().CommonArea;
}
std::span<std::uint8_t> Menu() {
    return Memory().Sections().KeyMenuBlock;
}

// The version is three characters at header bytes 13 to 15. The copy takes the length of the given
// text, so a shorter one would leave old version bytes behind it.
void SetDataVersion(std::string_view version) {
    std::ranges::copy(version, Memory().Edit().main.begin() + kHeader + 13);
}

// ---- Data version.

TEST(DataVersion, NewerOrUnknownDataIsReplacedByANewDataSetAfterAMessage) {
    test_objects::LoadShippedLanguage();
    const struct {
        const char* version;
        int source;
        int result;
        int message;  // 0: none
    } cases[] = {
        {"101", CMemory::kFromFile, 1, 0},
        {"1\xFF\xFF", CMemory::kFromRadio, 1, 0},
        {"100", CMemory::kFromFile, 1, 0},
        {"099", CMemory::kFromFile, 0, 0},
        {"201", CMemory::kFromFile, 0, 10026142},
        {"\xFF\xFF\xFF", CMemory::kFromRadio, 0, 10026143},
        {"A01", CMemory::kFromRadio, 0, 10026143},
    };
    // Three outcomes are told apart: 1 accepts the data, 0 without a message leaves older data
    // such as \"099\" in place, and 0 with a message means the image was replaced. The message
    // number depends on the source, file or radio.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CDataFile::Instance().ClearImage();
        CRadioModel::Instance().SetDefaultModelInfo();
        SetDataVersion(c.version);
        Memory().Edit().main[0x5000] = 0x12;  // a byte of the loaded data
        // The presenter's list keeps growing through the loop, so each case counts from the length
        // it finds here.
        const std::size_t shownBefore = test_objects::Modal().Shown().size();

        EXPECT_EQ(Memory().CheckDataVersion(c.source), c.result);

        const auto& shown = test_objects::Modal().Shown();
        if (c.message == 0) {
            EXPECT_EQ(shown.size(), shownBefore);
            EXPECT_EQ(Memory().Edit().main[0x5000], 0x12);
        } else {
            ASSERT_EQ(shown.size(), shownBefore + 1);
            EXPECT_EQ(shown.back().text, CLanguage::Instance().GetUiText(c.message));
            // The new data set: loaded bytes gone, the header stamped with this version.
            EXPECT_EQ(Memory().Edit().main[0x5000], 0xFF);
            EXPECT_EQ(Memory().Edit().main[kHeader + 13], '1');
            EXPECT_EQ(Memory().Sections().FeatureBlock[0x01], 0x31);
        }
    }
}

// ConvertAfterLoad runs the version check first and carries on with whatever image that leaves.
// Version \"201\" is too new, so the later steps see the new data set and not the loaded bytes.
TEST(DataVersion, ConvertAfterLoadGoesOnWithTheNewDataSet) {
    test_objects::LoadShippedLanguage();
    CDataFile::Instance().ClearImage();
    CRadioModel::Instance().SetDefaultModelInfo();
    SetDataVersion("201");
    Memory().ConvertAfterLoad(CMemory::kFromFile);
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(Memory().Edit().main[kHeader + 13], '1');
    // The migration ran on the new data ("101": from the common area into the blocks) and
    // changed nothing of it.
    EXPECT_EQ(Features()[0x8B], 0xFF);
    EXPECT_EQ(Keys()[0x0A], 0xFF);
    EXPECT_EQ(Features()[0x6C], 0x88);
}

// The limit is 300: with timer one at 300 the third timer is raised from 5 to 60, while at 299 it
// keeps its 5.
TEST(DataVersion, TimerThreeFollowsALongTimerOneAfterALoad) {
    for (const std::uint16_t timer1 : {300, 299}) {
        CDataFile::Instance().ClearImage();
        // Without a stamped version the cleared header would read FF FF FF, which the check
        // rejects for radio data, and the new data set would wipe out the timers written below.
        Memory().StampHeader();
        byteorder::WriteLe16(Features(), 0xB6, timer1);
        byteorder::WriteLe16(Features(), 0xBA, 5);
        Memory().ConvertAfterLoad(CMemory::kFromRadio);
        EXPECT_EQ(byteorder::ReadLe16(Features(), 0xBA), timer1 == 300 ? 60 : 5) << timer1;
    }
}

// ---- Migration between the blocks and the common area.

TEST(DataVersion, MigrationCarriesSettingsByVersion) {
    const struct {
        const char* version;
        bool older;
    } cases[] = {
        {"100", true},  {"099", true},  {"\x00\x00\x00", true},  {"101", false},
        {"102", false}, {"110", false}, {"\xFF\xFF\xFF", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CDataFile::Instance().ClearImage();
        // Copies by count because one version consists of zero bytes, which a text copy would take
        // for an empty string.
        std::copy_n(c.version, 3, Memory().Edit().main.begin() + kHeader + 13);
        // Block side: bit 5 of +0x6C set, bit 7 of +0x8E clear; common side the other way.
        Features()[0x6C] = 0x20;
        Features()[0x8E] = 0x00;
        Keys()[0x0A] = 0x11;
        Keys()[0x0B] = 0x12;
        Features()[0x8B] = 0x13;
        Common()[0x449] = 0xDF;  // bit 5 clear, bit 4 set
        Common()[0x452] = 0x21;
        Common()[0x453] = 0x22;
        Common()[0x454] = 0x23;

        EXPECT_EQ(Memory().MigrateDataVersion(), 1);

        if (c.older) {
            // 0xDF is 1101 1111. Setting bit 5 from the block and clearing bit 4 gives 1110 1111,
            // which is 0xEF.
            EXPECT_EQ(Common()[0x449], 0xEF);  // bit 5 from the block, bit 4 cleared
            EXPECT_EQ(Common()[0x452], 0x11);
            EXPECT_EQ(Common()[0x453], 0x12);
            EXPECT_EQ(Common()[0x454], 0x13);
            EXPECT_EQ(Keys()[0x0A], 0x11);
        } else {
            // Bit 5 of common byte 0x449 is clear and goes to bit 5 of +0x6C, turning 0x20 into
            // 0x00. Its bit 4 is set and goes to bit 7 of +0x8E, turning 0x00 into 0x80.
            EXPECT_EQ(Features()[0x6C], 0x00);
            EXPECT_EQ(Features()[0x8E], 0x80);
            EXPECT_EQ(Keys()[0x0A], 0x21);
            EXPECT_EQ(Keys()[0x0B], 0x22);
            EXPECT_EQ(Features()[0x8B], 0x23);
            EXPECT_EQ(Common()[0x449], 0xDF);
        }
    }
}

// ---- Display texts after a load.

TEST(DisplayTexts, MissingTextsAreFilledAndOlderVersionsRenewSixOfThem) {
    const std::span<std::uint8_t> block = Memory().Sections().DisplayCustomBlock;
    // A slot is 16 bytes, and its number counts from the base of its table. The fills below touch
    // only the first 15 bytes of a user's text, so the last byte keeps its default.
    const auto slot = [&](int table, int number) {
        return block.subspan(
            static_cast<std::size_t>(CDispCustomViewRules::kTableSlotBase[table] + number) * 16, 16);
    };
    const struct {
        const char* version;
        bool renewed;
    } cases[] = {{"101", true}, {"102", true}, {"0FF", true}, {"103", false}, {"110", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Memory().InitDisplayCustomDefaults(0);
        // A user's text in a renewed slot and in an ordinary one; one slot never written.
        for (const auto& [table, number] : {std::pair{0, 153}, {2, 81}, {0, 256}}) {
            std::ranges::fill(slot(table, number).first(15), 'x');
        }
        // A slot full of 0xFF counts as missing and gets its default text back whatever the
        // version.
        std::ranges::fill(slot(1, 0), 0xFF);
        // The version that decides about the renewal comes from the header passed in, not from the
        // one in the image. Versions below \"103\" renew the six texts, including \"0FF\", which
        // has letters in it.
        Bytes header(64, 0xFF);
        std::copy_n(c.version, 3, header.begin() + 13);

        Memory().FillMissingDisplayTexts(header);

        EXPECT_EQ(std::string(slot(1, 0).begin(), slot(1, 0).begin() + 4), std::string("FNC\0", 4));
        EXPECT_EQ(slot(1, 0)[15], '0');
        EXPECT_EQ(slot(0, 256)[0], 'x');  // not one of the six: the user's text stays
        EXPECT_EQ(slot(0, 153)[0], c.renewed ? 'G' : 'x');
        EXPECT_EQ(slot(2, 81)[1], c.renewed ? 'S' : 'x');
    }
}

// ---- The edited mark.

class EditedMark : public ::testing::Test {
protected:
    // The flags byte must be set before the reference is saved. A reference with a cleared edited
    // bit would mean data edited earlier, and UpdateEditedMark would then compare nothing.
    void SetUp() override {
        CDataFile::Instance().ClearImage();
        Memory().StampHeader();
        Memory().Edit().main[kFlagsByte] = 0xFF;
        Memory().SaveBackup();
        Memory().SaveReference();
    }
    // The mark is inverted: a set bit means unedited, and clearing it records the edit.
    bool Edited() const {
        return (CMemory::Instance().Edit().main[kFlagsByte] & CRadioModel::kEditedBit) == 0;
    }
};

TEST_F(EditedMark, OnlyComparedBytesCount) {
    // The pointers are taken once, before the loop, while SetUp refills the image for each case.
    // This relies on the buffers staying at the same place in memory.
    const struct {
        const char* name;
        std::uint8_t* byte;
        bool edited;
    } cases[] = {
        {"nothing", nullptr, false},
        {"a zone byte", &Memory().Edit().main[0x5000], true},
        {"header byte 12", &Memory().Edit().main[kHeader + 12], true},
        {"a stamped header byte", &Memory().Edit().main[kHeader + 14], false},
        {"header byte 20", &Memory().Edit().main[kHeader + 20], false},
        {"flag bit 4", &Memory().Edit().main[kFlagsByte], false},
        {"a common byte", &Common()[0x449], true},
        {"the radio's message line +0x1210", &Common()[0x1210], false},
        {"the radio's password +0x1249", &Common()[0x1249], false},
        {"common +0x1250", &Common()[0x1250], true},
        {"a channel side byte", &Memory().Edit().channelSide[0x100], true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The flags byte also holds the edited bit, so only bit 4 is cleared here. Writing 0x5A
        // over the whole byte could change the very mark under test.
        if (c.byte == &Memory().Edit().main[kFlagsByte]) {
            *c.byte = static_cast<std::uint8_t>(*c.byte & ~CRadioModel::kFlag4Bit);
        } else if (c.byte != nullptr) {
            *c.byte = 0x5A;
        }
        // Taken after the planted change and before the update, so any difference found later was
        // made by UpdateEditedMark alone.
        const Bytes before(Memory().Edit().main.begin(), Memory().Edit().main.end());
        Memory().UpdateEditedMark();
        Memory().UpdateEditedMark();  // saving twice changes nothing more
        EXPECT_EQ(Edited(), c.edited);
        // Only the edited bit may have changed.
        Bytes after(Memory().Edit().main.begin(), Memory().Edit().main.end());
        // Puts the edited bit back in the copy, which leaves every other byte to be compared
        // exactly.
        after[kFlagsByte] = static_cast<std::uint8_t>(after[kFlagsByte] | CRadioModel::kEditedBit);
        EXPECT_EQ(after, before);
        if (c.byte != nullptr && c.byte != &Memory().Edit().main[kFlagsByte]) {
            EXPECT_EQ(*c.byte, 0x5A);
        }
    }
}

TEST_F(EditedMark, StaysClearedOnceEditedAndDataEditedBeforeIsNotComparedAgain) {
    Memory().Edit().main[0x5000] = 0x5A;
    Memory().UpdateEditedMark();
    ASSERT_TRUE(Edited());
    // The image equals the reference again, yet the mark stays: once cleared, the bit is not set
    // again by a later update.
    Memory().Edit().main[0x5000] = 0xFF;  // undone by hand
    Memory().UpdateEditedMark();
    EXPECT_TRUE(Edited());

    // A load of edited data: the reference carries the cleared bit, so nothing is compared.
    Memory().SaveBackup();
    Memory().SaveReference();
    Memory().Edit().main[kFlagsByte] = 0xFF;
    Memory().UpdateEditedMark();
    EXPECT_FALSE(Edited());
}

// ---- Header stamp.

TEST(HeaderStamp, WritesProductSoftwareAndDataVersionOnly) {
    CDataFile::Instance().ClearImage();
    // The filler shows which bytes the stamp leaves alone: byte 12, between the software and data
    // versions, and everything from byte 16 on.
    std::ranges::fill(Memory().Sections().ImageHeader, 0x11);
    Memory().StampHeader();
    const Bytes expected = {'Z',  'T',  'R',  '5',  'K',  0xFF, 0xFF, 'V',  '1',  '.',  '3',
                            '0',  0x11, '1',  '0',  '1',  0x11, 0x11, 0x11, 0x11, 0x11, 0x11,
                            0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11};
    const auto header = Memory().Sections().ImageHeader;
    EXPECT_EQ(Bytes(header.begin(), header.end()), expected);
}

// ---- The option summary.

class OptionSummary : public ::testing::Test {
protected:
    // Each source of summary bytes 4 to 14 is given its target offset as its value, for example 7
    // in common byte 0x442 for summary byte 7. The order of the sources is irregular, so a swapped
    // pair would be noticed at once.
    void SetUp() override {
        CDataFile::Instance().ClearImage();
        Features()[0x8C] = 0xFE;  // bit 0 clear, bit 1 set
        Common()[0x449] = 0xF9;   // bits 1, 2 clear, bit 4 set
        byteorder::WriteLe16(Memory().Sections().SignallingBlock, 0x02, 0x1234);
        Common()[0x452] = 4;
        Common()[0x453] = 5;
        Features()[0x36] = 6;
        Common()[0x442] = 7;
        Common()[0x445] = 8;
        Common()[0x446] = 9;
        Common()[0x443] = 10;
        Common()[0x444] = 11;
        Features()[0x3F] = 12;
        Features()[0x3D] = 13;
        Features()[0x5A] = 14;
        for (std::size_t index = 0; index < 35; ++index) {
            Memory().Edit().channelSide[0x100 + index] = static_cast<std::uint8_t>(0x80 + index);
        }
        byteorder::WriteLe16(Common(), 0x450, 0x5152);
        Common()[0x454] = 5;
        Common()[0x403] = 55;
        Common()[0x405] = 56;
    }
    std::span<std::uint8_t> Summary() { return Memory().Sections().OptionSummaryArea; }
};

TEST_F(OptionSummary, BuildGathersTheSettingsAndLeavesOtherBytes) {
    // The summary area is still 0xFF from the cleared image, so bytes 15, 51 and 57 show that the
    // gaps are not written. The 35 channel side bytes from 0x100 land in bytes 16 to 50.
    Memory().BuildOptionSummary();
    const auto s = Summary();
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[1], 0xF2);  // bits 5-7 as they were, bit 1 and bit 4 set
    EXPECT_EQ(byteorder::ReadLe16(s, 2), 0x1234);
    for (std::size_t offset = 4; offset <= 14; ++offset) {
        EXPECT_EQ(s[offset], offset) << offset;
    }
    EXPECT_EQ(s[15], 0xFF);
    EXPECT_EQ(s[16], 0x80);
    EXPECT_EQ(s[50], 0x80 + 34);
    EXPECT_EQ(s[51], 0xFF);
    EXPECT_EQ(byteorder::ReadLe16(s, 52), 0x5152);
    EXPECT_EQ(s[54], 5);
    EXPECT_EQ(s[55], 55);
    EXPECT_EQ(s[56], 56);
    EXPECT_EQ(s[57], 0xFF);
}

TEST_F(OptionSummary, ApplyRestoresEverySourceAndItsSecondHomes) {
    Memory().BuildOptionSummary();
    // Clearing the image wipes the summary too, so it is kept in a copy and put back. After that
    // the summary is the only place the settings can come from, and building it again must give
    // the same bytes.
    const Bytes built(Summary().begin(), Summary().end());
    CDataFile::Instance().ClearImage();
    std::ranges::copy(built, Summary().begin());
    Memory().ApplyOptionSummary();
    Memory().BuildOptionSummary();
    EXPECT_EQ(Bytes(Summary().begin(), Summary().end()), built);
    // Some settings live in two places. Summary byte 4 goes to common byte 0x452 and also to key
    // byte 0x0A, and byte 54 goes to common byte 0x454 and to feature byte 0x8B.
    EXPECT_EQ(Keys()[0x0A], 4);
    EXPECT_EQ(Keys()[0x0B], 5);
    EXPECT_EQ(Features()[0x8E] & 0x80, 0x80);  // the second PTT beep bit follows byte 1 bit 4
    EXPECT_EQ(Features()[0x8B], 5);
    // The cleared byte was 0xFF; applying the summary clears bits 1 and 2 again, which gives 0xF9.
    EXPECT_EQ(Common()[0x449], 0xF9);
}

TEST_F(OptionSummary, ApplyMendsAnUnknownSecondPttTimeAndMarksNoEncryptionCode) {
    Common()[0x449] = 0x00;
    Memory().BuildOptionSummary();
    // A value outside the list is replaced by 0 in both homes of the setting.
    Summary()[54] = 3;  // not one of 0, 1, 255, 5, 10
    // 0xFFFF in this word stands for no code and sets bit 3 of common byte 0x449, so the zero
    // written above becomes 0x08.
    byteorder::WriteLe16(Summary(), 52, 0xFFFF);
    Memory().ApplyOptionSummary();
    EXPECT_EQ(Common()[0x454], 0);
    EXPECT_EQ(Features()[0x8B], 0);
    EXPECT_EQ(Common()[0x449], 0x08);
}

TEST_F(OptionSummary, AfterAReadItIsAppliedOnlyWhenReadAndWanted) {
    const struct {
        const char* name;
        int read;
        std::uint8_t word6ELow;
        bool applied;
        bool emptied;
    } cases[] = {
        {"read, bit 6 clear", 1, 0xBF, true, false},
        {"read, bit 6 set", 1, 0xFF, false, false},
        {"not read", 0, 0xBF, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        CRadioModel::Instance().SetDefaultModelInfo();
        Memory().BuildOptionSummary();
        // Overwritten after the summary was built with 4 in it. The byte therefore returns to 4 if
        // the summary is applied and stays 0xEE if not.
        Common()[0x452] = 0xEE;
        // The read flag and bit 6 of the feature word at +0x6E decide together. Without a read the
        // summary is emptied to 0xFF; with a read but the bit set it stays as it is and is not
        // applied.
        Memory().optionSummaryRead = c.read;
        Features()[0x6E] = c.word6ELow;
        Memory().ApplyOptionSummaryAfterRead();
        EXPECT_EQ(Common()[0x452], c.applied ? 4 : 0xEE);
        EXPECT_EQ(Summary()[0], c.emptied ? 0xFF : 1);
    }
}

// ---- Rules across blocks.

TEST(CrossBlockRules, FeatureCopyIntoTheCommonArea) {
    CDataFile::Instance().ClearImage();
    Features()[0x1A] = '3';
    Features()[0x1B] = 0x12;
    Features()[0x6F] = 0xBF;  // bit 14 of word +0x6E clear
    // The target byte already has its top bit set. 0x80 together with the copied 0x12 must give
    // 0x92, so a plain overwrite of the byte would fail here.
    Common()[0x44B] = 0x80;
    Memory().SyncFeatureToCommonArea();
    EXPECT_EQ(Common()[0x44A], '3');
    EXPECT_EQ(Common()[0x449], 0xBF);
    EXPECT_EQ(Common()[0x44B], 0x92);
}

TEST(CrossBlockRules, KeysStayWhenFunctionSixCannotBeOnTheSecondPort) {
    CDataFile::Instance().ClearImage();
    Features()[0x1A] = '6';
    Features()[0x1C] = '6';  // the served portable radio has no second port
    // Any key code other than 0xFF will do, because the cleared image already holds 0xFF and
    // emptied keys could not be told from untouched ones.
    std::ranges::fill(Keys().first(4), 0x21);
    Memory().ClearKeysOnFeatureChange();
    EXPECT_EQ(Bytes(Keys().begin(), Keys().begin() + 4), Bytes(4, 0x21));
}

TEST(CrossBlockRules, ClearBitmapEmptiesTheWholeBlock) {
    // Starts from zeros so that the 0xFF bytes can only come from the call. The size check below
    // matters too, since all_of is true for an empty span.
    std::ranges::fill(Memory().Sections().BitmapBlock, 0);
    Memory().ClearBitmap();
    EXPECT_TRUE(std::ranges::all_of(Memory().Sections().BitmapBlock,
                                    [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(Memory().Sections().BitmapBlock.size(), 2304u);
}

// ---- The selective-call menu category.

const std::string kSelcallName = "\x91I\x91\xF0\x8C\xC4\x8Fo";  // 選択呼出

// Writes one 16-byte menu record: the code count in byte 0 and the name in bytes 1 to 14, padded
// with zeros. The codes of all categories share one list at 0x80, behind the eight records. No
// record stores where its codes start, so codesAt must be the sum of the earlier counts. A name
// may have at most 14 bytes.
void SetCategory(std::size_t index, std::string_view name, const Bytes& codes,
                 std::size_t codesAt) {
    const auto record = Menu().subspan(index * 16, 16);
    std::ranges::fill(record.subspan(1, 14), 0);
    std::ranges::copy(name, record.begin() + 1);
    record[0] = static_cast<std::uint8_t>(codes.size());
    std::ranges::copy(codes, Menu().begin() + 0x80 + static_cast<std::ptrdiff_t>(codesAt));
}

class SelcallCategory : public ::testing::Test {
protected:
    void SetUp() override {
        CDataFile::Instance().ClearImage();
        // A cleared record is full of 0xFF, which is neither an empty name nor a count of 0, so
        // all eight are written as empty. The code list behind them stays 0xFF.
        for (std::size_t index = 0; index < 8; ++index) {
            SetCategory(index, "", {}, 0);
        }
    }
};

// The new category takes the first empty record and five fixed codes in the order 30, 2B, 31, 2C,
// 50, less those already listed. With 99, 50 and 2B listed earlier, 30, 31 and 2C remain and go to
// list offset 3. If nothing remains the category is still created, with a count of 0.
TEST_F(SelcallCategory, AddsTheCodesTheEarlierCategoriesLack) {
    const struct {
        const char* name;
        std::vector<Bytes> earlier;
        int index;
        Bytes added;
    } cases[] = {
        {"no category yet", {}, 0, {0x30, 0x2B, 0x31, 0x2C, 0x50}},
        {"category 0 lists 0x30 and 0x2C", {{0x30, 0x2C}}, 1, {0x2B, 0x31, 0x50}},
        {"two categories", {{0x99, 0x50}, {0x2B}}, 2, {0x30, 0x31, 0x2C}},
        {"everything listed", {{0x50, 0x2C, 0x31, 0x2B, 0x30}}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::size_t codesAt = 0;
        for (std::size_t index = 0; index < c.earlier.size(); ++index) {
            SetCategory(index, "CAT", c.earlier[index], codesAt);
            codesAt += c.earlier[index].size();
        }
        EXPECT_EQ(Memory().HasSelcallMenuCategory(), 0);
        EXPECT_EQ(Memory().FindSelcallMenuCategory(), CMemory::kNoSelcallMenuCategory);

        EXPECT_EQ(Memory().AddSelcallMenuCategory(), c.index);

        const auto record = Menu().subspan(static_cast<std::size_t>(c.index) * 16, 16);
        EXPECT_EQ(record[0], c.added.size());
        std::string name(kSelcallName);
        // Padded to the full name field, so the comparison also proves that the rest of the field
        // is zero.
        name.resize(14, '\0');
        EXPECT_EQ(std::string(record.begin() + 1, record.begin() + 15), name);
        const auto codes = Menu().subspan(0x80 + codesAt, c.added.size());
        EXPECT_EQ(Bytes(codes.begin(), codes.end()), c.added);
        // The byte behind the last added code is still 0xFF, so nothing was written past the new
        // count.
        EXPECT_EQ(Menu()[0x80 + codesAt + c.added.size()], 0xFF);
        EXPECT_EQ(Memory().FindSelcallMenuCategory(), c.index);
        EXPECT_EQ(Memory().AddSelcallMenuCategory(), -1);  // it exists now
    }
}

TEST_F(SelcallCategory, RefusesWhenFullAndSearchesOnlyUpToTheFirstEmptyName) {
    for (std::size_t index = 0; index < 8; ++index) {
        SetCategory(index, "CAT", {}, 0);
    }
    const Bytes full(Menu().begin(), Menu().end());
    EXPECT_EQ(Memory().AddSelcallMenuCategory(), -1);
    EXPECT_EQ(Bytes(Menu().begin(), Menu().end()), full);

    SetUp();
    // The name is present but must not be found, because the search ends at the first empty
    // record.
    SetCategory(2, kSelcallName, {}, 0);  // behind the empty name of category 0
    EXPECT_EQ(Memory().HasSelcallMenuCategory(), 0);

    // A name that only starts like the category's is another category.
    SetCategory(0, kSelcallName + "X", {}, 0);
    EXPECT_EQ(Memory().HasSelcallMenuCategory(), 0);
}

TEST_F(SelcallCategory, CountsThatDoNotFitTheFunctionListChangeNothing) {
    SetCategory(0, "CAT", {}, 0);
    // Set by hand because SetCategory takes the count from the codes it is given. 0x7E is 126, so
    // two such records claim 252 codes. Category 2 is still free, which leaves the counts as the
    // only reason to refuse.
    Menu()[0] = 0x7E;
    SetCategory(1, "CAT", {}, 0);
    Menu()[16] = 0x7E;  // together beyond the 128 function bytes
    const Bytes before(Menu().begin(), Menu().end());
    EXPECT_EQ(Memory().AddSelcallMenuCategory(), -1);
    EXPECT_EQ(Bytes(Menu().begin(), Menu().end()), before);
}

}  // namespace
