#pragma once

#include <cstdint>

// The conventional-feature page of the optional features screen.
class CFeatureViewConventionalRules {
public:
    static constexpr int kListEntryCount = 32;

    // Entry 0-31 of the scrambler code list (the EncryptionKeyIdBlock) is set.
    static bool IsListEntrySet(int index);
    // True when the byte is one of the Second PTT TIME choices; otherwise it becomes the first
    // choice and the answer is false.
    static bool ValidateSecondPttTime(std::uint8_t& value);
};
