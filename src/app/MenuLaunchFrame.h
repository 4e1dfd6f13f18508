#pragma once

#include "ui/ChildFrame.h"

// The child frame of the Simple Operation screen: the size of its screen, without a sizing
// border or a maximise box; it closes at once, without asking its screen.
class CMenuLaunchFrame final : public CChildFrame {
    Q_OBJECT

public:
    explicit CMenuLaunchFrame(QWidget* parent = nullptr);

    // Sizes the frame to its screen as the screen is now, and fixes that size.
    void FitToView();
    // The size of its screen: a cut (a tile) holds only while the frame keeps that place.
    QSize OwnMinimumSize() const override { return fitted_; }

protected:
    bool AsksViewOnClose() const override { return false; }
    void AfterViewSet() override;

private:
    QSize fitted_{0, 0};
};
