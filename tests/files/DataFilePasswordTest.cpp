/*
 * Tests the data-file password at three levels: the scrambled six-byte field, the text kept in the
 * settings, and the dialog where the user sets it. Round trips show that the two directions agree,
 * and fixed texts show that the stored form stays the same. The dialog tests either run it through
 * a scripted handler that types and presses OK, or set it up without running it and look at its
 * controls.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

#include <optional>
#include <string>
#include <vector>

#include "core/Language.h"
#include "files/DataFileNames.h"
#include "files/DataFilePassword.h"
#include "files/dialogs/SecurityDlg.h"
#include "platform/ProcessObjects.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"

namespace {

using Field = CDataFilePassword::Field;

TEST(DataFilePasswordField, ScramblesDigitsAndRestoresThem) {
    // The empty password is included: its field must not start with 0xFF once scrambled either.
    // 012 and 12 show that leading zeros survive.
    for (const std::string password : {"", "0", "12", "012", "999999", "123456"}) {
        const Field plain = CDataFilePassword::PlainField(password);
        const Field scrambled = CDataFilePassword::ScrambleField(plain);
        // The reader takes a first byte of 0xFF as "no password", so a password must never
        // scramble to it.
        EXPECT_NE(scrambled[0], 0xFF) << password;
        if (!password.empty()) {
            EXPECT_NE(std::string(scrambled.begin(), scrambled.begin() + password.size()),
                      password);
        }
        const Field restored = CDataFilePassword::UnscrambleField(scrambled);
        EXPECT_EQ(restored, plain) << password;
        // The padding has to be dropped again, so 12 comes back as two characters and not six.
        EXPECT_EQ(CDataFilePassword::PasswordOfField(restored), password);
    }
}

TEST(DataFilePasswordProtect, ValueRoundTripsAndKeepsItsFormat) {
    struct Case {
        std::string password;
        bool programProtected;
    };
    for (const Case& c : {Case{"1", false}, Case{"123456", true}, Case{"000", true}}) {
        // The text is seven bytes, each as two uppercase hex digits, with colons between them,
        // whatever the length of the password.
        const QString value = CDataFilePassword::EncodeProtectValue(c.password, c.programProtected);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){6}[0-9A-F]{2}$"))
                        .match(value)
                        .hasMatch())
            << value.toStdString();
        // For the password 1 this means that the digit 1 may not appear in the text at all.
        EXPECT_FALSE(value.contains(QString::fromStdString(c.password)));
        const auto content = CDataFilePassword::DecodeProtectValue(value);
        // Must stop the test when there is no content, as the lines below dereference it.
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->password, c.password);
        EXPECT_EQ(content->programProtected, c.programProtected);
    }
}

// The settings keep the password between runs as this text: a value written once must read back
// as the same password in every later version, which a round trip would not notice. Together the
// rows use every digit's letter, both flags and every byte of both pads.
TEST(DataFilePasswordProtect, ValueHasItsExactText) {
    struct Case {
        std::string password;
        bool programProtected;
        const char* value;
    };
    for (const Case& c :
         {Case{"123456", true, "79:5B:7D:70:75:6B:69"}, Case{"890", false, "6F:51:72:72:CD:D8:D4"},
          Case{"4711", true, "79:58:71:64:76:D8:D4"}}) {
        SCOPED_TRACE(c.password);
        // Encoding and decoding are each compared with the fixed text, so a change made to both
        // alike would still fail.
        EXPECT_EQ(CDataFilePassword::EncodeProtectValue(c.password, c.programProtected),
                  QLatin1String(c.value));
        const auto content = CDataFilePassword::DecodeProtectValue(QLatin1String(c.value));
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->password, c.password);
        EXPECT_EQ(content->programProtected, c.programProtected);
    }
    // No password is its own marker.
    EXPECT_EQ(CDataFilePassword::EncodeProtectValue("", true),
              QStringLiteral("5D:21:79:05:58:26:6B"));
    EXPECT_FALSE(
        CDataFilePassword::DecodeProtectValue(QStringLiteral("5D:21:79:05:58:26:6B")).has_value());
}

TEST(DataFilePasswordProtect, MarkerAndDamagedValuesHoldNoPassword) {
    // Besides the marker: too few groups, a group that is not hex, seven well-formed groups that
    // still hold no password, and a group of three digits. Each gives an empty optional, not an
    // empty password.
    for (const QString& value :
         {CDataFilePassword::EncodeProtectValue("", true), QStringLiteral("00:11"),
          QStringLiteral("ZZ:00:00:00:00:00:00"), QStringLiteral("00:00:00:00:00:00:00"),
          QStringLiteral("100:00:00:00:00:00:00")}) {
        EXPECT_FALSE(CDataFilePassword::DecodeProtectValue(value).has_value())
            << value.toStdString();
    }
}

TEST(DataFilePasswordProtect, SettingsAreWrittenAndReadBack) {
    SettingsStore& settings = ProcessObjects::Current().Settings();
    // Written and read through two separate objects, so the values can only have travelled through
    // the settings.
    CDataFilePassword written;
    written.SetPassword("4711");
    written.SetProgramProtected(true);
    written.SetDataFileProtected(true);
    written.Save(settings);
    EXPECT_FALSE(settings.ReadString(CDataFilePassword::kProtectKey).contains("4711"));

    CDataFilePassword read;
    read.Load(settings);
    EXPECT_EQ(read.GetPassword(), "4711");
    EXPECT_TRUE(read.IsProgramProtected());
    EXPECT_TRUE(read.IsDataFileProtected());

    // An empty password is stored as the marker and leaves what was there.
    CDataFilePassword empty;
    empty.Save(settings);
    // Loads the same object a second time: it still answers 4711 afterwards, while the data-file
    // flag follows what was just saved.
    read.Load(settings);
    EXPECT_EQ(read.GetPassword(), "4711");
    EXPECT_FALSE(read.IsDataFileProtected());
}

// ---- The dialog in set mode.

class SecuritySetMode : public ::testing::Test {
protected:
    // Run() counts on these two values: its handler expects 55 and a ticked data-file box when the
    // dialog opens.
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        settings_.SetPassword("55");
        settings_.SetDataFileProtected(true);
    }

    // Runs the dialog: the entries are typed, the boxes ticked as given, then OK is pressed.
    // Answers whether it closed.
    bool Run(bool program, bool dataFile, const std::string& password,
             const std::string& confirmation) {
        CSecurityDlg dialog;
        dialog.SetPasswordSettings(settings_);
        bool closed = false;
        // The handler has to be in place before DoModal(), which runs it. It captures the locals
        // by reference, which works because it is called before they go out of scope.
        test_objects::Modal().HandleNextDialog([&](QDialog&) {
            EXPECT_EQ(dialog.PasswordEdit()->text(), QStringLiteral("55"));
            EXPECT_TRUE(dialog.GetItem<QCheckBox>(CSecurityDlg::kDataFileCheck)->isChecked());
            dialog.GetItem<QCheckBox>(CSecurityDlg::kProgramCheck)->setChecked(program);
            dialog.GetItem<QCheckBox>(CSecurityDlg::kDataFileCheck)->setChecked(dataFile);
            // The password goes in before the confirmation, because emptying the password also
            // empties the confirmation.
            dialog.PasswordEdit()->setText(QString::fromStdString(password));
            dialog.ConfirmEdit()->setText(QString::fromStdString(confirmation));
            dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
            // When OK is refused the dialog is not accepted, and closed stays false.
            closed = dialog.result() == QDialog::Accepted;
            return dialog.result();
        });
        dialog.DoModal();
        return closed;
    }

    // Answers an empty text when no box has been shown, so a comparison fails instead of reading
    // past an empty list.
    QString LastBox() const {
        const auto& shown = test_objects::Modal().Shown();
        return shown.empty() ? QString() : shown.back().text;
    }

    CDataFilePassword settings_;
};

TEST_F(SecuritySetMode, BothBoxesOffStoresWhateverWasTyped) {
    // The confirmation 9 does not match the empty password, yet OK is accepted: with both boxes
    // off neither entry is checked, and the old 55 is replaced.
    EXPECT_TRUE(Run(false, false, "", "9"));
    EXPECT_EQ(settings_.GetPassword(), "");
    EXPECT_FALSE(settings_.IsDataFileProtected());
    EXPECT_FALSE(settings_.IsProgramProtected());
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
}

TEST_F(SecuritySetMode, ProtectionNeedsAConfirmedPassword) {
    struct Case {
        std::string password, confirmation;
        bool closes;
        int message;
    };
    // The accepted case has to come last. The refused ones leave the settings at 55, which Run()
    // expects on opening, while the accepted one stores 123.
    for (const Case& c : {Case{"", "", false, CSecurityDlg::kEmptyPasswordText},
                          Case{"123", "124", false, CSecurityDlg::kConfirmMismatchText},
                          Case{"123", "123", true, 0}}) {
        const std::size_t before = test_objects::Modal().Shown().size();
        EXPECT_EQ(Run(false, true, c.password, c.confirmation), c.closes) << c.password;
        if (c.closes) {
            EXPECT_EQ(test_objects::Modal().Shown().size(), before);
            EXPECT_EQ(settings_.GetPassword(), c.password);
            EXPECT_TRUE(settings_.IsDataFileProtected());
        } else {
            EXPECT_EQ(LastBox(), CLanguage::Instance().GetUiText(c.message));
            // A refused OK must not have stored anything, not even the password that was typed.
            EXPECT_EQ(settings_.GetPassword(), "55");
        }
    }
}

TEST_F(SecuritySetMode, EmptyPasswordEmptiesAndDisablesTheConfirmation) {
    CSecurityDlg dialog;
    dialog.SetPasswordSettings(settings_);
    // Fills the controls without running the dialog, so they can be changed and looked at
    // directly.
    dialog.InitDialog();
    dialog.ConfirmEdit()->setText(QStringLiteral("55"));
    dialog.PasswordEdit()->setText(QString());
    EXPECT_TRUE(dialog.ConfirmEdit()->text().isEmpty());
    EXPECT_FALSE(dialog.ConfirmEdit()->isEnabled());
    dialog.PasswordEdit()->setText(QStringLiteral("1"));
    EXPECT_TRUE(dialog.ConfirmEdit()->isEnabled());
    EXPECT_EQ(dialog.ConfirmEdit()->echoMode(), QLineEdit::Password);
    // Six characters are as many as the password field of a data file holds.
    EXPECT_EQ(dialog.PasswordEdit()->maxLength(), 6);
}

TEST_F(SecuritySetMode, VerifyModeShowsOnlyThePassword) {
    CSecurityDlg dialog;
    // Mode and compare source are set before InitDialog(), which arranges the controls to suit
    // them.
    dialog.SetMode(CSecurityDlg::kVerifyMode);
    dialog.SetCompareSource(CSecurityDlg::kCompareExpected);
    dialog.InitDialog();
    for (const int id :
         {CSecurityDlg::kProgramCheck, CSecurityDlg::kDataFileCheck, CSecurityDlg::kConfirmEdit,
          CSecurityDlg::kConfirmLabel, CSecurityDlg::kHelpButton}) {
        EXPECT_FALSE(dialog.IsItemVisible(id)) << id;
    }
    EXPECT_TRUE(dialog.IsItemVisible(CSecurityDlg::kPasswordEdit));
    EXPECT_EQ(dialog.windowTitle(),
              CLanguage::Instance().GetUiText(CSecurityDlg::kDataFileCaptionText));
}

}  // namespace
