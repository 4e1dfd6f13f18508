#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "support/NewDataFrameTest.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "views/signalling/DtmfView.h"

// The DTMF screen on a new data set, opened through the view opener of a started main frame (no
// menu of the served model offers it), with helpers that work its controls and read the block.
class DtmfFixture : public NewDataFrameTest {
protected:
    using Rules = CDtmfViewRules;

    void SetUp() override {
        NewDataFrameTest::SetUp();
        view_ = dynamic_cast<CDtmfView*>(frame_->OpenView("CDtmfView"));
        app_test::Pump();
        ASSERT_NE(view_, nullptr);
    }

    static std::span<std::uint8_t> Block() { return Rules::Block(); }
    static int Word(std::size_t offset) { return byteorder::ReadLe16(Block(), offset); }
    static void SetWord(std::size_t offset, int value) {
        byteorder::WriteLe16(Block(), offset, static_cast<std::uint16_t>(value));
    }
    static std::string TextOf(int number) { return CLanguage::Instance().GetText(number); }

    QWidget* Control(int id) const { return view_->GetDlgItem(id); }
    CInputChar* Edit(int page, int row) const {
        return view_->GetItem<CInputChar>(CDtmfView::InputOf(page, row));
    }
    QCheckBox* Box(int page, int row) const {
        return view_->GetItem<QCheckBox>(CDtmfView::InputOf(page, row));
    }
    QComboBox* Pick() const { return view_->GetItem<QComboBox>(CDtmfView::kPickCombo); }
    CInputChar* CellEdit() const { return view_->GetItem<CInputChar>(CDtmfView::kCellEdit); }
    QTabBar* Tabs() const { return view_->GetItem<QTabBar>(CDtmfView::kTabControl); }
    std::string ShownText(int page, int row) const {
        return view_->GetItemText(CDtmfView::InputOf(page, row));
    }

    void SelectTab(int tab) {
        Tabs()->setCurrentIndex(tab);
        app_test::Pump();
    }
    // Focuses the edit, types the text over what it held and leaves it with Tab.
    void Enter(int page, int row, const QString& text) {
        TypeInto(page, row, text);
        QTest::keyClick(Edit(page, row), Qt::Key_Tab);
        app_test::Pump();
    }
    void TypeInto(int page, int row, const QString& text) {
        CInputChar* edit = Edit(page, row);
        edit->setFocus();
        app_test::Pump();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    void ClickSpin(int id, int direction) {
        auto* spin = view_->GetItem<CMySpin>(id);
        (direction > 0 ? spin->UpButton() : spin->DownButton())->click();
        app_test::Pump();
    }
    // Focuses the pick edit, so that the shared list lies over it, and chooses the entry with
    // that text from the keyboard; the list is then left.
    void Choose(int page, int row, const QString& entry) {
        Control(CDtmfView::InputOf(page, row))->setFocus();
        app_test::Pump();
        ChooseInPick(entry);
    }
    void ChooseInPick(const QString& entry) {
        QComboBox* pick = Pick();
        ASSERT_TRUE(pick->isVisible());
        ASSERT_TRUE(pick->hasFocus());
        const int target = pick->findText(entry);
        ASSERT_GE(target, 0) << entry.toStdString();
        // Down and Up move the choice one entry and report it as the user's.
        if (pick->currentIndex() < 0) {
            QTest::keyClick(pick, Qt::Key_Down);
        }
        while (pick->currentIndex() < target) {
            QTest::keyClick(pick, Qt::Key_Down);
        }
        while (pick->currentIndex() > target) {
            QTest::keyClick(pick, Qt::Key_Up);
        }
        QTest::keyClick(pick, Qt::Key_Tab);
        app_test::Pump();
    }

    CMyFlexGrid& CodeGrid() const { return *view_->CodeGrid(); }
    CMyFlexGrid& MemoryGrid() const { return *view_->MemoryGrid(); }
    // Makes the code grid's cell current and presses a key on it.
    void KeyOnCell(CMyFlexGrid& grid, int row, int col, int key, const QString& text = {}) {
        grid.SetFocus();
        grid.SetCurRow(row);
        grid.SetCurCol(col);
        app_test::Pump();
        QTest::keyClick(&grid, static_cast<Qt::Key>(key), Qt::NoModifier);
        app_test::Pump();
        if (!text.isEmpty()) {
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        app_test::Pump();
    }

    static void SaveScreenshot(QWidget& widget, const QString& name) {
        const QPixmap picture = widget.grab();
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        const QString folder = qEnvironmentVariable("ZTR5K_SCREENSHOTS");
        if (!folder.isEmpty()) {
            picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    CDtmfView* view_ = nullptr;
};
