#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QTest>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "DataCommandWays.h"
#include "OfferedEditors.h"
#include "platform/Cp932.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "ui/MyFlexGrid.h"

// A value a grid cell's editor refuses, not yet stored, keeps every command that acts on the data
// from running, however the command came: the box says why, and the user is back in the editor
// on its cell with the text typed selected, as in a form field that refuses its value. Leaving
// the editor again refuses the value again.

namespace {

using app_test::CommandRun;
using app_test::OfferedEditor;

struct Case {
    OfferedEditor cell;
    CommandRun run;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.run.name << "In" << c.cell.what;
}

class RefusedCellCommandTest : public app_test::OfferedEditorTest,
                               public testing::WithParamInterface<Case> {};

TEST_P(RefusedCellCommandTest, TheRefusedValueStopsTheCommandInItsCell) {
    ASSERT_NO_FATAL_FAILURE(OpenAndType(GetParam().cell));
    const qsizetype screens = frame_->Client()->subWindowList().size();
    CMyFlexGrid* grid = EditorGrid();
    ASSERT_NE(grid, nullptr);
    const int row = grid->GetCurRow();
    const int column = grid->GetCurCol();

    ASSERT_NO_FATAL_FAILURE(Run(GetParam().run));

    ExpectTheRefusedEditor(true);
    for (const int question : {app_test::kNewQuestionText, app_test::kSaveQuestionText,
                               CMainFrame::kCloseQuestionText}) {
        EXPECT_FALSE(Asked(question)) << question;
    }
    EXPECT_TRUE(test_objects::FileDialogs().Requests().empty());
    EXPECT_FALSE(QFile::exists(folder_ + QStringLiteral("ztr5k.dat")));
    EXPECT_EQ(reads_, 0);
    EXPECT_EQ(writes_, 0);
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(frame_->Client()->subWindowList().size(), screens);

    // Left again, with Enter, the editor offers the value again, and it is refused again: the same
    // box, and the old value stays, in the data and in the cell.
    const QString refusal = test_objects::Modal().Shown().back().text;
    boxes_ = Boxes();
    QTest::keyClick(editor_, Qt::Key_Return);
    app_test::Pump();
    ASSERT_EQ(Boxes(), boxes_ + 1) << "the value typed went without a box";
    EXPECT_EQ(test_objects::Modal().Shown().back().text, refusal);
    EXPECT_FALSE(DataChanged());
    EXPECT_EQ(Cp932::ToUnicode(grid->GetCellText(row, column)), openedText_);
}

class RefusedCellClickTest : public app_test::OfferedEditorTest,
                             public testing::WithParamInterface<OfferedEditor> {};

// A click elsewhere in the grid, on the row's number, leaves the cell as a key would: the box,
// and the user is back in the editor, which still stands on the cell it was opened on; the grid
// has not moved beneath it.
TEST_P(RefusedCellClickTest, AClickInTheGridLeavesTheEditorOnItsCell) {
    ASSERT_NO_FATAL_FAILURE(OpenAndType(GetParam()));
    CMyFlexGrid* grid = EditorGrid();
    ASSERT_NE(grid, nullptr);
    const int row = grid->GetCurRow();
    const int column = grid->GetCurCol();

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->GetCellRect(grid->viewport(), 0, row).center());
    app_test::Pump();

    ExpectTheRefusedEditor(true);
    EXPECT_EQ(grid->GetCurRow(), row);
    EXPECT_EQ(grid->GetCurCol(), column);
    EXPECT_EQ(grid->GetRowSelectMode(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachCell, RefusedCellClickTest,
                         testing::ValuesIn(app_test::RefusingCells()),
                         [](const testing::TestParamInfo<OfferedEditor>& row) {
                             return std::string(row.param.what);
                         });

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const OfferedEditor& cell : app_test::RefusingCells()) {
        for (const CommandRun& run : app_test::DataCommandRuns()) {
            cases.push_back({cell, run});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachWay, RefusedCellCommandTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

}  // namespace
