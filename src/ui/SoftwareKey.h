#pragma once

#include <array>
#include <cstdint>
#include <string>

// One key of the keypad bar: its rectangle in the bar (edges included), the character it sends
// and shows, and whether it is drawn pressed.
struct SoftwareKey {
    std::string label;  // one character; the drawing uses only its length
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    std::uint8_t code = 0;
    int pressed = 0;
    std::string fontFile;  // the LCD symbol font's file; not used by the drawing
    int height = 0;        // enters the vertical text position

    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
