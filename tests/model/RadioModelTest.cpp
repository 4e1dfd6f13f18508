/*
 * Exercises the radio model singleton against a 16-byte model information record that lives in the
 * shared memory singleton. Tests either pass a record to a query, or write one into the current
 * slot and ask questions that read it from there. Because both singletons outlive a test, the
 * fixture puts the default record back before each one. Later groups follow the band derived from
 * that record into the frequency service and into the default frequency tables stored in memory.
 * The last groups cover how the Help menu is built and the yes/no feature answers for the default
 * model.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "app/MainFrame.h"
#include "core/NetFrequency.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

using Record = std::array<std::uint8_t, CRadioModel::kModelInfoSize>;

// Baseline for the whole suite. The expectations below rely on variant 0x00 in byte 10, frequency
// code 0x08 in byte 11 and a flags word of 0xFFFF.
constexpr Record kServedRecord = CRadioModel::kDefaultModelInfo;

// Takes the record by value, so the caller's copy stays unchanged. Offset plus the number of bytes
// must stay inside the record, as the copy has no bounds check.
Record WithBytes(Record record, std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    std::ranges::copy(bytes, record.begin() + static_cast<std::ptrdiff_t>(offset));
    return record;
}

// The served record with another variant and frequency code.
Record WithVariantAndCode(std::uint8_t variant, std::uint8_t code) {
    // One write covers both fields because the frequency code directly follows the variant, in
    // bytes 10 and 11.
    return WithBytes(kServedRecord, CRadioModel::kTypeVariantOffset, {variant, code});
}

// Another type code, the served variant and frequency code.
constexpr Record kOtherTypeRecord{'P', 'X', 'Y', 'Z', 'R', '7', '1', '6', 0xFF, 0xFF,
                                  0x00, 0x08, 0xFF, 0xFF, 0xFF, 0xFF};
// The other product's type code.
constexpr Record kAlternateRecord{'P', 'U', 'W', '3', '9', '2', '5', ' ', 0xFF, 0xFF,
                                  0x00, 0x07, 0xFF, 0xFF, 0xFF, 0xFF};

// The span refers to the live bytes in the memory singleton, so a write through it changes what
// the model reports from then on.
std::span<std::uint8_t> CurrentModelInfo() { return CMemory::Instance().ModelInfoBytes(); }

// Overwrites the whole current record, flags and option word included, without telling the model.
// This works because the model's queries read the record when they are called.
void SetCurrent(const Record& record) { std::ranges::copy(record, CurrentModelInfo().begin()); }

std::uint16_t CurrentFlags() {
    return byteorder::ReadLe16(CurrentModelInfo(), CRadioModel::kFlagsWordOffset);
}

// SetUp restores the language and the model record but not the frequency tables or the limits held
// by the frequency service. A test that looks at those has to prepare them itself.
class RadioModelTest : public testing::Test {
protected:
    void SetUp() override {
        // Several tests compare displayed texts literally, so the language has to be loaded before
        // they run.
        test_objects::LoadShippedLanguage();
        model.SetDefaultModelInfo();
    }

    CRadioModel& model = CRadioModel::Instance();
};

// ---- Model checks.

TEST_F(RadioModelTest, ChecksKnownAndUnknownRecords) {
    // Type code, variant and frequency code are varied separately to show which lookup depends on
    // which. Code 0x09 still finds model 0 but is not a supported model, while another type code
    // keeps a supported frequency code. Variant 0x01 fails both, since the frequency record is
    // keyed by variant as well as code. The option word case stores 0xFFFE: a single cleared bit
    // is enough to make it count as not empty.
    const struct {
        const char* name;
        Record record;
        int model;
        bool supportedModel;
        bool supportedCode;
        bool optionWordEmpty;
    } cases[] = {
        {"served", kServedRecord, 0, true, true, true},
        {"variant 0x01 is not in the table", WithVariantAndCode(0x01, 0x08), -1, false, false,
         true},
        {"frequency code 0x09", WithVariantAndCode(0x00, 0x09), 0, false, false, true},
        {"other type code", kOtherTypeRecord, -1, false, true, true},
        {"type code compared over its padding", WithBytes(kServedRecord, 8, {'A', 0xFF}), -1,
         false, true, true},
        {"alternate type code", kAlternateRecord, -1, false, false, true},
        {"option word set", WithBytes(kServedRecord, CRadioModel::kOptionWordOffset, {0xFE, 0xFF}),
         0, true, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(model.FindModel(test.record), test.model);
        // Being the first model is the same as having index 0, so the unsupported code 0x09 still
        // answers true here.
        EXPECT_EQ(model.IsFirstModelInfo(test.record), test.model == 0);
        EXPECT_EQ(model.IsSupportedModel(test.record), test.supportedModel);
        EXPECT_EQ(model.IsSupportedFrequencyCode(test.record), test.supportedCode);
        EXPECT_EQ(model.IsSupportedModelInfo(test.record),
                  test.supportedModel && test.supportedCode);
        EXPECT_EQ(CRadioModel::IsOptionWordEmpty(test.record), test.optionWordEmpty);
    }
}

TEST_F(RadioModelTest, FindsModelsByTypePrefix) {
    // The type code is ten bytes, eight characters and two of 0xFF padding. Prefixes of 8 and 10
    // bytes match, and the eleventh byte here goes one past its end.
    const std::array<std::uint8_t, 11> prefix{'P', 'H', 'V', 'N', 'R', '7', '1', '6', 0xFF, 0xFF, 0};
    EXPECT_EQ(model.FindModelByTypePrefix(std::span(prefix).first(8)), 0);
    EXPECT_EQ(model.FindModelByTypePrefix(std::span(prefix).first(10)), 0);
    // Longer than the type code.
    EXPECT_EQ(model.FindModelByTypePrefix(prefix), -1);
    // Differs from the known code in the last character alone, so the comparison must reach the
    // end of the prefix.
    const std::array<std::uint8_t, 8> other{'P', 'H', 'V', 'N', 'R', '7', '1', '7'};
    EXPECT_EQ(model.FindModelByTypePrefix(other), -1);
}

TEST_F(RadioModelTest, FindsFrequencyRecordsByBothKeysAndRange) {
    // The frequency code comes first and the variant second, the reverse of their order in the
    // record.
    EXPECT_EQ(model.FindFrequencyRecord(0x08, 0x00), 0);
    EXPECT_EQ(model.FindFrequencyRecord(0x08, 0x01), -1);
    EXPECT_EQ(model.FindFrequencyRecord(0x07, 0x00), -1);
    // The matching record is at index 0, so a search starting at 1 misses it. Bounds outside the
    // table, such as -3 and 99, are accepted and still find it.
    EXPECT_EQ(model.FindFrequencyRecordInRange(0x08, 0x00, 1, 5), -1);
    EXPECT_EQ(model.FindFrequencyRecordInRange(0x08, 0x00, -3, 99), 0);
}

TEST_F(RadioModelTest, RecognisesTheAlternateTypeCode) {
    // These compare functions return 0 for a match and -1 for a mismatch, so the result must not
    // be used directly as a boolean.
    EXPECT_EQ(CRadioModel::CompareExcludedTypeCode(kAlternateRecord), 0);
    EXPECT_TRUE(CRadioModel::IsExcludedTypeCode(kAlternateRecord));
    EXPECT_TRUE(model.IsExcludedTypeWritable(kAlternateRecord));
    EXPECT_EQ(CRadioModel::CompareModelTypeCode(std::span(kAlternateRecord).first(8)), 0);

    EXPECT_EQ(CRadioModel::CompareExcludedTypeCode(kServedRecord), -1);
    EXPECT_FALSE(model.IsExcludedTypeWritable(kServedRecord));
    // The alternate code's own frequency code differs from a radio's 0x08.
    EXPECT_FALSE(CRadioModel::IsExcludedTypeCode(
        WithBytes(kAlternateRecord, CRadioModel::kFrequencyCodeOffset, {0x08})));
    // More bytes than the type code holds never match.
    EXPECT_EQ(CRadioModel::CompareModelTypeCode(std::span(kAlternateRecord).first(13)), -1);
}

TEST_F(RadioModelTest, ComparesRecordsWithTheCurrentOne) {
    // Zeroing the flags does not change the identity, so a record with passwords or an edited mark
    // still counts as the same model. A different frequency code does change it.
    const Record otherFlags = WithBytes(kServedRecord, CRadioModel::kFlagsWordOffset, {0, 0});
    EXPECT_TRUE(model.IsSameModelIdentity(otherFlags));
    EXPECT_FALSE(model.IsSameModelIdentity(WithVariantAndCode(0x00, 0x09)));

    EXPECT_TRUE(model.IsSameRadioType(kServedRecord));
    EXPECT_FALSE(model.IsSameRadioType(kOtherTypeRecord));
    EXPECT_TRUE(model.IsSameFirmwareType(kServedRecord));
    EXPECT_FALSE(model.IsSameFirmwareType(kOtherTypeRecord));

    // This record has a foreign type code but the same variant and frequency code, which shows
    // that the two field comparisons ignore the type.
    EXPECT_TRUE(model.IsSameTypeVariant(kOtherTypeRecord));
    EXPECT_FALSE(model.IsSameTypeVariant(WithVariantAndCode(0x01, 0x08)));
    EXPECT_TRUE(model.IsSameFrequencyCode(kOtherTypeRecord));
    EXPECT_FALSE(model.IsSameFrequencyCode(WithVariantAndCode(0x00, 0x09)));

    EXPECT_EQ(CRadioModel::GetTypeVariant(WithVariantAndCode(0x01, 0x09)), 0x01);
    EXPECT_EQ(CRadioModel::GetFrequencyCode(WithVariantAndCode(0x01, 0x09)), 0x09);
    // Bytes 10-11 read as one little-endian word.
    EXPECT_EQ(model.GetVariantWord(), 0x0800);
}

TEST_F(RadioModelTest, BandAndRadioTypeFollowTheCurrentRecord) {
    EXPECT_EQ(model.GetBand(), CRadioModel::kBand351);
    EXPECT_FALSE(model.IsVhfBand());
    EXPECT_EQ(model.GetRadioType(), CRadioModel::kPortableRadio);
    EXPECT_TRUE(model.IsFirstModel());
    EXPECT_FALSE(model.IsOtherModel());

    // No frequency record exists for variant 0x01, so the band is gone on the very next call, with
    // no refresh in between. The radio type does not depend on that lookup and stays portable.
    SetCurrent(WithVariantAndCode(0x01, 0x08));
    EXPECT_EQ(model.GetBand(), CRadioModel::kNoBand);
    EXPECT_TRUE(model.IsOtherModel());
    EXPECT_EQ(model.GetRadioType(), CRadioModel::kPortableRadio);
}

// ---- Flags.

TEST_F(RadioModelTest, FlagSettersClearTheirBitForOnAndLeaveTheOthers) {
    // The lambdas capture nothing, which lets them convert to the plain function pointers in the
    // struct.
    const struct {
        const char* name;
        std::uint16_t bit;
        void (*set)(CRadioModel&, bool);
        bool (*isOn)(const CRadioModel&);
    } cases[] = {
        {"read password", CRadioModel::kReadPasswordBit,
         [](CRadioModel& m, bool on) { m.SetReadPasswordFlag(on); },
         [](const CRadioModel& m) { return m.HasReadPassword(); }},
        {"write password", CRadioModel::kWritePasswordBit,
         [](CRadioModel& m, bool on) { m.SetWritePasswordFlag(on); },
         [](const CRadioModel& m) { return m.HasWritePassword(); }},
        {"flag 4", CRadioModel::kFlag4Bit, [](CRadioModel& m, bool on) { m.SetFlag4(on); },
         [](const CRadioModel& m) { return m.IsInfoFlag4Clear(); }},
        {"edited", CRadioModel::kEditedBit, [](CRadioModel& m, bool on) { m.SetEditedFlag(on); },
         [](const CRadioModel& m) { return m.IsEditedFlagClear(); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Restores the flags word to 0xFFFF so that a case cannot inherit bits from the one before
        // it.
        model.SetDefaultModelInfo();
        EXPECT_FALSE(test.isOn(model));
        test.set(model, true);
        // Flags are active low: on clears the bit, off sets it. The mask with 0xFFFF is needed
        // because ~ promotes the 16-bit value to int; a bit of 0x0010 would give 0xFFEF.
        EXPECT_EQ(CurrentFlags(), 0xFFFF & ~test.bit);
        EXPECT_TRUE(test.isOn(model));
        test.set(model, false);
        EXPECT_EQ(CurrentFlags(), 0xFFFF);
        EXPECT_FALSE(test.isOn(model));
    }
}

TEST_F(RadioModelTest, FlagsOfAGivenRecordLeaveTheCurrentOneAlone) {
    // With active-low flags a zero word means everything is on, hence both passwords are reported
    // as present.
    Record record = WithBytes(kServedRecord, CRadioModel::kFlagsWordOffset, {0x00, 0x00});
    EXPECT_TRUE(model.HasReadPassword(record));
    EXPECT_TRUE(model.HasWritePassword(record));
    model.SetEditedFlag(false, record);
    model.SetFlag4(false, record);
    model.SetNewDataFlag(false, record);
    // Switching off sets bits, and the three calls together turn 0x0000 into 0x0070.
    EXPECT_EQ(byteorder::ReadLe16(record, CRadioModel::kFlagsWordOffset), 0x0070);
    // Unlike the setters in the previous test, passing true here clears nothing, so the word stays
    // 0x0070.
    model.SetNewDataFlag(true, record);
    EXPECT_EQ(byteorder::ReadLe16(record, CRadioModel::kFlagsWordOffset), 0x0070);
    EXPECT_EQ(CurrentFlags(), 0xFFFF);
}

TEST_F(RadioModelTest, WorksOnTheEditImagesModelInformation) {
    CMemory& memory = CMemory::Instance();
    // Wipes what SetUp wrote, so the comparison below can succeed only through the second call.
    std::ranges::fill(CurrentModelInfo(), 0);
    model.SetDefaultModelInfo();
    // Reads the bytes through the edit image instead of the model information span, proving that
    // both lead to the same storage.
    EXPECT_TRUE(std::ranges::equal(
        std::span(memory.Edit().main).subspan(CMemory::kModelInfoOffset, CMemory::kModelInfoSize),
        kServedRecord));
    EXPECT_EQ(memory.Edit().main[CMemory::kWriteGateOffset], CMemory::kEmptyByte);
}

// ---- Texts.

TEST_F(RadioModelTest, FormatsNamesAndCaptionOfTheServedModel) {
    // The marker text tells a failed lookup that leaves the string alone from one that clears it.
    // Success replaces the text instead of appending to it.
    std::string text = "untouched";
    EXPECT_EQ(model.FormatModelName(text, 0), 0);
    EXPECT_EQ(text, "HVN-R716  [Portable]");
    text = "untouched";
    EXPECT_EQ(model.FormatModelName(text, 1), -1);
    EXPECT_EQ(model.FormatModelName(text, -1), -1);
    EXPECT_EQ(text, "untouched");

    EXPECT_EQ(model.FormatModelNameWithBand(), "HVN-R716  [Portable] [UHF]");
    EXPECT_EQ(model.FormatCurrentFrequencyText(text), 0);
    EXPECT_EQ(text, "351.16875-351.38125 MHz");
    EXPECT_EQ(model.FormatCaptionModelText(),
              "HVN-R716  [Portable] UHF : 351.16875-351.38125 MHz");
}

TEST_F(RadioModelTest, TextsOfDataOfAnotherModel) {
    // The caption and the name with band are built from parts that can be missing independently.
    // Without a model name the band part remains with its leading space, " [UHF]"; without a
    // frequency record too, both texts are empty.
    const struct {
        const char* name;
        Record record;
        std::string caption;
        std::string nameWithBand;
        int frequencyRecord;
    } cases[] = {
        {"other type code, served frequency record", kOtherTypeRecord,
         "351.16875-351.38125 MHz", " [UHF]", 0},
        {"no frequency record either", WithVariantAndCode(0x01, 0x08), "", "", -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetCurrent(test.record);
        EXPECT_EQ(model.FormatCaptionModelText(), test.caption);
        EXPECT_EQ(model.FormatModelNameWithBand(), test.nameWithBand);
        std::string text = "untouched";
        // Failure is handled differently by these functions: the model name lookup keeps the old
        // text, while the frequency text and the firmware placeholder clear it. Callers cannot
        // rely on one convention.
        EXPECT_EQ(model.FormatCurrentModelName(text), -1);
        EXPECT_EQ(text, "untouched");
        EXPECT_EQ(model.FormatCurrentFrequencyText(text), test.frequencyRecord);
        EXPECT_EQ(text.empty(), test.frequencyRecord < 0);
        EXPECT_EQ(model.GetFirmwareVersionPlaceholder(text), -1);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(RadioModelTest, SmallLookupTexts) {
    std::string text = "untouched";
    EXPECT_EQ(model.LookupModelBandText(text, "HVN-R716", "K"), -1);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(model.LookupModelBandText(text, "HVN-R716", "J"), 0);
    EXPECT_EQ(text, "351.16875-351.38125 MHz");

    EXPECT_EQ(model.GetFirmwareVersionPlaceholder(text), 0);
    EXPECT_EQ(text, "K x.xx.xx");

    // Mode 2 is a gap between known values, so a plain range check would not do. Unknown modes
    // return false and clear the text.
    const struct {
        int mode;
        bool known;
        std::string text;
    } modes[] = {{0, true, "Digital"}, {1, true, "Analog"}, {3, true, "Mixed"}, {2, false, ""},
                 {-1, false, ""}};
    for (const auto& test : modes) {
        SCOPED_TRACE(test.mode);
        text = "untouched";
        EXPECT_EQ(CRadioModel::FormatChannelModeText(text, test.mode), test.known);
        EXPECT_EQ(text, test.text);
    }
}

// ---- Defaults and limits through the frequency service.

std::uint32_t StoredHz(std::span<const std::uint8_t> table, int entry, int direction) {
    // An entry is 8 bytes: two little-endian 32-bit values in Hz, one per direction. Entry 2,
    // direction 1 starts at byte 2 * 8 + 4 = 20.
    return byteorder::ReadLe32(table, static_cast<std::size_t>(entry * 8 + direction * 4));
}

TEST_F(RadioModelTest, AppliesTheBandLimitsOfTheModel) {
    model.ApplyBandLimits();
    CNetFrequency& frequency = CNetFrequency::Instance();
    EXPECT_EQ(frequency.GetBand(), CRadioModel::kBand351);
    EXPECT_EQ(frequency.GetMinFrequencyText(0), "351.168750");
    EXPECT_EQ(frequency.GetMinFrequencyText(1), "351.168750");
    std::string text = "600";
    // 600 MHz lies above the band, so the text is replaced by the upper limit while the call still
    // returns 0.
    EXPECT_EQ(frequency.CheckFrequencyRange(text, 1, 0), 0);
    EXPECT_EQ(text, "351.381250");
}

TEST_F(RadioModelTest, FillsTheDefaultTestFrequenciesOfTheBand) {
    model.InitBandLimits();
    const std::span<std::uint8_t> table = CMemory::Instance().Sections().TestFrequencyBlock;
    // Fills the block with a value the defaults do not use, so bytes that were skipped can be told
    // from bytes that were written.
    std::ranges::fill(table, 0x12);
    model.FillDefaultFrequencies();

    // Values in Hz, direction 0 then direction 1. The first three pairs differ between directions
    // and the last three are equal.
    const std::uint32_t expected[][2] = {
        {351287500, 351312500}, {351168750, 351200000}, {351356250, 351381250},
        {351225000, 351225000}, {351250000, 351250000}, {351300000, 351300000},
    };
    // Sixteen entries of 8 bytes take up 128 bytes. Entries 6 to 15 have no default and must be
    // written as unset, not left with the old contents.
    for (int entry = 0; entry < 16; ++entry) {
        SCOPED_TRACE(entry);
        for (int direction = 0; direction < 2; ++direction) {
            EXPECT_EQ(StoredHz(table, entry, direction),
                      entry < 6 ? expected[entry][direction] : CFrequency::kUnsetHz);
        }
    }
    // Only the table itself is replaced.
    EXPECT_EQ(table[128], 0x12);
}

TEST_F(RadioModelTest, FillsTheDefaultTuningFrequenciesOfTheBand) {
    model.InitBandLimits();
    const std::span<std::uint8_t> table = CMemory::Instance().Sections().BandFrequencyBlock;
    std::ranges::fill(table, 0x12);
    model.FillDefaultTuningFrequencies();
    // Five entries of 8 bytes take up 40 bytes, and they share one pair of defaults. Byte 40 is
    // therefore the first one that must survive.
    for (int entry = 0; entry < 5; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(StoredHz(table, entry, 0), 351287500u);
        EXPECT_EQ(StoredHz(table, entry, 1), 351312500u);
    }
    EXPECT_EQ(table[40], 0x12);

    // One entry again; rows and columns outside the table store nothing.
    std::ranges::fill(table.first(40), CMemory::kEmptyByte);
    // The first argument is the entry and the second the direction, so this stores bytes 20 to 23.
    // Entry 5 would begin at byte 40, just past the table.
    model.LoadDefaultFrequency(2, 1);
    model.LoadDefaultFrequency(5, 0);
    model.LoadDefaultFrequency(0, 2);
    model.LoadDefaultFrequency(-1, 0);
    EXPECT_EQ(StoredHz(table, 2, 1), 351312500u);
    EXPECT_EQ(StoredHz(table, 2, 0), CFrequency::kUnsetHz);
    // Covers entries 0 and 1. Without a column check, direction 2 of entry 0 would land at byte 8,
    // inside this range.
    EXPECT_TRUE(std::ranges::all_of(table.first(16),
                                    [](std::uint8_t byte) { return byte == 0xFF; }));
}

TEST_F(RadioModelTest, DataWithoutABandGetsEmptyDefaultTables) {
    model.InitBandLimits();
    // The limits were set up for the default model, yet the fills below follow the record that is
    // current when they run. With no band they write empty bytes over the old values.
    SetCurrent(WithVariantAndCode(0x01, 0x08));
    CMemory& memory = CMemory::Instance();
    std::ranges::fill(memory.Sections().TestFrequencyBlock, 0x12);
    std::ranges::fill(memory.Sections().BandFrequencyBlock, 0x12);
    model.FillDefaultFrequencies();
    model.FillDefaultTuningFrequencies();
    const auto isEmpty = [](std::uint8_t byte) { return byte == CMemory::kEmptyByte; };
    EXPECT_TRUE(std::ranges::all_of(memory.Sections().TestFrequencyBlock.first(128), isEmpty));
    EXPECT_TRUE(std::ranges::all_of(memory.Sections().BandFrequencyBlock.first(40), isEmpty));
}

// ---- The Help menu.

class RadioModelHelpMenuTest : public RadioModelTest {
protected:
    // Creates the action on first request and returns the same one afterwards. The map thereby
    // also records which commands the menu builder asked for.
    QAction* ActionFor(int command) {
        auto& action = actions[command];
        if (!action) {
            action = std::make_unique<QAction>();
            action->setData(command);
        }
        return action.get();
    }

    // Owns the actions, since adding an existing action to a QMenu does not transfer ownership.
    // Declared before the menu, it is destroyed after it.
    std::map<int, std::unique_ptr<QAction>> actions;
    QMenu menu;
};

TEST_F(RadioModelHelpMenuTest, AnEmptyMenuGetsTheGuideAndTheAboutItem) {
    // An entry left from earlier must disappear: three items are expected afterwards, not four.
    menu.addAction(QStringLiteral("stale"));
    CMainFrame::BuildHelpMenu(menu, [this](int command) { return ActionFor(command); });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->data().toInt(), cmd::kHelpTopics);
    EXPECT_EQ(items[0]->text(), QStringLiteral("User's Guide"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->data().toInt(), cmd::kAppAbout);
    EXPECT_EQ(items[2]->text(), QStringLiteral("About ZTR-5K..."));
    // No map entry means the builder did not even request this command, which is stronger than its
    // absence from the menu.
    EXPECT_EQ(actions.count(cmd::kHelpTopicsAdvanced), 0u);
}

TEST_F(RadioModelHelpMenuTest, NoSeparatorIsLeftWithoutAnItemAfterIt) {
    // A null action means the command is not available. With the About item dropped, the separator
    // before it has to go too.
    CMainFrame::BuildHelpMenu(menu, [this](int command) {
        return command == cmd::kHelpTopics ? ActionFor(command) : nullptr;
    });
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->data().toInt(), cmd::kHelpTopics);
}

// ---- Feature questions the rest of the program relies on.

TEST_F(RadioModelTest, AnswersTheFeatureQuestionsOfTheServedModel) {
    for (const int optionType : {1, 2, 4}) {
        EXPECT_FALSE(model.HasOptionType(optionType)) << optionType;
    }
    EXPECT_FALSE(model.IsSecondaryVariant());
    EXPECT_FALSE(model.IsSecondaryModel());
    EXPECT_TRUE(model.HasOptionSummaryArea());
    EXPECT_FALSE(model.HasExtraAreas());
    EXPECT_FALSE(model.HasFivetoneData());
    EXPECT_FALSE(model.HasSourceFiles());
    EXPECT_TRUE(model.HasFixedChannelList());
    EXPECT_TRUE(model.HasDigital351ChannelPlan());
    EXPECT_FALSE(model.HasFirmwareTypeItem());
}

TEST_F(RadioModelTest, AnswersTheReportPageQuestionsOfTheServedModel) {
    // The answers are computed while the array is initialised, so they all describe the default
    // record set by SetUp.
    const std::pair<bool, bool> answers[] = {
        {model.HasSeparateScanPairRows(), true},   {model.HidesKeyChannelZoneColumn(), true},
        {model.SkipsKeyGrid8Rows(), false},        {model.HidesEncryptionKeyNumber(), true},
        {model.HasFeatureGapBeforeItem33(), true}, {model.SkipsExtFunctionIntroPage(), false},
        {model.HasShortPortGrid(), false},         {model.HidesZoneChannelZoneColumn(), true},
        {model.HasExtFunctionFlagHeading(), true}, {model.UsesMinchoForDisplayTexts(), false},
    };
    // The index identifies a failing pair, counting from 0 along the rows with two pairs to a row.
    // Question 3 is the second pair of the second row.
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        EXPECT_EQ(answers[i].first, answers[i].second) << "question " << i;
    }
}

}  // namespace
