/*
 * Sends synthetic mouse events to a CSoftwareKeyboard and checks its key rectangles, its hit
 * testing and the characters that reach a focused CInputChar. The fixture registers a main window
 * with ProcessObjects and focuses the field in it, because SendKey types nothing when either the
 * window or the focus is missing. A key's code is sent by a release that follows a press on the
 * same key, provided that the pointer has not left it in between.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>

#include "core/Language.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"
#include "support/TestObjects.h"
#include "ui/InputChar.h"
#include "ui/SoftwareKeyboard.h"

namespace {

class SoftwareKeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        ProcessObjects::Current().SetMainWindow(&mainWindow_);
        field_ = new CInputChar(&mainWindow_);
        field_->SetInputType(CInputChar::kTypeAny);
        mainWindow_.setCentralWidget(field_);
        mainWindow_.show();
        // Qt gives a widget the keyboard focus only in the active window, so this comes before
        // setFocus.
        QApplication::setActiveWindow(&mainWindow_);
        field_->setFocus();
    }

    static void Mouse(QWidget& bar, QEvent::Type type, QPoint point) {
        // A move is caused by no button, while the next argument tells which buttons are down: the
        // left one during a press or a drag, none after a release.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, bar.mapToGlobal(point), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }
    // Compares in CP932, where each key code from 0xC0 to 0xFF is a single byte.
    std::string Typed() const { return Cp932::FromUnicode(field_->text()); }

    QMainWindow mainWindow_;
    CInputChar* field_ = nullptr;
};

TEST_F(SoftwareKeyboardTest, KeyTableFollowsTheGridRule) {
    CSoftwareKeyboard bar;
    const auto& keys = bar.Keys();
    EXPECT_EQ(keys[0].code, 0xC0);
    EXPECT_EQ(keys[63].code, 0xFF);
    // Key 17 is column 1 of row 1, with 16 keys to a row: left 10 + 30 = 40 and top 10 + 32 = 42,
    // each key measuring 30 by 30.
    EXPECT_EQ((std::array{keys[17].left, keys[17].top, keys[17].right, keys[17].bottom}),
              (std::array{40, 42, 70, 72}));
    EXPECT_EQ(bar.size(), QSize(535, 151));
    EXPECT_EQ(bar.windowTitle(), CLanguage::Instance().GetUiText(10101001));
    EXPECT_TRUE(bar.isHidden()) << "the bar starts hidden";
}

TEST_F(SoftwareKeyboardTest, HitTestIncludesEdgesAndMissesTheRowGap) {
    CSoftwareKeyboard bar;
    struct Case {
        QPoint point;
        int key;
    };
    const Case cases[] = {
        {{10, 10}, 0}, {{40, 40}, 0},  // the shared edge belongs to the first key
        {{41, 40}, 1}, {{20, 41}, -1}, {{20, 42}, 16}, {{5, 5}, -1}, {{490, 136}, 63},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar.KeyAt(c.point), c.key) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(SoftwareKeyboardTest, AClickTypesTheCodeIntoTheFocusedField) {
    CSoftwareKeyboard bar;
    Mouse(bar, QEvent::MouseButtonPress, {25, 25});
    EXPECT_EQ(bar.Keys()[0].pressed, 1);
    Mouse(bar, QEvent::MouseButtonRelease, {26, 26});
    EXPECT_EQ(bar.Keys()[0].pressed, 0);
    EXPECT_EQ(bar.HeldKey(), CSoftwareKeyboard::kNoKey);
    // The last key spans 460 to 490 across and 106 to 136 down, so this point lies in key 63.
    Mouse(bar, QEvent::MouseButtonPress, {480, 130});
    Mouse(bar, QEvent::MouseButtonRelease, {480, 130});
    EXPECT_EQ(Typed(), "\xC0\xFF");
}

TEST_F(SoftwareKeyboardTest, DraggingOffAKeySendsNothingEvenAfterComingBack) {
    CSoftwareKeyboard bar;
    Mouse(bar, QEvent::MouseButtonPress, {25, 25});
    // At x 100 keys 2 and 3 share an edge, so the pointer is now over key 2, which must not type
    // either.
    Mouse(bar, QEvent::MouseMove, {100, 25});
    EXPECT_EQ(bar.Keys()[0].pressed, 0);
    Mouse(bar, QEvent::MouseButtonRelease, {100, 25});
    Mouse(bar, QEvent::MouseButtonPress, {25, 25});
    Mouse(bar, QEvent::MouseMove, {100, 25});
    Mouse(bar, QEvent::MouseMove, {25, 25});
    EXPECT_EQ(bar.Keys()[0].pressed, 0) << "coming back does not press again";
    Mouse(bar, QEvent::MouseButtonRelease, {25, 25});
    EXPECT_EQ(Typed(), "");
}

TEST_F(SoftwareKeyboardTest, DisabledKeysTakeNoClicksAndNoFocusSendsNothing) {
    CSoftwareKeyboard bar;
    // The result tells whether the bar was disabled before the call, not whether the call worked.
    EXPECT_EQ(bar.EnableKeys(false), 0);
    EXPECT_FALSE(bar.Drawer().IsEnabled());
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, {25, 25});
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(bar.EnableKeys(true), 1) << "it was disabled before";

    field_->clearFocus();
    EXPECT_EQ(CSoftwareKeyboard::SendKey(0xC1), 0);
    // The field gets its focus back below, so that only the main window is lacking.
    ProcessObjects::Current().SetMainWindow(nullptr);
    field_->setFocus();
    EXPECT_EQ(CSoftwareKeyboard::SendKey(0xC1), 0);
    EXPECT_EQ(Typed(), "");
}

}  // namespace
