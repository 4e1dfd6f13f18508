#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <vector>

#include "app/AppTestSupport.h"
#include "core/Frequency.h"
#include "platform/ControlHost.h"
#include "platform/ProcessObjects.h"
#include "rules/zones/ChGidCopy.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/ClipboardText.h"
#include "ui/CommandIds.h"
#include "ui/Xtdxt.h"
#include "views/zones/ChGidJumpDlg.h"
#include "views/zones/FreqCopyDlg.h"
#include "views/zones/XtdxtCopyDlg.h"
#include "views/zones/ZnInfoClipText.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoFixture.h"
#include "views/zones/ZoneFieldInput.h"

// The Zone Information screen's commands and the dialogs they open: the clipboard rows, the jump,
// the frequency and tone copies, the copy buffers, the zone commands of the other plan, Enter on
// the controls outside the grid and the screen's activation.

namespace {

constexpr int kTxField = 7;
constexpr int kRxField = 6;
constexpr int kDecodeToneField = 9;
constexpr int kEncodeToneField = 10;

using ZnInfoCommandsTest = ZnInfoViewTest;

// The clipboard commands copy the selected rows, with or without the heading row, only while
// rows are selected in the grid with the focus.
TEST_F(ZnInfoCommandsTest, ClipboardCommandsCopyTheSelectedRows) {
    for (const bool withTitle : {false, true}) {
        SCOPED_TRACE(withTitle);
        const int command = withTitle ? cmd::kClipWithTitle : cmd::kClip;
        QApplication::clipboard()->clear();
        GoTo(6, kNameColumn);
        Grid().SetRowSelectMode(true);
        Grid().SetCurRow(6);
        Grid().SetSelEndRow(4);
        ASSERT_TRUE(view_->OnCmdMsg(command));
        EXPECT_EQ(GetClipboardText(nullptr), CZnInfoClipText::WriteConv(0, 3, 5, withTitle));
        // The selection is gone; without one nothing more is copied.
        EXPECT_EQ(Grid().GetRowSelectMode(), 0);
        QApplication::clipboard()->clear();
        view_->OnCmdMsg(command);
        EXPECT_EQ(GetClipboardText(nullptr), "");
    }
}

// The frequency copy offers the receive frequency as the transmit frequency; Copy stores it.
TEST_F(ZnInfoCommandsTest, FrequencyCopyMakesTheTransmitFrequencyTheReceiveOne) {
    constexpr int kChannel = 3;
    QLineEdit other;
    other.setText(QStringLiteral("351.25000"));
    CZoneFieldInput::SetChannelFrequencyFromEdit(other, 0, kChannel, kTxField, false);
    ASSERT_NE(Field(kChannel, kTxField), Field(kChannel, kRxField));

    // Without the Zone Information screen in a main frame, the opener's channel counts.
    CFreqCopyDlg dialog;
    dialog.SetZone(0);
    dialog.SetChannel(kChannel);
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetItemText(CFreqCopyDlg::kReceiveDisplay), Field(kChannel, 2) + " ");
    EXPECT_EQ(dialog.GetItemText(CFreqCopyDlg::kTransmitEdit), Field(kChannel, 2));
    dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Field(kChannel, kTxField), Field(kChannel, kRxField));
}

// A typed tone comes back in the picker's own form; Copy stores the picker's tone as the encode
// tone and closes, whatever the zone manager answered.
TEST_F(ZnInfoCommandsTest, ToneCopyNormalisesTheTypedToneAndStoresIt) {
    constexpr int kChannel = 2;
    CXtdxtCopyDlg dialog;
    dialog.SetZone(0);
    dialog.SetChannel(kChannel);
    dialog.InitDialog();
    auto& picker = *dialog.GetItem<CXtdxt>(CXtdxtCopyDlg::kEncodePicker);
    EXPECT_EQ(dialog.GetItemText(CXtdxtCopyDlg::kDecodeDisplay),
              Field(kChannel, kDecodeToneField) + " ");
    EXPECT_EQ(Cp932::FromUnicode(picker.currentText()), Field(kChannel, kDecodeToneField));

    struct Case {
        QString typed;
        QString shown;
    };
    const QString xtTone = Cp932::ToUnicode(CFrequency::ToneCodeToText(885));
    for (const Case& c : std::vector<Case>{{QStringLiteral("D023"), QStringLiteral("D023")},
                                           {QStringLiteral("88.5"), xtTone},
                                           {QString(), QStringLiteral("OFF")}}) {
        picker.setEditText(c.typed);
        dialog.SendCommand(&picker, ctlnotify::kComboKillFocus);
        EXPECT_EQ(picker.currentText(), c.shown) << c.typed.toStdString();
    }
    // Enter in the open tone list takes the entry and goes on to Copy.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    picker.setFocus();
    picker.showPopup();
    QTest::keyClick(picker.view(), Qt::Key_Down);
    QTest::keyClick(picker.view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker.currentIndex(), 1);
    EXPECT_TRUE(dialog.GetDlgItem(FormDialog::kIdOk)->hasFocus());

    const std::string chosen = Cp932::FromUnicode(picker.currentText());
    ASSERT_NE(chosen, Field(kChannel, kEncodeToneField));
    dialog.GetItem<QPushButton>(FormDialog::kIdOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Field(kChannel, kEncodeToneField), chosen);
}

// The served model's zone has the fixed plan: the frequency and tone copies, the zone commands
// and the zone screen do nothing there.
TEST_F(ZnInfoCommandsTest, CommandsOfTheOtherPlanDoNothing) {
    for (const int command : {cmd::kFrequencyCopy, cmd::kToneCopy, cmd::kZoneUp, cmd::kZoneDown,
                              cmd::kZoneEdit, cmd::kF6}) {
        SCOPED_TRACE(command);
        CCmdUI state(command);
        ASSERT_TRUE(view_->OnUpdateCmdUI(state));
        EXPECT_FALSE(state.IsEnabled());
        ASSERT_TRUE(view_->OnCmdMsg(command));
        EXPECT_EQ(view_->GetCurrentZone(), 0);
        EXPECT_EQ(test_objects::Modal().DialogsRun(), 0);
        EXPECT_TRUE(test_objects::Modal().Shown().empty());
    }
}

// The grids' own Copy, Paste and Delete take nothing into the copy buffers and change nothing.
TEST_F(ZnInfoCommandsTest, GridCopyPasteAndDeleteChangeNothing) {
    const std::vector<std::uint8_t> before = ImageBytes();
    GoTo(3, kNameColumn);
    for (const int command : {cmd::kCopy, cmd::kPaste, cmd::kGridDelete}) {
        EXPECT_TRUE(view_->OnCmdMsg(command)) << command;
    }
    EXPECT_EQ(ImageBytes(), before);
    EXPECT_EQ(CChGidCopy::Get(CChGidCopy::kSecondConv).Rows(), 0);
    EXPECT_EQ(Grid().GetCellText(3, kNameColumn), Field(2, kNameField));
}

// Enter on a check box steps on to the next control; on a button it presses it.
TEST_F(ZnInfoCommandsTest, EnterOnOtherControlsStepsOnOrPresses) {
    constexpr int kUcBox = zninfo::kUcConfBox;
    constexpr int kPowerBox = zninfo::kPowerConfBox;
    auto* uc = view_->GetItem<QAbstractButton>(kUcBox);
    uc->setFocus();
    Key(uc, Qt::Key_Return);
    EXPECT_TRUE(view_->GetDlgItem(kPowerBox)->hasFocus());
    EXPECT_FALSE(uc->isChecked());

    auto* help = view_->GetItem<QPushButton>(111);
    bool pressed = false;
    QObject::connect(help, &QPushButton::clicked, [&pressed] { pressed = true; });
    help->setFocus();
    Key(help, Qt::Key_Return);
    EXPECT_TRUE(pressed);
}

// The four copy buffers, one per grid, are empty and are emptied after every load.
TEST(ZnInfoCopyBuffers, FourBuffersOfTheGridsKindsStayEmpty) {
    struct Case {
        CChGidCopy::Which which;
        int kind;
    };
    for (const Case& c : std::vector<Case>{{CChGidCopy::kFirstConv, CZoneManage::kKindConv},
                                           {CChGidCopy::kSecondConv, CZoneManage::kKindConv},
                                           {CChGidCopy::kTrunk, CZoneManage::kKindTrunk},
                                           {CChGidCopy::kLu, CZoneManage::kKindLu}}) {
        CChGidCopy& buffer = CChGidCopy::Get(c.which);
        EXPECT_EQ(buffer.Kind(), c.kind);
        buffer.Clear();
        EXPECT_EQ(buffer.Rows(), 0);
        EXPECT_EQ(buffer.CountA(), 0);
        EXPECT_FALSE(buffer.HasBuffer(0));
    }
    EXPECT_NE(&CChGidCopy::Get(CChGidCopy::kFirstConv), &CChGidCopy::Get(CChGidCopy::kSecondConv));
}

// In the main frame: the jump moves the open screen's grid, and activating the screen gives the
// focus back to its grid.
class ZnInfoInFrameTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = OpenActiveByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(view_, nullptr);
    }

    CZnInfoView* view_ = nullptr;
};

TEST_F(ZnInfoInFrameTest, JumpMakesTheRowTheCurrentRow) {
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto& jump = dynamic_cast<CChGidJumpDlg&>(dialog);
        jump.SetItemText(CChGidJumpDlg::kNumberEdit, "20");
        jump.GetItem<QPushButton>(FormDialog::kIdOk)->click();
        return dialog.result();
    });
    ASSERT_TRUE(frame_->RouteCommand(cmd::kChGidJump));
    EXPECT_EQ(test_objects::Modal().DialogsRun(), 1);
    EXPECT_EQ(view_->CurrentGrid()->GetCurRow(), 20);
    // The grid shows all 35 rows at once, so it has nothing to scroll.
    EXPECT_EQ(view_->windowTitle(), QStringLiteral("Channel Information [ CH - 20 ]"));

    // Close leaves the grid where it was.
    test_objects::Modal().HandleNextDialog([](QDialog& dialog) {
        auto& jump = dynamic_cast<CChGidJumpDlg&>(dialog);
        jump.SetItemText(CChGidJumpDlg::kNumberEdit, "3");
        jump.GetItem<QPushButton>(FormDialog::kIdCancel)->click();
        return dialog.result();
    });
    frame_->RouteCommand(cmd::kChGidJump);
    EXPECT_EQ(view_->CurrentGrid()->GetCurRow(), 20);
}

TEST_F(ZnInfoInFrameTest, ActivationGivesTheFocusBackToTheGrid) {
    view_->setFocus();
    ProcessObjects::Current().SetMessageBoxShown(true);
    view_->OnActivateView();
    EXPECT_TRUE(view_->CurrentGrid()->hasFocus());
    EXPECT_FALSE(ProcessObjects::Current().MessageBoxShown());
}

}  // namespace
