#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// The display bitmap file: a Windows bitmap (".bmp") of exactly 96 x 33 pixels, one bit per
// pixel, for the picture the radio shows when it is switched on.
class CBitmapDataFile {
public:
    static constexpr std::size_t kHeaderSize = 62;
    static constexpr std::size_t kBitsSize = 396;  // 33 rows of 12 bytes

    static constexpr int kRead = 0;
    static constexpr int kCannotRead = 1;
    static constexpr int kWrongFormat = 51;

    using Header = std::array<std::uint8_t, kHeaderSize>;
    using Bits = std::array<std::uint8_t, kBitsSize>;

    // Reads the file's 62-byte head and its pixel rows. 0 when read; 1 when the file cannot be
    // opened or is too short (lastError then holds the file error); 51 when the head is not
    // that of a 96 x 33 one-bit picture. The outputs are only meaningful on 0.
    static int ReadBitmapFile(const QString& path, Header& header, Bits& bits, int& lastError);
};
