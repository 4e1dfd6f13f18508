#include <QComboBox>
#include <QLineEdit>

#include <vector>

#include "platform/ControlHost.h"
#include "platform/MessageBoxStyle.h"
#include "support/ScriptedModalPresenter.h"
#include "ui/MySpin.h"
#include "views/zones/RxTxCopyDlg.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoFixture.h"

// The screen of the other channel plan, which the served model never shows: zones are stepped
// through, their type chosen, and the plain grid takes typed frequencies.

namespace {

constexpr int kPlainGrid = zninfo::kGridPlain;
constexpr int kZoneNumberEdit = zninfo::kZoneNumberEdit;
constexpr int kZoneNumberSpin = zninfo::kZoneNumberSpin;
constexpr int kZoneTypeCombo = zninfo::kZoneTypeCombo;
constexpr int kZoneUp = cmd::kZoneUp;
constexpr int kZoneDown = cmd::kZoneDown;
constexpr int kZoneEdit = cmd::kZoneEdit;
constexpr int kLastZone = 127;
constexpr int kRxField = 2;
constexpr int kTrunkType = 0x0FAA;

class ZnInfoZoneControlsTest : public ZnInfoViewTest {
protected:
    std::unique_ptr<CZnInfoView> MakeView() override {
        return std::make_unique<CZnInfoView>(nullptr, false);
    }
    std::string Title() const { return Cp932::FromUnicode(view_->windowTitle()); }
};

TEST_F(ZnInfoZoneControlsTest, ShowsZoneOneInThePlainGridWithTheZoneInItsTitle) {
    EXPECT_EQ(view_->CurrentGridIndex(), kPlainGrid);
    EXPECT_TRUE(view_->IsItemVisible(kZoneNumberEdit));
    EXPECT_EQ(view_->GetItemText(kZoneNumberEdit), "1");
    EXPECT_EQ(Title(), "Zone Information [ Zone - 1  CH - 1 ]");
}

// Zone Up and Down wrap around the 128 zones; a typed zone number is kept within them.
TEST_F(ZnInfoZoneControlsTest, ZoneStepsWrapAndTypedNumbersAreClamped) {
    view_->OnCmdMsg(kZoneDown);
    EXPECT_EQ(view_->GetCurrentZone(), kLastZone);
    EXPECT_EQ(view_->GetItemText(kZoneNumberEdit), "128");
    view_->OnCmdMsg(kZoneUp);
    EXPECT_EQ(view_->GetCurrentZone(), 0);
    // The spin steps the same way.
    view_->GetItem<CMySpin>(kZoneNumberSpin)->Step(CMySpin::kDown);
    EXPECT_EQ(view_->GetCurrentZone(), kLastZone);
    view_->GetItem<CMySpin>(kZoneNumberSpin)->Step(CMySpin::kUp);
    EXPECT_EQ(view_->GetCurrentZone(), 0);

    auto* edit = view_->GetItem<QLineEdit>(kZoneNumberEdit);
    for (const auto& [typed, zone] :
         std::vector<std::pair<QString, int>>{{QStringLiteral("200"), kLastZone},
                                              {QStringLiteral("0"), 0},
                                              {QStringLiteral("5"), 4}}) {
        SCOPED_TRACE(typed.toStdString());
        edit->setText(typed);
        edit->setModified(true);
        view_->SendCommand(edit, ctlnotify::kEditKillFocus);
        EXPECT_EQ(view_->GetCurrentZone(), zone);
        EXPECT_EQ(view_->GetItemText(kZoneNumberEdit), std::to_string(zone + 1));
    }
    // An empty zone keeps the grid it had.
    EXPECT_EQ(view_->CurrentGridIndex(), kPlainGrid);
    EXPECT_NE(Title().find("Zone - 5"), std::string::npos);
}

// Changing a present zone to another kind asks first; answering Cancel changes nothing.
TEST_F(ZnInfoZoneControlsTest, ChangingTheZoneKindAsksAndCancelKeepsTheZone) {
    auto* types = view_->GetItem<QComboBox>(kZoneTypeCombo);
    const QString before = types->currentText();
    types->addItem(QStringLiteral("Trunking"), kTrunkType);
    test_objects::Modal().AnswerNext(msgbox::kIdCancel);
    types->setCurrentIndex(types->count() - 1);
    emit types->activated(types->count() - 1);

    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_TRUE(CZoneManage::Instance().IsChannelPresent(0, 0));
    EXPECT_EQ(view_->CurrentGridIndex(), kPlainGrid);
    EXPECT_EQ(types->currentText(), before);
}

// Without a zone the zone screen has nothing to edit and says so.
TEST_F(ZnInfoZoneControlsTest, ZoneEditOnAnEmptyZoneReportsIt) {
    view_->OnCmdMsg(kZoneEdit);
    EXPECT_TRUE(test_objects::Modal().Shown().empty());
    view_->OnCmdMsg(kZoneUp);
    view_->OnCmdMsg(kZoneEdit);
    ASSERT_EQ(test_objects::Modal().Shown().size(), 1u);
    EXPECT_EQ(test_objects::Modal().Shown()[0].text, CLanguage::Instance().GetUiText(10026070));
}

// The frequency and tone copies open on the plain grid's current channel; the tone copy only
// for a channel with a decode tone.
TEST_F(ZnInfoZoneControlsTest, CopyCommandsOpenTheirDialogsOnTheCurrentChannel) {
    constexpr int kFrequencyCopy = cmd::kFrequencyCopy;
    constexpr int kToneCopy = cmd::kToneCopy;
    constexpr int kDecodeToneField = 9;
    GoTo(3, kRxColumn);
    std::vector<std::string> opened;
    const auto record = [&opened](QDialog& dialog) {
        const auto& copy = dynamic_cast<CRxTxCopyDlg&>(dialog);
        opened.push_back(dialog.metaObject()->className() + std::string(" ") +
                         std::to_string(copy.Channel()));
        return static_cast<int>(QDialog::Rejected);
    };
    test_objects::Modal().HandleNextDialog(record);
    view_->OnCmdMsg(kFrequencyCopy);
    view_->OnCmdMsg(kToneCopy);  // channel 3 has no decode tone
    ASSERT_EQ(CZoneManage::Instance().SetChannelFieldText("88.5", 0, 2, kDecodeToneField), 1);
    test_objects::Modal().HandleNextDialog(record);
    view_->OnCmdMsg(kToneCopy);

    EXPECT_EQ(opened, (std::vector<std::string>{"CFreqCopyDlg 2", "CXtdxtCopyDlg 2"}));
}

// The plain grid takes a typed receive frequency, in the first zone and in the last, where the
// first frequency creates the zone.
TEST_F(ZnInfoZoneControlsTest, TypingAReceiveFrequencyStoresIt) {
    constexpr int kRow = 2;
    for (const int zone : {0, kLastZone}) {
        SCOPED_TRACE(zone);
        if (zone == kLastZone) {
            view_->OnCmdMsg(kZoneDown);
        }
        ASSERT_EQ(view_->GetCurrentZone(), zone);
        const std::vector<std::uint8_t> before = ImageBytes();
        GoTo(kRow, kRxColumn);
        // The first key opens the editor and lands in it.
        Type(QStringLiteral("3"));
        ASSERT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayEdit);
        Type(QStringLiteral("51.2375"));
        Key(Focused(), Qt::Key_Return);

        std::string stored;
        CZoneManage::Instance().GetChannelFieldText(zone, kRow - 1, kRxField, stored);
        EXPECT_EQ(stored.rfind("351.2375", 0), 0u) << stored;
        EXPECT_EQ(Grid().GetCellText(kRow, kRxColumn), stored);
        EXPECT_NE(ImageBytes(), before);
        EXPECT_EQ(Grid().GetOverlayKind(), CMyFlexGrid::kOverlayNone);
    }
}

// Where Enter in an editor of the plain grid leads: the step passes over the fields the channel
// does not have.
TEST_F(ZnInfoZoneControlsTest, EnterInAnEditorStepsOverTheFieldsThatDoNotApply) {
    constexpr int kChannelTypeField = 5;
    constexpr int kAnalog = 1;
    constexpr int kDecodeToneColumn = 4;
    constexpr int kEncodeToneColumn = 5;
    constexpr int kPlainDecodeRanColumn = 6;
    constexpr int kPlainEncodeRanColumn = 7;
    constexpr int kPlainNameColumn = 8;
    // Channel 1 stays NXDN; channel 2 is analog, which has tones and no RANs.
    ASSERT_EQ(CZoneManage::Instance().SetChannelFieldValue(0, 1, kChannelTypeField, kAnalog), 1);
    view_->ReloadGrid();
    struct Case {
        int row;
        int column;
        int columnAfter;
    };
    const std::vector<Case> cases{
        {1, kPlainDecodeRanColumn, kPlainEncodeRanColumn},
        {1, kPlainEncodeRanColumn, kPlainNameColumn},
        {2, kDecodeToneColumn, kEncodeToneColumn},
        {2, kEncodeToneColumn, kPlainNameColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.column);
        ASSERT_NO_FATAL_FAILURE(EnterThroughEditor(c.row, c.column));
        EXPECT_EQ(Grid().GetCurCol(), c.columnAfter);
    }
}

}  // namespace
