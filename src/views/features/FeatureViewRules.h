#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The optional features screen.
class CFeatureViewRules {
public:
    static constexpr std::uint8_t kNoFunction = 0xFF;
    static constexpr int kPortNotFound = -1;

    // The display bitmap as the program keeps it: a 96 x 33 picture of bottom-up DIB rows of 12
    // bytes.
    static constexpr int kStartupBitmapWidth = 96;
    static constexpr int kStartupBitmapHeight = 33;
    static constexpr std::size_t kDibRowBytes = 12;
    static constexpr std::size_t kStartupBitmapBitsSize = kDibRowBytes * kStartupBitmapHeight;

    // The COM port (0, 1 or 2) that carries the function code; -1 for no function or when no
    // port carries it. When several ports carry it the highest one answers.
    static int FindComPortFunction(std::uint8_t code);
    // Whether a COM port other than excludedPort (-1: none) carries the code or one it conflicts
    // with; never for no function.
    static bool IsFunctionOnOtherComPort(std::uint8_t code, int excludedPort);

    // Converts the DIB rows into the radio's power-on screen bytes of the BitmapBlock, sized by
    // the bitmap header stored there. A header whose picture does not fit the rows given or the
    // power-on screen stores nothing and answers false.
    static bool StoreStartupBitmap(std::span<const std::uint8_t> pixels);

    // Auto Backlight is on (CommonArea byte 0x449 bit 5 clear): the keys may not take key
    // function 8 then.
    static bool IsKeyCodeEightOff();

    // ---- Checks before a write: 1 pass, 0 fail; they change nothing.

    // The zone/channel pair of FeatureBlock bytes 100 and 101 names an existing channel; an
    // unset pair passes unless mode is 1.
    static int CheckZoneChannelPair(int mode);
    // The power-on picture setting and the BitmapBlock agree.
    static int CheckOptionFlag();

private:
    static bool IsComPortAvailable(int port);
};
