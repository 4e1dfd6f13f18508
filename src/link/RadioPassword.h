#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class QWidget;

// The password questions a radio may ask before it lets itself be read or written: the user
// gets three tries; a cancel, a link failure or the third refusal ends the programming mode and
// closes the port.
class CRadioPassword {
public:
    static constexpr int kAccepted = 0;
    static constexpr int kStopped = 1;
    static constexpr int kMaxTries = 3;

    static constexpr int kReadPromptText = 10046002;
    static constexpr int kWritePromptText = 10046003;
    static constexpr int kWrongPasswordText = 10026009;
    // The embedded-message lines the read question shows come with this image offset's block.
    static constexpr std::size_t kMessageBlockOffset = 0x2DB0;

    using ModelInfo = std::span<const std::uint8_t, 16>;

    // 0 when the radio asks for no password or took one; 1 otherwise.
    static int AskReadPassword(QWidget* owner, ModelInfo radioModelInfo);
    static int AskWritePassword(QWidget* owner, ModelInfo radioModelInfo);

private:
    enum class Kind { Read, Write };
    static int Ask(QWidget* owner, Kind kind);
    static bool ReadMessageBlock();
    static int Stop();
};
