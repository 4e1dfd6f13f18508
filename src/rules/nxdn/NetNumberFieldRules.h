#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// A number of the network counter and timer blocks: where it is stored, its width and its range.
// Typed numbers are clamped into the range and rounded down to the step; spin steps wrap around
// inside it; a number outside the range shows as an empty text. Every operation takes the block
// as it is now and does nothing when the block has no room for the field (the served model has
// neither block).
struct NetNumberFieldRules {
    std::size_t offset = 0;
    std::size_t width = 1;  // 1 byte or 2 (a little-endian word)
    int minimum = 0;
    int maximum = 0;
    int step = 1;

    bool Fits(std::span<const std::uint8_t> block) const { return block.size() >= offset + width; }
    // The stored value; 0 when the field does not fit.
    int Value(std::span<const std::uint8_t> block) const;
    // "%d" of the value inside the range, else empty; answers the stored value.
    int Text(std::span<const std::uint8_t> block, std::string& out) const;
    // A typed text: clamped and stored, an empty text stores the minimum. Answers 1.
    int Commit(std::span<std::uint8_t> block, const std::string& text) const;
    // One step up (+1) or down (-1) with wrap-around.
    void Step(std::span<std::uint8_t> block, int delta) const;

private:
    void Store(std::span<std::uint8_t> block, int value) const;
};
