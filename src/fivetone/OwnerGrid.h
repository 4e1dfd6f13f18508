#pragma once

namespace Transceiver {

class CTransceiverProperty;

// The second base of a setting that edits one cell of a setting grid at a time: the grid tells it
// which cell it stands for and attaches it to its editor control while the cell is edited.
class OwnerGrid {
public:
    explicit OwnerGrid(CTransceiverProperty& property) : property_(property) {}
    virtual ~OwnerGrid() = default;
    OwnerGrid(const OwnerGrid&) = delete;
    OwnerGrid& operator=(const OwnerGrid&) = delete;

    virtual void SetCell(int row, int column) {
        row_ = row;
        column_ = column;
    }
    // Attaches (nonzero) or detaches the setting to its control and, for a spin edit, its spin.
    virtual void AttachEditor(int attach);

    int GetRow() const { return row_; }
    int GetColumn() const { return column_; }
    CTransceiverProperty& Property() const { return property_; }

private:
    int row_ = 0;
    int column_ = 0;
    CTransceiverProperty& property_;
};

}  // namespace Transceiver
