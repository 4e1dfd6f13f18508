#pragma once

#include "ui/ChildFrame.h"

// The child frame of the repeater-information screen. It closes without a close request, but
// before it goes it asks its screen whether the zone's home repeater exists; when it does not,
// the user may keep the window to mend it. Closing every frame at once, and a close by the
// repeater screens themselves (the skip-check flag), never ask.
class CRepInfoChildFrm final : public CChildFrame {
    Q_OBJECT

public:
    static constexpr int kMissingHomeRepeaterText = 10026015;

    using CChildFrame::CChildFrame;

    void SetSkipCheck(bool skip) { skipCheck_ = skip; }
    bool SkipCheck() const { return skipCheck_; }

protected:
    bool AsksViewOnClose() const override { return false; }
    bool CanGo() override;

private:
    bool skipCheck_ = false;
};
