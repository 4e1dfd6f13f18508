/*
 * Holds three things to one another: the text numbers used in the sources, the list of required
 * numbers, and the language file that ships with the program. The sources are searched as plain
 * text, so a number used in code but absent from the list fails here. The file is then loaded for
 * its English texts and read a second time, line by line, to count the fields of each record. The
 * binary searches are meaningful only while the list stays sorted, which has its own test.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <set>

#include "core/Language.h"
#include "core/RequiredTextNumbers.h"
#include "support/TestObjects.h"

namespace {

// Text numbers are the eight-digit 10xxxxxx numbers and the two language names.
std::set<int> TextNumbersInSources() {
    // The word boundaries keep a longer run of digits from matching in part: 10025001 is found,
    // 100250011 is not. Numbers inside comments count too, as the whole file is searched.
    static const QRegularExpression textNumber(QStringLiteral("\\b(10\\d{6}|1900000[12])\\b"));
    std::set<int> numbers;
    QDirIterator files(QStringLiteral(ZTR5K_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString content = QString::fromUtf8(file.readAll());
        for (const auto& match : textNumber.globalMatch(content)) {
            numbers.insert(match.captured(1).toInt());
        }
    }
    return numbers;
}

TEST(ShippedLanguage, RequiredNumbersAreSortedAndDistinct) {
    const auto numbers = RequiredTextNumbers();
    // Looks for a neighbour pair whose left number is greater than or equal to the right one, so
    // 7,5 and 5,5 both fail. Reaching the end means strictly rising numbers.
    EXPECT_TRUE(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<>()) ==
                numbers.end());
    EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), 19000001));
    EXPECT_TRUE(std::binary_search(numbers.begin(), numbers.end(), 19000002));
}

// Works in one direction only: a required number that no source uses is not reported.
TEST(ShippedLanguage, EveryTextNumberInTheSourcesIsRequired) {
    const auto required = RequiredTextNumbers();
    for (const int number : TextNumbersInSources()) {
        EXPECT_TRUE(std::binary_search(required.begin(), required.end(), number))
            << number << " is used but missing from RequiredTextNumbers";
    }
}

TEST(ShippedLanguage, LoadsAndHasEnglishForEveryRequiredNumber) {
    test_objects::LoadShippedLanguage();
    const CLanguage& language = CLanguage::Instance();
    // The texts below are read in the current language, so this makes sure that it is English.
    EXPECT_EQ(language.GetLanguageName(), "English");
    for (const int number : RequiredTextNumbers()) {
        EXPECT_FALSE(language.GetText(number).empty()) << number << " has no English text";
    }
}

// An unquoted comma would cut a text at its first field: every record of the shipped file has as
// many text fields as the file has languages.
TEST(ShippedLanguage, EveryRecordHasOneFieldPerLanguage) {
    test_objects::LoadShippedLanguage();
    CLanguage& language = CLanguage::Instance();
    QFile file(QStringLiteral(ZTR5K_SOURCE_DIR "/data/ztr5k.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    int records = 0;
    for (const QByteArray& line : content.split('\n')) {
        SplitRecord fields;
        int number = 0;
        // Splitting at LF leaves the CR on the line, where it would become part of the last text.
        const QByteArray record = line.endsWith('\r') ? line.chopped(1) : line;
        // Header, comment and blank lines fail one of the two steps and are skipped. ParseId runs
        // only after a successful split, when the first field is filled.
        if (!language.SplitFields(std::string_view(record.constData(),
                                                   static_cast<std::size_t>(record.size())),
                                  fields) ||
            !LanguageAnalys::ParseId(fields.first, number)) {
            continue;
        }
        ++records;
        // With two languages, an unquoted comma in one text gives three fields instead of two.
        EXPECT_EQ(static_cast<int>(fields.texts.size()), language.LanguageCount())
            << number << " has an unquoted comma or a missing text";
    }
    // Without a minimum the test would also pass if every line were skipped.
    EXPECT_GT(records, 400);
}

}  // namespace
