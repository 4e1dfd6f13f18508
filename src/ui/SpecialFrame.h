#pragma once

#include "ui/ChildFrame.h"

// The child frame of the optional-features, key-assignment and key-image screens: like any child
// frame, but first placed a little in from the client area's corner.
class CSpecialFrame final : public CChildFrame {
    Q_OBJECT

public:
    static constexpr QPoint kFirstPosition{10, 10};

    using CChildFrame::CChildFrame;

    std::optional<QPoint> FirstPosition() const override { return kFirstPosition; }
};
