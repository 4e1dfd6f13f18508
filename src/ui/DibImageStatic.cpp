/*
 * Holds a two-colour bitmap as one packed byte buffer and paints it at the widget's top left
 * corner. SetImage checks the sizes, joins the headers and the bits, forces the two colours and
 * fits the widget to the picture. Painting decodes the buffer afresh through ToImage, which checks
 * the header fields before it touches the bits. The buffer, the offset of the bits and their size
 * describe one another, so they change together.
 */
#include "ui/DibImageStatic.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "platform/ByteOrder.h"

namespace {

// Offsets in the information header.
constexpr std::size_t kWidthOffset = 4;
constexpr std::size_t kHeightOffset = 8;
constexpr std::size_t kBitCountOffset = 14;
// The two colour entries (blue, green, red, reserved) follow the information header.
constexpr std::size_t kColourEntrySize = 4;
constexpr std::size_t kFirstColour = CDibImageStatic::kInfoHeaderSize;
constexpr std::size_t kSecondColour = kFirstColour + kColourEntrySize;
constexpr std::uint8_t kFull = 0xFF;

constexpr int kMonochromeBits = 1;
constexpr int kRowAlignmentBits = 32;
constexpr int kBitsPerByte = 8;
// Far above any display bitmap; keeps a damaged header from asking for a huge picture.
constexpr int kMaxSide = 4096;

int Brightness(std::span<const std::uint8_t> dib, std::size_t entry) {
    return dib[entry] + dib[entry + 1] + dib[entry + 2];
}

void SetColour(std::span<std::uint8_t> dib, std::size_t entry, std::uint8_t value) {
    std::fill_n(dib.begin() + static_cast<std::ptrdiff_t>(entry), 3, value);
    dib[entry + 3] = 0;
}

QRgb ColourOf(std::span<const std::uint8_t> dib, std::size_t entry) {
    return qRgb(dib[entry + 2], dib[entry + 1], dib[entry]);
}

}  // namespace

CDibImageStatic::CDibImageStatic(QWidget* parent) : QWidget(parent) {}

int CDibImageStatic::SetImage(std::span<const std::uint8_t> bits,
                              std::span<const std::uint8_t> fileImage, int bitsSize,
                              int headerSize) {
    // The least header is 14 + 40 + 8 = 62 bytes, so the colour table is present whenever a bitmap
    // is held; the fixed-offset reads elsewhere rely on that.
    const int smallestHeader = kFileHeaderSize + kInfoHeaderSize + kColourTableSize;
    if (bitsSize < 0 || headerSize < smallestHeader ||
        fileImage.size() < static_cast<std::size_t>(headerSize) ||
        bits.size() < static_cast<std::size_t>(bitsSize)) {
        return 0;
    }
    const auto copiedHeader = static_cast<std::size_t>(headerSize - kFileHeaderSize);
    std::vector<std::uint8_t> dib(static_cast<std::size_t>(bitsSize) +
                                  static_cast<std::size_t>(headerSize));
    std::copy_n(fileImage.begin() + kFileHeaderSize, copiedHeader, dib.begin());
    std::copy_n(bits.begin(), bitsSize, dib.begin() + static_cast<std::ptrdiff_t>(copiedHeader));
    // Assigned only after the checks and copies, so a refused call leaves the former picture
    // whole.
    dib_ = std::move(dib);
    bitsOffset_ = copiedHeader;
    bitsSize_ = static_cast<std::size_t>(bitsSize);
    ForceWhiteAndBlack();
    const QImage image = ToImage();
    // A header that ToImage cannot draw still counts as taken: the widget keeps its former size
    // and paints nothing.
    if (!image.isNull()) {
        setFixedSize(image.size());
    }
    update();
    return 1;
}

void CDibImageStatic::ForceWhiteAndBlack() {
    // The brighter entry becomes white, the other black; equal ones make entry 0 black.
    const bool firstBrighter = Brightness(dib_, kFirstColour) > Brightness(dib_, kSecondColour);
    SetColour(dib_, kFirstColour, firstBrighter ? kFull : 0);
    SetColour(dib_, kSecondColour, firstBrighter ? 0 : kFull);
}

// The widget keeps the fixed size of the last picture; only its content goes.
void CDibImageStatic::FreeImage() {
    dib_.clear();
    bitsOffset_ = 0;
    bitsSize_ = 0;
    update();
}

QImage CDibImageStatic::ToImage() const {
    if (dib_.empty()) {
        return {};
    }
    const std::span<const std::uint8_t> dib(dib_);
    const auto width = static_cast<std::int32_t>(byteorder::ReadLe32(dib, kWidthOffset));
    const auto height = static_cast<std::int32_t>(byteorder::ReadLe32(dib, kHeightOffset));
    // The height is bounded on both sides before std::abs, which has no valid result for the
    // smallest 32-bit integer.
    if (byteorder::ReadLe16(dib, kBitCountOffset) != kMonochromeBits || width <= 0 ||
        width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) {
        return {};
    }
    const int rows = std::abs(height);
    // Stored rows are padded to whole 32-bit units: a width of 100 gives 131 / 32 = 4 units, so 16
    // bytes a row, of which rowBytes counts the 13 that hold pixels.
    const auto stride = static_cast<std::size_t>(
        (width + kRowAlignmentBits - 1) / kRowAlignmentBits * (kRowAlignmentBits / kBitsPerByte));
    // With enough bits for all the rows, the subspan taken for each row below stays inside the
    // buffer.
    if (bitsSize_ < stride * static_cast<std::size_t>(rows)) {
        return {};
    }
    QImage image(width, rows, QImage::Format_Mono);
    // A pixel bit indexes this table directly, so the entries keep the order of the bitmap's own
    // colour table.
    image.setColorTable({ColourOf(dib, kFirstColour), ColourOf(dib, kSecondColour)});
    const auto rowBytes = static_cast<std::size_t>((width + kBitsPerByte - 1) / kBitsPerByte);
    for (int row = 0; row < rows; ++row) {
        // A positive height stores the bottom row first.
        const int sourceRow = height > 0 ? rows - 1 - row : row;
        const auto source =
            dib.subspan(bitsOffset_ + stride * static_cast<std::size_t>(sourceRow), rowBytes);
        std::copy(source.begin(), source.end(), image.scanLine(row));
    }
    return image;
}

void CDibImageStatic::paintEvent(QPaintEvent* /*event*/) {
    const QImage image = ToImage();
    if (image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
