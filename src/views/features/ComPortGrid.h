#pragma once

#include <QObject>
#include <QPointer>

class CMyFlexGrid;
class QComboBox;
class QKeyEvent;

// The COM-port grid of the optional features, on the grid and the list editor its screen gives
// it: a title row and one row per port (function, two line settings, baud rate). A press on an
// editable cell lays the list over it; choosing an entry stores the cell with its consequences
// (CFeatureViewRules::SetComPortCell) and the grid follows every change of the ports.
class CComPortGrid final : public QObject {
    Q_OBJECT

public:
    CComPortGrid(CMyFlexGrid& grid, QComboBox& list, QObject* parent = nullptr);

    // Rows, columns, titles and widths; then the texts and looks.
    void SetupComGrid();
    void FillComGrid();
    // Every cell's look: editable, disabled, or a line setting the port has but cannot change
    // here (enabled with the button-face background).
    void ColourComGrid();
    void ColourComGridRow(int row);
    // Opens the list on the current cell when it is editable (column 1 for a port without a
    // function). Answers whether it opened.
    bool BeginComGridEdit();
    // Fills the list with the cell's choices; answers the count (-1 for a port without a list).
    int FillComGridList(int row, int col);
    // Left and Right: the previous or next editable cell, row by row; false at either end.
    bool MoveComGridCell(bool forward);
    // Stores the list's choice into the cell being edited.
    void CommitComGridCell();

    static int PortOfRow(int row) { return row - 1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKey(QKeyEvent& key);
    void EndEdit(bool restore);

    QPointer<CMyFlexGrid> grid_;
    QPointer<QComboBox> list_;
    int editRow_ = -1;
    int editCol_ = -1;
};
