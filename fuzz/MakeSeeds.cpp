// Writes the seed corpus of the fuzz targets into the folder given: one valid file of each kind,
// made by the program's own writers from a new data set (the display bitmap, which the program
// only reads, is put together here from the format the reader accepts; the language file is the
// one the program ships). Each file goes into the sub-folder named after its target.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Language.h"
#include "files/BitmapDataFile.h"
#include "files/DataFile.h"
#include "files/ExportData.h"
#include "files/Merge.h"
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
    const QLineEdit firstZone(QStringLiteral("1"));
    CMerge::Instance().SetZoneNumberFromEdit(firstZone, 0, CMerge::kTakeMap);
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

    const QString language = SeedPath(folder, "LanguageFile", "ztr5k.lng");
    QFile::remove(language);
    ok = Report(QFile::copy(CLanguage::Instance().FilePath(), language), language) && ok;
    fuzz_support::Stop();
    return ok ? 0 : 1;
}
