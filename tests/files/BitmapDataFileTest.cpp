/*
 * Builds small bitmap files in memory, writes them to the temporary folder and checks what
 * CBitmapDataFile makes of them. The first three tests call the reader alone and look at its
 * result code, the head and rows it fills in and the last error. The last test goes through the
 * import: a scripted file dialog supplies the path, a scripted presenter counts message boxes, and
 * the bitmap block in CMemory shows what was stored. Apart from the empty file, the pictures the
 * reader refuses are the accepted one with a single change.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/BitmapDataFile.h"
#include "model/Memory.h"
#include "platform/Cp932.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"

namespace {

// Stores the value low byte first, as BMP fields are laid out: 458 is 0x1CA, so the four bytes
// become CA 01 00 00. The string must already reach offset + 4, as nothing here makes it longer.
void Put32(std::string& file, std::size_t offset, std::uint32_t value) {
    for (std::size_t index = 0; index < 4; ++index) {
        file[offset + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
    }
}

// A 96 x 33 one-bit bitmap: head, palette, and 396 bytes of rows counting up.
std::string DisplayBitmap() {
    // 458 is 62 bytes of head and palette plus 396 of rows: 96 one-bit pixels take 12 bytes,
    // already a multiple of four, and 33 such rows make 396.
    std::string file(458, '\0');
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, 458);
    Put32(file, 10, 62);
    Put32(file, 14, 40);
    Put32(file, 18, 96);
    Put32(file, 22, 33);
    // Two 16-bit fields in one write: the low half is the plane count at 26, the high half the
    // bits per pixel at 28, both 1.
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
    // Starts at -1 so that the 0 expected below has to come from the reader.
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
    // 0xFFFFFFDF is -33, the height of a bitmap stored top row first, and 0x00180001 is one plane
    // with 24 bits. The lengths 61 and 457 each stop one byte short, of the head and of the rows,
    // and give a different code from a wrong field.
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
    // Any nonzero value will do; no particular error code is asked for.
    EXPECT_NE(lastError, 0);
}

// The radio's name field holds 20 bytes: a picture whose title takes exactly that many CP932
// bytes is taken and its title stored whole; a byte more is refused with a box and nothing is
// stored. Full-width characters count two bytes each.
TEST(BitmapDataFile, ATitleAsLongAsTheRadiosNameFieldIsTakenAndALongerOneRefused) {
    test_objects::LoadShippedLanguage();
    const std::span<std::uint8_t> block = CMemory::Instance().Sections().BitmapBlock;
    // The byte at index 20 is looked at below, so the block needs room for the title and one byte
    // more.
    ASSERT_GE(block.size(), CBitmapDataFile::kMaxTitleBytes + 1);
    const QChar fullWidthA(0xFF21);
    const struct {
        const char* name;
        QString title;
        int result;
    } cases[] = {
        {"20 letters", QString(20, QLatin1Char('A')), CBitmapDataFile::kRead},
        {"10 full-width letters", QString(10, fullWidthA), CBitmapDataFile::kRead},
        {"21 letters", QString(21, QLatin1Char('B')), CBitmapDataFile::kTitleTooLong},
        {"10 full-width and 1 letter", QString(10, fullWidthA) + QLatin1Char('C'),
         CBitmapDataFile::kTitleTooLong},
    };
    for (const auto& c : cases) {
        // No title here contains 0xFF, and the byte after a title must be 0x00, so whatever the
        // import writes stands out.
        std::ranges::fill(block, 0xFF);
        const std::vector<std::uint8_t> before(block.begin(), block.end());
        // The answer has to be queued before the import asks for a file. The title is the file's
        // name without .bmp.
        test_objects::FileDialogs().AnswerNext(
            test_objects::WriteTemporaryFile(c.title + QStringLiteral(".bmp"), DisplayBitmap()));
        // Boxes are counted as a difference, so those of earlier cases do not matter.
        const std::size_t boxes = test_objects::Modal().Shown().size();
        CBitmapDataFile::Header header{};
        CBitmapDataFile::Bits bits{};
        QString folder = test_objects::TemporaryFolder();
        EXPECT_EQ(CBitmapDataFile::ImportBitmap(nullptr, header, bits, folder), c.result) << c.name;
        if (c.result == CBitmapDataFile::kRead) {
            const std::string title = Cp932::FromUnicode(c.title);
            ASSERT_EQ(title.size(), CBitmapDataFile::kMaxTitleBytes) << c.name;
            EXPECT_EQ(std::string(block.begin(), block.begin() + 20), title) << c.name;
            EXPECT_EQ(block[CBitmapDataFile::kMaxTitleBytes], 0x00) << c.name;
            EXPECT_EQ(test_objects::Modal().Shown().size(), boxes) << c.name;
        } else {
            EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.end()), before) << c.name;
            EXPECT_EQ(test_objects::Modal().Shown().size(), boxes + 1) << c.name;
        }
    }
}

}  // namespace
