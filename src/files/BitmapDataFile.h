#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class QWidget;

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
    // The head is that of a 96 x 33 one-bit picture.
    static bool IsDisplayBitmapHead(std::span<const std::uint8_t> head);

    static constexpr int kCancelled = 4;
    static constexpr int kTitleTooLong = 50;
    static constexpr std::size_t kMaxTitleBytes = 20;

    // Asks for a file in the folder, reads it and shows the outcome. On success the file's
    // title goes into the BitmapBlock's name bytes and folder becomes the file's folder.
    // Answers the result code (0 read, 1 not readable, 4 cancelled, 50 title too long, 51 not a
    // display picture); nothing is stored unless it is 0.
    static int ImportBitmap(QWidget* owner, Header& header, Bits& bits, QString& folder);
    // The chosen path: 4 when cancelled, 1 without ".bmp", 50 when the title is over 20 CP932
    // bytes, else 0.
    static int ChooseBitmapFile(QWidget* owner, const QString& folder, QString& path);
    static void ShowResult(QWidget* owner, int code);
};
