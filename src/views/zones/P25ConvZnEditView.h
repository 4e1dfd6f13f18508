#pragma once

#include "views/zones/P25ConvFormView.h"

// The P25 conventional zone edit screen: the zone's items on one page. It holds its set-up only.
class CP25ConvZnEditView final : public CP25ConvFormView {
    Q_OBJECT

public:
    CP25ConvZnEditView();

protected:
    void OnInitialUpdate() override;

private:
    int zone_ = 0;
};
