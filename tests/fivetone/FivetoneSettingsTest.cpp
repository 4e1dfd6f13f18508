/*
 * Checks the 5-tone observers against the raw bytes they edit. The fixture attaches two scratch
 * buffers to the shared memory object as the parameter and format areas and then has the observers
 * created, which needs the areas in place. Tests change settings through the observers and compare
 * bytes in the buffers, or write bytes and read back the texts. The parameter area starts with
 * sixteen equal sets, of which the system observer edits the selected one. References to formats
 * tie the areas together, so deleting a format also changes parameter sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Language.h"
#include "fivetone/ComboBoxTransceiver.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/MemoryDecodeConfiguration.h"
#include "fivetone/MemoryEncodeDecode.h"
#include "fivetone/MemoryFormat.h"
#include "fivetone/MemorySystemParameter.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "model/ZoneRecordLayout.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

namespace layout = fivetone_layout;
using namespace Transceiver;
using namespace Transceiver::Fivetone;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kParameterAreaSize = 0x700;
// Start of the sixteenth set: fifteen sets of 0x60 bytes precede it, and 15 * 96 = 1440 = 0x5A0.
// Tests use it to reach the last set.
constexpr std::size_t kSet16 = 0x5A0;
constexpr int kSystemReferenceField = 25;
constexpr std::size_t kChannelSystemReferenceByte = CZoneRecordLayout::kChannelSystemReference;

// Positions of the system-parameter settings in their observer's list.
enum Position {
    // The order must follow the observer's property list, as the values are used as indexes into
    // it. Counting starts at 1, so kOthers is 32, the last of 33 entries.
    kStandard = 1, kTonePeriod, kReceiveGap, kMonitorFunction, kGroupTone, kRepeatTone, kMonitorKey,
    kDigitEntry, kScan, kDstFrequency, kDstDuration, kSelcallMask, kStatusMask, kReceiveMask, kCloseMask,
    kGroupDigitSelectable, kCopyFromDefault, kSelcallDisplay, kAutoReset, kTimer, kLcd, kLed, kAlertTone,
    kMonitor, kCenterLine, kDecodeGroup, kDecodeSs, kPressingPtt, kPressingSs, kReleasingPtt, kReleasingSs,
    kOthers,
};

// A form without controls, so that the observers' view operations run.
class BareView : public CFormTransceiverView {
public:
    // There is no shared combo box to hand out, but the index variable is real, so an observer has
    // somewhere to write an index.
    CComboBoxTransceiver* GetShareComboBox() override { return nullptr; }
    int* GetShareComboIndexVariable() override { return &index; }
    int index = -1;
};

// A model with 5-tone data: both 5-tone areas attached to scratch buffers, then the observers.
class FivetoneSettingsTest : public ::testing::Test {
protected:
    // The areas are attached before the observers are created, because without them none would be
    // made. The sections look into the vectors, so a test may change the bytes but must not resize
    // the vectors.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CMemory& memory = CMemory::Instance();
        memory.InitDefaults(true);
        parameters_.assign(kParameterAreaSize, CMemory::kEmptyByte);
        formats_.assign(layout::kFormatListSize * 2, CMemory::kEmptyByte);
        memory.Sections().FivetoneParameterBlock = parameters_;
        memory.Sections().FivetoneFormatBlock = formats_;
        memory.CreateFivetoneObservers();
    }

    CMemorySystemParameter& System() { return *CMemory::Instance().SystemParameterObserver(); }
    CMemoryFormat& Formats() { return *CMemory::Instance().FormatObserver(); }
    // The position is not checked against the list; pass a Position value.
    CTransceiverProperty& Setting(int position) {
        return *System().Properties()[static_cast<std::size_t>(position)];
    }
    // Joins two bytes, low byte first: 0x10 followed by 0x27 reads as 0x2710, which is 10000.
    std::uint16_t Word(std::size_t offset) const {
        return static_cast<std::uint16_t>(parameters_[offset] | parameters_[offset + 1] << 8);
    }
    // Copies the code part of a record, from behind the name up to the record's end.
    Bytes Code(int format, int list) {
        const auto record = layout::FormatRecord(formats_, format, list);
        return {record.begin() + layout::kFormatCodeOffset, record.end()};
    }
    Bytes Name(int format, int list) {
        const auto record = layout::FormatRecord(formats_, format, list);
        return {record.begin(), record.begin() + layout::kFormatNameSize};
    }
    // Copies the length byte and the six characters after it, seven bytes in all, so a test can
    // see leftovers behind a short password.
    Bytes Password() const {
        const auto& main = CMemory::Instance().Edit().main;
        return {main.begin() + layout::kPasswordLengthOffset,
                main.begin() + layout::kPasswordOffset + layout::kPasswordSize};
    }

    std::vector<std::uint8_t> parameters_;
    std::vector<std::uint8_t> formats_;
};

TEST_F(FivetoneSettingsTest, AModelWithFivetoneDataGetsItsFourObservers) {
    CMemory& memory = CMemory::Instance();
    ASSERT_NE(memory.SystemParameterObserver(), nullptr);
    ASSERT_NE(memory.EncodeDecodeObserver(), nullptr);
    ASSERT_NE(memory.DecodeConfigurationObserver(), nullptr);
    ASSERT_NE(memory.FormatObserver(), nullptr);
    EXPECT_EQ(System().Properties().size(), 33U);
    EXPECT_EQ(memory.EncodeDecodeObserver()->Properties().size(), 6U);
    EXPECT_EQ(memory.DecodeConfigurationObserver()->Properties().size(), 21U);
    EXPECT_EQ(Formats().Properties().size(), 9U);
    EXPECT_EQ(System().TabGroups()[3].caption, Text(10150007));
    // A second call makes nothing new.
    CMemorySystemParameter* first = memory.SystemParameterObserver();
    memory.CreateFivetoneObservers();
    EXPECT_EQ(memory.SystemParameterObserver(), first);
}

TEST_F(FivetoneSettingsTest, TheFormatObserverStartsOnTheFirstEncodeFormatWithThePasswordNotGiven) {
    CMemory& memory = CMemory::Instance();
    memory.Sections().FivetoneParameterBlock = {};
    test_objects::Restart({});
    test_objects::LoadShippedLanguage();
    // The memory object is fetched again after the restart and set up from the start. This time
    // the buffers are filled before the observers are created, since the format observer picks its
    // starting format when it is made.
    CMemory& fresh = CMemory::Instance();
    fresh.InitDefaults(true);
    fresh.Sections().FivetoneParameterBlock = parameters_;
    fresh.Sections().FivetoneFormatBlock = formats_;
    // Records 0 to 4 are still filled with 0xFF and count as free, so record 5 is the first
    // defined one.
    const auto record = layout::FormatRecord(formats_, 5, layout::kEncodeList);
    std::fill_n(record.begin(), layout::kFormatNameSize, std::uint8_t{0});
    std::copy_n("FIVE", 4, record.begin());
    record[layout::kFormatCodeOffset] = 32;  // ALERT 3
    record[layout::kFormatCodeOffset + 1] = 3;
    // A stored length of 1 with one character makes a password, so the formats start out locked.
    fresh.Edit().main[layout::kPasswordLengthOffset] = 1;
    fresh.Edit().main[layout::kPasswordOffset] = '7';
    fresh.CreateFivetoneObservers();
    CMemoryFormat& formats = *fresh.FormatObserver();
    EXPECT_EQ(formats.GetCurrentFormat(), 5);
    EXPECT_EQ(formats.GetCurrentList(), layout::kEncodeList);
    EXPECT_EQ(formats.Editor().GetRawText(), "ALERT 3 ");
    // The counter gives the position among the defined formats, not the record number: record 5 is
    // the first of one.
    EXPECT_EQ(formats.Counter().GetLabelString(), " 1 /  1");
    EXPECT_FALSE(formats.IsPasswordFree());
}

TEST_F(FivetoneSettingsTest, TheServedModelHasNoObserverAndNoSystemReferenceText) {
    test_objects::Restart({});
    test_objects::LoadShippedLanguage();
    CMemory& memory = CMemory::Instance();
    // No 5-tone area is attached after this restart, so the call that creates observers must leave
    // all four absent.
    memory.InitDefaults(true);
    memory.CreateFivetoneObservers();
    EXPECT_EQ(memory.SystemParameterObserver(), nullptr);
    EXPECT_EQ(memory.EncodeDecodeObserver(), nullptr);
    EXPECT_EQ(memory.DecodeConfigurationObserver(), nullptr);
    EXPECT_EQ(memory.FormatObserver(), nullptr);
    // The set name is built from the index and needs no observer: index 2 gives System 3, and
    // index 16, past the last set, gives an empty text.
    EXPECT_EQ(layout::SystemParameterSetName(2), "System 3");
    const auto channel = CZoneManage::Instance().GetChannelRecord(0, 0);
    ASSERT_FALSE(channel.empty());
    channel[kChannelSystemReferenceByte] = 2;
    // Starts with other text to show that the call empties the field and does not merely leave it
    // alone.
    std::string field = "old";
    CZoneManage::Instance().GetChannelFieldText(0, 0, kSystemReferenceField, field);
    EXPECT_EQ(field, "");
    EXPECT_EQ(layout::SystemParameterSetName(16), "");
}

// ---- System parameters.

TEST_F(FivetoneSettingsTest, EachSettingWritesItsBytesOfTheShownSet) {
    // A fill value other than 0xFF makes a stray write visible, both in set 1 and between the
    // settings' own bytes.
    std::fill(parameters_.begin(), parameters_.end(), std::uint8_t{0x5A});
    System().SelectParameterSet(15);
    EXPECT_EQ(System().GetTitle(), Text(10150003) + " - [ System 16 ]");
    struct Case {
        int position;
        std::string text;
        std::size_t offset;
        std::uint8_t byte;
    };
    // Offsets count from the start of the set. The gap is kept in steps of 5, so 1274 is stored as
    // 254 and reads back as 1270. The letter C is stored as 12, following A as 10.
    const Case cases[] = {
        {kStandard, Text(10150011), 0, 2},           // EEA
        {kTonePeriod, "100", 1, 100},
        {kReceiveGap, "1274", 2, 254},
        {kMonitorFunction, Text(10034501), 3, '0'},
        {kGroupTone, "C", 5, 12},
        {kRepeatTone, "7", 6, 7},
        {kMonitorKey, Text(10029014), 12, 0xFF},
        {kScan, Text(10150097), 13, '5'},
        {kDecodeSs, Text(10029001), 30, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Setting(c.position).SetText(c.text), 1);
        EXPECT_EQ(parameters_[kSet16 + c.offset], c.byte);
        EXPECT_EQ(parameters_[c.offset], 0x5A) << "set 1 is untouched";
    }
    EXPECT_EQ(Setting(kReceiveGap).GetText(), "1270");
    EXPECT_EQ(Setting(kGroupTone).GetText(), "C");

    // The digit entry method is bit 0 of the flags; the check boxes are clear bits when ticked.
    Setting(kDigitEntry).SetText(Text(10150093));
    // Ticking clears bit 7 and leaving the other box unticked sets bit 1, while bit 0 belongs to
    // the entry method. The three settings share one byte and must each keep the others' bits.
    Setting(kGroupDigitSelectable).SetText(Text(10029013));
    Setting(kCopyFromDefault).SetText(Text(10029014));
    EXPECT_EQ(parameters_[kSet16 + layout::kFlags], (0x5A & ~0x81) | 0x02);

    // The single-tone frequency and the two dividers the decoder counts with.
    Setting(kDstFrequency).SetText("1000");
    EXPECT_EQ(Word(kSet16 + 18), 10000);
    EXPECT_EQ(Word(kSet16 + 20), 11342);
    EXPECT_EQ(Word(kSet16 + 22), 10789);
    Setting(kDstDuration).SetText("1230");
    EXPECT_EQ(Word(kSet16 + 24), 1230);
    EXPECT_EQ(Setting(kDstFrequency).SetText("3001"), 0) << "outside 300-3000";

    // The cast reaches the mask operations and throws if the position holds another kind of
    // setting. SetMask is followed by an explicit store before the byte is checked.
    auto& mask = dynamic_cast<ParameterDigitMask&>(Setting(kStatusMask));
    mask.SetMask(0xFA);
    mask.StoreToMemory();
    EXPECT_EQ(parameters_[kSet16 + 9], 0xFA);

    // OFF fills the whole word, 0xFF in both bytes, and not just the low one.
    Setting(kTimer).SetText(Text(10029020));
    EXPECT_EQ(Word(kSet16 + 26), 0xFFFF);

    // Bytes no setting covers keep what they held.
    for (const std::size_t offset : {4, 7, 14, 17, 28, 31, 34, 36, 60, 64, 95}) {
        EXPECT_EQ(parameters_[kSet16 + offset], 0x5A) << offset;
    }
}

TEST_F(FivetoneSettingsTest, AStandardBringsItsTonePeriodAndReceiveGap) {
    struct Case {
        int standardText;
        std::uint8_t period;
        std::uint8_t gap;
        std::string gapText;
    };
    // The gap byte counts steps of 5, so the bytes 12, 30 and 9 must read as 60, 150 and 45.
    const Case cases[] = {{10150011, 40, 12, "60"}, {10150013, 100, 30, "150"}, {10150019, 33, 9, "45"}};
    for (const Case& c : cases) {
        // The standard is set first, as the period and the gap are then taken from it by
        // OnStandardChanged.
        Setting(kStandard).SetText(Text(c.standardText));
        System().OnStandardChanged();
        EXPECT_EQ(parameters_[1], c.period);
        EXPECT_EQ(parameters_[2], c.gap);
        EXPECT_EQ(Setting(kReceiveGap).GetText(), c.gapText);
    }
    // 12 and -1 lie outside the table of standards and give 0xFFFF in place of a period.
    EXPECT_EQ(GetStandardTonePeriod(12), 0xFFFF);
    EXPECT_EQ(GetStandardTonePeriod(-1), 0xFFFF);
}

TEST_F(FivetoneSettingsTest, ToneMonitoringRemovesTheToneScanConfigurations) {
    // Starts with a scan configuration that tone monitoring does not allow; the change of
    // monitoring must turn the stored '4' into '1'.
    parameters_[layout::kScanConfiguration] = '4';
    Setting(kMonitorFunction).SetText(Text(10027006));
    EXPECT_EQ(parameters_[layout::kMonitorFunction], '1');
    EXPECT_EQ(parameters_[layout::kScanConfiguration], '1');
    // The list is filled again because its choices depend on the monitoring now stored: '2' and
    // '4' have to be gone.
    System().ScanConfigurationSetting().FillChoices();
    std::vector<int> values;
    for (const auto& choice : System().ScanConfigurationSetting().Choices()) {
        values.push_back(choice.value);
    }
    EXPECT_EQ(values, (std::vector<int>{'0', '1', '3', '5'}));
    // Written directly into the area, past the list that would offer it. Going back to carrier
    // monitoring must not replace it.
    parameters_[layout::kScanConfiguration] = '2';
    Setting(kMonitorFunction).SetText(Text(10034501));
    EXPECT_EQ(parameters_[layout::kScanConfiguration], '2') << "carrier monitoring keeps it";
}

TEST_F(FivetoneSettingsTest, PressingNoneClearsReleasingAndTheTimerEnablesTheAutoResetBoxes) {
    // Both references are set, so releasing starts out enabled and has a value that can be
    // cleared.
    parameters_[layout::kPressingSs] = 3;
    parameters_[layout::kReleasingSs] = 4;
    EXPECT_TRUE(Setting(kReleasingSs).IsEnabled());
    // One change has three effects: pressing becomes 0xFF, releasing becomes 0xFF with it, and
    // releasing is disabled.
    Setting(kPressingSs).SetText(Text(10029001));
    EXPECT_EQ(parameters_[layout::kPressingSs], 0xFF);
    EXPECT_EQ(parameters_[layout::kReleasingSs], 0xFF);
    EXPECT_FALSE(Setting(kReleasingSs).IsEnabled());

    // Of these timer values just 0 disables the four boxes. OFF is no zero here and leaves them
    // enabled.
    for (const auto& [timer, enabled] : std::vector<std::pair<std::string, bool>>{
             {"0", false}, {"5", true}, {Text(10029020), true}, {"300", true}}) {
        Setting(kTimer).SetText(timer);
        for (const int box : {kLcd, kLed, kAlertTone, kMonitor}) {
            EXPECT_EQ(Setting(box).IsEnabled(), enabled) << timer;
        }
    }
}

TEST_F(FivetoneSettingsTest, OthersRowsWriteTheirBytesAndTakeInputByTheirRules) {
    // Gives the rows a format to refer to. References are stored as the record number plus one, so
    // record 0 is written as 1. The choices are filled afterwards, so that they include it.
    Formats().AddFormat(0, layout::kEncodeList, "ONE");
    OthersGrid& grid = System().Others();
    OthersSS& row = grid.RowSetting();
    row.FillChoices();
    // The byte of each row, with row 1 at index 0. The bytes do not rise with the rows: row 10
    // uses 63 and row 11 uses 59, so the offset cannot be computed from the row.
    const std::size_t bytes[] = {43, 45, 47, 49, 51, 53, 55, 56, 57, 63, 59, 65};
    for (int r = 1; r <= 12; ++r) {
        row.SetCell(r, OthersGrid::kValueColumn);
        EXPECT_EQ(row.SetText("ONE"), 1);
        EXPECT_EQ(parameters_[bytes[r - 1]], 1) << r;
        std::string text;
        grid.GetCellText(text, r, OthersGrid::kValueColumn);
        EXPECT_EQ(text, "ONE");
    }
    // Rows 7, 8 and 12 take no input in the grid, although the loop above could set them through
    // the setting itself. Column 0 is closed in all twelve rows.
    const bool editable[] = {true, true, true, true, true, true, false, false, true, true, true, false};
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(grid.IsCellEditable(r, OthersGrid::kValueColumn), editable[r - 1]) << r;
        EXPECT_FALSE(grid.IsCellEditable(r, 0));
    }
    // Row 13 is past the last row, and -1 says that no byte belongs to it.
    EXPECT_EQ(OthersSS::GetSettingByte(13), -1);
}

TEST_F(FivetoneSettingsTest, AByteWithoutAChoiceIsNeverOverwrittenBySwitchingSets) {
    // Set 1 gets a byte with a matching choice and set 2 one without. Showing them in turn tests
    // whether the text of set 1 survives the switch.
    parameters_[layout::kMonitorKeyAction] = '1';
    parameters_[layout::kParameterSetSize + layout::kMonitorKeyAction] = 0x77;
    System().SelectParameterSet(0);
    EXPECT_EQ(Setting(kMonitorKey).GetText(), Text(10150098));
    System().SelectParameterSet(1);
    // The text must be empty now. If the one from set 1 were still there, the store below would
    // put '1' over the 0x77.
    EXPECT_EQ(Setting(kMonitorKey).GetText(), "");
    EXPECT_EQ(Setting(kMonitorKey).StoreToMemory(), 0);
    EXPECT_EQ(parameters_[layout::kParameterSetSize + layout::kMonitorKeyAction], 0x77);
}

TEST_F(FivetoneSettingsTest, TheSystemReferenceTextNamesTheChannelsSet) {
    // The new data set's first channel, given set 3.
    const auto channel = CZoneManage::Instance().GetChannelRecord(0, 0);
    ASSERT_FALSE(channel.empty());
    // The channel keeps the index counted from 0, while the text counts from 1, so 2 reads as
    // System 3.
    channel[kChannelSystemReferenceByte] = 2;
    std::string field;
    CZoneManage::Instance().GetChannelFieldText(0, 0, kSystemReferenceField, field);
    EXPECT_EQ(field, "System 3");
    auto& list = System().List();
    std::string text;
    // 15 is the last valid index; 16 answers 0.
    EXPECT_EQ(list.GetChoiceText(15, text), 1);
    EXPECT_EQ(text, "System 16");
    EXPECT_EQ(list.GetChoiceText(16, text), 0);
}

// ---- Encode/decode.

TEST_F(FivetoneSettingsTest, QueueTypesOneToEightAreFourCharacters) {
    QueueType& queue = CMemory::Instance().EncodeDecodeObserver()->Queue();
    // Type n is kept as n - 1 in binary, written as four characters: type 6 is 5, so "0101".
    const char* bytes[] = {"0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111"};
    for (int type = 1; type <= 8; ++type) {
        std::string text;
        ASSERT_EQ(queue.GetChoiceText(type, text), 1);
        queue.SetText(text);
        EXPECT_EQ(std::string(parameters_.begin() + 0x621, parameters_.begin() + 0x625), bytes[type - 1]);
        EXPECT_EQ(queue.GetText(), text);
    }
    // "1000" is 8, which would be type 9. It has no choice, so the text is empty and the store is
    // refused, leaving the four characters as they were.
    std::copy_n("1000", 4, parameters_.begin() + 0x621);  // type 9: no choice
    EXPECT_EQ(queue.GetText(), "");
    EXPECT_EQ(queue.StoreToMemory(), 0);
    EXPECT_EQ(std::string(parameters_.begin() + 0x621, parameters_.begin() + 0x625), "1000");
}

TEST_F(FivetoneSettingsTest, TheMessageBitsKeepTheirNeighbours) {
    CMemoryEncodeDecode& encodeDecode = *CMemory::Instance().EncodeDecodeObserver();
    // The upper four bits start set and the lower four clear, so a changed neighbour shows up in
    // either half.
    parameters_[layout::kMessageOptions] = 0xF0;
    encodeDecode.Properties()[4]->SetText(Text(10029013));  // stack message memory ticked
    EXPECT_EQ(parameters_[layout::kMessageOptions], 0xF0);
    // Sets bit 1 and nothing else: 0xF0 becomes 0xF2. Unticking the next box then adds bit 3,
    // which gives 0xFA.
    encodeDecode.Properties()[1]->SetText(Text(10111503));  // display type 1
    EXPECT_EQ(parameters_[layout::kMessageOptions], 0xF2);
    encodeDecode.Properties()[5]->SetText(Text(10029014));
    EXPECT_EQ(parameters_[layout::kMessageOptions], 0xFA);
    encodeDecode.Properties()[0]->SetText(Text(10029013));
    EXPECT_EQ(parameters_[layout::kSidetone] & 1, 0);
}

// ---- Decode configuration.

TEST_F(FivetoneSettingsTest, DecodeNumbersRangeOverOneToEightAndNothingIsStored) {
    // Copies of both areas and of the main settings, compared at the end to show that this screen
    // changes none of them.
    const Bytes parameters = parameters_;
    const Bytes formats = formats_;
    const auto main = CMemory::Instance().Edit().main;
    CMemoryDecodeConfiguration& decode = *CMemory::Instance().DecodeConfigurationObserver();
    BareView view;
    decode.AttachView(&view);
    // 9 and 0 are just outside 1 to 8 and answer -1.
    EXPECT_EQ(decode.SelectDecodeNo(9, 1), -1);
    EXPECT_EQ(decode.SelectDecodeNo(0, 1), -1);
    EXPECT_EQ(decode.SelectDecodeNo(2, 1), 1);
    // Decode numbers count from 1 and the frames' index from 0, so number 2 has become index 1.
    EXPECT_EQ(decode.Frame(2).GetDecodeIndex(), 1);
    EXPECT_EQ(decode.SelectDecodeNo(2, 0), 2);

    // Single tone disables the frames, the display, the text and store queue.
    decode.SingleTone().SetText(Text(10029013));
    const std::vector<int> singleToneOff{3, 4, 5, 6, 7, 17};
    for (const int position : singleToneOff) {
        EXPECT_FALSE(decode.Properties()[static_cast<std::size_t>(position)]->IsEnabled()) << position;
    }
    // Frame 0 comes back as soon as single tone is off. A later frame also needs text in the frame
    // before it, so filling frame 0 opens frame 1 but not frame 2.
    decode.SingleTone().SetText(Text(10029014));
    EXPECT_TRUE(decode.Frame(0).IsEnabled());
    EXPECT_FALSE(decode.Frame(1).IsEnabled()) << "frame 1 is empty";
    decode.Frame(0).SetText("12A");
    EXPECT_TRUE(decode.Frame(1).IsEnabled());
    EXPECT_FALSE(decode.Frame(2).IsEnabled());
    EXPECT_FALSE(decode.Properties()[20]->IsEnabled()) << "no vibrator on a portable radio";
    // The view is a local object, so it is taken off the observer before it goes out of scope.
    decode.DetachAll();

    EXPECT_EQ(parameters_, parameters);
    EXPECT_EQ(formats_, formats);
    EXPECT_TRUE(CMemory::Instance().Edit().main == main);
}

// ---- Formats.

TEST_F(FivetoneSettingsTest, FormatsAreAddedRenamedAndNamedUniquely) {
    CMemoryFormat& formats = Formats();
    std::string name;
    // The suggested name counts from 1: record 0 gives ENC_1, and record 2 later gives ENC_3.
    EXPECT_EQ(formats.FindFreeFormat(layout::kEncodeList, name), 0);
    EXPECT_EQ(name, "ENC_1");
    EXPECT_TRUE(formats.AddFormat(0, layout::kEncodeList, "AB "));
    // The trailing space is dropped and the rest of the twelve bytes is filled with zeros.
    EXPECT_EQ(Name(0, layout::kEncodeList), (Bytes{'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes code = Code(0, layout::kEncodeList);
    // A new format starts with a first code byte of 0 and 0xFF after it.
    EXPECT_EQ(code[0], 0x00);
    EXPECT_TRUE(std::all_of(code.begin() + 1, code.end(), [](auto b) { return b == 0xFF; }));
    // Twelve characters fill the name field completely, with no zero behind them, and the name
    // must still be read back whole. Thirteen are refused below.
    EXPECT_TRUE(formats.AddFormat(1, layout::kEncodeList, "ABCDEFGHIJKL"));
    EXPECT_EQ(formats.GetFormatName(1, layout::kEncodeList), "ABCDEFGHIJKL");
    EXPECT_FALSE(formats.AddFormat(1, layout::kEncodeList, "NEW")) << "a defined record";
    EXPECT_FALSE(formats.AddFormat(2, layout::kEncodeList, ""));
    EXPECT_FALSE(formats.AddFormat(2, layout::kEncodeList, "ABCDEFGHIJKLM"));
    // The refused calls must leave the record free, otherwise the next search could not answer 2.
    EXPECT_FALSE(formats.HasFormat(2, layout::kEncodeList));
    EXPECT_EQ(formats.FindFreeFormat(layout::kEncodeList, name), 2);
    EXPECT_EQ(name, "ENC_3");
    formats.AddFormat(0, layout::kDecodeList, "D0");
    formats.AddFormat(1, layout::kDecodeList, "D1");
    EXPECT_EQ(formats.FindFreeFormat(layout::kDecodeList, name), 2);
    EXPECT_EQ(name, "DEC_3");
    // Fills the rest of the decode list. With no free record left the search answers -1 and
    // empties the name it was given.
    for (int n = 2; n < layout::kFormatCount; ++n) {
        std::string formatName(1, 'D');
        formatName += std::to_string(n);
        formats.AddFormat(n, layout::kDecodeList, formatName);
    }
    EXPECT_EQ(formats.FindFreeFormat(layout::kDecodeList, name), -1);
    EXPECT_EQ(name, "");

    // The comparison ignores case, so "ab" meets the stored AB. The last argument names a record
    // to pass over, and -1 passes over none.
    EXPECT_TRUE(formats.IsNameUsed("ab", layout::kEncodeList, -1));
    EXPECT_TRUE(formats.IsNameUsed("ab", layout::kEncodeList, 1));
    EXPECT_FALSE(formats.IsNameUsed("ab", layout::kEncodeList, 0)) << "its own name";
    EXPECT_TRUE(formats.RenameFormat(0, layout::kEncodeList, "xy"));
    EXPECT_EQ(formats.GetFormatName(0, layout::kEncodeList), "xy");
    // Record 5 is free, and renaming does not create a format, so the count of two below still
    // holds.
    EXPECT_FALSE(formats.RenameFormat(5, layout::kEncodeList, "FREE"));
    EXPECT_EQ(formats.CountFormats(layout::kEncodeList), 2);
}

TEST_F(FivetoneSettingsTest, DeletingShowsTheNextFormatAndClearsItsReferences) {
    CMemoryFormat& formats = Formats();
    BareView view;
    formats.AttachView(&view);
    // The gaps between 2, 5 and 9 show that moving to a neighbour skips free records.
    for (const int n : {2, 5, 9}) {
        std::string formatName(1, 'F');
        formatName += std::to_string(n);
        formats.AddFormat(n, layout::kEncodeList, formatName);
    }
    // References in set 1 and set 16: 3 names format 2, 4 names format 3.
    for (const std::size_t set : {std::size_t{0}, kSet16}) {
        // The stored reference is the record number plus one, with both the first and the last set
        // filled to show that deletion covers more than the selected set.
        parameters_[set + layout::kPressingSs] = 3;
        parameters_[set + layout::kReleasingSs] = 4;
        parameters_[set + 43] = 3;
        parameters_[set + 60] = 3;
        parameters_[set + 65] = 4;
        parameters_[set + layout::kDecodeSs] = 3;
    }
    // The answer is queued before the call because DeleteFormat asks at once. Cancel answers false
    // and leaves the format in place.
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    EXPECT_FALSE(formats.DeleteFormat(5, layout::kEncodeList));
    EXPECT_TRUE(formats.HasFormat(5, layout::kEncodeList));

    // Starting from 5, deletion moves to the next defined format, 9. After 9 there is none, so the
    // display goes back to 2.
    formats.SelectFormat(5, layout::kEncodeList, 0);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_TRUE(formats.DeleteFormat(5, layout::kEncodeList));
    EXPECT_EQ(formats.GetCurrentFormat(), 9);
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    formats.DeleteFormat(9, layout::kEncodeList);
    EXPECT_EQ(formats.GetCurrentFormat(), 2);
    EXPECT_EQ(formats.GetTitle(), Text(10150061) + " - F2");

    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    formats.DeleteFormat(2, layout::kEncodeList);
    // With no format left the observer shows record 0, the title loses the name, and the name and
    // editor texts are empty.
    EXPECT_EQ(formats.GetCurrentFormat(), 0);
    EXPECT_EQ(formats.GetTitle(), Text(10150061));
    EXPECT_EQ(formats.Counter().GetLabelString(), "-- /  0");
    EXPECT_EQ(formats.Name().GetRawText(), "");
    EXPECT_EQ(formats.Editor().GetRawText(), "");
    // A deleted record is all 0xFF again, the same state as one that was not used yet.
    EXPECT_TRUE(std::all_of(layout::FormatRecord(formats_, 2, 0).begin(), layout::FormatRecord(formats_, 2, 0).end(),
                            [](auto b) { return b == 0xFF; }));
    for (const std::size_t set : {std::size_t{0}, kSet16}) {
        EXPECT_EQ(parameters_[set + layout::kPressingSs], 0xFF);
        EXPECT_EQ(parameters_[set + layout::kReleasingSs], 0xFF) << "cleared with pressing";
        EXPECT_EQ(parameters_[set + 43], 0xFF);
        EXPECT_EQ(parameters_[set + 60], 0xFF);
        EXPECT_EQ(parameters_[set + 65], 4) << "another format's reference stays";
        EXPECT_EQ(parameters_[set + layout::kDecodeSs], 3) << "the decode list's";
    }
    EXPECT_FALSE(formats.SelectFormat(7, layout::kEncodeList, 0)) << "a free record";
    // The view is a local object and must be detached before it is destroyed.
    formats.DetachAll();
}

TEST_F(FivetoneSettingsTest, AShorterPasswordEmptiesTheRestOfTheField) {
    CMemoryFormat& formats = Formats();
    // The default data holds no password, so the formats are open at first.
    EXPECT_TRUE(formats.IsPasswordFree());
    EXPECT_EQ(formats.SetFormatPassword("123456"), 1);
    EXPECT_EQ(Password(), (Bytes{6, '1', '2', '3', '4', '5', '6'}));
    EXPECT_FALSE(formats.IsPasswordFree());
    // The four places behind the new password are set to 0xFF. Without that, digits of the old one
    // would stay in the data.
    EXPECT_EQ(formats.SetFormatPassword("12"), 1);
    EXPECT_EQ(Password(), (Bytes{2, '1', '2', 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(formats.GetFormatPassword(), "12");
    // Seven characters do not fit in the field. The call answers 0 and the earlier password stays
    // whole.
    EXPECT_EQ(formats.SetFormatPassword("1234567"), 0);
    EXPECT_EQ(Password(), (Bytes{2, '1', '2', 0xFF, 0xFF, 0xFF, 0xFF}));

    EXPECT_FALSE(formats.VerifyPassword("13"));
    EXPECT_FALSE(formats.VerifyPassword(""));
    // The right password opens the formats, and from then on a further check answers false even
    // for the same text.
    EXPECT_TRUE(formats.VerifyPassword("12"));
    EXPECT_FALSE(formats.VerifyPassword("12")) << "given once";
    EXPECT_TRUE(formats.IsPasswordFree());

    // An empty password removes the stored one: the length byte becomes 0xFF as well, not 0.
    EXPECT_EQ(formats.SetFormatPassword(""), 1);
    EXPECT_EQ(Password(), Bytes(7, 0xFF));
    EXPECT_TRUE(formats.IsPasswordFree());
    EXPECT_FALSE(formats.VerifyPassword("12")) << "no password stored";
}

TEST_F(FivetoneSettingsTest, TheEditedFlagFollowsTheEditorAndTheQuestion) {
    CMemoryFormat& formats = Formats();
    formats.AddFormat(0, layout::kEncodeList, "A");
    formats.SelectFormat(0, layout::kEncodeList, 1);
    // The flag goes up because this text differs from what the new format holds.
    formats.UpdateEditedFlag("ALERT 3");
    EXPECT_TRUE(formats.IsEdited());
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    // The answer is 1 when the user cancels, so the caller must stay, and 0 when it may go on.
    // Cancel keeps the flag, while OK clears it.
    EXPECT_EQ(formats.ConfirmDiscardEdits(), 1);
    EXPECT_TRUE(formats.IsEdited());
    test_objects::Modal().AnswerNext(msgbox::kIdOk);
    EXPECT_EQ(formats.ConfirmDiscardEdits(), 0);
    EXPECT_FALSE(formats.IsEdited());
    // No answer is queued for this call: with the flag down no question is asked.
    EXPECT_EQ(formats.ConfirmDiscardEdits(), 0) << "nothing to ask";
}

}  // namespace
