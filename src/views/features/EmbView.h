#pragma once

#include <array>

#include "platform/FormView.h"
#include "rules/features/EmbViewRules.h"

// The embedded message screen: the two lines of the message that travels with the image, each
// stored when its edit loses the focus.
class CEmbView final : public FormView, public CEmbViewRules {
    Q_OBJECT

public:
    static constexpr int kLine1Edit = 1010;
    static constexpr int kLine2Edit = 1009;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10015002;
    static constexpr std::array<int, 2> kEdits{kLine1Edit, kLine2Edit};

    CEmbView();

    // Shows both lines from the image.
    void ShowLines();

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
