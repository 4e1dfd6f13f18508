#pragma once

#include "fivetone/OwnerGrid.h"
#include "fivetone/SpecialSetting.h"

namespace Transceiver::Fivetone {

class OthersGrid;

// The editor of the Others grid's cells: the encode-format reference of the row in hand, in the
// in-cell combo box.
class OthersSS : public SpecialSetting, public OwnerGrid {
public:
    static constexpr int kControl = 2068;
    static constexpr int kHelpTopic = 0x47401;

    explicit OthersSS(OthersGrid& grid);

    void OnControlEvent(int event) override;
    void AttachEditor(int attach) override;

    // The set's byte of a row 1-12; -1 for any other row.
    static int GetSettingByte(int row);

protected:
    std::uint8_t* SettingByte() override;

private:
    OthersGrid& grid_;
};

}  // namespace Transceiver::Fivetone
