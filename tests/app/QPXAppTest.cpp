/*
 * Runs the application's language loading against different language files and checks the outcome
 * through the CLanguage singleton and the recorded message boxes. Each test first arranges where
 * the file can be found, by the program folder or the current folder, then calls LoadLanguage. A
 * successful load is judged by its result or the language state, a failed one by the error code
 * and a single box.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/QPXApp.h"
#include "core/Language.h"
#include "platform/ProcessObjects.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

class StartUpLanguageTest : public testing::Test {
protected:
    // Puts a language file with this header beside the program.
    static void ShipLanguageFile(std::string_view header) {
        test_objects::WriteTemporaryFile("ztr5k.lng", test_objects::LanguageFileWith("", header));
        ProcessObjects::Current().SetProgramFolder(test_objects::TemporaryFolder());
    }
};

TEST_F(StartUpLanguageTest, ShippedFileStartsInEnglish) {
    ASSERT_TRUE(CQPXApp::Instance().LoadLanguage());
    EXPECT_EQ(CLanguage::Instance().GetLanguageName(), "English");
    EXPECT_EQ(CLanguage::Instance().HelpFileName(),
              QString::fromUtf8("ZTR-5K ユーザーズ・ガイド.pdf"));
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(StartUpLanguageTest, JapaneseIsPreferredWhenOffered) {
    ShipLanguageFile("*Language,English,Japanese\r\n*Font,Arial,Gothic\r\n");
    ASSERT_TRUE(CQPXApp::Instance().LoadLanguage());
    // Indexes count from 0 in the header's order, so Japanese is 1, and the font comes from the
    // same position: Gothic, not Arial.
    EXPECT_EQ(CLanguage::Instance().GetLanguageIndex(), 1);
    EXPECT_EQ(CLanguage::Instance().GetFontName(), "Gothic");
}

TEST_F(StartUpLanguageTest, FileWithoutAKnownLanguageEndsTheStart) {
    ShipLanguageFile("*Language,French\r\n*Font,Arial\r\n");
    EXPECT_FALSE(CQPXApp::Instance().LoadLanguage());
    EXPECT_EQ(CLanguage::Instance().GetErrorCode(), LanguageAnalys::kErrorMissingText);
    // Stops the test here when no box was shown, as the next check reads element 0.
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text,
              QString::fromUtf8("言語ファイルが不正です。ZTR-5Kの再インストールが必要です。"));
}

TEST_F(StartUpLanguageTest, MissingFileEndsTheStartWithItsMessage) {
    ProcessObjects::Current().SetProgramFolder(test_objects::TemporaryFolder());
    const QString previous = QDir::currentPath();
    // LoadLanguage searches the current folder too, so a language file lying there would make the
    // load succeed.
    QDir::setCurrent(test_objects::TemporaryFolder());
    EXPECT_FALSE(CQPXApp::Instance().LoadLanguage());
    // The current folder belongs to the whole process; EXPECT above, unlike ASSERT, lets a failure
    // still reach this restore.
    QDir::setCurrent(previous);
    EXPECT_EQ(CLanguage::Instance().GetErrorCode(), LanguageAnalys::kErrorNotFound);
    EXPECT_EQ(test_objects::Modal().Shown().size(), 1u);
}

TEST_F(StartUpLanguageTest, LanguageFileInTheCurrentFolderIsFoundToo) {
    // Points the program folder at a subfolder without the file, leaving the current folder to
    // supply it.
    ProcessObjects::Current().SetProgramFolder(
        QDir(test_objects::TemporaryFolder()).filePath("none"));
    test_objects::WriteTemporaryFile("ztr5k.lng", test_objects::LanguageFileWith(""));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(test_objects::TemporaryFolder());
    EXPECT_TRUE(CQPXApp::Instance().LoadLanguage());
    QDir::setCurrent(previous);
}

}  // namespace
