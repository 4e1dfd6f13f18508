/*
 * Imports a 96 x 33 one-bit Windows bitmap into the caller's buffers. A single result code passes
 * from the file dialog to the reader to the message box, and a step's work goes on only while that
 * code is kRead. The file is judged by comparing fixed fields of its head with a table before the
 * pixel rows are read. The title reaches the shared memory image, and the caller's folder changes,
 * only after the whole read has succeeded.
 */
#include "files/BitmapDataFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <span>
#include <string>

#include "core/Language.h"
#include "core/Message.h"
#include "files/RegularFileReader.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/Cp932.h"
#include "platform/FileDialogPresenter.h"
#include "platform/ProcessObjects.h"

namespace {

// The fields of the head that make a 96 x 33 one-bit picture, little-endian.
struct HeadField {
    std::size_t offset;
    std::uint32_t required;
    bool wide;  // 32 bits; otherwise 16
};

constexpr std::uint32_t kBitmapType = 0x4D42;  // "BM"
// The 62-byte head plus 396 pixel bytes: 62 + 396 = 458.
constexpr std::uint32_t kFileSize = 458;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kWidth = 96;
constexpr std::uint32_t kHeight = 33;
// Bits per pixel (1) and the low half of the compression field (0), read as one value.
constexpr std::uint32_t kOneBitUncompressed = 1;
// 96 one-bit pixels take 12 bytes, already a multiple of four, so rows need no padding: 12 * 33 =
// 396.
constexpr std::uint32_t kPixelDataSize = 396;

// Fields missing here, such as the palette, are accepted with any value. A top-down bitmap stores
// its height as -33 and so fails at offset 22.
constexpr HeadField kRequiredHead[] = {
    {0, kBitmapType, false},    {2, kFileSize, true}, {14, kInfoHeaderSize, true},
    {18, kWidth, true},         {22, kHeight, true},  {28, kOneBitUncompressed, true},
    {34, kPixelDataSize, true},
};

static_assert(kPixelDataSize == CBitmapDataFile::kBitsSize);

}  // namespace

bool CBitmapDataFile::IsDisplayBitmapHead(std::span<const std::uint8_t> head) {
    // Keeps the reads below in bounds: the furthest field ends at byte 34 + 4 = 38.
    if (head.size() < kHeaderSize) {
        return false;
    }
    for (const HeadField& field : kRequiredHead) {
        const std::uint32_t value = field.wide ? byteorder::ReadLe32(head, field.offset)
                                               : byteorder::ReadLe16(head, field.offset);
        if (value != field.required) {
            return false;
        }
    }
    return true;
}

namespace {

// Reads exactly the buffer's size; false (with the file's error) when the file ends first.
bool ReadExactly(QFile& file, std::span<std::uint8_t> buffer, int& lastError) {
    const qint64 read =
        file.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    // A failed read answers -1, so this one comparison catches both errors and short files.
    if (read != static_cast<qint64>(buffer.size())) {
        lastError = static_cast<int>(file.error());
        return false;
    }
    return true;
}

}  // namespace

// Fills the caller's buffers in place, so a refused file can still have overwritten header.
int CBitmapDataFile::ReadBitmapFile(const QString& path, Header& header, Bits& bits,
                                    int& lastError) {
    lastError = 0;
    // Only an ordinary file is read: a named pipe would hold the program until another program
    // writes into it.
    CRegularFileReader reader(path);
    if (!reader.Open()) {
        lastError = static_cast<int>(QFileDevice::OpenError);
        return kCannotRead;
    }
    QFile& file = reader.Device();
    if (!ReadExactly(file, header, lastError)) {
        return kCannotRead;
    }
    // Checked before the pixel rows, so a foreign file gets kWrongFormat even when it is also too
    // short for them.
    if (!IsDisplayBitmapHead(header)) {
        return kWrongFormat;
    }
    // The pixel rows follow the head directly, whatever pixel-data offset the head names.
    if (!ReadExactly(file, bits, lastError)) {
        return kCannotRead;
    }
    return kRead;
}

namespace {

constexpr int kFilterText = 10007401;
constexpr int kCannotReadText = 10026001;
constexpr int kTitleTooLongText = 10026154;
constexpr int kWrongFormatText = 10026155;
constexpr std::size_t kNameArea = 256;

// Only the last extension is dropped: "a.b.bmp" gives "a.b".
std::string TitleOf(const QString& path) {
    return Cp932::FromUnicode(QFileInfo(path).completeBaseName());
}

}  // namespace

// The title limit counts bytes, not characters: ten double-byte characters make 20 and pass,
// eleven make 22 and give kTitleTooLong.
int CBitmapDataFile::ChooseBitmapFile(QWidget* owner, const QString& folder, QString& path) {
    const QString filter =
        CLanguage::Instance().GetUiText(kFilterText) + QStringLiteral(" (*.bmp)");
    path = ProcessObjects::Current().FileDialogs().GetOpenFileName(owner, QString(), folder,
                                                                    filter);
    if (path.isEmpty()) {
        return kCancelled;
    }
    if (!path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        return kCannotRead;
    }
    // The radio's name field holds 20 bytes.
    return TitleOf(path).size() > kMaxTitleBytes ? kTitleTooLong : kRead;
}

void CBitmapDataFile::ShowResult(QWidget* owner, int code) {
    int text = 0;
    switch (code) {
        case kCannotRead: text = kCannotReadText; break;
        case kTitleTooLong: text = kTitleTooLongText; break;
        case kWrongFormat: text = kWrongFormatText; break;
        // Success and cancelling both end here without a message.
        default: return;
    }
    CMessage::Instance().ShowErrorId(owner, text);
}

int CBitmapDataFile::ImportBitmap(QWidget* owner, Header& header, Bits& bits, QString& folder) {
    QString path;
    int code = ChooseBitmapFile(owner, folder, path);
    if (code == kRead) {
        int lastError = 0;
        code = ReadBitmapFile(path, header, bits, lastError);
    }
    ShowResult(owner, code);
    if (code != kRead) {
        return code;
    }
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().BitmapBlock;
    if (block.size() >= kNameArea) {
        // Clears the whole area first, so no tail of a longer earlier title remains.
        std::ranges::fill(block.first(kNameArea), 0x00);
        std::ranges::copy(TitleOf(path), block.begin());
    }
    folder = QFileInfo(path).absolutePath();
    return code;
}
