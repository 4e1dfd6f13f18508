#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/keys_scan_alerts/KeyImageView.h"
#include "views/keys_scan_alerts/KeyView.h"

// The key assignment screen on a new data set, opened by its command in a started main frame,
// with helpers that click grid cells, choose in the picker laid over them and read the key bytes.
class KeyViewFixture : public NewDataFrameTest {
protected:
    using Rules = CKeyViewRules;

    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = OpenByCommand<CKeyView>(cmd::kKeyAssignment);
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Keys() { return CMemory::Instance().Sections().KeyBlock; }
    static std::uint8_t SlotByte(int slot, int byte) {
        return Keys()[16 + 8 * static_cast<std::size_t>(slot) + static_cast<std::size_t>(byte)];
    }
    static int HoldTime(int slot) {
        const std::size_t at = 16 + 8 * static_cast<std::size_t>(slot) + 4;
        return Keys()[at] | (Keys()[at + 1] << 8);
    }
    static std::string FunctionText(int code) {
        std::string text;
        Rules::GetFunctionText(text, code);
        return text;
    }
    static std::span<std::uint8_t> Menu() { return CMemory::Instance().Sections().KeyMenuBlock; }

    CMyFlexGrid& Grid(int page) const { return *view_->PageGrid(page); }
    QTabBar& Tabs() const { return *view_->GetItem<QTabBar>(CKeyView::kTabControl); }
    QComboBox& Picker() const { return *view_->GetItem<QComboBox>(CKeyView::kFunctionPicker); }
    CKeyImageView* Picture() const { return frame_->FindView<CKeyImageView>(); }

    void ShowPage(int page) {
        Tabs().setCurrentIndex(page);
        app_test::Pump();
    }
    // A left click on the cell, as the grid reports it.
    void Click(int page, int row, int col) {
        ShowPage(page);
        CMyFlexGrid& grid = Grid(page);
        grid.setFocus();
        const QRect cell = grid.GetCellRect(grid.viewport(), col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        app_test::Pump();
    }
    bool PickerOpen(int page) const {
        return Grid(page).GetOverlayKind() == CMyFlexGrid::kOverlayList && Picker().isVisible();
    }
    bool PickerOffers(int code) const {
        return Picker().findData(code) >= 0;
    }
    // Clicks the cell and chooses the function in the picker laid over it; the focus then goes
    // back to the grid, which closes the picker.
    void Choose(int page, int row, int col, int code) {
        Click(page, row, col);
        ASSERT_TRUE(PickerOpen(page)) << "row " << row << " col " << col;
        const int index = Picker().findData(code);
        ASSERT_GE(index, 0) << "code " << code << " not offered";
        Picker().setCurrentIndex(index);
        emit Picker().activated(index);
        Grid(page).setFocus();
        app_test::Pump();
    }
    std::string Cell(int page, int row, int col) const { return Grid(page).GetCellText(row, col); }
    bool CellDisabled(int page, int row, int col) const {
        CMyFlexGrid& grid = Grid(page);
        const int oldRow = grid.GetCurRow();
        const int oldCol = grid.GetCurCol();
        grid.SetCurRow(row);
        grid.SetCurCol(col);
        const bool disabled = grid.GetCellBackColor() != 0;
        grid.SetCurRow(oldRow);
        grid.SetCurCol(oldCol);
        return disabled;
    }

    CKeyView* view_ = nullptr;
};
