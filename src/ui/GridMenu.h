#pragma once

#include <QPoint>

#include <optional>

#include "ui/CommandIds.h"

class CMyFlexGrid;
class QMenu;
class QWidget;

// The context menu of a grid's rows: Copy, Paste and Delete. It opens for the right mouse button
// (at the cursor, for the row under the mouse) or the context-menu key (at the current cell's
// lower right corner, for the current row), only while the grid highlights rows and the row is one
// of the selected rows, or the title row when every data row is selected. The command chosen goes
// back to the caller, which hands it to the screen.
class CGridMenu {
public:
    static constexpr int kTriggerRightButton = 2;
    static constexpr int kTriggerMenuKey = 93;

    static constexpr int kCommandDelete = cmd::kGridDelete;
    static constexpr int kCommandCopy = cmd::kCopy;
    static constexpr int kCommandPaste = cmd::kPaste;

    struct Placement {
        QPoint screenPos;
        int row = 0;
    };
    struct Choice {
        bool shown = false;
        int command = 0;  // 0 when the menu closed without one
    };

    // Where the menu of the trigger opens and for which row; none when it does not open.
    static std::optional<Placement> Place(CMyFlexGrid& grid, QWidget* view, int trigger);
    // Copy, Paste and Delete, each action's data its command. Paste is greyed unless
    // pasteEnabled, Copy and Paste while copyDisabled; Delete is always offered.
    static void AddItems(QMenu& menu, bool pasteEnabled, bool copyDisabled);
    // Places, builds and runs the menu over the view.
    static Choice Show(QWidget* view, CMyFlexGrid& grid, int trigger, bool pasteEnabled,
                       bool copyDisabled);
};
