/*
 * Exercises the helpers behind the radio program's forms: digit packing, fixed-width byte fields,
 * CP932 strings, numbers typed as text, spin buttons, text lookups, the user guide, system queries
 * and the clipboard. Most tests call a static function and compare both its answer and the buffer
 * or string it changed in place. The lookup and help tests first load a small language file
 * through LoadLanguageWith, because the functions under test read their texts and guide names from
 * the CLanguage instance. Others set up process-wide state such as ProcessObjects, the test clock,
 * the numeric locale or the clipboard before they call. EventCounter is hung on a QObject as an
 * event filter to show which posted events arrive.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/LanguageRow.h"
#include "platform/ProcessObjects.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"
#include "ui/ClipboardText.h"
#include "ui/CommonWindow.h"
#include "ui/ScopedLocale.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Directions for the spin functions. The tables also pass 0, which leaves the value where it is.
constexpr int kUp = 1;
constexpr int kDown = -1;

// The view of a literal ends before its NUL, so the bytes hold the characters alone: BytesOf("AB
// ") has four bytes.
Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Loads a language file whose extra records are the given ones (English only).
void LoadLanguageWith(std::string_view extraRecords) {
    // Each extra record has the form "^#number,text" and ends in CR LF. The tests then look the
    // texts up by those numbers.
    const QString path = test_objects::WriteTemporaryFile(
        QStringLiteral("common.lng"), test_objects::LanguageFileWith(extraRecords));
    // ASSERT_TRUE needs a function that returns void, and a failure returns from this helper
    // alone: the calling test is marked failed but runs on.
    ASSERT_TRUE(CLanguage::Instance().LoadFromPath(path));
}

// Counts the events of one type that reach an object.
class EventCounter final : public QObject {
public:
    // The filter counts nothing until installEventFilter hangs it on an object, so a test chooses
    // the moment from which events count.
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    int count = 0;
    int lastKey = 0;

protected:
    // Sees an event before the watched object does. It passes the base class's answer on, which is
    // false, so counting never swallows the event and the object still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_) {
            ++count;
            if (event->type() == QEvent::KeyPress) {
                // The cast holds because Qt delivers events of type KeyPress as QKeyEvent objects.
                lastKey = static_cast<QKeyEvent*>(event)->key();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
};

// ---- Digits

TEST(CommonDigits, DtmfPacksAndUnpacksStarAndHash) {
    // The buffer starts with other data so that the test shows it being overwritten: the 3 in the
    // high nibble of 0x34 must give way to the filler F.
    std::array<std::uint8_t, 2> buffer{0x12, 0x34};
    std::string digits = "1*#";
    EXPECT_EQ(CCommon::PackDigits(buffer, digits, CCommon::kModeDtmf), 3);
    // The first digit of a pair goes into the low nibble. With 1, * = 0xE and # = 0xF, the first
    // byte is 0xE1; the second takes # below and the filler F above, giving 0xFF.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 2>{0xE1, 0xFF}));
    // The caller's text holds the digit values afterwards.
    EXPECT_EQ(digits, std::string("\x01\x0E\x0F"));
    EXPECT_EQ(CCommon::UnpackDigits(buffer, 3, CCommon::kModeDtmf), "1*#");
}

// Two bytes hold four nibbles, so the "5" finds no place: the answer is 4, and the fifth character
// keeps its text form while the first four turn into digit values.
TEST(CommonDigits, OnlyTwiceTheBufferSizeIsPacked) {
    std::array<std::uint8_t, 2> buffer{};
    std::string digits = "12345";
    EXPECT_EQ(CCommon::PackDigits(buffer, digits, CCommon::kModeDtmf), 4);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 2>{0x21, 0x43}));
    // The "5" is joined on separately because a hex escape takes in every hex digit that follows:
    // "\x045" would be the single character 0x45.
    EXPECT_EQ(digits, std::string("\x01\x02\x03\x04") + "5");
}

TEST(CommonDigits, HexadecimalModeAndItsUnknownCharacters) {
    std::array<std::uint8_t, 3> buffer{};
    std::string digits = "A5Fx";
    EXPECT_EQ(CCommon::PackDigits(buffer, digits, 0), 4);
    // "x" is no hexadecimal digit and is packed as 0, yet it still counts towards the answer of 4.
    // The pairs A5 and Fx therefore become 0x5A and 0x0F, and the unused third byte is filled with
    // 0xFF.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 3>{0x5A, 0x0F, 0xFF}));
    EXPECT_EQ(CCommon::UnpackDigits(buffer, 4, 0), "A5F0");
    // Empty nibbles read as the alphabet's last digit.
    EXPECT_EQ(CCommon::UnpackDigits(buffer, 6, 0), "A5F0FF");
    // The same nibbles read through the other alphabet: 0xA is "A" in both, while 0xF is "F" in
    // one and "#" in the other.
    EXPECT_EQ(CCommon::UnpackDigits(buffer, 6, CCommon::kModeDtmf), "A5#0##");
}

// One byte holds two digits, so a request for nine is cut to two. A count of zero or below gives
// an empty string.
TEST(CommonDigits, UnpackNeverReadsPastTheBytes) {
    const std::array<std::uint8_t, 1> packed{0x21};
    EXPECT_EQ(CCommon::UnpackDigits(packed, 9, CCommon::kModeDtmf), "12");
    EXPECT_EQ(CCommon::UnpackDigits(packed, 0, CCommon::kModeDtmf), "");
    EXPECT_EQ(CCommon::UnpackDigits(packed, -3, CCommon::kModeDtmf), "");
}

// ---- Bytes and fixed-width fields

TEST(CommonFields, XorTwiceRestoresTheBuffer) {
    Bytes buffer = BytesOf("ZTR-5K");
    const Bytes original = buffer;
    // The answer is the number of bytes treated, 0 for an empty buffer.
    EXPECT_EQ(CCommon::XorBuffer(buffer, 0x5A), buffer.size());
    EXPECT_NE(buffer, original);
    CCommon::XorBuffer(buffer, 0x5A);
    EXPECT_EQ(buffer, original);
    EXPECT_EQ(CCommon::XorBuffer({}, 0x5A), 0U);
}

TEST(CommonFields, ReplaceByteWorksOnAtMost255Bytes) {
    Bytes name{'A', 0xFF, 0xFF};
    CCommon::ReplaceByte(name, 0xFF, 0x00);
    EXPECT_EQ(name, (Bytes{'A', 0x00, 0x00}));

    // Longer than the limit on purpose: index 254 is the 255th byte and the last one replaced, and
    // index 255 keeps its old value.
    Bytes longField(300, 0xFF);
    CCommon::ReplaceByte(longField, 0xFF, 0x00);
    EXPECT_EQ(longField[254], 0x00);
    EXPECT_EQ(longField[255], 0xFF);
}

TEST(CommonFields, FillBlankText) {
    // A field counts as blank when nothing but spaces comes before its first NUL or its end. A
    // blank field is filled with 0xFF over its whole width; any other stays as it is, spaces
    // included.
    struct Case {
        Bytes field;
        Bytes expected;
    };
    const Case cases[] = {
        {BytesOf("    "), Bytes(4, 0xFF)},
        {BytesOf("A   "), BytesOf("A   ")},
        {Bytes{' ', ' ', 0, 0}, Bytes(4, 0xFF)},
        // A field that starts with NUL is empty whatever follows.
        {Bytes{0, 'B', 'C'}, Bytes(3, 0xFF)},
        {Bytes{' ', 'x', ' '}, Bytes{' ', 'x', ' '}},
    };
    for (const Case& test : cases) {
        // The function changes its argument in place, so it gets a copy of the constant case.
        Bytes field = test.field;
        CCommon::FillBlankText(field, 0xFF, 0x00);
        EXPECT_EQ(field, test.expected);
    }
}

TEST(CommonFields, CutTrailingSpaces) {
    Bytes field = BytesOf("AB  ");
    EXPECT_TRUE(CCommon::CutTrailingSpaces(field));
    // Only the first space of the trailing run becomes NUL, which ends the text there. The spaces
    // behind it stay, so the field keeps its width and part of its old content.
    EXPECT_EQ(field, (Bytes{'A', 'B', 0, ' '}));

    field = BytesOf("    ");
    EXPECT_TRUE(CCommon::CutTrailingSpaces(field));
    EXPECT_EQ(field, (Bytes{0, ' ', ' ', ' '}));

    // The run must reach the last byte.
    field = Bytes{'A', ' ', ' ', 0};
    EXPECT_FALSE(CCommon::CutTrailingSpaces(field));
    EXPECT_EQ(field, (Bytes{'A', ' ', ' ', 0}));

    field = BytesOf("ABC");
    EXPECT_FALSE(CCommon::CutTrailingSpaces(field));
    EXPECT_FALSE(CCommon::CutTrailingSpaces({}));
}

// ---- Strings

TEST(CommonStrings, TrimRightSpacesRemovesHalfAndFullWidthSpaces) {
    // The bytes 0x81 0x40 are the full-width space in CP932. Both kinds of space go, in whatever
    // order they are mixed, and the answer tells whether anything was removed.
    std::string name = "Name \x81\x40";
    EXPECT_TRUE(CCommon::TrimRightSpaces(name));
    EXPECT_EQ(name, "Name");

    name = "Name\x81\x40 \x81\x40  ";
    EXPECT_TRUE(CCommon::TrimRightSpaces(name));
    EXPECT_EQ(name, "Name");

    name = "Name";
    EXPECT_FALSE(CCommon::TrimRightSpaces(name));
    EXPECT_EQ(name, "Name");

    name = "   ";
    EXPECT_TRUE(CCommon::TrimRightSpaces(name));
    EXPECT_EQ(name, "");
}

// In CP932 the byte 0x81 can be the second half of a character as well as the first. The last two
// bytes alone therefore don't settle the matter; the character boundaries before them do.
TEST(CommonStrings, AByteAfterADoubleByteCharacterIsNoFullWidthSpace) {
    // 0x88 0x81 is one character; the 0x40 after it is "@", so 0x81 0x40 is no space here.
    std::string name = "\x88\x81\x40";
    EXPECT_FALSE(CCommon::TrimRightSpaces(name));
    EXPECT_EQ(name, "\x88\x81\x40");
    EXPECT_FALSE(CCommon::TrimRightFullWidthSpaces(name));
    EXPECT_EQ(name, "\x88\x81\x40");

    name = "\x88\x81\x81\x40";  // a character, then a real full-width space
    EXPECT_TRUE(CCommon::TrimRightFullWidthSpaces(name));
    EXPECT_EQ(name, "\x88\x81");
}

// Trimming stops at the half-width space, so the full-width one in front of it survives, and a
// second call finds nothing to remove.
TEST(CommonStrings, TrimRightFullWidthSpacesKeepsHalfWidthOnes) {
    std::string name = "A\x81\x40 \x81\x40\x81\x40";
    EXPECT_TRUE(CCommon::TrimRightFullWidthSpaces(name));
    EXPECT_EQ(name, "A\x81\x40 ");
    EXPECT_FALSE(CCommon::TrimRightFullWidthSpaces(name));
    EXPECT_EQ(name, "A\x81\x40 ");
}

TEST(CommonStrings, LocalizeDecimalPointInTheCLocale) {
    // The numeric locale decides which decimal separator is read and written, so it is fixed here
    // instead of being taken from the machine.
    const ScopedLocale numeric(LC_NUMERIC, "C");
    ASSERT_TRUE(numeric.Active());
    std::string text = "1.5";
    EXPECT_EQ(CCommon::LocalizeDecimalPoint(text), 1);
    EXPECT_EQ(text, "1.5");
}

// ---- Numbers typed as text

TEST(CommonNumbers, ClampIntText) {
    // The maximum stands before the minimum, as in the calls. A value is held within the limits
    // and cut to a multiple of the step: 37 with step 5 gives 35. Text behind the number is
    // dropped and empty text reads as 0.
    struct Case {
        const char* text;
        int maximum;
        int minimum;
        int step;
        const char* expectedText;
        int expected;
    };
    const Case cases[] = {
        {"37", 100, 0, 5, "35", 35},    {"250", 100, 0, 5, "100", 100},
        {"-5", 100, 0, 5, "0", 0},      {"-37", 0, -100, 5, "-35", -35},  // rounded toward zero
        {"37", 0, 100, 5, "37", 37},  // minimum above maximum: left as typed
        {"37", 100, 0, 0, "37", 37},  // a step of 0 is taken as 1
        {"12abc", 100, 0, 1, "12", 12}, {"", 100, 0, 1, "0", 0},
    };
    for (const Case& test : cases) {
        std::string text = test.text;
        EXPECT_EQ(CCommon::ClampIntText(text, test.maximum, test.minimum, test.step), test.expected)
            << test.text;
        EXPECT_EQ(text, test.expectedText) << test.text;
    }
}

TEST(CommonNumbers, ClampIntCString) {
    QString text = QStringLiteral("250");
    EXPECT_EQ(CCommon::ClampIntCString(text, 100, 0, 5), 100);
    EXPECT_EQ(text, QStringLiteral("100"));

    // With the limits reversed the number is still read, but the text isn't written back, so the
    // tail with its non-ASCII letter survives. Valid limits would cut it, as they do "12abc" in
    // the table above.
    text = QStringLiteral("37 \u00e9");
    EXPECT_EQ(CCommon::ClampIntCString(text, 0, 100, 5), 37);
    EXPECT_EQ(text, QStringLiteral("37 \u00e9"));
}

TEST(CommonNumbers, ClampFloatTextRoundsToTheStepsDecimals) {
    const ScopedLocale numeric(LC_NUMERIC, "C");
    ASSERT_TRUE(numeric.Active());
    // The step sets both the grid and the number of decimals: 12.37 with step 0.5 becomes 12.0
    // with one decimal, and with step 1 it becomes 12 with none. The 0.01 case checks that no step
    // is lost, although 0.01 has no exact binary form.
    struct Case {
        const char* text;
        double maximum;
        double minimum;
        double step;
        const char* expectedText;
        double expected;
    };
    const Case cases[] = {
        {"12.37", 20, 0, 0.5, "12.0", 12.0},
        {"12.37", 20, 0, 0.01, "12.37", 12.37},
        {"12.37", 20, 0, 1, "12", 12.0},
        {"12.37", 20, 0, 0, "12", 12.0},  // a step of 0 is taken as 1
        {"25", 20, 0, 0.5, "20.0", 20.0},
        {"12.37", 0, 20, 0.5, "12.37", 12.37},  // minimum above maximum: left as typed
    };
    for (const Case& test : cases) {
        std::string text = test.text;
        EXPECT_DOUBLE_EQ(CCommon::ClampFloatText(text, test.maximum, test.minimum, test.step),
                         test.expected)
            << test.text << " step " << test.step;
        EXPECT_EQ(text, test.expectedText) << test.text << " step " << test.step;
    }
}

TEST(CommonNumbers, CommaDecimalLocale) {
    ScopedLocale numeric(LC_NUMERIC);
    bool set = false;
    // Which locales are installed, and how they are spelled, differs between systems. The first
    // name that can be set is used, and the test is skipped when none can.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8",
                             "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        if (numeric.Set(name)) {
            set = true;
            break;
        }
    }
    if (!set) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // The comma must be understood on reading and used again on writing. A parser that wanted a
    // point would stop after 12 and miss the decimals.
    std::string text = "12,37";
    EXPECT_DOUBLE_EQ(CCommon::ClampFloatText(text, 20, 0, 0.5), 12.0);
    EXPECT_EQ(text, "12,0");

    text = "1.5";
    EXPECT_EQ(CCommon::LocalizeDecimalPoint(text), 1);
    EXPECT_EQ(text, "1,5");
}

// ---- Spin buttons

TEST(CommonSpin, SpinValue) {
    // With the range 1 to 10, going up from the maximum or above lands on the minimum, and going
    // down from the minimum or below lands on the maximum. The limit is tested before the step is
    // added, so 9 plus 5 gives 14.
    struct Case {
        int value, maximum, minimum, step, direction, expected;
    };
    const Case cases[] = {
        {10, 10, 1, 1, kUp, 1},    {1, 10, 1, 1, kDown, 10}, {5, 10, 1, 1, kUp, 6},
        {5, 10, 1, 1, kDown, 4},   {5, 10, 1, 1, 0, 5},      {0, 10, 1, 1, kUp, 1},
        {11, 10, 1, 1, kDown, 10}, {11, 10, 1, 1, kUp, 1},   {0, 10, 1, 1, kDown, 10},
        {9, 10, 1, 5, kUp, 14},  // the step is not cut at the maximum
    };
    for (const Case& test : cases) {
        EXPECT_EQ(
            CCommon::SpinValue(test.value, test.maximum, test.minimum, test.step, test.direction),
            test.expected)
            << test.value << " direction " << test.direction;
    }
}

TEST(CommonSpin, SpinValueWithSpecial) {
    // The special value sits between the two ends of the range: upwards 10, 0, 1 and downwards 1,
    // 0, 10. A value above the range skips it: 12 goes up straight to 1, and down by a plain step
    // to 11.
    struct Case {
        int value, direction, expected;
    };
    // Range 1-10, step 1, special 0 (OFF).
    const Case cases[] = {
        {10, kUp, 0},  {0, kUp, 1},  {1, kDown, 0},   {0, kDown, 10},  {5, kUp, 6},
        {5, kDown, 4}, {12, kUp, 1}, {12, kDown, 11}, {-3, kDown, 10}, {5, 0, 5},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(CCommon::SpinValueWithSpecial(test.value, 10, 1, 1, 0, test.direction),
                  test.expected)
            << test.value << " direction " << test.direction;
    }
}

// ---- Lookups

TEST(CommonLookups, MapKeyToValue) {
    // Values and keys are paired by index. Key 3 appears twice and the first pair wins, giving 10
    // and not 30. An unknown key, or empty lists, give -1.
    const std::array<int, 3> values{10, 20, 30};
    const std::array<int, 3> keys{3, 1, 3};
    EXPECT_EQ(CCommon::MapKeyToValue(3, values, keys), 10);
    EXPECT_EQ(CCommon::MapKeyToValue(1, values, keys), 20);
    EXPECT_EQ(CCommon::MapKeyToValue(2, values, keys), -1);
    EXPECT_EQ(CCommon::MapKeyToValue(3, {}, {}), -1);
}

TEST(CommonLookups, FindLanguageTextIndex) {
    LoadLanguageWith("^#10999001,OFF\r\n^#10999002,On\r\n^#10999003,On\r\n");
    const std::array<int, 3> numbers{10999001, 10999002, 10999003};
    // Two numbers share the text "On", and the earlier position is returned. The whole text must
    // match, so "Of" doesn't find "OFF".
    EXPECT_EQ(CCommon::FindLanguageTextIndex("On", numbers), 1);
    EXPECT_EQ(CCommon::FindLanguageTextIndex("OFF", numbers), 0);
    EXPECT_EQ(CCommon::FindLanguageTextIndex("Of", numbers), -1);
}

TEST(CommonLookups, FindVocabularyIndex) {
    // The texts share the first letter to separate the stages of the search: an equal text, then
    // one that begins with the typed part, then one with the same first byte. "On" must give 1
    // although "Only" begins with it too.
    LoadLanguageWith("^#10999001,OFF\r\n^#10999002,On\r\n^#10999003,Only\r\n");
    const std::array<int, 3> numbers{10999001, 10999002, 10999003};
    EXPECT_EQ(CCommon::FindVocabularyIndex("On", numbers), 1);   // equal
    EXPECT_EQ(CCommon::FindVocabularyIndex("Onl", numbers), 2);  // the one that begins with it
    EXPECT_EQ(CCommon::FindVocabularyIndex("Ox", numbers), 2);   // last with the same first byte
    EXPECT_EQ(CCommon::FindVocabularyIndex("O", numbers), 2);    // one byte is no candidate
    EXPECT_EQ(CCommon::FindVocabularyIndex("x", numbers), -1);
    EXPECT_EQ(CCommon::FindVocabularyIndex("", numbers), -1);
    EXPECT_EQ(CCommon::FindVocabularyIndex("On", {}), -1);
}

TEST(CommonLookups, FindVocabularyIndexPrefersTheShortestThenTheLaterCompletion) {
    LoadLanguageWith(
        "^#10999001,Channel 10\r\n^#10999002,Chan\r\n^#10999003,Chan A\r\n"
        "^#10999004,Chan B\r\n");
    // The answer is a position in this list, not in the language file. "Chan A" is shorter than
    // "Channel 10", so "Ch" gives 0.
    const std::array<int, 2> longThenLonger{10999003, 10999001};
    EXPECT_EQ(CCommon::FindVocabularyIndex("Ch", longThenLonger), 0);
    // "Chan A" and "Chan B" are equally long, so the later one wins, at position 1; the longer
    // "Channel 10" behind them doesn't take over.
    const std::array<int, 3> equalLengths{10999003, 10999004, 10999001};
    EXPECT_EQ(CCommon::FindVocabularyIndex("Cha", equalLengths), 1);
    const std::array<int, 4> all{10999001, 10999002, 10999003, 10999004};
    EXPECT_EQ(CCommon::FindVocabularyIndex("Chan", all), 1);
}

// ---- Help

QString EnglishGuide() {
    // A string_view need not end in NUL, so its length is passed along when the QString is made.
    const std::string_view name = kLanguageRows[1].guideFile[0];
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

TEST(CommonHelp, SelectHelpFileFollowsTheLanguage) {
    // A leftover name shows that a failed match clears the name instead of keeping the old one.
    CLanguage::Instance().SetHelpFileName(QStringLiteral("old.pdf"));
    CCommonWindow::SelectHelpFile(0);  // no language loaded: no row matches
    EXPECT_EQ(CLanguage::Instance().HelpFileName(), QString());

    LoadLanguageWith("");
    CCommonWindow::SelectHelpFile(0);
    EXPECT_EQ(CLanguage::Instance().HelpFileName(), EnglishGuide());
    // The argument selects the entry in the row's guideFile, so 1 gives the second guide of the
    // same language.
    CCommonWindow::SelectHelpFile(1);
    const std::string_view advanced = kLanguageRows[1].guideFile[1];
    EXPECT_EQ(CLanguage::Instance().HelpFileName(),
              QString::fromUtf8(advanced.data(), static_cast<qsizetype>(advanced.size())));
}

TEST(CommonHelp, MissingGuideDoesNothingButRefreshTheName) {
    LoadLanguageWith("");
    // The program folder is moved to the temporary one so that a guide lying beside the real
    // program can't be found.
    ProcessObjects::Current().SetProgramFolder(test_objects::TemporaryFolder());
    CLanguage::Instance().SetHelpFileName(QStringLiteral("missing.pdf"));

    EXPECT_EQ(CCommonWindow::FindUserGuide(), QString());
    EXPECT_FALSE(CCommonWindow::HtmlHelp(nullptr, 0, 0));
    // No override cursor, such as a wait cursor, may remain after the failed attempt.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(CLanguage::Instance().HelpFileName(), EnglishGuide());
}

TEST(CommonHelp, GuideIsFoundBesideTheProgramThenInTheUsersGuideFolder) {
    const QDir folder(test_objects::TemporaryFolder());
    ProcessObjects::Current().SetProgramFolder(folder.path());
    // The blank and the Japanese letters check that the name passes through the search and the
    // file system unchanged.
    const QString name = QStringLiteral("guide \u30ac\u30a4\u30c9.pdf");
    CLanguage::Instance().SetHelpFileName(name);
    EXPECT_EQ(CCommonWindow::FindUserGuide(), QString());

    ASSERT_TRUE(folder.mkdir(QStringLiteral("Users Guide")));
    // The copy in the subfolder is written first, while it is the only one. Once the other exists
    // beside the program, that one is found first, and the fallback could no longer be seen.
    const QString inGuideFolder =
        test_objects::WriteTemporaryFile(QStringLiteral("Users Guide/") + name, "pdf");
    EXPECT_EQ(CCommonWindow::FindUserGuide(), inGuideFolder);

    const QString beside = test_objects::WriteTemporaryFile(name, "pdf");
    EXPECT_EQ(CCommonWindow::FindUserGuide(), beside);

    // A folder of that name is no guide; an empty name finds nothing.
    CLanguage::Instance().SetHelpFileName(QStringLiteral("Users Guide"));
    EXPECT_EQ(CCommonWindow::FindUserGuide(), QString());
    CLanguage::Instance().SetHelpFileName(QString());
    EXPECT_EQ(CCommonWindow::FindUserGuide(), QString());
}

// ---- System

TEST(CommonSystem, LocalTimeComesFromTheClock) {
    // The test clock gives a fixed time, so the results can be compared exactly. The single-digit
    // minutes and seconds show the leading zeros in the text form.
    test_objects::Clock().SetLocalTime(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9)));
    EXPECT_EQ(CCommon::GetLocalTime(), QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9)));

    const ScopedLocale time(LC_TIME, "C");
    ASSERT_TRUE(time.Active());
    EXPECT_EQ(CCommon::GetLocalTimeText(), "13:05:09");
}

TEST(CommonSystem, PlatformChecks) {
    EXPECT_TRUE(CCommon::IsWin2000OrLater());
    // WOW64 runs 32-bit programs on 64-bit Windows, so a 64-bit build can't be under it. WordSize
    // describes the build, while the architecture asked for below is that of the machine.
    if (QSysInfo::WordSize == 64) {
        EXPECT_FALSE(CCommon::IsWow64());
    }
    const QString cpu = QSysInfo::currentCpuArchitecture();
    const bool wide = cpu == QLatin1String("x86_64") || cpu == QLatin1String("arm64") ||
                      cpu == QLatin1String("ia64");
    EXPECT_EQ(CCommon::IsNative64Bit(), wide ? 1 : 0);
}

TEST(CommonSystem, PrinterOrientation) {
    // The first check relies on the orientation being 1 at the start. It is then set to 2 so that
    // the return to 1 through SetPrinterPortrait is a real change.
    EXPECT_EQ(CCommon::GetPrinterOrientation(), 1);
    ProcessObjects::Current().SetPrinterOrientation(2);
    EXPECT_EQ(CCommon::GetPrinterOrientation(), 2);
    CCommon::SetPrinterPortrait();
    EXPECT_EQ(CCommon::GetPrinterOrientation(), 1);
}

TEST(CommonSystem, AppendAndCreateFolder) {
    const QString root = test_objects::TemporaryFolder();
    QString path = root;
    // The path is both input and output: on success it is extended by the folder name. An empty
    // name answers 0 and leaves it as it was.
    EXPECT_EQ(CCommon::AppendAndCreateFolder(path, QStringLiteral("ZTR-5K")), 1);
    EXPECT_EQ(path, QDir(root).filePath(QStringLiteral("ZTR-5K")));
    EXPECT_TRUE(QDir(path).exists());
    // An existing folder answers 1 too.
    QString again = root;
    EXPECT_EQ(CCommon::AppendAndCreateFolder(again, QStringLiteral("ZTR-5K")), 1);
    EXPECT_EQ(again, path);

    QString unchanged = root;
    EXPECT_EQ(CCommon::AppendAndCreateFolder(unchanged, QString()), 0);
    EXPECT_EQ(unchanged, root);

    // A plain file already holds the name, so no folder can be made there and the answer is 0.
    test_objects::WriteTemporaryFile(QStringLiteral("file"), "x");
    QString blocked = root;
    EXPECT_EQ(CCommon::AppendAndCreateFolder(blocked, QStringLiteral("file")), 0);
}

TEST(CommonSystem, PumpMessageDeliversPendingEvents) {
    QObject target;
    EventCounter counter(QEvent::User);
    target.installEventFilter(&counter);
    // The event must come from the heap, since postEvent takes it over and Qt deletes it after
    // delivery. It waits in the queue until PumpMessage runs, without an event loop of the test's
    // own.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    EXPECT_EQ(CCommon::PumpMessage(), 0);
    EXPECT_EQ(counter.count, 1);
}

TEST(CommonSystem, ResetMessageBoxFlagWithoutABoxDoesNothing) {
    QWidget frame;
    // The screen belongs to the frame, which deletes it as its parent; a second owner would delete
    // it twice.
    auto* screen = new QWidget(&frame);
    EventCounter keys(QEvent::KeyPress);
    frame.installEventFilter(&keys);
    CCommonWindow::ResetMessageBoxFlag(screen);
    QCoreApplication::processEvents();
    EXPECT_EQ(keys.count, 0);
    EXPECT_FALSE(ProcessObjects::Current().MessageBoxShown());
}

TEST(CommonSystem, ResetMessageBoxFlagEscapesTheFrameAndReleasesTheEdit) {
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    auto* screen = new QWidget(&frame);
    auto* edit = new QLineEdit(&frame);
    layout->addWidget(screen);
    layout->addWidget(edit);
    frame.show();
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // first. The events are then processed before the counters go on, which keeps those of the
    // set-up out of the counts.
    QApplication::setActiveWindow(&frame);
    edit->setFocus();
    QCoreApplication::processEvents();

    EventCounter keys(QEvent::KeyPress);
    frame.installEventFilter(&keys);
    EventCounter releases(QEvent::MouseButtonRelease);
    edit->installEventFilter(&releases);

    ProcessObjects::Current().SetMessageBoxShown(true);
    CCommonWindow::ResetMessageBoxFlag(screen);
    // The flag is cleared within the call itself, whereas the Escape key is counted only after the
    // events have been processed.
    EXPECT_FALSE(ProcessObjects::Current().MessageBoxShown());
    QCoreApplication::processEvents();
    EXPECT_EQ(keys.count, 1);
    EXPECT_EQ(keys.lastKey, Qt::Key_Escape);
    // The release is meant for the edit that has the focus. The check tells a platform that gave
    // it no focus apart from a release that was never sent.
    if (QApplication::focusWidget() == edit) {
        EXPECT_EQ(releases.count, 1);
    } else {
        ADD_FAILURE() << "the edit did not get the focus on this platform";
    }

    // The flag is cleared once; a second activation posts nothing.
    CCommonWindow::ResetMessageBoxFlag(screen);
    QCoreApplication::processEvents();
    EXPECT_EQ(keys.count, 1);
}

// ---- Clipboard

TEST(CommonClipboard, TextComesAsCp932WithCrLf) {
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\n\u30a2\r\n"));
    // The lone LF becomes CR LF, while the CR LF already there isn't doubled. The katakana letter
    // turns into its two CP932 bytes, 0x83 0x41.
    EXPECT_EQ(GetClipboardText(nullptr), "a\tb\r\n\x83\x41\r\n");
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(GetClipboardText(nullptr), "");
}

TEST(CommonClipboard, SplitString) {
    std::vector<std::string> pieces{"kept"};
    SplitString(pieces, "a\tb\r\nc\r\n", "\r\n");
    // Pieces are added behind what the list already holds. The text ends in a separator, so an
    // empty last piece follows.
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "a\tb", "c", ""}));

    pieces.clear();
    SplitString(pieces, "one row", "\r\n");
    // Text without the separator adds nothing, not even itself as a single piece, and neither does
    // an empty separator. A caller must handle one row without a line end on its own.
    EXPECT_TRUE(pieces.empty());
    SplitString(pieces, "a\r\nb", "");
    EXPECT_TRUE(pieces.empty());
    SplitString(pieces, "a\r\nb", "\r\n");
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
