#pragma once

#include <cstdint>

// The encryption settings screen.
class CEncryptionView {
public:
    static constexpr int kKeyCount = 16;

    // Key index 0-15 has its key ID or its second key ID set.
    static bool IsKeyDefined(int index);
    // Byte 0 of a key record in a new data set.
    static constexpr std::uint8_t GetDefaultKeyCode() { return 0xFF; }
};
