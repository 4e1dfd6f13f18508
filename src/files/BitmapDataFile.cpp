#include "files/BitmapDataFile.h"

#include <QFile>

#include <span>

#include "platform/ByteOrder.h"

namespace {

// The fields of the head that make a 96 x 33 one-bit picture, little-endian.
struct HeadField {
    std::size_t offset;
    std::uint32_t required;
    bool wide;  // 32 bits; otherwise 16
};

constexpr std::uint32_t kBitmapType = 0x4D42;  // "BM"
constexpr std::uint32_t kFileSize = 458;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kWidth = 96;
constexpr std::uint32_t kHeight = 33;
// Bits per pixel (1) and the low half of the compression field (0), read as one value.
constexpr std::uint32_t kOneBitUncompressed = 1;
constexpr std::uint32_t kPixelDataSize = 396;

constexpr HeadField kRequiredHead[] = {
    {0, kBitmapType, false},    {2, kFileSize, true}, {14, kInfoHeaderSize, true},
    {18, kWidth, true},         {22, kHeight, true},  {28, kOneBitUncompressed, true},
    {34, kPixelDataSize, true},
};

static_assert(kPixelDataSize == CBitmapDataFile::kBitsSize);

bool IsDisplayBitmapHead(std::span<const std::uint8_t> head) {
    for (const HeadField& field : kRequiredHead) {
        const std::uint32_t value = field.wide ? byteorder::ReadLe32(head, field.offset)
                                               : byteorder::ReadLe16(head, field.offset);
        if (value != field.required) {
            return false;
        }
    }
    return true;
}

// Reads exactly the buffer's size; false (with the file's error) when the file ends first.
bool ReadExactly(QFile& file, std::span<std::uint8_t> buffer, int& lastError) {
    const qint64 read =
        file.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    if (read != static_cast<qint64>(buffer.size())) {
        lastError = static_cast<int>(file.error());
        return false;
    }
    return true;
}

}  // namespace

int CBitmapDataFile::ReadBitmapFile(const QString& path, Header& header, Bits& bits,
                                    int& lastError) {
    lastError = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        lastError = static_cast<int>(file.error());
        return kCannotRead;
    }
    if (!ReadExactly(file, header, lastError)) {
        return kCannotRead;
    }
    if (!IsDisplayBitmapHead(header)) {
        return kWrongFormat;
    }
    // The pixel rows follow the head directly, whatever pixel-data offset the head names.
    if (!ReadExactly(file, bits, lastError)) {
        return kCannotRead;
    }
    return kRead;
}
