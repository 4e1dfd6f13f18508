/*
 * Pins down the layout of a data file and the result code of each way to open one. The tests save
 * the edit image through CDataFile or build a file by hand from the same image, read it back into
 * the AsRead() set and compare areas or single bytes. Building by hand keeps the reader's tests
 * independent of the writer. The clock is a virtual one because the byte that scrambles the file
 * comes from the time of saving. The last tests cover a file's password: its bytes in the header
 * and how the answers typed on opening decide the result.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "files/DataFile.h"
#include "files/DataFileNames.h"
#include "model/Memory.h"
#include "support/FilePasswordAnswers.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"

namespace files_test {
namespace {

// The sum of all parts: 64 header, 65536 main, 1 key byte, 4864 common, 1280 read-only, 768
// channel side and 256 summary make 72769.
constexpr std::size_t kFileSize = 72769;
constexpr std::size_t kHeaderSize = 64;
// The key byte sits inside the main image, after its first 50 bytes: 64 + 50 = 114. The other
// 65486 bytes of the main image follow from 115, and the later areas follow one another without
// gaps.
constexpr std::size_t kKeyOffset = 114;
constexpr std::size_t kCommonInFile = 115 + 65486;
constexpr std::size_t kReadOnlyInFile = kCommonInFile + 4864;
constexpr std::size_t kChannelSideInFile = kReadOnlyInFile + 1280;
constexpr std::size_t kSummaryInFile = kChannelSideInFile + 768;
// Seven bytes of the common area that a file carries as 0xFF, whatever the image holds there.
constexpr std::size_t kUnfiledCommon = 0x1240;
constexpr std::size_t kUnfiledCommonSize = 7;
// The header repeats, unscrambled, the 16 bytes the main image holds at kImageModelInfo.
constexpr std::size_t kHeaderModelInfo = 16;
constexpr std::size_t kImageModelInfo = 0x1E0;

// Fills an area with a pattern that differs from byte to byte and from area to area.
template <class Area>
void Pattern(Area& area, std::uint8_t seed) {
    // i * 7 alone would repeat every 256 bytes and hide a shift by that much. With i >> 8 added, a
    // seed of 0x10 gives 0x10 at index 0 and 0x11 at index 256.
    for (std::size_t i = 0; i < area.size(); ++i) {
        area[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 8));
    }
}

// Every area a data file carries gets its own bytes; the model information stays this model's.
void FillCarriedAreas() {
    CMemory& memory = CMemory::Instance();
    CMemory::ImageAreas& edit = memory.Edit();
    // Set aside because the pattern for the main area overwrites it. It must be put back before a
    // save, as the reader refuses an image whose model information is not this model's.
    std::array<std::uint8_t, CMemory::kModelInfoSize> info{};
    std::ranges::copy(memory.ModelInfoBytes(), info.begin());
    Pattern(edit.main, 0x10);
    std::ranges::copy(info, memory.ModelInfoBytes().begin());
    Pattern(edit.common, 0x20);
    Pattern(edit.radioReadOnly, 0x30);
    Pattern(edit.channelSide, 0x40);
}

void SetTime(int hour, int minute, int second) {
    test_objects::Clock().SetLocalTime(QDateTime(QDate(2026, 3, 4), QTime(hour, minute, second)));
}

// The product field is handed on whatever the result code is, so a test can also look at it after
// a refusal.
int Read(const QString& path, CDataFile::ProductField* headerOut = nullptr) {
    CDataFile::ProductField header{};
    const int code = CDataFile::Instance().ReadDataFile(path, header);
    if (headerOut != nullptr) {
        *headerOut = header;
    }
    return code;
}

// A data file made here byte by byte from the edit image, with the key byte given.
Bytes HandMadeFile(std::uint8_t key) {
    const CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    // Bytes not set below stay 0xFF. That includes the password field from byte 33 on, where 0xFF
    // in the first byte means that no password is asked for.
    Bytes file(kHeaderSize, 0xFF);
    const std::string letters = "ZTR5K";
    std::ranges::copy(letters, file.begin());
    const std::string version = "V1.30";
    std::ranges::copy(version, file.begin() + 10);
    std::copy_n(edit.main.begin() + kImageModelInfo, 16, file.begin() + kHeaderModelInfo);
    file[32] = 'D';
    // Scrambling is an XOR with the key, so the same step undoes it, and key 0 leaves the image
    // bytes as they are. The header is not passed through here, and the key byte is stored plain,
    // since the reader needs it for the rest.
    const auto append = [&file, key](auto first, auto last) {
        std::transform(first, last, std::back_inserter(file),
                       [key](std::uint8_t byte) { return static_cast<std::uint8_t>(byte ^ key); });
    };
    // The split at 50 puts the key byte at 114. The order of the areas after it must match the
    // offsets above.
    append(edit.main.begin(), edit.main.begin() + 50);
    file.push_back(key);
    append(edit.main.begin() + 50, edit.main.end());
    append(edit.common.begin(), edit.common.end());
    append(edit.radioReadOnly.begin(), edit.radioReadOnly.end());
    append(edit.channelSide.begin(), edit.channelSide.end());
    append(edit.optionSummary.begin(), edit.optionSummary.end());
    return file;
}

using DataFileFormat = DataFileTest;

TEST_F(DataFileFormat, SavedAndOpenedGivesTheSameBytesInEveryCarriedArea) {
    FillCarriedAreas();
    SavedFile();
    // What the write itself stamps into the image is part of what the file carries.
    const CMemory::ImageAreas written = CMemory::Instance().Edit();
    // Replaces whatever the set held before, so that the comparisons below can only pass with
    // bytes from this read.
    CMemory::Instance().AsRead() = CMemory::ImageAreas{};

    ASSERT_EQ(Read(PathOf("saved.dat")), CDataFile::kResultOk);

    const CMemory::ImageAreas& read = CMemory::Instance().AsRead();
    EXPECT_EQ(read.main, written.main);
    // The seven unfiled bytes come back as 0xFF, so they are the one place where the common area
    // may differ from what was saved.
    CMemory::CommonArea expectedCommon = written.common;
    std::fill_n(expectedCommon.begin() + kUnfiledCommon, kUnfiledCommonSize, 0xFF);
    EXPECT_EQ(read.common, expectedCommon);
    EXPECT_EQ(read.radioReadOnly, written.radioReadOnly);
    EXPECT_EQ(read.channelSide, written.channelSide);
    EXPECT_TRUE(std::ranges::all_of(read.optionSummary, [](std::uint8_t b) { return b == 0xFF; }));
}

TEST_F(DataFileFormat, FileWrittenAtAFixedTimeHasItsExactBytes) {
    FillCarriedAreas();
    CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    // 0x12 in the image makes sure that the 0xFF found in the file was put there by the save and
    // not copied from here.
    std::fill_n(edit.common.begin() + kUnfiledCommon, kUnfiledCommonSize, 0x12);
    SetTime(10, 17, 42);
    // Minute 17 and second 42 give key 60; the hour is not part of it.
    const std::uint8_t key = 17 + 42 + 1;

    const Bytes file = SavedFile();

    // Has to stop the test on failure, as the loops below index up to the last byte of the file.
    ASSERT_EQ(file.size(), kFileSize);
    const Bytes expectedHeader = [&] {
        Bytes header(kHeaderSize, 0xFF);
        // Five letters and five 0xFF fill bytes 0 to 9, the version 10 to 14 and one more 0xFF
        // byte 15, which leads up to the model information at 16.
        const std::string start = "ZTR5K\xFF\xFF\xFF\xFF\xFFV1.30\xFF";
        std::ranges::copy(start, header.begin());
        std::copy_n(edit.main.begin() + kImageModelInfo, 16, header.begin() + kHeaderModelInfo);
        header[32] = 'D';
        return header;
    }();
    EXPECT_TRUE(std::equal(expectedHeader.begin(), expectedHeader.end(), file.begin()));
    EXPECT_EQ(file[kKeyOffset], key);
    // Answers the plain byte, as a second XOR with the key takes the first one back.
    const auto scrambledAt = [&file](std::size_t at) {
        return static_cast<std::uint8_t>(file[at] ^ key);
    };
    for (std::size_t i = 0; i < 50; ++i) {
        ASSERT_EQ(scrambledAt(kHeaderSize + i), edit.main[i]) << i;
    }
    // From index 50 on, each byte lies one further along because of the key byte: index 49 is at
    // 113, index 50 at 115.
    for (std::size_t i = 50; i < edit.main.size(); ++i) {
        ASSERT_EQ(scrambledAt(kKeyOffset + 1 + i - 50), edit.main[i]) << i;
    }
    for (std::size_t i = 0; i < edit.common.size(); ++i) {
        const bool unfiled = i >= kUnfiledCommon && i < kUnfiledCommon + kUnfiledCommonSize;
        ASSERT_EQ(scrambledAt(kCommonInFile + i), unfiled ? 0xFF : edit.common[i]) << i;
    }
    for (std::size_t i = 0; i < edit.radioReadOnly.size(); ++i) {
        ASSERT_EQ(scrambledAt(kReadOnlyInFile + i), edit.radioReadOnly[i]) << i;
    }
    for (std::size_t i = 0; i < edit.channelSide.size(); ++i) {
        ASSERT_EQ(scrambledAt(kChannelSideInFile + i), edit.channelSide[i]) << i;
    }
    for (std::size_t i = 0; i < edit.optionSummary.size(); ++i) {
        ASSERT_EQ(scrambledAt(kSummaryInFile + i), edit.optionSummary[i]) << i;
    }
    // The image keeps its own radio message bytes.
    EXPECT_TRUE(std::all_of(edit.common.begin() + kUnfiledCommon,
                            edit.common.begin() + kUnfiledCommon + kUnfiledCommonSize,
                            [](std::uint8_t b) { return b == 0x12; }));
}

TEST_F(DataFileFormat, KeyByteComesFromMinuteAndSecond) {
    struct Case {
        int hour, minute, second;
        std::uint8_t key;
    };
    // The extremes show the range for a valid time: 0 + 0 + 1 = 1 and 59 + 59 + 1 = 119, so such a
    // key is never 0 and the file is always scrambled.
    for (const Case& c : {Case{10, 17, 42, 60}, Case{0, 0, 0, 1}, Case{23, 59, 59, 119}}) {
        SetTime(c.hour, c.minute, c.second);
        EXPECT_EQ(CDataFile::Instance().GetKeyByte(), c.key) << c.minute << ":" << c.second;
    }
    // An invalid time has no minute or second to add up and gives 0xFF.
    test_objects::Clock().SetLocalTime(QDateTime());
    EXPECT_EQ(CDataFile::Instance().GetKeyByte(), 0xFF);
}

TEST_F(DataFileFormat, SavesASecondApartDifferButReadBackAlike) {
    FillCarriedAreas();
    // Second 10 gives key 11 and second 11 gives key 12, enough to change the scrambled bytes.
    SetTime(9, 0, 10);
    const Bytes first = SavedFile(QStringLiteral("first.dat"));
    SetTime(9, 0, 11);
    const Bytes second = SavedFile(QStringLiteral("second.dat"));
    EXPECT_NE(first, second);

    ASSERT_EQ(Read(PathOf("first.dat")), CDataFile::kResultOk);
    // A copy, because the next read overwrites the AsRead() set; a reference would compare the
    // second file with itself.
    const CMemory::ImageAreas fromFirst = CMemory::Instance().AsRead();
    ASSERT_EQ(Read(PathOf("second.dat")), CDataFile::kResultOk);
    const CMemory::ImageAreas& fromSecond = CMemory::Instance().AsRead();
    EXPECT_EQ(fromFirst.main, fromSecond.main);
    EXPECT_EQ(fromFirst.common, fromSecond.common);
    EXPECT_EQ(fromFirst.channelSide, fromSecond.channelSide);
}

TEST_F(DataFileFormat, HandMadeFilesGiveTheirResultCodes) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        int code;
    };
    // Changes to the header work for any key, as it is not scrambled. In the last row, index 0x1E0
    // + 11 of the main image lies at 115 + 491 - 50 = 556, and flipping a bit of the scrambled
    // byte flips the same bit of the plain one. The cuts stop inside the header, in the main
    // image, right before the key byte, in the common area and one byte before the end.
    const std::vector<Case> cases{
        {"unchanged", [](Bytes&) {}, CDataFile::kResultOk},
        {"sister product letters",
         [](Bytes& f) {
             const std::string letters = "WLS470F\xFF\xFF\xFF";
             std::ranges::copy(letters, f.begin());
         },
         CDataFile::kResultOk},
        {"bad magic", [](Bytes& f) { f[0] = 'X'; }, CDataFile::kResultNotDataFile},
        {"product letters of a source file but type S", [](Bytes& f) { f[32] = 'S'; },
         CDataFile::kResultWrongType},
        {"frequency code 9", [](Bytes& f) { f[kHeaderModelInfo + 11] = 0x09; },
         CDataFile::kResultWrongModel},
        {"unknown type code", [](Bytes& f) { f[kHeaderModelInfo] = 'Q'; },
         CDataFile::kResultWrongModel},
        {"flag bit 4 clear", [](Bytes& f) { f[kHeaderModelInfo + 14] &= 0xEF; },
         CDataFile::kResultFlag4Clear},
        {"option word set", [](Bytes& f) { f[kHeaderModelInfo + 12] = 0x00; },
         CDataFile::kResultOptionWordSet},
        {"header cut short", [](Bytes& f) { f.resize(40); }, CDataFile::kResultFileError},
        {"cut inside the main image", [](Bytes& f) { f.resize(kKeyOffset + 1000); },
         CDataFile::kResultFileError},
        {"cut before the key byte", [](Bytes& f) { f.resize(kKeyOffset); },
         CDataFile::kResultFileError},
        {"cut inside the common area", [](Bytes& f) { f.resize(kCommonInFile + 10); },
         CDataFile::kResultFileError},
        {"cut inside the option summary", [](Bytes& f) { f.resize(kFileSize - 1); },
         CDataFile::kResultFileError},
        {"image model information of another model",
         [](Bytes& f) { f[kKeyOffset + 1 + kImageModelInfo + 11 - 50] ^= 0x01; },
         CDataFile::kResultWrongModel},
    };
    // Key 0 leaves the areas plain and 0xA5 scrambles them; the result codes must not depend on
    // which it is.
    for (const std::uint8_t key : {std::uint8_t{0}, std::uint8_t{0xA5}}) {
        for (const Case& c : cases) {
            // Made anew for each case, so that no change carries over to the next.
            Bytes file = HandMadeFile(key);
            c.change(file);
            EXPECT_EQ(Read(WriteBytes(QStringLiteral("case.dat"), file)), c.code)
                << c.what << ", key " << int{key};
        }
    }
    // A file that is not there gives the same code as one cut short.
    EXPECT_EQ(Read(PathOf("missing.dat")), CDataFile::kResultFileError);
}

TEST_F(DataFileFormat, RefusedMagicHandsBackTheFirstBytes) {
    Bytes file = HandMadeFile(0);
    // Differs from the accepted sister product only in byte 6, where the F is 0xFF, so the whole
    // field has to match and not just its start.
    const std::string letters = "WLS470\xFF\xFF\xFF\xFF";
    std::ranges::copy(letters, file.begin());
    CDataFile::ProductField header{};
    ASSERT_EQ(Read(WriteBytes(QStringLiteral("other.dat"), file), &header),
              CDataFile::kResultNotDataFile);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
}

TEST_F(DataFileFormat, UnusedAreasOfThisModelStayAsTheyWere) {
    SavedFile();
    CMemory::ImageAreas& read = CMemory::Instance().AsRead();
    // Two different bytes, so that a mix-up of the two areas would show as well.
    read.extra.fill(0x5A);
    read.extraTail.fill(0x6B);
    ASSERT_EQ(Read(PathOf("saved.dat")), CDataFile::kResultOk);
    EXPECT_TRUE(std::ranges::all_of(read.extra, [](std::uint8_t b) { return b == 0x5A; }));
    EXPECT_TRUE(std::ranges::all_of(read.extraTail, [](std::uint8_t b) { return b == 0x6B; }));
}

// ---- The password of a data file.

class DataFilePasswordOnOpen : public DataFileTest {
protected:
    // The base SetUp comes first: it fills the image and sets the data folder that the protected
    // save needs. The file stays on disk as saved.dat for the tests to open, and file_ keeps its
    // bytes.
    void SetUp() override {
        DataFileTest::SetUp();
        file_ = SavedProtectedFile(QStringLiteral("saved.dat"), "12");
    }

    Bytes file_;
};

TEST_F(DataFilePasswordOnOpen, ProtectedFileCarriesTheScrambledPassword) {
    // A scrambled first byte of 0xFF would read as no password.
    EXPECT_NE(file_[33], 0xFF);
    EXPECT_NE(std::string(file_.begin() + 33, file_.begin() + 35), "12");
    CDataFile::Header header{};
    std::copy_n(file_.begin(), header.size(), header.begin());
    CDataFile::PasswordField plain{};
    CDataFile::UnscramblePassword(plain, header, CDataFile::kPasswordOffset);
    // A password shorter than six characters is padded with 0xFF.
    EXPECT_EQ(plain, (CDataFile::PasswordField{'1', '2', 0xFF, 0xFF, 0xFF, 0xFF}));
    // Without the flag nothing is written there.
    const Bytes plainFile = SavedFile(QStringLiteral("plain.dat"));
    EXPECT_TRUE(std::all_of(plainFile.begin() + 33, plainFile.begin() + 39,
                            [](std::uint8_t b) { return b == 0xFF; }));
}

TEST_F(DataFilePasswordOnOpen, TheAnswersDecideTheResult) {
    struct Case {
        std::vector<std::string> entries;
        int code;
        int wrongBoxes;
    };
    // Three wrong entries end the attempt with the file error, while the right one may still come
    // third. 012 is wrong for 12, so passwords are compared as text and a leading zero counts.
    const std::vector<Case> cases{
        {{"12"}, CDataFile::kResultOk, 0},
        {{"012", "1", "12"}, CDataFile::kResultOk, 2},
        {{"012", "120", "21"}, CDataFile::kResultFileError, 3},
    };
    for (const Case& c : cases) {
        // Taken before each case, since only the boxes added by this read are of interest.
        const int boxesBefore = test_objects::WrongFilePasswordBoxes();
        test_objects::AnswerFilePassword(c.entries);
        EXPECT_EQ(Read(PathOf("saved.dat")), c.code) << c.entries.size();
        EXPECT_EQ(test_objects::WrongFilePasswordBoxes() - boxesBefore, c.wrongBoxes);
    }
    // No handler: the dialog is cancelled, silently.
    EXPECT_EQ(Read(PathOf("saved.dat")), CDataFile::kResultPasswordCancelled);
}

// The header bytes of passwords as this program writes them. Files saved with a password must
// open with it in every later version, so the scramble may never change: a round trip would not
// notice. Together the rows use every digit's letter and every byte of the pattern.
struct PinnedPassword {
    const char* password;
    std::array<std::uint8_t, CDataFile::kPasswordSize> field;
};
constexpr std::array kPinnedPasswords{
    PinnedPassword{"012345", {0x10, 0x62, 0x2F, 0x79, 0x0A, 0x4C}},
    PinnedPassword{"6789", {0x1C, 0x64, 0x27, 0x69, 0xB8, 0xE7}},
    PinnedPassword{"12", {0x0B, 0x70, 0x93, 0xDE, 0xB8, 0xE7}},
};

TEST_F(DataFilePasswordOnOpen, PasswordFieldHasItsExactBytesWrittenAndRead) {
    for (const PinnedPassword& pinned : kPinnedPasswords) {
        SCOPED_TRACE(pinned.password);
        // Writing and reading are checked apart, so an equal change to both sides of the scramble
        // would still be noticed.
        const Bytes written = SavedProtectedFile(QStringLiteral("pinned.dat"), pinned.password);
        EXPECT_TRUE(std::equal(pinned.field.begin(), pinned.field.end(),
                               written.begin() + CDataFile::kPasswordOffset));

        Bytes handMade = HandMadeFile(0x3C);
        // With this field filled in, the reader asks for the password, so the answer has to be
        // ready before the read. The key 0x3C does not touch the field.
        std::ranges::copy(pinned.field, handMade.begin() + CDataFile::kPasswordOffset);
        test_objects::AnswerFilePassword({pinned.password});
        EXPECT_EQ(Read(WriteBytes(QStringLiteral("handmade.dat"), handMade)), CDataFile::kResultOk);
    }
}

}  // namespace
}  // namespace files_test
