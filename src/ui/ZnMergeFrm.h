#pragma once

#include "ui/ChildFrame.h"

// The child frame of the Zone Merge screen: placed at the client area's corner; it closes at
// once, without asking its screen.
class CZnMergeFrm final : public CChildFrame {
    Q_OBJECT

public:
    using CChildFrame::CChildFrame;

    std::optional<QPoint> FirstPosition() const override { return QPoint(0, 0); }

protected:
    bool AsksViewOnClose() const override { return false; }
};
