#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <vector>

#include "platform/ModalPresenter.h"

// A message box the code under test showed.
struct ShownMessageBox {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    unsigned style = 0;
};

// Answers message boxes and modal dialogs as a test tells it, without showing anything. A box
// with no queued answer gets its first button; a dialog with no queued handler is rejected.
class ScriptedModalPresenter final : public ModalPresenter {
public:
    using DialogHandler = std::function<int(QDialog&)>;

    // From now on every message box is also shown for real, modally, and closed with Escape once
    // it has become the active window: the focus leaves the program's window for the box and
    // comes back as it does for the user. The box's own answer is given, not a queued one.
    void ShowRealBoxes() { realBoxes_ = true; }

    void AnswerNext(int answer) { answers_.push_back(answer); }
    void HandleNextDialog(DialogHandler handler) { handlers_.push_back(std::move(handler)); }

    const std::vector<ShownMessageBox>& Shown() const { return shown_; }
    int DialogsRun() const { return dialogsRun_; }

    int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                       unsigned style) override;
    int RunModal(QDialog& dialog) override;

private:
    std::deque<int> answers_;
    std::deque<DialogHandler> handlers_;
    std::vector<ShownMessageBox> shown_;
    int dialogsRun_ = 0;
    bool realBoxes_ = false;
};
