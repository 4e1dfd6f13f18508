#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "rules/features/ExtFuncViewRulesLayout.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/MyFlexGrid.h"
#include "views/features/ExtFuncView.h"

// The extended function screen of a mobile radio on a new data set: every port an input without
// a function, level and switch bits set.
class ExtFuncViewTest : public NewDataFrameTest {
protected:
    using Rules = CExtFuncViewRules;

    void SetUp() override {
        NewDataFrameTest::SetUp();
        CRadioModel::Instance().StandInRadioType(CRadioModel::kMobileRadio);
        frame_->OpenView("CExtFuncView");
        app_test::Pump();
        view_ = frame_->FindView<CExtFuncView>();
        ASSERT_NE(view_, nullptr);
    }
    void TearDown() override { CMemory::Instance().Sections().ExtChannelListBlock = {}; }

    static std::span<std::uint8_t> Block() {
        return CMemory::Instance().Sections().ExtFunctionBlock;
    }
    static std::uint8_t& Code(int port) {
        return Block()[ext_function_block::kFirstPortFunction + std::size_t(port)];
    }
    static int Word(std::size_t offset) { return byteorder::ReadLe16(Block(), offset); }
    static bool MaskBit(std::size_t offset, int port) { return ((Word(offset) >> port) & 1) != 0; }
    // Port p carries the p-th code (a blank carries none); the mask says which are inputs.
    void SetPorts(const std::string& codes, std::uint16_t inputs) {
        for (int port = 0; port < Rules::kPortCount; ++port) {
            Code(port) = std::size_t(port) < codes.size() && codes[std::size_t(port)] != ' '
                             ? std::uint8_t(codes[std::size_t(port)])
                             : 0xFF;
        }
        byteorder::WriteLe16(Block(), ext_function_block::kDirectionMask, inputs);
        view_->LoadAllPages();
    }

    void ShowPage(int page) {
        const auto& pages = view_->TabPages();
        const auto found = std::ranges::find(pages, page);
        ASSERT_NE(found, pages.end()) << page;
        view_->GetItem<QTabBar>(CExtFuncView::kTabControl)
            ->setCurrentIndex(static_cast<int>(found - pages.begin()));
        app_test::Pump();
    }
    CMyFlexGrid& Grid(int id) const { return *view_->Grid(id); }
    QComboBox& List(int id) const { return *view_->GetItem<QComboBox>(id); }
    // A left click on the cell, as the grid reports it.
    void Click(int page, int gridId, int row, int col) {
        ShowPage(page);
        CMyFlexGrid& grid = Grid(gridId);
        grid.setFocus();
        const QRect cell = grid.GetCellRect(grid.viewport(), col, row);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        app_test::Pump();
    }
    // Clicks the cell and chooses the value in the list laid over it; the focus then goes back to
    // the grid, which closes the list.
    void Choose(int page, int gridId, int listId, int row, int col, int value) {
        Click(page, gridId, row, col);
        QComboBox& list = List(listId);
        ASSERT_TRUE(list.isVisible()) << "row " << row << " col " << col;
        const int index = list.findData(value);
        ASSERT_GE(index, 0) << "value " << value << " not offered";
        list.setCurrentIndex(index);
        emit list.activated(index);
        Grid(gridId).setFocus();
        app_test::Pump();
    }
    bool CellDisabled(int gridId, int row, int col) const {
        CMyFlexGrid& grid = Grid(gridId);
        const int oldRow = grid.GetCurRow();
        const int oldCol = grid.GetCurCol();
        grid.SetCurRow(row);
        grid.SetCurCol(col);
        const bool disabled = grid.GetCellBackColor() != 0;
        grid.SetCurRow(oldRow);
        grid.SetCurCol(oldCol);
        return disabled;
    }
    std::string Cell(int gridId, int row, int col) const {
        return Grid(gridId).GetCellText(row, col);
    }
    // Types the text into the item's edit and stores it as the edit's loss of focus does.
    void Type(int page, int item, const std::string& text) {
        view_->SetItemText(CExtFuncView::InputOf(page, item), text);
        view_->StoreItemText(page, item);
    }
    std::string Shown(int page, int item) const {
        return view_->GetItemText(CExtFuncView::InputOf(page, item));
    }
    static bool MessageShown(int text) {
        const auto& shown = test_objects::Modal().Shown();
        return std::ranges::any_of(shown, [text](const ShownMessageBox& box) {
            return box.text.contains(CLanguage::Instance().GetUiText(text));
        });
    }

    // The last message box lists the text as a line of its own.
    static bool LastMessageLists(int text) {
        const auto& shown = test_objects::Modal().Shown();
        return !shown.empty() &&
               shown.back().text.contains("\"" + CLanguage::Instance().GetUiText(text) + "\"");
    }
    // This model has no external-control channel list: the tests give it a scratch one, empty.
    void AttachScratchList() {
        scratchList_.fill(0xFF);
        CMemory::Instance().Sections().ExtChannelListBlock = scratchList_;
    }

    // Saves a picture of the screen's frame where ZTR5K_SCREENSHOTS points, for a look by eye.
    void SaveScreenshot(const QString& name) {
        QWidget* frame = view_->Frame();
        frame->resize(frame->sizeHint());
        app_test::Pump();
        const QPixmap picture = frame->grab();
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        const QString folder = qEnvironmentVariable("ZTR5K_SCREENSHOTS");
        if (!folder.isEmpty()) {
            picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    CExtFuncView* view_ = nullptr;
    std::array<std::uint8_t, ext_function_block::kChannelListSize> scratchList_{};
};
