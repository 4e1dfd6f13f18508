/*
 * Checks the reading of language files at three levels: a bare parser that splits, quotes and
 * numbers single records, the process-wide language object that loads whole files, and that object
 * in debug mode. The file tests write a temporary file, load it by path and read texts, names and
 * error codes back through the shared object. A refused file must also show one message box, which
 * the tests read from the scripted presenter's list. Loading depends on the header lines and on
 * every required text being present, so the fixture supplies both around a test's own records.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

#include "core/Language.h"
#include "core/LanguageAnalys.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

// The first field is the same in each row, so only the record and the texts after it are listed.
struct SplitCase {
    std::string record;
    std::vector<std::string> texts;
};

TEST(LanguageAnalysSplit, SplitsQuotedAndPlainTexts) {
    // A doubled quote inside a quoted field stands for one quote, so \"\"\"x\"\"\" reads as \"x\".
    // A trailing comma opens one more text, which is empty. A quote that is never closed stays in
    // the text, and the comma after it no longer splits.
    const SplitCase cases[] = {
        {"^#10000001,\"a,b\",c", {"a,b", "c"}},
        {"^#10000001,a,b,c", {"a", "b", "c"}},
        {"^#10000001,\"\"\"x\"\"\"", {"\"x\""}},
        {"^#10000001,one,", {"one", ""}},
        {"^#10000001,tab\\there", {"tab\there"}},
        {"^#10000001,\"open,never closed", {"\"open,never closed"}},
        // The second byte of this double-byte character is a backslash; it is not an escape.
        {"^#10000001,\x95\x5Ct", {"\x95\x5Ct"}},
    };
    // One parser serves all rows, so a record must leave nothing behind that changes how the next
    // one splits.
    LanguageAnalys parser;
    for (const SplitCase& test : cases) {
        SplitRecord fields;
        // Stops at a refused record, because its fields would mean nothing to the checks below.
        ASSERT_TRUE(parser.SplitFields(test.record, fields)) << test.record;
        EXPECT_EQ(fields.first, "^#10000001");
        EXPECT_EQ(fields.texts, test.texts) << test.record;
    }
}

// No comma gives success with no texts at all, unlike \"one,\" above, which has an empty second
// text. An empty record is refused instead.
TEST(LanguageAnalysSplit, RecordWithoutCommaIsOnlyItsFirstField) {
    LanguageAnalys parser;
    SplitRecord fields;
    ASSERT_TRUE(parser.SplitFields("*Language", fields));
    EXPECT_EQ(fields.first, "*Language");
    EXPECT_TRUE(fields.texts.empty());
    EXPECT_FALSE(parser.SplitFields("", fields));
}

// The marker and number must stand bare. The refusal leaves its reason in the parser, where
// GetErrorCode reads it.
TEST(LanguageAnalysSplit, QuoteInTheFirstFieldRefusesTheRecord) {
    LanguageAnalys parser;
    SplitRecord fields;
    EXPECT_FALSE(parser.SplitFields("^#\"10000001,x", fields));
    EXPECT_EQ(parser.GetErrorCode(), LanguageAnalys::kErrorQuoteInId);
}

// Quotes are added only where a comma, a quote or a line break needs them. For say \"hi\", both
// inner quotes are doubled and an outer pair is added, so 8 characters become 12.
TEST(LanguageAnalysQuote, QuotingAndUnquotingAreInverse) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a,b", "\"a,b\""},
        {"two\r\nlines", "\"two\r\nlines\""},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(LanguageAnalys::QuoteField(text), quoted);
        EXPECT_EQ(LanguageAnalys::UnquoteField(quoted), text);
    }
}

// A ninth digit refuses the field, while a character that is no digit ends the number: ^#10025001x
// still gives 10025001. In the table -1 marks a refusal.
TEST(LanguageAnalysId, TakesExactlyEightDigitsAfterTheMarker) {
    const std::pair<std::string, int> cases[] = {
        {"^#10025001", 10025001}, {"^#10025001x", 10025001}, {"^#1002500", -1},
        {"^#100250011", -1},      {"#10025001", -1},         {"^#", -1},
    };
    for (const auto& [first, expected] : cases) {
        int number = -1;
        const bool parsed = LanguageAnalys::ParseId(first, number);
        EXPECT_EQ(parsed, expected != -1) << first;
        // The number is compared only after a success; what a refusal leaves in it is not fixed
        // here.
        if (parsed) {
            EXPECT_EQ(number, expected);
        }
    }
}

class LanguageFileTest : public testing::Test {
protected:
    // Loads a file made of every required text plus the extra records.
    bool Load(std::string_view extra,
              std::string_view header = "*Language,English\r\n*Font,Arial\r\n") {
        // The required texts go in with the extra records because a file lacking one of them is
        // refused with kErrorMissingText.
        const QString path = test_objects::WriteTemporaryFile(
            "test.lng", test_objects::LanguageFileWith(extra, header));
        return language().LoadFromPath(path);
    }
    static CLanguage& language() { return CLanguage::Instance(); }
};

// The index counts from 0 and the number from 1, so English in the second column has index 1 and
// number 2. An unknown name gives -1, and a font index past the last name gives an empty name.
TEST_F(LanguageFileTest, ReadsHeaderLinesInEitherOrder) {
    ASSERT_TRUE(Load("", "*Font,MS Gothic,Arial\r\n*Language,Japanese,English\r\n"));
    EXPECT_EQ(language().GetLanguageNameAt(1), "English");
    EXPECT_EQ(language().GetFontNameAt(0), "MS Gothic");
    EXPECT_EQ(language().GetFontNameAt(2), "");
    EXPECT_EQ(language().FindLanguageIndex("English"), 1);
    EXPECT_EQ(language().FindLanguageNumber("English"), 2);
    EXPECT_EQ(language().FindLanguageNumber("French"), -1);
}

// A record ends at CR LF, may be indented, and needs all eight digits. With one language in the
// header, the second text of 10900003 has no column and is not returned.
TEST_F(LanguageFileTest, RecordsFollowTheFileRules) {
    ASSERT_TRUE(
        Load("^#10900001,\"two\nlines\"\r\n"  // a bare LF continues the record
             "^#10900002,first\r\n"
             "^#10900002,second\r\n"  // a duplicate number is dropped
             "  ^#10900003,indented,extra\r\n"
             "^#1090000,seven digits\r\n"
             "comment line\r\n"
             "^#10900004,no line end"));
    EXPECT_EQ(language().GetText(10900001), "two\nlines");
    EXPECT_EQ(language().GetText(10900002), "first");
    EXPECT_EQ(language().GetText(10900003), "indented");
    EXPECT_FALSE(language().HasId(1090000));
    // The last record lacks its line end and is dropped, although the load itself succeeds.
    EXPECT_FALSE(language().HasId(10900004));
}

TEST_F(LanguageFileTest, MissingLanguageColumnReadsEmpty) {
    ASSERT_TRUE(
        Load("^#10900001,Japanese only\r\n", "*Language,Japanese,English\r\n*Font,A,B\r\n"));
    // The header names two languages but the record has one text, so index 1 finds nothing. The
    // result is empty and does not fall back to the Japanese text.
    language().SetLanguageIndex(1);
    EXPECT_EQ(language().GetText(10900001), "");
    // An unknown number reads empty as well, so an empty text alone does not tell whether the
    // number exists.
    EXPECT_EQ(language().GetText(10999999), "");
}

TEST_F(LanguageFileTest, NumberZeroReadsTheFirstText) {
    ASSERT_TRUE(Load(""));
    EXPECT_EQ(language().GetText(0), language().GetText(CLanguage::kFirstText));
    EXPECT_EQ(language().GetVersionText(10001003), language().GetText(10001003));
    EXPECT_EQ(language().GetVersionText(10001004), "");
}

// The size belongs to the current language, not to the file: 12 for index 0 and 14 for index 1,
// from the same loaded file.
TEST_F(LanguageFileTest, FontSizeFollowsTheLanguage) {
    ASSERT_TRUE(Load("", "*Language,Japanese,English\r\n*Font,A,B\r\n"));
    language().SetLanguageIndex(0);
    EXPECT_EQ(language().GetFontSize(), 12);
    language().SetLanguageIndex(1);
    EXPECT_EQ(language().GetFontSize(), 14);
}

struct BrokenFileCase {
    const char* name;
    std::string content;
    int errorCode;
    const char* message;
};

TEST_F(LanguageFileTest, BrokenFilesAreRefusedWithTheirMessage) {
    const std::string valid = test_objects::LanguageFileWith("");
    // The inner find locates the first record, and the outer one, started a character later, the
    // second. Cutting there also removes the header, which is put back by hand so that only the
    // missing text can cause the refusal.
    const std::string withoutFirstRecord = "*Language,English\r\n*Font,Arial\r\n" +
                                           valid.substr(valid.find("^#", valid.find("^#") + 1));
    // Both rows show the same message, so only the error code tells the two causes apart.
    const BrokenFileCase cases[] = {
        {"no font line", "*Language,English\r\n^#10000001,x\r\n", LanguageAnalys::kErrorBadHeader,
         "言語ファイルが不正です。ZTR-5Kの再インストールが必要です。"},
        {"missing required text", withoutFirstRecord, LanguageAnalys::kErrorMissingText,
         "言語ファイルが不正です。ZTR-5Kの再インストールが必要です。"},
    };
    for (const BrokenFileCase& test : cases) {
        const QString path = test_objects::WriteTemporaryFile("broken.lng", test.content);
        // Boxes from earlier rows stay in the list, so each row checks for one box more than
        // before. The assert also protects the call to back() below.
        const auto shownBefore = test_objects::Modal().Shown().size();
        EXPECT_FALSE(language().LoadFromPath(path)) << test.name;
        EXPECT_EQ(language().GetErrorCode(), test.errorCode) << test.name;
        ASSERT_EQ(test_objects::Modal().Shown().size(), shownBefore + 1) << test.name;
        const ShownMessageBox& box = test_objects::Modal().Shown().back();
        EXPECT_EQ(box.text, QString::fromUtf8(test.message)) << test.name;
        EXPECT_EQ(box.caption, QStringLiteral("ZTR-5K"));
        EXPECT_EQ(box.style, msgbox::kIconError);
        EXPECT_EQ(box.owner, nullptr);
    }
}

TEST_F(LanguageFileTest, MissingFileShowsTheNotFoundMessage) {
    EXPECT_FALSE(
        language().LoadFromPath(QDir(test_objects::TemporaryFolder()).filePath("none.lng")));
    EXPECT_EQ(language().GetErrorCode(), LanguageAnalys::kErrorNotFound);
    // Counts from zero, so it relies on the presenter's list being empty when the test starts.
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(
        test_objects::Modal().Shown()[0].text,
        QString::fromUtf8("言語ファイルが読み込めません。ZTR-5Kの再インストールが必要です。"));
}

// A new parser has no error and shows nothing. A code without a message of its own, such as 42,
// still counts as an error and brings up a box with empty text. The single count at the end covers
// both calls.
TEST(LanguageReportError, ShowsNothingWithoutAnError) {
    LanguageAnalys parser;
    EXPECT_FALSE(parser.ReportError());
    parser.SetErrorCode(42);
    EXPECT_TRUE(parser.ReportError());
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_TRUE(test_objects::Modal().Shown()[0].text.isEmpty());
}

class DebugLanguageTest : public LanguageFileTest {
protected:
    // The old folder is saved before the change so that TearDown can return to it. The test looks
    // for the dump in the temporary folder, so that becomes the current folder before the restart
    // with the debug argument and before any load.
    void SetUp() override {
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(test_objects::TemporaryFolder());
        test_objects::Restart({QStringLiteral("ztr5k"), QStringLiteral("_DB")});
    }
    // Later tests in the same process would otherwise run with the temporary folder as their
    // current one.
    void TearDown() override { QDir::setCurrent(previousFolder_); }

private:
    QString previousFolder_;
};

// In debug mode a known number reads as its ID instead of its text, while an unknown one still
// reads empty.
TEST_F(DebugLanguageTest, ShowsNumbersAndWritesTheDump) {
    ASSERT_TRUE(language().IsDebug());
    ASSERT_TRUE(Load("^#10900001,\"a,b\",second\r\n",
                     "*Language,English,Japanese\r\n*Font,Arial,Gothic\r\n"));
    EXPECT_EQ(language().GetText(10900001), "ID:10900001");
    EXPECT_EQ(language().GetText(10999999), "");

    QFile dump(QDir(test_objects::TemporaryFolder()).filePath("LanguageAnalys.dump"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QByteArray content = dump.readAll();
    // The dump repeats the header lines, then writes each checked record without its marker and
    // without quotes: \"a,b\" comes out as a,b and can no longer be told from two texts. A text
    // missing for the second language leaves no trailing comma.
    EXPECT_TRUE(
        content.startsWith("*Language,English,Japanese\r\n*Font,Arial,Gothic\r\n10000001,"));
    EXPECT_TRUE(content.endsWith(
        "10900001,a,b,second\r\n19000001,Text 19000001\r\n19000002,Text 19000002\r\n"));
}

}  // namespace
