#pragma once

#include <functional>

class CInputChar;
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

// The same, and Enter gives the grid the focus (which stores the edit) and moves to the next cell.
bool HandleEditorKeyAdvancing(CMyFlexGrid& grid, QLineEdit* edit, const QKeyEvent& key);

// A typed character the edit accepts opens the editor (through begin) and goes on to it; false
// (the key not taken) for a key without text or one the edit refuses.
bool PassTypedKeyToEditor(CInputChar& edit, const QKeyEvent& key,
                          const std::function<bool()>& begin);

// Opens the edit over the current cell of a grid of receive (column 1) and transmit (column 2)
// frequencies, one entry per data row. A transmit frequency needs its entry's receive frequency
// first: the edit then goes to the receive cell, or, for Enter, nothing opens. Answers false when
// nothing opened; otherwise row and column name the cell being edited.
bool BeginFrequencyEdit(CMyFlexGrid& grid, QLineEdit* edit, bool fromEnter,
                        const std::function<bool(int entry)>& receiveSet, int& row, int& column);

}  // namespace grid_screen
