#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "model/Memory.h"
#include "platform/FormScrollArea.h"
#include "support/GridMouse.h"
#include "support/NewDataFrameTest.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/features/FeatureView.h"
#include "views/zones/ZnInfoView.h"

// The wheel turns a list through its entries only while the list has the keyboard focus. Over a
// list without it, the wheel scrolls the page the list is on, as a technician scrolling a form
// taller than the screen expects, and changes no setting: the list keeps its entry, the stored
// bytes stay, and the focus stays where it was.

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kNotch = 120;
// A frame smaller than the form, which then scrolls in it.
constexpr int kFrameWidth = 420;
constexpr int kFrameHeight = 240;

constexpr int kMicSense = 2283;
constexpr std::size_t kMicSenseByte = 0x3D;
constexpr std::size_t kEmergencyMicSenseByte = 0x03;

struct WheelList {
    const char* what;
    int control;
    bool emergency;  // its byte is in the emergency block, else in the feature block
    std::size_t byte;
};
constexpr WheelList kLists[] = {
    {"MicSense", kMicSense, false, kMicSenseByte},
    {"EmergencyMicSense", CFeatureView::kEmergencyMicSense, true, kEmergencyMicSenseByte},
};

void PrintTo(const WheelList& list, std::ostream* out) {
    *out << list.what;
}

Bytes Copy(std::span<const std::uint8_t> block) {
    return {block.begin(), block.end()};
}

// Turns the wheel by notches (towards the user when negative) with the pointer at a point of the
// window, as the window system reports it.
void TurnWheel(QWidget& window, QPoint at, int notches) {
    QWindow* handle = window.windowHandle();
    const QPointF native = QPointF(at) * handle->devicePixelRatio();
    const int step = notches < 0 ? -1 : 1;
    for (int notch = 0; notch != notches; notch += step) {
        QWindowSystemInterface::handleWheelEvent(
            handle, native, QPointF(handle->mapToGlobal(at)) * handle->devicePixelRatio(), QPoint(),
            QPoint(0, step * kNotch));
        QWindowSystemInterface::flushWindowSystemEvents();
        app_test::Pump();
    }
}

class WheelOverListsTest : public NewDataFrameTest, public testing::WithParamInterface<WheelList> {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = OpenActiveByCommand<CFeatureView>(cmd::kOptionalFeatures);
        ASSERT_NE(view_, nullptr);
        view_->Frame()->resize(kFrameWidth, kFrameHeight);
        app_test::Pump();
        list_ = view_->GetItem<QComboBox>(GetParam().control);
        ASSERT_NE(list_, nullptr);
        area_ = FormScrollArea::Around(*list_);
        ASSERT_NE(area_, nullptr);
        area_->ensureWidgetVisible(list_);
        app_test::Pump();
        ASSERT_GT(area_->verticalScrollBar()->maximum(), 0) << "the form does not scroll";
    }

    static std::span<const std::uint8_t> Block(bool emergency) {
        const auto& sections = CMemory::Instance().Sections();
        return emergency ? sections.EmergencyBlock : sections.FeatureBlock;
    }
    std::uint8_t StoredByte() const { return Block(GetParam().emergency)[GetParam().byte]; }

    QPoint ListMiddle() const { return list_->mapTo(list_->window(), list_->rect().center()); }

    CFeatureView* view_ = nullptr;
    QComboBox* list_ = nullptr;
    FormScrollArea* area_ = nullptr;
};

TEST_P(WheelOverListsTest, WithoutTheFocusTheWheelScrollsThePageAndChangesNoSetting) {
    // The focus moved off the list with Tab, as the technician did.
    list_->setFocus(Qt::TabFocusReason);
    app_test::Pump();
    QTest::keyClick(list_, Qt::Key_Tab);
    app_test::Pump();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, list_);
    const int entry = list_->currentIndex();
    const Bytes features = Copy(Block(false));
    const Bytes emergency = Copy(Block(true));
    QScrollBar& bar = *area_->verticalScrollBar();
    const int scrolled = bar.value();
    // Towards the end of the page where it has room, else back towards its start.
    const int notches = scrolled < bar.maximum() ? -3 : 3;

    TurnWheel(*list_->window(), ListMiddle(), notches);

    EXPECT_NE(bar.value(), scrolled) << "the page did not scroll";
    EXPECT_EQ(list_->currentIndex(), entry);
    EXPECT_EQ(Copy(Block(false)), features);
    EXPECT_EQ(Copy(Block(true)), emergency);
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

TEST_P(WheelOverListsTest, WithTheFocusTheListTakesTheWheel) {
    list_->setFocus(Qt::TabFocusReason);
    app_test::Pump();
    ASSERT_EQ(QApplication::focusWidget(), list_);
    const int entry = list_->currentIndex();
    const std::uint8_t before = StoredByte();
    const int scrolled = area_->verticalScrollBar()->value();
    // One notch towards the user takes the next entry, away from the user the one before.
    const bool down = entry + 1 < list_->count();

    TurnWheel(*list_->window(), ListMiddle(), down ? -1 : 1);

    EXPECT_EQ(list_->currentIndex(), down ? entry + 1 : entry - 1);
    EXPECT_NE(StoredByte(), before);
    EXPECT_EQ(area_->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(QApplication::focusWidget(), list_);
}

// The list a click opens over a grid's cell has the focus, and takes the wheel as it always did.
class WheelOverCellListTest : public NewDataFrameTest {};

TEST_F(WheelOverCellListTest, TheListOpenOverACellTakesTheWheel) {
    constexpr int kChannelRow = 1;
    constexpr int kTxPowerColumn = 6;
    auto* view = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
    ASSERT_NE(view, nullptr);
    frame_->Client()->setActiveSubWindow(view->Frame());
    app_test::Pump();
    grid_mouse::ClickCell(*view->CurrentGrid(), kChannelRow, kTxPowerColumn);
    app_test::Pump();
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr) << "no list opened over the cell";
    const int entry = list->currentIndex();
    const bool down = entry + 1 < list->count();

    TurnWheel(*list->window(), list->mapTo(list->window(), list->rect().center()), down ? -1 : 1);

    EXPECT_EQ(list->currentIndex(), down ? entry + 1 : entry - 1);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

INSTANTIATE_TEST_SUITE_P(OptionalFeatures, WheelOverListsTest, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<WheelList>& list) {
                             return std::string(list.param.what);
                         });

}  // namespace
