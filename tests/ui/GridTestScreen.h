#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "ui/MyFlexGrid.h"

namespace grid_test {

// A screen's stand-in: a shown, active window holding one grid at a fixed place, recording the
// grid's focus notices and its notifications in the order they came.
class GridTestScreen : public QWidget {
public:
    GridTestScreen() {
        resize(640, 480);
        grid = new CMyFlexGrid(this);
        grid->MoveWindow(10, 10, 420, 240, true);
        Log(&CMSFlexGrid::RowColChange, "RowColChange");
        Log(&CMSFlexGrid::SelChange, "SelChange");
        Log(&CMSFlexGrid::Click, "Click");
        Log(&CMSFlexGrid::DblClick, "DblClick");
        Log(&CMSFlexGrid::Scroll, "Scroll");
        QObject::connect(grid, &CMSFlexGrid::MouseDown, this,
                         [this](short button, short, int, int) {
                             events.push_back("MouseDown " + std::to_string(button));
                         });
        QObject::connect(grid, &CMSFlexGrid::MouseUp, this, [this](short button, short, int, int) {
            events.push_back("MouseUp " + std::to_string(button));
        });
        show();
        QApplication::setActiveWindow(this);
        // Modifier keys of an earlier test's last key or click stay "held" until the next one.
        QTest::keyRelease(this, Qt::Key_Control);
        grid->SetFocus();
        QCoreApplication::processEvents();
        ClearLogs();
    }

    // rows x cols cells (one title row and column) reading "r,c"; titles "C1".. and "1"...
    void Fill(int rows, int cols) {
        grid->SetRowCount(rows);
        grid->SetColCount(cols);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                grid->SetCellText(row, col, CellText(row, col));
            }
        }
        grid->SetCurRow(1);
        grid->SetCurCol(1);
        grid->SetTopRow(1);
        grid->FitWindow();
        QCoreApplication::processEvents();
        ClearLogs();
    }

    static std::string CellText(int row, int col) {
        if (row == 0) {
            return std::string("C").append(std::to_string(col));
        }
        if (col == 0) {
            return std::to_string(row);
        }
        return std::to_string(row) + "," + std::to_string(col);
    }

    // Sizes the grid's room to the title row and this many whole rows, and fits it.
    void ShowRows(int rows) {
        const int rowPixels = grid->TwipsToPixelsY(grid->GetRowHeight(1));
        const int titlePixels = grid->TwipsToPixelsY(grid->GetRowHeight(0));
        grid->MoveWindow(10, 10, 420, 2 * grid->frameWidth() + titlePixels + rows * rowPixels,
                         true);
        grid->UpdatePageRows(0);
        grid->FitWindow();
        QCoreApplication::processEvents();
        ClearLogs();
    }

    // Where a click on the cell goes: the widget under its centre and the point in it.
    std::pair<QWidget*, QPoint> CellTarget(int row, int col) const {
        const QPoint centre = grid->CellRectInGrid(row, col).center();
        QWidget* target = grid->childAt(centre);
        target = target == nullptr ? grid : target;
        return {target, target->mapFrom(grid, centre)};
    }

    void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const auto [target, point] = CellTarget(row, col);
        QTest::mouseClick(target, button, modifiers, point);
        QCoreApplication::processEvents();
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused == nullptr ? grid : focused, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }

    void ClearLogs() {
        QCoreApplication::processEvents();
        events.clear();
        notices.clear();
    }

    CMyFlexGrid* grid = nullptr;  // owned by the window
    std::vector<std::string> events;
    std::vector<std::pair<std::intptr_t, std::intptr_t>> notices;

protected:
    bool event(QEvent* event) override {
        if (AppMessageEvent::MessageOf(*event) == appmsg::kGridFocus) {
            const auto& message = static_cast<const AppMessageEvent&>(*event);
            notices.emplace_back(message.WParam(), message.LParam());
            events.push_back("GridFocus " + std::to_string(message.WParam()));
            return true;
        }
        return QWidget::event(event);
    }

private:
    void Log(void (CMSFlexGrid::*signal)(), const char* name) {
        QObject::connect(grid, signal, this, [this, name] { events.push_back(name); });
    }
};

}  // namespace grid_test
