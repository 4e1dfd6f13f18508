/*
 * Copies the display texts of a chosen data file into the running image. ImportDisplayTexts leads:
 * ChooseFile fills path_, ReadDisplayTexts checks the file and reads it into local buffers, and
 * ShowResult turns a failure code into a message. The image changes only after the read has
 * returned kOk, so a refused file leaves it as it was. For kNotOurFile, ShowResult relies on the
 * letters that ReadDisplayTexts has just kept in foreignHead_.
 */
#include "rules/features/DispCustomDataFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "files/DataFile.h"
#include "files/RegularFileReader.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"
#include "rules/features/DispCustomImportFolder.h"

namespace {

// Where the file keeps what the import reads: the image's header area (image 0x1C0-0x1FF) and the
// display-text block (image 0xDB0-0x2DAF), each byte scrambled with the body's key byte.
constexpr std::size_t kImageHeaderOffset = 0x1C0;
// The file body holds the image from kMainImageHeadSize on, so that size is taken off the image
// offset. Both positions end up 65 above their image offsets: 448 + 65 = 513 and 3504 + 65 = 3569.
constexpr std::size_t kImageHeaderFilePosition = CDataFile::kMainImageBodyOffset +
                                                 kImageHeaderOffset -
                                                 CDataFile::kMainImageHeadSize;
constexpr std::size_t kBlockFilePosition = CDataFile::kMainImageBodyOffset +
                                           CMemory::kDisplayCustomBlockOffset -
                                           CDataFile::kMainImageHeadSize;
// Stops the build if a changed layout constant would move either position.
static_assert(kImageHeaderFilePosition == 513 && kBlockFilePosition == 3569);

constexpr int kReadFailedText = 10026001;
constexpr int kSisterProductText = 10026061;
constexpr int kNotOurFileText = 10026062;
constexpr int kWrongModelText = 10026014;
constexpr int kDataFileFilterText = 10007001;
constexpr std::string_view kSisterProductTag = "WLS";

// A short read counts as a failure too, and the buffer may then be partly filled.
bool ReadAt(QFile& file, std::size_t position, std::span<std::uint8_t> buffer) {
    if (!file.seek(static_cast<qint64>(position))) {
        return false;
    }
    const qint64 read =
        file.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
    return read == static_cast<qint64>(buffer.size());
}

}  // namespace

CDispCustomDataFile::CDispCustomDataFile() {
    CDispCustomImportFolder& folder = CDispCustomImportFolder::Instance();
    // A folder left by an earlier import is kept; only an empty one gets the default.
    if (folder.Folder().isEmpty()) {
        folder.SetFolder(CDataFile::Instance().Names().DataFolder());
    }
}

int CDispCustomDataFile::ImportDisplayTexts(QWidget* owner,
                                            std::span<std::uint8_t, kHeaderSize> headerOut) {
    // kNotChosen and kCannotRead are both 1, but only the second comes with a message.
    if (ChooseFile(owner) != kOk) {
        return kNotChosen;
    }
    Block block{};
    Header header{};
    const int code = ReadDisplayTexts(path_, block, header);
    if (code != kOk) {
        ShowResult(owner, code);
        return code;
    }
    const std::span<std::uint8_t> image = CMemory::Instance().Sections().DisplayCustomBlock;
    // The smaller size limits the copy, so it cannot run past the image's block.
    std::copy_n(block.begin(), std::min(image.size(), block.size()), image.begin());
    std::ranges::copy(header, headerOut.begin());
    // TruncateToFolder changes its argument, so it works on a copy and path_ stays whole. The
    // folder is remembered only after a successful import.
    QString folder = path_;
    CDataFile::TruncateToFolder(folder);
    CDispCustomImportFolder::Instance().SetFolder(folder);
    return kOk;
}

int CDispCustomDataFile::ChooseFile(QWidget* owner) {
    const QString filter =
        CLanguage::Instance().GetUiText(kDataFileFilterText) + QStringLiteral(" (*.dat)");
    const QString path = ProcessObjects::Current().FileDialogs().GetOpenFileName(
        owner, QString(), CDispCustomImportFolder::Instance().Folder(), filter);
    if (path.isEmpty()) {
        return kNotChosen;
    }
    path_ = path;
    fileName_ = QFileInfo(path).fileName();
    // path_ and fileName_ already hold the choice, even when the extension is refused here.
    return CDataFile::HasDatExtension(path) ? kOk : kNotChosen;
}

int CDispCustomDataFile::ReadDisplayTexts(const QString& path, Block& block, Header& header) {
    // Only an ordinary file is read: a named pipe would hold the program until another program
    // writes into it.
    CRegularFileReader reader(path);
    if (!reader.Open()) {
        return kCannotRead;
    }
    QFile& file = reader.Device();
    CDataFile::Header head{};
    if (!ReadAt(file, 0, head)) {
        return kCannotRead;
    }
    // The product letters are tested first, since the later head fields mean something only in a
    // file of this program.
    if (!std::equal(CDataFile::kProductLetters.begin(), CDataFile::kProductLetters.end(),
                    head.begin())) {
        // Kept for ShowResult, which quotes these letters in its message.
        std::copy_n(head.begin(), foreignHead_.size(), foreignHead_.begin());
        return kNotOurFile;
    }
    if (head[CDataFile::kFileTypeOffset] != static_cast<std::uint8_t>(CDataFile::kDataFileType)) {
        return kNotDataFile;
    }
    const CRadioModel::ModelInfoRecord modelInfo =
        std::span(head).subspan<CDataFile::kModelInfoOffset, CRadioModel::kModelInfoSize>();
    const CRadioModel& model = CRadioModel::Instance();
    if (!model.IsSupportedModel(modelInfo) || !model.IsSupportedFrequencyCode(modelInfo)) {
        return kWrongModel;
    }
    std::array<std::uint8_t, 1> key{};
    if (!ReadAt(file, CDataFile::kKeyByteOffset, key) ||
        !ReadAt(file, kImageHeaderFilePosition, header) ||
        !ReadAt(file, kBlockFilePosition, block)) {
        return kCannotRead;
    }
    // Both buffers were scrambled with the same key byte, so they are unusable until this step;
    // the head was compared as read.
    CCommon::XorBuffer(header, key[0]);
    CCommon::XorBuffer(block, key[0]);
    return kOk;
}

void CDispCustomDataFile::ShowResult(QWidget* owner, int code) const {
    CMessage& message = CMessage::Instance();
    const CLanguage& language = CLanguage::Instance();
    const std::string fileName = Cp932::FromUnicode(fileName_);
    switch (code) {
        case kCannotRead:
            message.ShowErrorId(owner, kReadFailedText);
            return;
        case kNotOurFile: {
            // The head's letters end at its first 0x00 or 0xFF.
            std::string letters;
            // If none of the ten bytes is 0x00 or 0xFF, all ten become the letters.
            for (const std::uint8_t byte : foreignHead_) {
                if (byte == 0 || byte == 0xFF) {
                    break;
                }
                letters.push_back(static_cast<char>(byte));
            }
            if (letters.find(kSisterProductTag) != std::string::npos) {
                message.ShowErrorText(owner,
                                      CDataFile::FormatText(language.GetText(kSisterProductText),
                                                            {fileName, letters}));
            } else {
                message.ShowErrorText(
                    owner, CDataFile::FormatText(language.GetText(kNotOurFileText), {fileName}));
            }
            return;
        }
        // A wrong file type and a wrong model share one message; only the returned code tells them
        // apart.
        case kWrongModel:
        case kNotDataFile:
            message.ShowErrorId(owner, kWrongModelText);
            return;
        default:
            return;
    }
}
