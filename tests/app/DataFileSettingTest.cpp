/*
 * Runs one save and reopen for each hand-written setting value and compares the password bytes in
 * the file with the expected ones. The settings are written first, then the main frame is started,
 * and its Save As command writes the file to a scripted path. The bytes are read back directly
 * from disk, so the save is checked apart from the reader. Only protected cases go on to reopen
 * the file through the data file singleton.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <string>

#include "AppTestSupport.h"
#include "files/DataFile.h"
#include "files/DataFilePassword.h"
#include "platform/ProcessObjects.h"
#include "support/FilePasswordAnswers.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"

namespace {

// The settings file's "DataFile" value as a user writes it by hand, and whether it protects.
struct DataFileSetting {
    const char* value;
    bool protects;
};

void PrintTo(const DataFileSetting& setting, std::ostream* out) {
    *out << "DataFile=" << setting.value;
}

class DataFileSettingTest : public testing::TestWithParam<DataFileSetting> {};

// Any number but 0 switches data-file protection on: every file saved carries the password the
// settings hold, and opening it asks for that password.
TEST_P(DataFileSettingTest, AnyNumberButZeroProtectsTheSavedFile) {
    constexpr char kPassword[] = "4711";
    SettingsStore& settings = ProcessObjects::Current().Settings();
    settings.WriteString(CDataFilePassword::kDataFileKey, QString::fromLatin1(GetParam().value));
    // The password is stored for the "0" case too, so the setting's value alone decides whether
    // the file carries it.
    settings.WriteString(CDataFilePassword::kProtectKey,
                         CDataFilePassword::EncodeProtectValue(kPassword, false));
    CMainFrame& frame = app_test::StartFrame();

    const QString path = test_objects::TemporaryFolder() + QStringLiteral("/site.dat");
    // Queued before the command runs, because the file dialog takes its answer from the script.
    test_objects::FileDialogs().AnswerNext(path);
    frame.RouteCommand(cmd::kFileSaveAs);

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray field =
        saved.readAll().mid(CDataFile::kPasswordOffset, CDataFile::kPasswordSize);
    const CDataFilePassword::Field carried =
        CDataFilePassword::ScrambleField(CDataFilePassword::PlainField(kPassword));
    // The length is passed explicitly, so a zero byte in the scrambled field does not cut the
    // expected value short.
    const QByteArray protectedField(reinterpret_cast<const char*>(carried.data()),
                                    static_cast<qsizetype>(carried.size()));
    // An unprotected file has every byte of the field at 0xFF.
    EXPECT_EQ(field, GetParam().protects ? protectedField
                                         : QByteArray(CDataFile::kPasswordSize, '\xFF'));

    if (GetParam().protects) {
        // The count is taken as a difference, so boxes shown earlier do not matter.
        const int wrongBefore = test_objects::WrongFilePasswordBoxes();
        // Three wrong answers give three boxes and then a file error; "47110" shows that a longer
        // text starting with the password is refused.
        test_objects::AnswerFilePassword({"1234", "0", "47110"});
        CDataFile::ProductField header{};
        EXPECT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultFileError);
        EXPECT_EQ(test_objects::WrongFilePasswordBoxes() - wrongBefore, 3);
        test_objects::AnswerFilePassword({kPassword});
        EXPECT_EQ(CDataFile::Instance().ReadDataFile(path, header), CDataFile::kResultOk);
    }
    app_test::Pump();
}

INSTANTIATE_TEST_SUITE_P(Values, DataFileSettingTest,
                         testing::Values(DataFileSetting{"5", true}, DataFileSetting{"1", true},
                                         DataFileSetting{"-1", true},
                                         DataFileSetting{"0", false}),
                         [](const testing::TestParamInfo<DataFileSetting>& setting) {
                             const std::string value = setting.param.value;
                             // Test names may not hold a minus sign, so "-1" becomes "minus1".
                             return value[0] == '-' ? "minus" + value.substr(1) : value;
                         });

}  // namespace
