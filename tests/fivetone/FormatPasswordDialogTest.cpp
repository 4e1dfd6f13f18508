/*
 * Drives the format password dialog directly, without the main frame, over parameter and format
 * blocks filled with the empty byte. Each test calls Run one or more times, and the password state
 * lives on in CMemory between those calls, so the order of the runs matters: setting a password
 * locks the formats, giving it frees them, and only then does the next run change it. Password
 * reads the stored bytes back for comparison.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "fivetone/FormatPasswordDialog.h"
#include "fivetone/MemoryFormat.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"

namespace {

namespace layout = fivetone_layout;
using Transceiver::Fivetone::CFormatPasswordDialog;
using Transceiver::Fivetone::CMemoryFormat;
using Bytes = std::vector<std::uint8_t>;

class FormatPasswordDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CMemory& memory = CMemory::Instance();
        memory.InitDefaults(true);
        parameters_.assign(0x700, CMemory::kEmptyByte);
        formats_.assign(layout::kFormatListSize * 2, CMemory::kEmptyByte);
        memory.Sections().FivetoneParameterBlock = parameters_;
        memory.Sections().FivetoneFormatBlock = formats_;
        // The observers are made last, when both blocks are already in place in the sections.
        memory.CreateFivetoneObservers();
    }

    CMemoryFormat& Formats() { return *CMemory::Instance().FormatObserver(); }

    // Runs the dialog, typing each answer and pressing OK until it ends; answers its result.
    int Run(const std::vector<std::string>& answers, std::string* shown = nullptr,
            bool* dotted = nullptr) {
        CFormatPasswordDialog dialog(Formats());
        // The handler is set before DoModal and works on the local dialog by reference, so it has
        // to run within that call.
        test_objects::Modal().HandleNextDialog([&](QDialog&) {
            if (shown != nullptr) {
                *shown = dialog.PasswordEdit()->text().toStdString();
            }
            if (dotted != nullptr) {
                *dotted = dialog.PasswordEdit()->echoMode() == QLineEdit::Password;
            }
            // Once the dialog has finished, the remaining answers are dropped instead of being
            // typed into a closed dialog.
            bool ended = false;
            QObject::connect(&dialog, &QDialog::finished, [&ended](int) { ended = true; });
            for (const std::string& answer : answers) {
                if (ended) {
                    break;
                }
                dialog.PasswordEdit()->setText(QString::fromStdString(answer));
                dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            }
            return dialog.result();
        });
        return dialog.DoModal();
    }

    Bytes Password() const {
        // The range runs from the length byte through the last password byte, seven bytes in these
        // tests: "12" reads as 2, '1', '2' and four times 0xFF.
        const auto& main = CMemory::Instance().Edit().main;
        return {main.begin() + layout::kPasswordLengthOffset,
                main.begin() + layout::kPasswordOffset + layout::kPasswordSize};
    }

    std::vector<std::uint8_t> parameters_;
    std::vector<std::uint8_t> formats_;
};

TEST_F(FormatPasswordDialogTest, SetsShortensAndRemovesThePassword) {
    bool dotted = false;
    EXPECT_EQ(Run({"123456"}, nullptr, &dotted), QDialog::Accepted);
    EXPECT_TRUE(dotted) << "the edit echoes dots";
    EXPECT_EQ(Password(), (Bytes{6, '1', '2', '3', '4', '5', '6'}));

    // A stored password is asked for first; once given, the dialog changes it.
    EXPECT_EQ(Run({"123456"}), QDialog::Accepted);
    std::string shown;
    EXPECT_EQ(Run({"12"}, &shown), QDialog::Accepted);
    EXPECT_EQ(shown, "123456") << "offered for change, behind dots";
    EXPECT_EQ(Password(), (Bytes{2, '1', '2', 0xFF, 0xFF, 0xFF, 0xFF}));

    // Changing the password to "12" locked the formats again, so it is given once before the empty
    // answer can remove it.
    EXPECT_EQ(Run({"12"}), QDialog::Accepted);
    EXPECT_EQ(Run({""}), QDialog::Accepted);
    EXPECT_EQ(Password(), Bytes(7, 0xFF));
}

TEST_F(FormatPasswordDialogTest, AsksForAStoredPasswordThreeTimesAtMost) {
    Formats().SetFormatPassword("4711");
    ASSERT_FALSE(Formats().IsPasswordFree());
    // The empty answer counts as a wrong one too, which makes three error boxes.
    EXPECT_EQ(Run({"1", "", "2"}), QDialog::Rejected);
    EXPECT_EQ(test_objects::Modal().Shown().size(), 3U) << "one error box per wrong answer";
    EXPECT_FALSE(Formats().IsPasswordFree());

    EXPECT_EQ(Run({"1", "4711"}), QDialog::Accepted);
    EXPECT_TRUE(Formats().IsPasswordFree());
    EXPECT_EQ(Password(), (Bytes{4, '4', '7', '1', '1', 0xFF, 0xFF})) << "asking changes nothing";
}

}  // namespace
