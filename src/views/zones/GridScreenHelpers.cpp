/*
 * Helpers that tie a view, its grid and the edit laid over a grid cell together. A typed key goes
 * through PassTypedKeyToEditor, whose begin callback opens the edit, and BeginFrequencyEdit does
 * the opening for receive and transmit grids. Once the edit is open, its keys go to
 * HandleEditorKeyAdvancing or HandleEditorKey, which hand the focus back to the grid. The
 * functions keep no state of their own: the watching flag and the edited row and column belong to
 * the caller.
 */
#include "views/zones/GridScreenHelpers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <utility>

#include "platform/Cp932.h"
#include "platform/FormView.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"

void grid_screen::WatchFrameActivation(QWidget& view, bool& watching,
                                       std::function<void()> onActivated,
                                       std::function<void()> onDeactivated) {
    QMdiSubWindow* frame = FormView::FrameOf(&view);
    QMdiArea* area = frame != nullptr ? frame->mdiArea() : nullptr;
    // Without a frame or area the flag stays false, so a later call can still set the watch up.
    if (area == nullptr || watching) {
        return;
    }
    watching = true;
    // The view is the context object, so Qt drops the connection when the view is destroyed. The
    // captured frame is only compared, not dereferenced.
    QObject::connect(area, &QMdiArea::subWindowActivated, &view,
                     [frame, activated = std::move(onActivated),
                      deactivated = std::move(onDeactivated)](QMdiSubWindow* window) {
                         if (window != nullptr && window == frame) {
                             activated();
                         } else if (deactivated) {
                             deactivated();
                         }
                     });
}

bool grid_screen::HandleEditorKey(CMyFlexGrid& grid, QLineEdit* edit, const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            grid.SetFocus();
            grid.TabToNextControl();
            return true;
        case Qt::Key_Escape:
            if (edit != nullptr) {
                // The saved text goes back before the focus moves, so the edit already holds it,
                // unmodified, when it loses the focus.
                edit->setText(Cp932::ToUnicode(grid.GetSavedCellText()));
                edit->setModified(false);
            }
            grid.SetFocus();
            return true;
        case Qt::Key_F1:
            grid.SetFocus();
            return true;
        default:
            return false;
    }
}

bool grid_screen::BeginFrequencyEdit(CMyFlexGrid& grid, QLineEdit* edit, bool fromEnter,
                                     const std::function<bool(int entry)>& receiveSet, int& row,
                                     int& column) {
    constexpr int kReceiveColumn = 1;
    constexpr int kTransmitColumn = 2;
    const int currentRow = grid.GetCurRow();
    int currentColumn = grid.GetCurCol();
    if (currentRow < 1 || currentColumn < kReceiveColumn) {
        return false;
    }
    // Grid row 1 is entry 0, so editing the transmit cell of row 3 asks receiveSet(2).
    if (currentColumn == kTransmitColumn && !receiveSet(currentRow - 1)) {
        if (fromEnter) {
            return false;
        }
        grid.SetCurCol(kReceiveColumn);
        currentColumn = kReceiveColumn;
    }
    row = currentRow;
    column = currentColumn;
    grid.EditCell(edit, grid.GetCellText(row, column), true);
    return true;
}

bool grid_screen::HandleEditorKeyAdvancing(CMyFlexGrid& grid, QLineEdit* edit,
                                           const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return HandleEditorKey(grid, edit, key);
    }
    grid.SetFocus();
    grid.AdvanceCell(1);
    return true;
}

bool grid_screen::PassTypedKeyToEditor(CInputChar& edit, const QKeyEvent& key,
                                       const std::function<bool()>& begin) {
    if (key.text().isEmpty() || edit.IsKeyAccepted(key) == 0) {
        return false;
    }
    if (begin()) {
        // Posted rather than sent: the key arrives from the event loop after begin has opened the
        // edit, and Qt's queue owns and deletes the event.
        QCoreApplication::postEvent(
            &edit, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    // An accepted key counts as taken even when begin opened nothing.
    return true;
}
