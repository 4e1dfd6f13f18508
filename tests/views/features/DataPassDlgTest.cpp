/*
 * Runs CDataPassDlg through a scripted modal presenter and checks the password bytes, the two
 * flags of CRadioModel and the message after a mismatch. RunDialog queues a handler that fills in
 * the edits and presses OK, then opens the dialog, so the typing happens inside DoModal. Each
 * password takes seven bytes of the feature block, a length followed by six characters, the read
 * password from byte 9 and the overwrite password from byte 16.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "views/features/DataPassDlg.h"

namespace {

std::span<std::uint8_t> Features() {
    return CMemory::Instance().Sections().FeatureBlock;
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

// Runs the dialog: types the three edits (nullptr leaves one as it opened), presses OK and
// answers what the dialog ended with; also what the edits showed on opening.
int RunDialog(const char* read, const char* overwrite, const char* confirmation,
              std::array<std::string, 3>* opened = nullptr) {
    // Stays -1 if the handler does not run, which equals neither Accepted nor Rejected.
    int result = -1;
    test_objects::Modal().HandleNextDialog([&](QDialog& dialog) {
        // The cast is to a reference, so it throws if some other dialog comes up first.
        auto& dlg = dynamic_cast<CDataPassDlg&>(dialog);
        const std::array<const char*, 3> typed{read, overwrite, confirmation};
        for (int item = 0; item < 3; ++item) {
            auto* edit = dlg.GetItem<QLineEdit>(CDataPassDlg::InputOf(item));
            // The echo mode changes only what is drawn; text() still gives the real characters,
            // which the opened array relies on.
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            if (opened != nullptr) {
                (*opened)[static_cast<std::size_t>(item)] = Cp932::FromUnicode(edit->text());
            }
            if (typed[static_cast<std::size_t>(item)] != nullptr) {
                edit->setText(QString::fromLatin1(typed[static_cast<std::size_t>(item)]));
            }
        }
        dlg.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        // A refused OK leaves the dialog open; the user then cancels.
        result = dialog.result();
        // After a refused OK this is 0, the value of Rejected, so returning it serves as the
        // cancel.
        return result;
    });
    CDataPassDlg dialog;
    dialog.DoModal();
    return result;
}

class DataPassDlgTest : public testing::Test {
protected:
    void SetUp() override {
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
    }
};

TEST_F(DataPassDlgTest, StoresWhatIsTyped) {
    struct Case {
        const char* name;
        const char* read;
        const char* overwrite;
        const char* confirmation;
        bool accepted;
        std::vector<std::uint8_t> stored;  // bytes 9-22
        bool readFlag;
        bool writeFlag;
    };
    // The cases share one data set and depend on their order: the mismatch must leave exactly what
    // the case before it stored. "42" is stored as 2, '4', '2' and four zeros, whereas a cleared
    // password fills its seven bytes with 255. An empty overwrite password is accepted whatever
    // the confirmation says.
    const std::vector<Case> cases{
        {"both set", "123456", "42", "42", true,
         Bytes({6, '1', '2', '3', '4', '5', '6', 2, '4', '2', 0, 0, 0, 0}), true, true},
        {"cleared read password", "", "42", "42", true,
         Bytes({255, 255, 255, 255, 255, 255, 255, 2, '4', '2', 0, 0, 0, 0}), false, true},
        {"mismatch stores nothing", "1", "777", "778", false,
         Bytes({255, 255, 255, 255, 255, 255, 255, 2, '4', '2', 0, 0, 0, 0}), false, true},
        {"short overwrite password", "9", "7", "7", true,
         Bytes({1, '9', 0, 0, 0, 0, 0, 1, '7', 0, 0, 0, 0, 0}), true, true},
        {"cleared overwrite password", "9", "", "anything", true,
         Bytes({1, '9', 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255}), true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Messages add up over the cases, so a refusal is checked as one more than before.
        const std::size_t shown = test_objects::Modal().Shown().size();
        const int result = RunDialog(test.read, test.overwrite, test.confirmation);
        EXPECT_EQ(result == QDialog::Accepted, test.accepted);
        if (!test.accepted) {
            ASSERT_EQ(test_objects::Modal().Shown().size(), shown + 1);
            EXPECT_EQ(test_objects::Modal().Shown().back().text,
                      CLanguage::Instance().GetUiText(CDataPassDlg::kMismatchText));
        }
        EXPECT_TRUE(std::ranges::equal(Features().subspan(9, 14), test.stored));
        EXPECT_EQ(CRadioModel::Instance().HasReadPassword(), test.readFlag);
        EXPECT_EQ(CRadioModel::Instance().HasWritePassword(), test.writeFlag);
    }
}

TEST_F(DataPassDlgTest, ReopeningShowsTheStoredPasswords) {
    ASSERT_EQ(RunDialog("135", "2468", "2468"), QDialog::Accepted);
    std::array<std::string, 3> opened;
    // The three nulls leave the edits alone, so the array receives what the dialog itself put
    // there. The confirmation opens with the overwrite password.
    RunDialog(nullptr, nullptr, nullptr, &opened);
    EXPECT_EQ(opened, (std::array<std::string, 3>{"135", "2468", "2468"}));
    std::string printed;
    CDataPassDlg::GetItemPrintText(printed, CDataPassDlg::kReadItem);
    EXPECT_EQ(printed.find("135"), std::string::npos) << "a report tells only that one is set";
}

}  // namespace
