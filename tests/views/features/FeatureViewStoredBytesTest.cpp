/*
 * Runs one table of control states through two opposite tests. Each StateBytes entry names a
 * control, the state to give it and the bits that stand for that state in memory. The first test
 * works the control with keys and compares the bits; the second writes the bits while the screen
 * is closed, opens it and compares what the control shows. FirstTabStates and SecondTabStates
 * build the entries, EveryState joins them, and the instantiation at the end makes each entry a
 * test parameter. A new state therefore needs only a table entry, and both tests pick it up.
 */
#include "views/features/FeatureViewFixture.h"

#include <QTest>

#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Every check box and fixed list of both tabs, in each of its states: what the radio reads for it,
// byte for byte. The screen reads the bytes back through the same table it stores them by, so a
// swapped pair of values would go round unseen; only the bytes written against this table show it.
// Each state is set as the user sets it, with Space on a check box and the arrow keys in a list.

namespace {

// Names a memory section instead of holding a pointer to it, because the table is built before any
// test has set up the memory. AreaBytes finds the section when a test runs.
enum class Area { Features, Common, Emergency, Scan };

// Bits of one byte: the byte & mask is value.
struct Bits {
    // The value must have no bits outside the mask: the first test compares it with the masked
    // byte, and the second ORs it in unmasked.
    Area area;
    std::size_t offset;
    std::uint8_t mask;
    std::uint8_t value;
};

// One state of one control, with all the bytes it affects. A setting that is kept in two places
// lists both, so a copy that is not updated fails the test.
struct StateBytes {
    std::string what;
    int tab;
    int control;
    // A list's entry: its text number, or the text itself; neither for a check box.
    int entryText = 0;
    std::string entry;
    bool ticked = false;
    std::vector<Bits> bytes;

    // The kind of control is not stored but follows from the entry fields, so a list state must
    // have a text number other than 0 or a text that is not empty. Otherwise it would be handled
    // as a check box.
    bool IsCheckBox() const { return entryText == 0 && entry.empty(); }
    // Read when the test runs, once the language file is loaded.
    std::string EntryText() const { return entryText != 0 ? Text(entryText) : entry; }
};

// GoogleTest finds this by argument lookup and uses it when it prints a parameter, which gives the
// state's name in place of a raw dump of the object.
void PrintTo(const StateBytes& state, std::ostream* out) {
    *out << state.what;
}

constexpr int kFirstTab = 0;
constexpr int kSecondTab = CFeatureView::kConventionalTab;
constexpr std::uint8_t kAll = 0xFF;
// The same byte has two roles, as a mask that covers all bits and as the value 0xFF that many
// settings store for off. The two names keep them apart in the table.
constexpr std::uint8_t kUnset = 0xFF;
constexpr std::uint8_t kNone = 0x00;

Bits Byte(Area area, std::size_t offset, std::uint8_t value) {
    return {area, offset, kAll, value};
}
// Bit n of the little-endian word at the offset, set or clear.
Bits WordBit(std::size_t word, int bit, bool set) {
    // Bits 8 to 15 lie in the second byte of the word. Bit 13 of word 110, for example, gives byte
    // 110 + 13 / 8 = 111 and mask 1 << 5 = 0x20.
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    return {Area::Features, word + static_cast<std::size_t>(bit / 8), mask, set ? mask : kNone};
}
// Unlike WordBit this addresses a single byte, so the bit must be 0 to 7; a higher one would be
// lost in the cast and leave an empty mask that matches anything.
Bits CommonBit(std::size_t offset, int bit, bool set) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    return {Area::Common, offset, mask, set ? mask : kNone};
}

// Leaves both entry fields empty, which is what makes IsCheckBox true for the state.
StateBytes Tick(std::string what, int tab, int control, bool ticked, std::vector<Bits> bytes) {
    return {std::move(what), tab, control, 0, {}, ticked, std::move(bytes)};
}
// For entries whose text comes from the language file. Only the number is kept here, and EntryText
// looks it up later, since the table is built before that file is loaded.
StateBytes Entry(std::string what, int tab, int control, int text, std::vector<Bits> bytes) {
    return {std::move(what), tab, control, text, {}, false, std::move(bytes)};
}
// For entries that show a fixed text, such as the numbers in the time lists; the text number stays
// 0 so that EntryText returns the text itself.
StateBytes Entry(std::string what, int tab, int control, const char* text,
                 std::vector<Bits> bytes) {
    return {std::move(what), tab, control, 0, text, false, std::move(bytes)};
}

// ---- The first tab.

constexpr int kMicSense = 2283;
constexpr int kExternalMicSense = 2286;
constexpr int kAudioControl = 2287;
constexpr int kBatterySaver = 2290;
constexpr int kAutoBacklight = 1269;
constexpr int kVoiceAnnunciation = 1492;
constexpr int kFirmwareVersion = 1187;
constexpr int kStartupScreen = 2163;
constexpr int kMessageType = 2288;

constexpr std::size_t kMicSenseByte = 61;
constexpr std::size_t kExternalMicSenseByte = 63;
constexpr std::size_t kEmergencyMicSenseByte = 3;
constexpr std::size_t kAudioControlByte = 181;
constexpr std::uint8_t kAudioControlBits = 0x0C;  // the entry's number in bits 2-3
constexpr int kAudioControlShift = 2;
constexpr std::size_t kBatterySaverByte = 90;
constexpr std::size_t kVoiceAnnunciationByte = 47;
constexpr std::size_t kMessageTypeByte = 46;
constexpr std::size_t kWord108 = 108;
constexpr std::size_t kWord110 = 110;
// Several settings share this byte of the common area: the table uses bit 4 for the second PTT
// beep, bit 5 for the backlight and bit 7 for the second PTT scan. Their states must therefore be
// compared by mask and not as a whole byte.
constexpr std::size_t kCommonFlags = 0x449;

// The fourteen mic sense levels in list order: text and stored byte.
constexpr struct {
    int text;
    // The stored bytes do not follow the list order, so the position in the list says nothing
    // about the byte: the first entry stores '2' and the fourth 0xFF. After '9' the values run on
    // through the character codes, ':' being '9' + 1.
    std::uint8_t stored;
} kMicSenseLevels[] = {
    {10041069, '2'}, {10041070, '0'}, {10041071, '3'}, {10041072, 0xFF}, {10041073, '4'},
    {10041074, '5'}, {10041075, '6'}, {10041076, '7'}, {10041077, '1'},  {10041078, '8'},
    {10041079, '9'}, {10041080, ':'}, {10041081, ';'}, {10041082, '<'},
};

std::vector<StateBytes> FirstTabStates() {
    std::vector<StateBytes> states;
    int entry = 0;
    for (const auto& level : kMicSenseLevels) {
        const std::string position = "Entry" + std::to_string(entry++);
        // The three mic sense lists offer the same levels with the same bytes and differ only in
        // control, area and offset. Fourteen levels for three lists give 42 states, named from
        // MicSenseEntry0 to EmergencyMicSenseEntry13.
        for (const auto& [name, control, area, offset] :
             {std::tuple{std::string("MicSense"), kMicSense, Area::Features, kMicSenseByte},
              std::tuple{std::string("ExternalMicSense"), kExternalMicSense, Area::Features,
                         kExternalMicSenseByte},
              std::tuple{std::string("EmergencyMicSense"), CFeatureView::kEmergencyMicSense,
                         Area::Emergency, kEmergencyMicSenseByte}}) {
            states.push_back(Entry(name + position, kFirstTab, control, level.text,
                                   {Byte(area, offset, level.stored)}));
        }
    }
    const std::vector<StateBytes> others{
        Entry("AudioControl0", kFirstTab, kAudioControl, 10034506,
              {{Area::Features, kAudioControlByte, kAudioControlBits, 0 << kAudioControlShift}}),
        Entry("AudioControl1", kFirstTab, kAudioControl, 10034507,
              {{Area::Features, kAudioControlByte, kAudioControlBits, 1 << kAudioControlShift}}),
        Entry("BatterySaverOff", kFirstTab, kBatterySaver, 10029020,
              {Byte(Area::Features, kBatterySaverByte, kUnset)}),
        Entry("BatterySaverOn", kFirstTab, kBatterySaver, 10029021,
              {Byte(Area::Features, kBatterySaverByte, '0')}),
        Entry("BatterySaverOnExtended", kFirstTab, kBatterySaver, 10029026,
              {Byte(Area::Features, kBatterySaverByte, '1')}),
        // Every message type but the signalling text sets the source bit; that one stores '0'
        // with the bit clear.
        Entry("MessageTypeOff", kFirstTab, kMessageType, 10029020,
              {Byte(Area::Features, kMessageTypeByte, kUnset), WordBit(kWord110, 13, true)}),
        Entry("MessageType0", kFirstTab, kMessageType, 10042502,
              {Byte(Area::Features, kMessageTypeByte, '0'), WordBit(kWord110, 13, true)}),
        Entry("MessageType3", kFirstTab, kMessageType, 10042505,
              {Byte(Area::Features, kMessageTypeByte, '3'), WordBit(kWord110, 13, true)}),
        Entry("MessageTypeSignallingText", kFirstTab, kMessageType, 10042506,
              {Byte(Area::Features, kMessageTypeByte, '0'), WordBit(kWord110, 13, false)}),
        // A clear bit is ON; Auto Backlight keeps a copy of its bit in word 108.
        Tick("AutoBacklightTicked", kFirstTab, kAutoBacklight, true,
             {CommonBit(kCommonFlags, 5, false), WordBit(kWord108, 5, false)}),
        Tick("AutoBacklightUnticked", kFirstTab, kAutoBacklight, false,
             {CommonBit(kCommonFlags, 5, true), WordBit(kWord108, 5, true)}),
        Tick("VoiceAnnunciationTicked", kFirstTab, kVoiceAnnunciation, true,
             {Byte(Area::Features, kVoiceAnnunciationByte, '0')}),
        Tick("VoiceAnnunciationUnticked", kFirstTab, kVoiceAnnunciation, false,
             {Byte(Area::Features, kVoiceAnnunciationByte, kUnset)}),
        Tick("FirmwareVersionTicked", kFirstTab, kFirmwareVersion, true,
             {WordBit(kWord110, 3, false)}),
        Tick("FirmwareVersionUnticked", kFirstTab, kFirmwareVersion, false,
             {WordBit(kWord110, 3, true)}),
        Tick("StartupScreenTicked", kFirstTab, kStartupScreen, true,
             {WordBit(kWord110, 12, false)}),
        Tick("StartupScreenUnticked", kFirstTab, kStartupScreen, false,
             {WordBit(kWord110, 12, true)}),
    };
    states.insert(states.end(), others.begin(), others.end());
    return states;
}

// ---- The second tab: the conventional features.

constexpr int kVoxFunction = 1101;
constexpr int kPttHold = 1103;
constexpr int kSecondPttBeep = 1198;
constexpr int kSecondPttScan = 1199;
constexpr int kPttReleaseTone = 1240;
constexpr int kProceedTone = 1042;
constexpr int kVoxDelay = 2275;
constexpr int kSecondPttTime = 2277;
constexpr int kSecondPttTime2 = 2278;
constexpr int kSecondChannelDisplay = 2279;
constexpr int kPriority1 = 1672;

constexpr std::size_t kVoxFunctionByte = 0x403;
constexpr std::size_t kPttHoldByte = 0x405;
constexpr std::size_t kSecondPttTimeCopy = 0x454;
constexpr std::size_t kVoxDelayWord = 112;
constexpr std::size_t kSecondPttTime2Byte = 136;
constexpr std::size_t kSecondChannelDisplayByte = 137;
constexpr std::size_t kSecondPttTimeByte = 139;
constexpr std::size_t kWord140 = 140;
constexpr std::size_t kWord142 = 142;
constexpr std::size_t kPriority1Byte = 0;
constexpr int kOffText = 10107636;

std::vector<StateBytes> SecondTabStates() {
    // Off has no common form among these settings. The second PTT time stores 0 for off and uses
    // 0xFF for its entry "2", whereas the list behind kSecondPttTime2 stores 0xFF for off.
    // Priority 1 stores characters, while the time lists store plain numbers.
    std::vector<StateBytes> states{
        Tick("VoxFunctionTicked", kSecondTab, kVoxFunction, true,
             {Byte(Area::Common, kVoxFunctionByte, '0')}),
        Tick("VoxFunctionUnticked", kSecondTab, kVoxFunction, false,
             {Byte(Area::Common, kVoxFunctionByte, kUnset)}),
        Tick("PttHoldTicked", kSecondTab, kPttHold, true, {Byte(Area::Common, kPttHoldByte, '0')}),
        Tick("PttHoldUnticked", kSecondTab, kPttHold, false,
             {Byte(Area::Common, kPttHoldByte, kUnset)}),
        // The beep's bit is clear for ON and copied into word 142; the scan's is set for ON.
        Tick("SecondPttBeepTicked", kSecondTab, kSecondPttBeep, true,
             {CommonBit(kCommonFlags, 4, false), WordBit(kWord142, 7, false)}),
        Tick("SecondPttBeepUnticked", kSecondTab, kSecondPttBeep, false,
             {CommonBit(kCommonFlags, 4, true), WordBit(kWord142, 7, true)}),
        Tick("SecondPttScanTicked", kSecondTab, kSecondPttScan, true,
             {CommonBit(kCommonFlags, 7, true)}),
        Tick("SecondPttScanUnticked", kSecondTab, kSecondPttScan, false,
             {CommonBit(kCommonFlags, 7, false)}),
        Tick("PttReleaseToneTicked", kSecondTab, kPttReleaseTone, true,
             {WordBit(kWord140, 1, false)}),
        Tick("PttReleaseToneUnticked", kSecondTab, kPttReleaseTone, false,
             {WordBit(kWord140, 1, true)}),
        Tick("ProceedToneTicked", kSecondTab, kProceedTone, true, {WordBit(kWord140, 0, false)}),
        Tick("ProceedToneUnticked", kSecondTab, kProceedTone, false, {WordBit(kWord140, 0, true)}),
        // The second PTT time goes to its byte and to the common area's copy.
        Entry("SecondPttTimeOff", kSecondTab, kSecondPttTime, kOffText,
              {Byte(Area::Features, kSecondPttTimeByte, 0),
               Byte(Area::Common, kSecondPttTimeCopy, 0)}),
        Entry("SecondPttTime1", kSecondTab, kSecondPttTime, "1",
              {Byte(Area::Features, kSecondPttTimeByte, 1),
               Byte(Area::Common, kSecondPttTimeCopy, 1)}),
        Entry("SecondPttTime2", kSecondTab, kSecondPttTime, "2",
              {Byte(Area::Features, kSecondPttTimeByte, kUnset),
               Byte(Area::Common, kSecondPttTimeCopy, kUnset)}),
        Entry("SecondPttTime5", kSecondTab, kSecondPttTime, "5",
              {Byte(Area::Features, kSecondPttTimeByte, 5),
               Byte(Area::Common, kSecondPttTimeCopy, 5)}),
        Entry("SecondPttTime10", kSecondTab, kSecondPttTime, "10",
              {Byte(Area::Features, kSecondPttTimeByte, 10),
               Byte(Area::Common, kSecondPttTimeCopy, 10)}),
        Entry("SecondPttTime2Off", kSecondTab, kSecondPttTime2, kOffText,
              {Byte(Area::Features, kSecondPttTime2Byte, kUnset)}),
        Entry("SecondPttTime2One", kSecondTab, kSecondPttTime2, "1",
              {Byte(Area::Features, kSecondPttTime2Byte, 1)}),
        Entry("SecondChannelDisplayOff", kSecondTab, kSecondChannelDisplay, 10107637,
              {Byte(Area::Features, kSecondChannelDisplayByte, kUnset)}),
        Entry("SecondChannelDisplay1", kSecondTab, kSecondChannelDisplay, 10107638,
              {Byte(Area::Features, kSecondChannelDisplayByte, 1)}),
        Entry("SecondChannelDisplay2", kSecondTab, kSecondChannelDisplay, 10107639,
              {Byte(Area::Features, kSecondChannelDisplayByte, 2)}),
        Entry("Priority1Off", kSecondTab, kPriority1, 10029017,
              {Byte(Area::Scan, kPriority1Byte, kUnset)}),
        Entry("Priority1Entry0", kSecondTab, kPriority1, 10071018,
              {Byte(Area::Scan, kPriority1Byte, '0')}),
        Entry("Priority1Entry1", kSecondTab, kPriority1, 10081501,
              {Byte(Area::Scan, kPriority1Byte, '1')}),
        Entry("Priority1Entry2", kSecondTab, kPriority1, 10105006,
              {Byte(Area::Scan, kPriority1Byte, '2')}),
    };
    // The VOX delay in milliseconds, a little-endian word, shown in seconds.
    for (const auto& [shown, milliseconds] : {std::pair{"0.3", 300},
                                              {"0.5", 500},
                                              {"1.0", 1000},
                                              {"1.5", 1500},
                                              {"2.0", 2000},
                                              {"3.0", 3000}}) {
        // The low byte comes first: 300 is 0x012C, so byte 112 holds 0x2C and byte 113 holds 0x01.
        // The state's name uses the milliseconds because the shown text has a dot, which a test
        // name may not contain.
        states.push_back(Entry(std::string("VoxDelay") + std::to_string(milliseconds), kSecondTab,
                               kVoxDelay, shown,
                               {Byte(Area::Features, kVoxDelayWord, milliseconds & 0xFF),
                                Byte(Area::Features, kVoxDelayWord + 1, milliseconds >> 8)}));
    }
    return states;
}

// Called while the tests are being registered, before any SetUp, so nothing on the way here may
// read memory or language texts.
std::vector<StateBytes> EveryState() {
    std::vector<StateBytes> states = FirstTabStates();
    const std::vector<StateBytes> second = SecondTabStates();
    states.insert(states.end(), second.begin(), second.end());
    return states;
}

// Looks the section up anew on each call and keeps no span between tests. A new Area needs its own
// case here; without one it would get the empty span at the end, which ByteOf must not index.
std::span<std::uint8_t> AreaBytes(Area area) {
    const CMemory::SectionPointers& sections = CMemory::Instance().Sections();
    switch (area) {
        case Area::Features:
            return sections.FeatureBlock;
        case Area::Common:
            return sections.CommonArea;
        case Area::Emergency:
            return sections.EmergencyBlock;
        case Area::Scan:
            return sections.ScanBlock;
    }
    return {};
}

// Returns a reference because the second test writes through it. The index is not checked, so
// every offset in the table has to lie inside its section.
std::uint8_t& ByteOf(const Bits& bits) {
    return AreaBytes(bits.area)[bits.offset];
}

// Takes the open screen from FeatureViewTest and the state from the parameter. The inherited SetUp
// runs for every state, so each one starts from a new data set and no state sees the bytes of
// another.
class FeatureStateBytesTest : public FeatureViewTest,
                              public testing::WithParamInterface<StateBytes> {
protected:
    static const StateBytes& State() { return GetParam(); }

    // Has to come before SetTick or ChooseEntry, which insist that their control is visible.
    void ShowTab() {
        view_->GetItem<QTabBar>(CFeatureView::kTabControl)->setCurrentIndex(State().tab);
        app_test::Pump();
    }
    // Controls of the first tab belong to the view itself, those of the second to the conventional
    // page. The cast gives both branches of the conditional the same type.
    ControlHost& Host() {
        return State().tab == kFirstTab ? static_cast<ControlHost&>(*view_) : Page();
    }

    // Space, once or twice, so that the box is stored in the state asked for.
    void SetTick() {
        auto* box = Host().GetItem<QCheckBox>(State().control);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        box->setFocus();
        app_test::Pump();
        // A box that already shows the wanted state is first moved away from it. If a ticked box
        // should be ticked, one Space unticks it and the next ticks it again, so the bytes
        // compared later come from a real change and not from the defaults.
        if (box->isChecked() == State().ticked) {
            QTest::keyClick(box, Qt::Key_Space);
            app_test::Pump();
        }
        QTest::keyClick(box, Qt::Key_Space);
        app_test::Pump();
        // Also catches a handler that puts the box back after the key.
        ASSERT_EQ(box->isChecked(), State().ticked);
    }

    // The entry reached with the keys: Home and Down to it (End and Home for the first entry, so
    // that the last key moves the selection and the choice is stored).
    void ChooseEntry() {
        auto* list = Host().GetItem<QComboBox>(State().control);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->isVisible() && list->isEnabled());
        list->setFocus();
        app_test::Pump();
        // findText returns -1 for a text that is not in the list. The text is converted from code
        // page 932 first, since the combo box holds Unicode.
        const int index = list->findText(Cp932::ToUnicode(State().EntryText()));
        ASSERT_GE(index, 0) << "not listed: " << State().EntryText();
        if (index == 0) {
            QTest::keyClick(list, Qt::Key_End);
            app_test::Pump();
        }
        QTest::keyClick(list, Qt::Key_Home);
        app_test::Pump();
        // For index 3 this is Home and three times Down. Entries on the way may be stored as well,
        // but the last key lands on the wanted one, so its bytes are the ones that remain.
        for (int step = 0; step < index; ++step) {
            QTest::keyClick(list, Qt::Key_Down);
            app_test::Pump();
        }
        // The loop counts on each Down moving by one row; a key that was ignored or that skipped a
        // row shows up here and not as a puzzling byte difference.
        ASSERT_EQ(list->currentIndex(), index);
    }

    // What the control shows: the box's tick, or the list's entry.
    void ExpectShown() {
        if (State().IsCheckBox()) {
            auto* box = Host().GetItem<QCheckBox>(State().control);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), State().ticked);
        } else {
            EXPECT_EQ(Shown(Host(), State().control), State().EntryText());
        }
    }
};

TEST_P(FeatureStateBytesTest, TheStateStoresItsBytes) {
    ShowTab();
    if (State().IsCheckBox()) {
        // A fatal assertion inside a helper only leaves that helper. The macro ends the test too,
        // so bytes are not compared after a control could not be set.
        ASSERT_NO_FATAL_FAILURE(SetTick());
    } else {
        ASSERT_NO_FATAL_FAILURE(ChooseEntry());
    }
    for (const Bits& bits : State().bytes) {
        // Only the masked bits count, as other settings may own the rest of the byte.
        EXPECT_EQ(ByteOf(bits) & bits.mask, bits.value)
            << "area " << static_cast<int>(bits.area) << " offset " << bits.offset;
    }
    ExpectShown();
}

TEST_P(FeatureStateBytesTest, TheBytesOpenAsTheState) {
    // The screen opened by SetUp has to go first, because the test is about what a newly opened
    // screen reads. Until OpenScreen sets view_ again, it still refers to the closed screen and
    // must not be used.
    frame_->CloseAllChildFrames();
    app_test::Pump();
    for (const Bits& bits : State().bytes) {
        std::uint8_t& byte = ByteOf(bits);
        // Replaces the masked bits and keeps the others. For AudioControl1, with mask 0x0C and
        // value 0x04, a byte of 0xFF becomes 0xF3 and then 0xF7.
        byte = static_cast<std::uint8_t>((byte & ~bits.mask) | bits.value);
    }
    ASSERT_NO_FATAL_FAILURE(OpenScreen());
    ShowTab();
    ExpectShown();
}

INSTANTIATE_TEST_SUITE_P(EveryCheckBoxAndList, FeatureStateBytesTest,
                         testing::ValuesIn(EveryState()),
                         [](const testing::TestParamInfo<StateBytes>& state) {
                             // The name becomes part of the test's name, so each one must be
                             // unique and consist of letters, digits and underscores only.
                             return state.param.what;
                         });

}  // namespace
