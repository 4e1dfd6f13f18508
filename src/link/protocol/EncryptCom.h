#pragma once

#include <cstdint>
#include <memory>

#include "link/protocol/Com.h"

// The serial port with the link scrambling: every byte in either direction is XORed with the
// one-byte session key. Key 0 leaves the link in clear; the protocol resets it at every
// connection and sets the agreed key after the identification.
class CEncryptCom : public CCom {
public:
    using CCom::CCom;

    virtual void SetKey(std::uint8_t key) { key_ = key; }
    void ResetKey() { SetKey(0); }
    std::uint8_t GetKey() const { return key_; }

    bool WriteByte(std::uint8_t byte) override;
    // Written in full even where a scrambled byte becomes 0.
    bool WriteString(std::string_view text) override;
    bool Write(std::span<const std::uint8_t> bytes) override;
    // A failed read leaves the buffer as it was.
    bool Read(std::span<std::uint8_t> buffer) override;

private:
    std::uint8_t key_ = 0;
};
