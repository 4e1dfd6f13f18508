/*
 * Checks that the scan settings screen writes to the radio image when the user changes something,
 * and not merely because focus moves. The fixture fixes the priority mode in the scan block and
 * then opens the view by class name. Tests set a control, move focus or press Tab to commit it,
 * and read the bytes back. The priority channel is a pair in the common area, zone byte first,
 * while the look back time and the switches are read from the scan block.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdint>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/ByteOrder.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"
#include "views/keys_scan_alerts/ScanView.h"

// The scan settings screen, opened by its class in the main frame (no command opens it).
namespace {

using Rules = CScanViewRules;
// The channel number follows the zone number directly in the pair.
constexpr std::size_t kChannelByte = Rules::kPriority1Pair + 1;

class ScanViewTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        Scan()[Rules::kPriority1Byte] = Rules::kPriorityFixed;
        // The cast gives null if the frame opens nothing or a view of another class, and the
        // assertion then stops the test before its body runs.
        view_ = qobject_cast<CScanView*>(frame_->OpenView("CScanView"));
        ASSERT_NE(view_, nullptr);
        app_test::Pump();
    }

    static std::span<std::uint8_t> Scan() { return CMemory::Instance().Sections().ScanBlock; }
    static std::span<std::uint8_t> Common() { return CMemory::Instance().Sections().CommonArea; }
    // Joins copies of the main and common areas, so one comparison catches a stray write in either
    // of them.
    static std::vector<std::uint8_t> Image() {
        const CMemory::ImageAreas& image = CMemory::Instance().Edit();
        std::vector<std::uint8_t> bytes(image.main.begin(), image.main.end());
        bytes.insert(bytes.end(), image.common.begin(), image.common.end());
        return bytes;
    }
    QComboBox* ChannelPicker() const {
        return view_->GetItem<QComboBox>(CScanView::InputOf(Rules::kScanPage,
                                                            Rules::kItemPriority1Channel));
    }
    // The channel of zone 1 becomes an analog one, which the priority list does not offer.
    static void MakeAnalog(int channel) {
        auto record = CZoneManage::Instance().GetChannelRecord(0, channel);
        ASSERT_FALSE(record.empty());
        // Replaces the two low bits with 01 and keeps the other six: 0xB6 becomes 0xB4, then 0xB5.
        record[CZoneManage::kChannelModeWord] = static_cast<std::uint8_t>(
            (record[CZoneManage::kChannelModeWord] & ~0x3) | 0x1);
    }
    // Typed text is committed when its control loses focus, so the tests call this on another
    // control to store an edit.
    void Focus(QWidget* widget) {
        widget->setFocus();
        app_test::Pump();
    }

    CScanView* view_ = nullptr;
};

TEST_F(ScanViewTest, FocusingThePriorityChannelPickerChangesNoByte) {
    // A channel read from the radio that the list does not offer (channel 20 is analog here)
    // stays, shown as its number, and the zone byte is left as it was read.
    MakeAnalog(19);
    Common()[Rules::kPriority1Pair] = 0xFF;
    Common()[kChannelByte] = 20;
    // The snapshot follows the test's own writes, so any later difference comes from the screen.
    const std::vector<std::uint8_t> before = Image();
    const std::size_t shown = test_objects::Modal().Shown().size();
    Focus(ChannelPicker());
    // Shows that the list was really filled, otherwise the missing entry 20 below would prove
    // nothing.
    EXPECT_GT(ChannelPicker()->count(), 1);
    EXPECT_LT(ChannelPicker()->findText(QStringLiteral("20")), 0);
    EXPECT_EQ(ChannelPicker()->currentText(), QStringLiteral("20"));
    Focus(view_->GetDlgItem(CScanView::InputOf(Rules::kScanPage, Rules::kItemDwell)));
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(test_objects::Modal().Shown().size(), shown);
}

TEST_F(ScanViewTest, AChosenOrTypedChannelIsStoredWithZoneOne) {
    Focus(ChannelPicker());
    const int index = ChannelPicker()->findText(QStringLiteral("4"));
    ASSERT_GE(index, 0);
    ChannelPicker()->setCurrentIndex(index);
    // Setting the index from code does not make Qt emit activated, which it reserves for a user's
    // choice, so the signal is sent by hand.
    emit ChannelPicker()->activated(index);
    app_test::Pump();
    // The zone is stored counting from 1, next to the channel number as shown.
    EXPECT_EQ(Common()[Rules::kPriority1Pair], 1);
    EXPECT_EQ(Common()[kChannelByte], 4);

    ChannelPicker()->setEditText(QStringLiteral("7"));
    Focus(view_->GetDlgItem(CScanView::InputOf(Rules::kScanPage, Rules::kItemDwell)));
    EXPECT_EQ(Common()[kChannelByte], 7);

    // A number is read as at most the model's last channel; one the list does not offer (an
    // analog channel) is refused with its message.
    Focus(ChannelPicker());
    ChannelPicker()->setEditText(QStringLiteral("99"));
    Focus(view_->GetDlgItem(CScanView::InputOf(Rules::kScanPage, Rules::kItemDwell)));
    // 99 is lowered to the maximum and stored, whereas the refused 20 below leaves this same value
    // in place.
    EXPECT_EQ(Common()[kChannelByte], Rules::GetPriorityChannelMaximum());
    MakeAnalog(19);
    // Counted just before the refused entry, so exactly one new message has to come from it.
    const std::size_t shown = test_objects::Modal().Shown().size();
    Focus(ChannelPicker());
    ChannelPicker()->setEditText(QStringLiteral("20"));
    Focus(view_->GetDlgItem(CScanView::InputOf(Rules::kScanPage, Rules::kItemDwell)));
    EXPECT_EQ(test_objects::Modal().Shown().size(), shown + 1);
    EXPECT_EQ(Common()[kChannelByte], Rules::GetPriorityChannelMaximum());
}

TEST_F(ScanViewTest, EditsAndBoxesStoreWhatTheyShow) {
    auto* lookBack = view_->GetItem<CInputChar>(CScanView::InputOf(Rules::kScanPage,
                                                                   Rules::kItemLookBackA));
    Focus(lookBack);
    // Selecting the old text lets the typed characters replace it instead of being added to it.
    lookBack->selectAll();
    QTest::keyClicks(lookBack, "2.37");
    QTest::keyClick(lookBack, Qt::Key_Tab);
    app_test::Pump();
    // The time is a little-endian word in thousandths: 2.37 is brought to 2350, not 2370, and the
    // box is rewritten to match what was stored.
    EXPECT_EQ(byteorder::ReadLe16(Scan(), 8), 2350);
    EXPECT_EQ(lookBack->text(), QStringLiteral("2.35"));

    constexpr int kScanStopTone = 20;
    auto* box = view_->GetItem<QCheckBox>(CScanView::InputOf(Rules::kScanPage, kScanStopTone));
    // The state is read before the click, so the test holds for either default.
    const bool was = box->isChecked();
    box->click();
    app_test::Pump();
    // The shift binds tighter than the mask, so this picks bit 7: 0x0080 >> 7 & 1 gives 1, which
    // means ticked.
    EXPECT_EQ((byteorder::ReadLe16(Scan(), Rules::kSwitchWord) >> 7 & 1) != 0, !was);
}

}  // namespace
