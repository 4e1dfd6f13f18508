#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "core/Frequency.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/LuZoneManage.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "support/NewDataFrameTest.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/zones/ZnInfoView.h"

// The Lumarion screens in the main frame, opened by their commands on the zone the Zone
// Information screen shows. Zone 8 is a Lumarion zone with ID records 1 and 2; zone 3 is a
// conventional zone with an analog channel, zones 4 and 5 conventional zones with an NXDN
// channel.
namespace lu_test {

inline constexpr int kLuZone = 7;
inline constexpr int kAnalogZone = 2;
inline constexpr int kDigitalZone = 3;
inline constexpr int kGpsZone = 4;
inline constexpr int kIdGrid = 2;
inline constexpr std::uint16_t kAnalogMode = 1;
inline constexpr std::size_t kFrequencyEntrySize = 16;
inline constexpr int kFrequencyEntries = 1023;

class LuScreenTest : public NewDataFrameTest {
protected:
    using L = CLuZoneManage;

    void SetUp() override {
        NewDataFrameTest::SetUp();
        for (const int zone : {kAnalogZone, kDigitalZone, kGpsZone}) {
            ASSERT_EQ(Lu().SetChannelFrequencyText(CFrequency::GetDigital351ChannelFrequencyText(3),
                                                   zone, 0, 2, false, nullptr),
                      1);
        }
        auto record = Lu().GetChannelRecord(kAnalogZone, 0);
        const std::uint16_t mode = byteorder::ReadLe16(record, CZoneManage::kChannelModeWord);
        byteorder::WriteLe16(record, CZoneManage::kChannelModeWord,
                             static_cast<std::uint16_t>((mode & ~0x3u) | kAnalogMode));
        for (const int id : {0, 1}) {
            std::string text = std::to_string(100 + id);
            ASSERT_EQ(Lu().SetIdNumberText(text, kLuZone, id, L::kIdFieldNumber, false, nullptr),
                      1);
        }
        info_ = OpenByCommand<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(info_, nullptr);
        info_->SelectZone(kLuZone);
        app_test::Pump();
        ASSERT_EQ(info_->CurrentGridIndex(), kIdGrid);
    }

    static CLuZoneManage& Lu() { return CLuZoneManage::Instance(); }
    static std::span<std::uint8_t> Header(int zone = kLuZone) {
        return Lu().GetLuZoneHeader(zone);
    }
    static std::size_t Shown() { return test_objects::Modal().Shown().size(); }
    static QString LastShown() {
        return Shown() == 0 ? QString() : test_objects::Modal().Shown().back().text;
    }
    static QString TextOf(int number) { return CLanguage::Instance().GetUiText(number); }
    static std::string BytesOf(int number) { return CLanguage::Instance().GetText(number); }

    // Opens the screen by its command and answers it (null when it did not stay open).
    template <class View>
    View* Open(int command) {
        frame_->RouteCommand(command);
        app_test::Pump();
        return frame_->FindView<View>();
    }
    // The frame of the screen becomes the active one, as a click on it does.
    void Activate(QWidget* view) {
        frame_->Client()->setActiveSubWindow(FormView::FrameOf(view));
        app_test::Pump();
    }
    // Runs what the closes posted, the closes of the screens that follow included.
    static void PumpCloses() {
        for (int round = 0; round < 4; ++round) {
            app_test::Pump();
        }
    }
    static void Focus(QWidget* widget) {
        widget->setFocus();
        app_test::Pump();
    }
    // Types the text over the edit's (or the combo box's edit part's) and leaves it with Tab.
    static void TypeInto(QWidget* control, const QString& text, bool leave = true) {
        Focus(control);
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr) {
            edit = qobject_cast<QComboBox*>(control)->lineEdit();
        }
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        if (leave) {
            QTest::keyClick(control, Qt::Key_Tab);
        }
        app_test::Pump();
    }
    // Chooses the list entry of that text, as a click in the open list does.
    static void Choose(QComboBox& list, const QString& text) {
        const int index = list.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list.setCurrentIndex(index);
        emit list.activated(index);
        app_test::Pump();
    }
    // Types into the grid cell through the editor that Enter opens, and leaves it with Enter.
    static void TypeInCell(CMyFlexGrid& grid, int row, int column, const QString& text) {
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(column);
        app_test::Pump();
        QTest::keyClick(&grid, Qt::Key_Return);
        app_test::Pump();
        // An editable combo box keeps the focus and hands the keys to its edit part.
        QWidget* editor = QApplication::focusWidget();
        auto* combo = qobject_cast<QComboBox*>(editor);
        auto* edit = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        app_test::Pump();
    }
    // Rows first..last selected whole, as a drag over the row numbers does.
    static void SelectRows(CMyFlexGrid& grid, int first, int last) {
        grid.SetFocus();
        grid.SetRowSelectMode(true);
        grid.SetCurRow(first);
        grid.SetSelEndRow(last);
        app_test::Pump();
    }
    // The screen's Paste command on the cell.
    template <class View>
    static void PasteAt(View& view, CMyFlexGrid& grid, int row, int column) {
        grid.SetFocus();
        grid.SetRowSelectMode(false);
        grid.SetCurRow(row);
        grid.SetCurCol(column);
        app_test::Pump();
        ASSERT_TRUE(view.OnCmdMsg(cmd::kPaste));
        app_test::Pump();
    }
    // A cell painted disabled.
    static bool IsCellDisabled(CMyFlexGrid& grid, int row, int column) {
        const int currentRow = grid.GetCurRow();
        const int currentColumn = grid.GetCurCol();
        grid.SetCurRow(row);
        grid.SetCurCol(column);
        const bool disabled = grid.GetCellBackColor() != 0;
        grid.SetCurRow(currentRow);
        grid.SetCurCol(currentColumn);
        return disabled;
    }

    // A scratch frequency table whose listed numbers (1-based) are in use; the served model has
    // none.
    void UseFrequencyTable(std::initializer_list<int> inUse) {
        table_.assign(kFrequencyEntries * kFrequencyEntrySize, 0xFF);
        for (const int number : inUse) {
            byteorder::WriteLe32(table_, kFrequencyEntrySize * std::size_t(number - 1), 450000000);
        }
        CMemory::Instance().Sections().FrequencyTableBlock = table_;
    }

    CZnInfoView* info_ = nullptr;
    std::vector<std::uint8_t> table_;
};

}  // namespace lu_test
