/*
 * Clicks and types in the COM-port grid and checks that the choices reach the data set and that
 * changes of the data set reach the grid. CComPortGrid joins a CMyFlexGrid to a QComboBox, which
 * serves as the editor of a cell. Grid row 0 holds the titles, so port 0 is row 1 and port 1 is
 * row 2.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "rules/features/FeatureViewRules.h"
#include "support/NewDataFrameTest.h"
#include "ui/MyFlexGrid.h"
#include "views/features/ComPortGrid.h"

namespace {

using Rules = CFeatureViewRules;

// The COM-port grid on a small host form, as the optional features screen will hold it.
class ComPortGridTest : public NewDataFrameTest {
protected:
    void SetUp() override {
        NewDataFrameTest::SetUp();
        host_.resize(700, 200);
        grid_ = new CMyFlexGrid(&host_);
        list_ = new QComboBox(&host_);
        ports_ = std::make_unique<CComPortGrid>(*grid_, *list_);
        ports_->SetupComGrid();
        host_.show();
        app_test::Pump();
    }

    // Refers to the live byte, not a copy: port 0 is at offset 26 of the feature block and port 1
    // at 28.
    static std::uint8_t& Function(int port) {
        return CMemory::Instance().Sections().FeatureBlock[26 + 2 * std::size_t(port)];
    }
    void Click(int row, int col) {
        grid_->setFocus();
        // GetCellRect takes the column before the row, the reverse of Click and GetCellText. The
        // click goes to the viewport, whose coordinates the rectangle uses.
        const QRect cell = grid_->GetCellRect(grid_->viewport(), col, row);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        app_test::Pump();
    }

    // Owns the grid and the list as child widgets. It is declared before ports_ and so destroyed
    // after it, which keeps the widgets alive as long as the object that refers to them.
    QWidget host_;
    CMyFlexGrid* grid_ = nullptr;
    QComboBox* list_ = nullptr;
    std::unique_ptr<CComPortGrid> ports_;
};

TEST_F(ComPortGridTest, ChoosingAFunctionStoresItWithItsSettings) {
    EXPECT_EQ(grid_->GetRowCount(), 3) << "a title row and two ports";
    EXPECT_EQ(grid_->GetCellText(1, 0), Text(10041007));
    EXPECT_EQ(grid_->GetCellText(1, 1), Text(10029001));
    Click(1, 4);
    ASSERT_TRUE(list_->isVisible()) << "a port without a function edits its function";
    EXPECT_EQ(grid_->GetCurCol(), Rules::kComFunctionColumn);
    ASSERT_EQ(list_->count(), 4);
    const int index = list_->findData('1');
    list_->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it.
    emit list_->activated(index);
    app_test::Pump();
    EXPECT_EQ(Function(0), '1');
    EXPECT_EQ(grid_->GetCellText(1, 1), Text(10041511));
    EXPECT_EQ(grid_->GetCellText(1, 3), "1");
    EXPECT_EQ(grid_->GetCellText(1, 4), "9600");
    // Choosing the function for port 0 also sets this byte in another block.
    EXPECT_EQ(CMemory::Instance().Sections().ExtFunctionBlock[ext_function_block::kPin11Function], '3');

    Click(2, 1);
    EXPECT_FALSE(list_->isVisible()) << "this model's port 1 cannot be edited";
    EXPECT_EQ(grid_->GetCellText(2, 1), "");

    // Delete on the function chooses no function.
    grid_->SetCurRow(1);
    // The click on row 2 moved away from port 0, so both row and column are set again before the
    // key press.
    grid_->SetCurCol(Rules::kComFunctionColumn);
    grid_->setFocus();
    QTest::keyClick(grid_, Qt::Key_Delete);
    app_test::Pump();
    EXPECT_EQ(Function(0), 0xFF);

    // Another screen's change shows at once.
    Rules::SetComPortCell(Rules::kComFunctionColumn, 0, '0');
    app_test::Pump();
    EXPECT_EQ(grid_->GetCellText(1, 1), Text(10041510));
}

}  // namespace
