#pragma once

#include "views/zones/P25ConvFormView.h"

// The P25 conventional channel edit screen: the zone and channel, and two pages of the channel's
// items. It holds its set-up only.
class CP25ConvChEditView final : public CP25ConvFormView {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1975;

    CP25ConvChEditView();

protected:
    void OnInitialUpdate() override;

private:
    int zone_ = 0;
    int channel_ = 0;
};
