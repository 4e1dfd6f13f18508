#include "files/DataFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "core/ProductName.h"
#include "core/SharedTextNumbers.h"
#include "files/DataFileNames.h"
#include "files/DataFilePassword.h"
#include "files/FileBytes.h"
#include "files/Merge.h"
#include "files/RegularFileReader.h"
#include "files/SafeSaveFile.h"
#include "model/Memory.h"
#include "model/RadioModel.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"

namespace {

using filebytes::ReadExactly;
using filebytes::WriteAll;

// ---- The header.

constexpr const auto& kProductField = CDataFile::kProductLetters;
// Data files of the sister product are read as well (never source files).
constexpr std::array<std::uint8_t, CDataFile::kProductFieldSize> kSisterProductField{
    'W', 'L', 'S', '4', '7', '0', 'F', 0xFF, 0xFF, 0xFF};
constexpr std::string_view kSisterProductTag = "WLS";
constexpr std::array<std::uint8_t, 5> kSoftwareVersion{'V', '1', '.', '3', '0'};

// ---- The body of a data file.

constexpr std::size_t kMainImageTailSize = CMemory::kMainImageSize - CDataFile::kMainImageHeadSize;
// The radio's own message lines in the common area: set aside while writing; the part that the
// file never carries is written empty.
constexpr std::size_t kRadioMessageOffset = 0x1200;
constexpr std::size_t kRadioMessageSize = 0x50;
constexpr std::size_t kUnfiledCommonOffset = CMemory::kRadioPasswordRecordOffset;
constexpr std::size_t kUnfiledCommonSize = CMemory::kRadioPasswordRecordSize;

// The key byte when the local time cannot be had.
constexpr int kNoTimePart = 0xFF;

// ---- Texts.

constexpr int kCannotReadText = 10026001;
constexpr int kSaveQuestionText = 10026010;
constexpr int kOverwriteText = 10026011;
constexpr int kOverwriteNameText = 10026012;
constexpr int kNewDataText = 10026013;
constexpr int kWrongModelText = text_number::kUnsupportedModel;
constexpr int kSisterProductText = 10026061;
constexpr int kNotDataFileText = 10026062;
constexpr int kOptionWordText = 10026103;
constexpr int kFrequencyCodeText = 10026105;
constexpr int kUnloadableZoneText = 10026106;
constexpr int kNewerVersionText = 10026142;
constexpr int kNoMemoryText = 10026008;
constexpr int kFlag4Text = 10026197;
constexpr int kDataFileFilterText = 10007001;
constexpr int kNotSavedText = 10026208;
constexpr int kNotOpenedText = 10026209;
constexpr int kDriveGoneText = 10026220;
constexpr int kDriveGoneQuestionText = 10026221;
constexpr int kRefusedNameText = 10026218;

constexpr const char* kDatExtension = ".dat";
constexpr const char* kSdtExtension = ".sdt";

CDataFileNames& Names() {
    return CDataFileNames::Instance();
}

std::string ToBytes(const QString& text) {
    return Cp932::FromUnicode(text);
}

// The product field of a refused file as text: 0xFF ends it.
std::string ProductFieldText(const CDataFile::ProductField& field) {
    std::string text;
    for (std::uint8_t byte : field) {
        if (byte == 0xFF || byte == 0) {
            break;
        }
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

bool HasProductField(const CDataFile::Header& header,
                     const std::array<std::uint8_t, CDataFile::kProductFieldSize>& field) {
    return std::equal(field.begin(), field.end(), header.begin());
}

CRadioModel::ModelInfoRecord HeaderModelInfo(const CDataFile::Header& header) {
    return CRadioModel::ModelInfoRecord(header.data() + CDataFile::kModelInfoOffset,
                                        CRadioModel::kModelInfoSize);
}

CRadioModel::ModelInfoRecord ImageModelInfo(const CMemory::MainImage& image) {
    return CRadioModel::ModelInfoRecord(image.data() + CMemory::kModelInfoOffset,
                                        CRadioModel::kModelInfoSize);
}

// Writes a copy of the area scrambled with the key; the edit image stays as it is.
template <std::size_t N>
bool WriteScrambled(QIODevice& file, std::span<const std::uint8_t, N> area, std::uint8_t key) {
    std::vector<std::uint8_t> scrambled(area.begin(), area.end());
    CCommon::XorBuffer(scrambled, key);
    return WriteAll(file, scrambled);
}

// Reads an area of the as-read image and unscrambles it; false when the file ends first.
bool ReadScrambled(QIODevice& file, std::span<std::uint8_t> area, std::uint8_t key) {
    if (!ReadExactly(file, area)) {
        return false;
    }
    CCommon::XorBuffer(area, key);
    return true;
}

CDataFile::Header BuildHeader(char typeLetter) {
    CDataFile::Header header{};
    header.fill(CMemory::kEmptyByte);
    std::ranges::copy(kProductField, header.begin());
    std::ranges::copy(kSoftwareVersion, header.begin() + CDataFile::kVersionOffset);
    std::ranges::copy(CMemory::Instance().ModelInfoBytes(),
                      header.begin() + CDataFile::kModelInfoOffset);
    header[CDataFile::kFileTypeOffset] = static_cast<std::uint8_t>(typeLetter);
    return header;
}

// The program's own data-file password when its setting is on; else the password of the file
// the data was opened from, so that saving never drops a protection the file had.
void AddPassword(CDataFile::Header& header) {
    const CDataFilePassword& password = Names().PasswordSettings();
    if (!password.IsDataFileProtected()) {
        std::ranges::copy(Names().DataFilePassword(), header.begin() + CDataFile::kPasswordOffset);
        return;
    }
    const CDataFilePassword::Field plain = CDataFilePassword::PlainField(password.GetPassword());
    std::ranges::copy(plain, header.begin() + CDataFile::kPasswordOffset);
    CDataFile::PasswordField scrambled{};
    CDataFile::ScramblePassword(scrambled, header, CDataFile::kPasswordOffset);
    std::ranges::copy(scrambled, header.begin() + CDataFile::kPasswordOffset);
}

bool HasPassword(const CDataFile::Header& header) {
    return header[CDataFile::kPasswordOffset] != CDataFilePassword::kUnusedPosition;
}

// The header's password field as the file holds it; a file without a password has none.
CDataFile::PasswordField PasswordFieldOf(const CDataFile::Header& header) {
    if (!HasPassword(header)) {
        return CDataFileNames::kNoFilePassword;
    }
    CDataFile::PasswordField field{};
    std::copy_n(header.begin() + CDataFile::kPasswordOffset, CDataFile::kPasswordSize,
                field.begin());
    return field;
}

// Sets the radio's message lines aside for the write and puts them back however it ends.
class RadioMessageGuard {
public:
    RadioMessageGuard() : common_(CMemory::Instance().Edit().common) {
        std::copy_n(common_.begin() + kRadioMessageOffset, kRadioMessageSize, saved_.begin());
        std::fill_n(common_.begin() + kUnfiledCommonOffset, kUnfiledCommonSize,
                    CMemory::kEmptyByte);
    }
    ~RadioMessageGuard() { std::ranges::copy(saved_, common_.begin() + kRadioMessageOffset); }
    RadioMessageGuard(const RadioMessageGuard&) = delete;
    RadioMessageGuard& operator=(const RadioMessageGuard&) = delete;

private:
    CMemory::CommonArea& common_;
    std::array<std::uint8_t, kRadioMessageSize> saved_{};
};

bool WriteDataBody(QIODevice& file, std::uint8_t key) {
    const CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    const std::span<const std::uint8_t> main(edit.main);
    const std::array<std::uint8_t, 1> keyByte{key};
    bool ok = WriteScrambled(file, main.first<CDataFile::kMainImageHeadSize>(), key) &&
              WriteAll(file, keyByte) &&
              WriteScrambled(file, main.last<kMainImageTailSize>(), key) &&
              WriteScrambled(file, std::span(edit.common), key) &&
              WriteScrambled(file, std::span(edit.radioReadOnly), key) &&
              WriteScrambled(file, std::span(edit.channelSide), key);
    const CRadioModel& model = CRadioModel::Instance();
    if (ok && model.HasOptionSummaryArea()) {
        ok = WriteScrambled(file, std::span(edit.optionSummary), key);
    }
    if (ok && model.HasExtraAreas()) {
        ok = WriteScrambled(file, std::span(edit.extra), key) && WriteAll(file, edit.extraTail);
    }
    return ok;
}

// The header checks every data file must pass, in the order the codes are given.
int CheckDataHeader(const CDataFile::Header& header) {
    if (!HasProductField(header, kProductField) && !HasProductField(header, kSisterProductField)) {
        return CDataFile::kResultNotDataFile;
    }
    if (header[CDataFile::kFileTypeOffset] != CDataFile::kDataFileType) {
        return CDataFile::kResultWrongType;
    }
    const CRadioModel& model = CRadioModel::Instance();
    const CRadioModel::ModelInfoRecord info = HeaderModelInfo(header);
    if (!model.IsSupportedModel(info) || !model.IsSupportedFrequencyCode(info)) {
        return CDataFile::kResultWrongModel;
    }
    if (model.IsInfoFlag4Clear(info)) {
        return CDataFile::kResultFlag4Clear;
    }
    if (!CRadioModel::IsOptionWordEmpty(info)) {
        return CDataFile::kResultOptionWordSet;
    }
    return CDataFile::kResultOk;
}

int AskFilePassword(const CDataFile::Header& header,
                    const CDataFile::PasswordPrompt& passwordPrompt) {
    if (!HasPassword(header)) {
        return CDataFile::kResultOk;
    }
    if (!passwordPrompt) {
        return CDataFile::kResultPasswordCancelled;
    }
    CDataFile::PasswordField plain{};
    CDataFile::UnscramblePassword(plain, header, CDataFile::kPasswordOffset);
    return passwordPrompt(plain);
}

int ReadDataBody(QIODevice& file, const CDataFile::Header& header) {
    CMemory::ImageAreas& read = CMemory::Instance().AsRead();
    const std::span<std::uint8_t> main(read.main);
    std::array<std::uint8_t, 1> keyByte{};
    // A file that ends inside the image is refused rather than loaded half-filled.
    if (!ReadExactly(file, main.first<CDataFile::kMainImageHeadSize>()) ||
        !ReadExactly(file, keyByte) || !ReadExactly(file, main.last<kMainImageTailSize>())) {
        return CDataFile::kResultFileError;
    }
    const std::uint8_t key = keyByte[0];
    CCommon::XorBuffer(main, key);
    if (!ReadScrambled(file, read.common, key) || !ReadScrambled(file, read.radioReadOnly, key) ||
        !ReadScrambled(file, read.channelSide, key)) {
        return CDataFile::kResultFileError;
    }
    // The option summary is rebuilt before every write: the file's copy is skipped, never taken.
    read.optionSummary.fill(CMemory::kEmptyByte);
    if (CRadioModel::Instance().IsFirstModelInfo(HeaderModelInfo(header))) {
        if (!ReadExactly(file, read.optionSummary)) {
            return CDataFile::kResultFileError;
        }
        read.optionSummary.fill(CMemory::kEmptyByte);
    }
    // The areas kept only in files come only in other models' files; without them the as-read
    // copies stay as they were.
    if (ReadExactly(file, read.extra)) {
        CCommon::XorBuffer(read.extra, key);
    }
    file.read(reinterpret_cast<char*>(read.extraTail.data()),
              static_cast<qint64>(read.extraTail.size()));
    // The image's own model information must be one this program serves as well; otherwise the
    // load is refused here, before the file's name becomes the current one.
    if (!CRadioModel::Instance().IsSupportedModelInfo(ImageModelInfo(read.main))) {
        read.main.fill(CMemory::kEmptyByte);
        return CDataFile::kResultWrongModel;
    }
    return CDataFile::kResultOk;
}

// Runs a reader on the file at the path; a file that does not open, or is no ordinary file, is a
// file error, and the reason is left in errorText.
template <class Reader>
int ReadFromFile(const QString& path, QString& errorText, Reader read) {
    errorText.clear();
    CRegularFileReader file(path);
    if (!file.Open()) {
        errorText = file.ErrorString();
        return CDataFile::kResultFileError;
    }
    return read(file.Device());
}

// Runs a reader on a file's bytes already in memory, as it would run on the file.
template <class Reader>
int ReadFromBytes(std::span<const std::uint8_t> bytes, Reader read) {
    QByteArray content = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<qsizetype>(bytes.size()));
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    return read(device);
}

// A failed save or open names the file and what became of the data before the system's reason:
// the system's text alone ("Permission denied") leaves the user guessing which file it meant and
// whether anything was lost.
void ShowFileError(QWidget* window, int textNumber, const QString& path, const QString& errorText) {
    const std::string lead = FillText(CLanguage::Instance().GetText(textNumber),
                                      {ToBytes(QDir::toNativeSeparators(path))});
    CMessage::Instance().ShowErrorText(window, lead + "\n\n" + ToBytes(errorText));
}

// The data folder, or the file last opened from it or saved into it, is not as it was then: its
// drive may be gone or another in its place, or another program may have changed the file. All
// the program knows is that it differs, and the box says no more; the user chooses between
// Save As (Yes), the folder as it is now (No) and nothing (Cancel).
int AskWhereToSaveWithTheDriveGone(QWidget* window, const QString& path) {
    const CLanguage& language = CLanguage::Instance();
    const std::string text =
        FillText(language.GetText(kDriveGoneText), {ToBytes(QDir::toNativeSeparators(path))}) +
        "\n\n" + language.GetText(kDriveGoneQuestionText);
    return CMessage::Instance().Show(window, text,
                                     language.GetText(CMessage::kWarningQuestionCaption),
                                     msgbox::kYesNoCancel | msgbox::kIconWarning);
}

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

QString FolderOf(const QString& path) {
    QString folder = path;
    CDataFile::TruncateToFolder(folder);
    return folder;
}

// The chosen path with the type's extension in place of any other.
QString WithExtension(const QString& path, const QString& extension) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.endsWith(extension, Qt::CaseInsensitive)) {
        return path;
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype nameStart = path.size() - name.size();
    const QString base = dot < 0 ? path : path.left(nameStart + dot);
    return base + extension;
}

}  // namespace

CDataFile& CDataFile::Instance() {
    return ProcessObjects::Current().Get<CDataFile>();
}

// ---- Buffer operations.

void CDataFile::ClearImage() {
    CMemory::ImageAreas& edit = CMemory::Instance().Edit();
    edit.main.fill(CMemory::kEmptyByte);
    edit.common.fill(CMemory::kEmptyByte);
    edit.radioReadOnly.fill(CMemory::kEmptyByte);
    edit.optionSummary.fill(CMemory::kEmptyByte);
    edit.channelSide.fill(CMemory::kEmptyByte);
    edit.extra.fill(CMemory::kEmptyByte);
    edit.extraTail.fill(CMemory::kEmptyByte);
    CopyEditToRead();
}

void CDataFile::CopyEditToRead() {
    CMemory& memory = CMemory::Instance();
    memory.AsRead() = memory.Edit();
}

void CDataFile::CopyReadToEdit() {
    CMemory& memory = CMemory::Instance();
    memory.Edit() = memory.AsRead();
}

void CDataFile::TakeSnapshot() {
    CMemory& memory = CMemory::Instance();
    const CMemory::ImageAreas& edit = memory.Edit();
    CMemory::ImageAreas& snapshot = memory.Snapshot();
    // The option summary is rebuilt before every write and never taken from a file, so the
    // question about unsaved changes leaves it out.
    snapshot.main = edit.main;
    snapshot.common = edit.common;
    snapshot.radioReadOnly = edit.radioReadOnly;
    snapshot.channelSide = edit.channelSide;
    snapshot.extra = edit.extra;
    snapshot.extraTail = edit.extraTail;
}

void CDataFile::InitNewData() {
    CRadioModel::CloseAllViews();
    CMemory& memory = CMemory::Instance();
    std::array<std::uint8_t, CMemory::kModelInfoSize> modelInfo{};
    std::ranges::copy(memory.ModelInfoBytes(), modelInfo.begin());
    ClearImage();
    std::ranges::copy(modelInfo, memory.ModelInfoBytes().begin());

    CRadioModel& model = CRadioModel::Instance();
    model.SetReadPasswordFlag(false);
    model.SetWritePasswordFlag(false);
    memory.InitDefaults(false);
    TakeSnapshot();
    Names().ResetDataFileNames();
    ForgetReadPassword();
}

bool CDataFile::IsModified() {
    CopyEditToRead();
    CMemory& memory = CMemory::Instance();
    const CMemory::ImageAreas& read = memory.AsRead();
    const CMemory::ImageAreas& snapshot = memory.Snapshot();
    // The radio's read-only area and the option summary are not the user's edits.
    return read.main != snapshot.main || read.common != snapshot.common ||
           read.channelSide != snapshot.channelSide || read.extra != snapshot.extra ||
           read.extraTail != snapshot.extraTail;
}

// ---- File commands.

int CDataFile::AskSaveChanges(QWidget* window) {
    if (!IsModified()) {
        return 0;
    }
    const std::string text = CLanguage::Instance().GetText(kSaveQuestionText) + " \"" +
                             ToBytes(Names().DataFileName()) + "\" ?";
    const int answer = CMessage::Instance().Show(window, text, std::string(kProductName),
                                                 msgbox::kYesNoCancel | msgbox::kIconWarning);
    if (answer == msgbox::kIdCancel) {
        return 1;
    }
    if (answer == msgbox::kIdYes) {
        // Unsaved data is never thrown away behind the user's back: when the save was cancelled
        // or failed, the command that asked stops as well.
        return SaveAs(window, kSaveData) == 1 ? 0 : 1;
    }
    return 0;
}

int CDataFile::NewData(QWidget* window) {
    const int answer = CMessage::Instance().Show(
        window, CLanguage::Instance().GetText(kNewDataText),
        CLanguage::Instance().GetText(CMessage::kWarningQuestionCaption),
        msgbox::kOkCancel | msgbox::kIconWarning | msgbox::kDefaultButton2);
    if (answer != msgbox::kIdOk) {
        return kResultPasswordCancelled;
    }
    if (AskSaveChanges(window) != 0) {
        return kResultPasswordCancelled;
    }
    InitNewData();
    return kResultOk;
}

int CDataFile::Open(QWidget* window) {
    if (AskSaveChanges(window) != 0) {
        return kResultFileError;
    }
    const QString filter =
        CLanguage::Instance().GetUiText(kDataFileFilterText) + QStringLiteral(" (*.dat)");
    const QString path = ProcessObjects::Current().FileDialogs().GetOpenFileName(
        window, QString(), Names().DataFolder(), filter);
    if (path.isEmpty()) {
        return kResultFileError;
    }
    ProductField header{};
    int code = kResultRefusedName;
    char typeLetter = kDataFileType;
    // A pipe, a device or a socket is named as such, whatever its name ends in.
    openErrorText_ = CRegularFileReader::RefusalAt(path);
    if (!openErrorText_.isEmpty()) {
        code = kResultFileError;
    } else if (HasDatExtension(path)) {
        code = ReadDataFile(path, header);
    } else if (HasSdtExtension(path) && CRadioModel::Instance().HasSourceFiles()) {
        typeLetter = kSourceFileType;
        code = ReadSourceFile(path, header);
    }
    ReportOpenResult(window, code, typeLetter, FileNameOf(path), path, header);
    return code;
}

int CDataFile::OpenPath(QWidget* window, const QString& path) {
    if (!FileExists(path)) {
        return kResultFileError;
    }
    ProductField header{};
    openErrorText_ = CRegularFileReader::RefusalAt(path);
    int code = kResultFileError;
    if (openErrorText_.isEmpty()) {
        code = HasDatExtension(path) ? ReadDataFile(path, header) : kResultRefusedName;
    }
    ReportOpenResult(window, code, kDataFileType, FileNameOf(path), path, header);
    return code;
}

int CDataFile::Save(QWidget* window) {
    const QString path = PathInFolder(Names().DataFolder(), Names().DataFileName());
    if (folderDrive_.IsOnAnotherDrive(Names().DataFolder())) {
        // No answers for the folder as it is now: the data goes there like any save.
        switch (AskWhereToSaveWithTheDriveGone(window, path)) {
            case msgbox::kIdYes:
                return SaveAs(window, kSaveData);
            case msgbox::kIdNo:
                break;
            default:
                return 0;
        }
    }
    if (FileExists(path) && !ConfirmReplace(window, Names().DataFileName())) {
        return 0;
    }
    SaveToPath(window, path);
    // Whatever became of the save, the folder as it is now is the one the user saves into.
    folderDrive_.Note(Names().DataFolder(), Names().DataFileName());
    return 1;
}

bool CDataFile::ConfirmReplace(QWidget* window, const QString& fileName) {
    const CLanguage& language = CLanguage::Instance();
    const std::string text = language.GetText(kOverwriteText) + "\n\n" +
                             language.GetText(kOverwriteNameText) + " : " + ToBytes(fileName);
    const int answer = CMessage::Instance().Show(
        window, text, language.GetText(CMessage::kWarningQuestionCaption),
        msgbox::kOkCancel | msgbox::kIconWarning | msgbox::kDefaultButton2);
    return answer == msgbox::kIdOk;
}

int CDataFile::SaveAs(QWidget* window, int type) {
    const bool dataFile = type == kSaveData;
    const QString extension = QString::fromLatin1(dataFile ? kDatExtension : kSdtExtension);
    const QString initialName = dataFile ? Names().DataFileName() : Names().SourceFileName();
    const QString filter = CLanguage::Instance().GetUiText(kDataFileFilterText) +
                           QStringLiteral(" (*") + extension + QStringLiteral(")");
    const QString chosen = ProcessObjects::Current().FileDialogs().GetSaveFileName(
        window, QString(), PathInFolder(Names().DataFolder(), initialName), filter,
        extension.mid(1), CLanguage::Instance().GetUiText(text_number::kQuoteInTypedName));
    if (chosen.isEmpty()) {
        return 0;
    }
    // The dialog asked before replacing the file it answered; one that the type's extension
    // makes of another name is asked about here.
    const QString path = WithExtension(chosen, extension);
    if (path != chosen && FileExists(path) && !ConfirmReplace(window, FileNameOf(path))) {
        return 0;
    }
    const bool saved = dataFile ? SaveToPath(window, path) : SaveSourceToPath(window, path);
    if (!saved) {
        return 0;
    }
    if (dataFile) {
        Names().SetDataFileName(FileNameOf(path));
    } else {
        Names().SetSourceFileName(FileNameOf(path));
    }
    TakeFolderOf(path);
    return 1;
}

bool CDataFile::SaveToPath(QWidget* window, const QString& path) {
    QString errorText;
    if (WriteDataFile(path, errorText) != kResultOk) {
        ShowFileError(window, kNotSavedText, path, errorText);
        return false;
    }
    TakeSnapshot();
    return true;
}

bool CDataFile::SaveSourceToPath(QWidget* window, const QString& path) {
    QString errorText;
    switch (WriteSourceFile(path, errorText)) {
        case kResultOk:
            return true;
        case kResultUnloadableZone:
            CMessage::Instance().ShowErrorId(window, kUnloadableZoneText);
            return false;
        case kResultNoMemory:
            CMessage::Instance().ShowErrorId(window, kNoMemoryText);
            return false;
        default:
            ShowFileError(window, kNotSavedText, path, errorText);
            return false;
    }
}

void CDataFile::ReportOpenResult(QWidget* window, int code, char typeLetter,
                                 const QString& fileName, const QString& path,
                                 const ProductField& header) {
    CMessage& message = CMessage::Instance();
    const CLanguage& language = CLanguage::Instance();
    const QString openError = std::exchange(openErrorText_, QString());
    const PasswordField filePassword =
        std::exchange(readPassword_, CDataFileNames::kNoFilePassword);
    switch (code) {
        case kResultOk:
            if (typeLetter == kDataFileType) {
                Names().SetDataFileName(fileName);
                Names().SetDataFilePassword(filePassword);
                CMerge::Instance().Clear();
                Names().ResetSourceFileName();
            } else {
                Names().SetSourceFileName(fileName);
            }
            TakeFolderOf(path);
            return;
        case kResultPasswordCancelled:
            return;
        case kResultNotDataFile: {
            const std::string start = ProductFieldText(header);
            if (start.find(kSisterProductTag) != std::string::npos) {
                message.ShowErrorText(window, FillText(language.GetText(kSisterProductText),
                                                         {ToBytes(fileName), start}));
            } else {
                message.ShowErrorText(
                    window, FillText(language.GetText(kNotDataFileText), {ToBytes(fileName)}));
            }
            return;
        }
        case kResultWrongModel:
        case kResultWrongType:
            message.ShowErrorId(window, kWrongModelText);
            return;
        case kResultRefusedName:
            // Said of the name, as the file may well hold data of this model.
            message.ShowErrorText(
                window, FillText(language.GetText(kRefusedNameText), {ToBytes(fileName)}));
            return;
        case kResultOptionWordSet:
            message.ShowErrorId(window, kOptionWordText);
            return;
        case kResultOtherFrequencyCode:
            message.ShowErrorId(window, kFrequencyCodeText);
            return;
        case kResultUnloadableZone:
            message.ShowErrorId(window, kUnloadableZoneText);
            return;
        case kResultNewerVersion:
            message.ShowErrorId(window, kNewerVersionText);
            return;
        case kResultNoMemory:
            message.ShowErrorId(window, kNoMemoryText);
            return;
        case kResultFlag4Clear:
            message.ShowErrorText(window, WithProductName(language.GetText(kFlag4Text)));
            return;
        default:
            if (!openError.isEmpty()) {
                ShowFileError(window, kNotOpenedText, path, openError);
            } else {
                message.ShowErrorId(window, kCannotReadText);
            }
            return;
    }
}

void CDataFile::TakeFolderOf(const QString& path) {
    const QString folder = FolderOf(path);
    Names().SetDataFolder(folder);
    folderDrive_.Note(folder, FileNameOf(path));
}

// ---- Reading and writing.

int CDataFile::WriteDataFile(const QString& path, QString& errorText) {
    CMemory& memory = CMemory::Instance();
    memory.UpdateEditedMark();
    CSafeSaveFile file(path);
    if (!file.Open()) {
        errorText = file.ErrorString();
        return kResultFileError;
    }
    Header header = BuildHeader(kDataFileType);
    AddPassword(header);
    memory.StampHeader();
    if (CRadioModel::Instance().HasOptionSummaryArea()) {
        memory.BuildOptionSummary();
    }
    const RadioMessageGuard messageGuard;
    const std::uint8_t key = GetKeyByte();
    if (!WriteAll(file.Device(), header) || !WriteDataBody(file.Device(), key) || !file.Commit()) {
        // The old file is still there untouched, or, where it had to be written into, the error
        // text names the complete copy of the new data kept beside it.
        errorText = file.ErrorString();
        file.Cancel();
        return kResultWriteFailed;
    }
    return kResultOk;
}

int CDataFile::ReadDataFile(const QString& path, ProductField& headerOut) {
    return ReadFromFile(path, openErrorText_,
                        [&](QIODevice& file) { return ReadData(file, headerOut); });
}

int CDataFile::ReadDataBytes(std::span<const std::uint8_t> bytes, ProductField& headerOut) {
    return ReadFromBytes(bytes, [&](QIODevice& file) { return ReadData(file, headerOut); });
}

int CDataFile::ReadData(QIODevice& file, ProductField& headerOut) {
    readPassword_ = CDataFileNames::kNoFilePassword;
    Header header{};
    if (!ReadExactly(file, header)) {
        return kResultFileError;
    }
    if (const int code = CheckDataHeader(header); code != kResultOk) {
        if (code == kResultNotDataFile) {
            std::copy_n(header.begin(), kProductFieldSize, headerOut.begin());
        }
        return code;
    }
    if (const int code = AskFilePassword(header, passwordPrompt_); code != kResultOk) {
        return code;
    }
    const int code = ReadDataBody(file, header);
    if (code == kResultOk) {
        readPassword_ = PasswordFieldOf(header);
    }
    return code;
}

int CDataFile::WriteSourceFile(const QString& path, QString& errorText) {
    const CMerge& merge = CMerge::Instance();
    // A source file is read back only with conventional zones in it; one that could not be
    // opened again is not written.
    if (!merge.CanBeReadBack()) {
        return kResultUnloadableZone;
    }
    CSafeSaveFile file(path);
    if (!file.Open()) {
        errorText = file.ErrorString();
        return kResultFileError;
    }
    if (!WriteAll(file.Device(), BuildHeader(kSourceFileType))) {
        errorText = file.ErrorString();
        file.Cancel();
        return kResultWriteFailed;
    }
    if (merge.WriteSection(file.Device()) == 0) {
        file.Cancel();
        return kResultNoMemory;
    }
    if (!file.Commit()) {
        errorText = file.ErrorString();
        return kResultWriteFailed;
    }
    return kResultOk;
}

int CDataFile::ReadSourceFile(const QString& path, ProductField& headerOut) {
    return ReadFromFile(path, openErrorText_,
                        [&](QIODevice& file) { return ReadSource(file, headerOut); });
}

int CDataFile::ReadSourceBytes(std::span<const std::uint8_t> bytes, ProductField& headerOut) {
    return ReadFromBytes(bytes, [&](QIODevice& file) { return ReadSource(file, headerOut); });
}

int CDataFile::ReadSource(QIODevice& file, ProductField& headerOut) {
    Header header{};
    if (!ReadExactly(file, header)) {
        return kResultFileError;
    }
    if (!HasProductField(header, kProductField)) {
        std::copy_n(header.begin(), kProductFieldSize, headerOut.begin());
        return kResultNotDataFile;
    }
    if (header[kFileTypeOffset] != kSourceFileType) {
        return kResultWrongType;
    }
    const CRadioModel& model = CRadioModel::Instance();
    const CRadioModel::ModelInfoRecord info = HeaderModelInfo(header);
    if (!model.IsSupportedModel(info) || !model.IsSupportedFrequencyCode(info) ||
        !model.IsSameFirmwareType(info) || !model.IsSameTypeVariant(info)) {
        return kResultWrongModel;
    }
    if (!model.IsSameFrequencyCode(info)) {
        return kResultOtherFrequencyCode;
    }
    return CMerge::Instance().ReadSection(file);
}

std::uint8_t CDataFile::GetKeyByte() const {
    const QDateTime now = CCommon::GetLocalTime();
    const bool valid = now.isValid();
    const int minute = valid ? now.time().minute() : kNoTimePart;
    const int second = valid ? now.time().second() : kNoTimePart;
    return static_cast<std::uint8_t>((minute + second + 1) & 0xFF);
}

void CDataFile::ScramblePassword(PasswordField& out, const Header& header, std::size_t position) {
    out = CDataFilePassword::ScrambleField(
        std::span<const std::uint8_t, kPasswordSize>(header.data() + position, kPasswordSize));
}

void CDataFile::UnscramblePassword(PasswordField& out, const Header& header, std::size_t position) {
    out = CDataFilePassword::UnscrambleField(
        std::span<const std::uint8_t, kPasswordSize>(header.data() + position, kPasswordSize));
}

// ---- Path helpers.

std::string CDataFile::FormatText(std::string text, std::initializer_list<std::string> arguments) {
    std::size_t from = 0;
    for (const std::string& argument : arguments) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, argument);
        from = at + argument.size();
    }
    return text;
}

bool CDataFile::HasExtension(const QString& path, const QString& extension) {
    // Only the file's own name has an extension: a dot in a folder's name ("y.dat/site") is no
    // part of it.
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return false;
    }
    return name.mid(dot).toLower().contains(extension.toLower());
}

bool CDataFile::HasDatExtension(const QString& path) {
    return HasExtension(path, QString::fromLatin1(kDatExtension));
}

bool CDataFile::HasSdtExtension(const QString& path) {
    return HasExtension(path, QString::fromLatin1(kSdtExtension));
}

void CDataFile::TruncateToFolder(QString& path) {
    // The file system's own idea of where the name starts: on this system only '/' parts a
    // folder from a name, so a colon or a backslash typed in a name stays part of it.
    const qsizetype nameLength = QFileInfo(path).fileName().size();
    if (nameLength < path.size()) {
        path.chop(nameLength);
    }
}

QString CDataFile::PathInFolder(const QString& folder, const QString& fileName) {
    return folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
}

bool CDataFile::FileExists(const QString& path) {
    return QFileInfo::exists(path);
}
