#pragma once

#include "views/zones/P25ConvFormView.h"

class CMyFlexGrid;

// The P25 conventional common screen: the common settings, the talkgroup list and the unit ID
// list on three pages, the lists in empty grids. It holds its set-up only.
class CP25ConvView final : public CP25ConvFormView {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1838;
    static constexpr int kTalkgroupGrid = 1865;
    static constexpr int kUnitIdGrid = 1866;
    static constexpr int kListPartitionButton = 1856;

    CP25ConvView();

protected:
    void OnInitialUpdate() override;

private:
    void SetUpGrid(CMyFlexGrid& grid, int columns, int pageRows);
};
