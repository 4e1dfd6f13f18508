#pragma once

#include <cstdint>

// The encryption settings screen.
class CEncryptionViewRules {
public:
    static constexpr int kKeyCount = 16;

    // Key index 0-15 has its key ID or its second key ID set.
    static bool IsKeyDefined(int index);
    // Byte 0 of a key record in a new data set.
    static constexpr std::uint8_t GetDefaultKeyCode() { return 0xFF; }

    // ---- What the channel and ID records' encryption fields ask.
    static constexpr int kNoKeyNumber = 255;
    // At least one of the 16 keys is defined.
    static bool HasAnyKey();
    // The 1-based number of the first defined key; kNoKeyNumber when none is.
    static int GetFirstKeyNumber();
    // The encryption setting (FeatureBlock byte 104) is '0': one setting for every channel, so
    // the records' own encryption fields do not apply.
    static bool IsCollectiveSetting();

    // Check before a write: no key has an ID without a key number. 1 pass, 0 fail; a model whose
    // keys carry no numbers always passes.
    static int CheckKeyNumbers();
};
