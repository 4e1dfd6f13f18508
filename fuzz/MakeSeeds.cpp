// Writes the seed corpus of the fuzz targets into the folder given: one valid file of each kind,
// made by the program's own writers from a new data set (the display bitmap, which the program
// only reads, is put together here from the format the reader accepts; the language file is the
// one the program ships). Each file goes into the sub-folder named after its target.
#include <QDir>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "FuzzSupport.h"
#include "core/Language.h"
#include "files/BitmapDataFile.h"
#include "files/DataFile.h"
#include "files/ExportData.h"
#include "files/Merge.h"
#include "fivetone/Compile.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "platform/ByteOrder.h"
#include "platform/ProcessObjects.h"

namespace {

// A 96 x 33 one-bit bitmap: file head, info head, a black and white palette, and rows whose
// pixels draw a diagonal pattern.
std::array<std::uint8_t, CBitmapDataFile::kHeaderSize + CBitmapDataFile::kBitsSize>
DisplayBitmap() {
    constexpr std::uint32_t kFileSize = CBitmapDataFile::kHeaderSize + CBitmapDataFile::kBitsSize;
    constexpr std::uint32_t kInfoHeadSize = 40;
    constexpr std::uint32_t kWidth = 96;
    constexpr std::uint32_t kHeight = 33;
    constexpr std::uint16_t kPlanes = 1;
    constexpr std::uint16_t kBitsPerPixel = 1;
    constexpr std::uint32_t kWhite = 0x00FFFFFF;
    std::array<std::uint8_t, kFileSize> file{};
    file[0] = 'B';
    file[1] = 'M';
    byteorder::WriteLe32(file, 2, kFileSize);
    byteorder::WriteLe32(file, 10, CBitmapDataFile::kHeaderSize);
    byteorder::WriteLe32(file, 14, kInfoHeadSize);
    byteorder::WriteLe32(file, 18, kWidth);
    byteorder::WriteLe32(file, 22, kHeight);
    byteorder::WriteLe16(file, 26, kPlanes);
    byteorder::WriteLe16(file, 28, kBitsPerPixel);
    byteorder::WriteLe32(file, 34, CBitmapDataFile::kBitsSize);
    byteorder::WriteLe32(file, 58, kWhite);
    for (std::size_t index = 0; index < CBitmapDataFile::kBitsSize; ++index) {
        file[CBitmapDataFile::kHeaderSize + index] = static_cast<std::uint8_t>(0x81U >> (index % 8));
    }
    return file;
}

QString SeedPath(const QString& folder, const QString& target, const QString& name) {
    QDir(folder).mkpath(target);
    return QDir(QDir(folder).filePath(target)).filePath(name);
}

bool Report(bool written, const QString& path) {
    if (!written) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
    return written;
}

bool WriteSeed(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    return Report(file.open(QIODevice::WriteOnly) &&
                      file.write(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()),
                  path);
}

// Each seed: the list (0 encode, 1 decode), a format code, then the start of the format area
// with format 0 of each list named "NAME".
bool WriteFormatCodeSeeds(const QString& folder) {
    using Transceiver::Fivetone::CCompile;
    const struct {
        int list;
        const char* text;
    } formats[] = {
        {0, "ALERT 3 SEND #12^K34 PAUSE 100 TONE 1500.5 RXF 450.0125 SCR D754I ENC NAME"},
        {0, "TEXT 'HELLO' TSET ZVEI2 SELCH UP IDLON 5 NAME RACK 100 NAME DEL 7000"},
        {1, "CMP #1*^TONE SSTO 12 34 DECAT 50 NAME SELTXT 'ABC' ERASE 2554 ALERTG 8"},
    };
    std::vector<std::uint8_t> area(fivetone_layout::kFormatListSize * 2, CMemory::kEmptyByte);
    for (const int list : {fivetone_layout::kEncodeList, fivetone_layout::kDecodeList}) {
        const auto record = fivetone_layout::FormatRecord(area, 0, list);
        std::fill_n(record.begin(), fivetone_layout::kFormatNameSize, std::uint8_t{0});
        std::copy_n("NAME", 4, record.begin());
        record[fivetone_layout::kFormatCodeOffset] = 0x00;
    }
    CMemory::Instance().Sections().FivetoneFormatBlock = area;
    CCompile compile(false);
    bool ok = true;
    int number = 0;
    for (const auto& format : formats) {
        CCompile::Code code{};
        long position = 0;
        if (compile.CompileText(format.text, format.list, code, position) != CCompile::kOk) {
            std::fprintf(stderr, "seed format does not compile: %s\n", format.text);
            ok = false;
            continue;
        }
        std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(format.list)};
        seed.insert(seed.end(), code.begin(), code.end());
        seed.insert(seed.end(), area.begin(), area.begin() + 2 * fivetone_layout::kFormatRecordSize);
        const QString name = QStringLiteral("format%1.bin").arg(++number);
        ok = WriteSeed(SeedPath(folder, "FormatCode", name), seed) && ok;
    }
    CMemory::Instance().Sections().FivetoneFormatBlock = {};
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    fuzz_support::Start(argc, argv);
    QString error;
    bool ok = true;

    const QString data = SeedPath(folder, "DataFile", "new.dat");
    ok = Report(CDataFile::Instance().WriteDataFile(data, error) == CDataFile::kResultOk, data) && ok;

    // A source file with the preset zone of the new data set in its first slot.
    CMerge::Instance().SetZoneNumberText("1", 0, CMerge::kTakeMap);
    CMerge::Instance().CopyFromImage();
    const QString source = SeedPath(folder, "SourceFile", "new.sdt");
    ok = Report(CDataFile::Instance().WriteSourceFile(source, error) == CDataFile::kResultOk,
                source) && ok;

    const QString exported = SeedPath(folder, "TextImport", "new.itm");
    ok = Report(CExportData::Instance().WriteExportFile(exported, error) == CExportData::kResultOk,
                exported) && ok;

    const QString bitmap = SeedPath(folder, "StartupBitmap", "sample.bmp");
    QFile bitmapFile(bitmap);
    const auto bitmapBytes = DisplayBitmap();
    ok = Report(bitmapFile.open(QIODevice::WriteOnly) &&
                    bitmapFile.write(reinterpret_cast<const char*>(bitmapBytes.data()),
                                     static_cast<qint64>(bitmapBytes.size())) ==
                        static_cast<qint64>(bitmapBytes.size()),
                bitmap) && ok;

    // Format codes made by the compiler, with a named encode and decode format to refer to.
    ok = WriteFormatCodeSeeds(folder) && ok;

    const QString language = SeedPath(folder, "LanguageFile", "ztr5k.lng");
    QFile::remove(language);
    ok = Report(QFile::copy(CLanguage::Instance().FilePath(), language), language) && ok;
    fuzz_support::Stop();
    return ok ? 0 : 1;
}
