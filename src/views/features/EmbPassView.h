#pragma once

#include <array>

#include "platform/FormView.h"
#include "rules/features/EmbPassViewRules.h"

// The protected message screen: the two lines of the message kept in the radio's second memory.
// Write sends them straight to the radio in an exchange of its own, asking for the radio's
// password when the radio wants one; Password changes the radio's password.
class CEmbPassView final : public FormView, public CEmbPassViewRules {
    Q_OBJECT

public:
    static constexpr int kLine1Edit = 1462;
    static constexpr int kLine2Edit = 1463;
    static constexpr int kWriteButton = 1464;
    static constexpr int kPasswordButton = 1125;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr std::array<int, 2> kEdits{kLine1Edit, kLine2Edit};

    static constexpr int kCaptionText = 10027011;
    static constexpr int kWrittenText = 10026075;
    static constexpr int kNoPasswordText = 10026077;
    static constexpr int kPasswordChangeText = 10026078;
    static constexpr int kStillProgrammingText = 10026081;

    // What WriteMessageToRadio answers.
    static constexpr int kWritten = 0;
    static constexpr int kStopped = 1;  // the reason was shown
    static constexpr int kRetry = 3;    // a communication error: the whole exchange may run again

    CEmbPassView();

    void ShowLines();
    // Writes the two lines to the radio.
    int WriteMessageToRadio();

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnWrite();
    void OnPassword();
    void EnableButtons(bool enable);
    // Ends the programming mode, closes the port and shows the communication error.
    int FailWithCommError();
    // Asks the radio whether it has a password and has it checked: false when the user stopped.
    bool PassPasswordCheck(bool& failed);

    bool activationWatched_ = false;
};
