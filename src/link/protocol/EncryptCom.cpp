/*
 * Outgoing bytes are XORed with key_ in a copy before the base class writes them, and incoming
 * ones after it has read them, so callers handle clear data and their own buffers stay
 * unscrambled.
 */
#include "link/protocol/EncryptCom.h"

#include <algorithm>
#include <string>
#include <vector>

bool CEncryptCom::WriteByte(std::uint8_t byte) {
    return CCom::WriteByte(static_cast<std::uint8_t>(byte ^ key_));
}

bool CEncryptCom::WriteString(std::string_view text) {
    std::string scrambled(text);
    for (char& character : scrambled) {
        character = static_cast<char>(static_cast<std::uint8_t>(character) ^ key_);
    }
    return CCom::WriteString(scrambled);
}

bool CEncryptCom::Write(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> scrambled(bytes.begin(), bytes.end());
    for (std::uint8_t& byte : scrambled) {
        byte ^= key_;
    }
    return CCom::Write(scrambled);
}

bool CEncryptCom::Read(std::span<std::uint8_t> buffer) {
    // Reading into a local vector keeps still scrambled bytes of an incomplete reply out of the
    // caller's buffer.
    std::vector<std::uint8_t> received(buffer.size());
    if (!CCom::Read(received)) {
        return false;
    }
    std::transform(received.begin(), received.end(), buffer.begin(),
                   [this](std::uint8_t byte) { return static_cast<std::uint8_t>(byte ^ key_); });
    return true;
}
