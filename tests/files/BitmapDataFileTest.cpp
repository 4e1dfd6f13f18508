#include <gtest/gtest.h>

#include <QDir>

#include <cstdint>
#include <string>

#include "files/BitmapDataFile.h"
#include "support/TestObjects.h"

namespace {

void Put32(std::string& file, std::size_t offset, std::uint32_t value) {
    for (std::size_t index = 0; index < 4; ++index) {
        file[offset + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
    }
}

// A 96 x 33 one-bit bitmap: head, palette, and 396 bytes of rows counting up.
std::string DisplayBitmap() {
    std::string file(458, '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, 458);
    Put32(file, 10, 62);
    Put32(file, 14, 40);
    Put32(file, 18, 96);
    Put32(file, 22, 33);
    Put32(file, 26, 0x00010001);
    Put32(file, 34, 396);
    for (std::size_t index = 0; index < 396; ++index) {
        file[62 + index] = static_cast<char>(index & 0xFF);
    }
    return file;
}

int Read(const std::string& content, CBitmapDataFile::Header& header, CBitmapDataFile::Bits& bits,
         int& lastError) {
    const QString path = test_objects::WriteTemporaryFile(QStringLiteral("picture.bmp"), content);
    return CBitmapDataFile::ReadBitmapFile(path, header, bits, lastError);
}

TEST(BitmapDataFile, ReadsTheHeadAndTheRowsAfterIt) {
    std::string file = DisplayBitmap();
    Put32(file, 10, 70);  // a pixel-data offset other than 62 is not followed
    CBitmapDataFile::Header header{};
    CBitmapDataFile::Bits bits{};
    int lastError = -1;
    ASSERT_EQ(Read(file, header, bits, lastError), CBitmapDataFile::kRead);
    EXPECT_EQ(std::string(header.begin(), header.end()), file.substr(0, 62));
    EXPECT_EQ(std::string(bits.begin(), bits.end()), file.substr(62, 396));
    EXPECT_EQ(lastError, 0);
}

TEST(BitmapDataFile, RefusesAnyOtherPictureAndShortFiles) {
    const auto changed = [](std::size_t offset, std::uint32_t value) {
        std::string file = DisplayBitmap();
        Put32(file, offset, value);
        return file;
    };
    std::string notBm = DisplayBitmap();
    notBm[1] = 'A';
    const struct {
        const char* name;
        std::string content;
        int result;
    } cases[] = {
        {"not BM", notBm, CBitmapDataFile::kWrongFormat},
        {"file size", changed(2, 459), CBitmapDataFile::kWrongFormat},
        {"core header", changed(14, 12), CBitmapDataFile::kWrongFormat},
        {"width 97", changed(18, 97), CBitmapDataFile::kWrongFormat},
        {"height 34", changed(22, 34), CBitmapDataFile::kWrongFormat},
        {"top-down rows", changed(22, 0xFFFFFFDF), CBitmapDataFile::kWrongFormat},
        {"24 bits per pixel", changed(26, 0x00180001), CBitmapDataFile::kWrongFormat},
        {"compressed", changed(30, 1), CBitmapDataFile::kWrongFormat},
        {"pixel-data size 0", changed(34, 0), CBitmapDataFile::kWrongFormat},
        {"head cut short", DisplayBitmap().substr(0, 61), CBitmapDataFile::kCannotRead},
        {"rows cut short", DisplayBitmap().substr(0, 457), CBitmapDataFile::kCannotRead},
        {"empty", "", CBitmapDataFile::kCannotRead},
    };
    for (const auto& c : cases) {
        CBitmapDataFile::Header header{};
        CBitmapDataFile::Bits bits{};
        int lastError = 0;
        EXPECT_EQ(Read(c.content, header, bits, lastError), c.result) << c.name;
    }
}

TEST(BitmapDataFile, AMissingFileCannotBeRead) {
    CBitmapDataFile::Header header{};
    CBitmapDataFile::Bits bits{};
    int lastError = 0;
    const QString path = QDir(test_objects::TemporaryFolder()).filePath(QStringLiteral("no.bmp"));
    EXPECT_EQ(CBitmapDataFile::ReadBitmapFile(path, header, bits, lastError),
              CBitmapDataFile::kCannotRead);
    EXPECT_NE(lastError, 0);
}

}  // namespace
