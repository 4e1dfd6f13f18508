/*
 * Feeds damaged data files and source files to the readers and to the header preview of the file
 * dialog. One good file of each kind is saved first; each round then damages a copy of both,
 * writes them out and reads them. Few results can be foretold for such input, so the checks are
 * that a data file that is too short is refused and that the preview lines stay within 32
 * characters. Otherwise a round passes by finishing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "DataFileFixture.h"
#include "files/dialogs/CustomFileDlg.h"
#include "files/DataFile.h"
#include "files/Merge.h"

namespace files_test {
namespace {

constexpr int kIterations = 300;
// A fixed seed repeats the same damage on every run with the same standard library, so the
// iteration number in a failure is enough to find it again.
constexpr std::uint32_t kSeed = 20260304;

// Damaged and random files of every kind: no read may crash, read outside its buffers or
// report success for a file that does not fit.
class DataFileFuzz : public DataFileTest {
protected:
    // A source file with the preset zone of a new data set in its first slot.
    static void SetUpSourceFile() {
        // The zone number goes in first, as the copy from the image works from what was entered.
        CMerge::Instance().SetZoneNumberText("1", 0, CMerge::kTakeMap);
        CMerge::Instance().CopyFromImage();
        QString error;
        CDataFile::Instance().WriteSourceFile(PathOf("source.sdt"), error);
    }
};

// Picks one of four kinds of damage with equal chance. The generator comes by reference so that
// each call moves it on. The base must not be empty: size() - 1 would wrap to a huge index in the
// second kind.
Bytes Mutated(const Bytes& base, std::mt19937& random) {
    Bytes file = base;
    std::uniform_int_distribution<int> kindOf(0, 3);
    switch (kindOf(random)) {
        case 0: {  // cut anywhere
            // Both ends count, so the result can be an empty file or the whole one.
            std::uniform_int_distribution<std::size_t> length(0, file.size());
            file.resize(length(random));
            break;
        }
        case 1: {  // a few bytes changed, the header's included
            std::uniform_int_distribution<std::size_t> at(0, file.size() - 1);
            std::uniform_int_distribution<int> count(1, 8);
            std::uniform_int_distribution<int> byte(0, 255);
            for (int n = count(random); n > 0; --n) {
                file[at(random)] = static_cast<std::uint8_t>(byte(random));
            }
            break;
        }
        case 2: {  // random bytes behind a good header
            // May end up to 100 bytes beyond the good length, which tries the readers on files
            // that are too long as well.
            std::uniform_int_distribution<std::size_t> length(64, base.size() + 100);
            std::uniform_int_distribution<int> byte(0, 255);
            file.resize(length(random));
            for (std::size_t i = 64; i < file.size(); ++i) {
                file[i] = static_cast<std::uint8_t>(byte(random));
            }
            break;
        }
        default: {  // nothing but noise
            std::uniform_int_distribution<std::size_t> length(0, 2048);
            std::uniform_int_distribution<int> byte(0, 255);
            file.assign(length(random), 0);
            for (std::uint8_t& b : file) {
                b = static_cast<std::uint8_t>(byte(random));
            }
            break;
        }
    }
    return file;
}

TEST_F(DataFileFuzz, DamagedFilesNeverCrashTheReaders) {
    const Bytes dataFile = SavedFile();
    SetUpSourceFile();
    const Bytes sourceFile = ReadBytes(PathOf("source.sdt"));
    // SetUpSourceFile() ignores the result of the write, so a failed one shows up here.
    ASSERT_FALSE(sourceFile.empty());

    std::mt19937 random(kSeed);
    for (int i = 0; i < kIterations; ++i) {
        const Bytes data = Mutated(dataFile, random);
        const QString dataPath = WriteBytes(QStringLiteral("fuzz.dat"), data);
        CDataFile::ProductField header{};
        const int code = CDataFile::Instance().ReadDataFile(dataPath, header);
        // 72769 is the full length of a data file. Longer or equal ones may still be accepted, so
        // nothing is asked of them.
        if (data.size() < 72769) {
            EXPECT_NE(code, CDataFile::kResultOk) << "iteration " << i;
        }
        std::string line1;
        std::string line2;
        CCustomFileDlg::ReadHeaderPreview(dataPath, line1, line2);
        EXPECT_LE(line1.size(), 32u);
        EXPECT_LE(line2.size(), 32u);

        const Bytes source = Mutated(sourceFile, random);
        CDataFile::Instance().ReadSourceFile(WriteBytes(QStringLiteral("fuzz.sdt"), source),
                                             header);
    }
}

}  // namespace
}  // namespace files_test
