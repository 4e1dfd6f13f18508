#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "app/AppTestSupport.h"
#include "core/Language.h"
#include "files/DataFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/MyFlexGrid.h"
#include "views/signalling/DFCView.h"

// Drives the signalling screen through its widgets, shown on its own or in the main frame.
class DFCViewDriver {
public:
    void Open() {
        view_ = std::make_unique<CDFCView>();
        view_->show();
        QApplication::setActiveWindow(view_.get());
        view_->InitialUpdate();
        QCoreApplication::processEvents();
    }
    // Opened by its command in the main frame, in its frame among the others, as the user has it.
    void OpenInFrame() {
        CMainFrame& frame = app_test::StartFrame();
        frame.RouteCommand(cmd::kNxdn);
        app_test::Pump();
        framed_ = frame.FindView<CDFCView>();
        ASSERT_NE(framed_, nullptr);
    }

    CDFCView& View() { return framed_ != nullptr ? *framed_ : *view_; }
    CMyFlexGrid& Grid(int id) { return *View().Grid(id); }
    QWidget* Control(int id) { return View().GetDlgItem(id); }
    template <class T>
    T* Item(int id) {
        return View().GetItem<T>(id);
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static std::string Text(int number) { return CLanguage::Instance().GetText(number); }
    static std::span<std::uint8_t> Signalling() {
        return CMemory::Instance().Sections().SignallingBlock;
    }
    static std::span<std::uint8_t> Record(std::span<std::uint8_t> list, int index) {
        return list.subspan(static_cast<std::size_t>(index) * 32, 32);
    }
    static std::span<std::uint8_t> Unit(int index) {
        return Record(CMemory::Instance().Sections().UnitIdList, index);
    }
    static std::span<std::uint8_t> Group(int index) {
        return Record(CMemory::Instance().Sections().GroupIdList, index);
    }
    static std::span<std::uint8_t> Status(int index) {
        return Record(CMemory::Instance().Sections().StatusList, index);
    }

    void ShowTab(int tab) {
        Item<QTabBar>(CDFCView::kTabControl)->setCurrentIndex(tab);
        QCoreApplication::processEvents();
    }
    // The grid focused with that cell current, one cell selected.
    void GoTo(int gridId, int row, int column) {
        CMyFlexGrid& grid = Grid(gridId);
        grid.SetFocus();
        grid.SetRowSelectMode(false);
        grid.SetCurRow(row);
        grid.SetCurCol(column);
        QCoreApplication::processEvents();
    }
    // Rows first..last selected whole, as a click on the row numbers does.
    void SelectRows(int gridId, int first, int last) {
        CMyFlexGrid& grid = Grid(gridId);
        grid.SetFocus();
        grid.SetRowSelectMode(true);
        grid.SetCurRow(first);
        grid.SetSelEndRow(last);
        QCoreApplication::processEvents();
    }
    static void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    static void Type(QWidget* target, const char* text) {
        QTest::keyClicks(target, QString::fromLatin1(text));
        QCoreApplication::processEvents();
    }
    // Types into the grid's current cell and ends the edit with Enter.
    void TypeIntoCell(int gridId, int row, int column, const char* text) {
        GoTo(gridId, row, column);
        Key(&Grid(gridId), Qt::Key_Return);
        auto* edit = qobject_cast<QLineEdit*>(Focused());
        ASSERT_NE(edit, nullptr) << "no cell editor opened";
        edit->clear();
        Type(edit, text);
        Key(edit, Qt::Key_Return);
    }
    std::string Cell(int gridId, int row, int column) {
        return Grid(gridId).GetCellText(row, column);
    }

    std::unique_ptr<CDFCView> view_;
    CDFCView* framed_ = nullptr;  // owned by its frame
};

// The signalling screen on a new data set, shown on its own.
class DFCViewFixture : public testing::Test, public DFCViewDriver {
protected:
    void SetUp() override {
        test_objects::LoadShippedLanguage();
        CRadioModel::Instance().SetDefaultModelInfo();
        CDataFile::Instance().InitNewData();
        OpenScreen();
    }
    virtual void OpenScreen() { Open(); }
};
