/*
 * Scripts the answer to the password dialog through the modal presenter, and counts the
 * wrong-password boxes from the messages that presenter has recorded.
 */
#include "support/FilePasswordAnswers.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "core/Language.h"
#include "files/dialogs/SecurityDlg.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"

namespace test_objects {

void AnswerFilePassword(std::vector<std::string> entries) {
    Modal().HandleNextDialog([entries = std::move(entries)](QDialog& dialog) {
        // A reference cast throws std::bad_cast if the next dialog is of another type, so no entry
        // is typed into it.
        auto& security = dynamic_cast<CSecurityDlg&>(dialog);
        EXPECT_EQ(security.PasswordEdit()->echoMode(), QLineEdit::Password);
        for (const std::string& entry : entries) {
            security.PasswordEdit()->setText(QString::fromStdString(entry));
            security.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            // Once an entry is accepted, the rest of the list stays unused.
            if (security.result() == QDialog::Accepted) {
                break;
            }
        }
        return security.result();
    });
}

int WrongFilePasswordBoxes() {
    // Only a box whose whole text equals this one counts.
    const QString wrong = CLanguage::Instance().GetUiText(CSecurityDlg::kWrongPasswordText);
    return static_cast<int>(std::ranges::count_if(
        Modal().Shown(), [&wrong](const ShownMessageBox& box) { return box.text == wrong; }));
}

}  // namespace test_objects
