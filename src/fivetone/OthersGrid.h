#pragma once

#include "fivetone/OthersSS.h"
#include "fivetone/OwnerList.h"
#include "fivetone/TransceiverGrid.h"

namespace Transceiver::Fivetone {

// The set's other special settings: twelve rows of encode-format references, edited one cell at
// a time in the in-cell combo box.
class OthersGrid : public CTransceiverGrid, public OwnerList {
public:
    static constexpr int kControl = 2067;
    static constexpr int kRows = 13;
    static constexpr int kValueColumn = 1;

    OthersGrid();

    int SetIndex(int index) override;
    void SetCaption() override;
    void FillRowHeaders(CTFlexGrid& grid) override;
    void GetCellText(std::string& out, int row, int column) override;
    bool IsCellEditable(int row, int column) override;

    OthersSS& RowSetting() { return othersSS_; }

private:
    OthersSS othersSS_;
};

}  // namespace Transceiver::Fivetone
