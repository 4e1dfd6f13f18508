/*
 * Checks the combo boxes that pick zones, channels, RANs and tones, and a few small widgets used
 * beside them: a spin, two edits and a one-bit bitmap view. Zone and channel lists come from a
 * table-backed ZonePickerQueries, so expected entries can be worked out from SampleZones. Tests on
 * filtering send events straight to a picker's edit part, while tests on OFF put the picker in a
 * shown, focused form and press keys on the box, so the hand-over from box to edit is covered too.
 * The fixture loads the language before a test body runs, because the OFF text is read from it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Language.h"
#include "platform/FormView.h"
#include "support/TestObjects.h"
#include "support/X11Rerun.h"
#include "ui/ComboGrCh.h"
#include "ui/DibImageStatic.h"
#include "ui/EditCbDummy.h"
#include "ui/EditGrCh.h"
#include "ui/MySpin.h"
#include "ui/Ran.h"
#include "ui/RanEdit.h"
#include "ui/ReadOnlyEdit.h"
#include "ui/ScopedLocale.h"
#include "ui/Xtdxt.h"
#include "ui/XtdxtEdit.h"
#include "ui/ZonePickerQueries.h"

namespace {

// A few zones and channels, answered from tables.
class FakeZones final : public ZonePickerQueries {
public:
    // What the fake answers about one zone. The picker sees these values only through the query
    // methods, so a row here decides which types list the zone.
    struct Zone {
        int marker;
        int kind;
        bool subtype;
        bool nonSubtype;
        // The field numbers for which CanBeDataZone says yes. In the expected lists they coincide
        // with picker types 5 and 6: zones 0 and 2 hold 5, so type 5 gives "1" and "3".
        std::set<int> dataFields;
    };
    struct Channel {
        int type;
        // Looked up in callNumbers: a channel whose plan number is in that set is left out of type
        // 20.
        int plan;
        bool lowFixed;
    };
    // Keys are zero-based, while the picker's texts count from one: zone 127 is listed as "128".
    std::map<int, Zone> zones;
    // Keyed by zone, then channel, both zero-based, so {0, 34} is record 35 of the zone shown as
    // "1".
    std::map<std::pair<int, int>, Channel> channels;
    std::set<int> callNumbers;

    bool IsZonePresent(int zone) const override { return zones.contains(zone); }
    int GetZoneMarker(int zone) const override { return Find(zone).marker; }
    int GetZoneKind(int zone) const override { return Find(zone).kind; }
    bool HasConvZoneSubtype(int zone) const override { return Find(zone).subtype; }
    bool IsNonSubtypeZone(int zone) const override { return Find(zone).nonSubtype; }
    bool CanBeDataZone(int zone, int field) const override {
        return Find(zone).dataFields.contains(field);
    }
    bool IsChannelPresent(int zone, int channel) const override {
        return channels.contains({zone, channel});
    }
    int GetChannelType(int zone, int channel) const override { return Get(zone, channel).type; }
    bool IsLowFixedDigitalChannel(int zone, int channel) const override {
        return Get(zone, channel).lowFixed;
    }
    int GetChannelPlanNumber(int zone, int channel) const override {
        return Get(zone, channel).plan;
    }
    bool IsCallChannelNumber(int number) const override { return callNumbers.contains(number); }

private:
    // Returns a copy, so an absent zone can be answered with a stand-alone default: marker 0xFF,
    // kind 0, both flags false and no data fields. The map is not changed by a lookup, and the
    // const query methods can use it.
    Zone Find(int zone) const {
        const auto found = zones.find(zone);
        return found == zones.end() ? Zone{0xFF, 0, false, false, {}} : found->second;
    }
    // An absent channel answers type -1 with plan 0 and lowFixed false, again without adding an
    // entry to the map.
    Channel Get(int zone, int channel) const {
        const auto found = channels.find({zone, channel});
        return found == channels.end() ? Channel{-1, 0, false} : found->second;
    }
};

constexpr int kConv = ZonePickerQueries::kMarkerConventional;
constexpr int kTrunk = ZonePickerQueries::kMarkerTrunking;
constexpr int kNxdn = ZonePickerQueries::kChannelTypeNxdn;
constexpr int kAnalog = ZonePickerQueries::kChannelTypeAnalog;

// The expected lists in the zone and channel test are derived from this table, so a changed row
// means working through those lists again. The gaps between indices show that entries carry the
// zone's or channel's own number and not its place in the list.
FakeZones SampleZones() {
    FakeZones fake;
    fake.zones[0] = {kConv, 2, false, true, {5, 6}};
    fake.zones[2] = {kTrunk, 1, false, true, {5}};
    fake.zones[5] = {kConv, 2, true, false, {}};
    // The highest index in the table; it has neither the subtype nor the non-subtype flag, so it
    // tells a filter on kind or marker from one on those flags.
    fake.zones[127] = {kConv, 3, false, false, {6}};
    // Plan 3 is in callNumbers below, which is why type 19 lists this record and type 20 does not.
    fake.channels[{0, 0}] = {kNxdn, 3, true};
    fake.channels[{0, 1}] = {kAnalog, 0, false};
    // Index 34 is record 35, the last one inside the limit of 35 that types 19 and 20 keep to.
    fake.channels[{0, 34}] = {kNxdn, 20, true};
    fake.channels[{0, 35}] = {kNxdn, 4, false};     // record 36: beyond the first 35
    fake.channels[{0, 99}] = {kAnalog, 0, false};   // record 100
    // Past the limit of 100, so type 12 leaves it out while types 10 and 14 list it.
    fake.channels[{0, 249}] = {kAnalog, 0, false};  // record 250
    fake.channels[{2, 3}] = {kAnalog, 0, false};
    fake.callNumbers = {3};
    return fake;
}

QStringList Entries(const QComboBox& combo) {
    QStringList entries;
    for (int index = 0; index < combo.count(); ++index) {
        entries << combo.itemText(index);
    }
    return entries;
}

// toInt() turns missing data into 0, so this helper cannot tell an entry without data from one
// holding 0; a test that cares has to ask isValid() on the item data.
std::vector<int> ItemData(const QComboBox& combo) {
    std::vector<int> data;
    for (int index = 0; index < combo.count(); ++index) {
        data.push_back(combo.itemData(index).toInt());
    }
    return data;
}

// Off() reads the loaded language at the moment of the call, so it belongs inside test bodies,
// after SetUp, and not in tables at namespace scope.
class PickersTest : public testing::Test {
protected:
    void SetUp() override { test_objects::LoadShippedLanguage(); }
    static QString Off() { return CLanguage::Instance().GetUiText(10029001); }
};

// Fills a new picker for each row and compares the whole list, order included, with OFF put in
// front of the row's entries.
TEST_F(PickersTest, ZoneAndChannelPickerListsWhatEachTypeAdmits) {
    const FakeZones zones = SampleZones();
    struct Case {
        int type;
        int zone;
        QStringList after;  // the entries after OFF
    };
    // Worked row: type 12 in zone 0 wants analogue channels up to record 100. Indices 1, 99 and
    // 249 are analogue, giving records 2, 100 and 250; the last is too far, which leaves "2" and
    // "100". Rows with an empty list expect OFF alone, as for type 99.
    const Case cases[] = {
        {0, 0, {"1", "3", "6", "128"}},
        {1, 0, {"3"}},
        {2, 0, {"1", "128"}},
        {3, 0, {"1", "3"}},
        {4, 5, {"1", "3", "6"}},
        {5, 0, {"1", "3"}},
        {6, 0, {"1", "128"}},
        {7, 0, {"1", "6"}},
        {10, 0, {"1", "2", "35", "36", "100", "250"}},
        {17, 2, {"4"}},
        {12, 0, {"2", "100"}},
        {14, 0, {"2", "100", "250"}},  // a conventional-kind zone: analogue records
        {14, 2, {"4"}},                // any other zone: every record
        {15, 0, {"1", "35", "36"}},    // conventional: NXDN records of the first 100
        {15, 2, {"4"}},
        {19, 0, {"1", "35"}},
        {23, 2, {}},
        {20, 0, {"35"}},  // record 1 has a call channel number; 36 is too far
        {21, 0, {}},
        {22, 0, {"1", "2"}},
        {8, 0, {}},
        {99, 0, {}},
    };
    for (const Case& c : cases) {
        CComboGrCh picker;
        // The queries have to be set before Fill, which builds the list from their answers. The
        // picker gets a pointer, and zones is declared before it and so outlives it.
        picker.SetZoneQueries(&zones);
        picker.Fill(c.type, 3, c.zone);
        EXPECT_EQ(Entries(picker), QStringList{Off()} + c.after) << c.type << " zone " << c.zone;
    }

    CComboGrCh picker;
    picker.SetZoneQueries(&zones);
    picker.Fill(0, 3, 0);
    // OFF carries 255 and the others their zero-based zone index, one less than the text: "1" has
    // 0 and "128" has 127.
    EXPECT_EQ(ItemData(picker), (std::vector<int>{255, 0, 2, 5, 127}));
    EXPECT_TRUE(picker.isEditable());
    EXPECT_EQ(picker.currentText(), Off()) << "a filled picker shows its first entry";
}

TEST_F(PickersTest, ZonePickerTakesDigitsOnlyAndReplacesTheOffText) {
    CComboGrCh picker;
    picker.Fill(8, 3, 0);  // OFF only
    CEditGrCh* edit = picker.DigitEdit();
    ASSERT_NE(edit, nullptr);
    picker.setCurrentIndex(0);
    ASSERT_EQ(edit->text(), Off());
    // Puts the caret after OFF with nothing selected, so the replacement below cannot come from a
    // selection being typed over.
    edit->end(false);
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
    QApplication::sendEvent(edit, &digit);
    EXPECT_EQ(edit->text(), "4") << "the digit replaces OFF";
    // With "4" in the field, "a" and "-" are refused, "5" and "6" are appended, and "7" is refused
    // because three digits are there. The key code is Key_unknown, so just the event's text tells
    // the filter what was typed.
    for (const char* typed : {"a", "-", "5", "6", "7"}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(edit, &key);
    }
    EXPECT_EQ(edit->text(), "456") << "digits only, three at most";
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // Escape carries no text, yet the filter must let it through: a rule that took digits alone
    // would swallow such control keys.
    const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(CEditGrCh::IsKeyAccepted(letter), 0);
    EXPECT_EQ(CEditGrCh::IsKeyAccepted(escape), 1);
}

// One picker of each kind, its list filled (the zone picker's with OFF only).
struct FilledPickers {
    // The zone picker needs no queries here, since type 8 lists nothing but OFF.
    FilledPickers() {
        zone.Fill(8, 3, 0);
        ran.FillRan16();
        tone.FillTones();
    }
    CComboGrCh zone;
    CRan ran;
    CXtdxt tone;
};

// Delete removes the character after the caret in the edit part of every picker (the key
// carries the character 0x7F, which no picker's filter takes); over OFF the zone picker's Delete
// clears the whole text.
TEST_F(PickersTest, DeleteEditsTheTextOfEveryPickerEdit) {
    // Holds the widgets for the whole test: the edit pointers in the table below belong to these
    // pickers.
    const FilledPickers pickers;
    struct Case {
        const char* picker;
        QLineEdit* edit;
        QString before;
        int caret;
        QString after;
    };
    // With the caret at 1 in "123", Delete takes the "2" and leaves "13". The OFF row has the
    // caret at 0, where an ordinary Delete would take just the first letter; the expected text is
    // empty instead.
    const Case cases[] = {
        {"zone", pickers.zone.DigitEdit(), "123", 1, "13"},
        {"zone over OFF", pickers.zone.DigitEdit(), Off(), 0, ""},
        {"RAN", pickers.ran.RanEdit(), "511", 0, "11"},
        {"tone", pickers.tone.ToneEdit(), "D023", 3, "D02"},
    };
    for (const Case& c : cases) {
        c.edit->setText(c.before);
        // setText leaves the caret at the end, so the position has to be set after the text.
        c.edit->setCursorPosition(c.caret);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(c.edit, &press);
        EXPECT_EQ(c.edit->text(), c.after) << c.picker;
    }
}

// What an input method commits into a picker's edit passes the picker's filter, as typed keys do.
TEST_F(PickersTest, InputMethodTextPassesEveryPickersFilter) {
    const FilledPickers pickers;
    struct Case {
        const char* picker;
        QLineEdit* edit;
        QString committed;
        QString after;
    };
    // The filter works on single characters and does not refuse the whole commit: in "d02z3" the
    // "z" is dropped and the "d" becomes a capital, giving "D023".
    const Case cases[] = {
        {"zone", pickers.zone.DigitEdit(), "x9", "9"},
        {"RAN", pickers.ran.RanEdit(), "x7", "7"},
        {"tone", pickers.tone.ToneEdit(), "d02z3", "D023"},
    };
    for (const Case& c : cases) {
        // Removes the OFF text that filling left in the edit, so the result comes from the commit
        // alone.
        c.edit->clear();
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(c.committed);
        QApplication::sendEvent(c.edit, &commit);
        EXPECT_EQ(c.edit->text(), c.after) << c.picker;
    }
}

// One picker of each kind, made in a form.
struct PickerMaker {
    const char* name;
    // Returns the common base class, so one loop can run over the three kinds. The picker is a
    // child of the form, which deletes it.
    std::function<QComboBox*(QWidget&)> make;
};

// Holds functions and not widgets: the table is built before the tests start, when no widget could
// yet be created.
const PickerMaker kPickerMakers[] = {
    {"zone",
     [](QWidget& form) {
         auto* picker = new CComboGrCh(&form);
         picker->Fill(8, 3, 0);
         return picker;
     }},
    {"RAN",
     [](QWidget& form) {
         auto* picker = new CRan(&form);
         picker->FillRan16();
         return picker;
     }},
    {"tone",
     [](QWidget& form) {
         auto* picker = new CXtdxt(&form);
         picker->FillTones();
         return picker;
     }},
};

// A form showing one picker that has the focus and shows OFF, the caret after it.
struct PickerAtOff {
    // The order matters: the form is shown and made active before the picker asks for the focus,
    // and pending events run before the text and caret are set, so focus handling cannot move the
    // caret afterwards.
    explicit PickerAtOff(const PickerMaker& maker) {
        auto* layout = new QVBoxLayout(&form);
        picker = maker.make(form);
        layout->addWidget(picker);
        form.show();
        QApplication::setActiveWindow(&form);
        picker->setFocus();
        QApplication::processEvents();
        picker->setCurrentIndex(0);
        // Also drops any selection, so a key meets OFF with a bare caret.
        picker->lineEdit()->end(false);
    }
    QWidget form;
    // Owned by the form above and valid as long as it is.
    QComboBox* picker = nullptr;
};

// Keys reach a picker as the user presses them: the focus sits on the box, which hands what it
// does not use itself to its edit part. A digit, Backspace or Delete pressed while the picker
// shows OFF, the caret after it, replaces the OFF text in every picker.
TEST_F(PickersTest, AKeyPressedOverOffReplacesItInEveryPicker) {
    struct Key {
        Qt::Key key;
        QString expected;
    };
    const Key keys[] = {{Qt::Key_5, "5"}, {Qt::Key_Delete, ""}, {Qt::Key_Backspace, ""}};
    for (const PickerMaker& p : kPickerMakers) {
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(p.name) + " " + QKeySequence(k.key).toString().toStdString());
            const PickerAtOff shown(p);
            QComboBox* picker = shown.picker;
            ASSERT_EQ(picker->lineEdit()->text(), Off());
            // Goes to whichever widget really has the focus, not to a widget chosen by the test,
            // so a wrong focus target shows up as a failure.
            QTest::keyClick(QApplication::focusWidget(), k.key);
            EXPECT_EQ(picker->lineEdit()->text(), k.expected);
        }
    }
}

// OFF is one word in every picker: wherever the caret or the selection stands in it, a key that
// removes text removes all of OFF or none of it, and a digit the input method commits replaces
// it. Part of OFF left behind ("O", "OF") is neither a number nor OFF, and the screens would
// store it as a number. Ctrl+K and Ctrl+U remove text under X11's key bindings only (the offscreen
// platform binds them to nothing), so the test runs on X11.
TEST_F(PickersTest, EveryKeyThatRemovesTextRemovesOffWhole) {
    // An empty binding list for this one action serves as the sign that the platform lacks the X11
    // keys. The test then runs again under X11, an empty string meaning it passed there, and
    // returns so that the loops are not run here.
    if (QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty()) {
        const std::string failure = x11_rerun::RunCurrentTestOnX11();
        EXPECT_TRUE(failure.empty()) << failure;
        return;
    }
    struct Placement {
        const char* name;
        // Pressed in this order, starting with the caret after OFF.
        std::vector<QKeyCombination> keys;
    };
    // Home and Right put the caret at position 1; Shift+Right then extends the selection from 1 to
    // 2, which is the middle letter.
    const Placement placements[] = {
        {"the caret after O", {Qt::Key_Home, Qt::Key_Right}},
        {"the middle F selected", {Qt::Key_Home, Qt::Key_Right, Qt::SHIFT | Qt::Key_Right}},
    };
    const QKeyCombination removingKeys[] = {
        Qt::CTRL | Qt::Key_K,          // to the end of the line (X11)
        Qt::CTRL | Qt::Key_U,          // the whole line (X11)
        Qt::CTRL | Qt::Key_X,          // cut
        Qt::SHIFT | Qt::Key_Delete,    // cut
        Qt::CTRL | Qt::Key_Backspace,  // the word before the caret
        Qt::CTRL | Qt::Key_Delete,     // the word after the caret
        Qt::Key_Backspace,
        Qt::Key_Delete,
    };
    // Keys go to the box, which holds the focus.
    const auto press = [](QComboBox& picker, QKeyCombination key) {
        QTest::keyClick(&picker, key.key(), key.keyboardModifiers());
    };
    for (const PickerMaker& p : kPickerMakers) {
        for (const Placement& placement : placements) {
            for (const QKeyCombination key : removingKeys) {
                SCOPED_TRACE(std::string(p.name) + ", " + placement.name + ": " +
                             QKeySequence(key).toString().toStdString());
                // A new form for each key, since a removal would leave the next key without OFF to
                // act on.
                const PickerAtOff shown(p);
                for (const QKeyCombination placing : placement.keys) {
                    press(*shown.picker, placing);
                }
                press(*shown.picker, key);
                const QString left = shown.picker->lineEdit()->text();
                // Both outcomes are allowed because some keys have nothing to act on in one
                // placement: a cut with no selection may leave OFF as it is.
                EXPECT_TRUE(left.isEmpty() || left == Off()) << left.toStdString();
            }
            SCOPED_TRACE(std::string(p.name) + ", " + placement.name + ": a committed digit");
            const PickerAtOff shown(p);
            for (const QKeyCombination placing : placement.keys) {
                press(*shown.picker, placing);
            }
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString("7");
            // Sent to the box and not to its edit, so the box must pass input method events on
            // too. Plain insertion after the first letter would leave letters around the 7, which
            // the exact comparison rejects.
            QApplication::sendEvent(shown.picker, &commit);
            EXPECT_EQ(shown.picker->lineEdit()->text().toStdString(), "7");
        }
    }
}

// The check compares the present text with the one kept by SaveText. Going from "12" to "13" and
// back therefore counts as unchanged, although the text was edited twice.
TEST_F(PickersTest, ZonePickerComparesTextsOnly) {
    CComboGrCh picker;
    picker.Fill(8, 3, 0);
    picker.setEditText("12");
    picker.SaveText();
    EXPECT_EQ(picker.IsTextChanged(), 0);
    picker.setEditText("13");
    EXPECT_EQ(picker.IsTextChanged(), 1);
    picker.setEditText("12");
    EXPECT_EQ(picker.IsTextChanged(), 0);
}

TEST_F(PickersTest, TonePickerListsOffThenXtThenDxt) {
    CXtdxt picker;
    EXPECT_EQ(picker.FillTones(), 1);
    // One OFF, 33 entries at positions 1 to 33 and 83 at positions 34 to 116 make 117.
    ASSERT_EQ(picker.count(), 117);
    EXPECT_EQ(picker.itemText(0), Off());
    EXPECT_EQ(picker.itemText(1), "67.0 (A-14)");
    EXPECT_EQ(picker.itemText(33), "250.3 (A-13)");
    EXPECT_EQ(picker.itemText(34), "D023");
    EXPECT_EQ(picker.itemText(116), "D754");
    // Since no data is stored, the order of the entries is part of the meaning: inserting or
    // sorting entries would change which tone a position stands for.
    EXPECT_FALSE(picker.itemData(1).isValid()) << "the position is the tone";
    EXPECT_TRUE(picker.isEditable());
    EXPECT_EQ(picker.currentText(), Off()) << "a filled picker shows its first entry";
    picker.FillTones();
    EXPECT_EQ(picker.count(), 117) << "a refill replaces the list";

    CXtdxtEdit* edit = picker.ToneEdit();
    edit->clear();
    // Character by character: "d" becomes "D", "0" stays, "x" is dropped, "2" stays, the comma
    // becomes the point of the current locale, "3" stays, and "ni" becomes "NI".
    for (const QChar typed : QString("d0x2,3ni")) {
        edit->TypeCharacter(typed);
    }
    EXPECT_EQ(edit->text(), "D02.3NI");
}

TEST_F(PickersTest, TonePickerShowsTheLocaleDecimalPoint) {
    // Set before the list is filled, because the entry texts are expected to hold the locale's
    // decimal sign.
    const ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    if (!german.Active()) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    CXtdxt picker;
    picker.FillTones();
    EXPECT_EQ(picker.itemText(1), "67,0 (A-14)");
    EXPECT_EQ(picker.itemText(34), "D023");
    // The reverse of the case above: a typed point becomes a comma here. Only the end of the text
    // is checked, so the result does not depend on what the edit showed before.
    picker.ToneEdit()->TypeCharacter(QChar('.'));
    EXPECT_TRUE(picker.ToneEdit()->text().endsWith(','));
}

TEST_F(PickersTest, RanPickersListTheirRangesWithOffData) {
    struct Case {
        int (CRan::*fill)();
        int count;
        int offData;
        QString last;
    };
    // The OFF entry takes the place of 0, so 64 entries run from OFF to "63" and 512 from OFF to
    // "511". The wider list cannot use 255 for OFF because 255 is one of its own values, hence
    // 0xFFFF.
    const Case cases[] = {{&CRan::FillRan8, 64, 255, "63"}, {&CRan::FillRan16, 512, 0xFFFF, "511"}};
    for (const Case& c : cases) {
        CRan picker;
        EXPECT_EQ((picker.*c.fill)(), 1);
        ASSERT_EQ(picker.count(), c.count);
        EXPECT_EQ(picker.itemText(0), Off());
        EXPECT_EQ(picker.itemData(0).toInt(), c.offData);
        EXPECT_EQ(picker.itemText(1), "1");
        EXPECT_EQ(picker.itemData(1).toInt(), 1);
        EXPECT_EQ(picker.itemText(c.count - 1), c.last);
        // Past OFF, an entry's data equals its position in the list.
        EXPECT_EQ(picker.itemData(c.count - 1).toInt(), c.count - 1);
        EXPECT_TRUE(picker.isEditable());
        EXPECT_EQ(picker.currentText(), Off()) << "a filled picker shows its first entry";
    }
}

TEST_F(PickersTest, RanTextsLeaveValuesOutsideTheRangeAlone) {
    const std::string off = CLanguage::Instance().GetText(10029001);
    struct Case {
        void (*format)(std::string&, int);
        int value;
        std::string text;
    };
    // FormatRan8 writes 1 to 63 as numbers and 255 as OFF; 0 and 64 leave the string untouched.
    // For FormatRan16 the value 255 is an ordinary number, so the two functions are not
    // interchangeable.
    const Case cases[] = {
        {&CRan::FormatRan8, 255, off},    {&CRan::FormatRan8, 1, "1"},
        {&CRan::FormatRan8, 63, "63"},    {&CRan::FormatRan8, 64, "was"},
        {&CRan::FormatRan8, 0, "was"},    {&CRan::FormatRan16, 0xFFFF, off},
        {&CRan::FormatRan16, 511, "511"}, {&CRan::FormatRan16, 512, "was"},
        {&CRan::FormatRan16, 255, "255"},
    };
    for (const Case& c : cases) {
        // A fresh marker text for each row: if it is still there afterwards, the function wrote
        // nothing.
        std::string text = "was";
        c.format(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

// Stands in for a screen and records what the spin reports, in order of arrival.
class SpinForm final : public FormView {
public:
    std::vector<int> deltas;

protected:
    bool OnNotify(int id, int code, int value) override {
        // 77 is the id the spin gets from AddControl in the test below; notifications from other
        // controls or with other codes are accepted but not recorded.
        if (id == 77 && code == ctlnotify::kSpinDeltaPos) {
            deltas.push_back(value);
        }
        return true;
    }
};

TEST_F(PickersTest, SpinReportsDirectionsAndStaysHiddenWithItsField) {
    SpinForm form;
    auto* field = new CReadOnlyEdit(&form);
    auto* spin = new CMySpin(&form);
    spin->SetBuddy(field);
    // Adding the controls under their ids comes before the clicks, as the form tells the spin's
    // notifications apart by id.
    form.AddControl(76, field);
    form.AddControl(77, spin);
    spin->UpButton()->click();
    spin->DownButton()->click();
    EXPECT_EQ(form.deltas, (std::vector<int>{1, -1}));

    field->hide();
    spin->hide();
    spin->show();
    // Showing the spin has no effect while its buddy is hidden. isHidden() is asked because the
    // form itself is not shown, so isVisible() would be false in either case.
    EXPECT_TRUE(spin->isHidden());
    // The field has to be shown first; the same call to show the spin then works.
    field->show();
    spin->show();
    EXPECT_FALSE(spin->isHidden());

    spin->setEnabled(false);
    // Called directly, since Qt itself ignores a click on a disabled button and the spin's own
    // check would not be reached. The count of 2 comes from the two clicks above.
    spin->Step(CMySpin::kUp);
    EXPECT_EQ(form.deltas.size(), 2u) << "a disabled spin tells nothing";
}

TEST_F(PickersTest, SmallEditsShowNoContextMenuAndTheDummyRemembersAClick) {
    CReadOnlyEdit readOnly;
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_EQ(readOnly.contextMenuPolicy(), Qt::NoContextMenu);

    CEditCbDummy dummy;
    EXPECT_EQ(dummy.IsClicked(), 0);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&dummy, &right);
    EXPECT_EQ(dummy.IsClicked(), 0);
    // No release follows, so the press of the left button is by itself enough to set the flag.
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dummy, &left);
    EXPECT_EQ(dummy.IsClicked(), 1);
    dummy.ClearClicked();
    EXPECT_EQ(dummy.IsClicked(), 0);
}

// A bitmap file image of width x height one-bit pixels: file header, information header, the two
// colours, and the bits (rows of 4 bytes, bottom row first).
std::vector<std::uint8_t> BitmapHeader(int width, int height, std::array<std::uint8_t, 8> colours) {
    std::vector<std::uint8_t> file(62, 0);
    file[0] = 'B';
    file[1] = 'M';
    file[14] = 40;
    file[18] = static_cast<std::uint8_t>(width);
    file[22] = static_cast<std::uint8_t>(height);
    file[26] = 1;
    file[28] = 1;
    // Two entries of four bytes: blue, green, red and a reserved byte.
    std::copy(colours.begin(), colours.end(), file.begin() + 54);
    return file;
}

TEST_F(PickersTest, DibImageForcesPureWhiteAndBlack) {
    struct Case {
        std::array<std::uint8_t, 8> colours;
        QRgb first;
        QRgb second;
    };
    // The brighter colour becomes white and the other black, whichever comes first. In the last
    // row both add up to 180, and the tie makes the first black and the second white.
    const Case cases[] = {
        {{200, 200, 200, 7, 10, 10, 10, 7}, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {{10, 10, 10, 0, 200, 200, 200, 0}, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {{50, 60, 70, 0, 70, 60, 50, 0}, qRgb(0, 0, 0), qRgb(255, 255, 255)},  // equal
    };
    for (const Case& c : cases) {
        CDibImageStatic picture;
        const std::vector<std::uint8_t> header = BitmapHeader(8, 2, c.colours);
        // Bottom row all of colour 1, top row of colour 0 but its first pixel.
        const std::vector<std::uint8_t> bits{0xFF, 0, 0, 0, 0x80, 0, 0, 0};
        ASSERT_EQ(picture.SetImage(bits, header, 8, 62), 1);
        const QImage image = picture.ToImage();
        ASSERT_EQ(image.size(), QSize(8, 2));
        EXPECT_EQ(image.pixel(1, 0), c.first);
        EXPECT_EQ(image.pixel(0, 0), c.second);
        EXPECT_EQ(image.pixel(5, 1), c.second);
        EXPECT_EQ(picture.size(), QSize(8, 2)) << "the control takes the bitmap's size";
        // The packed form has no file header, so the colours start at 40 and byte 43 is the first
        // colour's reserved byte, which is 7 in the first row.
        EXPECT_EQ(picture.PackedDib()[43], 0) << "reserved bytes are cleared";
    }
}

TEST_F(PickersTest, DibImageRefusesSizesItsBuffersDoNotHave) {
    const std::vector<std::uint8_t> header = BitmapHeader(8, 2, {});
    const std::vector<std::uint8_t> bits(8, 0);
    CDibImageStatic picture;
    EXPECT_EQ(picture.SetImage(bits, header, 9, 62), 0) << "more bits than given";
    EXPECT_EQ(picture.SetImage(bits, header, 8, 63), 0) << "a longer header than given";
    // The buffer does hold 20 bytes, but the colours end at byte 62, so a length within the buffer
    // is not enough.
    EXPECT_EQ(picture.SetImage(bits, header, 8, 20), 0) << "no room for the colours";
    EXPECT_FALSE(picture.HasImage());

    // Two rows of four bytes need 8, yet a length of 4 is accepted: SetImage checks lengths
    // against the buffers, and the shortage shows when ToImage returns a null image.
    ASSERT_EQ(picture.SetImage(bits, header, 4, 62), 1);
    EXPECT_TRUE(picture.ToImage().isNull()) << "bits too short for the picture: nothing drawn";
    picture.FreeImage();
    EXPECT_FALSE(picture.HasImage());
}

}  // namespace
