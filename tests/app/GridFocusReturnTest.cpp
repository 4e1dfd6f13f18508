#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "model/Memory.h"
#include "model/ZoneManage.h"
#include "support/EncryptionKeys.h"
#include "support/NewDataFrameTest.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoView.h"

// When the menu bar or a modal dialog takes the focus from an editor laid over a grid cell, the
// editor stores its value and closes; once the menu or the dialog is gone the keyboard is back in
// the grid, its current cell shown, and the arrows and Enter work there. One row a kind of editor.

namespace {

constexpr int kRow = 5;
constexpr int kDecodeRanColumn = 3;
constexpr int kNameColumn = 5;
constexpr int kPowerColumn = 6;
constexpr int kMultiKeyColumn = 10;
constexpr int kEncryptionField = 40;
// A key defined, and encryption chosen per channel: the multi-key cell has its spin editor.
constexpr std::uint16_t kKeyId = 0x1234;
constexpr int kEncryptionOn = 1;

struct EditorKind {
    const char* name;
    int column;
    int overlay;
};

struct Case {
    EditorKind editor;
    const char* over;  // "Menu" or "Dialog"
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.editor.name << "Under" << c.over;
}

class GridFocusReturnTest : public NewDataFrameTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        test_keys::DefineKeyForPerChannelEncryption(0, kKeyId);
        CZoneManage::Instance().SetChannelFieldValue(0, kRow - 1, kEncryptionField, kEncryptionOn);
        zoneInfo_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(zoneInfo_, nullptr);
    }

    CMyFlexGrid& Grid() { return *zoneInfo_->CurrentGrid(); }
    // The scroll bar of the area the screen's form scrolls in when the frame is smaller.
    const QScrollBar* FormScrollBar() const {
        for (const QWidget* up = zoneInfo_->parentWidget(); up != nullptr;
             up = up->parentWidget()) {
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
                return area->verticalScrollBar();
            }
        }
        return nullptr;
    }

    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        app_test::Pump();
    }

    // Opens the menu bar's File menu by its key and closes it with Esc.
    static void MenuOpenedAndClosed() {
        Key(Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        QTest::keyClick(menu, Qt::Key_Escape);
        app_test::Pump();
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // A modal dialog over the main window, closed once it runs.
    void DialogShownAndClosed() {
        QDialog dialog(frame_);
        QTimer::singleShot(0, &dialog, [&dialog] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.reject();
        });
        dialog.exec();
        // The window manager gives the main window back its activation; the offscreen platform
        // leaves that to the program.
        frame_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame_));
        app_test::Pump();
    }

    CZnInfoView* zoneInfo_ = nullptr;
};

TEST_P(GridFocusReturnTest, TheGridHasTheKeyboardAgain) {
    const EditorKind& editor = GetParam().editor;
    Grid().SetFocus();
    Grid().SetCurRow(kRow);
    Grid().SetCurCol(editor.column);
    app_test::Pump();
    Key(Qt::Key_Return);
    ASSERT_EQ(Grid().GetOverlayKind(), editor.overlay);
    QWidget* open = QApplication::focusWidget();
    ASSERT_NE(open, &Grid());
    const QScrollBar* formScroll = FormScrollBar();
    ASSERT_NE(formScroll, nullptr);
    ASSERT_GT(formScroll->maximum(), 0) << "the form fits its frame";
    const int formScrolled = formScroll->value();

    if (std::string(GetParam().over) == "Menu") {
        ASSERT_NO_FATAL_FAILURE(MenuOpenedAndClosed());
    } else {
        ASSERT_NO_FATAL_FAILURE(DialogShownAndClosed());
    }

    EXPECT_EQ(formScroll->value(), formScrolled) << "the screen scrolled away from the grid";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == &Grid() || (focus == open && open->isVisible()))
        << (focus != nullptr ? focus->metaObject()->className() : "no focus");
    if (focus == open) {
        Key(Qt::Key_Escape);
    }
    ASSERT_EQ(QApplication::focusWidget(), &Grid());
    EXPECT_EQ(Grid().GetCurRow(), kRow);
    EXPECT_EQ(Grid().GetCurCol(), editor.column);
    Key(Qt::Key_Down);
    EXPECT_EQ(Grid().GetCurRow(), kRow + 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().GetOverlayKind(), editor.overlay) << "Enter opens the editor again";
}

std::vector<Case> Cases() {
    const std::vector<EditorKind> editors{
        {"List", kPowerColumn, CMyFlexGrid::kOverlayList},
        {"Picker", kDecodeRanColumn, CMyFlexGrid::kOverlayCombo},
        {"Text", kNameColumn, CMyFlexGrid::kOverlayEdit},
        {"Spin", kMultiKeyColumn, CMyFlexGrid::kOverlayEditWithSpin},
    };
    std::vector<Case> cases;
    for (const EditorKind& editor : editors) {
        for (const char* over : {"Menu", "Dialog"}) {
            cases.push_back({editor, over});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachEditor, GridFocusReturnTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

}  // namespace
