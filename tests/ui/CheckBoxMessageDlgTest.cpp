/*
 * Runs a message box that carries a check box and checks what the dialog still holds once its
 * modal run is over: tick state, caption, message and button texts. Each test builds its own
 * dialog, runs it with ShowModal or DoModal and reads the widgets afterwards. The expected texts
 * are looked up by number in the CLanguage singleton, so the fixture loads the shipped language
 * before each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "core/Language.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CheckBoxMessageDlg.h"

namespace {

class CheckBoxMessageDlgTest : public testing::Test {
protected:
    void SetUp() override { test_objects::LoadShippedLanguage(); }
    static QString Text(int number) { return CLanguage::Instance().GetUiText(number); }
};

TEST_F(CheckBoxMessageDlgTest, TickedStateSurvivesClosingWithOk) {
    CCheckBoxMessageDlg dialog;
    // The handler has to be set before ShowModal, which returns only when the dialog has closed.
    // It plays the user: one click ticks the box, then OK closes.
    test_objects::Modal().HandleNextDialog([](QDialog& shown) {
        auto& box = static_cast<CCheckBoxMessageDlg&>(shown);
        box.CheckBox()->click();
        box.OkButton()->click();
        return box.result();
    });
    EXPECT_EQ(dialog.ShowModal("first line\nsecond line", 0), QDialog::Accepted);
    EXPECT_EQ(dialog.CheckState(), 1);
    EXPECT_EQ(dialog.MessageLabel()->text(), QStringLiteral("first line\nsecond line"));
    // A caption number of 0 gives text 10025003; the next test passes 10025001 and gets that text
    // itself.
    EXPECT_EQ(dialog.windowTitle(), Text(10025003));
    EXPECT_EQ(dialog.CheckBox()->text(), Text(10026083));
    EXPECT_EQ(dialog.OkButton()->text(), Text(10002501));
}

TEST_F(CheckBoxMessageDlgTest, UntickedByDefault) {
    CCheckBoxMessageDlg dialog;
    dialog.ShowModal("text", 10025001);
    EXPECT_EQ(dialog.CheckState(), 0);
    EXPECT_EQ(dialog.windowTitle(), Text(10025001));
}

TEST_F(CheckBoxMessageDlgTest, KindsChooseTheCaption) {
    const std::pair<int, QString> cases[] = {
        {CCheckBoxMessageDlg::kKindWarningQuestion, Text(10025002)},
        {CCheckBoxMessageDlg::kKindInformation, QStringLiteral("ZTR-5K")},
        {CCheckBoxMessageDlg::kKindError, Text(10025001)},
        {9, QString()},
    };
    for (const auto& [kind, caption] : cases) {
        CCheckBoxMessageDlg dialog;
        dialog.SetKind(kind);
        dialog.DoModal();
        EXPECT_EQ(dialog.windowTitle(), caption) << kind;
        // No message was given, so the label shows its default text.
        EXPECT_EQ(dialog.MessageLabel()->text(), QStringLiteral("ZTR-5K Programming Software"));
    }
}

TEST_F(CheckBoxMessageDlgTest, GrowsToFitALongMessage) {
    CCheckBoxMessageDlg shortDialog;
    shortDialog.ShowModal("short", 0);
    CCheckBoxMessageDlg longDialog;
    longDialog.ShowModal(std::string(200, 'W') + "\n2\n3\n4\n5", 0);
    const QSize shortSize = shortDialog.sizeHint();
    const QSize longSize = longDialog.sizeHint();
    EXPECT_GT(longSize.width(), shortSize.width());
    EXPECT_GT(longSize.height(), shortSize.height());
    // The label asks for at least the width of all 200 letters on one line, so the long line is
    // not wrapped.
    EXPECT_GE(longDialog.MessageLabel()->sizeHint().width(),
              longDialog.MessageLabel()->fontMetrics().horizontalAdvance(QString(200, 'W')));
}

}  // namespace
