#pragma once

#include <optional>

// The state of one command as its handlers decide it before a menu opens or the bars refresh:
// enabled or not, and a check mark when a handler sets one. A command that no target claims
// stays disabled, so a command whose screen or dialog is missing is never offered.
class CCmdUI {
public:
    explicit CCmdUI(int id) : id_(id) {}

    int Id() const { return id_; }

    void Enable(bool enable = true) {
        enabled_ = enable;
        handled_ = true;
    }
    void SetCheck(bool check) {
        checked_ = check;
        handled_ = true;
    }

    bool IsEnabled() const { return handled_ && enabled_; }
    std::optional<bool> Checked() const { return checked_; }
    // Whether some target answered for the command.
    bool IsHandled() const { return handled_; }

private:
    int id_;
    bool enabled_ = true;
    bool handled_ = false;
    std::optional<bool> checked_;
};
