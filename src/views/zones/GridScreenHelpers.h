#pragma once

#include <functional>

class CMyFlexGrid;
class QKeyEvent;
class QLineEdit;
class QWidget;

// What the table screens of the repeaters, test frequencies and zone merge share.
namespace grid_screen {

// Calls onActivated each time the view's frame becomes the active sub-window, and onDeactivated
// (when given) when another one does. Only the first call for a view (watching still false) sets
// the watch up; the view calls it when it is shown, once its frame is in the client area.
void WatchFrameActivation(QWidget& view, bool& watching, std::function<void()> onActivated,
                          std::function<void()> onDeactivated = {});

// The keys every in-cell edit of these grids handles alike: Tab and Shift+Tab go on to the next
// control, Esc puts the cell's text back unmodified and returns to the grid, F1 returns to the
// grid. True when the key was one of them.
bool HandleEditorKey(CMyFlexGrid& grid, QLineEdit* edit, const QKeyEvent& key);

}  // namespace grid_screen
