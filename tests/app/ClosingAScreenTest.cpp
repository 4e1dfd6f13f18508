#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <ostream>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "OfferedEditors.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/FormView.h"
#include "rules/features/FeatureViewRulesLayout.h"
#include "support/CloseBox.h"
#include "ui/ChildFrame.h"
#include "ui/InitCtrl.h"

// However the user closes a screen (Ctrl+F4, its close box, its Close button, Close All Windows,
// closing the main window) while an editor of it holds a value not yet stored, the value is stored
// first, as leaving the editor stores it. A value the editor refuses keeps the screen open: the
// box says why, and the user is back in the editor with its text selected.

namespace {

using app_test::OfferedEditor;

// Rounds of posted messages a close takes at the most.
constexpr int kCloseRounds = 3;

enum class Closing { CtrlF4, CloseBox, CloseButton, CloseAllWindows, MainWindow };

const char* NameOf(Closing closing) {
    switch (closing) {
        case Closing::CtrlF4:
            return "CtrlF4";
        case Closing::CloseBox:
            return "CloseBox";
        case Closing::CloseButton:
            return "CloseButton";
        case Closing::CloseAllWindows:
            return "CloseAllWindows";
        case Closing::MainWindow:
            return "MainWindow";
    }
    return "";
}

struct Case {
    OfferedEditor editor;
    Closing closing;
    bool refuses;
    bool inGridCell;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << NameOf(c.closing) << "With" << c.editor.what;
}

class ClosingAScreenTest : public app_test::OfferedEditorTest,
                           public testing::WithParamInterface<Case> {
protected:
    void Close(Closing closing, QMdiSubWindow& frame, FormView& view) {
        switch (closing) {
            case Closing::CtrlF4:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
                break;
            case Closing::CloseBox:
                close_box::Click(frame);
                break;
            case Closing::CloseButton:
                QTest::mouseClick(view.GetDlgItem(CInitCtrl::kCloseButton), Qt::LeftButton);
                break;
            case Closing::CloseAllWindows:
                ChooseFromMenu(cmd::kCloseAllWindows);
                break;
            case Closing::MainWindow:
                frame_->close();
                break;
        }
        // The Close button posts the close, and the frame hands its screen the close request.
        for (int round = 0; round < kCloseRounds; ++round) {
            app_test::Pump();
        }
    }
};

TEST_P(ClosingAScreenTest, TheValueIsStoredOrItsRefusalKeepsTheScreen) {
    const Case& test = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAndType(test.editor));
    QPointer<CChildFrame> frame = qobject_cast<CChildFrame*>(FormView::FrameOf(editor_.data()));
    ASSERT_NE(frame, nullptr);
    FormView* view = frame->View();
    ASSERT_NE(view, nullptr);
    const qsizetype screens = frame_->Client()->subWindowList().size();
    if (!test.refuses && test.closing == Closing::MainWindow) {
        test_objects::Modal().AnswerNext(msgbox::kIdCancel);  // the close question
    }

    ASSERT_NO_FATAL_FAILURE(Close(test.closing, *frame, *view));

    if (test.refuses) {
        ExpectTheRefusedEditor(test.inGridCell);
        EXPECT_FALSE(frame.isNull()) << "the screen closed";
        EXPECT_EQ(frame_->Client()->subWindowList().size(), screens);
        EXPECT_FALSE(Asked(CMainFrame::kCloseQuestionText));
        return;
    }
    EXPECT_TRUE(DataChanged()) << "the value is lost";
    if (test.closing == Closing::MainWindow) {
        EXPECT_TRUE(Asked(CMainFrame::kCloseQuestionText));
        EXPECT_FALSE(frame.isNull());
    } else {
        EXPECT_TRUE(frame.isNull()) << "the screen stayed";
    }
}

// A screen may keep its frame open for a reason of its own once the value was stored: Optional
// Features does while its power-on channel names a zone and no channel. The user is then back in
// the field they were typing in, not left with the focus nowhere.
class ClosingAScreenKeptOpenTest : public app_test::OfferedEditorTest {};

TEST_F(ClosingAScreenKeptOpenTest, TheUserIsBackInTheFieldTheValueStored) {
    const std::span<std::uint8_t> feature = CMemory::Instance().Sections().FeatureBlock;
    const std::uint16_t word = byteorder::ReadLe16(feature, feature_block::kWord108);
    byteorder::WriteLe16(feature, feature_block::kWord108,
                         static_cast<std::uint16_t>(word & ~feature_block::kPowerOnChannelTypeBit));
    feature[feature_block::kPowerOnZone] = 1;
    feature[feature_block::kPowerOnChannel] = feature_block::kUnset;
    const std::vector<OfferedEditor> editors = app_test::StoringEditors();
    const auto field = std::find_if(editors.begin(), editors.end(), [](const OfferedEditor& e) {
        return std::string_view(e.what) == "OptionalFeaturesField";
    });
    ASSERT_NE(field, editors.end());
    ASSERT_NO_FATAL_FAILURE(OpenAndType(*field));
    QPointer<CChildFrame> frame = qobject_cast<CChildFrame*>(FormView::FrameOf(editor_.data()));
    ASSERT_NE(frame, nullptr);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    for (int round = 0; round < kCloseRounds; ++round) {
        app_test::Pump();
    }

    EXPECT_FALSE(frame.isNull()) << "the screen closed";
    EXPECT_EQ(Boxes(), boxes_ + 1) << "the screen's own warning";
    EXPECT_TRUE(DataChanged()) << "the value is lost";
    EXPECT_EQ(QApplication::focusWidget(), editor_.data());
}

std::vector<Case> Cases() {
    struct Editors {
        std::vector<OfferedEditor> editors;
        bool refuses;
        bool inGridCell;
    };
    const std::vector<Editors> all{
        {app_test::StoringEditors(), false, false},
        {app_test::RefusingCells(), true, true},
        {{app_test::RefusingField()}, true, false},
    };
    std::vector<Case> cases;
    for (const Editors& kind : all) {
        for (const OfferedEditor& editor : kind.editors) {
            for (const Closing closing : {Closing::CtrlF4, Closing::CloseBox, Closing::CloseButton,
                                          Closing::CloseAllWindows, Closing::MainWindow}) {
                cases.push_back({editor, closing, kind.refuses, kind.inGridCell});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachEditor, ClosingAScreenTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

}  // namespace
